/*
 * Edits one cart line in a modal dialog that the constructor fills from the Cart's line and keeps
 * live as the price or quantity changes. Confirm repeats the add-to-cart refusals and checks the
 * stock in the file. It then moves the product list's shown stock by the change in quantity and
 * writes the line back to the Cart before accepting. Every refusal returns with nothing changed.
 */
#include "CartLineDialog.h"

#include "CartView.h"

#include "context/AppContext.h"
#include "domain/sales/Cart.h"
#include "domain/stock/Stock.h"
#include "products/ProductRow.h"
#include "ui/EditBox.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using TextForms::numberText;
using TextForms::toNumber;

CartLineDialog::CartLineDialog(AppContext& ctx, Cart& cart, int line, ListControl& products, QWidget* owner)
    : QDialog(owner), ctx_(ctx), cart_(cart), line_(line), products_(products) {
    setWindowTitle(QStringLiteral("  修改选中项目内容："));
    setObjectName(QStringLiteral("购物车修改"));
    number_ = Widgets::NamedLabel(QStringLiteral("标签_编号"), cart.line(line).number);
    name_ = Widgets::NamedLabel(QStringLiteral("标签_名称"), cart.line(line).name);
    amount_ = Widgets::NamedLabel(QStringLiteral("标签_金额"), cart.line(line).amount);
    capitals_ = MakeEditBox(QStringLiteral("编辑框_金额到大写"), EditMode::ReadOnly);
    price_ = MakeEditBox(QStringLiteral("编辑框_单价"), EditMode::Decimal);
    quantity_ = MakeEditBox(QStringLiteral("编辑框_数量"), EditMode::Decimal);
    remark_ = MakeEditBox(QStringLiteral("编辑框_备注"));
    // The boxes are filled before the textChanged connections below, so opening the dialog does
    // not trigger a recompute. The amount label keeps the cart's stored amount until the price or
    // quantity is edited.
    price_->setText(cart.line(line).price);
    quantity_->setText(cart.line(line).quantity);
    remark_->setText(cart.line(line).remark);
    capitals_->setText(MoneyToCapitals(toNumber(amount_->text())));

    auto* confirm = new QPushButton(QStringLiteral("确定修改"));
    confirm->setObjectName(QStringLiteral("按钮1"));
    auto* cancel = new QPushButton(QStringLiteral("取消关闭"));
    cancel->setObjectName(QStringLiteral("按钮2"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("商品编号："), number_);
    form->addRow(QStringLiteral("商品名称："), name_);
    form->addRow(QStringLiteral("金    额："), Widgets::WithUnit(amount_, QStringLiteral("元")));
    form->addRow(QStringLiteral("大写金额："), capitals_);
    form->addRow(QStringLiteral("销售单价："), Widgets::WithUnit(price_, QStringLiteral("元（人民币）")));
    form->addRow(QStringLiteral("销售数量："), Widgets::WithUnit(quantity_, QStringLiteral("个/斤/米")));
    form->addRow(QStringLiteral("销售备注："), remark_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    form->addRow(buttons);

    connect(price_, &QLineEdit::textChanged, this, &CartLineDialog::updateAmount);
    connect(quantity_, &QLineEdit::textChanged, this, &CartLineDialog::updateAmount);
    connect(confirm, &QPushButton::clicked, this, &CartLineDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The amount is the price times the quantity, both taken from the boxes' text; a price of 2.5 and
// a quantity of 4 give 10. The capitals follow the amount text as it is shown.
void CartLineDialog::updateAmount() {
    amount_->setText(numberText(toNumber(price_->text()) * toNumber(quantity_->text())));
    capitals_->setText(MoneyToCapitals(toNumber(amount_->text())));
}

void CartLineDialog::Confirm() {
    if (price_->text().isEmpty() || quantity_->text().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能为空！"));
        return;
    }
    const double newQuantity = toNumber(quantity_->text());
    if (!TextForms::isPositive(toNumber(price_->text())) || !TextForms::isPositive(newQuantity)) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能小于 0 ！"));
        return;
    }
    // amountFits gets the line index along with the new amount; a refusal leaves the line as it
    // was.
    if (!cart_.amountFits(toNumber(price_->text()) * newQuantity, line_)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    const QString number = cart_.line(line_).number;
    const double oldQuantity = toNumber(cart_.line(line_).quantity);
    // Checked against the file, whether or not the product is in the list shown.
    if (!Stock::StoredStockAllows(ctx_.store, number, cart_.quantityOf(number, line_), newQuantity)) {
        ctx_.prompter.warn(QStringLiteral("此商品库存数量不足，且不支持负数销售！"));
        return;
    }
    // The shown stock moves by the old quantity minus the new one. Raising 4 to 6 gives -2, so the
    // listed remainder drops by 2; lowering 4 to 1 gives +3. This runs only after every check has
    // passed.
    AdjustListedStock(products_, number, oldQuantity - newQuantity);
    cart_.changeLine(line_, price_->text(), quantity_->text(), remark_->text());
    accept();
}
