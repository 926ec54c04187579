#pragma once

#include "domain/exports/ExportTable.h"

#include "store/Progress.h"

#include <QList>

// Tables as a real Excel workbook (libxlsxwriter), one sheet each: numbers as
// numbers, dates as dates shown in the stored form (2024年3月1日), a bold
// header, columns as wide as their content, and the totals row. Nothing is
// dropped without a word: a text longer than a cell holds is cut with a
// visible mark and counted, rows beyond one sheet go on in the next sheet
// (the header again), and any error of the library fails the export.
namespace XlsxTableWriter {

// What one sheet of Excel holds; a test passes smaller limits.
struct Limits {
    int rowsPerSheet = 1048576;
    int cellCharacters = 32767;
};

// The mark that ends a text cut to fit a cell.
inline const QString kCutMark = QStringLiteral("…（已截断）");

struct Outcome {
    bool written = false;
    int cutCells = 0;       // texts cut to fit their cell
    int overflowSheets = 0; // sheets added because a table had more rows than one sheet holds
    explicit operator bool() const { return written; }
};

// Into a file, written beside it and renamed over the name.
Outcome WriteFile(const QString& path, const QList<ExportTable>& tables, Progress& progress = Progress::none(),
                  const Limits& limits = {});
Outcome WriteFile(const QString& path, const ExportTable& table, Progress& progress = Progress::none(),
                  const Limits& limits = {});

} // namespace XlsxTableWriter
