/*
 * Adds, renames and deletes product and customer categories, carrying renames and deletions over
 * to the products or customers filed under a category. Each operation opens its tables through
 * ShopStore and does its work; renames and deletions run inside a TransactionGuard. The tables are
 * closed before returning. Renames and deletions return a Change: changed counts the category
 * records touched, and committed is true only when every step and the commit succeeded. Record
 * walks go through VisitRecords, whose callback returns true to go on and false to stop.
 */
#include "Categories.h"

#include "ShopStore.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"

namespace Categories {

namespace {

// Opens the table, appends one record holding the name and closes the table either way. Returns
// false if beginning the append, writing or saving fails.
bool appendCategory(ShopStore& store, SqliteTable& categories, const QString& table, const QString& name) {
    store.OpenTable(categories, table);
    const bool added =
        categories.BeginAppend() && writePlain(categories, CategoryField::kName, name) && categories.Update();
    categories.Close();
    return added;
}

// Puts the cursor on the first record whose field holds the text; false when none does.
bool findFirst(SqliteTable& table, const QString& field, const QString& text) {
    // The callback returns false on the match, which stops the walk. VisitRecords then reports
    // false, and negating it gives true.
    return !VisitRecords(table, [&] { return readPlain(table, field) != text; });
}

// Writes newText into the field of every record holding oldText; counts them when asked.
bool renameAll(SqliteTable& table, const QString& field, const QString& oldText, const QString& newText,
               int* count = nullptr) {
    // A failed edit returns false, which stops the walk at that record and makes renameAll return
    // false. count rises only after a successful Update.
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

// Deletes the first category record with the name, then every record of the
// other table filed under it, in one transaction.
Change deleteCascade(ShopStore& store, SqliteTable& categories, const QString& categoriesTable, SqliteTable& members,
                     const QString& membersTable, const QString& memberField, const QString& name) {
    store.OpenTable(categories, categoriesTable);
    store.OpenAlso(members, membersTable);
    Change change;
    {
        TransactionGuard transaction(store.db);
        bool failed = !transaction.began();
        // When no category record has the name, changed stays 0, but members filed under the name
        // are still deleted.
        if (!failed && findFirst(categories, CategoryField::kName, name)) {
            failed = !categories.DeleteCurrent();
            change.changed = failed ? 0 : 1;
        }
        // Skipped once a step has failed. For example, deleting a category with three products
        // under it removes four records and reports changed 1.
        failed = failed || !DeleteMatching(members, [&] { return readPlain(members, memberField) == name; });
        // committed stays false after any failed step, and the guard leaves scope without a
        // commit.
        change.committed = !failed && transaction.commit();
    }
    // The tables close after the guard's scope has ended, so the transaction is finished first.
    categories.Close();
    members.Close();
    return change;
}

} // namespace

bool AddProductCategory(ShopStore& store, const QString& name) {
    return appendCategory(store, store.productCategoriesTable, Tables::kProductCategories, name);
}

// Only the first category record with the old name is renamed, so changed is 0 or 1. Every product
// holding the old name gets the new one.
Change RenameProductCategory(ShopStore& store, const QString& oldName, const QString& newName) {
    SqliteTable& categories = store.productCategoriesTable;
    SqliteTable& products = store.productsTable;
    store.OpenTable(categories, Tables::kProductCategories);
    store.OpenAlso(products, Tables::kProducts);
    Change change;
    {
        TransactionGuard transaction(store.db);
        bool failed = !transaction.began();
        if (!failed) {
            // The edit applies to whichever record the walk stops on.
            categories.GoFirst();
            categories.BeginEdit();
            if (findFirst(categories, CategoryField::kName, oldName)) {
                failed = !(writePlain(categories, CategoryField::kName, newName) && categories.Update());
                change.changed = failed ? 0 : 1;
            }
            categories.Close();
        }
        // Products are renamed even when no category record matched.
        failed = failed || !renameAll(products, ProductField::kCategory, oldName, newName);
        change.committed = !failed && transaction.commit();
    }
    categories.Close();
    products.Close();
    return change;
}

Change DeleteProductCategory(ShopStore& store, const QString& name) {
    return deleteCascade(store, store.productCategoriesTable, Tables::kProductCategories, store.productsTable,
                         Tables::kProducts, ProductField::kCategory, name);
}

bool AddCustomerCategory(ShopStore& store, const QString& name) {
    return appendCategory(store, store.customerCategoriesTable, Tables::kCustomerCategories, name);
}

Change RenameCustomerCategory(ShopStore& store, const QString& oldName, const QString& newName) {
    SqliteTable& categories = store.customerCategoriesTable;
    SqliteTable& customers = store.customersTable;
    store.OpenTable(categories, Tables::kCustomerCategories);
    store.OpenAlso(customers, Tables::kCustomers);
    Change change;
    {
        TransactionGuard transaction(store.db);
        // Every category record with the old name is renamed and counted into changed. Each &&
        // skips the remaining steps, the commit included, after the first failure.
        change.committed = transaction.began() &&
                           renameAll(categories, CategoryField::kName, oldName, newName, &change.changed) &&
                           renameAll(customers, CustomerField::kCategory, oldName, newName) && transaction.commit();
    }
    categories.Close();
    customers.Close();
    return change;
}

Change DeleteCustomerCategory(ShopStore& store, const QString& name) {
    return deleteCascade(store, store.customerCategoriesTable, Tables::kCustomerCategories, store.customersTable,
                         Tables::kCustomers, CustomerField::kCategory, name);
}

} // namespace Categories
