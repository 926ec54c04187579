/*
 * Keeps the product records: it finds one by number or scanned code, and adds, edits, deletes or
 * writes many at once. Lookups stand productsTable on the first record whose stored number
 * matches; StandOnNumber leaves the cursor there, and the other functions close it before
 * returning. Every write runs inside withLedger or WriteMany, which read the first-record stocks
 * before the change and let StockLedger::Follow record the movement in the same transaction. A
 * product change and its ledger entry therefore commit or fail together.
 */
#include "domain/stock/ProductCatalogue.h"

#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"

#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/ChineseText.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QSet>

namespace ProductCatalogue {

namespace {

// Every field after the number, in the table's order.
bool writeDetails(SqliteTable& products, const Product& p) {
    // Stops at the first field that fails to write; the number is left out, so Modify keeps the
    // stored one.
    return writePlain(products, ProductField::kCategory, p.category) &&
           writePlain(products, ProductField::kName, p.name) && writePlain(products, ProductField::kPrice, p.price) &&
           writePlain(products, ProductField::kUnlimited, p.unlimited) &&
           writePlain(products, ProductField::kNegative, p.negative) &&
           writePlain(products, ProductField::kStock, p.stock) && writePlain(products, ProductField::kRemark, p.remark);
}

} // namespace

bool StandOnNumber(ShopStore& store, const QString& number, Progress&) {
    SqliteTable& products = store.productsTable;
    // Does nothing when the connection and cursor are already open, so inside withLedger this
    // moves the same cursor within the open transaction.
    store.OpenTable(products, Tables::kProducts);
    // The number alone, compared as stored bytes: a lookup among twenty thousand products stays quick.
    const FieldCodec::StoredMatch isNumber(number);
    // Stops on the first match and leaves the cursor there, for the caller to read, edit or
    // delete.
    if (products.GoToFirstMatching(ProductField::kNumber, [&](QByteArrayView stored) { return isNumber(stored); }))
        return true;
    // Only a failed search closes the cursor here; after a match the caller closes it.
    products.Close();
    return false;
}

std::optional<Product> Find(ShopStore& store, const QString& number, Progress& progress) {
    if (!StandOnNumber(store, number, progress))
        return std::nullopt;
    Product product = readProduct(store.productsTable);
    store.productsTable.Close();
    return product;
}

std::optional<Product> FindScanned(ShopStore& store, const QString& code) {
    const QString number = StoredNumber(code.trimmed());
    // The exact stored match is tried first, and the whole table is walked only when it fails.
    if (std::optional<Product> exact = Find(store, number))
        return exact;
    // The warehouse form once stored numbers untrimmed ("E5 "): the scanner's code is the number without the spaces.
    SqliteTable& products = store.productsTable;
    std::optional<Product> found;
    WalkTable(store, products, Tables::kProducts, [&] {
        const QString stored = readPlain(products, ProductField::kNumber);
        // Records without surrounding spaces are skipped, since the exact lookup already covered
        // them. A stored "E5 " trims to "E5" and matches a scanned E5.
        if (stored.size() == stored.trimmed().size() || StoredNumber(stored.trimmed()) != number)
            return true;
        found = readProduct(products);
        return false;
    });
    // Closes the cursor that the early leave kept open; after a full walk it is already closed.
    products.Close();
    return found;
}

QString StoredNumber(const QString& typed) {
    return ChineseText::upperAscii(typed);
}

bool NumbersInRange(const Product& p) {
    // The stock is checked only when it is not unlimited, so an unlimited product's stock text is
    // never read as a number here.
    return IsAmountInRange(TextForms::toNumber(p.price)) &&
           (p.hasUnlimitedStock() || IsAmountInRange(TextForms::toNumber(p.stock)));
}

namespace {

// Runs the change of the product's records in one transaction with the
// movement it makes in the stock ledger.
template <typename ChangeBody>
bool withLedger(ShopStore& store, const QString& number, const QString& reason, ChangeBody change) {
    SqliteTable& products = store.productsTable;
    store.OpenTable(products, Tables::kProducts);
    bool done = false;
    // When the table cannot be opened, no transaction is begun and the result is false.
    if (products.IsOpen()) {
        TransactionGuard transaction(store.db);
        // Stocks are read before the change so that Follow can compare them with what the change
        // leaves, and record the difference under reason.
        const QHash<QString, QString> before = StockLedger::FirstStocks(store, {number});
        done = transaction.began() && change(products) && StockLedger::Follow(store, before, {number}, reason) &&
               transaction.commit();
    }
    // Closed whether or not the change committed, since change may leave the cursor standing on a
    // record.
    products.Close();
    return done;
}

} // namespace

AddOutcome Add(ShopStore& store, const Product& product) {
    SqliteTable& products = store.productsTable;
    // The walk goes on only while both the number and the name differ. It leaves early, returning
    // false, at the first record that shares either one; the early leave keeps the cursor open for
    // the Close below.
    const bool duplicate = !WalkTable(store, products, Tables::kProducts, [&] {
        return readPlain(products, ProductField::kNumber) != product.number &&
               readPlain(products, ProductField::kName) != product.name;
    });
    if (duplicate) {
        products.Close();
        return AddOutcome::Duplicate;
    }
    const bool added = withLedger(store, product.number, StockLedger::Reason::kAdded, [&](SqliteTable& table) {
        return table.BeginAppend() && writePlain(table, ProductField::kNumber, product.number) &&
               writeDetails(table, product) && table.Update();
    });
    return added ? AddOutcome::Added : AddOutcome::Failed;
}

bool Modify(ShopStore& store, const Product& edited) {
    return withLedger(store, edited.number, StockLedger::Reason::kEdited, [&](SqliteTable& products) {
        // StandOnNumber opens nothing new here, since withLedger has the cursor open; it only
        // moves to the first record with the number.
        return StandOnNumber(store, edited.number) && products.BeginEdit() && writeDetails(products, edited) &&
               products.Update();
    });
}

bool Delete(ShopStore& store, const QString& number) {
    return withLedger(store, number, StockLedger::Reason::kDeleted,
                      [&](SqliteTable& products) { return StandOnNumber(store, number) && products.DeleteCurrent(); });
}

bool WriteMany(ShopStore& store, const QStringList& newCategories, const std::vector<Product>& added,
               const std::vector<Product>& updated, const QString& reason, const std::function<bool()>& ownFacts,
               Progress& progress) {
    SqliteTable& products = store.productsTable;
    store.OpenTable(products, Tables::kProducts);
    if (!products.IsOpen())
        return false;
    QSet<QString> numbers, updatedNumbers;
    QHash<QString, const Product*> updateOf;
    // numbers holds every touched product for the ledger, but only the updated ones have a stock
    // read before.
    for (const Product& p : added)
        numbers.insert(p.number);
    for (const Product& p : updated) {
        numbers.insert(p.number);
        updatedNumbers.insert(p.number);
        // A number listed twice in updated keeps its later product, because insert replaces the
        // earlier one.
        updateOf.insert(p.number, &p);
    }
    bool done = false;
    {
        TransactionGuard transaction(store.db);
        if (transaction.began()) {
            // An added product has no stock before; were its number stored meanwhile, the ledger records the
            // stock it finds as changed outside first, and still adds up.
            const QHash<QString, QString> before = StockLedger::FirstStocks(store, updatedNumbers, progress);
            // The first record of each updated number, found with one read of the numbers.
            std::vector<std::pair<qint64, const Product*>> edits;
            QSet<QString> met;
            const QString* matched = nullptr;
            // The field callback notes which wanted number the record has, and the rowid callback
            // that follows stores the first rowid for each. Edits are therefore in storage order,
            // and an updated number with no record gets no edit.
            const FieldCodec::StoredMatchSet wanted(updateOf.keys());
            bool written = updateOf.isEmpty() || products.ScanFields(
                                                     {ProductField::kNumber},
                                                     [&](const SqliteTable::StoredBytes& stored) {
                                                         matched = wanted.find(stored[0]);
                                                         return true;
                                                     },
                                                     [&](qint64 rowid) {
                                                         if (matched && !met.contains(*matched)) {
                                                             met.insert(*matched);
                                                             edits.emplace_back(rowid, updateOf.value(*matched));
                                                         }
                                                     });
            SqliteTable categories;
            // The categories cursor is opened on the same connection only when there are new
            // categories, so it writes inside this transaction.
            written = written && (newCategories.isEmpty() || categories.Open(Tables::kProductCategories, store.db));
            for (const QString& name : newCategories)
                written = written && categories.BeginAppend() && writePlain(categories, CategoryField::kName, name) &&
                          categories.Update();
            categories.Close();
            // Progress counts the appended and edited records, and is stepped every 256 writes.
            ProgressScope scope(progress, qint64(added.size() + edits.size()));
            qint64 steps = 0;
            for (const Product& p : added) {
                written = written && products.BeginAppend() && writePlain(products, ProductField::kNumber, p.number) &&
                          writeDetails(products, p) && products.Update();
                if (++steps % 256 == 0)
                    scope.step(steps);
            }
            for (const auto& [rowid, p] : edits) {
                written = written && products.BeginEditAt(rowid) && writeDetails(products, *p) && products.Update();
                if (++steps % 256 == 0)
                    scope.step(steps);
            }
            // ownFacts runs only after every write and the ledger succeeded, and before the
            // commit, so its own-table changes commit with them.
            done = written && StockLedger::Follow(store, before, numbers, reason, progress) && ownFacts() &&
                   transaction.commit();
        }
    }
    products.Close();
    return done;
}

} // namespace ProductCatalogue
