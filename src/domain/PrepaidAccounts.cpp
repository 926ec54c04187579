/*
 * Steps for paying from a prepaid balance on the customers table. FindCustomer puts the cursor on
 * the customer's record, and Balance and Debit then read and write the left amount of that current
 * record, so they must follow a successful FindCustomer.
 */
#include "PrepaidAccounts.h"

#include "store/EncodedFields.h"
#include "store/RecordWalk.h"
#include "store/Tables.h"
#include "util/TextForms.h"

namespace PrepaidAccounts {

bool FindCustomer(SqliteTable& customers, const QString& name, Progress& progress) {
    return !VisitRecords(
        customers, [&] { return readPlain(customers, CustomerField::kName) != name; }, progress);
}

QString Balance(SqliteTable& customers) {
    return readPlain(customers, CustomerField::kLeft);
}

// Spending exactly the balance counts as covered: balance 50 and amount 50 leave 0, which is not
// negative.
bool Covers(double balance, double amount) {
    return !TextForms::isNegative(balance - amount);
}

bool Debit(SqliteTable& customers, double balance, double amount) {
    return customers.BeginEdit() &&
           writePlain(customers, CustomerField::kLeft, TextForms::numberText(balance - amount)) && customers.Update();
}

} // namespace PrepaidAccounts
