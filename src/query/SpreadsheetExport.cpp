/*
 * Saves the query list for spreadsheet programs. The helpers turn a ListControl into a header list
 * and a row source that is read cell by cell. These feed the HTML table writer directly, or the
 * workbook and CSV writers through QueryTable. ExportQueryList picks the writer by the ending of
 * the name the save dialog returns, then reports the outcome through ReportExport.
 */
#include "SpreadsheetExport.h"

#include "QueryControls.h"
#include "context/AppContext.h"

#include "domain/exports/CsvTableWriter.h"
#include "domain/exports/HtmlTableWriter.h"
#include "domain/exports/SalesRecordsTable.h"
#include "domain/exports/XlsxTableWriter.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/SaveFileDialog.h"
#include "ui/WindowProgress.h"
#include "util/FindText.h"
#include "util/TextForms.h"

#include <QDir>

namespace SpreadsheetExport {

namespace {

// Header texts as the list's model shows them (display role), one per column, from left to right.
QStringList headersOf(const ListControl& list) {
    QStringList headers;
    for (int c = 0; c < list.columnCount(); ++c)
        headers << list.listModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return headers;
}

// Rows are not copied: the lambda holds the list by reference and reads each cell when the writer
// asks for it, so the list must outlive the returned rows.
HtmlTableWriter::Rows rowsOf(const ListControl& list) {
    return {list.rowCount(), list.columnCount(), [&list](int row, int column) { return list.cell(row, column); }};
}

} // namespace

// With header unset an empty header list is passed, so only the rows are written.
bool WriteListAsHtmlTable(QIODevice& out, const ListControl& list, bool header, const QString& title) {
    return HtmlTableWriter::Write(out, header ? headersOf(list) : QStringList(), rowsOf(list), title,
                                  WindowProgress::instance());
}

bool WriteListAsHtmlTable(const QString& path, const ListControl& list, bool header, const QString& title) {
    return HtmlTableWriter::WriteFile(path, header ? headersOf(list) : QStringList(), rowsOf(list), title,
                                      WindowProgress::instance());
}

ExportTable QueryTable(const ListControl& list) {
    return SalesRecordsTable(rowsOf(list));
}

void ExportQueryList(AppContext& ctx, const ListControl& list) {
    if (list.rowCount() == 0) {
        ctx.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    const QString proposed = QStringLiteral("岚丰销售_%1.xls").arg(TextForms::dateTimeText(ctx.clock.nowOle()));
    QString path = ShowSaveFileDialog(ctx.prompter, proposed, kExportFilter);
    if (path.isEmpty())
        return;
    // The kind goes by the name's ending; a name without one of ours gets ".xls", as it always did.
    const auto endsWith = [&path](const char* suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".xlsx")) {
        ReportExport(ctx.prompter, path,
                     XlsxTableWriter::WriteFile(path, QueryTable(list), WindowProgress::instance()));
        return;
    }
    bool written = false;
    if (endsWith(".csv"))
        written = CsvTableWriter::WriteFile(path, QueryTable(list), WindowProgress::instance());
    else {
        // A name that already holds ".xls" anywhere, with case ignored, is kept as it is; a name
        // such as "sales" becomes "sales.xls".
        if (FindTextNoCase(path, QStringLiteral(".xls")) < 0)
            path += QStringLiteral(".xls");
        written = WriteListAsHtmlTable(path, list, true, QStringLiteral("岚丰销售"));
    }
    ReportExport(ctx.prompter, path, written);
}

} // namespace SpreadsheetExport
