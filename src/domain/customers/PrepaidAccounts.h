#pragma once

#include "store/Progress.h"

#include <QString>

class ShopStore;
class SqliteTable;

// Customers' prepaid money: the balance kept in 剩余金额.
namespace PrepaidAccounts {

// Puts an open customers cursor on the first record with the name; false when there is none.
bool FindCustomer(SqliteTable& customers, const QString& name, Progress& progress = Progress::none());
// The stored balance text of the cursor's current customer.
QString Balance(SqliteTable& customers);
// Whether the balance covers the amount.
bool Covers(double balance, double amount);
// Takes amount from the current customer's balance; runs inside the caller's transaction.
bool Debit(SqliteTable& customers, double balance, double amount);

// A top-up: the history record (amount as numberText) and the customer's
// 累计预存 and 剩余金额 raised by amount, in one transaction; nothing is
// stored unless all of it is.
enum class TopUpOutcome { Stored, BeyondLargestAmount, Failed };
TopUpOutcome AddTopUp(ShopStore& store, const QString& date, const QString& customer, double amount,
                      const QString& note);

} // namespace PrepaidAccounts
