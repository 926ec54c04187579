#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"
#include "store/StockTakeTables.h"

#include <QString>

#include <functional>
#include <optional>

class ShopStore;

// Stock takes (盘点单). Starting one keeps each product's stock of that moment;
// what is counted adds up on its line; applying it moves each product's stock
// by what was counted less what was kept, on the stock of the moment it is
// applied, so the sales made while counting stay counted. Every step is stored
// as it is made, so a count survives a restart.
namespace StockTakes {

namespace State {
inline const QString kCounting = QStringLiteral("盘点中");
inline const QString kApplied = QStringLiteral("已应用");
inline const QString kVoided = QStringLiteral("已作废");
} // namespace State

inline const QString kEverything = QStringLiteral("全部商品");
inline const QString kScanned = QStringLiteral("扫码清单");
// The scope text of a count of one category.
QString CategoryScope(const QString& category);

// A count of every product (category empty, scanned false), of one category,
// or of the products scanned into it (none at first). Products of unlimited
// stock, or whose stock is no number, are not counted.
std::optional<StockTake> Start(ShopStore& store, const QString& category, bool scanned, const QString& remark,
                               Progress& progress = Progress::none());

struct Counted {
    enum Outcome {
        Done,
        NotCounting, // applied or voided, or no such count
        NotAFigure,  // unlimited stock or a stock that is no number: not counted
        BadQuantity, // no number, below zero, or beyond the largest amount
        Failed,
    } outcome = Failed;
    StockTakeLine line; // as it is now
    bool added = false; // the product was not on the count before: its stock now is kept
};
// Adds quantity to what is counted of the product (a scan adds one).
Counted Add(ShopStore& store, qint64 takeId, const Product& product, double quantity);
// What was counted of the product, typed: replaces the sum; none makes it not counted.
Counted Set(ShopStore& store, qint64 takeId, const Product& product, std::optional<double> counted);

struct Applied {
    enum Outcome {
        Done,
        NotCounting,
        BeyondLargestAmount, // a stock would pass the largest amount: nothing changed
        Failed,              // nothing changed
    } outcome = Failed;
    int moved = 0;   // products whose stock changed
    int missing = 0; // products deleted since the count began
};
// In one transaction; products not counted are left as they are, or counted as none.
Applied Apply(ShopStore& store, qint64 takeId, bool uncountedAsZero, Progress& progress = Progress::none());
// A count given up: it stays listed, nothing is applied.
bool Void(ShopStore& store, qint64 takeId);

// What a count finds, valued at cost (the cost when applied, else the product's average now).
struct Totals {
    int lines = 0;
    int counted = 0;
    double gain = 0; // pieces more than kept (盘盈)
    double loss = 0; // pieces fewer (盘亏), as a positive figure
    double gainValue = 0;
    double lossValue = 0;
    int uncosted = 0; // differences whose cost is not known, not valued
};
// The difference of a line: counted less expected; none when not counted and
// not taken as zero.
std::optional<double> DifferenceOf(const StockTakeLine& line, bool uncountedAsZero);
// Each product's average cost now, read once.
using CostOf = std::function<std::optional<double>(const QString& number)>;
CostOf AverageCosts(ShopStore& store);
Totals TotalsOf(const StockTake& take, bool uncountedAsZero, const CostOf& costOf);

} // namespace StockTakes
