/*
 * Turns a report view into a list's columns and rows; ShowRows clears first, so each call replaces
 * the rows.
 */
#include "ReportList.h"

namespace ReportList {

QList<ListControl::Column> Columns(const ReportView& view) {
    QList<ListControl::Column> columns;
    for (int c = 0; c < view.headers.size(); ++c)
        columns.append({view.headers[c], c == 0 ? 120 : 80, c == 0});
    return columns;
}

void ShowRows(ListControl& list, const ReportView& view) {
    list.clearRows();
    list.reserveRows(int(view.rows.size()));
    for (const QStringList& row : view.rows)
        list.addRow(row);
}

} // namespace ReportList
