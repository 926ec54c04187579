/*
 * The supplier tab's actions live here. Load reads the suppliers and what is owed to each from the
 * store; it fills suppliers_ and the list row by row in the same order, and refills the two
 * supplier boxes. Each action reads the form or the selected row and calls a Suppliers function.
 * The outcome goes through told, which reports any problem, and Load runs again only on success.
 * EditSupplier and ToggleHidden index suppliers_ by the list's current row, which relies on that
 * shared order.
 */
#include "SupplierBook.h"

#include "context/AppContext.h"
#include "domain/purchases/Suppliers.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Refills a supplier box, keeping the choice; hidden suppliers only where asked.
void fillBox(QComboBox& box, const std::vector<Supplier>& suppliers, bool withHidden, const QString& allCaption) {
    // The choice is kept by supplier id. The "all" item carries id 0, so a kept 0 reselects it. A
    // supplier that is gone falls back to the first item, or to -1 when the box is empty.
    const qint64 kept = box.currentData().toLongLong();
    box.clear();
    if (!allCaption.isEmpty())
        box.addItem(allCaption, qint64(0));
    for (const Supplier& s : suppliers)
        if (withHidden || !s.hidden)
            box.addItem(s.hidden ? s.name + QStringLiteral("（停用）") : s.name, s.id);
    const int index = box.findData(kept);
    box.setCurrentIndex(index >= 0 ? index : (box.count() > 0 ? 0 : -1));
}

} // namespace

void SupplierBook::Load() {
    suppliers_ = Suppliers::List(ctx_.store);
    const QHash<qint64, double> owed = Suppliers::Owed(ctx_.store);
    // The selected row is restored by position, not by id. After an add or a delete it can point
    // at a different supplier.
    const int row = ui_.suppliers->currentRow();
    ui_.suppliers->clearRows();
    double total = 0;
    for (const Supplier& s : suppliers_) {
        // A supplier with no entry in owed gets 0, since QHash::value returns a default value for
        // a missing key.
        const double due = owed.value(s.id);
        total += due;
        const int added =
            ui_.suppliers->addRow({s.name, s.contact, s.phone, s.address, s.remark, TextForms::moneyText(due),
                                   s.hidden ? QStringLiteral("停用") : QStringLiteral("使用中")});
        ui_.suppliers->setRowValue(added, s.id);
    }
    if (row >= 0 && row < ui_.suppliers->rowCount())
        ui_.suppliers->setCurrentRow(row);
    ui_.owedTotal->setText(QStringLiteral("应付合计：%1 元").arg(TextForms::moneyText(total)));
    // The entry box lists only suppliers in use, with no "all" item. The filter box lists every
    // supplier, marks the hidden ones and starts with "all".
    fillBox(*ui_.supplier, suppliers_, false, {});
    fillBox(*ui_.filterSupplier, suppliers_, true, QStringLiteral("全部供应商"));
}

qint64 SupplierBook::chosenId() const {
    const int row = ui_.suppliers->currentRow();
    // 0 means no row is selected. Every action checks this value before it acts.
    return row < 0 ? 0 : ui_.suppliers->rowValue(row);
}

void SupplierBook::ShowChosen(int row) {
    // The row indexes suppliers_, which Load filled in the list's row order.
    if (row < 0 || row >= int(suppliers_.size()))
        return;
    const Supplier& s = suppliers_[size_t(row)];
    ui_.supplierName->setText(s.name);
    ui_.contact->setText(s.contact);
    ui_.phone->setText(s.phone);
    ui_.address->setText(s.address);
    ui_.supplierRemark->setText(s.remark);
    ui_.hideSupplier->setText(s.hidden ? QStringLiteral("启用") : QStringLiteral("停用"));
}

Supplier SupplierBook::formSupplier() const {
    return {chosenId(),
            ui_.supplierName->text(),
            ui_.contact->text(),
            ui_.phone->text(),
            ui_.address->text(),
            ui_.supplierRemark->text(),
            false};
}

// Returns true when the outcome was reported and the caller should stop. Done is the only case
// that lets the caller go on.
bool SupplierBook::told(Suppliers::Outcome outcome) {
    switch (outcome) {
    case Suppliers::Outcome::Done:
        return false;
    case Suppliers::Outcome::EmptyName:
        ctx_.prompter.warn(QStringLiteral("请填写供应商名称！"));
        return true;
    case Suppliers::Outcome::Duplicate:
        ctx_.prompter.warn(QStringLiteral("已有同名的供应商，请修改！"));
        return true;
    case Suppliers::Outcome::NotFound:
        ctx_.prompter.warn(QStringLiteral("这个供应商已不存在！"));
        return true;
    case Suppliers::Outcome::HasDocuments:
        ctx_.prompter.warn(QStringLiteral("这个供应商已有单据或付款，不能删除，可以停用。"));
        return true;
    case Suppliers::Outcome::BadAmount:
        ctx_.prompter.warn(QStringLiteral("请填写大于 0 的付款金额！"));
        return true;
    case Suppliers::Outcome::Failed:
        ctx_.prompter.error(QStringLiteral("数据未能写入，已填写的内容已保留，请稍后再试！"));
        return true;
    }
    return true;
}

void SupplierBook::AddSupplier() {
    Supplier s = formSupplier();
    // The id is forced to 0 because formSupplier takes the id of whatever row is selected.
    s.id = 0;
    if (told(Suppliers::Add(ctx_.store, s)))
        return;
    ctx_.prompter.info(QStringLiteral("添加供应商成功！"));
    Load();
}

void SupplierBook::EditSupplier() {
    if (chosenId() == 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的供应商！"));
        return;
    }
    Supplier s = formSupplier();
    s.hidden = suppliers_[size_t(ui_.suppliers->currentRow())].hidden;
    if (told(Suppliers::Edit(ctx_.store, s)))
        return;
    ctx_.prompter.info(QStringLiteral("修改供应商成功！"));
    Load();
}

void SupplierBook::ToggleHidden() {
    if (chosenId() == 0) {
        ctx_.prompter.warn(QStringLiteral("请选择供应商！"));
        return;
    }
    const bool hidden = suppliers_[size_t(ui_.suppliers->currentRow())].hidden;
    if (told(Suppliers::SetHidden(ctx_.store, chosenId(), !hidden)))
        return;
    Load();
    // The form is shown again after Load, so the hide button's caption matches the new state.
    ShowChosen(ui_.suppliers->currentRow());
}

void SupplierBook::DeleteSupplier() {
    if (chosenId() == 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要删除的供应商！"));
        return;
    }
    if (!ctx_.prompter.ask(QStringLiteral("删除供应商“%1”？").arg(ui_.suppliers->cell(ui_.suppliers->currentRow(), 0)),
                           QStringLiteral("删除")))
        return;
    if (told(Suppliers::Delete(ctx_.store, chosenId())))
        return;
    // The selection is cleared first. Otherwise Load would reselect the same row position, which
    // now belongs to another supplier.
    ui_.suppliers->setCurrentRow(-1);
    Load();
}

void SupplierBook::Pay() {
    if (chosenId() == 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要付款的供应商！"));
        return;
    }
    bool number = false;
    const double amount = ui_.payAmount->text().trimmed().toDouble(&number);
    // Only a parsed amount is range-checked. Text that does not parse is sent as 0, leaving its
    // refusal to Suppliers::Pay.
    if (number && !IsAmountInRange(amount)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    // The payment is dated today, in ISO form, from the context's clock.
    SupplierPayment payment{0,  chosenId(),          ctx_.clock.now().date().toString(Qt::ISODate),
                            {}, number ? amount : 0, ui_.payRemark->text()};
    if (told(Suppliers::Pay(ctx_.store, payment)))
        return;
    ctx_.prompter.info(QStringLiteral("已登记付款 %1 元，现应付 %2 元。")
                           .arg(TextForms::moneyText(amount),
                                TextForms::moneyText(Suppliers::OwedTo(ctx_.store, payment.supplierId))));
    ui_.payAmount->clear();
    ui_.payRemark->clear();
    Load();
}
