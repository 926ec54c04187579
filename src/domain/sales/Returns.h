#pragma once

#include "domain/sales/SalesLedger.h"
#include "domain/shop/Records.h"

#include "store/Progress.h"

class ShopStore;

// Goods brought back. A return is stored as one more sales record, so an
// earlier copy of the program still reads the file: the sold record's
// customer, number, name and price, the quantity and amount negative, its
// method, and a remark naming the sold record (date and remark). A tie in the
// program's own tables holds which record it took back, so identical records
// are each returnable up to their own quantity. Storing it raises the stock
// and, for 代扣, credits the balance, in the transaction that stores the record.
namespace Returns {

// The remark of every return of the record.
QString RemarkFor(const SaleRecord& sold);

// Whether the record is itself a return (its quantity below zero).
bool IsReturn(const SaleRecord& record);

// What may still be taken back of the sold record: of the records equal to it,
// the first (in storage order) with anything left, its quantity less what the
// returns tied to it took back.
double Returnable(ShopStore& store, const SaleRecord& sold, Progress& progress = Progress::none());

struct Result {
    enum Outcome {
        Done,
        NotReturnable,       // a return itself, or more than is left to take back
        CustomerMissing,     // 代扣 for a customer no record holds any longer
        BeyondLargestAmount, // a stock or balance would pass the largest amount
        Failed,              // nothing stored
    };
    Outcome outcome = Failed;
    SaleRecord stored; // the return as stored
};

// Takes quantity of the sold record back on the date (the stored date text).
Result TakeBack(ShopStore& store, const SaleRecord& sold, double quantity, const QString& date,
                Progress& progress = Progress::none());

} // namespace Returns
