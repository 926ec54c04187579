/*
 * Reads the whole sales table once into a compact Ledger and computes the sales reports from it
 * without going back to the file. Each record becomes a Sale holding its day, quantity, amount and
 * payment method as numbers, and its customer, product number and name as indexes into lists of
 * decoded texts. Batches are digested through StoredBatches; the texts are numbered in its
 * consumer callback and decoded once per distinct stored form at the end. Summary, the rankings,
 * CustomerDues and the record lookups all filter and sum over ledger.sales, while PrepaidMoney
 * walks the top-ups and customers tables directly.
 */
#include "domain/reports/Reports.h"

#include "domain/sales/PaymentMethod.h"
#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"

#include "domain/shop/StoredBatches.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"

#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>

namespace Reports {

namespace {

// The fields a report reads, in this order.
enum Field { kDate, kCustomer, kNumber, kName, kQuantity, kAmount, kMethod };
// The order here must match the Field enum above, since batch.field reads columns by those values.
const QStringList& ReportFields() {
    static const QStringList fields = {SaleField::kDate,     SaleField::kCustomer, SaleField::kNumber, SaleField::kName,
                                       SaleField::kQuantity, SaleField::kAmount,   SaleField::kMethod};
    return fields;
}

// Returns the Julian day, or 0 when the text is not a date or its value cannot be split into
// fields; PrepaidMoney treats 0 as no day.
qint64 dayOf(const QString& text) {
    bool valid = false;
    const double value = TextForms::toDateTime(text, &valid);
    OleDate::Fields f;
    if (!valid || !OleDate::toFields(OleDate::clamp(value), f))
        return 0;
    return QDate(f.year, f.month, f.day).toJulianDay();
}

Method methodOf(const QString& stored) {
    if (stored == PaymentState::kSettled)
        return Method::Settled;
    if (stored == PaymentState::kOnAccount)
        return Method::OnAccount;
    if (stored == PaymentState::kPrepaid)
        return Method::Prepaid;
    // Any stored text other than the three known states counts as Other.
    return Method::Other;
}

// Distinct stored texts numbered in the order they first come. The texts
// stay where they were put, so the lookup keys can view them.
struct Numbering {
    std::unordered_map<std::string_view, int> numbers;
    // A deque keeps each text at a fixed address as more are added, so the string_view keys in
    // numbers stay valid; a vector could move them when it grows.
    std::deque<std::string> texts;

    int numberOf(std::string_view stored) {
        const auto at = numbers.find(stored);
        if (at != numbers.end())
            return at->second;
        const int number = int(texts.size());
        // The new text is copied into texts first, and the key views that copy rather than the
        // caller's bytes. Example: "a", "b", "a" get 0, 1, 0.
        numbers.emplace(texts.emplace_back(stored), number);
        return number;
    }
};

// One batch of records: what a worker thread reads of them, and the
// batch itself, whose texts the caller's thread numbers.
struct Digest {
    StoredBatch batch;
    std::vector<Sale> sales; // without their texts' numbers
};

Digest digest(StoredBatch&& batch) {
    Digest d;
    RecentDecodes recent;
    d.sales.reserve(batch.records());
    for (int r = 0; r < batch.records(); ++r) {
        Sale sale;
        // Only fields that need no shared state are read here; customer, number and name are
        // numbered later by the consumer, since that numbering is shared across batches.
        sale.day = dayOf(recent.decode(kDate, batch.field(r, kDate)));
        sale.quantity = TextForms::toNumber(recent.decode(kQuantity, batch.field(r, kQuantity)));
        sale.amount = TextForms::toNumber(recent.decode(kAmount, batch.field(r, kAmount)));
        sale.method = methodOf(recent.decode(kMethod, batch.field(r, kMethod)));
        d.sales.push_back(sale);
    }
    // The batch is moved in after reading, so the consumer can still take its raw text fields.
    d.batch = std::move(batch);
    return d;
}

// Gives a view over the bytes without copying; it is valid only while the batch is alive, which
// numberOf allows for by copying any new text.
std::string_view viewOf(QByteArrayView bytes) {
    return {bytes.data(), size_t(bytes.size())};
}

// The texts of one kind: stored forms numbered as they come, then decoded,
// and stored forms that read as the same text given one number.
struct LedgerTexts {
    Numbering stored;

    // The decoded texts; renumbered tells where a stored form's number went.
    QStringList decode(std::vector<int>& renumbered, ProgressScope& progress, qint64& done) const {
        QStringList texts;
        QHash<QString, int> numbers;
        renumbered.clear();
        // renumbered[storedNumber] is the decoded text's number. Example: stored forms 0, 1, 2
        // decoding to "A", "B", "A" give texts {"A", "B"} and renumbered {0, 1, 0}.
        for (const std::string& bytes : stored.texts) {
            // done runs across all three kinds, so one progress scope covers the whole decoding.
            progress.step(++done);
            const QString text = FieldCodec::DecodeStoredBytes(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            const auto at = numbers.constFind(text);
            if (at != numbers.constEnd()) {
                renumbered.push_back(*at);
                continue;
            }
            numbers.insert(text, int(texts.size()));
            renumbered.push_back(int(texts.size()));
            texts << text;
        }
        return texts;
    }
};

void renumber(std::vector<Sale>& sales, int Sale::*text, const std::vector<int>& renumbered) {
    bool moved = false;
    for (size_t n = 0; n < renumbered.size() && !moved; ++n)
        moved = renumbered[n] != int(n);
    // When every number maps to itself, as when no two stored forms merged, the sales are left
    // untouched.
    if (!moved)
        return;
    for (Sale& sale : sales)
        sale.*text = renumbered[sale.*text];
}

struct Range {
    qint64 from, to;
    Range(QDate f, QDate t) : from(f.toJulianDay()), to(t.toJulianDay()) {}
    // Both ends are inclusive, and undated records fall outside every range.
    bool holds(const Sale& sale) const { return sale.hasDay() && sale.day >= from && sale.day <= to; }
};

std::vector<ProductTotals> productTotals(const Ledger& ledger, QDate from, QDate to) {
    const Range range(from, to);
    std::vector<int> index(ledger.numbers.size(), -1);
    std::vector<ProductTotals> products;
    for (const Sale& sale : ledger.sales) {
        if (!range.holds(sale))
            continue;
        // index maps a product number to its place in products, -1 until first seen; products thus
        // come in the order first met, and a number's name is taken from its first record in
        // range.
        int& at = index[sale.number];
        if (at < 0) {
            at = int(products.size());
            ProductTotals first;
            first.number = ledger.numbers[sale.number];
            first.name = ledger.names[sale.name];
            products.push_back(first);
        }
        ProductTotals& p = products[at];
        ++p.records;
        p.quantity += sale.quantity;
        p.amount += sale.amount;
    }
    return products;
}

// Largest first by one measure, then by the other, then by number.
std::vector<ProductTotals> ranked(const Ledger& ledger, QDate from, QDate to, double ProductTotals::*first,
                                  double ProductTotals::*second) {
    std::vector<ProductTotals> products = productTotals(ledger, from, to);
    std::stable_sort(products.begin(), products.end(), [&](const ProductTotals& a, const ProductTotals& b) {
        // The comparisons are exact; the number as the last key makes the order total, since each
        // number has one row.
        if (a.*first != b.*first)
            return a.*first > b.*first;
        if (a.*second != b.*second)
            return a.*second > b.*second;
        return a.number < b.number;
    });
    return products;
}

} // namespace

QString Ledger::dateText(size_t sale) const {
    // Dates are stored back to back in storedDates, with dateEnds[i] marking the end of record i;
    // with dates of 10 and 9 bytes the ends are 10 and 19, and record 1 spans bytes 10 to 19.
    const quint32 begin = sale == 0 ? 0 : dateEnds[sale - 1];
    return FieldCodec::DecodeStoredBytes(QByteArrayView(storedDates.data() + begin, dateEnds[sale] - begin));
}

Ledger ReadLedger(ShopStore& store, Progress& progress) {
    Ledger ledger;
    LedgerTexts customers, numbers, names;
    // The digest runs per batch; the consumer callback numbers the texts and appends the sales,
    // and the last callback reports waiting to progress.
    StoredBatches<Digest> batches(
        digest,
        [&](Digest&& d) {
            const StoredBatch& batch = d.batch;
            for (int r = 0; r < batch.records(); ++r) {
                Sale& sale = d.sales[r];
                sale.customer = customers.stored.numberOf(viewOf(batch.field(r, kCustomer)));
                sale.number = numbers.stored.numberOf(viewOf(batch.field(r, kNumber)));
                sale.name = names.stored.numberOf(viewOf(batch.field(r, kName)));
                ledger.sales.push_back(sale);
                const QByteArrayView date = batch.field(r, kDate);
                ledger.storedDates.append(date.data(), date.size());
                ledger.dateEnds.push_back(quint32(ledger.storedDates.size()));
            }
        },
        [&progress] { progress.waiting(); });
    // One statement over the whole table: the records as the file holds them now.
    ScanTable(
        store, store.salesTable, Tables::kSales, ReportFields(),
        [&](const SqliteTable::StoredBytes& stored) { batches.add(stored); }, progress,
        [&](qint64 rowid) { ledger.rowids.push_back(rowid); });
    // This must come before decoding, so that the texts of batches still in flight are numbered
    // first.
    batches.finish();
    ProgressScope scope(
        progress, qint64(customers.stored.texts.size() + numbers.stored.texts.size() + names.stored.texts.size()));
    qint64 decoded = 0;
    std::vector<int> renumbered;
    // Each kind is decoded and its indexes rewritten before the renumbered buffer is reused for
    // the next kind.
    ledger.customers = customers.decode(renumbered, scope, decoded);
    renumber(ledger.sales, &Sale::customer, renumbered);
    ledger.numbers = numbers.decode(renumbered, scope, decoded);
    renumber(ledger.sales, &Sale::number, renumbered);
    ledger.names = names.decode(renumbered, scope, decoded);
    renumber(ledger.sales, &Sale::name, renumbered);
    return ledger;
}

std::vector<PeriodTotals> Summary(const Ledger& ledger, QDate from, QDate to, Period period) {
    const Range range(from, to);
    std::map<qint64, PeriodTotals> periods; // by the period's first day
    for (const Sale& sale : ledger.sales) {
        if (!range.holds(sale))
            continue;
        // Records are grouped by the period's first day: for months, any day of March maps to 1
        // March's Julian day.
        qint64 start = sale.day;
        if (period == Period::Month) {
            const QDate day = QDate::fromJulianDay(sale.day);
            start = QDate(day.year(), day.month(), 1).toJulianDay();
        }
        PeriodTotals& t = periods[start];
        ++t.records;
        t.quantity += sale.quantity;
        t.amount += sale.amount;
        switch (sale.method) {
        case Method::Settled:
            t.settled += sale.amount;
            break;
        case Method::OnAccount:
            t.onAccount += sale.amount;
            break;
        case Method::Prepaid:
            t.prepaid += sale.amount;
            break;
        // Other methods add only to amount and other.
        case Method::Other:
            t.other += sale.amount;
            break;
        }
    }
    std::vector<PeriodTotals> rows;
    rows.reserve(periods.size());
    for (auto& [start, totals] : periods) {
        totals.start = QDate::fromJulianDay(start);
        rows.push_back(totals);
    }
    return rows;
}

// start is left invalid in the total.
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

std::vector<ProductTotals> ByAmount(const Ledger& ledger, QDate from, QDate to) {
    return ranked(ledger, from, to, &ProductTotals::amount, &ProductTotals::quantity);
}

std::vector<ProductTotals> ByQuantity(const Ledger& ledger, QDate from, QDate to) {
    return ranked(ledger, from, to, &ProductTotals::quantity, &ProductTotals::amount);
}

bool Sale::isReturn() const {
    return TextForms::isNegative(amount);
}

// Only on-account records count. owed sums every amount, so returns (negative amounts) reduce it,
// while credited adds their size. Example: a sale of 100 and a return of -30 give owed 70,
// credited 30, one record and one return.
std::vector<Due> CustomerDues(const Ledger& ledger) {
    std::vector<int> index(ledger.customers.size(), -1);
    std::vector<Due> dues;
    std::vector<size_t> oldest; // per due, its oldest record
    for (size_t n = 0; n < ledger.sales.size(); ++n) {
        const Sale& sale = ledger.sales[n];
        if (sale.method != Method::OnAccount)
            continue;
        int& at = index[sale.customer];
        if (at < 0) {
            at = int(dues.size());
            Due first;
            first.customer = ledger.customers[sale.customer];
            dues.push_back(first);
            oldest.push_back(0);
        }
        Due& d = dues[at];
        d.owed += sale.amount;
        if (sale.isReturn()) {
            ++d.returns;
            d.credited -= sale.amount;
            continue; // a return is no debt of its own: the oldest debt is a sale's
        }
        ++d.records;
        // oldest keeps the index of the earliest dated sale, so that its stored date text can be
        // shown below.
        if (sale.hasDay() && (!d.oldest.isValid() || sale.day < d.oldest.toJulianDay())) {
            d.oldest = QDate::fromJulianDay(sale.day);
            oldest[at] = n;
        }
    }
    for (size_t at = 0; at < dues.size(); ++at)
        if (dues[at].oldest.isValid())
            dues[at].oldestText = ledger.dateText(oldest[at]);
    // Customers whose on-account amounts net to nothing positive are dropped after their dates are
    // found.
    std::erase_if(dues, [](const Due& d) { return !TextForms::isPositive(d.owed); });
    std::stable_sort(dues.begin(), dues.end(), [](const Due& a, const Due& b) {
        // Larger debt comes first; owed figures within TextForms::kTolerance count as equal and go
        // oldest first.
        if (std::fabs(a.owed - b.owed) > TextForms::kTolerance)
            return a.owed > b.owed;
        return a.oldest < b.oldest;
    });
    return dues;
}

int Undated(const Ledger& ledger) {
    return int(std::count_if(ledger.sales.begin(), ledger.sales.end(), [](const Sale& s) { return !s.hasDay(); }));
}

std::vector<size_t> OnAccountRecordsOf(const Ledger& ledger, const QString& customer) {
    // An unknown customer gives -1, which no sale's index matches, so the list is empty.
    const int number = int(ledger.customers.indexOf(customer));
    std::vector<size_t> records;
    for (size_t n = 0; n < ledger.sales.size(); ++n)
        if (ledger.sales[n].customer == number && ledger.sales[n].method == Method::OnAccount)
            records.push_back(n);
    return records;
}

Prepaid PrepaidMoney(ShopStore& store, QDate from, QDate to, Progress& progress) {
    Prepaid money;
    SqliteTable& topUps = store.topUpsTable;
    WalkTable(
        store, topUps, Tables::kTopUps,
        [&] {
            const TopUp t = readTopUp(topUps);
            const qint64 day = dayOf(t.date);
            // Top-ups count only when dated within the range, both ends inclusive; received sums
            // their amounts.
            if (day != 0 && day >= from.toJulianDay() && day <= to.toJulianDay()) {
                money.topUps.push_back({t.date, t.customer, TextForms::toNumber(t.amount), t.note});
                money.received += money.topUps.back().amount;
            }
            return true;
        },
        progress);
    SqliteTable& customers = store.customersTable;
    // Balances are every customer's current positive remainder, whatever the range, sorted largest
    // first below.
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
