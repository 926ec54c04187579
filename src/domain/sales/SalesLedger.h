#pragma once

#include "domain/sales/LedgerRowDecoder.h"
#include "domain/shop/Records.h"

#include "store/Progress.h"

class ShopStore;

// The stored sales: checkout, and the records marked, edited and deleted.
// A record has no id: one shown elsewhere is found again as the first record
// in storage order whose nine texts all equal the shown ones.
namespace SalesLedger {

struct CheckoutResult {
    enum Outcome {
        Done,                // stored: the records, the stock lowered, a prepaid balance debited
        Failed,              // nothing stored
        CustomerMissing,     // 代扣 for a customer no record holds
        BalanceShort,        // 代扣 for more than the balance
        BeyondLargestAmount, // a stock or balance would pass the largest amount (or is no finite number)
    };
    Outcome outcome = Failed;
    QString storedBalance; // the customer's balance text, for 代扣
};

// Stores the sale in one transaction: one 销售记录 record per line, the stock
// of every sold product lowered, and for 代扣 the customer's balance lowered by
// the total. All or nothing.
CheckoutResult Checkout(ShopStore& store, const Sale& sale, Progress& progress = Progress::none());

// The parts of a checkout, for a change that stores a sale as part of more (a
// return): the three tables opened on one connection, the sale written inside
// the caller's transaction (rowids: the stored records' storage ids, in line
// order), and the tables closed.
bool OpenForSale(ShopStore& store);
CheckoutResult::Outcome WriteSale(ShopStore& store, const Sale& sale, QString& storedBalance,
                                  std::vector<qint64>& rowids, Progress& progress = Progress::none());
void CloseAfterSale(ShopStore& store);

// Reads every sales record in storage order and delivers, in that order, the
// listed rows of those that match (decoded on worker threads while the file
// is read on). matchReads names the columns matches reads (none: all); the
// others are decoded only for the records that match.
void ReadRecords(ShopStore& store, const LedgerRowDecoder::Matches& matches, const LedgerRowDecoder::Deliver& deliver,
                 Progress& progress = Progress::none(), const std::vector<int>& matchReads = {});

// Deletes the first record equal to shown; false when none is, or it could not be deleted.
bool DeleteRecord(ShopStore& store, const SaleRecord& shown, Progress& progress = Progress::none());

// Writes the date, price, quantity, amount and remark of changed into the
// first record equal to shown. A field changed leaves equal to shown is not
// written at all, so it keeps its stored bytes. NotFound when no record equals
// shown; Failed when the file could not be read or written (held by another
// program, say), so the operator can tell the two apart.
enum class EditOutcome { Edited, NotFound, Failed };
EditOutcome EditRecord(ShopStore& store, const SaleRecord& shown, const SaleRecord& changed,
                       Progress& progress = Progress::none());

// Sets the payment state of the records that equal the shown ones, in one
// transaction. Every record (storage order) is compared with the shown
// records in turn; a shown record that matched holds the new state from then
// on, so it matches no later record unless that one already held the state.
// Shown records holding a 代扣 record are refused whole (nothing stored).
// Whether any of the records was paid from a prepaid balance: such a sale is settled for good.
bool HoldsPrepaid(const std::vector<SaleRecord>& records);

struct MarkResult {
    bool stored = false;
    std::vector<int> marked; // which shown records matched, in the order they did (one may match again)
};
MarkResult MarkRecords(ShopStore& store, const std::vector<SaleRecord>& shown, const QString& state,
                       Progress& progress = Progress::none());

} // namespace SalesLedger
