#pragma once

#include "domain/shop/Records.h"

class ShopStore;

// The customer records the customers page keeps: found, added, changed and
// deleted by name (the first record with the name).
namespace CustomerBook {

enum class AddOutcome { Added, NameTaken, Failed };

// Adds the customer with nothing prepaid yet (累计预存 and 剩余金额 "0"); the
// amounts of customer are not used. A name already stored is refused.
AddOutcome Add(ShopStore& store, const Customer& customer);
// Writes the fields a form edits (name, category, prepaid flag, phone,
// address, remark) into the first record named shownName; false when none is
// or it could not be written.
bool Modify(ShopStore& store, const QString& shownName, const Customer& edited);
// Deletes the first record with the name; false when none is or it could not be deleted.
bool Delete(ShopStore& store, const QString& name);

} // namespace CustomerBook
