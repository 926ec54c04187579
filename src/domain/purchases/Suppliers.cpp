/*
 * Keeps the shop's suppliers and the payments made to them. Every change (add, edit, hide, delete,
 * pay) goes through changing, which opens the file, begins a transaction, runs the change and
 * commits only when it returns Done. Reads open the file without a transaction and give an empty
 * result when it will not open. Add and Edit share nameRefused, so a name is checked the same way
 * both times.
 */
#include "domain/purchases/Suppliers.h"

#include "domain/shop/ShopStore.h"

#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <cmath>

namespace Suppliers {

namespace {

// Runs the change in one transaction on the open file.
template <typename Change> Outcome changing(ShopStore& store, Change change) {
    // Opening the file comes first, because the transaction is begun on store.db.
    if (!store.OpenFile())
        return Outcome::Failed;
    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return Outcome::Failed;
    const Outcome outcome = change();
    // A refusal such as NotFound or Duplicate returns without a commit, and the change's own
    // outcome is passed back.
    if (outcome == Outcome::Done && !transaction.commit())
        return Outcome::Failed;
    return outcome;
}

// Names are compared after trimming and with case kept: " A " and "A" count as a duplicate. The
// supplier's own id is skipped, so Edit may keep an unchanged name.
Outcome nameRefused(ShopStore& store, const Supplier& supplier) {
    if (TextForms::isBlank(supplier.name))
        return Outcome::EmptyName;
    for (const Supplier& other : store.purchases.Suppliers())
        if (other.id != supplier.id && other.name.trimmed() == supplier.name.trimmed())
            return Outcome::Duplicate;
    return Outcome::Done;
}

} // namespace

std::vector<Supplier> List(ShopStore& store, bool withHidden) {
    std::vector<Supplier> suppliers;
    if (!store.OpenFile())
        return suppliers;
    // Suppliers come in the order store.purchases.Suppliers() gives them; hidden ones are dropped
    // unless withHidden is set.
    for (Supplier& s : store.purchases.Suppliers())
        if (withHidden || !s.hidden)
            suppliers.push_back(std::move(s));
    return suppliers;
}

std::optional<Supplier> Find(ShopStore& store, qint64 id) {
    if (!store.OpenFile())
        return std::nullopt;
    return store.purchases.SupplierById(id);
}

Outcome Add(ShopStore& store, Supplier& supplier) {
    return changing(store, [&] {
        const Outcome refused = nameRefused(store, supplier);
        if (refused != Outcome::Done)
            return refused;
        return store.purchases.AddSupplier(supplier) ? Outcome::Done : Outcome::Failed;
    });
}

Outcome Edit(ShopStore& store, const Supplier& supplier) {
    return changing(store, [&] {
        if (!store.purchases.SupplierById(supplier.id))
            return Outcome::NotFound;
        const Outcome refused = nameRefused(store, supplier);
        if (refused != Outcome::Done)
            return refused;
        return store.purchases.UpdateSupplier(supplier) ? Outcome::Done : Outcome::Failed;
    });
}

Outcome SetHidden(ShopStore& store, qint64 id, bool hidden) {
    return changing(store, [&] {
        std::optional<Supplier> supplier = store.purchases.SupplierById(id);
        if (!supplier)
            return Outcome::NotFound;
        supplier->hidden = hidden;
        return store.purchases.UpdateSupplier(*supplier) ? Outcome::Done : Outcome::Failed;
    });
}

Outcome Delete(ShopStore& store, qint64 id) {
    return changing(store, [&] {
        if (!store.purchases.SupplierById(id))
            return Outcome::NotFound;
        // Payments count as well as documents: a supplier with either is refused as HasDocuments.
        if (store.purchases.DocumentsOf(id) > 0 || !store.purchases.PaymentsOf(id).empty())
            return Outcome::HasDocuments;
        return store.purchases.DeleteSupplier(id) ? Outcome::Done : Outcome::Failed;
    });
}

QHash<qint64, double> Owed(ShopStore& store) {
    if (!store.OpenFile())
        return {};
    return store.purchases.Owed();
}

double OwedTo(ShopStore& store, qint64 id) {
    // A supplier missing from the map, or a file that does not open, gives 0.
    return Owed(store).value(id);
}

Outcome Pay(ShopStore& store, SupplierPayment& payment) {
    // The amount is checked before the file is opened: NaN, zero, below zero or beyond the largest
    // amount give BadAmount.
    if (!std::isfinite(payment.amount) || !TextForms::isPositive(payment.amount) || !IsAmountInRange(payment.amount))
        return Outcome::BadAmount;
    return changing(store, [&] {
        if (!store.purchases.SupplierById(payment.supplierId))
            return Outcome::NotFound;
        // savedAt is stamped inside the transaction, just before the payment is added.
        payment.savedAt = store.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return store.purchases.AddPayment(payment) ? Outcome::Done : Outcome::Failed;
    });
}

std::vector<SupplierPayment> PaymentsOf(ShopStore& store, qint64 id) {
    if (!store.OpenFile())
        return {};
    return store.purchases.PaymentsOf(id);
}

} // namespace Suppliers
