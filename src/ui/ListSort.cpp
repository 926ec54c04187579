/*
 * Sorts a list control's rows by one column and rewrites column 0 as a running number, with a
 * progress indicator shown while the work runs. SortListByColumn marks the selected row through
 * its item value, gets an order of former rows from SortOrder, reverses it for descending, has the
 * model reorder the rows, then finds the marked row again to select it and scroll to it.
 * RenumberRows fills column 0 with serial text. SortOnHeaderClick sorts only columns that have a
 * mode and renumbers afterwards in either case.
 */
#include "ListSort.h"

#include "EventPump.h"
#include "ListControl.h"
#include "SerialText.h"
#include "WorkProgress.h"

#include "util/SortOrder.h"

#include <QElapsedTimer>

qint64 SortListByColumn(ListControl& list, int column, int mode, bool caseSensitive, bool ascending,
                        std::vector<int>* appliedOrder) {
    QElapsedTimer timer;
    timer.start();
    WorkProgress busy; // the sort cannot tell how far it has come
    const int rows = list.rowCount();

    // The selection is found again afterwards through the row's item value.
    std::optional<qint64> marker;
    int selected = list.currentRow();
    if (selected >= 0) {
        // A row value of 0 is replaced by 1 before it is taken as the marker, so the marker is
        // never 0.
        if (list.rowValue(selected) == 0)
            list.setRowValue(selected, 1);
        marker = list.rowValue(selected);
    }

    const ListModel& model = *list.listModel();
    // The result lists former row indexes. For cells "b", "a", "c" in text mode, ascending gives
    // {1, 0, 2}. PumpEvents is passed for the sort to call while it runs.
    std::vector<int> order = SortOrder::insertionOrder(
        rows, [&](int row) -> const QString& { return model.cellText(row, column); }, mode, caseSensitive, PumpEvents);
    // Reversing the whole order also reverses the order of rows with equal keys.
    if (!ascending)
        std::reverse(order.begin(), order.end());
    list.listModel()->reorder(order);
    if (appliedOrder)
        *appliedOrder = std::move(order);

    if (marker) {
        // The row count is unchanged by the reorder, so the same bound covers the new positions.
        for (int r = 0; r < rows; ++r) {
            if (list.rowValue(r) == *marker) {
                list.setCurrentRow(r);
                list.scrollToRow(r);
                break;
            }
        }
    }
    return timer.elapsed();
}

void RenumberRows(ListControl& list) {
    WorkProgress progress(list.rowCount());
    int done = 0;
    list.listModel()->setColumnCells(
        0, [](int row) { return SerialText(row + 1); },
        [&] {
            // Each callback counts as 4096 more rows done.
            progress.setDone(done += 4096);
            PumpEvents();
        });
}

void SortOnHeaderClick(ListControl& list, int column, const QMap<int, int>& modes,
                       const std::function<void(const std::vector<int>&)>& sorted) {
    WorkProgress work;
    if (modes.contains(column)) {
        std::vector<int> order;
        // A header click always sorts case-sensitively and ascending.
        SortListByColumn(list, column, modes.value(column), true, true, &order);
        if (sorted)
            sorted(order);
    }
    RenumberRows(list);
}
