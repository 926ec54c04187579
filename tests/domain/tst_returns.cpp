// Goods taken back, without a window: the return record as stored, the
// stock and balance it moves, and how much of a sale is left to take back.

#include "support/StoreFixture.h"

#include "support/RawSqlite.h"

#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"

#include <QProcess>
#include <QTest>

namespace {

// Every return in these tests is made on this day, and the stored return record carries it as its
// date.
const QString kToday = QStringLiteral("2024年3月20日");

// Two product records share number A1, with stocks 3 and 7. B1's stock text *999999* is expected
// never to change. 张三's 剩余金额 is 100 and 李四's is 0, and there is no customer record for 王五.
void seed(StoreFixture& shop) {
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "7", "第二条"});
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "138", "东街", "300", "100", ""});
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
}

// Builds a sale dated 3月1日 with remark 送货. Price is 5 for A1 and 3.5 for any other number, and
// amount is price times quantity read as an int: "4" of B1 gives 14.
SaleRecord sold(const QString& number, const QString& customer, const QString& quantity, const QString& method) {
    const QString price = number == QStringLiteral("A1") ? QStringLiteral("5") : QStringLiteral("3.5");
    const QString amount = number == QStringLiteral("A1") ? QString::number(5 * quantity.toInt())
                                                          : QString::number(3.5 * quantity.toInt());
    return {QStringLiteral("2024年3月1日"),
            customer,
            number,
            number == QStringLiteral("A1") ? "苹果" : "可乐",
            price,
            quantity,
            amount,
            QStringLiteral("送货"),
            method};
}

SaleRecord fromList(const QStringList& texts) {
    return SaleRecord::fromTexts(texts);
}

// Wraps the codec's encoding of plain in single quotes, so it can stand as a literal in the raw
// SQL updates below.
QString encoded(const QString& plain) {
    return QLatin1Char('\'') + FieldCodec::EncodeField(plain) + QLatin1Char('\'');
}

// record is a 0-based index into the table's stored records in storage order. QList::value gives a
// default-constructed record when the index is out of range.
QString field(const StoreFixture& shop, const QString& table, int record, const QString& name) {
    return shop.stored(table).value(record).value(name);
}

} // namespace

class TestReturns : public QObject {
    Q_OBJECT

private slots:
    // One return of each method: the record stored, the stock of every record
    // of the number raised, a 代扣 balance credited, nothing else moved.
    void aReturnIsStoredWithItsEffects_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QStringList>("stocks"); // the three product records' stock after
        QTest::addColumn<QString>("balance");    // 张三's balance after
        // Both A1 records rise by the 2 returned, 3 → 5 and 7 → 9. A settled return leaves 张三's
        // 100 alone.
        QTest::newRow("已结, part of it") << "A1"
                                          << "李四"
                                          << "已结" << 2.0 << QStringList{"5", "*999999*", "9"} << "100";
        // Taking back all 4 raises the A1 stocks to 7 and 11.
        QTest::newRow("记账: the negative record lowers what is owed")
            << "A1"
            << "李四"
            << "记账" << 4.0 << QStringList{"7", "*999999*", "11"} << "100";
        // 张三's balance gains price times quantity: 100 + 5 × 1 = 105.
        QTest::newRow("代扣: the balance credited") << "A1"
                                                    << "张三"
                                                    << "代扣" << 1.0 << QStringList{"4", "*999999*", "8"} << "105";
        // B1's stock text stays as it is, the A1 stocks stay 3 and 7, and the balance gains 3.5 ×
        // 3 = 10.5.
        QTest::newRow("unlimited stock stays") << "B1"
                                               << "张三"
                                               << "代扣" << 3.0 << QStringList{"3", "*999999*", "7"} << "110.5";
    }
    void aReturnIsStoredWithItsEffects() {
        QFETCH(QString, number);
        QFETCH(QString, customer);
        QFETCH(QString, method);
        QFETCH(double, quantity);
        QFETCH(QStringList, stocks);
        QFETCH(QString, balance);
        StoreFixture shop;
        seed(shop);
        // Every row sells 4, so each quantity returned is within what is left.
        const SaleRecord record = sold(number, customer, QStringLiteral("4"), method);
        shop.add(Tables::kSales, record.texts());
        const Returns::Result result = Returns::TakeBack(shop.store, record, quantity, kToday);
        QCOMPARE(result.outcome, Returns::Result::Done);
        const QList<StoredRecord> sales = shop.stored(Tables::kSales);
        // Only the sale and exactly one return record are stored.
        QCOMPARE(sales.size(), 2);
        const double price = record.price.toDouble();
        // The return copies customer, number, name, price and method and negates quantity and
        // amount: 2 of A1 gives -2 and -10. Its remark quotes the sale's date and remark.
        QCOMPARE(sales[1], StoredRecord({{"日期", kToday},
                                         {"客户", customer},
                                         {"编号", number},
                                         {"名称", record.name},
                                         {"单价", record.price},
                                         {"数量", QString::number(-quantity)},
                                         {"金额", QString::number(-price * quantity)},
                                         {"备注", "退货（原单：2024年3月1日 送货）"},
                                         {"方式", method}}));
        // Checks the stock of every product record in storage order, not only the first A1.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), stocks);
        QCOMPARE(field(shop, Tables::kCustomers, 0, QStringLiteral("剩余金额")), balance);
        // 李四's balance stays 0 in every row, including those where 李四 is the returning customer.
        QCOMPARE(field(shop, Tables::kCustomers, 1, QStringLiteral("剩余金额")), QStringLiteral("0"));
    }

    // Returns of one record add up; what is left is the limit; a return is no sale to take back.
    void whatIsLeftToTakeBack() {
        StoreFixture shop;
        seed(shop);
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("李四"), QStringLiteral("5"), "已结");
        shop.add(Tables::kSales, record.texts());
        // Nothing has been taken back yet, so all 5 are returnable.
        QCOMPARE(Returns::Returnable(shop.store, record), 5.0);
        QCOMPARE(Returns::TakeBack(shop.store, record, 2, kToday).outcome, Returns::Result::Done);
        QCOMPARE(Returns::Returnable(shop.store, record), 3.0);
        // 3.5 is more than the 3 left, and 0 is no return at all. Neither stores a record, as the
        // count of four sales records below shows.
        QCOMPARE(Returns::TakeBack(shop.store, record, 3.5, kToday).outcome, Returns::Result::NotReturnable);
        QCOMPARE(Returns::TakeBack(shop.store, record, 0, kToday).outcome, Returns::Result::NotReturnable);
        const Returns::Result last = Returns::TakeBack(shop.store, record, 3, kToday);
        QCOMPARE(last.outcome, Returns::Result::Done);
        QCOMPARE(Returns::Returnable(shop.store, record), 0.0);
        // last.stored is the return record itself, and a negative record has nothing to take back.
        QCOMPARE(Returns::Returnable(shop.store, last.stored), 0.0);
        QCOMPARE(Returns::TakeBack(shop.store, last.stored, 1, kToday).outcome, Returns::Result::NotReturnable);
        // Another sale of the same goods to the same customer has its own count.
        SaleRecord other = record;
        other.date = QStringLiteral("2024年3月2日");
        shop.add(Tables::kSales, other.texts());
        // The same customer, goods and quantity on another date is a separate sale with all 5
        // left.
        QCOMPARE(Returns::Returnable(shop.store, other), 5.0);
        // The four records are the sale, the returns of 2 and 3, and the other sale. The refused
        // attempts stored nothing.
        QCOMPARE(shop.stored(Tables::kSales).size(), 4);
    }

    // The product was deleted since the sale: the return is stored, no stock to raise.
    void aProductDeletedMeanwhile() {
        StoreFixture shop;
        // Only B1 exists, so the A1 return raises no stock and B1's 9 is untouched.
        shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "假", "假", "9", ""});
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("李四"), QStringLiteral("2"), "记账");
        shop.add(Tables::kSales, record.texts());
        QCOMPARE(Returns::TakeBack(shop.store, record, 2, kToday).outcome, Returns::Result::Done);
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("数量")), QStringList({"2", "-2"}));
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), QStringList({"9"}));
    }

    // 代扣 for a customer deleted since: nothing stored.
    void aPrepaidCustomerDeletedMeanwhile() {
        StoreFixture shop;
        seed(shop);
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("王五"), QStringLiteral("2"), "代扣");
        shop.add(Tables::kSales, record.texts());
        // 王五 has no customer record, so a 代扣 return has no balance to credit.
        QCOMPARE(Returns::TakeBack(shop.store, record, 1, kToday).outcome, Returns::Result::CustomerMissing);
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        // The refusal stores nothing and raises no stock, so both A1 stocks stay 3 and 7.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), QStringList({"3", "*999999*", "7"}));
    }

    // Records alike in every text but quantity or method, or alike in all
    // nine: each can be taken back up to its own quantity.
    void eachRecordIsReturnableUpToItsOwnQuantity_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<double>("secondLeft"); // once the first is taken back whole
        // cash10 and credit2 differ only in quantity, amount and method. milk is used as two
        // identical records, as two walk-in sales of one item would be stored.
        const QStringList cash10{"2024年3月1日", "李四", "A1", "苹果", "5", "10", "50", "", "已结"};
        const QStringList credit2{"2024年3月1日", "李四", "A1", "苹果", "5", "2", "10", "", "记账"};
        const QStringList milk{"2024年3月1日", "零售客户", "A1", "苹果", "5", "1", "5", "", "已结"};
        const QStringList two{"2024年3月1日", "零售客户", "A1", "苹果", "5", "2", "10", "", "已结"};
        QTest::newRow("10 cash and 2 on account") << cash10 << credit2 << 2.0;
        QTest::newRow("two walk-ins' identical records") << milk << milk << 1.0;
        QTest::newRow("1 and 2 on one day") << milk << two << 2.0;
    }
    void eachRecordIsReturnableUpToItsOwnQuantity() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(double, secondLeft);
        StoreFixture shop;
        seed(shop);
        shop.add(Tables::kSales, first);
        shop.add(Tables::kSales, second);
        // Quantity is the sixth text, so the first record is taken back in full.
        const double whole = first[5].toDouble();
        QCOMPARE(Returns::TakeBack(shop.store, fromList(first), whole, kToday).outcome, Returns::Result::Done);
        // The first return must not use up the second record's count. After cash10's 10, credit2
        // still has 2; after one milk, its twin still has 1.
        QCOMPARE(Returns::Returnable(shop.store, fromList(second)), secondLeft);
        QCOMPARE(Returns::TakeBack(shop.store, fromList(second), secondLeft, kToday).outcome, Returns::Result::Done);
        QCOMPARE(Returns::Returnable(shop.store, fromList(second)), 0.0);
        QCOMPARE(Returns::Returnable(shop.store, fromList(first)), 0.0);
        // The first A1 stock rises by both returns: in the first row, 3 + 10 + 2 = 15.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")).first(),
                 QString::number(3 + whole + secondLeft));
    }

    // A fully returned record edited (here or by another program) stays returned.
    void anEditedReturnedRecordStaysReturned_data() {
        QTest::addColumn<int>("field"); // of the nine
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("outside");
        // Fields 7, 0 and 4 are remark, date and price in the nine-text order.
        QTest::newRow("remark") << 7 << "改过的备注" << false;
        QTest::newRow("date") << 0 << "2024年3月9日" << false;
        QTest::newRow("price") << 4 << "6" << false;
        QTest::newRow("remark, by another program") << 7 << "改过的备注" << true;
    }
    void anEditedReturnedRecordStaysReturned() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, outside);
        StoreFixture shop;
        seed(shop);
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("李四"), QStringLiteral("4"), "记账");
        shop.add(Tables::kSales, record.texts());
        // The whole 4 is taken back, which raises the first A1 stock from 3 to 7.
        QCOMPARE(Returns::TakeBack(shop.store, record, 4, kToday).outcome, Returns::Result::Done);
        QStringList texts = record.texts();
        texts[field] = text;
        const SaleRecord edited = fromList(texts);
        if (outside) {
            // The store is closed before the raw update. The reopened store's PrepareOwnTables
            // must then report no lost tie.
            shop.store.CloseAll();
            // The column name comes from the table's field list, and the new text is written in
            // the codec's encoding. Rowid 1 is the returned sale.
            RawSqlite::exec(shop.databasePath(), QStringLiteral("UPDATE 销售记录 SET %1 = %2 WHERE rowid = 1")
                                                     .arg(Tables::fieldsOf(Tables::kSales)[field], encoded(text)));
            ShopStore reopened(shop.databasePath());
            QCOMPARE(reopened.PrepareOwnTables().lostLinks, 0);
        } else {
            // Inside the program, the edit goes through SalesLedger, which must report Edited.
            QCOMPARE(SalesLedger::EditRecord(shop.store, record, edited), SalesLedger::EditOutcome::Edited);
        }
        // Whichever field changed, the edited record is still the returned one: nothing is left,
        // and a further return is refused.
        QCOMPARE(Returns::Returnable(shop.store, edited), 0.0);
        QCOMPARE(Returns::TakeBack(shop.store, edited, 1, kToday).outcome, Returns::Result::NotReturnable);
        // The stock stays 7, raised only once by the first return.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")).first(), QStringLiteral("7"));
    }

    // Two processes return the whole of one line at the same moment: one of them does.
    void twoProcessesRaceToReturnOneLine_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("after");
        QTest::newRow("cash: the stock rises once") << "李四"
                                                    << "已结"
                                                    << "A1 stock"
                                                    << "13";
        QTest::newRow("代扣: the balance is credited once") << "张三"
                                                            << "代扣"
                                                            << "balance"
                                                            << "150";
    }
    void twoProcessesRaceToReturnOneLine() {
        QFETCH(QString, customer);
        QFETCH(QString, method);
        QFETCH(QString, field);
        QFETCH(QString, after);
        StoreFixture shop;
        seed(shop);
        shop.add(Tables::kSales, {"2024年3月1日", customer, "A1", "苹果", "5", "10", "50", "", method});
        shop.store.OpenFile(); // the tables made before the race
        // The store is closed, so only the two racer processes hold the file during the race.
        shop.store.CloseAll();
        QTemporaryDir signal;
        const QString go = signal.filePath(QStringLiteral("go"));
        QProcess racers[2];
        for (QProcess& racer : racers) {
            // Each racer gets the database path, the signal file's path, the customer and the
            // method. It must print ready within 20 seconds before the next one starts.
            racer.start(QStringLiteral(XSSJ_RETURN_RACER), {shop.databasePath(), go, customer, method});
            QVERIFY(racer.waitForReadyRead(20000));
            QCOMPARE(racer.readLine().trimmed(), QByteArray("ready"));
        }
        // The go file is created only after both racers have reported ready.
        QFile(go).open(QIODevice::WriteOnly);
        QList<QByteArray> outcomes;
        for (QProcess& racer : racers) {
            QVERIFY(racer.waitForFinished(30000));
            // Each racer prints its outcome as the enum's number.
            outcomes << racer.readAll().trimmed();
        }
        // Sorting keeps the check the same whichever racer wins.
        std::sort(outcomes.begin(), outcomes.end());
        QCOMPARE(outcomes, (QList<QByteArray>{QByteArray::number(int(Returns::Result::Done)),
                                              QByteArray::number(int(Returns::Result::NotReturnable))}));
        // Only the winner's return record is stored.
        QCOMPARE(shop.stored(Tables::kSales).size(), 2);
        // For cash, A1's first stock becomes 3 + 10 = 13. For 代扣, 张三's balance becomes 100 + 10 ×
        // 5 = 150, so either way the effect happens only once.
        const QString stored = field == QStringLiteral("balance")
                                   ? shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).first()
                                   : shop.storedField(Tables::kProducts, QStringLiteral("数量")).first();
        QCOMPARE(stored, after);
    }

    // Returns an earlier version stored, named by their remark only, are tied at
    // the upgrade: spread over the records the remark fits, up to each one's quantity.
    void returnsStoredBeforeTiesAreTiedAtTheUpgrade() {
        StoreFixture shop;
        seed(shop);
        // one is stored twice, at storage ids 1 and 2, and three at id 3. The remark names only
        // 3月1日, so it fits all three.
        const QStringList one{"2024年3月1日", "零售客户", "A1", "苹果", "5", "1", "5", "", "已结"};
        const QStringList three{"2024年3月1日", "李四", "A1", "苹果", "5", "3", "15", "", "已结"};
        const QString remark = QStringLiteral("退货（原单：2024年3月1日）");
        shop.add(Tables::kSales, one);
        shop.add(Tables::kSales, one);
        shop.add(Tables::kSales, three);
        // These two returns name their sale by remark alone, with no tie stored.
        shop.add(Tables::kSales, {kToday, "零售客户", "A1", "苹果", "5", "-1", "-5", remark, "已结"});
        shop.add(Tables::kSales, {kToday, "李四", "A1", "苹果", "5", "-2", "-10", remark, "已结"});
        // PrepareOwnTables ties both returns. The walk-in's -1 fits either copy of one, so it goes
        // to id 1 and is marked guessed; 李四's -2 fits only id 3.
        const OwnTablesReport& report = shop.store.PrepareOwnTables();
        QCOMPARE(report.linkedReturns, 2);
        QCOMPARE(report.guessedReturns, 1); // two identical records fitted the walk-in's return
        // One copy of one is still untied, so one unit is returnable. three has 3 - 2 = 1 left.
        QCOMPARE(Returns::Returnable(shop.store, fromList(one)), 1.0);
        QCOMPARE(Returns::Returnable(shop.store, fromList(three)), 1.0);
        QCOMPARE(
            RawSqlite::rows(shop.databasePath(),
                            QStringLiteral("SELECT sold_rowid, quantity, guessed FROM xssj_return_link ORDER BY id")),
            (QList<QStringList>{{"1", "1.0", "1"}, {"3", "2.0", "0"}}));
    }

    // Another program moved a returned record to a new storage id, or changed it beyond recognition.
    void tiesFollowRecordsMovedOutsideOrAreLost() {
        StoreFixture shop;
        seed(shop);
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("李四"), QStringLiteral("4"), "已结");
        shop.add(Tables::kSales, record.texts());
        // Two identical sales sit at storage ids 1 and 2. The return of all 4 is stored at id 3
        // and tied to one of them.
        shop.add(Tables::kSales, record.texts());
        QCOMPARE(Returns::TakeBack(shop.store, record, 4, kToday).outcome, Returns::Result::Done);
        shop.store.CloseAll();
        // Both identical records are copied to the end and the originals deleted, as a compacting program might.
        RawSqlite::exec(shop.databasePath(),
                        QStringLiteral("INSERT INTO 销售记录 SELECT * FROM 销售记录 WHERE rowid <= 2; "
                                       "DELETE FROM 销售记录 WHERE rowid <= 2"));
        {
            ShopStore reopened(shop.databasePath());
            // The tie follows its record from id 1 to the copy at id 4, so no tie is lost.
            QCOMPARE(reopened.PrepareOwnTables().lostLinks, 0);
            QCOMPARE(Returns::Returnable(reopened, record), 4.0); // the second one, now at storage id 5
            QCOMPARE(RawSqlite::rows(shop.databasePath(), QStringLiteral("SELECT sold_rowid FROM xssj_return_link")),
                     QList<QStringList>{{"4"}});
        }
        // The customer of both changed: no record is the returned one any more.
        RawSqlite::exec(shop.databasePath(),
                        QStringLiteral("UPDATE 销售记录 SET 客户 = %1 WHERE rowid IN (4, 5)").arg(encoded("王五")));
        // With the customer changed to 王五, neither record matches the returned sale any longer.
        // The tie is counted as lost, and its sold_rowid becomes NULL.
        ShopStore reopened(shop.databasePath());
        QCOMPARE(reopened.PrepareOwnTables().lostLinks, 1);
        QCOMPARE(RawSqlite::rows(shop.databasePath(), QStringLiteral("SELECT sold_rowid FROM xssj_return_link")),
                 QList<QStringList>{{"NULL"}});
    }
};

QTEST_GUILESS_MAIN(TestReturns)
#include "tst_returns.moc"
