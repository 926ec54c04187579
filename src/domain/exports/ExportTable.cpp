/*
 * Cell helpers shared by the CSV and workbook writers: number recognition and column totals.
 */
#include "domain/exports/ExportTable.h"

#include "util/TextForms.h"

#include <QRegularExpression>

namespace ExportCells {

bool IsNumber(const QString& text) {
    // Matches "12.", ".5" and "-1e+3"; a lone ".", "1,000" or "12斤" does not.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

std::vector<double> Totals(const ExportTable& table) {
    std::vector<double> totals(table.summed.size(), 0.0);
    for (int row = 0; row < table.rows.count; ++row)
        for (size_t i = 0; i < table.summed.size(); ++i)
            totals[i] += TextForms::toNumber(table.rows.cell(row, table.summed[i]));
    return totals;
}

} // namespace ExportCells
