#pragma once

#include "domain/shop/Records.h"
#include "store/HeldCartTables.h"

#include <QStringList>

#include <optional>
#include <vector>

class ShopStore;

// Carts parked at the till (挂单) while a customer fetches something, and taken
// back (取单) later, on this computer or after a restart. A parked cart moves
// no stock; taking it back checks it against the catalogue as it is then.
namespace HeldSales {

// Parks the lines with their customer and note; false with nothing stored when it fails.
bool Park(ShopStore& store, const QString& customer, const QString& note, const std::vector<SaleLine>& lines,
          const QString& heldAt);

std::vector<HeldCart> List(ShopStore& store);
int Count(ShopStore& store);

struct TakenBack {
    bool found = false;
    QString customer;
    QString note;
    std::vector<SaleLine> lines; // at today's prices; products gone are left out
    QStringList changes;         // what differs from when it was parked, in the operator's words
};
// Takes the cart out of the parked ones: its lines as the catalogue stands
// now (a deleted product left out, a changed price taken, a stock too low
// said). found false when no cart has the id (taken back on another page, say).
TakenBack TakeBack(ShopStore& store, qint64 id);

bool Remove(ShopStore& store, qint64 id);

// The parked cart's total, as the cart computes it.
double TotalOf(const HeldCart& cart);

} // namespace HeldSales
