#include "domain/sales/Returns.h"

#include "domain/shop/ShopStore.h"

#include "store/Tables.h"
#include "util/TextForms.h"

using TextForms::numberText;
using TextForms::toNumber;

namespace Returns {

QString RemarkFor(const SaleRecord& sold) {
    const QString remark = sold.remark.isEmpty() ? QString() : QLatin1Char(' ') + sold.remark;
    return QStringLiteral("退货（原单：%1%2）").arg(sold.date, remark);
}

bool IsReturn(const SaleRecord& record) {
    return TextForms::isNegative(toNumber(record.quantity));
}

double Returnable(ShopStore& store, const SaleRecord& sold, Progress& progress) {
    if (IsReturn(sold))
        return 0;
    // A later marking may change a return's method; what names it stays.
    const QString remark = RemarkFor(sold);
    double takenBack = 0;
    SqliteTable& sales = store.salesTable;
    WalkTable(
        store, sales, Tables::kSales,
        [&] {
            const SaleRecord r = readSaleRecord(sales);
            if (r.remark == remark && r.customer == sold.customer && r.number == sold.number && r.price == sold.price &&
                IsReturn(r))
                takenBack -= toNumber(r.quantity);
            return true;
        },
        progress);
    return toNumber(sold.quantity) - takenBack;
}

Result TakeBack(ShopStore& store, const SaleRecord& sold, double quantity, const QString& date, Progress& progress) {
    if (!TextForms::isPositive(quantity) || TextForms::isNegative(Returnable(store, sold, progress) - quantity))
        return {Result::NotReturnable, {}};
    const QString amount = numberText(-(toNumber(sold.price) * quantity));
    const SaleLine line{sold.number, sold.name, sold.price, numberText(-quantity), amount, RemarkFor(sold)};
    const Sale sale{date, sold.customer, sold.method, {line}};
    // Checkout's own transaction: the negative line raises the stock, and for
    // 代扣 the negative total credits the balance.
    const SalesLedger::CheckoutResult stored = SalesLedger::Checkout(store, sale, progress);
    switch (stored.outcome) {
    case SalesLedger::CheckoutResult::Done:
        return {Result::Done, sale.records().front()};
    case SalesLedger::CheckoutResult::CustomerMissing:
        return {Result::CustomerMissing, {}};
    case SalesLedger::CheckoutResult::BeyondLargestAmount:
        return {Result::BeyondLargestAmount, {}};
    case SalesLedger::CheckoutResult::BalanceShort: // a credit is never short
    case SalesLedger::CheckoutResult::Failed:
        break;
    }
    return {Result::Failed, {}};
}

} // namespace Returns
