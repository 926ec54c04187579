#pragma once

#include "ExportTable.h"

#include "store/Progress.h"

// A table as a real Excel workbook (libxlsxwriter): numbers as numbers, dates
// as dates shown in the stored form (2024年3月1日), a bold header, columns as
// wide as their content, and the totals row.
namespace XlsxTableWriter {

// Into a file, written beside it and renamed over the name.
bool WriteFile(const QString& path, const ExportTable& table, Progress& progress = Progress::none());

} // namespace XlsxTableWriter
