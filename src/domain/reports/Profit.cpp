/*
 * Turns the sales ledger into gross-profit rows. UnitCosts pairs each ledger record with the unit
 * cost stored for it, and returns the costs indexed like ledger.sales, so Of reads unitCosts[i]
 * beside ledger.sales[i]. Of groups the in-range records by day, month, product or category,
 * splitting each group's amount into records with and without a known cost, and Total sums the
 * rows. CategoriesOf supplies the product-number-to-category map that Of needs when grouping by
 * category.
 */
#include "domain/reports/Profit.h"

#include "domain/reports/ReportViews.h"
#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "store/Tables.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace Profit {

std::vector<std::optional<double>> UnitCosts(ShopStore& store, const Reports::Ledger& ledger, Progress& progress) {
    std::vector<std::optional<double>> costs(ledger.sales.size());
    // When rowids are not one per sale the two lists cannot be paired, so every cost stays
    // unknown; the same holds when the file will not open.
    if (ledger.rowids.size() != ledger.sales.size() || !store.OpenFile())
        return costs;
    // Both lists go by storage id: one walk side by side, no lookup per record.
    // A cost counts only for the number it was stored with, since an earlier
    // installation may have deleted the record and given its id to another.
    std::vector<size_t> byId(ledger.rowids.size());
    // byId lists sale indexes in rising rowid order; the sort is skipped when the ledger already
    // holds its rowids in order.
    std::iota(byId.begin(), byId.end(), size_t(0));
    if (!std::is_sorted(ledger.rowids.begin(), ledger.rowids.end()))
        std::sort(byId.begin(), byId.end(), [&](size_t a, size_t b) { return ledger.rowids[a] < ledger.rowids[b]; });
    // Each product number's UTF-8 form is made on first need and kept per number, so the
    // comparison below encodes each number at most once.
    std::vector<QByteArray> storedNumbers(size_t(ledger.numbers.size()));
    size_t next = 0;
    ProgressScope scope(progress, qint64(byId.size()));
    store.costs.EachSaleCost([&](qint64 rowid, QByteArrayView number, std::optional<double> unitCost) {
        // Progress steps once every 1024 positions, reporting how far the walk through byId has
        // got.
        if (next % 1024 == 0)
            scope.step(qint64(next));
        // The walk only moves forward, so records are matched only when EachSaleCost gives rowids
        // in rising order; records whose rowid it passes keep no cost.
        while (next < byId.size() && ledger.rowids[byId[next]] < rowid)
            ++next;
        if (next == byId.size() || ledger.rowids[byId[next]] != rowid)
            return;
        const size_t i = byId[next];
        QByteArray& expected = storedNumbers[size_t(ledger.sales[i].number)];
        if (expected.isNull())
            expected = ledger.numbers[ledger.sales[i].number].toUtf8();
        // A matching rowid whose stored number differs leaves the cost unknown.
        if (number == QByteArrayView(expected))
            costs[i] = unitCost;
    });
    return costs;
}

std::vector<Row> Of(const Reports::Ledger& ledger, const std::vector<std::optional<double>>& unitCosts, QDate from,
                    QDate to, By by, const QHash<QString, QString>& categoryOf) {
    const qint64 first = from.toJulianDay(), last = to.toJulianDay();
    // Each record's group as a number (a day, a month's first day, a product's
    // or a category's place), so a record costs no text: the texts are made
    // once per row. Days and months come out in order.
    QStringList categories;
    std::vector<qint64> categoryOfNumber;
    if (by == By::Category) {
        QHash<QString, qint64> placeOf;
        for (const QString& number : ledger.numbers) {
            // Numbers with no category entry all fall into one fixed placeholder category.
            const QString category = categoryOf.value(number, QStringLiteral("（已删除的商品）"));
            const auto found = placeOf.constFind(category);
            if (found == placeOf.cend()) {
                categoryOfNumber.push_back(categories.size());
                placeOf.insert(category, categories.size());
                categories << category;
            } else {
                categoryOfNumber.push_back(*found);
            }
        }
    }
    std::map<qint64, Row> rows;
    for (size_t i = 0; i < ledger.sales.size(); ++i) {
        const Reports::Sale& sale = ledger.sales[i];
        if (!sale.hasDay() || sale.day < first || sale.day > last)
            continue;
        qint64 group = 0;
        switch (by) {
        case By::Day:
            group = sale.day;
            break;
        case By::Month: {
            const QDate day = QDate::fromJulianDay(sale.day);
            group = QDate(day.year(), day.month(), 1).toJulianDay();
            break;
        }
        case By::Product:
            group = sale.number;
            break;
        case By::Category:
            group = categoryOfNumber[size_t(sale.number)];
            break;
        }
        // The row's texts are made only when its group is first seen.
        auto [at, made] = rows.try_emplace(group);
        Row& row = at->second;
        if (made) {
            const QDate day = QDate::fromJulianDay(group);
            switch (by) {
            case By::Day:
                row.key = ReportViews::DayText(day);
                break;
            case By::Month:
                row.key = QStringLiteral("%1年%2月").arg(day.year()).arg(day.month());
                break;
            case By::Product:
                row.key = ledger.numbers.value(sale.number);
                row.name = ledger.names.value(sale.name);
                break;
            case By::Category:
                row.key = categories[group];
                break;
            }
        }
        ++row.records;
        row.quantity += sale.quantity;
        row.amount += sale.amount;
        // When unitCosts is shorter than the sales, the remaining records count as unknown.
        const std::optional<double> unit = i < unitCosts.size() ? unitCosts[i] : std::nullopt;
        if (unit) {
            row.costed += sale.amount;
            // Example: a record of 3 units for 30 at unit cost 7 adds 30 to costed and 21 to cost,
            // so 9 to profit; with no cost it adds 1 to unknown and 30 to unknownAmount instead.
            row.cost += *unit * sale.quantity;
        } else {
            ++row.unknown;
            row.unknownAmount += sale.amount;
        }
    }
    std::vector<Row> out;
    for (auto& [group, row] : rows)
        out.push_back(row);
    // The map already gave days and months in date order; product and category places carry no
    // order of their own, so those rows are sorted by profit.
    if (by == By::Product || by == By::Category)
        std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) {
            // Larger first; equal ones by their text.
            if (a.profit() > b.profit() || b.profit() > a.profit())
                return a.profit() > b.profit();
            return a.key < b.key;
        });
    return out;
}

Row Total(const std::vector<Row>& rows) {
    Row total;
    // name stays empty; the total's profit follows from the summed costed and cost.
    total.key = QStringLiteral("合计");
    for (const Row& r : rows) {
        total.records += r.records;
        total.quantity += r.quantity;
        total.amount += r.amount;
        total.costed += r.costed;
        total.cost += r.cost;
        total.unknown += r.unknown;
        total.unknownAmount += r.unknownAmount;
    }
    return total;
}

QHash<QString, QString> CategoriesOf(ShopStore& store, Progress& progress) {
    QHash<QString, QString> categories;
    RecordLists::ScanFirstProducts(
        store, {ProductField::kCategory},
        [&](const QString& number, const RecordLists::StoredFields& product) {
            // text(1) is the only field asked for, the category.
            categories.insert(number, product.text(1));
        },
        progress);
    return categories;
}

} // namespace Profit
