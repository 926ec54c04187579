#pragma once

#include "PurchasesControls.h"

#include "domain/purchases/Suppliers.h"
#include "store/PurchaseTables.h"

#include <vector>

class AppContext;

// The suppliers tab: each supplier with what the shop owes it, added, changed,
// hidden (one with documents is never deleted), and payments recorded.
class SupplierBook {
public:
    SupplierBook(AppContext& ctx, const PurchasesControls& ui) : ctx_(ctx), ui_(ui) {}

    // The list and both supplier boxes filled again from the file.
    void Load();
    void ShowChosen(int row);
    void AddSupplier();
    void EditSupplier();
    void ToggleHidden();
    void DeleteSupplier();
    void Pay();

private:
    qint64 chosenId() const;
    Supplier formSupplier() const;
    bool told(Suppliers::Outcome outcome);

    AppContext& ctx_;
    const PurchasesControls& ui_;
    std::vector<Supplier> suppliers_;
};
