#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <QString>

class ShopStore;

// The ties from returns to the sales records they took back. A tie holds each
// record's storage id and the fingerprint of its nine texts; the rules here
// keep them true when the records change, here or in another program.
namespace ReturnLinks {

// The fingerprint of a record's nine stored texts.
QString Fingerprint(const SaleRecord& record);

// Checks every tie against the records at its storage ids, inside the
// caller's transaction. A record changed elsewhere that still has the tie's
// customer and product number keeps its tie (an edited remark cannot make a
// returned sale returnable again); otherwise the tie goes to the record with
// its fingerprint (identical records take ties in storage order), or is lost:
// a lost sold record is dropped from the tie, a lost return drops the tie.
// The number lost, or -1 on a failure.
int Resolve(ShopStore& store, Progress& progress = Progress::none());

// Ties the returns stored without one (by an earlier version, which named the
// sold record in the remark only) with storage ids above the kept mark: each
// goes to the records its remark fits, in storage order, up to what is left
// of each; where several fit, the tie is marked as guessed. False on a failure.
struct Linked {
    int returns = 0;
    int guessed = 0;
};
bool LinkByRemark(ShopStore& store, Linked& linked, Progress& progress = Progress::none());

// Every tie goes (the sales records were cleared), and the look for returns without one starts again.
bool Clear(ShopStore& store);

// Whether every tie's ends are the records at their storage ids. why says where not.
bool AllResolve(ShopStore& store, QString* why = nullptr);

} // namespace ReturnLinks
