// The stock ledger, without a window: the movement each change of stock
// records, what reconciliation records for changes made by another program,
// and that the ledger adds up to the stored stock after any mix of them.

#include "support/RawSqlite.h"
#include "support/StoreFixture.h"

#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "domain/shop/Categories.h"
#include "domain/shop/ShopSettings.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockLedger.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QTest>

#include <random>

namespace {

// Date written on every sale and return here. shown() leaves dates out, so the expected movement
// strings never carry it.
const QString kDate = QStringLiteral("2024年3月1日");

// Builds a product at price 5 with two 假 text flags and the given stock. Its name is 品 plus the
// number, which saleOf repeats so that sale lines match the catalogue.
Product product(const QString& number, const QString& stock, const QString& category = QStringLiteral("水果")) {
    return {number,
            category,
            QStringLiteral("品") + number,
            QStringLiteral("5"),
            QStringLiteral("假"),
            QStringLiteral("假"),
            stock,
            QString()};
}

// A one-line sale at unit price 5 with the amount computed as text. For example, quantity "3"
// gives amount 15.
Sale saleOf(const QString& number, const QString& quantity) {
    const QString amount = TextForms::numberText(5 * TextForms::toNumber(quantity));
    return {kDate,
            QStringLiteral("李四"),
            QStringLiteral("已结"),
            {{number, QStringLiteral("品") + number, QStringLiteral("5"), quantity, amount, QString()}}};
}

// A movement as the tests compare it: why, change, after ("-" for none).
QString shown(const StockMove& m) {
    // A missing change or after figure prints as "-". For example, selling 3 of an unlimited
    // product shows "销售 -3 -".
    auto figure = [](std::optional<double> v) { return v ? TextForms::numberText(*v) : QStringLiteral("-"); };
    return QStringLiteral("%1 %2 %3").arg(m.reason, figure(m.change), figure(m.after));
}

// Returns the movements as "reason change after" strings in ledger order, so tests can compare
// them to literal lists.
QStringList movesOf(ShopStore& store, const QString& number) {
    QStringList out;
    // Opens the file before reading, because callers may pass a store that CloseAll has closed or
    // that was just constructed.
    store.OpenFile();
    for (const StockMove& m : StockLedger::MovesOf(store, number))
        out << shown(m);
    return out;
}

QString encoded(const QString& plain) {
    // Makes a quoted SQL literal in the stored encoding: the value is encoded by FieldCodec and
    // each single quote is doubled. This way a raw WHERE on 编号 matches what the store wrote.
    return QLatin1Char('\'') + FieldCodec::EncodeField(plain).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Another program changes a product's stock behind ours.
void setStockOutside(const QString& path, const QString& number, const QString& stock) {
    // Writes straight to the file, bypassing ShopStore, so no movement is recorded. The
    // reconciliation tests depend on that gap.
    RawSqlite::exec(
        path, QStringLiteral("UPDATE 商品信息 SET 数量 = %1 WHERE 编号 = %2").arg(encoded(stock), encoded(number)));
}

} // namespace

// After each kind of change, verifyLedgerAddsUp checks that the movements of every product sum to
// its stored stock.
class TestStockLedger : public QObject {
    Q_OBJECT

private slots:
    // What each change of the catalogue and each sale records for A1 (stock 10).
    void eachChangeRecordsItsMovement_data() {
        // The change column selects a branch of the switch below, and moves is A1's full ledger
        // afterwards.
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("moves");
        QTest::newRow("a sale lowers") << 0 << QStringList{"新增商品 10 10", "销售 -3 7"};
        // A sale of 3 takes A1 from 10 to 7, and taking back 2 of them gives 9.
        QTest::newRow("a return raises") << 1 << QStringList{"新增商品 10 10", "销售 -3 7", "退货 2 9"};
        QTest::newRow("an edit of the stock") << 2 << QStringList{"新增商品 10 10", "修改商品 5 15"};
        QTest::newRow("an edit leaving the stock moves nothing") << 3 << QStringList{"新增商品 10 10"};
        // Once A1 is unlimited, neither the edit nor the later sale has an after figure, and the
        // edit has no change figure either.
        QTest::newRow("made unlimited, then sold") << 4 << QStringList{"新增商品 10 10", "修改商品 - -", "销售 -3 -"};
        // Deleting A1, directly or through its category, records the removal of all 10 with no
        // after figure.
        QTest::newRow("deleted") << 5 << QStringList{"新增商品 10 10", "删除商品 -10 -"};
        QTest::newRow("its category deleted") << 6 << QStringList{"新增商品 10 10", "删除商品 -10 -"};
        // Clearing the products table leaves A1 with no movements at all, not even its addition.
        QTest::newRow("the products cleared") << 7 << QStringList{};
    }
    void eachChangeRecordsItsMovement() {
        QFETCH(int, change);
        QFETCH(QStringList, moves);
        StoreFixture shop;
        // Every case starts with A1 added at 10, which records 新增商品 10 10.
        QCOMPARE(ProductCatalogue::Add(shop.store, product("A1", "10")), ProductCatalogue::AddOutcome::Added);
        switch (change) {
        case 0:
            QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "3")).outcome, SalesLedger::CheckoutResult::Done);
            break;
        case 1: {
            QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "3")).outcome, SalesLedger::CheckoutResult::Done);
            // The record is rebuilt from an identical saleOf, because TakeBack takes the sold
            // line's values rather than anything Checkout returned.
            const SaleRecord record = saleOf("A1", "3").records().front();
            QCOMPARE(Returns::TakeBack(shop.store, record, 2, kDate).outcome, Returns::Result::Done);
            break;
        }
        case 2:
            QVERIFY(ProductCatalogue::Modify(shop.store, product("A1", "15")));
            break;
        case 3: {
            // "10.0" is a different text but the same number as the stored 10, so only the name
            // changes and no movement is recorded.
            Product renamed = product("A1", "10.0");
            renamed.name = QStringLiteral("新名");
            QVERIFY(ProductCatalogue::Modify(shop.store, renamed));
            break;
        }
        case 4:
            // kUnlimitedStock as the stock makes A1 unlimited, which row 4 expects to show as
            // "修改商品 - -".
            QVERIFY(ProductCatalogue::Modify(shop.store, product("A1", kUnlimitedStock)));
            QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "3")).outcome, SalesLedger::CheckoutResult::Done);
            break;
        case 5:
            QVERIFY(ProductCatalogue::Delete(shop.store, "A1"));
            break;
        case 6:
            QVERIFY(Categories::DeleteProductCategory(shop.store, QStringLiteral("水果")).committed);
            break;
        case 7:
            QVERIFY(ShopSettings::ClearTable(shop.store, Tables::kProducts));
            break;
        }
        // movesOf opens the file again, so the comparison reads what was committed.
        QCOMPARE(movesOf(shop.store, "A1"), moves);
        verifyLedgerAddsUp(shop.store);
    }

    // A sale of several lines records one movement per line, tied to its record.
    void aSaleRecordsEveryLineWithItsRecord() {
        StoreFixture shop;
        QCOMPARE(ProductCatalogue::Add(shop.store, product("A1", "10")), ProductCatalogue::AddOutcome::Added);
        QCOMPARE(ProductCatalogue::Add(shop.store, product("B1", "4")), ProductCatalogue::AddOutcome::Added);
        // The sale lines are A1 1, B1 2 and A1 2, so A1 moves 10 to 9 and then to 7, one movement
        // per line in order.
        Sale sale = saleOf("A1", "1");
        sale.lines.push_back(saleOf("B1", "2").lines.front());
        sale.lines.push_back(saleOf("A1", "2").lines.front());
        QCOMPARE(SalesLedger::Checkout(shop.store, sale).outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(movesOf(shop.store, "A1"), (QStringList{"新增商品 10 10", "销售 -1 9", "销售 -2 7"}));
        // Joins each movement to its sale record by rowid, in movement order, so row 1 belongs to
        // the second line, B1.
        const auto rows = RawSqlite::rows(shop.databasePath(), QStringLiteral("SELECT m.product_number, s.数量 FROM "
                                                                              "xssj_stock_move m JOIN 销售记录 s ON "
                                                                              "s.rowid = m.sale_rowid ORDER BY m.id"));
        QCOMPARE(rows.size(), 3);
        // The stored quantity is encoded and is decoded here before comparing.
        QCOMPARE(FieldCodec::DecodeField(rows[1][1]), QStringLiteral("2")); // B1's line
        QCOMPARE(rows[1][0], QStringLiteral("B1"));
        verifyLedgerAddsUp(shop.store);
    }

    // A refused sale leaves no movement behind.
    void aRefusedSaleRecordsNothing() {
        StoreFixture shop;
        shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "10", "10", ""});
        QCOMPARE(ProductCatalogue::Add(shop.store, product("A1", "10")), ProductCatalogue::AddOutcome::Added);
        Sale sale = saleOf("A1", "3");
        sale.customer = QStringLiteral("张三");
        sale.method = QStringLiteral("代扣");
        // Paying by 代扣 for 张三 is refused with BalanceShort, and A1 keeps only the movement of its
        // addition.
        QCOMPARE(SalesLedger::Checkout(shop.store, sale).outcome, SalesLedger::CheckoutResult::BalanceShort);
        QCOMPARE(movesOf(shop.store, "A1"), QStringList{"新增商品 10 10"});
    }

    // The store tells each table a committed change touched, once, and nothing of a refused one.
    void committedChangesAreAnnouncedPerTable() {
        StoreFixture shop;
        shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "10", "10", ""});
        // Opening before the hook is set makes the store create its own tables now, so their
        // creation is not among the announcements.
        shop.store.OpenFile(); // its own tables made first
        QStringList told;
        // Collects every table name the store announces. The lists are sorted before comparing
        // because their order is not checked.
        shop.store.changed = [&](const QString& table) { told << table; };
        QCOMPARE(ProductCatalogue::Add(shop.store, product("A1", "10")), ProductCatalogue::AddOutcome::Added);
        told.sort();
        // Adding a product touches the product table and the store's own level and move tables,
        // each of them once.
        QCOMPARE(told, (QStringList{"xssj_stock_level", "xssj_stock_move", "商品信息"}));
        told.clear();
        Sale sale = saleOf("A1", "3");
        sale.customer = QStringLiteral("张三");
        sale.method = QStringLiteral("代扣");
        QCOMPARE(SalesLedger::Checkout(shop.store, sale).outcome, SalesLedger::CheckoutResult::BalanceShort);
        // The refused checkout announces nothing.
        QCOMPARE(told, QStringList{});
        // A quantity of 1 for 5 lets the same customer's 代扣 sale commit.
        sale.lines.front().quantity = QStringLiteral("1");
        sale.lines.front().amount = QStringLiteral("5");
        QCOMPARE(SalesLedger::Checkout(shop.store, sale).outcome, SalesLedger::CheckoutResult::Done);
        told.sort();
        // The committed sale touches six tables, including the customer table and the sale cost
        // table.
        QCOMPARE(told, (QStringList{"xssj_sale_cost", "xssj_stock_level", "xssj_stock_move", "商品信息", "客户资料",
                                    "销售记录"}));
    }

    // What another program did is recorded before our own change, and at the next open.
    void changesMadeOutsideAreReconciled() {
        StoreFixture shop;
        QCOMPARE(ProductCatalogue::Add(shop.store, product("A1", "10")), ProductCatalogue::AddOutcome::Added);
        QCOMPARE(ProductCatalogue::Add(shop.store, product("B1", "4")), ProductCatalogue::AddOutcome::Added);
        QCOMPARE(ProductCatalogue::Add(shop.store, product("C1", "6")), ProductCatalogue::AddOutcome::Added);
        // Closes everything so that the raw writes below go to a file the store holds nothing open
        // on.
        shop.store.CloseAll();

        // An earlier installation sells 2 of A1, deletes B1 and adds D1.
        setStockOutside(shop.databasePath(), "A1", "8");
        RawSqlite::exec(shop.databasePath(), QStringLiteral("DELETE FROM 商品信息 WHERE 编号 = %1").arg(encoded("B1")));
        // D1 is written as raw row texts through the fixture, so it gets no 新增商品 movement.
        shop.add(Tables::kProducts, product("D1", "3").texts());
        // A sale of C1 by our program meets a stock another one changed first.
        setStockOutside(shop.databasePath(), "C1", "5");
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("C1", "1")).outcome, SalesLedger::CheckoutResult::Done);
        // Before selling, the store sees that C1's stored 5 differs from the ledger's 6, so it
        // records 外部修改 -1 5 and then the sale from 5 to 4.
        QCOMPARE(movesOf(shop.store, "C1"), (QStringList{"新增商品 6 6", "外部修改 -1 5", "销售 -1 4"}));

        // A fresh ShopStore on the same file reconciles every product when PrepareOwnTables runs.
        ShopStore reopened(shop.databasePath());
        const OwnTablesReport& report = reopened.PrepareOwnTables();
        QCOMPARE(report.state, OwnTablesReport::Ready);
        // Three outside moves are found: A1 from 10 to 8, B1 gone and D1 new. C1 was already
        // reconciled at checkout.
        QCOMPARE(report.outsideMoves, 3);
        QCOMPARE(movesOf(reopened, "A1"), (QStringList{"新增商品 10 10", "外部修改 -2 8"}));
        // The deleted B1 records the loss of its whole stock of 4 with no after figure.
        QCOMPARE(movesOf(reopened, "B1"), (QStringList{"新增商品 4 4", "外部修改 -4 -"}));
        // D1 is first seen as an outside change from nothing to 3.
        QCOMPARE(movesOf(reopened, "D1"), (QStringList{"外部修改 3 3"}));
        verifyLedgerAddsUp(reopened);
        // Nothing changed since: the next open records nothing.
        ShopStore again(shop.databasePath());
        // The ledger already matches the file, so this open finds nothing to reconcile.
        QCOMPARE(again.PrepareOwnTables().outsideMoves, 0);
    }

    // Sales, returns, edits, deletes and another program's changes in a random
    // order (a fixed seed): the ledger always adds up to the stored stock.
    void theLedgerAddsUpAfterAnyMix() {
        StoreFixture shop;
        // A fixed seed makes the 200 steps the same on every run.
        std::mt19937 random(20261213);
        // Returns a value from 0 to n-1 by modulo. For example, pick(4) gives 0 to 3.
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        const QStringList numbers{"A1", "A2", "A3", "A4", "A5"};
        for (const QString& n : numbers)
            QCOMPARE(ProductCatalogue::Add(shop.store, product(n, "50")), ProductCatalogue::AddOutcome::Added);
        std::vector<SaleRecord> sold;
        for (int step = 0; step < 200; ++step) {
            const QString number = numbers[pick(numbers.size())];
            // Cases 0 and 1 both sell, so sales are about twice as likely as each other step.
            switch (pick(7)) {
            case 0:
            case 1: {
                // Sells 1 to 4. Only sales that Checkout reports as Done are kept as candidates
                // for returns.
                const Sale sale = saleOf(number, QString::number(1 + pick(4)));
                if (SalesLedger::Checkout(shop.store, sale).outcome == SalesLedger::CheckoutResult::Done)
                    sold.push_back(sale.records().front());
                break;
            }
            case 2:
                if (!sold.empty()) {
                    const SaleRecord record = sold[pick(int(sold.size()))];
                    // Takes back one unit only while some of the record is still returnable, so
                    // TakeBack is expected to succeed.
                    const double left = Returns::Returnable(shop.store, record);
                    if (TextForms::isPositive(left))
                        QCOMPARE(Returns::TakeBack(shop.store, record, 1, kDate).outcome, Returns::Result::Done);
                }
                break;
            case 3:
                // The result is ignored because the product may be deleted at this point. The new
                // stock is 0 to 79.
                ProductCatalogue::Modify(shop.store, product(number, QString::number(pick(80))));
                break;
            case 4:
                // Deletes the product if it exists and adds it back otherwise, with a stock of 0
                // to 29.
                if (ProductCatalogue::Find(shop.store, number))
                    QVERIFY(ProductCatalogue::Delete(shop.store, number));
                else
                    QCOMPARE(ProductCatalogue::Add(shop.store, product(number, QString::number(pick(30)))),
                             ProductCatalogue::AddOutcome::Added);
                break;
            case 5:
                // Closes the store before the raw write, and the next operation through it must
                // reconcile the outside change.
                shop.store.CloseAll();
                setStockOutside(shop.databasePath(), number, QString::number(pick(60)));
                break;
            case 6: { // another program opens, changes, and ours starts again
                shop.store.CloseAll();
                setStockOutside(shop.databasePath(), number, QString::number(pick(60)));
                // Simulates a restart: a new store on the file reconciles on PrepareOwnTables, and
                // its ledger must then add up.
                ShopStore restarted(shop.databasePath());
                QCOMPARE(restarted.PrepareOwnTables().state, OwnTablesReport::Ready);
                verifyLedgerAddsUp(restarted);
                break;
            }
            }
        }
        // A final reopen reconciles any outside change left from the last steps before the ledger
        // is checked.
        ShopStore last(shop.databasePath());
        QCOMPARE(last.PrepareOwnTables().state, OwnTablesReport::Ready);
        verifyLedgerAddsUp(last);
    }
};

QTEST_GUILESS_MAIN(TestStockLedger)
#include "tst_stockledger.moc"
