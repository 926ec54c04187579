#include "domain/reports/Profit.h"

#include "domain/reports/ReportViews.h"
#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"

#include <algorithm>
#include <map>

namespace Profit {

std::vector<std::optional<double>> UnitCosts(ShopStore& store, const Reports::Ledger& ledger) {
    std::vector<std::optional<double>> costs(ledger.sales.size());
    if (ledger.rowids.size() != ledger.sales.size() || !store.OpenFile())
        return costs;
    const QHash<qint64, SaleCost> kept = store.costs.SaleCosts();
    if (kept.isEmpty())
        return costs;
    for (size_t i = 0; i < ledger.sales.size(); ++i) {
        const auto found = kept.constFind(ledger.rowids[i]);
        if (found != kept.cend() && found->number == ledger.numbers.value(ledger.sales[i].number))
            costs[i] = found->unitCost;
    }
    return costs;
}

std::vector<Row> Of(const Reports::Ledger& ledger, const std::vector<std::optional<double>>& unitCosts, QDate from,
                    QDate to, By by, const QHash<QString, QString>& categoryOf) {
    const qint64 first = from.toJulianDay(), last = to.toJulianDay();
    std::map<QString, Row> rows;
    std::map<QString, qint64> order; // days and months: by their first day
    for (size_t i = 0; i < ledger.sales.size(); ++i) {
        const Reports::Sale& sale = ledger.sales[i];
        if (!sale.hasDay() || sale.day < first || sale.day > last)
            continue;
        const QDate day = QDate::fromJulianDay(sale.day);
        const QString& number = ledger.numbers.value(sale.number);
        QString key;
        switch (by) {
        case By::Day:
            key = ReportViews::DayText(day);
            order[key] = sale.day;
            break;
        case By::Month:
            key = QStringLiteral("%1年%2月").arg(day.year()).arg(day.month());
            order[key] = QDate(day.year(), day.month(), 1).toJulianDay();
            break;
        case By::Product:
            key = number;
            break;
        case By::Category:
            key = categoryOf.value(number, QStringLiteral("（已删除的商品）"));
            break;
        }
        Row& row = rows[key];
        if (row.key.isEmpty()) {
            row.key = key;
            if (by == By::Product)
                row.name = ledger.names.value(sale.name);
        }
        ++row.records;
        row.quantity += sale.quantity;
        row.amount += sale.amount;
        const std::optional<double> unit = i < unitCosts.size() ? unitCosts[i] : std::nullopt;
        if (unit) {
            row.costed += sale.amount;
            row.cost += *unit * sale.quantity;
        } else {
            ++row.unknown;
            row.unknownAmount += sale.amount;
        }
    }
    std::vector<Row> out;
    for (auto& [key, row] : rows)
        out.push_back(row);
    if (by == By::Day || by == By::Month)
        std::sort(out.begin(), out.end(), [&](const Row& a, const Row& b) { return order[a.key] < order[b.key]; });
    else
        std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.profit() > b.profit(); });
    return out;
}

Row Total(const std::vector<Row>& rows) {
    Row total;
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

QHash<QString, QString> CategoriesOf(ShopStore& store) {
    QHash<QString, QString> categories;
    RecordLists::EachProduct(store, [&](const Product& p) {
        if (!categories.contains(p.number))
            categories.insert(p.number, p.category);
    });
    return categories;
}

} // namespace Profit
