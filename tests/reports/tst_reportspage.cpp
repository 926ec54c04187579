// The 统计报表 page through its controls: the query's password guards it,
// the month's sales per day and per month with the chart, the products
// ranked, what customers owe, and a view exported as a workbook.

#include "support/TestShop.h"

#include "store/Tables.h"
#include "ui/BarChart.h"
#include "ui/ListControl.h"

#include <QDateEdit>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Sales in March 2024 (the fixed clock's month) and one in February.
struct ReportsShop : TestShop {
    // Seeds four sales (one in February, three in March), two top-ups and one customer. A
    // non-empty password also sets the query password on, while an empty one leaves the settings
    // alone, so the page opens unguarded.
    explicit ReportsShop(const QString& password = {}) {
        addRecord(Tables::kSales, {"2024年2月20日", "李四", "B1", "可乐", "3.5", "2", "7", "", "记账"});
        addRecord(Tables::kSales, {"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "", "已结"});
        addRecord(Tables::kSales, {"2024年3月1日", "李四", "B1", "可乐", "3.5", "4", "14", "", "记账"});
        addRecord(Tables::kSales, {"2024年3月5日", "王五", "C1", "大米", "12.5", "2", "25", "", "代扣"});
        addRecord(Tables::kTopUps, {"2024年2月2日", "王五", "15", ""});
        addRecord(Tables::kTopUps, {"2024年3月2日", "王五", "50", "现金"});
        // 王五's record carries the 40 that the prepaid balance list shows.
        addRecord(Tables::kCustomers, {"王五", "批发", "真", "", "", "65", "40", ""});
        if (!password.isEmpty())
            setSettings({{"密码", password}, {"查询密码", "真"}});
        // The window is built after the records are written, so its first load sees them;
        // prompter.clear drops its start-up messages.
        window->OnMainWindowCreated();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        prompter.clear();
    }
    ListControl* list(const char* name) { return find<ListControl>(QString::fromUtf8(name)); }
};

} // namespace

class ReportsPageTest : public QObject {
    Q_OBJECT

private slots:
    void theMonthAtFirst() {
        ReportsShop shop;
        // Entering the page fills every list for the default range, from the first of the clock's
        // month to its day, 1 to 15 March, so February's sale and top-up are left out.
        shop.toolbar(11);
        QCOMPARE(shop.find<QDateEdit>(QStringLiteral("日期框_报表起"))->date(), QDate(2024, 3, 1));
        QCOMPARE(shop.find<QDateEdit>(QStringLiteral("日期框_报表止"))->date(), QDate(2024, 3, 15));
        // 1 March has two sales: quantity 2 + 4 = 6 and amount 10 + 14 = 24, split into 10 settled
        // and 14 on account. 5 March has one prepaid sale of 25.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_销售汇总")),
                 QList<QStringList>({{"2024年3月1日", "2", "6", "24", "10", "14", "0"},
                                     {"2024年3月5日", "1", "2", "25", "0", "0", "25"}}));
        QCOMPARE(
            shop.text(QStringLiteral("标签_汇总合计")),
            QStringLiteral("合计：3 笔，数量 8，金额 49 元；其中收款（已结）10 元，记账未收 14 元，预存代扣 25 元。"));
        // Ranked by amount in range: C1 25, B1 14, A1 10.
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_商品排行"), 1), QStringList({"C1", "B1", "A1"}));
        // Dues count every date: 李四 owes February's and March's.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_客户欠款")),
                 QList<QStringList>({{"李四", "21", "2", "0", "2024年2月20日"}}));
        // Only the March top-up falls in range.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_预存收入")),
                 QList<QStringList>({{"2024年3月2日", "王五", "50", "现金"}}));
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_预存余额")), QList<QStringList>({{"王五", "40"}}));
        QTest::qWait(50); // the rows show, and the columns fit them
        QVERIFY(shop.saveScreenshot(QStringLiteral("reports")));
    }

    void byMonthAndByQuantity() {
        ReportsShop shop;
        shop.toolbar(11);
        // Widening the start to January brings February's sale in, so the months read 7 and 49.
        shop.find<QDateEdit>(QStringLiteral("日期框_报表起"))->setDate(QDate(2024, 1, 1));
        shop.click(QStringLiteral("按钮_报表统计"));
        shop.click(QStringLiteral("单选框_按月"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_销售汇总"), 0), QStringList({"2024年2月", "2024年3月"}));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_销售汇总"), 3), QStringList({"7", "49"}));
        shop.click(QStringLiteral("单选框_按数量"));
        // B1 sold 2 + 4 = 6. C1 and A1 sold 2 each, and C1's 25 puts it ahead of A1's 10.
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_商品排行"), 1),
                 QStringList({"B1", "C1", "A1"})); // a tie in quantity: the larger amount first
    }

    void aReversedRangeIsRefused() {
        ReportsShop shop;
        shop.toolbar(11);
        shop.prompter.clear();
        // An April start lies after the 15 March end.
        shop.find<QDateEdit>(QStringLiteral("日期框_报表起"))->setDate(QDate(2024, 4, 1));
        shop.click(QStringLiteral("按钮_报表统计"));
        QCOMPARE(shop.messages(), warning("起始日期不能晚于截止日期！"));
    }

    // A record whose date reads as none is in no date range: the totals say how many were left out.
    void undatedRecordsAreToldBesideTheTotals() {
        ReportsShop shop;
        // Added after the window opened but before the page is entered, so the page's first load
        // counts it.
        shop.addRecord(Tables::kSales, {"不详", "张三", "A1", "苹果", "5", "1", "5", "", "已结"});
        shop.toolbar(11);
        QVERIFY2(shop.text(QStringLiteral("标签_汇总合计"))
                     .endsWith(QStringLiteral(
                         "另有 1 条记录的日期无法识别（如“不详”或空白），不属于任何日期，未计入汇总和排行。")),
                 qPrintable(shop.text(QStringLiteral("标签_汇总合计"))));
    }

    void guardedByTheQueryPassword() {
        ReportsShop shop(QStringLiteral("123"));
        // The answer is queued before entering, so the password prompt gets 456 against the stored
        // 123.
        shop.prompter.answerInput(QStringLiteral("456"));
        shop.toolbar(11);
        QCOMPARE(shop.messages(), warning("密码错误！"));
        QVERIFY(shop.find<QTabWidget>(QStringLiteral("高级选择夹1"))->currentIndex() != 5);
        // A refused entry leaves the report lists empty.
        QCOMPARE(shop.list("超级列表框_销售汇总")->rowCount(), 0);
    }

    void aViewExportsAsAWorkbook() {
        ReportsShop shop;
        shop.toolbar(11);
        const QString path = shop.dataDir() + QStringLiteral("/汇总.xlsx");
        shop.prompter.answerSaveFile(path);
        shop.click(QStringLiteral("按钮_报表导出"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A workbook file is a ZIP package, so its first four bytes are the ZIP signature.
        QVERIFY(file.read(4) == "PK\x03\x04");
    }

    // The 预存 tab shows two lists; its export holds both.
    void thePrepaidTabExportsBothItsLists() {
        ReportsShop shop;
        shop.toolbar(11);
        // The report tab that is current decides what the export writes.
        shop.find<QTabWidget>(QStringLiteral("选择夹_报表"))->setCurrentIndex(3);
        const QString path = shop.dataDir() + QStringLiteral("/预存.csv");
        shop.prompter.answerSaveFile(path);
        shop.click(QStringLiteral("按钮_报表导出"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("2024年3月2日,王五,50,现金")), qPrintable(text));
        // A blank line separates the two lists in the file.
        QVERIFY2(text.contains(QStringLiteral("\r\n\r\n")) && text.contains(QStringLiteral("王五,40")),
                 qPrintable(text));
    }
};

QTEST_MAIN(ReportsPageTest)
#include "tst_reportspage.moc"
