/*
 * Assembles the export description for sales records: a fixed title, the ledger headers, one kind
 * per column, the rows as given, and the quantity and amount columns to total.
 */
#include "domain/exports/SalesRecordsTable.h"

#include "domain/sales/LedgerRowDecoder.h"

ExportTable SalesRecordsTable(HtmlTableWriter::Rows rows) {
    using Kind = ExportTable::Kind;
    ExportTable table;
    table.title = QStringLiteral("岚丰销售");
    table.headers = LedgerColumnHeaders();
    // Ten kinds, in the same order as LedgerColumnHeaders: the serial number, then the nine
    // fields.
    table.kinds = {Kind::Number, Kind::Date,   Kind::Text,   Kind::Text, Kind::Text,
                   Kind::Number, Kind::Number, Kind::Number, Kind::Text, Kind::Text};
    table.rows = std::move(rows);
    table.summed = {LedgerColumn::Quantity, LedgerColumn::Amount};
    return table;
}
