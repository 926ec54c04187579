// Profit, goods in and the stock's value over a small shop's two months, as
// the export writes each view, against hand-checked golden files; and the
// rule that a sale of unknown cost is counted apart, never as costing nothing.

#include "support/Golden.h"
#include "support/StoreFixture.h"

#include "domain/exports/CsvTableWriter.h"
#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/reports/GoodsReports.h"
#include "domain/reports/Profit.h"
#include "domain/reports/ReportViews.h"
#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "domain/stock/ProductCatalogue.h"
#include "store/SqlQuery.h"

#include <QBuffer>
#include <QTest>

namespace {

// Builds a one-line sale whose amount is price times quantity as doubles, so "2.5" and "4" give
// "10". The line's name is "品" plus the number, the same name seed gives each product.
Sale sale(const QString& date, const QString& number, const QString& price, const QString& quantity) {
    const QString amount = QString::number(price.toDouble() * quantity.toDouble());
    return {date,
            QStringLiteral("李四"),
            QStringLiteral("已结"),
            {{number, QStringLiteral("品") + number, price, quantity, amount, QString()}}};
}

// Saves one purchase document of the given kind, on credit or paid now, and fails the test unless
// it is saved.
void deliver(ShopStore& store, qint64 supplier, const QString& date, const QString& kind, bool onCredit,
             std::vector<Purchases::DraftLine> lines) {
    Purchases::Draft draft{kind, supplier, date, onCredit, {}, std::move(lines)};
    QCOMPARE(Purchases::Save(store, draft).outcome, Purchases::Result::Saved);
}

// A draft line holds a quantity and the whole amount paid for it, so line("A1", 10, 20) is ten
// pieces at 2 each. The three optional fields are left unset.
Purchases::DraftLine line(const QString& number, double quantity, double amount) {
    return {number, QStringLiteral("品") + number, quantity, amount, std::nullopt, std::nullopt, std::nullopt};
}

// February and March: A1 and B1 come in from two suppliers, C1 never does (its cost stays unknown).
void seed(ShopStore& store) {
    // Each tuple gives a number, a category and a starting stock. A1 and B1 start at zero. C1
    // starts at 5 with no cost, and no goods ever come in for it.
    for (const auto& [number, category, stock] :
         {std::tuple{"A1", "水果", "0"}, std::tuple{"B1", "饮料", "0"}, std::tuple{"C1", "水果", "5"}})
        QCOMPARE(
            ProductCatalogue::Add(store, {number, category, QStringLiteral("品") + number, "5", "假", "假", stock, ""}),
            ProductCatalogue::AddOutcome::Added);
    // Both suppliers start with id 0. Suppliers::Add fills in the id, so deliver and Pay must read
    // east.id and west.id only after the two Add calls.
    Supplier east{0, QStringLiteral("东风批发"), {}, {}, {}, {}, false};
    Supplier west{0, QStringLiteral("西山果园"), {}, {}, {}, {}, false};
    Suppliers::Add(store, east);
    Suppliers::Add(store, west);
    // On credit from east: ten A1 for 20, a cost of 2 each, and twenty B1 for 20, a cost of 1
    // each. Together they put 40 on what is owed.
    deliver(store, east.id, "2024-02-01", Purchases::Kind::kDelivery, true, {line("A1", 10, 20), line("B1", 20, 20)});
    // Three A1 are sold at 5 while the average is 2, which leaves 7 in stock.
    QCOMPARE(SalesLedger::Checkout(store, sale("2024年2月10日", "A1", "5", "3")).outcome,
             SalesLedger::CheckoutResult::Done);
    // C1 has never had goods in, so this record's cost stays unknown.
    QCOMPARE(SalesLedger::Checkout(store, sale("2024年2月10日", "C1", "3", "1")).outcome,
             SalesLedger::CheckoutResult::Done);
    // 7 left at 2, 10 more at 3: (14 + 30) / 17.
    deliver(store, west.id, "2024-03-01", Purchases::Kind::kDelivery, false, {line("A1", 10, 30)});
    // Two A1 are sold at 6, at the average given in the comment above.
    QCOMPARE(SalesLedger::Checkout(store, sale("2024年3月5日", "A1", "6", "2")).outcome,
             SalesLedger::CheckoutResult::Done);
    // Four B1 are sold at 2.5, an amount of 10, at B1's cost of 1.
    QCOMPARE(SalesLedger::Checkout(store, sale("2024年3月5日", "B1", "2.5", "4")).outcome,
             SalesLedger::CheckoutResult::Done);
    // One of February's apples comes back: at February's cost, 2.
    QCOMPARE(
        Returns::TakeBack(store, sale("2024年2月10日", "A1", "5", "3").records().front(), 1, "2024年3月6日").outcome,
        Returns::Result::Done);
    // Two B1 go back to east for 2 on credit, which lowers what is owed to east. The payment below
    // lowers it by 10 more.
    deliver(store, east.id, "2024-03-08", Purchases::Kind::kReturn, true, {line("B1", 2, 2)});
    SupplierPayment paid{0, east.id, "2024-03-10", {}, 10, {}};
    QCOMPARE(Suppliers::Pay(store, paid), Suppliers::Outcome::Done);
}

} // namespace

// Each slot seeds a fresh StoreFixture, so no slot sees another's changes.
class TestProfitReports : public QObject {
    Q_OBJECT

private slots:
    // Each view name is a data row. It also picks its builder in viewsAsExported and names the
    // golden file report-<view>.csv, so a new view needs all three.
    void viewsAsExported_data() {
        QTest::addColumn<QString>("view");
        for (const char* view : {"profit-by-day", "profit-by-month", "profit-by-product", "profit-by-category",
                                 "goods-by-supplier", "goods-by-product", "stock-value", "stock-uncosted"})
            QTest::newRow(view) << QString::fromLatin1(view);
    }
    // The window runs from February 1 to March 31 and holds every seeded date. The two stock views
    // read the stock as it stands and ignore the window.
    void viewsAsExported() {
        QFETCH(QString, view);
        StoreFixture shop;
        seed(shop.store);
        // The ledger is read after seed, so it holds the three sales records and the return.
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        // The result has one optional unit cost per ledger record, in the ledger's order. An empty
        // entry means the cost is unknown.
        const auto costs = Profit::UnitCosts(shop.store, ledger);
        const QHash<QString, QString> categories = Profit::CategoriesOf(shop.store);
        const QDate from(2024, 2, 1), to(2024, 3, 31);
        // All four profit views share the ledger, costs, window and categories, and differ only in
        // how rows are grouped.
        auto profit = [&](Profit::By by) {
            return ReportViews::Profits(Profit::Of(ledger, costs, from, to, by, categories), by);
        };
        // Only the builder for the current row runs. A name in the data table with no entry here
        // would give an empty std::function, which throws when called.
        const QMap<QString, std::function<ReportView()>> views = {
            {"profit-by-day", [&] { return profit(Profit::By::Day); }},
            {"profit-by-month", [&] { return profit(Profit::By::Month); }},
            {"profit-by-product", [&] { return profit(Profit::By::Product); }},
            {"profit-by-category", [&] { return profit(Profit::By::Category); }},
            {"goods-by-supplier",
             [&] { return ReportViews::Goods(GoodsReports::BySupplier(shop.store, from, to), true); }},
            {"goods-by-product",
             [&] { return ReportViews::Goods(GoodsReports::ByProduct(shop.store, from, to), false); }},
            {"stock-value", [&] { return ReportViews::StockValue(GoodsReports::ValueOfStock(shop.store)); }},
            {"stock-uncosted", [&] { return ReportViews::Uncosted(GoodsReports::ValueOfStock(shop.store)); }},
        };
        // The view is written as CSV into a memory buffer, and the write must succeed.
        const ReportView shown = views[view]();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(CsvTableWriter::Write(out, shown.table()));
        // The exported bytes must match the golden file for this view exactly.
        QCOMPARE(out.data(), Golden(QStringLiteral("report-%1.csv").arg(view), out.data()));
    }

    // A month of sales of unknown cost only: the cost says so, the profit is
    // left empty rather than the whole amount.
    void unknownCostIsNeverZero() {
        // C1's single sale is the only record whose cost is unknown, which is why this check looks
        // at the product grouping.
        StoreFixture shop;
        seed(shop.store);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        const std::vector<Profit::Row> rows = Profit::Of(ledger, Profit::UnitCosts(shop.store, ledger),
                                                         QDate(2024, 2, 1), QDate(2024, 3, 31), Profit::By::Product);
        // Profit::Of is given no categories here, and only the product rows are needed.
        const auto c1 = std::find_if(rows.cbegin(), rows.cend(), [](const Profit::Row& r) { return r.key == "C1"; });
        QVERIFY(c1 != rows.cend());
        // An unknown-cost sale is counted in unknown and adds nothing to cost or costed, so it is
        // never treated as free.
        QCOMPARE(c1->unknown, 1);
        QCOMPARE(c1->cost, 0.0);
        QCOMPARE(c1->costed, 0.0);
        // In the shown row, column 5 carries the unknown-cost marker and column 6, the profit,
        // stays empty.
        const ReportView view = ReportViews::Profits(rows, Profit::By::Product);
        const auto shown =
            std::find_if(view.rows.cbegin(), view.rows.cend(), [](const QStringList& r) { return r[0] == "C1"; });
        QCOMPARE((*shown)[5], QStringLiteral("成本未知"));
        QCOMPARE((*shown)[6], QString());
    }

    // A kept cost counts for its own record only: one whose id now holds
    // another product's record (an earlier installation reused it) and one
    // whose record is gone count for nothing, and the rest keep their place.
    void costsFollowTheirRecords() {
        // This slot edits the sale-cost table directly with SQL to build the two cases the comment
        // above describes.
        StoreFixture shop;
        seed(shop.store);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        const std::vector<std::optional<double>> before = Profit::UnitCosts(shop.store, ledger);
        // The slot picks any record whose cost is known. Its index is the same in before, after
        // and ledger.rowids.
        const auto known = std::find_if(before.cbegin(), before.cend(), [](const auto& c) { return c.has_value(); });
        QVERIFY(known != before.cend());
        const size_t reused = size_t(known - before.cbegin());
        // The cost row for that record now names product ZZ, which no ledger record sells, so the
        // cost no longer belongs to its record.
        QVERIFY(SqlQuery(shop.store.db, "UPDATE xssj_sale_cost SET product_number = 'ZZ' WHERE sale_rowid = ?")
                    .bind(1, ledger.rowids[reused])
                    .run());
        // This rowid is seven past the largest in the ledger, so no record has it. Its A1 cost of
        // 1.5 must be ignored.
        const qint64 gone = *std::max_element(ledger.rowids.cbegin(), ledger.rowids.cend()) + 7;
        QVERIFY(SqlQuery(shop.store.db, "INSERT INTO xssj_sale_cost VALUES (?, 'A1', 1.5)").bind(1, gone).run());

        // The result has the same length and order as before. Only the record whose cost row was
        // renamed loses its cost, and the stray row moves no other entry.
        const std::vector<std::optional<double>> after = Profit::UnitCosts(shop.store, ledger);
        QCOMPARE(after.size(), before.size());
        QVERIFY(!after[reused]);
        for (size_t i = 0; i < after.size(); ++i)
            if (i != reused)
                QCOMPARE(after[i], before[i]);
    }
};

QTEST_GUILESS_MAIN(TestProfitReports)
#include "tst_profitreports.moc"
