/*
 * A dialog that edits one listed sales record's date, price, quantity and remark. While the
 * operator types, it shows the amount and its capitals form as price times quantity. The date and
 * remark as first shown are remembered, so Confirm replaces only fields that were changed and
 * keeps the stored texts for the rest. Confirm checks the numbers, rebuilds the stored record from
 * the row and hands both versions to SalesLedger::EditRecord. Only on Edited does it write the new
 * texts into the same list row and set changed_. A 代扣 record opens with every editing control
 * disabled.
 */
#include "SalesRecordDialog.h"

#include "QueryControls.h"
#include "RecordMaintenance.h"

#include "context/AppContext.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/SalesLedger.h"
#include "ui/EditBox.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/MoneyCapitals.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using TextForms::numberText;
using TextForms::toNumber;

SalesRecordDialog::SalesRecordDialog(AppContext& ctx, RecordMaintenance& records, ListControl& list, int row,
                                     QWidget* owner)
    : QDialog(owner), ctx_(ctx), records_(records), list_(list), row_(row) {
    setWindowTitle(QStringLiteral("  修改选中项目内容："));
    setObjectName(QStringLiteral("销售记录修改"));
    setFixedSize(609, 337);

    date_ = new QDateEdit;
    date_->setObjectName(QStringLiteral("日期框1"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The stored date text is parsed for the date box, which shows only the day. The stored text
    // itself is kept unless the day is changed.
    QDateTime stored = OleDate::toQDateTime(TextForms::toDateTime(list.cell(row, QueryColumn::Date)));
    date_->setDate(stored.date());
    amount_ = Widgets::NamedLabel(QStringLiteral("标签_金额"), list.cell(row, QueryColumn::Amount));
    capitals_ = MakeEditBox(QStringLiteral("编辑框_金额到大写"), EditMode::ReadOnly);
    // The capitals start from the stored amount text, not from price times quantity.
    capitals_->setText(MoneyToCapitals(toNumber(amount_->text())));
    price_ = MakeEditBox(QStringLiteral("编辑框_单价"), EditMode::Decimal);
    quantity_ = MakeEditBox(QStringLiteral("编辑框_数量"), EditMode::Decimal);
    remark_ = MakeEditBox(QStringLiteral("编辑框_备注"));
    price_->setText(list.cell(row, QueryColumn::Price));
    quantity_->setText(list.cell(row, QueryColumn::Quantity));
    remark_->setText(list.cell(row, QueryColumn::Remark));
    // These are the baselines for Confirm: only a date or remark that differs from them is
    // written.
    shownDate_ = date_->date();
    shownRemark_ = remark_->text();
    confirm_ = new QPushButton(QStringLiteral("确定修改"));
    confirm_->setObjectName(QStringLiteral("按钮1"));
    auto* cancel = new QPushButton(QStringLiteral("取消关闭"));
    cancel->setObjectName(QStringLiteral("按钮2"));
    auto* hint = Widgets::NamedLabel(QStringLiteral("透明标签_提示"),
                                     QStringLiteral("当前选中为“代扣”项目，金额已抵扣，不可修改。"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("销售日期：")), 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("购买客户：")), 0, 2);
    grid->addWidget(Widgets::NamedLabel(QStringLiteral("标签_客户"), list.cell(row, QueryColumn::Customer)), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("商品编号：")), 1, 0);
    grid->addWidget(Widgets::NamedLabel(QStringLiteral("标签_编号"), list.cell(row, QueryColumn::Number)), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("商品名称：")), 1, 2);
    grid->addWidget(Widgets::NamedLabel(QStringLiteral("标签_名称"), list.cell(row, QueryColumn::Name)), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("金    额：")), 2, 0);
    grid->addWidget(Widgets::WithUnit(amount_, QStringLiteral("元 ")), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("大写金额：")), 2, 2);
    grid->addWidget(capitals_, 2, 3);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("销售单价：")), 4, 0);
    grid->addWidget(Widgets::WithUnit(price_, QStringLiteral("元（人民币）")), 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("销售数量：")), 4, 2);
    grid->addWidget(Widgets::WithUnit(quantity_, QStringLiteral("个/斤/米")), 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("销售备注：")), 5, 0);
    grid->addWidget(remark_, 5, 1, 1, 3);
    grid->addWidget(hint, 6, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 7, 0, 1, 4);

    // A 代扣 sale has been paid from the balance already: shown, not changed.
    const bool prepaid = list.cell(row, QueryColumn::Method) == PaymentState::kPrepaid;
    // The hint appears only for a 代扣 record, and the same test disables every control that could
    // change it.
    hint->setVisible(prepaid);
    for (QWidget* w : std::initializer_list<QWidget*>{date_, price_, quantity_, remark_, confirm_})
        w->setEnabled(!prepaid);

    connect(price_, &QLineEdit::textChanged, this, &SalesRecordDialog::updateAmount);
    connect(quantity_, &QLineEdit::textChanged, this, &SalesRecordDialog::updateAmount);
    connect(confirm_, &QPushButton::clicked, this, &SalesRecordDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SalesRecordDialog::updateAmount() {
    // Example: price 3 and quantity 1.5 give 4.5. The capitals are then built from the formatted
    // amount text, not from the raw product.
    amount_->setText(numberText(toNumber(price_->text()) * toNumber(quantity_->text())));
    capitals_->setText(MoneyToCapitals(toNumber(amount_->text())));
}

void SalesRecordDialog::Confirm() {
    // Confirm is public, so this guard keeps a 代扣 record unchanged even when Confirm is called
    // without the button.
    if (!confirm_->isEnabled())
        return;
    if (price_->text().isEmpty() || quantity_->text().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能为空！"));
        return;
    }
    const double price = toNumber(price_->text());
    const double quantity = toNumber(quantity_->text());
    // Both values must be strictly positive, so zero is refused along with negatives.
    if (!TextForms::isPositive(price) || !TextForms::isPositive(quantity)) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能小于 0 ！"));
        return;
    }
    // The range is checked on the unrounded product, before anything is rebuilt or written.
    if (!IsAmountInRange(price * quantity)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    // What the operator did not touch stays as stored: a date with its time or
    // in a form the date box cannot show, a remark longer than the box holds.
    const SaleRecord shown = records_.RecordOfRow(row_);
    SaleRecord edited = shown;
    if (date_->date() != shownDate_)
        edited.date = TextForms::dateText(OleDate::fromQDateTime(QDateTime(date_->date(), QTime(0, 0))));
    edited.price = price_->text();
    edited.quantity = quantity_->text();
    // The amount is recomputed only when the price or quantity text differs. Retyping 2 as 2.0
    // counts as a change and rewrites the amount.
    if (edited.price != shown.price || edited.quantity != shown.quantity)
        edited.amount = numberText(price * quantity);
    if (remark_->text() != shownRemark_)
        edited.remark = remark_->text();
    // Nothing to write is no failed write.
    if (edited == shown) {
        ctx_.prompter.info(QStringLiteral("记录没有改动，无需保存。"));
        // Closing as rejected leaves changed_ false, so the caller skips recomputing the totals.
        reject();
        return;
    }
    // shown identifies the stored record by its texts, and edited is the record that replaces it.
    switch (SalesLedger::EditRecord(ctx_.store, shown, edited, WindowProgress::instance())) {
    case SalesLedger::EditOutcome::Edited:
        break;
    // NotFound and Failed both keep the dialog open and leave the list row as it was.
    case SalesLedger::EditOutcome::NotFound:
        ctx_.prompter.warn(QStringLiteral("未找到该销售记录，修改未保存！"));
        return;
    case SalesLedger::EditOutcome::Failed:
        // The record may well be there: the file could not be read or written.
        ctx_.prompter.error(
            QStringLiteral("修改未保存，数据未能写入！\r\n数据库文件可能正被其他程序占用，请稍后再试。"));
        return;
    }
    // The list takes the new texts only after Edited, so the row keeps matching the stored record
    // for later lookups.
    list_.setCell(row_, QueryColumn::Date, edited.date);
    list_.setCell(row_, QueryColumn::Price, edited.price);
    list_.setCell(row_, QueryColumn::Quantity, edited.quantity);
    list_.setCell(row_, QueryColumn::Amount, edited.amount);
    list_.setCell(row_, QueryColumn::Remark, edited.remark);
    // changed_ tells EditSalesRecord to recompute the page totals.
    changed_ = true;
    accept();
}
