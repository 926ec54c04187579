/*
 * Reads typed stock limits, stores them per product in store.takes, and finds the products whose
 * stock is at or below the lower limit. Count and List both load every limit first and return at
 * once when there are none, so the products table is read only when some limit exists. Count reads
 * just the number and stock fields, while List reads whole records.
 */
#include "domain/stock/LowStock.h"

#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QSet>

#include <cmath>

namespace LowStock {

namespace {

bool readLimit(const QString& typed, std::optional<double>& limit) {
    // Cleared first, so a failed reading leaves no limit behind. A blank text (after trimming)
    // means no limit and is accepted.
    limit.reset();
    if (typed.trimmed().isEmpty())
        return true;
    limit = ReadAmount(typed);
    return limit.has_value();
}

} // namespace

LimitsOutcome CheckLimits(const QString& lower, const QString& upper, StockLimits& limits) {
    // The upper text is not read when the lower one fails, and the order check applies only when
    // both limits are given.
    if (!readLimit(lower, limits.lower) || !readLimit(upper, limits.upper))
        return LimitsOutcome::BadNumber;
    if (limits.lower && limits.upper && *limits.upper < *limits.lower)
        return LimitsOutcome::UpperBelowLower;
    return LimitsOutcome::Done;
}

LimitsOutcome SetLimits(ShopStore& store, const QString& number, const QString& lower, const QString& upper) {
    StockLimits limits;
    const LimitsOutcome checked = CheckLimits(lower, upper, limits);
    // The typed texts are checked before the file is opened, so a bad one never reaches it.
    if (checked != LimitsOutcome::Done)
        return checked;
    if (!store.OpenFile())
        return LimitsOutcome::Failed;
    TransactionGuard transaction(store.db);
    // The commit runs only after the limits were written.
    return transaction.began() && store.takes.SetLimits(number, limits) && transaction.commit() ? LimitsOutcome::Done
                                                                                                : LimitsOutcome::Failed;
}

StockLimits LimitsOf(ShopStore& store, const QString& number) {
    // An unreachable file reads as no limits.
    if (!store.OpenFile())
        return {};
    return store.takes.Limits(number).value_or(StockLimits{});
}

namespace {

bool atOrBelow(const StockLimits& limits, std::optional<double> stock) {
    // Needs both a lower limit and a stock that is a figure; the tolerance lets a stock a rounding
    // step above the lower limit still count.
    return limits.lower && stock && *stock <= *limits.lower + TextForms::kTolerance;
}

} // namespace

int Count(ShopStore& store) {
    if (!store.OpenFile())
        return 0;
    const QHash<QString, StockLimits> limits = store.takes.AllLimits();
    if (limits.isEmpty())
        return 0;
    int count = 0;
    RecordLists::ScanFirstProducts(
        store, {ProductField::kStock}, [&](const QString& number, const RecordLists::StoredFields& product) {
            const auto found = limits.constFind(number);
            if (found != limits.cend() && atOrBelow(*found, StockLedger::FigureOf(product.text(1))))
                ++count;
        });
    return count;
}

std::vector<Item> List(ShopStore& store, Progress& progress) {
    std::vector<Item> items;
    if (!store.OpenFile())
        return items;
    const QHash<QString, StockLimits> limits = store.takes.AllLimits();
    if (limits.isEmpty())
        return items;
    QSet<QString> seen;
    RecordLists::EachProduct(
        store,
        [&](const Product& p) {
            if (seen.contains(p.number)) // a product is its first record
                return;
            seen.insert(p.number);
            const auto found = limits.constFind(p.number);
            const std::optional<double> stock = StockLedger::FigureOf(p.stock);
            if (found == limits.cend() || !atOrBelow(*found, stock))
                return;
            // *stock is a figure here, since atOrBelow held.
            Item item{p, *stock, *found, std::nullopt};
            if (found->upper)
                item.toOrder = std::max(0.0, *found->upper - *stock);
            items.push_back(item);
        },
        progress);
    return items;
}

} // namespace LowStock
