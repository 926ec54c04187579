/*
 * Lists the records of the shop tables as values for the pages. cursorOf maps a table name to one
 * of the store's shared cursors. each and eachWhere walk that cursor through WalkTable, with
 * progress reporting, and eachWhere reads a record whole only when its one field matches.
 * ScanFields works differently: it reads chosen fields through a cursor of its own with a single
 * statement, and decodes a field only when StoredFields::text is called. ScanFirstProducts builds
 * on ScanFields: it puts the product number in front and passes on only the first record for each
 * number. ProductOf turns such a scan back into a whole product.
 */
#include "domain/shop/RecordLists.h"

#include "domain/shop/ShopStore.h"

#include "store/FieldCodec.h"
#include "store/Tables.h"

#include <QSet>

namespace RecordLists {

namespace {

// Any name not matched here, the settings table among them, gets the settings cursor.
SqliteTable& cursorOf(ShopStore& store, const QString& table) {
    if (table == Tables::kProductCategories)
        return store.productCategoriesTable;
    if (table == Tables::kCustomerCategories)
        return store.customerCategoriesTable;
    if (table == Tables::kProducts)
        return store.productsTable;
    if (table == Tables::kCustomers)
        return store.customersTable;
    if (table == Tables::kTopUps)
        return store.topUpsTable;
    if (table == Tables::kSales)
        return store.salesTable;
    return store.settingsTable;
}

template <typename Read, typename Visit>
void each(ShopStore& store, const QString& table, Read read, const Visit& visit, Progress& progress) {
    SqliteTable& cursor = cursorOf(store, table);
    // The visitor always returns true, so the walk covers every record.
    WalkTable(
        store, cursor, table,
        [&] {
            visit(read(cursor));
            return true;
        },
        progress);
}

template <typename Read, typename Visit>
void eachWhere(ShopStore& store, const QString& table, const QString& field, const QString& text, Read read,
               const Visit& visit, Progress& progress) {
    SqliteTable& cursor = cursorOf(store, table);
    WalkTable(
        store, cursor, table,
        [&] {
            // Only this one field is read for each record; the whole record is read only for a
            // match.
            if (readPlain(cursor, field) == text)
                visit(read(cursor));
            return true;
        },
        progress);
}

} // namespace

// Opens the shared cursor for the table and counts through it, leaving it open.
int Count(ShopStore& store, const QString& table) {
    SqliteTable& cursor = cursorOf(store, table);
    store.OpenTable(cursor, table);
    return cursor.RecordCount();
}

void EachCategory(ShopStore& store, const QString& table, const std::function<void(const QString&)>& visit,
                  Progress& progress) {
    each(
        store, table, [](SqliteTable& c) { return readPlain(c, CategoryField::kName); }, visit, progress);
}

void EachProduct(ShopStore& store, const std::function<void(const Product&)>& visit, Progress& progress) {
    each(store, Tables::kProducts, readProduct, visit, progress);
}

QString StoredFields::text(int field) const {
    // A place beyond the fields asked for gives an empty text. The text is decoded afresh on each
    // call, so reading a field twice decodes it twice.
    return field < bytes_.size() ? FieldCodec::DecodeStoredBytes(bytes_[field]) : QString();
}

void ScanFields(ShopStore& store, const QString& table, const QStringList& fields,
                const std::function<void(const StoredFields&)>& visit, Progress& progress) {
    // A cursor of its own on the open file: a walk of the shared cursor may be
    // under way below (the window's messages run during long work), and the
    // file is never reopened under a caller's transaction.
    SqliteTable cursor;
    if (!store.OpenFile() || !cursor.Open(table, store.db))
        return;
    // The range is the last rowid, not the record count, because each step reports a rowid.
    ProgressScope scope(progress, cursor.LastRowid());
    cursor.ScanFields(
        fields,
        [&](const SqliteTable::StoredBytes& stored) {
            visit(StoredFields(stored));
            return true;
        },
        [&, records = qint64(0)](qint64 rowid) mutable {
            // Progress moves every 64th record: with 200 records it steps at records 64, 128 and
            // 192.
            if (++records % 64 == 0)
                scope.step(rowid);
        });
}

void ScanFirstProducts(ShopStore& store, const QStringList& fieldsAfterNumber,
                       const std::function<void(const QString& number, const StoredFields& fields)>& visit,
                       Progress& progress) {
    // Numbers already visited. Example: numbers P1, P2, P1 visit P1 from its first record, then
    // P2; the later P1 is skipped. Each number is still decoded, so that it can be checked against
    // the set.
    QSet<QString> seen;
    ScanFields(
        store, Tables::kProducts, QStringList{ProductField::kNumber} + fieldsAfterNumber,
        [&](const StoredFields& fields) {
            const QString number = fields.text(0);
            if (seen.contains(number))
                return;
            seen.insert(number);
            visit(number, fields);
        },
        progress);
}

const QStringList& AllProductFieldsAfterNumber() {
    // Built once. Dropping the first entry of the products' field list leaves everything after the
    // number.
    static const QStringList fields = Tables::fieldsOf(Tables::kProducts).mid(1);
    return fields;
}

Product ProductOf(const QString& number, const StoredFields& f) {
    // Expects a scan with AllProductFieldsAfterNumber, so that places 1 to 7 are category through
    // remark. With fewer fields scanned, the missing places come back empty.
    return {number, f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6), f.text(7)};
}

void EachCustomer(ShopStore& store, const std::function<void(const Customer&)>& visit, Progress& progress) {
    each(store, Tables::kCustomers, readCustomer, visit, progress);
}

void EachProductWhere(ShopStore& store, const QString& field, const QString& text,
                      const std::function<void(const Product&)>& visit, Progress& progress) {
    eachWhere(store, Tables::kProducts, field, text, readProduct, visit, progress);
}

void EachCustomerWhere(ShopStore& store, const QString& field, const QString& text,
                       const std::function<void(const Customer&)>& visit, Progress& progress) {
    eachWhere(store, Tables::kCustomers, field, text, readCustomer, visit, progress);
}

void EachTopUpWhere(ShopStore& store, const QString& field, const QString& text,
                    const std::function<void(const TopUp&)>& visit, Progress& progress) {
    eachWhere(store, Tables::kTopUps, field, text, readTopUp, visit, progress);
}

} // namespace RecordLists
