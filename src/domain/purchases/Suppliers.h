#pragma once

#include "store/PurchaseTables.h"

#include <QHash>

#include <optional>
#include <vector>

class ShopStore;

// The suppliers the shop buys from, and what it owes them (应付): the
// documents on credit, less what was paid.
namespace Suppliers {

// Every supplier (hidden ones too when asked), in the order they were added.
std::vector<Supplier> List(ShopStore& store, bool withHidden = true);
std::optional<Supplier> Find(ShopStore& store, qint64 id);

enum class Outcome { Done, EmptyName, Duplicate, NotFound, HasDocuments, BadAmount, Failed };

// Adds the supplier (its id set); a name must be given and differ from every other supplier's.
Outcome Add(ShopStore& store, Supplier& supplier);
Outcome Edit(ShopStore& store, const Supplier& supplier);
Outcome SetHidden(ShopStore& store, qint64 id, bool hidden);
// Deletes one with no documents; one with documents can only be hidden.
Outcome Delete(ShopStore& store, qint64 id);

// What the shop owes each supplier (below zero: the supplier owes the shop).
QHash<qint64, double> Owed(ShopStore& store);
double OwedTo(ShopStore& store, qint64 id);

// Records a payment to the supplier (an amount above zero within the largest amount).
Outcome Pay(ShopStore& store, SupplierPayment& payment);
std::vector<SupplierPayment> PaymentsOf(ShopStore& store, qint64 id);

} // namespace Suppliers
