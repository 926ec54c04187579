/*
 * Drives the prepaid top-up tab: it fills the list of prepaid customers from the store, shows the
 * selected customer's amounts and top-up history in the panel, filters the list by keyword, and
 * records a top-up. Selecting a row should run ShowPrepaidCustomer, which puts the name into the
 * panel. TopUp reads that name back, so it depends on ShowPrepaidCustomer having run for the
 * current row. After a top-up is stored, the list is rebuilt and, when setCategories supplied a
 * tab, that tab reloads its customers.
 */
#include "PrepaidTopUps.h"

#include "CustomerCategories.h"

#include "context/AppContext.h"
#include "domain/customers/PrepaidAccounts.h"
#include "domain/shop/RecordLists.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"
#include "util/MoneyCapitals.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using TextForms::numberText;
using TextForms::toNumber;

const QMap<int, int>& PrepaidTopUps::sortModes() {
    // Built on the first call; every later call returns the same map.
    static const QMap<int, int> modes = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 1}};
    return modes;
}

// Walks every customer record and appends a row only when the prepaid flag is set and keep(name,
// remark) holds. The first cell numbers rows from the current row count, so after a clear they run
// 1, 2, 3.
template <typename Keep> void PrepaidTopUps::listPrepaidCustomers(Keep keep) {
    RecordLists::EachCustomer(ctx_.store, [&](const Customer& c) {
        if (TextForms::isFlagSet(c.prepaid) && keep(c.name, c.remark))
            ui_.prepaidList->addRow(
                {QString::number(ui_.prepaidList->rowCount() + 1), c.name, c.category, c.paidIn, c.left, c.remark});
    });
}

void PrepaidTopUps::LoadPrepaidCustomers() {
    ui_.prepaidList->clearRows();
    ui_.history->clearRows();
    // The predicate accepts everything, so the list shows all prepaid customers.
    listPrepaidCustomers([](const QString&, const QString&) { return true; });
    ResetTopUpPanel();
}

void PrepaidTopUps::ResetTopUpPanel() {
    for (QLabel* label : {ui_.topUpName, ui_.topUpCategory, ui_.topUpPaidIn, ui_.topUpLeft})
        label->clear();
    ui_.topUpNote->clear();
    ui_.topUpAmount->clear();
}

void PrepaidTopUps::ShowPrepaidCustomer() {
    ui_.history->clearRows();
    ResetTopUpPanel();
    const int row = ui_.prepaidList->currentRow();
    if (row < 0)
        return;
    // Column 1 holds the name; column 0 is only the running row number.
    const QString name = ui_.prepaidList->cell(row, 1);
    RecordLists::EachCustomerWhere(ctx_.store, CustomerField::kName, name, [&](const Customer& c) {
        // The last matching record wins.
        ui_.topUpName->setText(name);
        ui_.topUpPaidIn->setText(c.paidIn);
        ui_.topUpLeft->setText(c.left);
        ui_.topUpCategory->setText(c.category);
    });
    // Lists every top-up record filed under that name, with the progress window shown during the
    // walk.
    RecordLists::EachTopUpWhere(
        ctx_.store, TopUpField::kCustomer, name,
        [&](const ::TopUp& t) {
            ui_.history->addRow({t.date, name, t.amount, t.note});
        },
        WindowProgress::instance());
}

void PrepaidTopUps::SearchPrepaidCustomers() {
    const QString keyword = ui_.prepaidKeyword->text();
    // A blank keyword leaves the current list untouched.
    if (TextForms::isBlank(keyword)) {
        ctx_.prompter.warn(QStringLiteral("请输入要查询的关键字！"));
        return;
    }
    ui_.prepaidList->clearRows();
    // This is a case-sensitive substring match on name or remark. History and panel are not
    // cleared here, so they keep showing whatever was selected before.
    listPrepaidCustomers(
        [&](const QString& name, const QString& remark) { return name.contains(keyword) || remark.contains(keyword); });
    if (ui_.prepaidList->rowCount() == 0)
        ctx_.prompter.warn(QStringLiteral("无信息！"));
}

void PrepaidTopUps::TopUp() {
    // A row picked with the keyboard shows no customer in the panel: nobody to top up.
    if (ui_.prepaidList->currentRow() < 0 || ui_.topUpName->text().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("请选择要充值的客户！"));
        return;
    }
    // Checks run in order: blank text, then a value that is not positive, then the range; the
    // first failure warns and stops.
    if (TextForms::isBlank(ui_.topUpAmount->text())) {
        ctx_.prompter.warn(QStringLiteral("请输入充值的金额！"));
        return;
    }
    const double amount = toNumber(ui_.topUpAmount->text());
    if (!TextForms::isPositive(amount)) {
        ctx_.prompter.warn(QStringLiteral("输入的充值的金额必须大于 1 ！"));
        return;
    }
    if (!IsAmountInRange(amount)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    // Replaces the typed text with the parsed number's text form before storing.
    ui_.topUpAmount->setText(numberText(amount));

    // The picker's date-time is turned into an OLE date and then into the text stored with the
    // record.
    const QString date = TextForms::dateText(OleDate::fromQDateTime(ui_.topUpDate->dateTime()));
    const PrepaidAccounts::TopUpOutcome outcome =
        PrepaidAccounts::AddTopUp(ctx_.store, date, ui_.topUpName->text(), amount, ui_.topUpNote->text());
    // The store can still refuse an amount that passed IsAmountInRange, and it gets the same
    // warning.
    if (outcome == PrepaidAccounts::TopUpOutcome::BeyondLargestAmount) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    if (outcome == PrepaidAccounts::TopUpOutcome::Failed) {
        ctx_.prompter.error(QStringLiteral("客户资料写充值信息出错！"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("充值成功！"));
    // Rebuilding the list also clears the history and the panel, so the new balance shows only
    // once the row is selected again.
    LoadPrepaidCustomers();
    ResetTopUpPanel();
    PumpEventsNow();
    // Runs only when setCategories supplied a tab.
    if (categories_)
        categories_->LoadCustomers();
}
