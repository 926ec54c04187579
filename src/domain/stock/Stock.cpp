/*
 * Decides whether stock allows a sale and lowers stored stock at checkout. Allows and Adjusted
 * work on stock texts and leave kUnlimitedStock as it is; StoredStockAllows and CoversCart read
 * products through the store. LowerForSale first makes one scan of the number and stock fields to
 * collect the records it needs, then rewrites each record's stock line by line and fills steps for
 * the ledger. LowerForSale expects the caller's transaction and an open products cursor.
 */
#include "domain/stock/Stock.h"

#include "domain/sales/Cart.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/ProductCatalogue.h"

#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QHash>
#include <QSet>

using TextForms::numberText;
using TextForms::toNumber;

namespace Stock {

bool Allows(const QString& stock, bool mayGoNegative, double quantity) {
    if (stock == kUnlimitedStock || mayGoNegative)
        return true;
    // With stock "5", a quantity of 6 leaves -1 and is refused.
    return !TextForms::isNegative(toNumber(stock) - quantity);
}

QString Adjusted(const QString& stock, double delta) {
    // Stock "5" with delta -2 gives the text of 3.
    return stock == kUnlimitedStock ? stock : numberText(toNumber(stock) + delta);
}

bool StoredStockAllows(ShopStore& store, const QString& number, double inCart, double quantity, Progress& progress) {
    const std::optional<Product> product = ProductCatalogue::Find(store, number, progress);
    // A number with no product gives true, so such a line is never held back here; inCart plus
    // quantity is everything the cart would take from the record.
    return !product || Allows(product->stock, TextForms::isFlagSet(product->negative), inCart + quantity);
}

bool CoversCart(ShopStore& store, const Cart& cart, Progress& progress) {
    // Only numbers on the cart matter, so other records are passed over after reading their number
    // alone.
    QSet<QString> inCart;
    for (const SaleLine& line : cart.lines())
        inCart.insert(line.number);

    SqliteTable& products = store.productsTable;
    const bool covered = WalkTable(
        store, products, Tables::kProducts,
        [&] {
            const QString number = readPlain(products, ProductField::kNumber);
            if (!inCart.contains(number))
                return true;
            const QString stock = readPlain(products, ProductField::kStock);
            // A product that may go below zero cannot be out of step with the cart.
            if (stock == kUnlimitedStock || TextForms::isFlagSet(readPlain(products, ProductField::kNegative)))
                return true;
            // Each line of the number is compared on its own with the record's stock: stock 5 and
            // a line of 6 leave -1 and make the walk report false.
            for (const SaleLine& line : cart.lines())
                if (line.number == number && TextForms::isNegative(toNumber(stock) - toNumber(line.quantity)))
                    return false;
            return true;
        },
        progress);
    if (!covered)
        products.Close();
    return covered;
}

Lowered LowerForSale(SqliteTable& products, const std::vector<SaleLine>& lines, std::vector<Step>& steps,
                     Progress& progress) {
    // Each number's lines in order: a record meets them in the same order as
    // when every line walked the table on its own.
    QHash<QString, std::vector<size_t>> linesOf;
    // Lines A, B, A give A to {0, 2} and B to {1}, keeping the cart order within each number.
    for (size_t i = 0; i < lines.size(); ++i)
        linesOf[lines[i].number].push_back(i);

    // The records holding the numbers, found by their stored bytes in one read
    // of the number field: decoding every product's number cost more than the rest.
    const FieldCodec::StoredMatchSet numbers(linesOf.keys());
    progress.waiting(); // many lines take a moment to match: the window repaints
    struct Record {
        qint64 rowid;
        QString number;
        QString stock;
    };
    std::vector<Record> records; // in storage order
    // The field callback sets matched and matchedStock, and the row callback for the same record
    // reads them to keep only matching records.
    const QString* matched = nullptr;
    QString matchedStock;
    {
        ProgressScope scope(progress, products.LastRowid());
        if (!products.ScanFields(
                {ProductField::kNumber, ProductField::kStock},
                [&](const SqliteTable::StoredBytes& stored) {
                    matched = numbers.find(stored[0]);
                    if (matched)
                        matchedStock = FieldCodec::DecodeStoredBytes(stored[1]);
                    return true;
                },
                [&, read = qint64(0)](qint64 rowid) mutable {
                    if (matched)
                        records.push_back({rowid, *matched, matchedStock});
                    // Progress moves once every 256 records scanned.
                    if (++read % 256 == 0)
                        scope.step(rowid);
                }))
            return Lowered::Failed;
    }

    // Every record of a number is lowered, but only the first one met produces steps.
    QSet<QString> met; // the ledger follows each number's first record
    ProgressScope writing(progress, qint64(records.size()));
    qint64 written = 0;
    for (const auto& [rowid, number, storedStock] : records) {
        if (++written % 256 == 0)
            writing.step(written);
        const bool first = !met.contains(number);
        met.insert(number);
        QString stock = storedStock;
        for (size_t line : linesOf.value(number)) {
            const QString before = stock;
            if (stock != kUnlimitedStock) {
                // Stock "10" with two lines of 3 and 4 goes 10, 7, 3; the first record adds steps
                // (10, 7) and (7, 3).
                const double left = toNumber(stock) - toNumber(lines[line].quantity);
                // Records earlier in this loop are already updated inside the caller's transaction
                // when this returns.
                if (!IsAmountInRange(left))
                    return Lowered::BeyondLargestAmount;
                stock = numberText(left);
            }
            if (first)
                steps.push_back({line, before, stock});
        }
        // Writing starts only after the scan has finished; each record is reached again by the
        // rowid kept during the scan.
        if (!products.BeginEditAt(rowid))
            return Lowered::Failed;
        writePlain(products, ProductField::kStock, stock);
        if (!products.Update())
            return Lowered::Failed;
    }
    return Lowered::Done;
}

} // namespace Stock
