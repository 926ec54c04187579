/*
 * Handles customers' prepaid money on the customers cursor. FindCustomer positions the cursor,
 * Balance reads the 剩余金额 text there, and Covers checks an amount against it. Debit writes the
 * lowered balance without a transaction of its own, so a caller such as checkout wraps these calls
 * in its transaction. AddTopUp opens the top-ups and customers tables itself, then appends the
 * history record and raises both amounts in one transaction.
 */
#include "domain/customers/PrepaidAccounts.h"

#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

namespace PrepaidAccounts {

bool FindCustomer(SqliteTable& customers, const QString& name, Progress& progress) {
    return !VisitRecords(
        customers, [&] { return readPlain(customers, CustomerField::kName) != name; }, progress);
}

QString Balance(SqliteTable& customers) {
    return readPlain(customers, CustomerField::kLeft);
}

bool Covers(double balance, double amount) {
    // Compares the difference through isNegative; an equal balance and amount, e.g. 50 and 50,
    // leaves 0 and covers.
    return !TextForms::isNegative(balance - amount);
}

bool Debit(SqliteTable& customers, double balance, double amount) {
    return customers.BeginEdit() &&
           writePlain(customers, CustomerField::kLeft, TextForms::numberText(balance - amount)) && customers.Update();
}

TopUpOutcome AddTopUp(ShopStore& store, const QString& date, const QString& customer, double amount,
                      const QString& note) {
    using TextForms::numberText;
    using TextForms::toNumber;
    SqliteTable& topUps = store.topUpsTable;
    SqliteTable& customers = store.customersTable;
    store.OpenTable(topUps, Tables::kTopUps);
    store.OpenAlso(customers, Tables::kCustomers);
    bool stored = false;
    bool beyondLimit = false;
    {
        // The history record and the customer's amounts are stored together or not at all.
        TransactionGuard transaction(store.db);
        const bool recorded = transaction.began() && topUps.BeginAppend() &&
                              writeTopUp(topUps, {date, customer, numberText(amount), note}) && topUps.Update();
        // The customer is looked for only once the history record is appended; no match leaves
        // stored false and the transaction uncommitted.
        const bool found = recorded && FindCustomer(customers, customer);
        // Both amounts rise by the top-up, e.g. 累计预存 200 and 剩余金额 80 with 100 added become 300 and
        // 180.
        const double paidIn = found ? toNumber(readPlain(customers, CustomerField::kPaidIn)) + amount : 0;
        const double left = found ? toNumber(readPlain(customers, CustomerField::kLeft)) + amount : 0;
        // Sums beyond any amount are not stored.
        beyondLimit = found && !(IsAmountInRange(paidIn) && IsAmountInRange(left));
        stored = found && !beyondLimit && customers.BeginEdit() &&
                 writePlain(customers, CustomerField::kPaidIn, numberText(paidIn)) &&
                 writePlain(customers, CustomerField::kLeft, numberText(left)) && customers.Update() &&
                 transaction.commit();
    }
    // The cursors close only after the guard's block has ended.
    topUps.Close();
    customers.Close();
    if (stored)
        return TopUpOutcome::Stored;
    return beyondLimit ? TopUpOutcome::BeyondLargestAmount : TopUpOutcome::Failed;
}

} // namespace PrepaidAccounts
