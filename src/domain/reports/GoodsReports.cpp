/*
 * Sums purchase facts over a date range into net rows keyed by supplier or by product, and values
 * the current stock at average cost per category. grouped does the shared work for both purchase
 * reports: it opens the file, nets each fact by its direction and orders the rows by amount.
 * BySupplier then adds what is owed to each supplier from a separate query. ValueOfStock scans one
 * record per product and splits products into costed category totals and an uncosted list.
 */
#include "domain/reports/GoodsReports.h"

#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace GoodsReports {

namespace {

template <typename KeyOf, typename NameOf>
std::vector<GoodsRow> grouped(ShopStore& store, QDate from, QDate to, KeyOf keyOf, NameOf nameOf) {
    std::map<QString, GoodsRow> rows;
    if (!store.OpenFile())
        return {};
    for (const PurchaseFact& f : store.purchases.Facts(from.toString(Qt::ISODate), to.toString(Qt::ISODate))) {
        const QString key = keyOf(f);
        GoodsRow& row = rows[key];
        if (row.key.isEmpty()) {
            row.key = key;
            row.name = nameOf(f);
        }
        ++row.lines;
        // direction signs each fact: with direction -1, a fact of 3 units worth 30 takes 3 and 30
        // off the row.
        row.quantity += f.direction * f.quantity;
        row.amount += f.direction * f.amount;
    }
    std::vector<GoodsRow> out;
    for (auto& [key, row] : rows)
        out.push_back(row);
    // Largest net amount first; the sort is stable, so equal amounts keep the key order the map
    // gave.
    std::stable_sort(out.begin(), out.end(), [](const GoodsRow& a, const GoodsRow& b) { return a.amount > b.amount; });
    return out;
}

} // namespace

std::vector<GoodsRow> BySupplier(ShopStore& store, QDate from, QDate to) {
    QHash<qint64, QString> names;
    if (!store.OpenFile())
        return {};
    for (const Supplier& s : store.purchases.Suppliers())
        names.insert(s.id, s.name);
    std::vector<GoodsRow> rows = grouped(
        store, from, to, [&](const PurchaseFact& f) { return names.value(f.supplierId); },
        [](const PurchaseFact&) { return QString(); });
    const QHash<qint64, double> owed = store.purchases.Owed();
    // Every supplier owed something shows, with goods in the range or not.
    for (auto o = owed.cbegin(); o != owed.cend(); ++o) {
        const QString name = names.value(o.key());
        // Rows are keyed by the supplier's name, so the owed figure is matched by name, not by id.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const GoodsRow& r) { return r.key == name; });
        if (row == rows.end()) {
            // An owed figure within 1e-7 of zero adds no row for a supplier with no goods in the
            // range.
            if (std::abs(o.value()) < 1e-7)
                continue;
            // Appended after the sorted rows, with zero lines, quantity and amount.
            rows.push_back({name, {}, 0, 0, 0, 0});
            row = rows.end() - 1;
        }
        row->owed = o.value();
    }
    return rows;
}

std::vector<GoodsRow> ByProduct(ShopStore& store, QDate from, QDate to) {
    return grouped(
        store, from, to, [](const PurchaseFact& f) { return f.number; }, [](const PurchaseFact& f) { return f.name; });
}

StockValue ValueOfStock(ShopStore& store, Progress& progress) {
    StockValue result;
    if (!store.OpenFile())
        return result;
    const QHash<QString, ProductCost> costs = store.costs.Costs();
    std::map<QString, CategoryValue> categories;
    enum { kStock = 1, kCategory, kName };
    RecordLists::ScanFirstProducts(
        store, {ProductField::kStock, ProductField::kCategory, ProductField::kName},
        [&](const QString& number, const RecordLists::StoredFields& product) {
            const QString stockText = product.text(kStock);
            const std::optional<double> stock = StockLedger::FigureOf(stockText);
            if (!stock)
                return;
            // A product with no cost entry, or whose average is missing, goes to the uncosted list
            // with its stock text as stored.
            const auto cost = costs.constFind(number);
            if (cost == costs.cend() || !cost->average) {
                result.uncosted.push_back({number, product.text(kName), product.text(kCategory), stockText});
                return;
            }
            const QString category = product.text(kCategory);
            CategoryValue& c = categories[category];
            c.category = category;
            ++c.products;
            c.stock += *stock;
            // Example: 4 units at an average of 2.5 add 4 to the category's stock and 10 to its
            // value.
            c.value += *stock * *cost->average;
        },
        progress);
    for (auto& [name, value] : categories)
        result.categories.push_back(value);
    return result;
}

} // namespace GoodsReports
