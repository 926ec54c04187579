// Checkout without a window: what it stores, what it refuses, that a failure
// stores nothing, and that the stock texts it writes are exactly those of
// lowering the stock line by line.

#include "support/StoreFixture.h"

#include "domain/sales/PaymentMethod.h"
#include "domain/sales/SalesLedger.h"
#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"
#include "util/TextForms.h"

#include <QTest>

namespace {

// A small shop: A1 twice (two records share the number), an unlimited
// product, one that may go below zero, and two customers.
void seed(StoreFixture& shop) {
    // Both A1 records, stock 10 and 0.3, are lowered by any sale of A1; the second reaching -1.7
    // in checkoutStoresTheSale shows the walk does not stop at the first match.
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "10", ""});
    // B1's stock text is the one Checkout and lowerLineByLine leave as it is, and the tests expect
    // it back unchanged after every sale.
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "0.3", "第二条"});
    // C1's stock of 1 falls to 0 after the one-unit sale in checkoutStoresTheSale, and below zero
    // in the "below zero" stock row (1 - 0.7 - 0.7).
    shop.add(Tables::kProducts, {"C1", "杂货", "大米", "12.50", "假", "真", "1", ""});
    // 张三 is the customer with a balance: 300 paid in and 100 left, which the 代扣 rows lower or
    // refuse against.
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "300", "100", ""});
    // 李四 has nothing left, so sales to 李四 only use methods that leave the balance alone.
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
}

// The name is built from the number, and the amount is passed in rather than worked out from price
// and quantity.
SaleLine line(const QString& number, const QString& price, const QString& quantity, const QString& amount,
              const QString& remark = {}) {
    return {number, QStringLiteral("品") + number, price, quantity, amount, remark};
}

// Every sale carries the same timestamp, so the records Checkout stores can be compared text for
// text with sale.records().
Sale saleOf(const QString& customer, const QString& method, const std::vector<SaleLine>& lines) {
    return {QStringLiteral("2024-03-15 14:30:05"), customer, method, lines};
}

// Lowering the stock as it was done line by line, each line walking every
// record with its number: the yardstick for the one walk checkout makes.
void lowerLineByLine(const QString& path, const std::vector<SaleLine>& lines) {
    // This is a connection of its own on the copied file, so the yardstick never touches the
    // database Checkout wrote.
    SqliteDB db;
    SqliteTable products;
    if (!db.Open(path) || !products.Open(Tables::kProducts, db))
        qFatal("cannot open the products");
    for (const SaleLine& l : lines) {
        // Record numbers run from 1 to RecordCount, and GoTo is called before each record is read.
        for (int n = 1; n <= products.RecordCount(); ++n) {
            products.GoTo(n);
            if (readPlain(products, ProductField::kNumber) != l.number)
                continue;
            // The stock is read decoded, and an unlimited stock is written back as read, so a
            // record stored in another encoded form ends up the way writePlain writes it;
            // Checkout's bytes must match that as well.
            const QString stock = readPlain(products, ProductField::kStock);
            products.BeginEdit();
            writePlain(products, ProductField::kStock,
                       stock == kUnlimitedStock
                           ? stock
                           : TextForms::numberText(TextForms::toNumber(stock) - TextForms::toNumber(l.quantity)));
            // There is one Update per matching record per line, so a number sold on two lines is
            // written twice, each time from the text the previous write left.
            products.Update();
        }
    }
}

} // namespace

class TestSalesLedger : public QObject {
    Q_OBJECT

private slots:
    // Each row pays for the same three lines by one method; only 代扣 may change a balance, and only
    // 张三 has one to change.
    void checkoutStoresTheSale_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("balance");
        // Paid in cash by 李四: 李四 stays at 0 and 张三 keeps 100.
        QTest::newRow("现款") << "李四" << int(PaymentMethod::Cash) << "0";
        QTest::newRow("记账") << "李四" << int(PaymentMethod::OnAccount) << "0";
        // The total is 10 + 3.5 + 6 = 19.5, and 张三's 100 less that leaves 80.5.
        QTest::newRow("代扣 lowers the balance by the total") << "张三" << int(PaymentMethod::Prepaid) << "80.5";
    }
    void checkoutStoresTheSale() {
        QFETCH(QString, customer);
        QFETCH(int, method);
        QFETCH(QString, balance);
        StoreFixture shop;
        seed(shop);
        // The method is stored as the text storedText gives for it, and every stored record must
        // carry that same text.
        const QString state = storedText(PaymentMethod(method));
        const Sale sale =
            saleOf(customer, state,
                   {line("A1", "5", "2", "10", "红"), line("B1", "3.5", "1", "3.5"), line("C1", "6", "1", "6")});

        const SalesLedger::CheckoutResult result = SalesLedger::Checkout(shop.store, sale);

        QCOMPARE(result.outcome, SalesLedger::CheckoutResult::Done);
        // There is one record per line, three in all, compared in line order.
        const QList<StoredRecord> records = shop.stored(Tables::kSales);
        QCOMPARE(records.size(), 3);
        const std::vector<SaleRecord> expected = sale.records();
        for (int i = 0; i < records.size(); ++i) {
            QStringList texts;
            // Fields are read in Tables::fieldsOf order, which texts() must follow too for the
            // comparison to hold.
            for (const QString& field : Tables::fieldsOf(Tables::kSales))
                texts << records[i].value(field);
            QCOMPARE(texts, expected[i].texts());
            QCOMPARE(records[i].value(SaleField::kMethod), state);
        }
        // Stocks in record order: A1 at 10 - 2, B1 unlimited and unchanged, the second A1 at 0.3 -
        // 2, and C1 at 1 - 1.
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kStock),
                 QStringList({"8", "*999999*", "-1.7", "0"}));
        // For 李四 both customers keep their seeded balances; for 张三 the first balance becomes the
        // row's value.
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft),
                 QStringList({customer == QStringLiteral("张三") ? balance : QStringLiteral("100"), "0"}));
        QVERIFY(!shop.store.salesTable.IsOpen()); // every cursor it used is closed again
        QVERIFY(!shop.store.productsTable.IsOpen());
        QVERIFY(!shop.store.customersTable.IsOpen());
    }

    // Each row must end with no sale stored and with the products and customers exactly as seeded,
    // whatever stage refuses.
    void refusedOrFailedCheckoutStoresNothing_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refuseSql");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("storedBalance");
        // 王五 is not among this file's seeded customers, so a 代扣 sale has no balance to draw on,
        // and storedBalance stays empty.
        QTest::newRow("代扣, no such customer") << "王五"
                                                << "1"
                                                << "" << int(SalesLedger::CheckoutResult::CustomerMissing) << "";
        // 100.01 against 100 left is short by 0.01; an equal total passes (see
        // aBalanceThatJustCoversIsTakenToZero). storedBalance reports the 100 that was found.
        QTest::newRow("代扣, balance short") << "张三"
                                             << "100.01"
                                             << "" << int(SalesLedger::CheckoutResult::BalanceShort) << "100";
        // The trigger aborts every product update, so the stock write fails; the balance has been
        // read by then, as storedBalance shows.
        QTest::newRow("stock cannot be written")
            << "张三"
            << "5"
            << "CREATE TRIGGER refuse BEFORE UPDATE ON 商品信息 BEGIN SELECT RAISE(ABORT, 'no'); END"
            << int(SalesLedger::CheckoutResult::Failed) << "100";
        // Here the stock writes can succeed and only the sales insert fails, yet the products must
        // still equal productsBefore, so those writes may not remain.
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
        // The snapshots are taken after the trigger is in place and compare whole records, not
        // single fields.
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

    // An old file's number texts that read as infinity never come back as "inf".
    void numbersBeyondTheLargestAmountRefuseTheSale_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("method");
        // 1e400 overflows a double. With 已结 no balance is looked at, so only the stock can refuse
        // the sale.
        QTest::newRow("stock 1e400") << "1e400"
                                     << "100"
                                     << "已结";
        // With 代扣 and an ordinary stock of 10, the overflowing balance alone must refuse it.
        QTest::newRow("balance 1e+400") << "10"
                                        << "1e+400"
                                        << "代扣";
    }
    void numbersBeyondTheLargestAmountRefuseTheSale() {
        QFETCH(QString, stock);
        QFETCH(QString, balance);
        QFETCH(QString, method);
        StoreFixture shop;
        // The sixth field is 真, as for C1 in seed, so the refusal cannot come from the stock
        // running short.
        shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "真", stock, ""});
        shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "300", balance, ""});
        const auto result = SalesLedger::Checkout(shop.store, saleOf("张三", method, {line("A1", "5", "1", "5")}));
        QCOMPARE(result.outcome, SalesLedger::CheckoutResult::BeyondLargestAmount);
        QVERIFY(shop.stored(Tables::kSales).isEmpty());
        // The stored texts come back exactly as seeded, not rewritten as a number.
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kStock), QStringList{stock});
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft), QStringList{balance});
    }

    void aBalanceThatJustCoversIsTakenToZero() {
        StoreFixture shop;
        seed(shop);
        // 60 + 40 = 100, exactly 张三's balance, so the sale passes where 100.01 against the same
        // balance was short.
        const auto result =
            SalesLedger::Checkout(shop.store, saleOf("张三", PaymentState::kPrepaid,
                                                     {line("A1", "60", "1", "60"), line("C1", "40", "1", "40")}));
        QCOMPARE(result.outcome, SalesLedger::CheckoutResult::Done);
        // The first customer is 张三, and the text must read exactly "0".
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft).first(), QStringLiteral("0"));
    }

    // Repeated numbers, numbers that round, records that share a number,
    // unlimited stock stored in a form the codec reads but does not write:
    // the stored bytes are those of lowering line by line.
    void stockTextsMatchLoweringLineByLine_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("one line") << QStringList{"A1"} << QStringList{"1"};
        // A1 appears twice with C1 between, so the second A1 line must start from the text the
        // first one left (10 - 0.1, then minus 0.2), for both A1 records.
        QTest::newRow("a number twice, in order") << QStringList{"A1", "C1", "A1"} << QStringList{"0.1", "1", "0.2"};
        QTest::newRow("tenths that round") << QStringList{"A1", "A1", "A1"} << QStringList{"0.1", "0.1", "0.1"};
        // These thirds sum to one only approximately; the yardstick subtracts them one at a time.
        QTest::newRow("thirds") << QStringList{"A1", "A1"} << QStringList{"0.3333333333333", "0.6666666666667"};
        // B1 is the rewritten unlimited record and stays unlimited, while 1e+012 takes A1 far
        // below zero, whose stored text must be the one numberText gives.
        QTest::newRow("unlimited and large") << QStringList{"B1", "A1"} << QStringList{"5", "1e+012"};
        // C1 goes from 1 to 0.3 and then below zero, which C1's sixth field allows.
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
        // All of the encoded unlimited stock except its last nine characters is lowercased, giving
        // a text the codec reads but does not write.
        const QString lowerBody = encoded.left(encoded.size() - 9).toLower() + encoded.right(9);
        // rowid 2 is B1, the second record seed adds.
        executeOnFile(shop.databasePath(),
                      QStringLiteral("UPDATE 商品信息 SET 数量 = '%1' WHERE rowid = 2").arg(lowerBody));
        QTemporaryDir other;
        // The yardstick copy is taken after the rewrite and before checkout, so both files start
        // from the same bytes.
        const QString yardstick = other.filePath(QStringLiteral("xssj.db"));
        QVERIFY(QFile::copy(shop.databasePath(), yardstick));

        // The sale goes to 李四 as 已结, so no balance is involved.
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("李四", PaymentState::kSettled, lines)).outcome,
                 SalesLedger::CheckoutResult::Done);
        lowerLineByLine(yardstick, lines);

        // Raw records are compared, so equal values held in different encodings would still fail.
        QCOMPARE(readRawRecords(shop.databasePath(), Tables::kProducts), readRawRecords(yardstick, Tables::kProducts));
    }

    // Records found again by their nine texts: marking, editing, deleting.
    void markingFollowsTheRowsAsTheyChange_data() {
        QTest::addColumn<QStringList>("storedMethods");
        QTest::addColumn<QStringList>("shownMethods");
        QTest::addColumn<QString>("refuseSql");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("methodsAfter");
        QTest::addColumn<QList<int>>("marked");
        // Every record and shown row holds the same eight other texts.
        QTest::newRow("one row, two equal records: the first is marked")
            << QStringList{"记账", "记账"} << QStringList{"记账"} << "" << true << QStringList{"已结", "记账"}
            << QList<int>{0};
        // Two shown rows against two equal records: each row takes its own record, and both become
        // 已结.
        QTest::newRow("two rows, two equal records") << QStringList{"记账", "记账"} << QStringList{"记账", "记账"} << ""
                                                     << true << QStringList{"已结", "已结"} << QList<int>{0, 1};
        QTest::newRow("a marked row matches a record already settled")
            << QStringList{"记账", "已结"} << QStringList{"记账"} << "" << true << QStringList{"已结", "已结"}
            << QList<int>{0, 0};
        // One shown row is 代扣, so the whole call is refused: stored is false, and even the 记账
        // record stays as it was.
        QTest::newRow("a 代扣 row among them: refused whole")
            << QStringList{"记账", "代扣"} << QStringList{"记账", "代扣"} << "" << false << QStringList{"记账", "代扣"}
            << QList<int>{};
        // The shown 记账 row equals no record, yet the call reports stored; nothing is marked and
        // the 代扣 record is left alone.
        QTest::newRow("no record matches")
            << QStringList{"代扣"} << QStringList{"记账"} << "" << true << QStringList{"代扣"} << QList<int>{};
        // rowid 1 is the other A1 record, so rowid 2 is the first equal record; its write is
        // refused and neither equal record changes.
        QTest::newRow("a write refused: nothing changes")
            << QStringList{"记账", "记账"} << QStringList{"记账", "记账"}
            << "CREATE TRIGGER refuse BEFORE UPDATE ON 销售记录 WHEN old.rowid = 2 BEGIN SELECT RAISE(ABORT, 'no'); END"
            << false << QStringList{"记账", "记账"} << QList<int>{};
    }
    void markingFollowsTheRowsAsTheyChange() {
        QFETCH(QStringList, storedMethods);
        QFETCH(QStringList, shownMethods);
        QFETCH(QString, refuseSql);
        QFETCH(bool, stored);
        QFETCH(QStringList, methodsAfter);
        QFETCH(QList<int>, marked);
        StoreFixture shop;
        // This template is the record of a one-line sale to 张三 with an empty method, which the
        // loops below fill in.
        SaleRecord record = saleOf("张三", {}, {line("A1", "5", "1", "5")}).records().front();
        // This record shares the number A1 and the method 记账 but no other text. It stays 记账 in
        // every row, so records are found by all nine texts, not by number and method.
        shop.add(Tables::kSales,
                 SaleRecord{"x", "x", "A1", "x", "x", "x", "x", "x", "记账"}.texts()); // another record of A1
        for (const QString& method : storedMethods) {
            record.method = method;
            shop.add(Tables::kSales, record.texts());
        }
        if (!refuseSql.isEmpty())
            executeOnFile(shop.databasePath(), refuseSql);
        std::vector<SaleRecord> shown;
        for (const QString& method : shownMethods) {
            record.method = method;
            shown.push_back(record);
        }

        const SalesLedger::MarkResult result = SalesLedger::MarkRecords(shop.store, shown, PaymentState::kSettled);

        QCOMPARE(result.stored, stored);
        QCOMPARE(QList<int>(result.marked.begin(), result.marked.end()), marked);
        // The first stored record is the other A1 record, still 记账 after every row.
        QCOMPARE(shop.storedField(Tables::kSales, SaleField::kMethod), QStringList{"记账"} + methodsAfter);
        QVERIFY(!shop.store.salesTable.IsOpen());
    }

    void editAndDeleteTheFirstEqualRecord() {
        StoreFixture shop;
        const SaleRecord a{"2024-03-01", "张三", "A1", "苹果", "5", "1", "5", "", "已结"};
        SaleRecord b = a;
        b.remark = QStringLiteral("第二");
        // The records are a, b and a: the first and third are equal, and b differs only in its
        // remark.
        for (const SaleRecord& r : {a, b, a})
            shop.add(Tables::kSales, r.texts());

        SaleRecord changed = a;
        changed.date = QStringLiteral("2024-03-02");
        changed.price = QStringLiteral("6");
        changed.quantity = QStringLiteral("2");
        changed.amount = QStringLiteral("12");
        changed.remark = QStringLiteral("改");
        changed.customer = QStringLiteral("不写"); // only date, price, quantity, amount and remark change
        // This edits the first record equal to a; the third, also equal to a, is left as it is.
        QCOMPARE(SalesLedger::EditRecord(shop.store, a, changed), SalesLedger::EditOutcome::Edited);
        QCOMPARE(shop.storedField(Tables::kSales, SaleField::kRemark), QStringList({"改", "第二", ""}));
        // The customer text in changed is not written, so every record keeps 张三.
        QCOMPARE(shop.storedField(Tables::kSales, SaleField::kCustomer), QStringList({"张三", "张三", "张三"}));
        QCOMPARE(shop.storedField(Tables::kSales, SaleField::kAmount), QStringList({"12", "5", "5"}));

        QVERIFY(SalesLedger::DeleteRecord(shop.store, a)); // now the third record
        QCOMPARE(shop.storedField(Tables::kSales, SaleField::kRemark), QStringList({"改", "第二"}));
        SaleRecord missing = a;
        missing.quantity = QStringLiteral("1.0"); // equal number, other text: not the record
        QVERIFY(!SalesLedger::DeleteRecord(shop.store, missing));
        // EditRecord uses the same lookup, and with no equal record it reports NotFound.
        QCOMPARE(SalesLedger::EditRecord(shop.store, missing, changed), SalesLedger::EditOutcome::NotFound);
        // From here on, every update on the sales table is refused.
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 销售记录 "
                                                          "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QCOMPARE(SalesLedger::EditRecord(shop.store, b, changed),
                 SalesLedger::EditOutcome::Failed); // there, not written
        // The failed edit leaves both records in place.
        QCOMPARE(shop.stored(Tables::kSales).size(), 2);
        // The cursor is closed again even after the failure.
        QVERIFY(!shop.store.salesTable.IsOpen());
    }
};

QTEST_GUILESS_MAIN(TestSalesLedger)
#include "tst_salesledger.moc"
