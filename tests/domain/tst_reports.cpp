// The reports without a window, from sales records stored in a temporary
// shop: per day and per month split by method, products ranked, and dues on
// account (returns lowering them, settled records not counted); every view
// as an export writes it, against golden files.

#include "support/StoreFixture.h"

#include "domain/exports/CsvTableWriter.h"
#include "domain/reports/ReportViews.h"
#include "domain/reports/Reports.h"
#include "store/SqliteDB.h"
#include "store/SqliteTable.h"
#include "store/Tables.h"
#include "support/Golden.h"

#include <QBuffer>
#include <QTest>

namespace {

// Nine sales records in the field order date, customer, number, name, price, quantity, amount,
// remark and method. They cover a time inside a date text, a negative return whose remark names
// its sale, a date text that reads as none, and each of 已结, 记账 and 代扣 plus one other method.
void seed(StoreFixture& shop) {
    const QList<QStringList> sales = {
        {"2024年2月28日", "李四", "B1", "可乐", "3.5", "2", "7", "", "记账"},
        {"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "", "已结"},
        {"2024年3月1日9时30分", "李四", "B1", "可乐", "3.5", "4", "14", "", "记账"},
        {"2024年3月1日", "王五", "C1", "大米", "12.5", "1", "12.5", "", "代扣"},
        {"2024年3月2日", "李四", "B1", "可乐", "3.5", "-1", "-3.5", "退货（原单：2024年3月1日9时30分）", "记账"},
        {"2024年3月15日", "张三", "A1", "苹果", "5", "3", "15", "", "记账"},
        {"2024年4月2日", "张三", "C1", "大米", "12.5", "2", "25", "", "已结"},
        {"不是日期", "赵六", "D1", "酱油", "8", "1", "8", "", "记账"},
        {"2024年3月3日", "钱七", "E1", "盐", "2", "1", "2", "", "其他"},
    };
    // Records are stored in list order. The ledger's customer and number lists later follow first
    // appearance in this order.
    for (const QStringList& s : sales)
        shop.add(Tables::kSales, s);
}

// Top-ups are date, customer, amount and remark. Each customer record holds a true/false text and
// then two amounts, and the second amount is what the balances view reports as left (张三 30, 王五
// 45.5).
void seedPrepaid(StoreFixture& shop) {
    // This February top-up falls outside the March range that prepaidMoney asks for.
    shop.add(Tables::kTopUps, {"2024年2月1日", "张三", "100", "首次"});
    shop.add(Tables::kTopUps, {"2024年3月2日", "王五", "50", ""});
    shop.add(Tables::kTopUps, {"2024年3月31日", "张三", "20.5", "补"});
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "120.5", "30", ""});
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
    shop.add(Tables::kCustomers, {"王五", "批发", "真", "", "", "50", "45.5", ""});
}

// A stored text rewritten in another form the codec reads as the same text:
// its hexadecimal body in lower case.
void lowerCaseBody(StoreFixture& shop, const QString& field, int record) {
    // The SQL lowers all but the last nine characters of the field and appends those nine
    // unchanged. OFFSET is record - 1 over rows ordered by rowid, so record counts from 1: record
    // 3 gives OFFSET 2, the third row.
    executeOnFile(shop.databasePath(),
                  QStringLiteral("UPDATE %1 SET \"%2\" = lower(substr(\"%2\", 1, length(\"%2\") - 9)) || "
                                 "substr(\"%2\", length(\"%2\") - 8) "
                                 "WHERE rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET %3)")
                      .arg(Tables::kSales, field)
                      .arg(record - 1));
}

// A field of a sales record as stored, not decoded.
QString storedText(const StoreFixture& shop, const QString& field, int record) {
    // Opens a connection of its own on the database file, apart from shop.store. It returns an
    // empty string if opening the file or the table, or moving to the record, fails.
    SqliteDB db;
    SqliteTable sales;
    if (!db.Open(shop.databasePath()) || !sales.Open(Tables::kSales, db) || !sales.GoTo(record))
        return {};
    return sales.Read(field);
}

// Each period prints its start date, record count, quantity and amount, then after the bar the
// amounts settled, on account, prepaid and other. Doubles print in QString::arg's shortest form,
// so 36.5 shows as "36.5" and 10 as "10".
QString periodRow(const Reports::PeriodTotals& t) {
    return QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8")
        .arg(t.start.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(t.records)
        .arg(t.quantity)
        .arg(t.amount)
        .arg(t.settled)
        .arg(t.onAccount)
        .arg(t.prepaid)
        .arg(t.other);
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

private slots:
    // The period column holds the enum as an int, and the test casts it back, so QTest needs no
    // metatype for Reports::Period.
    void salesPerDayAndMonth_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // On 3月1日 there are a settled 10, an on-account 14 whose text carries a time, and a
        // prepaid 12.5. That makes 3 records, quantity 2 + 4 + 1 = 7 and amount 36.5. Days without
        // sales get no row, and the total 50 is 36.5 - 3.5 + 2 + 15.
        QTest::newRow("March by day") << int(Reports::Period::Day) << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                      << QStringList{"2024-03-01 3 7 36.5 | 10 14 12.5 0",
                                                     "2024-03-02 1 -1 -3.5 | 0 -3.5 0 0", "2024-03-03 1 1 2 | 0 0 0 2",
                                                     "2024-03-15 1 3 15 | 0 15 0 0"}
                                      << "2024-03-01 6 10 50 | 10 25.5 12.5 2";
        // 2月28日's 7 and all of 3月1日 are in, so both bounds count: 4 records, amount 7 + 36.5 =
        // 43.5, on account 7 + 14 = 21.
        QTest::newRow("the range's ends count")
            << int(Reports::Period::Day) << QDate(2024, 2, 28) << QDate(2024, 3, 1)
            << QStringList{"2024-02-28 1 2 7 | 0 7 0 0", "2024-03-01 3 7 36.5 | 10 14 12.5 0"}
            << "2024-02-28 4 9 43.5 | 10 21 12.5 0";
        // Each month row starts on the first day of the month. The undated record is in no month,
        // so the total counts 8 of the nine records, with amount 7 + 50 + 25 = 82 and settled 10 +
        // 25 = 35.
        QTest::newRow("by month") << int(Reports::Period::Month) << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                  << QStringList{"2024-02-01 1 2 7 | 0 7 0 0", "2024-03-01 6 10 50 | 10 25.5 12.5 2",
                                                 "2024-04-01 1 2 25 | 25 0 0 0"}
                                  << "2024-02-01 8 14 82 | 35 32.5 12.5 2";
        // With nothing in range the list is empty. The total's start stays an invalid QDate, whose
        // text is empty, hence the leading space.
        QTest::newRow("nothing in range") << int(Reports::Period::Day) << QDate(2023, 1, 1) << QDate(2023, 12, 31)
                                          << QStringList{} << " 0 0 0 | 0 0 0 0";
    }
    void salesPerDayAndMonth() {
        QFETCH(int, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        StoreFixture shop;
        seed(shop);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        // The ledger keeps all nine records, including the undated one and the one with the other
        // method.
        QCOMPARE(int(ledger.sales.size()), 9);
        const std::vector<Reports::PeriodTotals> summary =
            Reports::Summary(ledger, from, to, static_cast<Reports::Period>(period));
        QStringList shown;
        for (const Reports::PeriodTotals& t : summary)
            shown << periodRow(t);
        QCOMPARE(shown, rows);
        Reports::PeriodTotals sum = Reports::Total(summary);
        // The test sets the total's start to the first period's start, or to an invalid date when
        // there are no periods, before comparing.
        sum.start = summary.empty() ? QDate() : summary.front().start;
        QCOMPARE(periodRow(sum), total);
    }

    // One day rule with the query page: the day the record's text gives, a
    // time before 1900 included; a record whose date reads as none is counted apart.
    void theDayIsTheOneTheTextGives() {
        StoreFixture shop;
        seed(shop);
        // 1899年12月29日 lies before 1900 yet still gets its own day. The two records below give no
        // readable date and join 不是日期 in Undated.
        shop.add(Tables::kSales, {"1899年12月29日6时", "周九", "A1", "苹果", "5", "1", "5", "", "已结"});
        shop.add(Tables::kSales, {"不详", "周九", "A1", "苹果", "5", "1", "5", "", "已结"});
        shop.add(Tables::kSales, {"", "周九", "A1", "苹果", "5", "1", "5", "", "已结"});
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        QStringList shown;
        for (const Reports::PeriodTotals& t :
             Reports::Summary(ledger, QDate(1899, 12, 28), QDate(1899, 12, 31), Reports::Period::Day))
            shown << periodRow(t);
        QCOMPARE(shown, QStringList{"1899-12-29 1 1 5 | 5 0 0 0"});
        QCOMPARE(Reports::Undated(ledger), 3); // 不是日期, 不详 and the empty one
    }

    void productsRanked() {
        StoreFixture shop;
        seed(shop);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        // Each product prints as number, records, quantity and amount.
        auto names = [](const std::vector<Reports::ProductTotals>& ranked) {
            QStringList out;
            for (const Reports::ProductTotals& p : ranked)
                out << QStringLiteral("%1 %2 %3 %4").arg(p.number).arg(p.records).arg(p.quantity).arg(p.amount);
            return out;
        };
        const QDate from(2024, 3, 1), to(2024, 4, 30);
        // For March and April: C1 12.5 + 25 = 37.5, A1 10 + 15 = 25, B1 14 - 3.5 = 10.5 with its
        // return counted as a record, and E1 2. D1's record has no date and is left out.
        QCOMPARE(names(Reports::ByAmount(ledger, from, to)),
                 QStringList({"C1 2 3 37.5", "A1 2 5 25", "B1 2 3 10.5", "E1 1 1 2"}));
        // A1 leads with a quantity of 5. C1 and B1 tie at 3, and the expected order puts C1 first.
        QCOMPARE(names(Reports::ByQuantity(ledger, from, to)),
                 QStringList({"A1 2 5 25", "C1 2 3 37.5", "B1 2 3 10.5", "E1 1 1 2"}));
    }

    void duesOnAccount() {
        StoreFixture shop;
        seed(shop);
        // 孙八's on-account sale of 5 and return of 5 net to zero, and the expected list has no row
        // for 孙八.
        shop.add(Tables::kSales, {"2024年3月9日", "孙八", "A1", "苹果", "5", "1", "5", "", "记账"});
        shop.add(Tables::kSales, {"2024年3月10日", "孙八", "A1", "苹果", "5", "-1", "-5", "退货", "记账"});
        QStringList shown;
        // Each due prints customer, owed, sale records, returns, the amount credited by returns
        // and the oldest date text. The expected rows run from most owed to least, and 赵六's oldest
        // text is empty because that record's date reads as none.
        for (const Reports::Due& d : Reports::CustomerDues(Reports::ReadLedger(shop.store)))
            shown << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(d.customer)
                         .arg(d.owed)
                         .arg(d.records)
                         .arg(d.returns)
                         .arg(d.credited)
                         .arg(d.oldestText);
        // 李四 owes 7 + 14 on two sales, less a return of 3.5 counted apart; 张三 15; 赵六's date reads
        // as none; 孙八's return evened out.
        QCOMPARE(shown,
                 QStringList({"李四 17.5 2 1 3.5 2024年2月28日", "张三 15 1 0 0 2024年3月15日", "赵六 8 1 0 0 "}));
    }

    void prepaidMoney() {
        StoreFixture shop;
        seedPrepaid(shop);
        // Both range ends count: 3月31日's 20.5 is in, while 2月1日's 100 is out.
        const Reports::Prepaid money = Reports::PrepaidMoney(shop.store, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QStringList topUps;
        for (const auto& t : money.topUps)
            topUps << QStringLiteral("%1 %2 %3").arg(t.dateText, t.customer).arg(t.amount);
        QCOMPARE(topUps, QStringList({"2024年3月2日 王五 50", "2024年3月31日 张三 20.5"}));
        // Received is the sum of the listed top-ups, 50 + 20.5.
        QCOMPARE(money.received, 70.5);
        QStringList balances;
        for (const auto& b : money.balances)
            balances << QStringLiteral("%1 %2").arg(b.customer).arg(b.left);
        // The expected balances list 王五's 45.5 ahead of 张三's 30, and outstanding is their sum,
        // 75.5. 李四's zero balance is not listed.
        QCOMPARE(balances, QStringList({"王五 45.5", "张三 30"}));
        QCOMPARE(money.outstanding, 75.5);
    }

    // The third record (李四's 可乐 on account) with its customer and number
    // stored in another form: still one customer and one product.
    void textsStoredInAnotherFormAreOne() {
        StoreFixture shop;
        seed(shop);
        // Both the customer and the number of the third record are rewritten. Matching on stored
        // text would then split 李四 and B1 in two.
        lowerCaseBody(shop, SaleField::kCustomer, 3);
        lowerCaseBody(shop, SaleField::kNumber, 3);
        // Compares stored, undecoded texts. The ledger read below must still treat them as one
        // customer.
        QVERIFY(storedText(shop, SaleField::kCustomer, 3) != storedText(shop, SaleField::kCustomer, 1));
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        // Both lists follow first appearance in seed order: 李四 and B1 both come first from the
        // 2月28日 record.
        QCOMPARE(ledger.customers, QStringList({"李四", "张三", "王五", "赵六", "钱七"}));
        QCOMPARE(ledger.numbers, QStringList({"B1", "A1", "C1", "D1", "E1"}));
        const std::vector<Reports::Due> dues = Reports::CustomerDues(ledger);
        QCOMPARE(dues.front().customer, QStringLiteral("李四"));
        QCOMPARE(dues.front().records, 2);
        QCOMPARE(dues.front().returns, 1);
        // March ranks A1, B1, C1 and E1. A B1 split by its stored form would make five.
        QCOMPARE(int(Reports::ByAmount(ledger, QDate(2024, 3, 1), QDate(2024, 3, 31)).size()), 4);
    }

    void openRecordsOfACustomer() {
        StoreFixture shop;
        seed(shop);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        QStringList shown;
        // OnAccountRecordsOf yields indexes into ledger.sales, and dateText gives the record's
        // date text with any time kept. A record's name is an index into ledger.names.
        for (size_t n : Reports::OnAccountRecordsOf(ledger, QStringLiteral("李四")))
            shown << ledger.dateText(n) + QLatin1Char(' ') + ledger.names[ledger.sales[n].name];
        // The on-account return of 3月2日 is listed along with 李四's two sales.
        QCOMPARE(shown, QStringList({"2024年2月28日 可乐", "2024年3月1日9时30分 可乐", "2024年3月2日 可乐"}));
        QVERIFY(Reports::OnAccountRecordsOf(ledger, QStringLiteral("王五")).empty()); // 代扣 only
        QVERIFY(Reports::OnAccountRecordsOf(ledger, QStringLiteral("无此人")).empty());
    }

    // Every view of the two months as the export writes it (CSV: the texts
    // as listed, the totals row), against hand-checked golden files.
    void viewsAsExported_data() {
        QTest::addColumn<QString>("view");
        // Each name serves as the data row's name, a key of the views map, and part of the golden
        // file's name.
        for (const char* view : {"summary-by-day", "summary-by-month", "ranking-by-amount", "ranking-by-quantity",
                                 "dues", "top-ups", "balances"})
            QTest::newRow(view) << QString::fromLatin1(view);
    }
    void viewsAsExported() {
        QFETCH(QString, view);
        StoreFixture shop;
        seed(shop);
        seedPrepaid(shop);
        const Reports::Ledger ledger = Reports::ReadLedger(shop.store);
        const QDate from(2024, 2, 1), to(2024, 4, 30);
        // The ledger views span February to April, while top-ups and balances cover March alone.
        const Reports::Prepaid money = Reports::PrepaidMoney(shop.store, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // The lambdas capture ledger, money, from and to by reference, so only the chosen view is
        // computed.
        const QMap<QString, std::function<ReportView()>> views = {
            {"summary-by-day",
             [&] {
                 return ReportViews::Summary(Reports::Summary(ledger, from, to, Reports::Period::Day),
                                             Reports::Period::Day);
             }},
            {"summary-by-month",
             [&] {
                 return ReportViews::Summary(Reports::Summary(ledger, from, to, Reports::Period::Month),
                                             Reports::Period::Month);
             }},
            {"ranking-by-amount", [&] { return ReportViews::Ranking(Reports::ByAmount(ledger, from, to)); }},
            {"ranking-by-quantity", [&] { return ReportViews::Ranking(Reports::ByQuantity(ledger, from, to)); }},
            {"dues", [&] { return ReportViews::Dues(Reports::CustomerDues(ledger)); }},
            {"top-ups", [&] { return ReportViews::TopUps(money); }},
            {"balances", [&] { return ReportViews::Balances(money); }},
        };
        const ReportView shown = views[view]();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Writes the view's table as CSV into memory. Write must report success before the bytes
        // are compared.
        QVERIFY(CsvTableWriter::Write(out, shown.table()));
        QCOMPARE(out.data(), Golden(QStringLiteral("report-%1.csv").arg(view), out.data()));
    }
};

QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
