// Checkout without a window: what it stores, what it refuses, that a failure
// stores nothing, and that the stock texts it writes are exactly those of
// lowering the stock line by line.

#include "support/StoreFixture.h"

#include "domain/PaymentMethod.h"
#include "domain/SalesLedger.h"
#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QTest>

namespace {

// A small shop: A1 twice (two records share the number), an unlimited
// product, one that may go below zero, and two customers.
void seed(StoreFixture& shop) {
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "10", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "0.3", "第二条"});
    shop.add(Tables::kProducts, {"C1", "杂货", "大米", "12.50", "假", "真", "1", ""});
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "300", "100", ""});
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
}

SaleLine line(const QString& number, const QString& price, const QString& quantity, const QString& amount,
              const QString& remark = {}) {
    return {number, QStringLiteral("品") + number, price, quantity, amount, remark};
}

Sale saleOf(const QString& customer, const QString& method, const std::vector<SaleLine>& lines) {
    return {QStringLiteral("2024-03-15 14:30:05"), customer, method, lines};
}

// Lowering the stock as it was done line by line, each line walking every
// record with its number: the yardstick for the one walk checkout makes.
void lowerLineByLine(const QString& path, const std::vector<SaleLine>& lines) {
    SqliteDB db;
    SqliteTable products;
    if (!db.Open(path) || !products.Open(Tables::kProducts, db))
        qFatal("cannot open the products");
    for (const SaleLine& l : lines) {
        for (int n = 1; n <= products.RecordCount(); ++n) {
            products.GoTo(n);
            if (readPlain(products, ProductField::kNumber) != l.number)
                continue;
            const QString stock = readPlain(products, ProductField::kStock);
            products.BeginEdit();
            writePlain(products, ProductField::kStock,
                       stock == kUnlimitedStock
                           ? stock
                           : TextForms::numberText(TextForms::toNumber(stock) - TextForms::toNumber(l.quantity)));
            products.Update();
        }
    }
}

} // namespace

class TestSalesLedger : public QObject {
    Q_OBJECT

private slots:
    void checkoutStoresTheSale_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("balance");
        QTest::newRow("现款") << "李四" << int(PaymentMethod::Cash) << "0";
        QTest::newRow("记账") << "李四" << int(PaymentMethod::OnAccount) << "0";
        QTest::newRow("代扣 lowers the balance by the total") << "张三" << int(PaymentMethod::Prepaid) << "80.5";
    }
    void checkoutStoresTheSale() {
        QFETCH(QString, customer);
        QFETCH(int, method);
        QFETCH(QString, balance);
        StoreFixture shop;
        seed(shop);
        const QString state = storedText(PaymentMethod(method));
        const Sale sale =
            saleOf(customer, state,
                   {line("A1", "5", "2", "10", "红"), line("B1", "3.5", "1", "3.5"), line("C1", "6", "1", "6")});

        const SalesLedger::CheckoutResult result = SalesLedger::Checkout(shop.store, sale);

        QCOMPARE(result.outcome, SalesLedger::CheckoutResult::Done);
        const QList<StoredRecord> records = shop.stored(Tables::kSales);
        QCOMPARE(records.size(), 3);
        const std::vector<SaleRecord> expected = sale.records();
        for (int i = 0; i < records.size(); ++i) {
            QStringList texts;
            for (const QString& field : Tables::fieldsOf(Tables::kSales))
                texts << records[i].value(field);
            QCOMPARE(texts, expected[i].texts());
            QCOMPARE(records[i].value(SaleField::kMethod), state);
        }
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kStock),
                 QStringList({"8", "*999999*", "-1.7", "0"}));
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft),
                 QStringList({customer == QStringLiteral("张三") ? balance : QStringLiteral("100"), "0"}));
        QVERIFY(!shop.store.salesTable.IsOpen()); // every cursor it used is closed again
        QVERIFY(!shop.store.productsTable.IsOpen());
        QVERIFY(!shop.store.customersTable.IsOpen());
    }

    void refusedOrFailedCheckoutStoresNothing_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refuseSql");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("storedBalance");
        QTest::newRow("代扣, no such customer") << "王五"
                                                << "1"
                                                << "" << int(SalesLedger::CheckoutResult::CustomerMissing) << "";
        QTest::newRow("代扣, balance short") << "张三"
                                             << "100.01"
                                             << "" << int(SalesLedger::CheckoutResult::BalanceShort) << "100";
        QTest::newRow("stock cannot be written")
            << "张三"
            << "5"
            << "CREATE TRIGGER refuse BEFORE UPDATE ON 商品信息 BEGIN SELECT RAISE(ABORT, 'no'); END"
            << int(SalesLedger::CheckoutResult::Failed) << "100";
        QTest::newRow("sales cannot be written")
            << "张三"
            << "5"
            << "CREATE TRIGGER refuse BEFORE INSERT ON 销售记录 BEGIN SELECT RAISE(ABORT, 'no'); END"
            << int(SalesLedger::CheckoutResult::Failed) << "100";
    }
    void refusedOrFailedCheckoutStoresNothing() {
        QFETCH(QString, customer);
        QFETCH(QString, amount);
        QFETCH(QString, refuseSql);
        QFETCH(int, outcome);
        QFETCH(QString, storedBalance);
        StoreFixture shop;
        seed(shop);
        if (!refuseSql.isEmpty())
            executeOnFile(shop.databasePath(), refuseSql);
        const QList<StoredRecord> productsBefore = shop.stored(Tables::kProducts);
        const QList<StoredRecord> customersBefore = shop.stored(Tables::kCustomers);

        const SalesLedger::CheckoutResult result = SalesLedger::Checkout(
            shop.store, saleOf(customer, PaymentState::kPrepaid, {line("A1", amount, "1", amount)}));

        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.storedBalance, storedBalance);
        QVERIFY(shop.stored(Tables::kSales).isEmpty());
        QCOMPARE(shop.stored(Tables::kProducts), productsBefore);
        QCOMPARE(shop.stored(Tables::kCustomers), customersBefore);
    }

    void aBalanceThatJustCoversIsTakenToZero() {
        StoreFixture shop;
        seed(shop);
        const auto result =
            SalesLedger::Checkout(shop.store, saleOf("张三", PaymentState::kPrepaid,
                                                     {line("A1", "60", "1", "60"), line("C1", "40", "1", "40")}));
        QCOMPARE(result.outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft).first(), QStringLiteral("0"));
    }

    // Repeated numbers, numbers that round, records that share a number,
    // unlimited stock stored in a form the codec reads but does not write:
    // the stored bytes are those of lowering line by line.
    void stockTextsMatchLoweringLineByLine_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("one line") << QStringList{"A1"} << QStringList{"1"};
        QTest::newRow("a number twice, in order") << QStringList{"A1", "C1", "A1"} << QStringList{"0.1", "1", "0.2"};
        QTest::newRow("tenths that round") << QStringList{"A1", "A1", "A1"} << QStringList{"0.1", "0.1", "0.1"};
        QTest::newRow("thirds") << QStringList{"A1", "A1"} << QStringList{"0.3333333333333", "0.6666666666667"};
        QTest::newRow("unlimited and large") << QStringList{"B1", "A1"} << QStringList{"5", "1e+015"};
        QTest::newRow("below zero") << QStringList{"C1", "C1"} << QStringList{"0.7", "0.7"};
    }
    void stockTextsMatchLoweringLineByLine() {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, quantities);
        std::vector<SaleLine> lines;
        for (int i = 0; i < numbers.size(); ++i)
            lines.push_back(line(numbers[i], "1", quantities[i], quantities[i]));

        StoreFixture shop;
        seed(shop);
        // The unlimited record stored with a lower-case body, as earlier files may hold it.
        const QString encoded = FieldCodec::EncodeField(kUnlimitedStock);
        const QString lowerBody = encoded.left(encoded.size() - 9).toLower() + encoded.right(9);
        executeOnFile(shop.databasePath(),
                      QStringLiteral("UPDATE 商品信息 SET 数量 = '%1' WHERE rowid = 2").arg(lowerBody));
        QTemporaryDir other;
        const QString yardstick = other.filePath(QStringLiteral("xssj.db"));
        QVERIFY(QFile::copy(shop.databasePath(), yardstick));

        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("李四", PaymentState::kSettled, lines)).outcome,
                 SalesLedger::CheckoutResult::Done);
        lowerLineByLine(yardstick, lines);

        QCOMPARE(readRawRecords(shop.databasePath(), Tables::kProducts), readRawRecords(yardstick, Tables::kProducts));
    }
};

QTEST_GUILESS_MAIN(TestSalesLedger)
#include "tst_salesledger.moc"
