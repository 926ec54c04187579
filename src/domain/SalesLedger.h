#pragma once

#include "Records.h"

#include "store/Progress.h"

class ShopStore;

// The stored sales: checkout, and later the records read, marked, edited and
// deleted.
namespace SalesLedger {

struct CheckoutResult {
    enum Outcome {
        Done,            // stored: the records, the stock lowered, a prepaid balance debited
        Failed,          // nothing stored
        CustomerMissing, // 代扣 for a customer no record holds
        BalanceShort,    // 代扣 for more than the balance
    };
    Outcome outcome = Failed;
    QString storedBalance; // the customer's balance text, for 代扣
};

// Stores the sale in one transaction: one 销售记录 record per line, the stock
// of every sold product lowered, and for 代扣 the customer's balance lowered by
// the total. All or nothing.
CheckoutResult Checkout(ShopStore& store, const Sale& sale, Progress& progress = Progress::none());

} // namespace SalesLedger
