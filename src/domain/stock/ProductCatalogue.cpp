#include "domain/stock/ProductCatalogue.h"

#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"

#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/ChineseText.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

namespace ProductCatalogue {

namespace {

// Every field after the number, in the table's order.
bool writeDetails(SqliteTable& products, const Product& p) {
    return writePlain(products, ProductField::kCategory, p.category) &&
           writePlain(products, ProductField::kName, p.name) && writePlain(products, ProductField::kPrice, p.price) &&
           writePlain(products, ProductField::kUnlimited, p.unlimited) &&
           writePlain(products, ProductField::kNegative, p.negative) &&
           writePlain(products, ProductField::kStock, p.stock) && writePlain(products, ProductField::kRemark, p.remark);
}

} // namespace

bool StandOnNumber(ShopStore& store, const QString& number, Progress&) {
    SqliteTable& products = store.productsTable;
    store.OpenTable(products, Tables::kProducts);
    // The number alone, compared as stored bytes: a lookup among twenty thousand products stays quick.
    const FieldCodec::StoredMatch isNumber(number);
    if (products.GoToFirstMatching(ProductField::kNumber, [&](QByteArrayView stored) { return isNumber(stored); }))
        return true;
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
    if (std::optional<Product> exact = Find(store, number))
        return exact;
    // The warehouse form once stored numbers untrimmed ("E5 "): the scanner's code is the number without the spaces.
    SqliteTable& products = store.productsTable;
    std::optional<Product> found;
    WalkTable(store, products, Tables::kProducts, [&] {
        const QString stored = readPlain(products, ProductField::kNumber);
        if (stored.size() == stored.trimmed().size() || StoredNumber(stored.trimmed()) != number)
            return true;
        found = readProduct(products);
        return false;
    });
    products.Close();
    return found;
}

QString StoredNumber(const QString& typed) {
    return ChineseText::upperAscii(typed);
}

bool NumbersInRange(const Product& p) {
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
    if (products.IsOpen()) {
        TransactionGuard transaction(store.db);
        const QHash<QString, QString> before = StockLedger::FirstStocks(store, {number});
        done = transaction.began() && change(products) && StockLedger::Follow(store, before, {number}, reason) &&
               transaction.commit();
    }
    products.Close();
    return done;
}

} // namespace

AddOutcome Add(ShopStore& store, const Product& product) {
    SqliteTable& products = store.productsTable;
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
        return StandOnNumber(store, edited.number) && products.BeginEdit() && writeDetails(products, edited) &&
               products.Update();
    });
}

bool Delete(ShopStore& store, const QString& number) {
    return withLedger(store, number, StockLedger::Reason::kDeleted,
                      [&](SqliteTable& products) { return StandOnNumber(store, number) && products.DeleteCurrent(); });
}

} // namespace ProductCatalogue
