#pragma once

#include "domain/exports/ExportTable.h"

#include "store/Progress.h"

#include <QList>

class QIODevice;

// A table as CSV for spreadsheet programs: UTF-8 with a byte-order mark (Excel
// on Chinese Windows reads UTF-8 without one as code page 936), CR LF line
// ends, fields quoted where they hold a comma, a quote or a line break. A text
// cell a spreadsheet would take for a formula (=, +, -, @ first, and no
// number) is written with a leading apostrophe, so it shows as typed.
namespace CsvTableWriter {

bool Write(QIODevice& out, const ExportTable& table, Progress& progress = Progress::none());
// Into a file, written beside it and renamed over the name; several tables
// follow each other, an empty line between them.
bool WriteFile(const QString& path, const QList<ExportTable>& tables, Progress& progress = Progress::none());
bool WriteFile(const QString& path, const ExportTable& table, Progress& progress = Progress::none());

} // namespace CsvTableWriter
