/*
 * Creates a new shop file through Schema::CreateDatabaseFile. Its filler first stores the default
 * customer category and the walk-in customer, then runs the optional extra filler. Finally it
 * opens the file as a ShopStore and prepares the program's own tables on it.
 */
#include "domain/shop/NewShop.h"

#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"

#include "store/EncodedFields.h"
#include "store/SqliteDB.h"
#include "store/SqliteTable.h"
#include "store/Tables.h"
#include "util/TextForms.h"

namespace NewShop {

namespace {

bool addWalkInCustomer(SqliteDB& db) {
    SqliteTable table;
    // One cursor serves both tables: it is opened on the customer categories first, and on the
    // customers after that.
    if (!table.Open(Tables::kCustomerCategories, db) || !appendPlainRecord(table, {kDefaultCategory}))
        return false;
    Customer walkIn;
    walkIn.name = kWalkInCustomer;
    walkIn.category = kDefaultCategory;
    // The walk-in customer starts with prepaid payment off and with zero paid in and zero left,
    // stored as text.
    walkIn.prepaid = TextForms::flagText(false);
    walkIn.paidIn = QStringLiteral("0");
    walkIn.left = QStringLiteral("0");
    return table.Open(Tables::kCustomers, db) && appendRecord(table, walkIn);
}

} // namespace

bool Create(const QString& path, QString* error, const Schema::Filler& more) {
    // The extra filler runs only after the walk-in customer was stored.
    if (!Schema::CreateDatabaseFile(path, error,
                                    [&](SqliteDB& db) { return addWalkInCustomer(db) && (!more || more(db)); }))
        return false;
    // The program's own tables, with the opening figures of whatever stock the file starts with.
    ShopStore store(path);
    // Any state other than Ready, such as Newer or Failed, counts as a failure. The error text is
    // set only when the caller asked for one.
    if (store.PrepareOwnTables().state == OwnTablesReport::Ready)
        return true;
    if (error)
        *error = QStringLiteral("无法建立本程序自己的数据表");
    return false;
}

} // namespace NewShop
