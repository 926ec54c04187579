/*
 * Saves goods documents (deliveries and returns to suppliers) and reverses saved ones. Save turns
 * a Draft into a Purchase, and Reverse builds a mirrored document from a stored one; both hand it
 * to write inside inTransaction, which commits only when the outcome is Saved. write checks every
 * line first, then reads each product's stock through readHeld and refuses a return beyond stock.
 * It then sets new prices, moves the stock through the sale's own lowering steps, stores the
 * document, and records a ledger movement, a line and a new cost per line. Reverse also puts back
 * the costs that restorableCosts finds the original still owns.
 */
#include "domain/purchases/Purchases.h"

#include "domain/shop/ShopStore.h"
#include "domain/stock/Costs.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/Stock.h"
#include "domain/stock/StockLedger.h"

#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QHash>
#include <QSet>

#include <cmath>

using TextForms::numberText;

namespace Purchases {

namespace {

// What a goods line needs of a product: its first record's stock and whether it may go below zero.
struct Held {
    // The stock as the product record stores it, passed on to Stock::Allows unconverted.
    QString stock;
    bool negative = false;
};

// Scans the whole products table once, matching each record's stored number against the wanted
// set; a number found twice keeps its first record. A number with no record stays out of held,
// which write reports as UnknownProduct. Returns false when the table does not open or the scan
// fails.
bool readHeld(ShopStore& store, const QSet<QString>& numbers, QHash<QString, Held>& held) {
    SqliteTable products;
    if (!products.Open(Tables::kProducts, store.db))
        return false;
    const FieldCodec::StoredMatchSet wanted(numbers.values());
    return products.ScanFields({ProductField::kNumber, ProductField::kStock, ProductField::kNegative},
                               [&](const SqliteTable::StoredBytes& stored) {
                                   const QString* number = wanted.find(stored[0]);
                                   if (number && !held.contains(*number))
                                       held.insert(*number,
                                                   {FieldCodec::DecodeStoredBytes(stored[1]),
                                                    TextForms::isFlagSet(FieldCodec::DecodeStoredBytes(stored[2]))});
                                   return true;
                               });
}

// NaN and infinities are refused before the range check sees them.
bool isFiniteInRange(double value) {
    return std::isfinite(value) && IsAmountInRange(value);
}

// The quantity must be above zero, but the amount may be zero. A pack size is optional; when it is
// given, it must be above zero and needs a pack cost that is not negative. Example: quantity 12 at
// amount 0 reads, while pack size 6 with no pack cost does not.
bool lineReads(const PurchaseLine& line) {
    const bool packReads =
        !line.packSize || (isFiniteInRange(*line.packSize) && TextForms::isPositive(*line.packSize) && line.packCost &&
                           isFiniteInRange(*line.packCost) && !TextForms::isNegative(*line.packCost));
    return isFiniteInRange(line.quantity) && TextForms::isPositive(line.quantity) && isFiniteInRange(line.amount) &&
           !TextForms::isNegative(line.amount) && packReads;
}

// A reversal always takes the reversal reason, whichever way it moves the stock; otherwise
// direction +1 is goods in and -1 goods out.
QString reasonOf(const QString& kind, int direction) {
    if (kind == Kind::kReversal)
        return StockLedger::Reason::kReversal;
    return direction > 0 ? StockLedger::Reason::kGoodsIn : StockLedger::Reason::kGoodsOut;
}

// StandOnNumber puts the products table on the number's record before the edit; the && chain stops
// at the first step that fails.
bool setPrice(ShopStore& store, const QString& number, const QString& price) {
    SqliteTable& products = store.productsTable;
    return ProductCatalogue::StandOnNumber(store, number) && products.BeginEdit() &&
           writePlain(products, ProductField::kPrice, price) && products.Update();
}

// Stores the document and its effects inside the caller's transaction.
Result write(ShopStore& store, Purchase doc, const std::vector<std::optional<QString>>& prices, bool reversal,
             Progress& progress) {
    Result result;
    // Every check below runs before anything is written, so a refusal leaves the store as it was.
    if (doc.lines.empty())
        return {Result::NoLines, -1, {}};
    if (!store.purchases.SupplierById(doc.supplierId))
        return {Result::NoSupplier, -1, {}};
    QSet<QString> numbers;
    // The total is always recomputed from the lines, so a total the caller set is ignored.
    // Example: lines of 10.5 and 4 give 14.5.
    doc.total = 0;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        if (!lineReads(doc.lines[i]))
            return {Result::BadLine, int(i), {}};
        // prices is read by line index and must have one entry per line; Save and Reverse both
        // build it that way.
        if (prices[i] && !PriceReads(*prices[i]))
            return {Result::BadPrice, int(i), {}};
        numbers.insert(doc.lines[i].number);
        doc.total += doc.lines[i].amount;
    }
    // Each amount is in range, but their sum may not be, as with two lines each near the largest
    // amount.
    if (!isFiniteInRange(doc.total))
        return {Result::BadLine, -1, {}};
    QHash<QString, Held> held;
    if (!readHeld(store, numbers, held))
        return {Result::Failed, -1, {}};
    // Quantities going out are summed per product across lines, so two return lines of one product
    // are checked against its stock together. Example: stock 5 and lines of 3 and 3 refuse the
    // second line as BeyondStock. Reversals skip the check and may take a stock below zero.
    QHash<QString, double> goingOut;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const PurchaseLine& line = doc.lines[i];
        const auto product = held.constFind(line.number);
        if (product == held.cend())
            return {Result::UnknownProduct, int(i), {}};
        if (doc.direction < 0 && !reversal) {
            goingOut[line.number] += line.quantity;
            if (!Stock::Allows(product->stock, product->negative, goingOut[line.number]))
                return {Result::BeyondStock, int(i), {}};
        }
    }

    // Prices are written before any stock moves; a failure returns without a commit.
    for (size_t i = 0; i < doc.lines.size(); ++i)
        if (prices[i] && !setPrice(store, doc.lines[i].number, *prices[i]))
            return {Result::Failed, int(i), {}};

    // The stock through the sale's own steps: goods in are a sale of a negative quantity.
    std::vector<SaleLine> asSale;
    // Passing -direction × quantity makes a delivery of 4 a sale of "-4", which raises the stock
    // by 4. A return, or a delivery's reversal, becomes a sale of "4" and lowers it.
    for (const PurchaseLine& line : doc.lines)
        asSale.push_back(
            {line.number, line.name, QString(), numberText(-doc.direction * line.quantity), QString(), QString()});
    std::vector<Stock::Step> steps;
    switch (Stock::LowerForSale(store.productsTable, asSale, steps, progress)) {
    case Stock::Lowered::Done:
        break;
    case Stock::Lowered::BeyondLargestAmount:
        return {Result::BeyondLargestAmount, -1, {}};
    case Stock::Lowered::Failed:
        return {Result::Failed, -1, {}};
    }
    // Maps each line index to its lowering step; a line that got no step is refused as Failed
    // below.
    std::vector<const Stock::Step*> stepOf(doc.lines.size(), nullptr);
    for (const Stock::Step& step : steps)
        stepOf[step.line] = &step;

    // Stamped from the store's clock, in the same text form as supplier payments.
    doc.savedAt = store.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The purchase is added before its lines, since each line is stored under doc.id.
    if (!store.purchases.AddPurchase(doc))
        return {Result::Failed, -1, {}};
    const QString reason = reasonOf(doc.kind, doc.direction);
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        PurchaseLine& line = doc.lines[i];
        const Stock::Step* step = stepOf[i];
        if (!step)
            return {Result::Failed, int(i), {}};
        qint64 moveId = 0;
        // The ledger quantity carries the same sign as the quantity given to the sale step.
        const StockLedger::Change change{line.number, step->before, step->after, reason, -doc.direction * line.quantity,
                                         std::nullopt};
        if (!StockLedger::Record(store, change, &moveId))
            return {Result::Failed, int(i), {}};
        line.moveId = moveId;
        // Line numbers count from 1.
        line.lineNo = int(i) + 1;
        // The cost before this line is read afresh for every line, so a second line of the same
        // product builds on the first one's cost. A product with no cost record starts from a
        // default ProductCost. The before figures are kept on the line so that a reversal can put
        // them back.
        const ProductCost before = store.costs.Cost(line.number).value_or(ProductCost{});
        line.averageBefore = before.average;
        line.lastBefore = before.last;
        if (!store.purchases.AddLine(doc.id, line))
            return {Result::Failed, int(i), {}};
        // Costs::After takes the stock figure before the move and the signed quantity and amount.
        // Its last argument is true only for a delivery that is not a reversal.
        ProductCost after = Costs::After(before, StockLedger::FigureOf(step->before), doc.direction * line.quantity,
                                         doc.direction * line.amount, doc.direction > 0 && !reversal);
        // Marks the cost with the line that set it, which restorableCosts compares later.
        after.changedByLine = line.id;
        if (!store.costs.SetCost(line.number, after))
            return {Result::Failed, int(i), {}};
    }
    // The stored document goes back with the outcome.
    return {Result::Saved, -1, doc};
}

// The products whose costs the document set last, with what its first line of
// each found: a reversal puts those back exactly; the others it takes off by the formula.
QHash<QString, ProductCost> restorableCosts(ShopStore& store, const Purchase& original) {
    QHash<QString, qint64> lastLineOf;
    QHash<QString, ProductCost> found;
    for (const PurchaseLine& line : original.lines) {
        lastLineOf[line.number] = line.id;
        if (!found.contains(line.number))
            found.insert(line.number, {line.averageBefore, line.lastBefore, std::nullopt});
    }
    QHash<QString, ProductCost> restorable;
    for (auto last = lastLineOf.cbegin(); last != lastLineOf.cend(); ++last) {
        const std::optional<ProductCost> now = store.costs.Cost(last.key());
        if (now && now->changedByLine == std::optional<qint64>(last.value()))
            restorable.insert(last.key(), found.value(last.key()));
    }
    return restorable;
}

// The products table is opened through the store and closed on every path. When the table does not
// open or the transaction does not begin, the default Result, an outcome of Failed, is returned. A
// commit that fails turns Saved into Failed.
template <typename Body> Result inTransaction(ShopStore& store, Body body) {
    SqliteTable& products = store.productsTable;
    store.OpenTable(products, Tables::kProducts);
    Result result;
    if (products.IsOpen()) {
        TransactionGuard transaction(store.db);
        if (transaction.began()) {
            result = body();
            if (result.outcome == Result::Saved && !transaction.commit())
                result = {Result::Failed, -1, {}};
        }
    }
    products.Close();
    return result;
}

} // namespace

// Defers wholly to ReadAmount: the price reads when it yields a value.
bool PriceReads(const QString& price) {
    return ReadAmount(price).has_value();
}

// Example: an amount of 30 for a quantity of 12 gives 2.5 a piece.
double PieceCost(const DraftLine& line) {
    return line.amount / line.quantity;
}

// The id is padded with zeros to at least six digits: id 12 gives "000012". A longer id is kept
// whole.
QString DocumentNumber(const Purchase& purchase) {
    const QString letters = purchase.kind == Kind::kReversal ? QStringLiteral("CX")
                            : purchase.kind == Kind::kReturn ? QStringLiteral("TH")
                                                             : QStringLiteral("JH");
    return letters + QStringLiteral("%1").arg(purchase.id, 6, 10, QLatin1Char('0'));
}

Result Save(ShopStore& store, const Draft& draft, Progress& progress) {
    Purchase doc;
    // Any kind other than a return is saved as a delivery; only a return moves goods out.
    doc.kind = draft.kind == Kind::kReturn ? Kind::kReturn : Kind::kDelivery;
    doc.direction = doc.kind == Kind::kReturn ? -1 : 1;
    doc.supplierId = draft.supplierId;
    doc.date = draft.date;
    doc.onCredit = draft.onCredit;
    doc.remark = draft.remark;
    std::vector<std::optional<QString>> prices;
    for (const DraftLine& d : draft.lines) {
        PurchaseLine line;
        line.number = d.number;
        line.name = d.name;
        line.quantity = d.quantity;
        line.amount = d.amount;
        line.packSize = d.packSize;
        line.packCost = d.packCost;
        doc.lines.push_back(line);
        // Only deliveries carry new prices; a return's lines get none, so a return never changes a
        // price.
        prices.push_back(doc.direction > 0 ? d.newPrice : std::nullopt);
    }
    if (!store.OpenFile())
        return {Result::Failed, -1, {}};
    return inTransaction(store, [&] { return write(store, doc, prices, false, progress); });
}

Result Reverse(ShopStore& store, qint64 id, const QString& date, Progress& progress) {
    if (!store.OpenFile())
        return {Result::Failed, -1, {}};
    return inTransaction(store, [&]() -> Result {
        // Read with the write lock held: two tills cannot both reverse it.
        const std::optional<Purchase> original = store.purchases.PurchaseById(id);
        if (!original)
            return {Result::NotFound, -1, {}};
        if (original->kind == Kind::kReversal)
            return {Result::NotReversible, -1, {}};
        if (store.purchases.ReversalOf(id))
            return {Result::AlreadyReversed, -1, {}};
        // The copy keeps the supplier, credit and lines. Clearing the id lets AddPurchase store
        // the reversal as a document of its own.
        Purchase doc = *original;
        doc.id = 0;
        doc.kind = Kind::kReversal;
        doc.direction = -original->direction;
        doc.date = date;
        doc.reversesId = id;
        // The remark names the original by its printed document number.
        doc.remark = QStringLiteral("冲销 %1").arg(DocumentNumber(*original));
        // Each line keeps its number, name, quantity, amount and pack figures; its other fields
        // are reset for write to fill.
        for (PurchaseLine& line : doc.lines)
            line = {0,
                    0,
                    line.number,
                    line.name,
                    line.quantity,
                    line.amount,
                    line.packSize,
                    line.packCost,
                    std::nullopt,
                    std::nullopt,
                    std::nullopt};
        // Must run before write, because write marks each cost with the reversal's own line ids
        // and the comparison would then fail.
        const QHash<QString, ProductCost> restorable = restorableCosts(store, *original);
        // Empty prices mean a reversal never sets a price, and reversal = true skips the stock
        // check.
        Result result = write(store, doc, std::vector<std::optional<QString>>(doc.lines.size()), true, progress);
        if (result.outcome != Result::Saved)
            return result;
        // Overwrites the formula's costs with the exact figures from before the original, but only
        // for the restorable products.
        for (auto cost = restorable.cbegin(); cost != restorable.cend(); ++cost)
            if (!store.costs.SetCost(cost.key(), cost.value()))
                return {Result::Failed, -1, {}};
        return result;
    });
}

} // namespace Purchases
