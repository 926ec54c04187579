#pragma once

#include "store/CostTables.h"

#include <QString>

#include <optional>
#include <vector>

class ShopStore;
struct SaleRecord;

// What goods cost the shop. Each product keeps a moving average over the goods
// that came in and the last cost price paid; each sales record keeps the
// average as it stood when it was stored. A cost never known stays unknown
// (成本未知): it is never taken as zero.
namespace Costs {

// The product's cost after goods came in (quantity above zero) or went back
// to the supplier (below zero), amount signed alike, the stock before being
// stockBefore (none: unlimited). Goods in: with no stock before (at or below
// zero, or unlimited) or no average yet, the average becomes their cost, else
// (stock × average + amount) / (stock + quantity); the last cost is theirs.
// Goods out: the same formula, while some stock is left after it; otherwise,
// and for the last cost, nothing changes. setsLast is false for a reversal.
ProductCost After(const ProductCost& before, std::optional<double> stockBefore, double quantity, double amount,
                  bool setsLast = true);

// The product's costs as stored; none when no goods of it came in yet.
std::optional<ProductCost> Of(ShopStore& store, const QString& number);

// The costs of the sale's stored records (rowids in line order): the
// product's average as it stands, inside the caller's transaction.
bool RecordSaleCosts(ShopStore& store, const std::vector<SaleRecord>& records, const std::vector<qint64>& rowids);

// A return's cost: the unit cost of the record it took back, when that record's is known.
bool RecordReturnCost(ShopStore& store, qint64 returnRowid, const QString& number, qint64 soldRowid);

} // namespace Costs
