/*
 * Adds, renames and deletes product and customer categories, and keeps the products or customers
 * filed under a category in step with it. Adding goes through appendCategory, which opens, appends
 * and closes on its own. Renames and deletes go through inOneTransaction: it opens the category
 * table and the members' table on one connection and runs a body inside a TransactionGuard. Each
 * rename or delete returns a Change, which is committed only when the transaction began, the body
 * returned true and the commit worked. deleteCascade lets a caller wrap the members' deletion, and
 * the product delete uses this to bring the stock ledger along.
 */
#include "domain/shop/Categories.h"

#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"

#include <functional>

namespace Categories {

namespace {

// Uses the store's shared cursor and closes it whether or not the append worked. Because of
// short-circuiting, a failed BeginAppend skips both the write and Update. No existing name is
// checked, so adding the same name twice stores two records.
bool appendCategory(ShopStore& store, SqliteTable& categories, const QString& table, const QString& name) {
    store.OpenTable(categories, table);
    const bool added =
        categories.BeginAppend() && writePlain(categories, CategoryField::kName, name) && categories.Update();
    categories.Close();
    return added;
}

// Puts the cursor on the first record whose field holds the text; false when none does.
bool findFirst(SqliteTable& table, const QString& field, const QString& text) {
    // The visitor returns false on the first match, which stops the walk with the cursor on that
    // record. The negation turns that stop into true.
    return !VisitRecords(table, [&] { return readPlain(table, field) != text; });
}

// Writes newText into the field of every record holding oldText; counts them when asked.
bool renameAll(SqliteTable& table, const QString& field, const QString& oldText, const QString& newText,
               int* count = nullptr) {
    // A record that does not match returns true, so the walk goes on past it. A failed edit
    // returns false, which stops the walk and makes renameAll false, and the caller's transaction
    // then rolls back. Example: records "A", "B", "A" renamed from A to C leave count at 2.
    return VisitRecords(table, [&] {
        if (readPlain(table, field) != oldText)
            return true;
        if (!(table.BeginEdit() && writePlain(table, field, newText) && table.Update()))
            return false;
        if (count)
            ++*count;
        return true;
    });
}

// Opens the category table and its members' table on one connection and runs
// change inside one transaction; change returns false to roll everything back.
template <typename ChangeBody>
Change inOneTransaction(ShopStore& store, SqliteTable& categories, const QString& categoriesTable, SqliteTable& members,
                        const QString& membersTable, ChangeBody change) {
    store.OpenTable(categories, categoriesTable);
    store.OpenAlso(members, membersTable);
    Change result;
    {
        // The guard lives only inside this block, so the transaction is over before the tables
        // close. A false from change skips commit, and committed stays false.
        TransactionGuard transaction(store.db);
        result.committed = transaction.began() && change(result.changed) && transaction.commit();
    }
    categories.Close();
    members.Close();
    return result;
}

// Deletes the first category record with the name, then every member filed
// under it; deleted tells which members went, before they go.
Change deleteCascade(ShopStore& store, SqliteTable& categories, const QString& categoriesTable, SqliteTable& members,
                     const QString& membersTable, const QString& memberField, const QString& name,
                     const std::function<bool(const std::function<bool()>& deleteMembers)>& around = {}) {
    // changed is set only when a category record was found and deleted. A name with no category
    // record still has its members deleted.
    return inOneTransaction(store, categories, categoriesTable, members, membersTable, [&](int& changed) {
        if (findFirst(categories, CategoryField::kName, name)) {
            if (!categories.DeleteCurrent())
                return false;
            changed = 1;
        }
        auto deleteMembers = [&] {
            return DeleteMatching(members, [&] { return readPlain(members, memberField) == name; });
        };
        // With no wrapper, the members go directly. Otherwise the wrapper decides when
        // deleteMembers runs, and its result becomes the body's result.
        return around ? around(deleteMembers) : deleteMembers();
    });
}

} // namespace

bool AddProductCategory(ShopStore& store, const QString& name) {
    return appendCategory(store, store.productCategoriesTable, Tables::kProductCategories, name);
}

Change RenameProductCategory(ShopStore& store, const QString& oldName, const QString& newName) {
    SqliteTable& categories = store.productCategoriesTable;
    SqliteTable& products = store.productsTable;
    // At most one category record is renamed, so changed is 0 or 1. The products are renamed
    // whether or not a category record was found.
    return inOneTransaction(store, categories, Tables::kProductCategories, products, Tables::kProducts,
                            [&](int& changed) {
                                // The edit applies to whichever record the walk stops on.
                                categories.GoFirst();
                                categories.BeginEdit();
                                if (findFirst(categories, CategoryField::kName, oldName)) {
                                    if (!(writePlain(categories, CategoryField::kName, newName) && categories.Update()))
                                        return false;
                                    changed = 1;
                                }
                                categories.Close();
                                return renameAll(products, ProductField::kCategory, oldName, newName);
                            });
}

Change DeleteProductCategory(ShopStore& store, const QString& name) {
    SqliteTable& products = store.productsTable;
    // The products that go take their stock out of the ledger in the same transaction.
    return deleteCascade(store, store.productCategoriesTable, Tables::kProductCategories, products, Tables::kProducts,
                         ProductField::kCategory, name, [&](const std::function<bool()>& deleteMembers) {
                             // Collected before the deletion, because the records are gone
                             // afterwards. The set keeps each product number once, even when
                             // several records share it.
                             QSet<QString> numbers;
                             VisitRecords(products, [&] {
                                 if (readPlain(products, ProductField::kCategory) == name)
                                     numbers.insert(readPlain(products, ProductField::kNumber));
                                 return true;
                             });
                             // The stock is read before the products go, so that Follow can
                             // compare against it afterwards. Follow runs only when the deletion
                             // succeeded, and a false from either step rolls the whole change
                             // back.
                             const QHash<QString, QString> before = StockLedger::FirstStocks(store, numbers);
                             return deleteMembers() &&
                                    StockLedger::Follow(store, before, numbers, StockLedger::Reason::kDeleted);
                         });
}

bool AddCustomerCategory(ShopStore& store, const QString& name) {
    return appendCategory(store, store.customerCategoriesTable, Tables::kCustomerCategories, name);
}

Change RenameCustomerCategory(ShopStore& store, const QString& oldName, const QString& newName) {
    SqliteTable& categories = store.customerCategoriesTable;
    SqliteTable& customers = store.customersTable;
    return inOneTransaction(store, categories, Tables::kCustomerCategories, customers, Tables::kCustomers,
                            [&](int& changed) {
                                // Every category record with the old name counts: two records
                                // named "VIP" give changed = 2. The customers are renamed only
                                // after every category record was renamed.
                                return renameAll(categories, CategoryField::kName, oldName, newName, &changed) &&
                                       renameAll(customers, CustomerField::kCategory, oldName, newName);
                            });
}

// No wrapper is passed: customers carry no ledger, so they are deleted directly.
Change DeleteCustomerCategory(ShopStore& store, const QString& name) {
    return deleteCascade(store, store.customerCategoriesTable, Tables::kCustomerCategories, store.customersTable,
                         Tables::kCustomers, CustomerField::kCategory, name);
}

} // namespace Categories
