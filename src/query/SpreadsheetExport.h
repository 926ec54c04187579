#pragma once

#include "domain/exports/ExportTable.h"

#include <QString>

class AppContext;
class ListControl;
class QIODevice;

// The query list saved for spreadsheet programs: as the table they open under
// a ".xls" name (HtmlTableWriter), as a real workbook (.xlsx) or as CSV.
namespace SpreadsheetExport {

// Writes the list's rows and columns (title table first when title is not
// empty, header row when header is set).
bool WriteListAsHtmlTable(QIODevice& out, const ListControl& list, bool header, const QString& title);
bool WriteListAsHtmlTable(const QString& path, const ListControl& list, bool header, const QString& title);

// The save dialog's kinds: the ".xls" table first, as it always was.
inline const QString kExportFilter = QStringLiteral("Excel 表格|*.xls|Excel 工作簿|*.xlsx|CSV 文本（UTF-8）|*.csv");

// The list as the workbook and CSV exports see it: numbers, dates, the totals of 数量 and 金额.
ExportTable QueryTable(const ListControl& list);

// The export button: asks for a file name (proposed 岚丰销售_<date-time>.xls)
// and writes the list in the kind its ending names.
void ExportQueryList(AppContext& ctx, const ListControl& list);

} // namespace SpreadsheetExport
