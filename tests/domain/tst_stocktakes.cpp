// Stock takes without a window: a count keeps the sales made while counting,
// counts of one product add up, products not counted are left or zeroed as
// chosen, a count is applied once, and what it finds is valued at cost. And
// stock limits: what reads as one, and the products at or below the lower one.

#include "support/StoreFixture.h"

#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/sales/SalesLedger.h"
#include "domain/shop/RecordLists.h"
#include "domain/stock/LowStock.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockLedger.h"
#include "domain/stock/StockTakes.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QTest>

#include <limits>

using StockTakes::Applied;
using StockTakes::Counted;

namespace {

Product product(const QString& number, const QString& category, const QString& stock) {
    return {number,
            category,
            QStringLiteral("品") + number,
            QStringLiteral("5"),
            QStringLiteral("假"),
            QStringLiteral("假"),
            stock,
            QString()};
}

// A1 and B2 are 水果 (stock 10 and 4), C3 is 饮料 (stock 6), U4 has unlimited stock.
struct Shop {
    StoreFixture fixture;
    ShopStore& store = fixture.store;

    Shop() {
        ProductCatalogue::Add(store, product("A1", QStringLiteral("水果"), "10"));
        ProductCatalogue::Add(store, product("B2", QStringLiteral("水果"), "4"));
        ProductCatalogue::Add(store, product("C3", QStringLiteral("饮料"), "6"));
        Product unlimited = product("U4", QStringLiteral("饮料"), "*999999*");
        unlimited.unlimited = QStringLiteral("真");
        ProductCatalogue::Add(store, unlimited);
    }

    Product find(const QString& number) { return *ProductCatalogue::Find(store, number); }
    QString stock(const QString& number) { return find(number).stock; }
    void sell(const QString& number, int quantity) {
        const QString q = QString::number(quantity);
        const Sale sale{QStringLiteral("2024年3月1日"),
                        QStringLiteral("李四"),
                        QStringLiteral("已结"),
                        {{number, QStringLiteral("品") + number, "5", q, QString::number(5 * quantity), QString()}}};
        QCOMPARE(SalesLedger::Checkout(store, sale).outcome, SalesLedger::CheckoutResult::Done);
    }
    void count(qint64 take, const QString& number, double quantity) {
        QCOMPARE(StockTakes::Add(store, take, find(number), quantity).outcome, Counted::Done);
    }
    StockTake take(qint64 id) { return *store.takes.Take(id); }
};

QStringList numbersOf(const StockTake& take) {
    QStringList numbers;
    for (const StockTakeLine& line : take.lines)
        numbers << line.number;
    return numbers;
}

} // namespace

class TestStockTakes : public QObject {
    Q_OBJECT

private slots:
    // What a count covers: every product, a category, or only what is scanned;
    // unlimited stock is never counted.
    void scope_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("everything") << QString() << false << "全部商品" << QStringList{"A1", "B2", "C3"};
        QTest::newRow("a category") << "水果" << false << "分类：水果" << QStringList{"A1", "B2"};
        QTest::newRow("scanned") << QString() << true << "扫码清单" << QStringList{};
    }
    void scope() {
        QFETCH(QString, category);
        QFETCH(bool, scanned);
        QFETCH(QString, scope);
        QFETCH(QStringList, numbers);
        Shop shop;
        const std::optional<StockTake> started = StockTakes::Start(shop.store, category, scanned, QString());
        QVERIFY(started);
        QCOMPARE(started->scope, scope);
        QCOMPARE(started->state, QStringLiteral("盘点中"));
        QCOMPARE(numbersOf(shop.take(started->id)), numbers);

        // A product found outside the scope joins the count with its stock of that moment.
        shop.sell("C3", 1);
        const Counted found = StockTakes::Add(shop.store, started->id, shop.find("C3"), 2);
        QCOMPARE(found.outcome, Counted::Done);
        QCOMPARE(found.added, !numbers.contains("C3"));
        QCOMPARE(found.line.expected, numbers.contains("C3") ? 6.0 : 5.0);
        QCOMPARE(StockTakes::Add(shop.store, started->id, shop.find("U4"), 1).outcome, Counted::NotAFigure);
    }

    // The count of the classic fault: 3 of A1 sold while counting; the shelf
    // held 8 when counted (in two places: 5 and 3), so the stock is 10 - 3 + (8 - 10) = 5.
    void salesDuringTheCountAreKept() {
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.sell("A1", 3);
        shop.count(take, "A1", 5);
        shop.count(take, "A1", 3);
        shop.count(take, "B2", 4);
        const Applied applied = StockTakes::Apply(shop.store, take, false);
        QCOMPARE(applied.outcome, Applied::Done);
        QCOMPARE(applied.moved, 1);
        QCOMPARE(shop.stock("A1"), QStringLiteral("5"));
        QCOMPARE(shop.stock("B2"), QStringLiteral("4"));
        const StockMove last = StockLedger::MovesOf(shop.store, "A1").back();
        QCOMPARE(last.reason, QStringLiteral("盘点"));
        QCOMPARE(last.change, std::optional<double>(-2));
        QCOMPARE(last.after, std::optional<double>(5));
        const StockTake done = shop.take(take);
        QCOMPARE(done.state, QStringLiteral("已应用"));
        QCOMPARE(done.lines[0].counted, std::optional<double>(8));
        QCOMPARE(done.lines[0].change, std::optional<double>(-2));
        QCOMPARE(done.lines[1].change, std::optional<double>(0));
        verifyLedgerAddsUp(shop.store);
    }

    // Products not counted: left as they are, or counted as none.
    void uncounted_data() {
        QTest::addColumn<bool>("asZero");
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QString>("c3");
        QTest::newRow("left alone") << false << "4"
                                    << "6";
        QTest::newRow("counted as none") << true << "0"
                                         << "0";
    }
    void uncounted() {
        QFETCH(bool, asZero);
        QFETCH(QString, b2);
        QFETCH(QString, c3);
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(take, "A1", 12);
        QCOMPARE(StockTakes::Apply(shop.store, take, asZero).outcome, Applied::Done);
        QCOMPARE(shop.stock("A1"), QStringLiteral("12"));
        QCOMPARE(shop.stock("B2"), b2);
        QCOMPARE(shop.stock("C3"), c3);
        QCOMPARE(shop.take(take).uncountedAsZero, asZero);
        verifyLedgerAddsUp(shop.store);
    }

    // A typed count replaces the sum; an empty one makes the product not counted.
    void typedCountReplaces() {
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(take, "A1", 3);
        QCOMPARE(StockTakes::Set(shop.store, take, shop.find("A1"), 7).line.counted, std::optional<double>(7));
        QCOMPARE(shop.take(take).lines[0].counted, std::optional<double>(7));
        QCOMPARE(StockTakes::Set(shop.store, take, shop.find("A1"), std::nullopt).outcome, Counted::Done);
        QCOMPARE(shop.take(take).lines[0].counted, std::nullopt);
    }

    // What is refused stores nothing.
    void refusals_data() {
        QTest::addColumn<double>("quantity");
        QTest::newRow("below zero") << -1.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("beyond the largest amount") << 1e300;
    }
    void refusals() {
        QFETCH(double, quantity);
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        QCOMPARE(StockTakes::Add(shop.store, take, shop.find("A1"), quantity).outcome, Counted::BadQuantity);
        QCOMPARE(StockTakes::Set(shop.store, take, shop.find("A1"), quantity).outcome, Counted::BadQuantity);
        QCOMPARE(shop.take(take).lines[0].counted, std::nullopt);
    }

    // A count is applied once; a voided one takes no more counting and applies nothing.
    void appliedOnce() {
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(take, "A1", 9);
        QCOMPARE(StockTakes::Apply(shop.store, take, false).outcome, Applied::Done);
        QCOMPARE(StockTakes::Apply(shop.store, take, false).outcome, Applied::NotCounting);
        QCOMPARE(StockTakes::Add(shop.store, take, shop.find("A1"), 1).outcome, Counted::NotCounting);
        QCOMPARE(shop.stock("A1"), QStringLiteral("9"));

        const qint64 voided = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(voided, "A1", 1);
        QVERIFY(StockTakes::Void(shop.store, voided));
        QCOMPARE(shop.take(voided).state, QStringLiteral("已作废"));
        QCOMPARE(StockTakes::Apply(shop.store, voided, true).outcome, Applied::NotCounting);
        QCOMPARE(shop.stock("A1"), QStringLiteral("9"));
        QCOMPARE(shop.store.takes.Takes().size(), size_t(2));
    }

    // A product deleted while counting is passed over; the others are applied.
    void deletedWhileCounting() {
        Shop shop;
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(take, "A1", 1);
        shop.count(take, "B2", 1);
        QVERIFY(ProductCatalogue::Delete(shop.store, "A1"));
        const Applied applied = StockTakes::Apply(shop.store, take, false);
        QCOMPARE(applied.outcome, Applied::Done);
        QCOMPARE(applied.moved, 1);
        QCOMPARE(applied.missing, 1);
        QCOMPARE(shop.stock("B2"), QStringLiteral("1"));
    }

    // Gains and losses valued at the average cost; a product of unknown cost
    // is counted apart, not valued at nothing.
    void valuedAtCost() {
        Shop shop;
        Supplier supplier{0, QStringLiteral("光明批发"), {}, {}, {}, {}, false};
        QCOMPARE(Suppliers::Add(shop.store, supplier), Suppliers::Outcome::Done);
        Purchases::Draft delivery;
        delivery.supplierId = supplier.id;
        delivery.date = QStringLiteral("2024-03-01");
        delivery.lines = {{"A1", "品A1", 10, 30, std::nullopt, std::nullopt, std::nullopt},
                          {"C3", "品C3", 4, 8, std::nullopt, std::nullopt, std::nullopt}};
        QCOMPARE(Purchases::Save(shop.store, delivery).outcome, Purchases::Result::Saved);
        // The stock before came at unknown cost, so the delivery's cost is the
        // average: A1 20 at 3, C3 10 at 2; B2's cost is unknown.
        const qint64 take = StockTakes::Start(shop.store, QString(), false, QString())->id;
        shop.count(take, "A1", 22);
        shop.count(take, "B2", 3);
        shop.count(take, "C3", 5);
        const StockTakes::Totals before =
            StockTakes::TotalsOf(shop.take(take), false, StockTakes::AverageCosts(shop.store));
        QCOMPARE(before.counted, 3);
        QCOMPARE(before.gain, 2.0);
        QCOMPARE(before.loss, 6.0);
        QCOMPARE(before.gainValue, 6.0);
        QCOMPARE(before.lossValue, 10.0);
        QCOMPARE(before.uncosted, 1);
        QCOMPARE(StockTakes::Apply(shop.store, take, false).outcome, Applied::Done);
        const StockTakes::Totals after =
            StockTakes::TotalsOf(shop.take(take), false, StockTakes::AverageCosts(shop.store));
        QCOMPARE(after.gainValue, 6.0);
        QCOMPARE(after.lossValue, 10.0);
        QCOMPARE(shop.take(take).lines[0].unitCost, std::optional<double>(3));
    }

    void limits_data() {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<int>("outcome");
        const int done = int(LowStock::LimitsOutcome::Done);
        const int bad = int(LowStock::LimitsOutcome::BadNumber);
        QTest::newRow("none") << ""
                              << "" << done;
        QTest::newRow("both") << "5"
                              << " 20 " << done;
        QTest::newRow("lower only") << "5"
                                    << "" << done;
        QTest::newRow("equal") << "5"
                               << "5" << done;
        QTest::newRow("below zero") << "-1"
                                    << "" << bad;
        QTest::newRow("no number") << "abc"
                                   << "" << bad;
        QTest::newRow("infinite") << ""
                                  << "inf" << bad;
        QTest::newRow("beyond the largest amount") << "1e300"
                                                   << "" << bad;
        QTest::newRow("upper below lower") << "10"
                                           << "5" << int(LowStock::LimitsOutcome::UpperBelowLower);
    }
    void limits() {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(int, outcome);
        Shop shop;
        QVERIFY(LowStock::SetLimits(shop.store, "A1", "1", "2") == LowStock::LimitsOutcome::Done);
        QCOMPARE(int(LowStock::SetLimits(shop.store, "A1", lower, upper)), outcome);
        const StockLimits kept = LowStock::LimitsOf(shop.store, "A1");
        if (outcome == int(LowStock::LimitsOutcome::Done)) {
            QCOMPARE(kept.lower, lower.isEmpty() ? std::nullopt : std::optional<double>(lower.toDouble()));
            QCOMPARE(kept.upper, upper.trimmed().isEmpty() ? std::nullopt : std::optional<double>(upper.toDouble()));
        } else { // a refusal keeps what was there
            QCOMPARE(kept.lower, std::optional<double>(1));
            QCOMPARE(kept.upper, std::optional<double>(2));
        }
    }

    // At or below the lower limit, with how many up to the upper one; unlimited stock never.
    void lowStockList() {
        Shop shop;
        QVERIFY(LowStock::SetLimits(shop.store, "A1", "10", "30") == LowStock::LimitsOutcome::Done);
        QVERIFY(LowStock::SetLimits(shop.store, "B2", "3", "") == LowStock::LimitsOutcome::Done);
        QVERIFY(LowStock::SetLimits(shop.store, "C3", "8", "") == LowStock::LimitsOutcome::Done);
        QVERIFY(LowStock::SetLimits(shop.store, "U4", "5", "9") == LowStock::LimitsOutcome::Done);
        std::vector<LowStock::Item> items = LowStock::List(shop.store);
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[0].product.number, QStringLiteral("A1"));
        QCOMPARE(items[0].toOrder, std::optional<double>(20));
        QCOMPARE(items[1].product.number, QStringLiteral("C3"));
        QCOMPARE(items[1].toOrder, std::nullopt);
        QCOMPARE(LowStock::Count(shop.store), 2);
        shop.sell("B2", 2);
        items = LowStock::List(shop.store);
        QCOMPARE(items.size(), size_t(3));
        QCOMPARE(LowStock::Count(shop.store), 3);
        QCOMPARE(items[1].product.number, QStringLiteral("B2"));
        QCOMPARE(items[1].stock, 2.0);
    }

    // The sales page counts the low products whenever a change commits, and
    // may do so while another page walks the products (the window's messages
    // run during long work): the walk below goes on to its end.
    void countDuringAWalk() {
        Shop shop;
        for (int p = 0; p < 300; ++p) // more than the cursor reads at a time
            shop.fixture.add(Tables::kProducts, {QStringLiteral("P%1").arg(p), "水果", "品", "1", "假", "假", "9", ""});
        QVERIFY(LowStock::SetLimits(shop.store, "B2", "5", "") == LowStock::LimitsOutcome::Done);
        int walked = 0;
        RecordLists::EachProduct(shop.store, [&](const Product&) {
            ++walked;
            QCOMPARE(LowStock::Count(shop.store), 1);
        });
        QCOMPARE(walked, 304);
        QCOMPARE(LowStock::List(shop.store).size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestStockTakes)
#include "tst_stocktakes.moc"
