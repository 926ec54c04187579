#pragma once

#include "SalesControls.h"

#include "domain/sales/Scan.h"

class CartView;

// The code box at the till: a scanner (or the operator) types a product
// number and Enter, and one of the product goes into the cart. Nothing here
// opens a box: what happened is shown beside the code, refusals in red, and
// the code stays selected so the next scan replaces it.
class ScanEntry {
public:
    ScanEntry(const SalesControls& ui, CartView& cart) : ui_(ui), cart_(cart) {}

    void OnCodeEntered();

    // The note shown beside the code for a scan's result.
    static QString NoteFor(const Scan::Result& result, const QString& code, const QString& quantityNow);
    static bool IsRefusal(Scan::Outcome outcome);

private:
    void show(const QString& note, bool refusal);

    const SalesControls& ui_;
    CartView& cart_;
};
