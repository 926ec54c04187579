#pragma once

#include "QueryControls.h"

#include "domain/shop/Records.h"

#include <QSet>
#include <QString>

class AppContext;
class QItemSelection;

// Loading sales records into the query list (by keyword or date range),
// narrowing it with the customer, amount and method filters, and the page
// and selection totals.
class SalesQuery {
public:
    SalesQuery(AppContext& ctx, const QueryControls& ui) : ctx_(ctx), ui_(ui) {}

    void RunKeywordQuery();
    void RunDateRangeQuery();
    void FilterByCustomer();
    void FilterByAmount();
    void FilterByMethod();
    void RecomputePageTotals();
    // A record this page stored (a return): listed at the end, the totals again.
    void ListStoredRecord(const SaleRecord& record);
    void RenumberQueryRows();
    void UpdateSelectionTotal();
    // The mark buttons follow the selection however it changes (mouse, keyboard, select-all):
    // a selection holding a 代扣 row cannot be marked.
    void UpdateMarkButtons();
    // The same for one change of the selection: rows added are checked alone, so
    // selecting row after row stays linear; a row taken away checks them all again.
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnHeaderClick(int column);
    void OnRightClick();
    // The method check boxes set these when clicked; the filter reads the flags.
    void setMethodFlag(const QString& method, bool on);

    // Sets the state icon of a row's column 8 from its text.
    static void ApplyStateIcon(ListControl& list, int row);

private:
    // Loads every record whose list row (its nine fields in columns 1 to 9) passes matches().
    // matchReads: the columns matches reads.
    template <typename Matches> void load(Matches matches, const std::vector<int>& matchReads);
    // Adds a list row, numbering it.
    void AppendQueryRow(QStringList cells);
    template <typename Keep> void filterRows(Keep keep);
    bool isPrepaidRow(int row) const;
    // Both mark buttons: a selection holding a 代扣 row cannot be marked.
    void allowMarking(bool allowed);

    AppContext& ctx_;
    const QueryControls& ui_;
    // The combo's items, by the address of their text: a load gives equal names one text.
    QSet<const QChar*> customersListed_;
    bool settledFlag_ = false;
    bool onAccountFlag_ = false;
    bool prepaidFlag_ = false;
};
