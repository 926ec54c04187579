/*
 * Keeps a movement ledger for each product number in step with the stored stock. readStocks reads
 * the first record of each number from the products table, stamp gives each movement its time
 * text, and addMove and removeOutside write through store.own. record is the core: it first adds
 * an outside movement when the ledger's level disagrees with the stock before, then the change's
 * own movement. Record, Follow and Reconcile feed the ledger from single changes, catalogue
 * changes and a full comparison, and AddsUp checks the result. Figures are optional doubles, none
 * for unlimited stock, compared with SameFigure.
 */
#include "domain/stock/StockLedger.h"

#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"

#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QHash>

#include <cmath>

namespace StockLedger {

namespace {

// The cached text is rebuilt when the second or the UTC offset changes; thread_local gives each
// thread its own cache.
QString stamp(const ShopStore& store) {
    // An import stamps 20,000 movements within a second or two: the text is made once a second.
    thread_local std::pair<qint64, int> second{-1, 0};
    thread_local QString text;
    const QDateTime now = store.now();
    if (const std::pair<qint64, int> at{now.toSecsSinceEpoch(), now.offsetFromUtc()}; at != second) {
        second = at;
        text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return text;
}

// From 5 to 3 gives -2; unlimited stock on either side gives none.
std::optional<double> difference(std::optional<double> from, std::optional<double> to) {
    if (!from || !to)
        return std::nullopt;
    return *to - *from;
}

// Every product's stock text by number (of those wanted, or all), the first
// record of each, in storage order.
bool readStocks(ShopStore& store, std::vector<std::pair<QString, QString>>& stocks, Progress& progress,
                const QSet<QString>* wanted = nullptr) {
    // Uses its own cursor on store.db; false when it cannot open or the scan fails.
    SqliteTable products;
    if (!products.Open(Tables::kProducts, store.db))
        return false;
    QSet<QString> seen;
    ProgressScope scope(progress, products.LastRowid());
    return products.ScanFields(
        {ProductField::kNumber, ProductField::kStock},
        [&](const SqliteTable::StoredBytes& stored) {
            const QString number = FieldCodec::DecodeStoredBytes(stored[0]);
            // seen keeps only the first record of each number, so later records with that number
            // are ignored and stocks stays in storage order.
            if ((!wanted || wanted->contains(number)) && !seen.contains(number)) {
                seen.insert(number);
                stocks.emplace_back(number, FieldCodec::DecodeStoredBytes(stored[1]));
            }
            return true;
        },
        [&, records = qint64(0)](qint64 rowid) mutable {
            if (++records % 256 == 0)
                scope.step(rowid);
        });
}

bool addMove(ShopStore& store, const QString& number, std::optional<double> change, std::optional<double> after,
             const QString& reason, std::optional<qint64> saleRowid = std::nullopt, qint64* moveId = nullptr,
             bool hasLevel = true) {
    // The id starts at 0 and is read back from move after AddMove, which is how moveId gets the
    // stored id.
    StockMove move{0, number, change, after, stamp(store), reason, saleRowid};
    if (!store.own.AddMove(move, hasLevel))
        return false;
    if (moveId)
        *moveId = move.id;
    return true;
}

bool removeOutside(ShopStore& store, const QString& number, const StockLevel& level) {
    // A last figure of 7 gives a change of -7 and no figure after; unlimited gives no change; the
    // level is then dropped.
    StockMove move{0,
                   number,
                   level.stock ? std::optional<double>(-*level.stock) : std::nullopt,
                   std::nullopt,
                   stamp(store),
                   Reason::kOutside,
                   std::nullopt};
    return store.own.AddMove(move) && store.own.DropLevel(number);
}

} // namespace

std::optional<double> FigureOf(const QString& stock) {
    if (stock == kUnlimitedStock)
        return std::nullopt;
    return TextForms::toNumber(stock);
}

bool SameFigure(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return !a && !b;
    // Figures within 1e-7 count as equal, so 2 and 2.00000005 are the same stock.
    return std::fabs(*a - *b) < 1e-7;
}

namespace {

// The change against the level the product's ledger stands at (none: not in the ledger).
bool record(ShopStore& store, const Change& c, const std::optional<StockLevel>& level, qint64* moveId) {
    // hasLevel follows whether the ledger holds a level after the outside movements, and is passed
    // on to the change's own movement.
    bool hasLevel = level.has_value();
    // What another program did since the last movement comes first.
    if (level && !c.before) {
        if (!removeOutside(store, c.number, *level))
            return false;
        hasLevel = false;
    } else if (c.before) {
        const std::optional<double> before = FigureOf(*c.before);
        // A product new to the ledger enters with its whole figure: before "4" gives change 4 and
        // figure 4.
        if (!level) {
            if (!addMove(store, c.number, before, before, Reason::kOutside, std::nullopt, nullptr, false))
                return false;
            hasLevel = true;
        } else if (!SameFigure(level->stock, before)) {
            if (!addMove(store, c.number, difference(level->stock, before), before, Reason::kOutside))
                return false;
        }
    }
    // Before "4" gives a change of -4 and no figure after, then the level goes; with no before
    // either nothing is written.
    if (!c.after) { // the product is gone: its figure goes with it
        if (!c.before)
            return true;
        const std::optional<double> before = FigureOf(*c.before);
        return addMove(store, c.number, difference(before, 0.0), std::nullopt, c.reason, c.saleRowid, moveId,
                       hasLevel) &&
               store.own.DropLevel(c.number);
    }
    const std::optional<double> after = FigureOf(*c.after);
    // A new product's change is its whole stock.
    const std::optional<double> before = c.before ? FigureOf(*c.before) : std::optional<double>(0.0);
    const std::optional<double> change =
        c.quantitySold ? std::optional<double>(-*c.quantitySold) : difference(before, after);
    return addMove(store, c.number, change, after, c.reason, c.saleRowid, moveId, hasLevel);
}

} // namespace

bool Record(ShopStore& store, const Change& c, qint64* moveId) {
    return record(store, c, store.own.Level(c.number), moveId);
}

QHash<QString, QString> FirstStocks(ShopStore& store, const QSet<QString>& numbers, Progress& progress) {
    std::vector<std::pair<QString, QString>> stocks;
    QHash<QString, QString> found;
    // An empty set skips the table read; a failed read also gives an empty hash.
    if (!numbers.isEmpty() && readStocks(store, stocks, progress, &numbers))
        for (const auto& [number, stock] : stocks)
            found.insert(number, stock);
    return found;
}

bool Follow(ShopStore& store, const QHash<QString, QString>& before, const QSet<QString>& numbers,
            const QString& reason, Progress& progress) {
    const QHash<QString, QString> after = FirstStocks(store, numbers, progress);
    // Many products (an import, a count): the levels in one read rather than one look-up each.
    constexpr qsizetype kManyProducts = 256;
    // Below 256 numbers each level is looked up on its own.
    const bool many = numbers.size() >= kManyProducts;
    const QHash<QString, StockLevel> levels = many ? store.own.Levels() : QHash<QString, StockLevel>();
    ProgressScope scope(progress, numbers.size());
    qint64 followed = 0;
    for (const QString& number : numbers) {
        if (++followed % 256 == 0)
            scope.step(followed);
        const auto was = before.constFind(number);
        const auto now = after.constFind(number);
        // Absent on both sides, or the same figure on both, records nothing; unlimited before and
        // after counts as the same.
        if (was == before.cend() && now == after.cend())
            continue;
        if (was != before.cend() && now != after.cend() && SameFigure(FigureOf(*was), FigureOf(*now)))
            continue;
        Change change{number, std::nullopt, std::nullopt, reason, std::nullopt, std::nullopt};
        if (was != before.cend())
            change.before = *was;
        if (now != after.cend())
            change.after = *now;
        std::optional<StockLevel> level;
        if (!many)
            level = store.own.Level(number);
        else if (const auto known = levels.constFind(number); known != levels.cend())
            level = *known;
        // Each number comes once from the set, so a level read before the loop is still current
        // when its number is reached.
        if (!record(store, change, level, nullptr))
            return false;
    }
    return true;
}

int Reconcile(ShopStore& store, bool opening, Progress& progress) {
    std::vector<std::pair<QString, QString>> stocks;
    if (!readStocks(store, stocks, progress))
        return -1;
    // Levels matched to a product are erased as the loop goes, so those left belong to numbers no
    // record holds.
    QHash<QString, StockLevel> levels = store.own.Levels();
    int moves = 0;
    for (const auto& [number, stock] : stocks) {
        const std::optional<double> figure = FigureOf(stock);
        const auto level = levels.constFind(number);
        // opening only picks the reason for products new to the ledger; a differing figure is
        // always recorded as outside.
        if (level == levels.cend()) { // new to the ledger
            if (!addMove(store, number, figure, figure, opening ? Reason::kOpening : Reason::kOutside))
                return -1;
            ++moves;
            continue;
        }
        if (!SameFigure(level->stock, figure)) {
            if (!addMove(store, number, difference(level->stock, figure), figure, Reason::kOutside))
                return -1;
            ++moves;
        }
        levels.erase(level);
    }
    // What is left was removed outside.
    for (auto level = levels.cbegin(); level != levels.cend(); ++level) {
        if (!removeOutside(store, level.key(), level.value()))
            return -1;
        ++moves;
    }
    // Counts every movement written, both differences and removals.
    return moves;
}

std::vector<StockMove> MovesOf(ShopStore& store, const QString& number) {
    return store.own.MovesOf(number);
}

std::vector<Entry> EntriesOf(ShopStore& store, const QString& number) {
    std::vector<Entry> entries;
    SqliteTable& sales = store.salesTable;
    // A movement whose sale rowid is no longer found keeps sale empty.
    store.OpenTable(sales, Tables::kSales);
    for (StockMove& move : store.own.MovesOf(number)) {
        Entry entry{std::move(move), std::nullopt};
        if (entry.move.saleRowid && sales.GoToRowid(*entry.move.saleRowid))
            entry.sale = readSaleRecord(sales);
        entries.push_back(std::move(entry));
    }
    sales.Close();
    return entries;
}

bool AddsUp(ShopStore& store, QString* why) {
    // Stores the text where why points, when it does, and returns false.
    auto fail = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    std::vector<std::pair<QString, QString>> stocks;
    if (!readStocks(store, stocks, Progress::none()))
        return fail(QStringLiteral("商品信息读不出来"));
    QHash<QString, StockLevel> levels = store.own.Levels();
    for (const auto& [number, stock] : stocks) {
        const auto level = levels.constFind(number);
        if (level == levels.cend())
            return fail(QStringLiteral("商品 %1 没有库存流水").arg(number));
        if (!SameFigure(level->stock, FigureOf(stock)))
            return fail(QStringLiteral("商品 %1 的库存是 %2，流水结存却是 %3")
                            .arg(number, stock)
                            .arg(level->stock.value_or(-1)));
        std::optional<double> previous;
        bool first = true;
        const std::vector<StockMove> moves = store.own.MovesOf(number);
        // The newest movement must be the one the level names as its last.
        if (moves.empty() || moves.back().id != level->lastMove)
            return fail(QStringLiteral("商品 %1 的最后一条流水不是结存所记的那条").arg(number));
        for (const StockMove& m : moves) {
            // Previous 5 with change -2 must end at 3 within 1e-6; a step with no figure or change
            // on either side is not checked.
            if (!first && previous && m.after && m.change && std::fabs(*previous + *m.change - *m.after) > 1e-6)
                return fail(QStringLiteral("商品 %1 的第 %2 号流水与前一条接不上").arg(number).arg(m.id));
            previous = m.after;
            first = false;
        }
        levels.erase(level);
    }
    // A level left over is kept for a number the catalogue lacks.
    if (!levels.isEmpty())
        return fail(QStringLiteral("流水里有商品 %1 的结存，商品信息里却没有这个商品").arg(levels.cbegin().key()));
    return true;
}

} // namespace StockLedger
