/*
 * Adds, edits and deletes customer records found by name. Each call reaches the record through
 * findByName and closes the customers cursor before returning, whether it succeeded or not. Every
 * chain of steps is joined with &&, so the first failing step stops the rest and the record is not
 * updated.
 */
#include "domain/customers/CustomerBook.h"

#include "domain/shop/ShopStore.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"

namespace CustomerBook {

namespace {

// Writes the six form fields in order; a failed write skips the rest, and the callers then skip
// Update.
bool writeEditableFields(SqliteTable& customers, const Customer& c) {
    return writePlain(customers, CustomerField::kName, c.name) &&
           writePlain(customers, CustomerField::kCategory, c.category) &&
           writePlain(customers, CustomerField::kPrepaid, c.prepaid) &&
           writePlain(customers, CustomerField::kPhone, c.phone) &&
           writePlain(customers, CustomerField::kAddress, c.address) &&
           writePlain(customers, CustomerField::kRemark, c.remark);
}

// Opens the customers and stands on the first record with the name; false when none has it.
bool findByName(ShopStore& store, const QString& name) {
    SqliteTable& customers = store.customersTable;
    // The walk goes on while the name differs and stops on a match; a full walk means no record
    // has the name.
    return !WalkTable(store, customers, Tables::kCustomers,
                      [&] { return readPlain(customers, CustomerField::kName) != name; });
}

} // namespace

AddOutcome Add(ShopStore& store, const Customer& customer) {
    SqliteTable& customers = store.customersTable;
    if (findByName(store, customer.name)) {
        customers.Close();
        return AddOutcome::NameTaken;
    }
    // The cursor is opened again for the append.
    store.OpenTable(customers, Tables::kCustomers);
    const bool added = customers.BeginAppend() && writeEditableFields(customers, customer) &&
                       writePlain(customers, CustomerField::kPaidIn, QStringLiteral("0")) &&
                       writePlain(customers, CustomerField::kLeft, QStringLiteral("0")) && customers.Update();
    customers.Close();
    return added ? AddOutcome::Added : AddOutcome::Failed;
}

bool Modify(ShopStore& store, const QString& shownName, const Customer& edited) {
    SqliteTable& customers = store.customersTable;
    // Only the record named shownName changes; the name written comes from edited.
    const bool modified = findByName(store, shownName) && customers.BeginEdit() &&
                          writeEditableFields(customers, edited) && customers.Update();
    customers.Close();
    return modified;
}

bool Delete(ShopStore& store, const QString& name) {
    SqliteTable& customers = store.customersTable;
    const bool deleted = findByName(store, name) && customers.DeleteCurrent();
    customers.Close();
    return deleted;
}

} // namespace CustomerBook
