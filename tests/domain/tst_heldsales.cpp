// Carts parked at the till: stored with their lines and customer, kept across
// a restart, moving no stock, and taken back against the catalogue as it is
// then (a product deleted, a price changed, stock sold meanwhile).

#include "support/StoreFixture.h"

#include "domain/sales/HeldSales.h"
#include "domain/stock/ProductCatalogue.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QTest>

namespace {

// Three products: A1 has "3" in its seventh field, the field the stock case later sets to "1".
void seed(StoreFixture& shop) {
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"C1", "杂货", "电池", "2", "假", "真", "0", ""});
}

// Each amount is price × quantity: 5×2 = 10, 3.5×3 = 10.5, 2×4 = 8; the cart total is 28.5.
const std::vector<SaleLine> kLines = {{"A1", "苹果", "5", "2", "10", "大个的"},
                                      {"B1", "可乐", "3.5", "3", "10.5", ""},
                                      {"C1", "电池", "2", "4", "8", ""}};

} // namespace

class TestHeldSales : public QObject {
    Q_OBJECT

private slots:
    void parkedCartsOutliveTheProgram() {
        StoreFixture shop;
        seed(shop);
        QVERIFY(HeldSales::Park(shop.store, QStringLiteral("张三"), QStringLiteral("去拿鸡蛋"), kLines,
                                QStringLiteral("2026-12-13 10:00:00")));
        QVERIFY(HeldSales::Park(shop.store, QStringLiteral("散客"), QString(), {kLines[1]},
                                QStringLiteral("2026-12-13 10:05:00")));
        // The stock field of every product is recorded before any restart, so the check after
        // reopening shows that parking moved no stock.
        const QStringList stocks = shop.storedField(Tables::kProducts, QStringLiteral("数量"));
        // Everything is closed and the same file is opened by a new ShopStore, so the parked carts
        // must come from the file, not from memory.
        shop.store.CloseAll();

        ShopStore restarted(shop.databasePath());
        const std::vector<HeldCart> carts = HeldSales::List(restarted);
        // Carts come back in the order they were parked, so index 0 is the first one parked.
        QCOMPARE(carts.size(), size_t(2));
        QCOMPARE(carts[0].customer, QStringLiteral("张三"));
        QCOMPARE(carts[0].note, QStringLiteral("去拿鸡蛋"));
        QCOMPARE(carts[0].heldAt, QStringLiteral("2026-12-13 10:00:00"));
        QCOMPARE(carts[0].lines.size(), size_t(3));
        QCOMPARE(carts[0].lines[0].remark, QStringLiteral("大个的"));
        // 10 + 10.5 + 8 = 28.5 for the first cart, and the second holds only B1's 10.5.
        QCOMPARE(HeldSales::TotalOf(carts[0]), 28.5);
        QCOMPARE(HeldSales::TotalOf(carts[1]), 10.5);
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), stocks); // no stock moved
    }

    void anEmptyCartIsNotParked() {
        StoreFixture shop;
        // Parking an empty cart fails, and nothing is stored.
        QVERIFY(!HeldSales::Park(shop.store, QStringLiteral("张三"), QString(), {}, QStringLiteral("2026-12-13")));
        QVERIFY(HeldSales::List(shop.store).empty());
    }

    // meanwhile names what happens to A1 between parking and taking back; the other columns are
    // the expected numbers, prices and change messages.
    void takenBackAsTheCatalogueStandsNow_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("nothing changed") << QString() << QStringList{"A1", "B1", "C1"} << QStringList{"5", "3.5", "2"}
                                         << QStringList();
        // A deleted product drops out of the lines and is reported; the other lines come back.
        QTest::newRow("a product deleted") << "delete" << QStringList{"B1", "C1"} << QStringList{"3.5", "2"}
                                           << QStringList{QStringLiteral("“苹果”已从商品信息里删除，没有取回")};
        // A1 comes back at the catalogue's new price of 6, and the change is reported.
        QTest::newRow("a price changed") << "price" << QStringList{"A1", "B1", "C1"} << QStringList{"6", "3.5", "2"}
                                         << QStringList{QStringLiteral("“苹果”的单价已从 5 改为 6")};
        // A1 still comes back with its full quantity of 2; only a warning is added that stock is
        // 1.
        QTest::newRow("stock sold meanwhile")
            << "stock" << QStringList{"A1", "B1", "C1"} << QStringList{"5", "3.5", "2"}
            << QStringList{QStringLiteral("“苹果”库存只有 1，少于取回的 2")};
    }
    void takenBackAsTheCatalogueStandsNow() {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, changes);
        StoreFixture shop;
        seed(shop);
        QVERIFY(HeldSales::Park(shop.store, QStringLiteral("张三"), QStringLiteral("稍等"), kLines,
                                QStringLiteral("2026-12-13 10:00:00")));
        // The product is looked up first, so the price and stock cases change one field of a copy
        // and write it back with Modify.
        std::optional<Product> apple = ProductCatalogue::Find(shop.store, QStringLiteral("A1"));
        QVERIFY(apple);
        if (meanwhile == QLatin1String("delete")) {
            QVERIFY(ProductCatalogue::Delete(shop.store, QStringLiteral("A1")));
        } else if (meanwhile == QLatin1String("price")) {
            apple->price = QStringLiteral("6");
            QVERIFY(ProductCatalogue::Modify(shop.store, *apple));
        } else if (meanwhile == QLatin1String("stock")) {
            apple->stock = QStringLiteral("1");
            QVERIFY(ProductCatalogue::Modify(shop.store, *apple));
        }
        // Only one cart is parked, so the front of the list is that cart.
        const qint64 id = HeldSales::List(shop.store).front().id;
        const HeldSales::TakenBack taken = HeldSales::TakeBack(shop.store, id);
        QVERIFY(taken.found);
        QCOMPARE(taken.customer, QStringLiteral("张三"));
        QCOMPARE(taken.note, QStringLiteral("稍等"));
        QStringList takenNumbers, takenPrices;
        for (const SaleLine& line : taken.lines) {
            takenNumbers << line.number;
            takenPrices << line.price;
            // Amounts are worked out again from the price in force now: for the price case, 6 × 2
            // = 12.
            QCOMPARE(TextForms::toNumber(line.amount),
                     TextForms::toNumber(line.price) * TextForms::toNumber(line.quantity));
        }
        QCOMPARE(takenNumbers, numbers);
        QCOMPARE(takenPrices, prices);
        QCOMPARE(taken.changes, changes);
        QVERIFY(HeldSales::List(shop.store).empty());        // taken out of the parked ones
        QVERIFY(!HeldSales::TakeBack(shop.store, id).found); // and only once
    }

    void removed() {
        StoreFixture shop;
        seed(shop);
        QVERIFY(HeldSales::Park(shop.store, QStringLiteral("张三"), QString(), kLines, QStringLiteral("2026-12-13")));
        const qint64 id = HeldSales::List(shop.store).front().id;
        QVERIFY(HeldSales::Remove(shop.store, id));
        QVERIFY(HeldSales::List(shop.store).empty());
        // Removing a cart also removes its lines from the line table, not only the cart's own
        // record.
        QCOMPARE(readRawRecords(shop.databasePath(), QStringLiteral("xssj_held_line")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHeldSales)
#include "tst_heldsales.moc"
