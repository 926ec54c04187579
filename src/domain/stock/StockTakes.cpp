/*
 * Runs a stock take: starting it with a line per product in scope, recording counts, applying the
 * differences to stock, and voiding it. Start and Apply open the products cursor before their
 * transaction and close it afterwards; count wraps each change of a count in its own transaction.
 * Counting, applying and voiding all go through counting, so they only act on a take still in the
 * counting state. Apply turns each difference into a sale line of opposite sign, lets
 * Stock::LowerForSale write the stock, and passes its steps to StockLedger::Record and the line's
 * applied figures.
 */
#include "domain/stock/StockTakes.h"

#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/Costs.h"
#include "domain/stock/Stock.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QSet>

#include <cmath>

namespace StockTakes {

namespace {

QString nowText(ShopStore& store) {
    return store.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

StockTakeLine kept(int lineNo, const QString& number, const QString& name, const QString& category, double stock) {
    StockTakeLine line;
    line.lineNo = lineNo;
    line.number = number;
    line.name = name;
    line.category = category;
    line.expected = stock;
    return line;
}

// A quantity must be finite, within the largest amount and not below zero.
bool quantityReads(double quantity) {
    return std::isfinite(quantity) && IsAmountInRange(quantity) && !TextForms::isNegative(quantity);
}

// None both when the file cannot open and when the take is missing or no longer counting.
std::optional<StockTake> counting(ShopStore& store, qint64 takeId, bool withLines = true) {
    if (!store.OpenFile())
        return std::nullopt;
    std::optional<StockTake> take = store.takes.Take(takeId, withLines);
    if (!take || take->state != State::kCounting)
        return std::nullopt;
    return take;
}

// The product's line on the count, made with its stock now when it has none.
Counted lineFor(ShopStore& store, const StockTake& take, const Product& product) {
    Counted result;
    // A product already on the count keeps its line as it was made.
    if (std::optional<StockTakeLine> line = store.takes.LineOf(take.id, product.number)) {
        result.outcome = Counted::Done;
        result.line = *line;
        return result;
    }
    const std::optional<double> stock = StockLedger::FigureOf(product.stock);
    // Unlimited or non-finite stock gets no line, so it is never counted.
    if (!stock || !std::isfinite(*stock)) {
        result.outcome = Counted::NotAFigure;
        return result;
    }
    // Line numbers go on from the last one; a failed AddLine leaves the outcome as the default.
    StockTakeLine line =
        kept(store.takes.LastLineNo(take.id) + 1, product.number, product.name, product.category, *stock);
    if (!store.takes.AddLine(take.id, line))
        return result;
    result.outcome = Counted::Done;
    result.line = line;
    result.added = true;
    return result;
}

Counted count(ShopStore& store, qint64 takeId, const Product& product,
              const std::function<std::optional<double>(std::optional<double>)>& next) {
    Counted result;
    if (!store.OpenFile())
        return result;
    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return result;
    const std::optional<StockTake> take = counting(store, takeId, false);
    if (!take) {
        result.outcome = Counted::NotCounting;
        return result;
    }
    result = lineFor(store, *take, product);
    if (result.outcome != Counted::Done)
        return result;
    // next gets the current count, none if never counted, and returns the new one; none clears it.
    const std::optional<double> counted = next(result.line.counted);
    if (counted && !quantityReads(*counted)) {
        result.outcome = Counted::BadQuantity;
        return result;
    }
    if (!store.takes.SetCounted(result.line.id, counted) || !transaction.commit()) {
        result.outcome = Counted::Failed;
        return result;
    }
    result.line.counted = counted;
    return result;
}

} // namespace

QString CategoryScope(const QString& category) {
    return QStringLiteral("分类：") + category;
}

namespace {

// Starts the count in a transaction, the products' cursor open.
std::optional<StockTake> start(ShopStore& store, const QString& category, bool scanned, const QString& remark,
                               Progress& progress) {
    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return std::nullopt;
    StockTake take;
    take.startedAt = nowText(store);
    // A scanned take starts with no lines and gains them in lineFor as products are counted.
    take.scope = scanned ? kScanned : category.isEmpty() ? kEverything : CategoryScope(category);
    take.state = State::kCounting;
    take.remark = remark;
    if (!store.takes.AddTake(take))
        return std::nullopt;
    if (!scanned) {
        // Field positions start at 1, so the three requested fields are read as 1, 2 and 3.
        enum { kCategory = 1, kName, kStock };
        bool written = true;
        RecordLists::ScanFirstProducts(
            store, {ProductField::kCategory, ProductField::kName, ProductField::kStock},
            [&](const QString& number, const RecordLists::StoredFields& product) {
                const QString productCategory = product.text(kCategory);
                if (!category.isEmpty() && productCategory != category)
                    return;
                const std::optional<double> stock = StockLedger::FigureOf(product.text(kStock));
                if (!stock || !std::isfinite(*stock))
                    return;
                StockTakeLine line =
                    kept(int(take.lines.size()) + 1, number, product.text(kName), productCategory, *stock);
                // After one AddLine fails the rest are skipped, and the transaction is not
                // committed.
                written = written && store.takes.AddLine(take.id, line);
                take.lines.push_back(line);
            },
            progress);
        if (!written)
            return std::nullopt;
    }
    if (!transaction.commit())
        return std::nullopt;
    return take;
}

} // namespace

std::optional<StockTake> Start(ShopStore& store, const QString& category, bool scanned, const QString& remark,
                               Progress& progress) {
    // The products' cursor first: opening it later would reopen the file under the transaction.
    store.OpenTable(store.productsTable, Tables::kProducts);
    std::optional<StockTake> take;
    if (store.productsTable.IsOpen())
        take = start(store, category, scanned, remark, progress);
    // Closed whether or not the count could start.
    store.productsTable.Close();
    return take;
}

Counted Add(ShopStore& store, qint64 takeId, const Product& product, double quantity) {
    // A bad quantity is refused before the file is touched.
    if (!quantityReads(quantity)) {
        Counted refused;
        refused.outcome = Counted::BadQuantity;
        return refused;
    }
    return count(store, takeId, product,
                 [quantity](std::optional<double> was) { return std::optional<double>(was.value_or(0) + quantity); });
}

Counted Set(ShopStore& store, qint64 takeId, const Product& product, std::optional<double> counted) {
    // Replaces the count outright, or clears it when counted is none.
    return count(store, takeId, product, [counted](std::optional<double>) { return counted; });
}

// A recorded change wins; otherwise expected 10 counted 7 gives -3, and an uncounted line gives
// none, or -10 when counted as zero.
std::optional<double> DifferenceOf(const StockTakeLine& line, bool uncountedAsZero) {
    if (line.change)
        return line.change;
    if (!line.counted && !uncountedAsZero)
        return std::nullopt;
    return line.counted.value_or(0) - line.expected;
}

namespace {

// Applies the count inside the caller's transaction, the products' cursor open.
Applied apply(ShopStore& store, StockTake& take, bool uncountedAsZero, Progress& progress) {
    Applied result;
    // Each difference goes through the sale's own steps: a gain is a sale of a negative quantity.
    std::vector<SaleLine> asSale;
    std::vector<const StockTakeLine*> lineOf;
    for (const StockTakeLine& line : take.lines) {
        const std::optional<double> difference = DifferenceOf(line, uncountedAsZero);
        if (!difference)
            continue;
        // The line is marked applied with change 0 and writes no movement.
        if (std::fabs(*difference) < 1e-9) { // as kept: the line says so, the stock stays
            if (!store.takes.SetApplied(line.id, std::nullopt, 0, std::nullopt))
                return result;
            continue;
        }
        asSale.push_back(
            {line.number, line.name, QString(), TextForms::numberText(-*difference), QString(), QString()});
        // lineOf keeps the same index as asSale, so step i, sale line i and take line i belong
        // together.
        lineOf.push_back(&line);
    }
    progress.waiting(); // a whole shop's count takes a while to read: the window repaints
    std::vector<Stock::Step> steps;
    switch (Stock::LowerForSale(store.productsTable, asSale, steps, progress)) {
    case Stock::Lowered::Done:
        break;
    case Stock::Lowered::BeyondLargestAmount:
        result.outcome = Applied::BeyondLargestAmount;
        return result;
    case Stock::Lowered::Failed:
        return result;
    }
    // Steps exist only for a number's first record; a sale line with none matched no record.
    std::vector<const Stock::Step*> stepOf(asSale.size(), nullptr);
    for (const Stock::Step& step : steps)
        stepOf[step.line] = &step;
    ProgressScope scope(progress, qint64(asSale.size()));
    for (size_t i = 0; i < asSale.size(); ++i) {
        if (i % 256 == 0)
            scope.step(qint64(i));
        const StockTakeLine& line = *lineOf[i];
        const Stock::Step* step = stepOf[i];
        if (!step) { // the product was deleted while counting
            ++result.missing;
            continue;
        }
        // The difference is read back from the sale quantity text: "-2" gives a gain of 2.
        const double difference = -TextForms::toNumber(asSale[i].quantity);
        qint64 moveId = 0;
        const StockLedger::Change change{line.number, step->before, step->after, StockLedger::Reason::kStockTake,
                                         -difference, std::nullopt};
        // The average cost at this moment is stored with the line, which the slip shows once
        // applied.
        const std::optional<ProductCost> cost = Costs::Of(store, line.number);
        if (!StockLedger::Record(store, change, &moveId) ||
            !store.takes.SetApplied(line.id, cost ? cost->average : std::nullopt, difference, moveId))
            return result;
        ++result.moved;
    }
    take.state = State::kApplied;
    take.appliedAt = nowText(store);
    take.uncountedAsZero = uncountedAsZero;
    // The outcome is Done only when the take itself is updated too.
    if (store.takes.UpdateTake(take))
        result.outcome = Applied::Done;
    return result;
}

} // namespace

Applied Apply(ShopStore& store, qint64 takeId, bool uncountedAsZero, Progress& progress) {
    Applied result;
    store.OpenTable(store.productsTable, Tables::kProducts);
    if (store.productsTable.IsOpen()) {
        TransactionGuard transaction(store.db);
        // Read under the write lock: another computer may have applied it meanwhile.
        std::optional<StockTake> take = transaction.began() ? counting(store, takeId) : std::nullopt;
        if (!take)
            result.outcome = transaction.began() ? Applied::NotCounting : Applied::Failed;
        else if (result = apply(store, *take, uncountedAsZero, progress);
                 result.outcome == Applied::Done && !transaction.commit())
            result = {};
    }
    store.productsTable.Close();
    return result;
}

// Runs without a transaction of its own; only a take still counting can be voided.
bool Void(ShopStore& store, qint64 takeId) {
    std::optional<StockTake> take = counting(store, takeId);
    if (!take)
        return false;
    take->state = State::kVoided;
    return store.takes.UpdateTake(*take);
}

CostOf AverageCosts(ShopStore& store) {
    QHash<QString, ProductCost> costs;
    if (store.OpenFile())
        costs = store.costs.Costs();
    // Costs are read once into the returned function; a number without a cost, or a file that did
    // not open, gives none.
    return [costs = std::move(costs)](const QString& number) -> std::optional<double> {
        const auto found = costs.constFind(number);
        return found == costs.cend() ? std::nullopt : found->average;
    };
}

Totals TotalsOf(const StockTake& take, bool uncountedAsZero, const CostOf& costOf) {
    Totals totals;
    const bool applied = take.state == State::kApplied;
    for (const StockTakeLine& line : take.lines) {
        ++totals.lines;
        if (line.counted)
            ++totals.counted;
        const std::optional<double> difference = applied ? line.change : DifferenceOf(line, uncountedAsZero);
        if (!difference || std::fabs(*difference) < 1e-9)
            continue;
        (*difference > 0 ? totals.gain : totals.loss) += std::fabs(*difference);
        const std::optional<double> cost = applied ? line.unitCost : costOf(line.number);
        if (!cost) {
            ++totals.uncosted;
            continue;
        }
        (*difference > 0 ? totals.gainValue : totals.lossValue) += std::fabs(*difference) * *cost;
    }
    return totals;
}

} // namespace StockTakes
