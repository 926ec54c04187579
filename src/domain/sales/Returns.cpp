/*
 * Stores returns as negative sales records and works out how much of a sold record may still be
 * taken back. leftOfEqual finds the records equal to the shown one and subtracts what tied returns
 * already took from each. recordToTakeBack picks the first with anything left. TakeBack repeats
 * that count inside its transaction, writes the return through SalesLedger::WriteSale, and stores
 * the tie and the return cost before it commits.
 */
#include "domain/sales/Returns.h"

#include "domain/sales/PaymentMethod.h"
#include "domain/sales/ReturnLinks.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/Costs.h"

#include "store/FieldCodec.h"

#include "store/Tables.h"
#include "util/TextForms.h"

using TextForms::numberText;
using TextForms::toNumber;

namespace Returns {

QString RemarkFor(const SaleRecord& sold) {
    // The space goes in only when there is a remark: for remark "gift" the text after the date is
    // " gift", and for an empty remark nothing follows the date.
    const QString remark = sold.remark.isEmpty() ? QString() : QLatin1Char(' ') + sold.remark;
    return QStringLiteral("退货（原单：%1%2）").arg(sold.date, remark);
}

bool IsReturn(const SaleRecord& record) {
    return TextForms::isNegative(toNumber(record.quantity));
}

namespace {

// The records equal to shown, in storage order, with what is left of each to take back.
std::vector<std::pair<qint64, double>> leftOfEqual(ShopStore& store, SqliteTable& sales, const SaleRecord& shown) {
    std::vector<qint64> equal;
    SaleRecord current;
    const FieldCodec::StoredMatch isNumber(shown.number);
    sales.ScanFields(
        Tables::fieldsOf(Tables::kSales),
        [&](const SqliteTable::StoredBytes& stored) {
            // Cleared first, so a row that fails the number test never leaves the previous row's
            // record behind to be compared.
            current = {};
            if (!isNumber(stored[2])) // the number first: most records fail there
                return true;
            current = decodeSaleRecord(stored);
            return true;
        },
        [&](qint64 rowid) {
            if (current == shown)
                equal.push_back(rowid);
        });
    std::vector<std::pair<qint64, double>> left;
    for (qint64 rowid : equal)
        left.emplace_back(rowid, toNumber(shown.quantity) - store.own.TakenBack(rowid));
    return left;
}

// The record a return of shown takes back: the first equal one with some left.
std::optional<std::pair<qint64, double>> recordToTakeBack(ShopStore& store, SqliteTable& sales,
                                                          const SaleRecord& shown) {
    // A record taken back in full has 0 left and is passed over: for two equal records of 2 where
    // the first was returned in full, the list is {0, 2} and the second is chosen.
    for (const auto& record : leftOfEqual(store, sales, shown))
        if (TextForms::isPositive(record.second))
            return record;
    return std::nullopt;
}

} // namespace

double Returnable(ShopStore& store, const SaleRecord& sold, Progress&) {
    if (IsReturn(sold))
        return 0;
    SqliteTable& sales = store.salesTable;
    store.OpenTable(sales, Tables::kSales);
    const auto record = recordToTakeBack(store, sales, sold);
    sales.Close();
    return record ? record->second : 0;
}

Result TakeBack(ShopStore& store, const SaleRecord& sold, double quantity, const QString& date, Progress& progress) {
    if (IsReturn(sold) || !TextForms::isPositive(quantity))
        return {Result::NotReturnable, {}};
    // The amount is the price times the quantity, negated: price 2.5 and quantity 2 give -5.
    const QString amount = numberText(-(toNumber(sold.price) * quantity));
    const SaleLine line{sold.number, sold.name, sold.price, numberText(-quantity), amount, RemarkFor(sold)};
    // The sold record's method: the negative line raises the stock, and for
    // 代扣 the negative total credits the balance.
    const Sale sale{date, sold.customer, sold.method, {line}};
    Result result{Result::Failed, {}};
    if (SalesLedger::OpenForSale(store)) {
        // What is left is counted with the write lock held: two tills returning
        // the same line cannot both pass.
        TransactionGuard transaction(store.db);
        // Counted only once the transaction began; otherwise taken stays empty, neither branch
        // below runs, and the result stays Failed.
        const auto taken = transaction.began() ? recordToTakeBack(store, store.salesTable, sold) : std::nullopt;
        // More than is left is refused: with 1 left, quantity 2 gives 1 - 2 = -1, which is below
        // zero.
        if (transaction.began() && (!taken || TextForms::isNegative(taken->second - quantity))) {
            result.outcome = Result::NotReturnable;
        } else if (taken) {
            QString balance;
            std::vector<qint64> rowids;
            const auto written = SalesLedger::WriteSale(store, sale, balance, rowids, progress);
            const SaleRecord stored = sale.records().front();
            ReturnLink link{0,
                            rowids.empty() ? std::nullopt : std::optional<qint64>(rowids.front()),
                            ReturnLinks::Fingerprint(stored),
                            taken->first,
                            ReturnLinks::Fingerprint(sold),
                            sold.customer,
                            sold.number,
                            quantity,
                            false};
            switch (written) {
            case SalesLedger::CheckoutResult::Done:
                // WriteSale adds one storage id per record before it can return Done, so
                // returnRowid holds a value here. Done is reported only when the tie, the return
                // cost and the commit all succeed.
                if (store.own.AddLink(link) &&
                    Costs::RecordReturnCost(store, *link.returnRowid, sold.number, taken->first) &&
                    transaction.commit())
                    result = {Result::Done, stored};
                break;
            case SalesLedger::CheckoutResult::CustomerMissing:
                result.outcome = Result::CustomerMissing;
                break;
            case SalesLedger::CheckoutResult::BeyondLargestAmount:
                result.outcome = Result::BeyondLargestAmount;
                break;
            case SalesLedger::CheckoutResult::BalanceShort: // a credit is never short
            case SalesLedger::CheckoutResult::Failed:
                break;
            }
        }
    }
    // Reached on every path, also when OpenForSale failed, so no sale table is left open.
    SalesLedger::CloseAfterSale(store);
    return result;
}

} // namespace Returns
