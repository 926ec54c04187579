// Goods taken back, without a window: the return record as stored, the
// stock and balance it moves, and how much of a sale is left to take back.

#include "support/StoreFixture.h"

#include "domain/sales/Returns.h"
#include "store/Tables.h"

#include <QTest>

namespace {

const QString kToday = QStringLiteral("2024年3月20日");

void seed(StoreFixture& shop) {
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "7", "第二条"});
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "138", "东街", "300", "100", ""});
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
}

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
        QTest::newRow("已结, part of it") << "A1"
                                          << "李四"
                                          << "已结" << 2.0 << QStringList{"5", "*999999*", "9"} << "100";
        QTest::newRow("记账: the negative record lowers what is owed")
            << "A1"
            << "李四"
            << "记账" << 4.0 << QStringList{"7", "*999999*", "11"} << "100";
        QTest::newRow("代扣: the balance credited") << "A1"
                                                    << "张三"
                                                    << "代扣" << 1.0 << QStringList{"4", "*999999*", "8"} << "105";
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
        const SaleRecord record = sold(number, customer, QStringLiteral("4"), method);
        shop.add(Tables::kSales, record.texts());
        const Returns::Result result = Returns::TakeBack(shop.store, record, quantity, kToday);
        QCOMPARE(result.outcome, Returns::Result::Done);
        const QList<StoredRecord> sales = shop.stored(Tables::kSales);
        QCOMPARE(sales.size(), 2);
        const double price = record.price.toDouble();
        QCOMPARE(sales[1], StoredRecord({{"日期", kToday},
                                         {"客户", customer},
                                         {"编号", number},
                                         {"名称", record.name},
                                         {"单价", record.price},
                                         {"数量", QString::number(-quantity)},
                                         {"金额", QString::number(-price * quantity)},
                                         {"备注", "退货（原单：2024年3月1日 送货）"},
                                         {"方式", method}}));
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), stocks);
        QCOMPARE(field(shop, Tables::kCustomers, 0, QStringLiteral("剩余金额")), balance);
        QCOMPARE(field(shop, Tables::kCustomers, 1, QStringLiteral("剩余金额")), QStringLiteral("0"));
    }

    // Returns of one record add up; what is left is the limit; a return is no sale to take back.
    void whatIsLeftToTakeBack() {
        StoreFixture shop;
        seed(shop);
        const SaleRecord record = sold(QStringLiteral("A1"), QStringLiteral("李四"), QStringLiteral("5"), "已结");
        shop.add(Tables::kSales, record.texts());
        QCOMPARE(Returns::Returnable(shop.store, record), 5.0);
        QCOMPARE(Returns::TakeBack(shop.store, record, 2, kToday).outcome, Returns::Result::Done);
        QCOMPARE(Returns::Returnable(shop.store, record), 3.0);
        QCOMPARE(Returns::TakeBack(shop.store, record, 3.5, kToday).outcome, Returns::Result::NotReturnable);
        QCOMPARE(Returns::TakeBack(shop.store, record, 0, kToday).outcome, Returns::Result::NotReturnable);
        const Returns::Result last = Returns::TakeBack(shop.store, record, 3, kToday);
        QCOMPARE(last.outcome, Returns::Result::Done);
        QCOMPARE(Returns::Returnable(shop.store, record), 0.0);
        QCOMPARE(Returns::Returnable(shop.store, last.stored), 0.0);
        QCOMPARE(Returns::TakeBack(shop.store, last.stored, 1, kToday).outcome, Returns::Result::NotReturnable);
        // Another sale of the same goods to the same customer has its own count.
        SaleRecord other = record;
        other.date = QStringLiteral("2024年3月2日");
        shop.add(Tables::kSales, other.texts());
        QCOMPARE(Returns::Returnable(shop.store, other), 5.0);
        QCOMPARE(shop.stored(Tables::kSales).size(), 4);
    }

    // The product was deleted since the sale: the return is stored, no stock to raise.
    void aProductDeletedMeanwhile() {
        StoreFixture shop;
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
        QCOMPARE(Returns::TakeBack(shop.store, record, 1, kToday).outcome, Returns::Result::CustomerMissing);
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("数量")), QStringList({"3", "*999999*", "7"}));
    }
};

QTEST_GUILESS_MAIN(TestReturns)
#include "tst_returns.moc"
