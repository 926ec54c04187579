/*
 * Builds the sales and prepaid reports. ReadSales loads every ledger row into Sale values once.
 * Summary, Total, ByAmount, ByQuantity and CustomerDues then work on that vector in memory, each
 * filtering and grouping it on its own. PrepaidMoney instead walks the top-up and customer tables
 * directly. Date ranges include both ends, and ranged reports leave out records whose date text
 * does not parse.
 */
#include "Reports.h"

#include "LedgerRowDecoder.h"
#include "PaymentMethod.h"
#include "SalesLedger.h"
#include "ShopStore.h"

#include "store/Tables.h"

#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace Reports {

namespace {

// Flooring the OLE date value drops the time of day. Text that does not parse gives an invalid
// QDate.
QDate dayOf(const QString& text) {
    bool valid = false;
    const double value = TextForms::toDateTime(text, &valid);
    return valid ? OleDate::toQDateTime(std::floor(value)).date() : QDate();
}

bool inRange(const Sale& sale, QDate from, QDate to) {
    return sale.day.isValid() && sale.day >= from && sale.day <= to;
}

// Groups the sales in range by product number, in order of first appearance. Each product's name
// comes from its first sale, and later names are ignored.
std::vector<ProductTotals> productTotals(const std::vector<Sale>& sales, QDate from, QDate to) {
    QHash<QString, int> index;
    std::vector<ProductTotals> products;
    for (const Sale& sale : sales) {
        if (!inRange(sale, from, to))
            continue;
        auto at = index.constFind(sale.number);
        if (at == index.constEnd()) {
            at = index.insert(sale.number, int(products.size()));
            ProductTotals first;
            first.number = sale.number;
            first.name = sale.name;
            products.push_back(first);
        }
        ProductTotals& p = products[*at];
        ++p.records;
        p.quantity += sale.quantity;
        p.amount += sale.amount;
    }
    return products;
}

// Largest first by one measure, then by the other, then by number.
std::vector<ProductTotals> ranked(const std::vector<Sale>& sales, QDate from, QDate to, double ProductTotals::*first,
                                  double ProductTotals::*second) {
    std::vector<ProductTotals> products = productTotals(sales, from, to);
    // The comparisons are exact on doubles. Products equal on both measures fall back to ascending
    // number, and stable_sort keeps the remaining ties in input order.
    std::stable_sort(products.begin(), products.end(), [&](const ProductTotals& a, const ProductTotals& b) {
        if (a.*first != b.*first)
            return a.*first > b.*first;
        if (a.*second != b.*second)
            return a.*second > b.*second;
        return a.number < b.number;
    });
    return products;
}

} // namespace

std::vector<Sale> ReadSales(ShopStore& store, Progress& progress) {
    std::vector<Sale> sales;
    // The matcher accepts every record, so all sales are read.
    SalesLedger::ReadRecords(
        store, [](const QStringList&) { return true; },
        [&](LedgerRowDecoder::Row&& row) {
            const QStringList& c = row.cells;
            sales.push_back({dayOf(c[LedgerColumn::Date]), c[LedgerColumn::Date], c[LedgerColumn::Customer],
                             c[LedgerColumn::Number], c[LedgerColumn::Name], c[LedgerColumn::Method], row.quantity,
                             row.amount});
        },
        progress);
    return sales;
}

std::vector<PeriodTotals> Summary(const std::vector<Sale>& sales, QDate from, QDate to, Period period) {
    std::map<QDate, PeriodTotals> periods;
    for (const Sale& sale : sales) {
        if (!inRange(sale, from, to))
            continue;
        // Monthly periods key on the first of the month, so every sale in a month lands in the
        // same entry. The map keeps periods in ascending order.
        const QDate start = period == Period::Day ? sale.day : QDate(sale.day.year(), sale.day.month(), 1);
        PeriodTotals& t = periods[start];
        t.start = start;
        ++t.records;
        t.quantity += sale.quantity;
        t.amount += sale.amount;
        // Any method text other than the three states goes into other, so settled, onAccount,
        // prepaid and other add up to amount.
        if (sale.method == PaymentState::kSettled)
            t.settled += sale.amount;
        else if (sale.method == PaymentState::kOnAccount)
            t.onAccount += sale.amount;
        else if (sale.method == PaymentState::kPrepaid)
            t.prepaid += sale.amount;
        else
            t.other += sale.amount;
    }
    std::vector<PeriodTotals> rows;
    rows.reserve(periods.size());
    for (auto& [start, totals] : periods)
        rows.push_back(totals);
    return rows;
}

PeriodTotals Total(const std::vector<PeriodTotals>& rows) {
    PeriodTotals total;
    for (const PeriodTotals& r : rows) {
        total.records += r.records;
        total.quantity += r.quantity;
        total.amount += r.amount;
        total.settled += r.settled;
        total.onAccount += r.onAccount;
        total.prepaid += r.prepaid;
        total.other += r.other;
    }
    return total;
}

std::vector<ProductTotals> ByAmount(const std::vector<Sale>& sales, QDate from, QDate to) {
    return ranked(sales, from, to, &ProductTotals::amount, &ProductTotals::quantity);
}

std::vector<ProductTotals> ByQuantity(const std::vector<Sale>& sales, QDate from, QDate to) {
    return ranked(sales, from, to, &ProductTotals::quantity, &ProductTotals::amount);
}

std::vector<Due> CustomerDues(const std::vector<Sale>& sales) {
    QHash<QString, int> index;
    std::vector<Due> dues;
    for (const Sale& sale : sales) {
        // Only on-account sales count as dues.
        if (sale.method != PaymentState::kOnAccount)
            continue;
        auto at = index.constFind(sale.customer);
        if (at == index.constEnd()) {
            at = index.insert(sale.customer, int(dues.size()));
            Due first;
            first.customer = sale.customer;
            dues.push_back(first);
        }
        Due& d = dues[*at];
        ++d.records;
        d.owed += sale.amount;
        // Sales with no valid day never set the oldest date.
        if (sale.day.isValid() && (!d.oldest.isValid() || sale.day < d.oldest)) {
            d.oldest = sale.day;
            d.oldestText = sale.dateText;
        }
    }
    // Customers whose on-account amounts sum to zero or less are dropped.
    std::erase_if(dues, [](const Due& d) { return !TextForms::isPositive(d.owed); });
    // Owed amounts within the tolerance count as equal and are then ordered by oldest date,
    // earliest first.
    std::stable_sort(dues.begin(), dues.end(), [](const Due& a, const Due& b) {
        if (std::fabs(a.owed - b.owed) > TextForms::kTolerance)
            return a.owed > b.owed;
        return a.oldest < b.oldest;
    });
    return dues;
}

Prepaid PrepaidMoney(ShopStore& store, QDate from, QDate to, Progress& progress) {
    Prepaid money;
    SqliteTable& topUps = store.topUpsTable;
    WalkTable(
        store, topUps, Tables::kTopUps,
        [&] {
            const TopUp t = readTopUp(topUps);
            const QDate day = dayOf(t.date);
            // Only top-ups dated inside the range are listed and added to received.
            if (day.isValid() && day >= from && day <= to) {
                money.topUps.push_back({t.date, t.customer, TextForms::toNumber(t.amount), t.note});
                money.received += money.topUps.back().amount;
            }
            return true;
        },
        progress);
    SqliteTable& customers = store.customersTable;
    // Balances come from every customer with a positive left amount, whatever the date range or
    // prepaid flag, and this walk takes no progress object.
    WalkTable(store, customers, Tables::kCustomers, [&] {
        const Customer c = readCustomer(customers);
        const double left = TextForms::toNumber(c.left);
        if (TextForms::isPositive(left)) {
            money.balances.push_back({c.name, left});
            money.outstanding += left;
        }
        return true;
    });
    std::stable_sort(money.balances.begin(), money.balances.end(),
                     [](const Prepaid::Balance& a, const Prepaid::Balance& b) { return a.left > b.left; });
    return money;
}

} // namespace Reports
