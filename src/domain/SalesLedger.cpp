/*
 * Stores a checkout: one sales record per line appended, the sold products' stock lowered and, for
 * 代扣, the customer's balance debited, all inside one transaction on the store's connection.
 * Checkout runs storeSale and then closes the three cursors whatever the outcome, so no early
 * return leaves a table open. The 代扣 balance is read and checked before the transaction begins.
 * The debit, the appends and the stock change come after it, and any failing step returns before
 * commit.
 */
#include "SalesLedger.h"

#include "PaymentMethod.h"
#include "PrepaidAccounts.h"
#include "ShopStore.h"
#include "Stock.h"

#include "store/Tables.h"
#include "util/TextForms.h"

namespace SalesLedger {

namespace {

// Sums the lines' amount texts through toNumber; e.g. lines of "12.5" and "7" total 19.5.
double totalOf(const Sale& sale) {
    double total = 0;
    for (const SaleLine& line : sale.lines)
        total += TextForms::toNumber(line.amount);
    return total;
}

CheckoutResult::Outcome storeSale(ShopStore& store, const Sale& sale, QString& storedBalance, Progress& progress) {
    SqliteTable& customers = store.customersTable;
    SqliteTable& sales = store.salesTable;
    SqliteTable& products = store.productsTable;

    // All three tables on one connection, so one transaction covers them.
    store.OpenTable(customers, Tables::kCustomers);
    store.OpenAlso(sales, Tables::kSales);
    store.OpenAlso(products, Tables::kProducts);
    if (!customers.IsOpen() || !sales.IsOpen() || !products.IsOpen())
        return CheckoutResult::Failed;

    const bool prepaid = sale.method == PaymentState::kPrepaid;
    const double total = totalOf(sale);
    double balance = 0;
    if (prepaid) {
        // Leaves the customers cursor on the buyer's record, which Balance reads and Debit later
        // edits.
        if (!PrepaidAccounts::FindCustomer(customers, sale.customer))
            return CheckoutResult::CustomerMissing;
        storedBalance = PrepaidAccounts::Balance(customers);
        balance = TextForms::toNumber(storedBalance);
        if (!PrepaidAccounts::Covers(balance, total))
            return CheckoutResult::BalanceShort;
    }

    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return CheckoutResult::Failed;
    // Debit writes the balance minus the total, e.g. 50 − 19.5 leaves 30.5.
    if (prepaid && !PrepaidAccounts::Debit(customers, balance, total))
        return CheckoutResult::Failed;
    for (const SaleRecord& record : sale.records()) {
        if (!sales.BeginAppend())
            return CheckoutResult::Failed;
        // A field the file lacks is left out; start-up has told the operator.
        writeSaleRecord(sales, record);
        if (!sales.Update())
            return CheckoutResult::Failed;
    }
    if (!Stock::LowerForSale(products, sale.lines, progress))
        return CheckoutResult::Failed;
    return transaction.commit() ? CheckoutResult::Done : CheckoutResult::Failed;
}

} // namespace

CheckoutResult Checkout(ShopStore& store, const Sale& sale, Progress& progress) {
    CheckoutResult result;
    result.outcome = storeSale(store, sale, result.storedBalance, progress);
    store.productsTable.Close();
    store.salesTable.Close();
    store.customersTable.Close();
    return result;
}

} // namespace SalesLedger
