/*
 * Writes and changes the stored sales records, and keeps the return ties and sale costs in step
 * within the same transaction. Checkout runs OpenForSale, WriteSale and a commit, then
 * CloseAfterSale; returns call those parts themselves so they can add their own writes before
 * committing. Records carry no id, so DeleteRecord and EditRecord act on the first record equal to
 * the shown one and use its storage id for the ties and costs. MarkRecords visits every record and
 * matches it against all shown records by a joined key.
 */
#include "domain/sales/SalesLedger.h"

#include "domain/customers/PrepaidAccounts.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/ReturnLinks.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/Costs.h"
#include "domain/stock/Stock.h"
#include "domain/stock/StockLedger.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QSet>

#include <algorithm>

#include <map>
#include <set>

namespace SalesLedger {

namespace {

// Opens the sales and stands on the first record equal to shown; false when none is.
bool findRecord(ShopStore& store, const SaleRecord& shown, Progress& progress) {
    SqliteTable& sales = store.salesTable;
    // The callback keeps walking while the record differs, so the walk stops on the first equal
    // record, and the negated result tells whether it did.
    return !WalkTable(
        store, sales, Tables::kSales, [&] { return readSaleRecord(sales) != shown; }, progress);
}

QString keyOf(const SaleRecord& record) {
    // The NUL separator keeps the field borders apart: the texts "ab","c" and "a","bc" give
    // different keys.
    return record.texts().join(QChar(0));
}

} // namespace

bool OpenForSale(ShopStore& store) {
    // All three tables on one connection, so one transaction covers them.
    store.OpenTable(store.customersTable, Tables::kCustomers);
    store.OpenAlso(store.salesTable, Tables::kSales);
    store.OpenAlso(store.productsTable, Tables::kProducts);
    return store.customersTable.IsOpen() && store.salesTable.IsOpen() && store.productsTable.IsOpen();
}

void CloseAfterSale(ShopStore& store) {
    store.productsTable.Close();
    store.salesTable.Close();
    store.customersTable.Close();
}

CheckoutResult::Outcome WriteSale(ShopStore& store, const Sale& sale, QString& storedBalance,
                                  std::vector<qint64>& rowids, Progress& progress) {
    SqliteTable& customers = store.customersTable;
    SqliteTable& sales = store.salesTable;
    // The balance is read inside the transaction, so two tills cannot both spend it.
    const bool prepaid = sale.method == PaymentState::kPrepaid;
    const double total = LinesTotal(sale.lines);
    if (prepaid) {
        // The checks run in order (customer, cover, range) and only then the debit, so a refused
        // sale writes nothing.
        if (!PrepaidAccounts::FindCustomer(customers, sale.customer))
            return CheckoutResult::CustomerMissing;
        storedBalance = PrepaidAccounts::Balance(customers);
        const double balance = TextForms::toNumber(storedBalance);
        if (!PrepaidAccounts::Covers(balance, total))
            return CheckoutResult::BalanceShort;
        // balance - total is the balance after the sale: 100 with a total of 30 leaves 70, while a
        // return's total of -30 gives 130. Either result must stay within the largest amount.
        if (!IsAmountInRange(balance - total))
            return CheckoutResult::BeyondLargestAmount;
        if (!PrepaidAccounts::Debit(customers, balance, total))
            return CheckoutResult::Failed;
    }
    for (const SaleRecord& record : sale.records()) {
        if (!sales.BeginAppend())
            return CheckoutResult::Failed;
        // A field the file lacks is left out; start-up has told the operator.
        writeSaleRecord(sales, record);
        if (!sales.Update())
            return CheckoutResult::Failed;
        // Taken right after each Update, so rowids[i] is the storage id of record i, which the
        // costs and the stock ledger below index by line.
        rowids.push_back(store.db.LastInsertRowid());
    }
    if (!Costs::RecordSaleCosts(store, sale.records(), rowids))
        return CheckoutResult::Failed;
    std::vector<Stock::Step> steps;
    // Stock is lowered only after the records and costs are written; an outcome other than Done
    // returns before any ledger entry is written.
    switch (Stock::LowerForSale(store.productsTable, sale.lines, steps, progress)) {
    case Stock::Lowered::Done:
        break;
    case Stock::Lowered::BeyondLargestAmount:
        return CheckoutResult::BeyondLargestAmount;
    case Stock::Lowered::Failed:
        return CheckoutResult::Failed;
    }
    // The ledger in the order of the lines, not of the products.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    for (const Stock::Step& step : steps) {
        const SaleLine& line = sale.lines[step.line];
        const double quantity = TextForms::toNumber(line.quantity);
        // A negative quantity is a return line, so it is booked with the return reason, and each
        // change points at its line's stored record.
        const StockLedger::Change change{
            line.number, step.before,
            step.after,  TextForms::isNegative(quantity) ? StockLedger::Reason::kReturn : StockLedger::Reason::kSale,
            quantity,    rowids[step.line]};
        if (!StockLedger::Record(store, change))
            return CheckoutResult::Failed;
    }
    return CheckoutResult::Done;
}

CheckoutResult Checkout(ShopStore& store, const Sale& sale, Progress& progress) {
    CheckoutResult result;
    if (OpenForSale(store)) {
        TransactionGuard transaction(store.db);
        std::vector<qint64> rowids;
        if (transaction.began()) {
            result.outcome = WriteSale(store, sale, result.storedBalance, rowids, progress);
            // The commit is tried only after Done; any other outcome leaves the transaction
            // uncommitted.
            if (result.outcome == CheckoutResult::Done && !transaction.commit())
                result.outcome = CheckoutResult::Failed;
        }
    }
    CloseAfterSale(store);
    return result;
}

void ReadRecords(ShopStore& store, const LedgerRowDecoder::Matches& matches, const LedgerRowDecoder::Deliver& deliver,
                 Progress& progress, const std::vector<int>& matchReads) {
    LedgerRowDecoder decoder(static_cast<int>(LedgerRowFields().size()), matches, deliver, matchReads,
                             [&progress] { progress.waiting(); });
    // Every record's nine fields with one statement, in storage order.
    ScanTable(
        store, store.salesTable, Tables::kSales, LedgerRowFields(),
        [&](const SqliteTable::StoredBytes& stored) { decoder.add(stored); }, progress);
    decoder.finish();
}

bool DeleteRecord(ShopStore& store, const SaleRecord& shown, Progress& progress) {
    SqliteTable& sales = store.salesTable;
    bool deleted = false;
    // findRecord opens the sales table itself; it is closed below whether or not a record was
    // found.
    if (findRecord(store, shown, progress)) {
        // A tie to the record goes with it, in the same transaction.
        const qint64 rowid = sales.CurrentRowid();
        TransactionGuard transaction(store.db);
        // Each step runs only when the one before it succeeded, so a failed delete drops no tie or
        // cost and is never committed.
        deleted = transaction.began() && sales.DeleteCurrent() && store.own.DropLinksOf(rowid) &&
                  store.costs.DropSaleCost(rowid) && transaction.commit();
    }
    sales.Close();
    return deleted;
}

EditOutcome EditRecord(ShopStore& store, const SaleRecord& shown, const SaleRecord& changed, Progress& progress) {
    SqliteTable& sales = store.salesTable;
    store.OpenTable(sales, Tables::kSales);
    if (!sales.IsOpen())
        return EditOutcome::Failed;
    if (!findRecord(store, shown, progress)) {
        sales.Close();
        return EditOutcome::NotFound;
    }
    struct Change {
        const QString& field;
        const QString& was;
        const QString& now;
    };
    // Only these five fields are compared and written; the record's other texts are left as
    // stored.
    const Change changes[] = {{SaleField::kDate, shown.date, changed.date},
                              {SaleField::kPrice, shown.price, changed.price},
                              {SaleField::kQuantity, shown.quantity, changed.quantity},
                              {SaleField::kAmount, shown.amount, changed.amount},
                              {SaleField::kRemark, shown.remark, changed.remark}};
    const qint64 rowid = sales.CurrentRowid();
    TransactionGuard transaction(store.db);
    bool written = transaction.began() && sales.BeginEdit();
    // Once a write fails, written stays false and the later fields are skipped.
    for (const Change& c : changes)
        if (written && c.was != c.now)
            written = writePlain(sales, c.field, c.now);
    // A tie to the record keeps to it: its fingerprint follows the edit.
    written = written && sales.Update() && store.own.Reprint(rowid, ReturnLinks::Fingerprint(readSaleRecord(sales))) &&
              transaction.commit();
    sales.Close();
    return written ? EditOutcome::Edited : EditOutcome::Failed;
}

bool HoldsPrepaid(const std::vector<SaleRecord>& records) {
    return std::any_of(records.cbegin(), records.cend(),
                       [](const SaleRecord& r) { return r.method == PaymentState::kPrepaid; });
}

MarkResult MarkRecords(ShopStore& store, const std::vector<SaleRecord>& shown, const QString& state,
                       Progress& progress) {
    if (HoldsPrepaid(shown))
        return {};
    // The shown records indexed by their nine texts, so a stored record costs
    // one lookup instead of one comparison per shown record.
    std::map<QString, std::set<int>> shownByKey;
    QSet<QString> numbers; // 编号 never changes: a cheap first test
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        shownByKey[keyOf(shown[i])].insert(i);
        numbers.insert(shown[i].number);
    }

    MarkResult result;
    SqliteTable& sales = store.salesTable;
    auto markCurrent = [&] {
        // The number alone is read first; a record whose number no shown record has is skipped
        // without decoding the rest.
        if (!numbers.contains(readPlain(sales, SaleField::kNumber)))
            return true;
        SaleRecord record = readSaleRecord(sales);
        int after = -1; // shown records up to here were compared already
        while (true) {
            const auto found = shownByKey.find(keyOf(record));
            if (found == shownByKey.end())
                return true;
            // upper_bound picks the lowest shown index above the last one matched, so each pass
            // moves forward and the loop ends. For example, shown 0 has method A, and shown 1 is
            // equal but already holds the new state S. A stored record matches 0 and becomes S;
            // its new key finds {0, 1}, and upper_bound(0) gives 1, so it is marked again for
            // shown 1.
            const auto next = found->second.upper_bound(after);
            if (next == found->second.end())
                return true;
            const int index = *next;
            const qint64 rowid = sales.CurrentRowid();
            record.method = state;
            if (!(sales.BeginEdit() && writePlain(sales, SaleField::kMethod, state) && sales.Update() &&
                  store.own.Reprint(rowid, ReturnLinks::Fingerprint(record))))
                return false;
            result.marked.push_back(index);
            // The index moves from the old key to the key with the new state, so later stored
            // records that already hold that state can match it.
            found->second.erase(next);
            // The record now holds the state, and so does the shown one.
            shownByKey[keyOf(record)].insert(index);
            after = index;
        }
    };
    store.OpenTable(sales, Tables::kSales);
    {
        TransactionGuard transaction(store.db);
        result.stored = transaction.began() && VisitRecords(sales, markCurrent, progress) && transaction.commit();
    }
    sales.Close();
    if (!result.stored)
        result.marked.clear();
    return result;
}

} // namespace SalesLedger
