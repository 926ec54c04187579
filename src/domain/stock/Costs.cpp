/*
 * Works out and stores what goods cost. After derives a product's new average and last cost from
 * one movement, and Of reads the stored costs. The two Record functions copy costs onto stored
 * sales rows through store.costs, without opening the file or a transaction themselves.
 */
#include "domain/stock/Costs.h"

#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"

#include "util/TextForms.h"

namespace Costs {

ProductCost After(const ProductCost& before, std::optional<double> stockBefore, double quantity, double amount,
                  bool setsLast) {
    ProductCost after = before;
    const bool known = before.average && stockBefore;
    if (TextForms::isPositive(quantity)) {
        // Example: stock 10 at average 5, plus 10 bought for 70, gives (50 + 70) / 20 = 6 and a
        // last cost of 7.
        if (!known || !TextForms::isPositive(*stockBefore))
            after.average = amount / quantity;
        else
            after.average = (*stockBefore * *before.average + amount) / (*stockBefore + quantity);
        if (setsLast)
            after.last = amount / quantity;
    } else if (known && TextForms::isPositive(*stockBefore + quantity)) {
        after.average = (*stockBefore * *before.average + amount) / (*stockBefore + quantity);
    }
    return after;
}

std::optional<ProductCost> Of(ShopStore& store, const QString& number) {
    if (!store.OpenFile())
        return std::nullopt;
    return store.costs.Cost(number);
}

bool RecordSaleCosts(ShopStore& store, const std::vector<SaleRecord>& records, const std::vector<qint64>& rowids) {
    // Stops at the end of the shorter list, and returns false at the first write that fails.
    for (size_t i = 0; i < records.size() && i < rowids.size(); ++i) {
        const std::optional<ProductCost> cost = store.costs.Cost(records[i].number);
        if (!store.costs.SetSaleCost(rowids[i], {records[i].number, cost ? cost->average : std::nullopt}))
            return false;
    }
    return true;
}

bool RecordReturnCost(ShopStore& store, qint64 returnRowid, const QString& number, qint64 soldRowid) {
    const std::optional<SaleCost> sold = store.costs.SaleCostOf(soldRowid);
    // The sold row's cost is used only when it was stored for the same number; otherwise the
    // return's cost stays unknown.
    const bool known = sold && sold->number == number;
    return store.costs.SetSaleCost(returnRowid, {number, known ? sold->unitCost : std::nullopt});
}

} // namespace Costs
