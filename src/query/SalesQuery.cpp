/*
 * Fills the query list from the sales ledger and keeps the page's derived state in step with the
 * rows: the customer combo, serial numbers, state icons, page totals and mark buttons. load clears
 * the list, reads ledger records through a match predicate, and appends and sums each row that
 * passes. filterRows narrows the rows already listed, then redoes totals and numbering. The
 * selection handlers sum the selected amounts and disable both mark buttons whenever a 代扣 row is
 * selected. Header clicks sort the list and then reapply state icons, because icons do not move
 * with their rows.
 */
#include "SalesQuery.h"

#include "context/AppContext.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/SalesLedger.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"
#include "ui/Prompter.h"
#include "ui/SerialText.h"
#include "ui/WindowProgress.h"
#include "ui/WorkProgress.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>

#include <algorithm>

using TextForms::numberText;
using TextForms::toNumber;

namespace {

using PaymentState::kOnAccount;
using PaymentState::kPrepaid;
using PaymentState::kSettled;

// The day in a date box as an OleDate value at midnight. It compares directly with
// OleDate::datePart of stored dates.
double datePartOf(const QDate& date) {
    return OleDate::fromQDateTime(QDateTime(date, QTime(0, 0)));
}

// The page's running sums of quantity and amount. They go through their text
// form at every step, as the labels hold them.
class PageTotals {
public:
    void add(const QString& quantity, const QString& amount) { addNumbers(toNumber(quantity), toNumber(amount)); }
    // Each sum is kept two ways. The exact new sum goes to the labels. The running sum carries on
    // from throughText of it, so the next addition starts from what the text form holds.
    void addNumbers(double quantity, double amount) {
        lastQuantity_ = quantity_ + quantity;
        lastAmount_ = amount_ + amount;
        quantity_ = TextForms::throughText(lastQuantity_);
        amount_ = TextForms::throughText(lastAmount_);
        any_ = true;
    }
    void show(const QueryControls& ui) const {
        // With no rows added, the labels are emptied rather than showing 0.
        ui.quantityTotal->setText(any_ ? numberText(lastQuantity_) : QString());
        ui.amountTotal->setText(any_ ? numberText(lastAmount_) : QString());
    }

private:
    double quantity_ = 0, amount_ = 0;         // the sums as their texts read
    double lastQuantity_ = 0, lastAmount_ = 0; // the last sums, before they became text
    bool any_ = false;
};

} // namespace

namespace {

// The image a state shows with; -1 for a state without one.
int stateIcon(const QString& state) {
    // Only kSettled, kOnAccount and kPrepaid have an image. Any other text yields -1.
    if (state == kSettled)
        return 0;
    if (state == kOnAccount)
        return 2;
    if (state == kPrepaid)
        return 5;
    return -1;
}

} // namespace

// The Method text is read through the model. When the state has no image, the row's current icon
// is left in place.
void SalesQuery::ApplyStateIcon(ListControl& list, int row) {
    const int icon = stateIcon(list.listModel()->cellText(row, QueryColumn::Method));
    if (icon >= 0)
        list.setCellIcon(row, QueryColumn::Method, icon);
}

void SalesQuery::AppendQueryRow(QStringList cells) {
    ListControl& list = *ui_.list;
    // The serial is one past the current row count, so a row appended to a list of 7 rows gets
    // SerialText(8).
    cells[QueryColumn::Serial] = SerialText(list.rowCount() + 1);
    // Customers are told apart by their shared texts' addresses, without a copy.
    const QString& customer = std::as_const(cells)[QueryColumn::Customer];
    // Duplicates are found by the address of the text's characters, not by content, so equal names
    // held in separate texts would each be added. The stored pointer refers to data that moves
    // into the list with the cells.
    if (!customersListed_.contains(customer.constData())) {
        customersListed_.insert(customer.constData());
        ui_.customer->addItem(customer);
    }
    ApplyStateIcon(list, list.addRow(std::move(cells)));
}

void SalesQuery::ListStoredRecord(const SaleRecord& r) {
    // The cells start as Count empty texts. AppendQueryRow fills Serial.
    QStringList cells(QueryColumn::Count);
    cells[QueryColumn::Date] = r.date;
    cells[QueryColumn::Customer] = r.customer;
    cells[QueryColumn::Number] = r.number;
    cells[QueryColumn::Name] = r.name;
    cells[QueryColumn::Price] = r.price;
    cells[QueryColumn::Quantity] = r.quantity;
    cells[QueryColumn::Amount] = r.amount;
    cells[QueryColumn::Method] = r.method;
    cells[QueryColumn::Remark] = r.remark;
    AppendQueryRow(cells);
    RecomputePageTotals();
}

template <typename Matches> void SalesQuery::load(Matches matches, const std::vector<int>& matchReads) {
    WorkProgress work;
    // Everything built from the old rows is reset together before reading, including the combo and
    // its address set.
    ui_.list->clearRows();
    ui_.customer->clear();
    customersListed_.clear();
    PumpEventsNow();   // the emptied list shows before the table is read
    PageTotals totals; // summed as rows come, while they are at hand
    // matchReads tells ReadRecords which columns the predicate needs. Each row that passes arrives
    // with its parsed quantity and amount alongside its cells.
    SalesLedger::ReadRecords(
        ctx_.store, matches,
        [&](LedgerRowDecoder::Row&& row) {
            // Summing here, while the numbers are already parsed, saves a second pass over the
            // list's cell texts.
            totals.addNumbers(row.quantity, row.amount);
            AppendQueryRow(std::move(row.cells));
        },
        WindowProgress::instance(), matchReads);
    // No customer is left chosen, so FilterByCustomer does nothing until the operator picks one.
    ui_.customer->setCurrentIndex(-1);
    if (ui_.list->rowCount() == 0)
        ctx_.prompter.warn(QStringLiteral("无信息！"));
    totals.show(ui_);
}

void SalesQuery::RunKeywordQuery() {
    const QString keyword = ui_.keyword->text();
    if (TextForms::isBlank(keyword)) {
        ctx_.prompter.warn(QStringLiteral("请输入要查询的内容！"));
        return;
    }
    load(
        [&](const QStringList& row) {
            // A case-sensitive substring test on customer, name and remark. Any one of them
            // matching is enough.
            return row[QueryColumn::Customer].contains(keyword) || row[QueryColumn::Name].contains(keyword) ||
                   row[QueryColumn::Remark].contains(keyword);
        },
        {QueryColumn::Customer, QueryColumn::Name, QueryColumn::Remark});
}

void SalesQuery::RunDateRangeQuery() {
    // Both bounds are days at midnight, and each row's date is cut to its day. The range therefore
    // includes both end days: with from equal to to, every time on that day matches.
    const double from = datePartOf(ui_.from->date());
    const double to = datePartOf(ui_.to->date());
    load(
        [&](const QStringList& row) {
            double day = OleDate::datePart(TextForms::toDateTime(row[QueryColumn::Date]));
            return day >= from && day <= to;
        },
        {QueryColumn::Date});
}

template <typename Keep> void SalesQuery::filterRows(Keep keep) {
    ListControl& list = *ui_.list;
    WorkProgress progress(list.rowCount());
    std::vector<bool> kept(list.rowCount());
    // All keep decisions are made before any row is removed, so keep always sees the original row
    // numbers. retainRows then drops the rest in one step.
    for (int row = 0; row < list.rowCount(); ++row) {
        kept[row] = keep(row);
        // Progress is reported and events are pumped at rows 0, 4096, 8192 and so on.
        if (row % 4096 == 0) {
            progress.setDone(row);
            PumpEvents();
        }
    }
    // Totals and serial numbers are redone from the rows that are left.
    list.retainRows(kept);
    RecomputePageTotals();
    RenumberQueryRows();
}

void SalesQuery::FilterByCustomer() {
    // -1 is the index load leaves, so nothing is filtered until a customer is chosen.
    if (ui_.customer->currentIndex() < 0)
        return;
    const QString customer = ui_.customer->currentText();
    filterRows([&](int row) { return ui_.list->cell(row, QueryColumn::Customer) == customer; });
}

void SalesQuery::FilterByAmount() {
    // Both bounds must be typed. With either one empty, the list is left as it is.
    if (ui_.amountFrom->text().isEmpty() || ui_.amountTo->text().isEmpty())
        return;
    const double low = toNumber(ui_.amountFrom->text());
    const double high = toNumber(ui_.amountTo->text());
    filterRows([&](int row) {
        double amount = toNumber(ui_.list->cell(row, QueryColumn::Amount));
        // Keeps rows with low <= amount <= high, tested by sign of the differences. With low 10
        // and high 20, amounts 10 and 20 stay and 20.5 goes. If low > high, no row stays.
        return !TextForms::isNegative(amount - low) && !TextForms::isPositive(amount - high);
    });
}

void SalesQuery::setMethodFlag(const QString& method, bool on) {
    // Any other method text changes no flag.
    if (method == kSettled)
        settledFlag_ = on;
    else if (method == kOnAccount)
        onAccountFlag_ = on;
    else if (method == kPrepaid)
        prepaidFlag_ = on;
}

void SalesQuery::FilterByMethod() {
    const bool all = settledFlag_ && onAccountFlag_ && prepaidFlag_;
    const bool none = !settledFlag_ && !onAccountFlag_ && !prepaidFlag_;
    // With all three boxes checked, or none, there is nothing to narrow, and the list is left as
    // it is.
    if (all || none)
        return;
    filterRows([&](int row) {
        const QString state = ui_.list->cell(row, QueryColumn::Method);
        return (prepaidFlag_ && state == kPrepaid) || (settledFlag_ && state == kSettled) ||
               (onAccountFlag_ && state == kOnAccount);
    });
}

void SalesQuery::RecomputePageTotals() {
    PageTotals totals;
    const ListControl& list = *ui_.list;
    // Sums the cell texts from scratch. It is called after any change to the rows or their
    // amounts.
    for (int row = 0; row < list.rowCount(); ++row) {
        totals.add(list.cell(row, QueryColumn::Quantity), list.cell(row, QueryColumn::Amount));
        if (row % 4096 == 0)
            PumpEvents();
    }
    totals.show(ui_);
}

void SalesQuery::RenumberQueryRows() {
    RenumberRows(*ui_.list);
}

void SalesQuery::UpdateSelectionTotal() {
    // The total starts at 0, and each selected amount is added to the number the label currently
    // shows.
    ui_.selectedTotal->setText(QStringLiteral("0"));
    const QList<int> selected = ui_.list->selectedRows();
    if (selected.isEmpty())
        return;
    bool anyPrepaid = false;
    for (int row : selected) {
        ui_.selectedTotal->setText(
            numberText(toNumber(ui_.selectedTotal->text()) + toNumber(ui_.list->cell(row, QueryColumn::Amount))));
        anyPrepaid |= isPrepaidRow(row);
    }
    // The same rule as UpdateMarkButtons, applied during the pass that sums the total.
    allowMarking(!anyPrepaid);
}

bool SalesQuery::isPrepaidRow(int row) const {
    return ui_.list->cell(row, QueryColumn::Method) == kPrepaid;
}

void SalesQuery::allowMarking(bool allowed) {
    ui_.markSettled->setEnabled(allowed);
    ui_.markOnAccount->setEnabled(allowed);
}

void SalesQuery::UpdateMarkButtons() {
    const QList<int> selected = ui_.list->selectedRows();
    if (selected.isEmpty())
        return;
    // An empty selection returns early, so the buttons keep whatever state they had.
    allowMarking(std::none_of(selected.cbegin(), selected.cend(), [this](int row) { return isPrepaidRow(row); }));
}

void SalesQuery::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // Any newly selected 代扣 row disables marking at once, without checking the rest of the
    // selection.
    for (const QItemSelectionRange& range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (isPrepaidRow(row)) {
                allowMarking(false);
                return;
            }
        }
    }
    // Only a row taken away, or buttons held off by rows no longer selected, needs every row checked again.
    if (!deselected.isEmpty() || !ui_.markSettled->isEnabled())
        UpdateMarkButtons();
}

void SalesQuery::OnHeaderClick(int column) {
    // Columns 1 to 9 each map to a mode for SortOnHeaderClick. A column missing from the map gets
    // whatever SortOnHeaderClick does for it.
    static const QMap<int, int> modes = {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}};
    WorkProgress work;
    SortOnHeaderClick(*ui_.list, column, modes);
    // Images stay with row positions when rows move; give each row its own state icon again.
    ui_.list->listModel()->setColumnIcons(
        QueryColumn::Method,
        [](const QString& state, int former) {
            // A row whose state has no image keeps the icon it had before, passed in as former.
            const int icon = stateIcon(state);
            return icon >= 0 ? icon : former;
        },
        PumpEvents);
}

void SalesQuery::OnRightClick() {
    // The menu opens only when at least one row is selected.
    if (!ui_.list->selectedRows().isEmpty())
        ui_.menu->popup(QCursor::pos());
}
