#pragma once

#include "domain/shop/ShopStore.h"

// Making the program's own tables ready on a file: made or upgraded to this
// program's version, then brought level with whatever an earlier installation
// (or anyone) did to the seven tables meanwhile: the stock ledger, the ties of
// returns, the returns stored before the ties. All in one transaction, so a
// file is never left half-upgraded; a newer program's tables are left alone.
namespace Reconciliation {

OwnTablesReport Prepare(ShopStore& store, Progress& progress = Progress::none());

// Why a file whose own tables a newer program wrote is not opened.
QString NewerTablesText(int version, const QString& program);

} // namespace Reconciliation
