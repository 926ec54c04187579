/*
 * A dialog that shows one sold record and how much of it can still be returned, and takes the
 * quantity to return. The quantity box starts at the full returnable amount, and each edit
 * recomputes the return amount as price times quantity. Confirm checks the quantity against
 * returnable_, then passes the record, quantity and today's date to Returns::TakeBack. Only a Done
 * outcome fills stored_ and accepts; every other outcome leaves the dialog open. The caller reads
 * stored() after an accepted run.
 */
#include "ReturnDialog.h"

#include "context/AppContext.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/Returns.h"
#include "ui/EditBox.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/MoneyCapitals.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using TextForms::numberText;
using TextForms::toNumber;

namespace {

// What the operator is told once the return is stored, by how the sale was paid.
QString doneMessage(const QString& method, const QString& amount) {
    // The wording depends on the method text. kPrepaid and kOnAccount each have their own message,
    // and any other state text gets the cash-refund message.
    if (method == PaymentState::kPrepaid)
        return QStringLiteral("退货成功！已退回该客户预存余额 %1 元。").arg(amount);
    if (method == PaymentState::kOnAccount)
        return QStringLiteral("退货成功！已冲减该客户记账金额 %1 元。").arg(amount);
    return QStringLiteral("退货成功！请退还顾客现金 %1 元。").arg(amount);
}

} // namespace

ReturnDialog::ReturnDialog(AppContext& ctx, const SaleRecord& sold, double returnable, QWidget* owner)
    : QDialog(owner), ctx_(ctx), sold_(sold), returnable_(returnable) {
    setWindowTitle(QStringLiteral("退货"));
    setObjectName(QStringLiteral("退货"));
    quantity_ = MakeEditBox(QStringLiteral("编辑框_退货数量"), EditMode::Decimal);
    quantity_->setText(numberText(returnable));
    amount_ = Widgets::NamedLabel(QStringLiteral("标签_退货金额"));
    auto* confirm = Widgets::Button(QStringLiteral("按钮_确定退货"), QStringLiteral("确定退货"));
    confirm->setDefault(true);
    auto* cancel = Widgets::Button(QStringLiteral("按钮_取消退货"), QStringLiteral("取消"));

    auto* grid = new QGridLayout(this);
    const QList<std::pair<QString, QString>> shown = {
        {QStringLiteral("销售日期："), sold.date},   {QStringLiteral("购买客户："), sold.customer},
        {QStringLiteral("商品编号："), sold.number}, {QStringLiteral("商品名称："), sold.name},
        {QStringLiteral("销售单价："), sold.price},  {QStringLiteral("销售数量："), sold.quantity},
        {QStringLiteral("金    额："), sold.amount}, {QStringLiteral("结算方式："), sold.method},
    };
    // The eight fields go two to a grid row as label then value. For example, i = 5 lands in row
    // 2, columns 2 and 3.
    for (int i = 0; i < shown.size(); ++i) {
        grid->addWidget(new QLabel(shown[i].first), i / 2, (i % 2) * 2);
        grid->addWidget(new QLabel(shown[i].second), i / 2, (i % 2) * 2 + 1);
    }
    // This is the first row below the pairs. With eight fields it is 4, and the +1 rounds up when
    // the count is odd.
    const int row = (shown.size() + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("可退数量：")), row, 0);
    grid->addWidget(Widgets::NamedLabel(QStringLiteral("标签_可退数量"), numberText(returnable)), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("退货数量：")), row + 1, 0);
    grid->addWidget(quantity_, row + 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("退货金额：")), row + 1, 2);
    grid->addWidget(Widgets::WithUnit(amount_, QStringLiteral("元")), row + 1, 3);
    grid->addLayout(Widgets::Row({confirm, cancel}), row + 2, 0, 1, 4, Qt::AlignRight);

    connect(quantity_, &QLineEdit::textChanged, this, [this] { updateAmount(); });
    connect(confirm, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called once here so the amount label already matches the initial quantity before any edit.
    updateAmount();
}

void ReturnDialog::updateAmount() {
    // Example: price 2.5 and quantity 4 give 10, which numberText then formats. Text that toNumber
    // cannot read feeds whatever toNumber returns.
    amount_->setText(numberText(toNumber(sold_.price) * toNumber(quantity_->text())));
}

void ReturnDialog::Confirm() {
    const double quantity = toNumber(quantity_->text());
    // Accepts 0 < quantity <= returnable_ by testing the sign of the difference. With returnable
    // 3, quantity 3 leaves 0, which is not negative, so it passes. Quantity 3.5 leaves -0.5 and is
    // refused.
    if (!TextForms::isPositive(quantity) || TextForms::isNegative(returnable_ - quantity)) {
        ctx_.prompter.warn(QStringLiteral("退货数量须大于 0，且不超过可退数量 %1！").arg(numberText(returnable_)));
        return;
    }
    // Today's date at midnight, in the same text form used for stored dates.
    const QString today = TextForms::dateText(OleDate::fromQDateTime(ctx_.clock.now().date().startOfDay()));
    const Returns::Result result = Returns::TakeBack(ctx_.store, sold_, quantity, today, WindowProgress::instance());
    // Only Done closes the dialog. Each other outcome shows its message and keeps the typed
    // quantity for another try.
    switch (result.outcome) {
    case Returns::Result::Done:
        stored_ = result.stored;
        // The message shows the stored amount with its sign flipped, so a stored -12 reads 12.
        ctx_.prompter.info(doneMessage(sold_.method, numberText(-toNumber(result.stored.amount))));
        accept();
        return;
    case Returns::Result::NotReturnable:
        ctx_.prompter.warn(QStringLiteral("这条销售记录已无可退数量！"));
        return;
    case Returns::Result::CustomerMissing:
        ctx_.prompter.warn(QStringLiteral("未找到该客户的资料，无法退回预存余额，退货未录入！"));
        return;
    case Returns::Result::BeyondLargestAmount:
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    case Returns::Result::Failed:
        ctx_.prompter.error(QStringLiteral("退货失败，数据未改动，请稍后再试！"));
        return;
    }
}
