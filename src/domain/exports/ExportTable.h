#pragma once

#include "domain/exports/HtmlTableWriter.h"

#include <QStringList>

#include <vector>

// A list as the spreadsheet exports see it: a title, the headers, what kind
// of value each column holds, the rows, and which columns the totals row sums.
struct ExportTable {
    enum class Kind { Text, Number, Date };

    QString title;
    QStringList headers;
    std::vector<Kind> kinds; // one per column; a missing one is Text
    HtmlTableWriter::Rows rows;
    std::vector<int> summed; // columns whose numbers the totals row adds up; none: no totals row

    Kind kindOf(int column) const { return column < int(kinds.size()) ? kinds[column] : Kind::Text; }
};

namespace ExportCells {

// Whether the text is a whole number as a spreadsheet reads one ("12", "-3.5",
// "1e+015"); "12斤" or "" is not.
bool IsNumber(const QString& text);

// The totals of the summed columns over every row, through the cells' numbers.
std::vector<double> Totals(const ExportTable& table);

} // namespace ExportCells
