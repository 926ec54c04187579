/*
 * Reads and writes the own tables that hold each product's cost and the unit cost stored with each
 * sales record, keyed by product number and by the sales record's rowid. Each call prepares its
 * own statement on the shared database connection. Setters replace a row by deleting the old one
 * before inserting the new one, so each key holds at most one row.
 */
#include "CostTables.h"

#include "SqlQuery.h"

std::optional<ProductCost> CostTables::Cost(const QString& number) {
    SqlQuery read(db_,
                  "SELECT average_cost, last_cost, changed_by_line FROM xssj_product_cost WHERE product_number = ?");
    // No row for the number gives no value; a row with NULL columns still gives a ProductCost.
    if (!read.bind(1, number).next())
        return std::nullopt;
    return ProductCost{read.maybeReal(0), read.maybeReal(1), read.maybeInteger(2)};
}

QHash<QString, ProductCost> CostTables::Costs() {
    QHash<QString, ProductCost> costs;
    SqlQuery read(db_, "SELECT product_number, average_cost, last_cost, changed_by_line FROM xssj_product_cost");
    while (read.next())
        costs.insert(read.text(0), {read.maybeReal(1), read.maybeReal(2), read.maybeInteger(3)});
    return costs;
}

bool CostTables::SetCost(const QString& number, const ProductCost& cost) {
    SqlQuery set(db_, "INSERT INTO xssj_product_cost (product_number, average_cost, last_cost, changed_by_line) VALUES "
                      "(?, ?, ?, ?)");
    // The delete runs first; the insert runs only when the delete succeeded.
    return DropCost(number) &&
           set.bind(1, number).bind(2, cost.average).bind(3, cost.last).bind(4, cost.changedByLine).run();
}

bool CostTables::DropCost(const QString& number) {
    SqlQuery drop(db_, "DELETE FROM xssj_product_cost WHERE product_number = ?");
    return drop.bind(1, number).run();
}

bool CostTables::SetSaleCost(qint64 saleRowid, const SaleCost& cost) {
    SqlQuery set(db_, "INSERT INTO xssj_sale_cost (sale_rowid, product_number, unit_cost) VALUES (?, ?, ?)");
    // Replaces this record's cost the same way: delete by rowid, then insert only when the delete
    // succeeded.
    return DropSaleCost(saleRowid) && set.bind(1, saleRowid).bind(2, cost.number).bind(3, cost.unitCost).run();
}

std::optional<SaleCost> CostTables::SaleCostOf(qint64 saleRowid) {
    SqlQuery read(db_, "SELECT product_number, unit_cost FROM xssj_sale_cost WHERE sale_rowid = ?");
    // A sales record stored without a cost row gives no value.
    if (!read.bind(1, saleRowid).next())
        return std::nullopt;
    return SaleCost{read.text(0), read.maybeReal(1)};
}

void CostTables::EachSaleCost(
    const std::function<void(qint64 saleRowid, QByteArrayView number, std::optional<double> unitCost)>& visit) {
    SqlQuery read(db_, "SELECT sale_rowid, product_number, unit_cost FROM xssj_sale_cost ORDER BY sale_rowid");
    // The number is handed over as the stored bytes, which stay valid only for that visit call.
    while (read.next())
        visit(read.integer(0), read.bytes(1), read.maybeReal(2));
}

bool CostTables::DropSaleCost(qint64 saleRowid) {
    SqlQuery drop(db_, "DELETE FROM xssj_sale_cost WHERE sale_rowid = ?");
    return drop.bind(1, saleRowid).run();
}

bool CostTables::ClearSaleCosts() {
    // Empties the sales-record costs; product costs are cleared separately by ClearCosts.
    SqlQuery clear(db_, "DELETE FROM xssj_sale_cost");
    return clear.run();
}

bool CostTables::ClearCosts() {
    SqlQuery clear(db_, "DELETE FROM xssj_product_cost");
    return clear.run();
}
