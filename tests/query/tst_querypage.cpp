/*
 * Drives the sales query page, opened as toolbar 7, through its controls over six stored sales:
 * keyword, date, customer, amount and payment-state filters, totals, header sorting, state
 * marking, deletion, returns, the edit dialog and the spreadsheet export. Each step is checked
 * against the list's cells and the stored records. QueryShop stores the sales before the window is
 * created and opens the page. Its helpers select rows and fire menu actions the way the list's
 * signals and the right-click menu would. Answers to dialogs, questions and save boxes are queued
 * on the prompter before the click that opens them.
 */
#include "support/LibreOffice.h"
#include "support/TestShop.h"

#include "query/QueryPage.h"
#include "query/SpreadsheetExport.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/WorkProgress.h"
#include "util/FindText.h"
#include "util/Gbk.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The query list. Its columns are serial, date, customer, number, name, price, quantity, amount,
// state and remark, so the state sits before the remark, unlike the order the sales are stored in.
const QString kList = QStringLiteral("超级列表框_查询");

// Six sales: two identical ones (1 and 5), one 代扣, one in a state no button sets.
struct QueryShop : TestShop {
    // Rows 0 to 5 follow this order. Rows 0 and 4 are identical, row 2 is the only 代扣 sale and its
    // name carries markup, and row 5's 其他 is a state with no button.
    QueryShop() {
        addSale({"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "红色 蓝色", "已结"});
        addSale({"2024年3月2日9时30分", "李四", "B1", "可乐", "3.5", "2", "7", "", "记账"});
        addSale({"2024年3月3日23时59分", "张三", "C1", "abc<b>&", "2.5", "1", "2.5", "", "代扣"});
        addSale({"2024年3月4日", "王五", "A1", "苹果", "5", "3.5", "17.5", "ABC", "已结"});
        addSale({"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "红色 蓝色", "已结"});
        addSale({"2024年3月5日", "李四", "D1", "大米", "10", "1", "10", "", "其他"});
        window->OnMainWindowCreated();
        window->show();
        // A window not exposed only warns. The tests still run against the widgets.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        toolbar(7);
        prompter.clear();
    }
    void addSale(const QStringList& values) { addRecord(Tables::kSales, values); }
    ListControl* list() { return find<ListControl>(kList); }
    // 按钮23 loads every sale whose date falls in the two date boxes, both ends included.
    void loadRange(const QDate& from, const QDate& to) {
        find<QDateEdit>(QStringLiteral("日期框_起"))->setDate(from);
        find<QDateEdit>(QStringLiteral("日期框_止"))->setDate(to);
        click(QStringLiteral("按钮23"));
    }
    void loadAll() { loadRange(QDate(2024, 1, 1), QDate(2024, 12, 31)); }
    void keyword(const QString& text) {
        type(QStringLiteral("编辑框_查询关键字"), text);
        click(QStringLiteral("按钮_查询"));
    }
    // Clears the current row, adds each row to the selection, then makes the first one current
    // without changing the selection. Finally it emits leftClicked with the first row, or -1 for
    // none, which is what the page's click handling reacts to.
    void selectRows(const QList<int>& rows) {
        list()->setCurrentRow(-1);
        for (int r : rows)
            list()->selectRow(r, true);
        if (!rows.isEmpty())
            list()->selectionModel()->setCurrentIndex(list()->listModel()->index(rows.first(), 0),
                                                      QItemSelectionModel::NoUpdate);
        emit list()->leftClicked(rows.isEmpty() ? -1 : rows.first());
    }
    // Triggers the action of the right-click menu by object name, without showing the menu. The
    // page must act on the selection alone.
    void menuItem(const QString& name) {
        auto* menu = find<QMenu>(QStringLiteral("查询右键"));
        menu->findChild<QAction*>(name)->trigger();
    }
    // Reads the 方式 field of every stored sale in file order. It is used to see which of two
    // identical records a change reached.
    QStringList storedMethods() const {
        QStringList out;
        for (const StoredRecord& r : stored(Tables::kSales))
            out << r.value(QStringLiteral("方式"));
        return out;
    }
};

// Counts the Show events reaching the object it filters. Returning false lets each event through,
// so a bar shown and hidden again during one call still leaves a count.
struct ShowCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Show;
        return false;
    }
};

// Reads a GBK file whose every line must end in CR LF. On failure it returns a single line naming
// the fault, so a comparison prints why.
QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return {QStringLiteral("empty file")};
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("no CR LF at the end")};
    // Only the final LF goes, so the split leaves no empty piece after it. For example
    // "a\r\nb\r\n" becomes "a\r\nb\r", which splits into "a\r" and "b\r".
    bytes.chop(1); // the last line keeps its CR like the others
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.endsWith('\r'))
            return {QStringLiteral("a line without CR")};
        // The CR is dropped before decoding.
        lines << Gbk::toUnicode(line.chopped(1));
    }
    return lines;
}

} // namespace

class QueryPageTest : public QObject {
    Q_OBJECT

private slots:
    // Keywords match customer, name and remark, case-sensitively. The inner space of 红色 蓝色 must be
    // typed, so the words run together find nothing. abc finds only C1's name, and ABC only row
    // 3's remark. Numbers and dates are not searched.
    void keywordQuery_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<Messages>("expected");
        QTest::newRow("customer") << "张三" << QStringList{"A1", "C1", "A1"} << Messages();
        QTest::newRow("name") << "可乐" << QStringList{"B1"} << Messages();
        QTest::newRow("remark with inner space") << "红色 蓝色" << QStringList{"A1", "A1"} << Messages();
        QTest::newRow("words without the space") << "红色蓝色" << QStringList{} << warning("无信息！");
        QTest::newRow("case-sensitive") << "abc" << QStringList{"C1"} << Messages();
        QTest::newRow("upper case") << "ABC" << QStringList{"A1"} << Messages();
        QTest::newRow("number is not searched") << "D1" << QStringList{} << warning("无信息！");
        QTest::newRow("date is not searched") << "2024" << QStringList{} << warning("无信息！");
        // Spaces alone, ASCII or the full-width U+3000, are refused, and the list keeps what it
        // showed.
        QTest::newRow("only spaces") << " \u3000 " << QStringList{"keep"} << warning("请输入要查询的内容！");
    }
    void keywordQuery() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, numbers);
        QFETCH(Messages, expected);
        QueryShop shop;
        // A row marked keep is put in first. Only the refused keyword leaves it. Every other case
        // replaces the list, and an empty result also clears the amount total.
        shop.list()->addRow({"1", "", "", "keep"});
        shop.keyword(keyword);
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.listColumn(kList, 3), numbers);
        if (numbers.isEmpty())
            QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QString());
    }

    void enterInTheKeywordBoxLoads() {
        QueryShop shop;
        shop.type(QStringLiteral("编辑框_查询关键字"), QStringLiteral("王五"));
        QTest::keyClick(shop.find<QLineEdit>(QStringLiteral("编辑框_查询关键字")), Qt::Key_Return);
        QCOMPARE(shop.listRows(kList),
                 QList<QStringList>({{"1", "2024年3月4日", "王五", "A1", "苹果", "5", "3.5", "17.5", "已结", "ABC"}}));
        // Icon 0 goes with 已结.
        QCOMPARE(shop.list()->cellIcon(0, 8), 0);
    }

    void dateRange_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("numbers");
        // 3月2日9时30分 and 3月3日23时59分 both fall in 2 to 3 March, because only the day part is
        // compared.
        QTest::newRow("inclusive, time of day ignored")
            << QDate(2024, 3, 2) << QDate(2024, 3, 3) << QStringList{"B1", "C1"};
        QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QStringList{"A1", "A1"};
        // A start after the end finds nothing and says 无信息.
        QTest::newRow("start after end") << QDate(2024, 3, 4) << QDate(2024, 3, 1) << QStringList{};
    }
    void dateRange() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, numbers);
        QueryShop shop;
        shop.loadRange(from, to);
        QCOMPARE(shop.listColumn(kList, 3), numbers);
        QCOMPARE(shop.messages(), numbers.isEmpty() ? warning("无信息！") : Messages());
    }

    void stateIconsFollowTheText() {
        QueryShop shop;
        shop.loadAll();
        QList<int> icons;
        for (int r = 0; r < 6; ++r)
            icons << shop.list()->cellIcon(r, 8);
        // 已结 gets icon 0, 记账 2 and 代扣 5. 其他 gets -1, meaning no icon.
        QCOMPARE(icons, QList<int>({0, 2, 5, 0, 0, -1}));
    }

    void customerChoiceHoldsCustomersInOrderOfAppearance() {
        QueryShop shop;
        shop.loadAll();
        auto* combo = shop.find<QComboBox>(QStringLiteral("组合框_查询客户"));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // Each customer appears once, in the order of first appearance, and nothing is chosen
        // after loading.
        QCOMPARE(items, QStringList({"张三", "李四", "王五"}));
        QCOMPARE(combo->currentIndex(), -1);
        shop.choose(QStringLiteral("组合框_查询客户"), QStringLiteral("李四"));
        // Choosing 李四 keeps B1 and D1, renumbers them 1 and 2, and totals 7 + 10 = 17.
        QCOMPARE(shop.listColumn(kList, 3), QStringList({"B1", "D1"}));
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2"}));
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("17"));
    }

    void amountFilter_data() {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QStringList>("amounts");
        // Both bounds are included. 10 to 10 keeps rows 0, 4 and 5.
        QTest::newRow("exactly 10") << "10"
                                    << "10" << QStringList{"10", "10", "10"};
        QTest::newRow("2.5 to 7") << "2.5"
                                  << "7" << QStringList{"7", "2.5"};
        // A lower bound above the upper leaves nothing, with no message and both total labels
        // cleared.
        QTest::newRow("upside down empties") << "20"
                                             << "10" << QStringList{};
        // With either bound empty, 按钮24 leaves the list as loaded.
        QTest::newRow("empty bound does nothing") << ""
                                                  << "10" << QStringList{"10", "7", "2.5", "17.5", "10", "10"};
    }
    void amountFilter() {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QStringList, amounts);
        QueryShop shop;
        shop.loadAll();
        shop.type(QStringLiteral("编辑框_查询金额起"), low);
        shop.type(QStringLiteral("编辑框_查询金额止"), high);
        shop.click(QStringLiteral("按钮24"));
        QCOMPARE(shop.listColumn(kList, 7), amounts);
        QCOMPARE(shop.messages(), Messages());
        if (amounts.isEmpty()) {
            QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QString());
            QCOMPARE(shop.text(QStringLiteral("标签_查询数量合计")), QString());
        }
    }

    void methodFilter_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("states");
        // 现结 matches 已结. Ticking it with 记账 drops the 代扣 sale and the 其他 sale.
        QTest::newRow("settled and on account")
            << QStringList{"选择框_查询现结", "选择框_查询记账"} << QStringList{"已结", "记账", "已结", "已结"};
        QTest::newRow("prepaid only") << QStringList{"选择框_查询代扣"} << QStringList{"代扣"};
        // All three ticked, or none, leaves every row, 其他 included.
        QTest::newRow("all three: no change") << QStringList{"选择框_查询现结", "选择框_查询记账", "选择框_查询代扣"}
                                              << QStringList{"已结", "记账", "代扣", "已结", "已结", "其他"};
        QTest::newRow("none: no change") << QStringList{}
                                         << QStringList{"已结", "记账", "代扣", "已结", "已结", "其他"};
    }
    void methodFilter() {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, states);
        QueryShop shop;
        shop.loadAll();
        for (const QString& box : ticked)
            shop.click(box);
        shop.click(QStringLiteral("按钮22"));
        QCOMPARE(shop.listColumn(kList, 8), states);
    }

    // The filter flags are set by the box's click handler. A box ticked from code is shown ticked
    // but ignored, so only 代扣 applies.
    void methodFlagsFollowClicksNotTheBoxes() {
        QueryShop shop;
        shop.loadAll();
        shop.click(QStringLiteral("选择框_查询代扣"));
        // Ticking a box from the program does not set its flag.
        shop.find<QCheckBox>(QStringLiteral("选择框_查询现结"))->setChecked(true);
        shop.click(QStringLiteral("按钮22"));
        QCOMPARE(shop.listColumn(kList, 8), QStringList({"代扣"}));
    }

    void filtersCombine() {
        QueryShop shop;
        shop.loadAll();
        shop.choose(QStringLiteral("组合框_查询客户"), QStringLiteral("张三"));
        shop.click(QStringLiteral("选择框_查询现结"));
        shop.click(QStringLiteral("按钮22"));
        // 张三 and 现结 together keep the two identical sales: quantity 2 + 2 = 4 and amount 10 + 10 =
        // 20.
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2"}));
        QCOMPARE(shop.text(QStringLiteral("标签_查询数量合计")), QStringLiteral("4"));
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("20"));
    }

    void pageTotalsPassThroughText() {
        QueryShop shop;
        shop.keyword(QStringLiteral("苹果"));
        // The totals are shown without padding. 苹果 gives quantity 2 + 3.5 + 2 = 7.5 and amount 10
        // + 17.5 + 10 = 37.5. 李四 gives 2 + 1 = 3 and 7 + 10 = 17.
        QCOMPARE(shop.text(QStringLiteral("标签_查询数量合计")), QStringLiteral("7.5"));
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("37.5"));
        shop.keyword(QStringLiteral("李四"));
        QCOMPARE(shop.text(QStringLiteral("标签_查询数量合计")), QStringLiteral("3"));
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("17"));
    }

    void selectionTotalAndMarkButtons() {
        QueryShop shop;
        shop.loadAll();
        shop.selectRows({0, 2});
        // Rows 0 and 2 total 10 + 2.5 = 12.5. The mark buttons are off because row 2 is 代扣.
        QCOMPARE(shop.text(QStringLiteral("标签_查询选中金额合计")), QStringLiteral("12.5"));
        QVERIFY(!shop.find<QPushButton>(QStringLiteral("按钮_标记已结"))->isEnabled());
        QVERIFY(!shop.find<QPushButton>(QStringLiteral("按钮_标记记账"))->isEnabled());
        shop.clickListRow(kList, 1);
        // A plain click selects row 1 alone: 7, and the buttons come back.
        QCOMPARE(shop.text(QStringLiteral("标签_查询选中金额合计")), QStringLiteral("7"));
        QVERIFY(shop.find<QPushButton>(QStringLiteral("按钮_标记已结"))->isEnabled());
        shop.clickListEmptySpace(kList);
        // A click on empty space selects nothing, and the total reads 0.
        QCOMPARE(shop.text(QStringLiteral("标签_查询选中金额合计")), QStringLiteral("0"));
    }

    // Ctrl+A and the arrow keys select without a click: the mark buttons still follow.
    void keyboardSelectionWithPrepaidRowsCannotBeMarked() {
        QueryShop shop;
        shop.loadAll();
        // QTRY waits until the loaded rows reach the model.
        QTRY_COMPARE(shop.list()->model()->rowCount(), 6); // every row shown
        shop.list()->selectAll();                          // what Ctrl+A does
        QCOMPARE(shop.list()->selectedRows().size(), 6);
        QVERIFY(!shop.find<QPushButton>(QStringLiteral("按钮_标记已结"))->isEnabled());
        QVERIFY(!shop.find<QPushButton>(QStringLiteral("按钮_标记记账"))->isEnabled());
        // Making row 0 current drops the other rows, leaving a single 已结 row that can be marked.
        shop.list()->setCurrentRow(0); // what an arrow key does
        QVERIFY(shop.find<QPushButton>(QStringLiteral("按钮_标记已结"))->isEnabled());
        shop.list()->selectRow(2, true); // shift+arrow onto the 代扣 row
        QVERIFY(!shop.find<QPushButton>(QStringLiteral("按钮_标记记账"))->isEnabled());
        // Selection alone never writes: the stored states are as seeded.
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("方式")),
                 QStringList({"已结", "记账", "代扣", "已结", "已结", "其他"}));
    }

    void headerClicksSortRenumberAndKeepIcons_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("order");
        // Column 0 only renumbers. The 99 planted in row 1 is overwritten and the order stays as
        // loaded.
        QTest::newRow("serial only renumbers") << 0 << QStringList{"A1", "B1", "C1", "A1", "A1", "D1"};
        QTest::newRow("date") << 1 << QStringList{"A1", "A1", "B1", "C1", "A1", "D1"};
        // Amounts sort as numbers, so 2.5 and 7 come before the 10s and 17.5 comes last. As text,
        // "10" and "17.5" would sort before "2.5".
        QTest::newRow("amount as numbers, ties as inserted") << 7 << QStringList{"C1", "B1", "A1", "D1", "A1", "A1"};
        QTest::newRow("number as text") << 3 << QStringList{"A1", "A1", "A1", "B1", "C1", "D1"};
    }
    void headerClicksSortRenumberAndKeepIcons() {
        QFETCH(int, column);
        QFETCH(QStringList, order);
        QueryShop shop;
        shop.loadAll();
        shop.list()->setCell(1, 0, QStringLiteral("99"));
        shop.clickListHeader(kList, column);
        QCOMPARE(shop.listColumn(kList, 3), order);
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
        // Each row's icon must still match its state after the move. 其他 has none and is skipped.
        for (int r = 0; r < 6; ++r) {
            const QString state = shop.list()->cell(r, 8);
            int expected = state == QStringLiteral("已结") ? 0 : state == QStringLiteral("记账") ? 2 : 5;
            if (state != QStringLiteral("其他"))
                QCOMPARE(shop.list()->cellIcon(r, 8), expected);
        }
    }

    void markSelectedRows() {
        QueryShop shop;
        // Nothing is loaded or selected, so marking is refused.
        shop.click(QStringLiteral("按钮_标记记账"));
        QCOMPARE(shop.messages(), warning("请选中要标记的项目！"));
        shop.prompter.clear();
        shop.loadAll();
        shop.selectRows({0, 3});
        shop.click(QStringLiteral("按钮_标记记账"));
        QCOMPARE(shop.messages(), Messages());
        // Row 1 shows two identical records: only the first in file order changes.
        QCOMPARE(shop.storedMethods(), QStringList({"记账", "记账", "代扣", "记账", "已结", "其他"}));
        QCOMPARE(shop.listColumn(kList, 8), QStringList({"记账", "记账", "代扣", "记账", "已结", "其他"}));
        QCOMPARE(shop.list()->cellIcon(0, 8), 2);
        // 10 + 7 + 2.5 + 17.5 + 10 + 10 = 57. The list's rows are unchanged, so the total stays.
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("57")); // not recomputed, same rows
        shop.selectRows({0, 1});
        shop.click(QStringLiteral("按钮_标记已结"));
        QCOMPARE(shop.storedMethods(), QStringList({"已结", "已结", "代扣", "记账", "已结", "其他"}));
    }

    void markingARowAlreadyInTheStateWritesEveryEqualRecord() {
        QueryShop shop;
        shop.loadAll();
        // Marking 已结 on a record already 已结 still writes. Rows 0 and 4 both end at the first equal
        // record, so nothing visible changes.
        shop.selectRows({0, 4}); // both rows show the same 已结 record
        shop.click(QStringLiteral("按钮_标记已结"));
        QCOMPARE(shop.storedMethods(), QStringList({"已结", "记账", "代扣", "已结", "已结", "其他"}));
        shop.selectRows({0, 4});
        shop.click(QStringLiteral("按钮_标记记账"));
        // Row 0 takes the first record, row 4 the second.
        QCOMPARE(shop.storedMethods(), QStringList({"记账", "记账", "代扣", "已结", "记账", "其他"}));
    }

    void markingAVanishedRecordChangesNothing() {
        QueryShop shop;
        shop.loadAll();
        // The record behind row 1 is removed from the file behind the page's back.
        executeOnFile(shop.databasePath(), QStringLiteral("DELETE FROM 销售记录 WHERE rowid = 2"));
        shop.selectRows({1});
        shop.click(QStringLiteral("按钮_标记已结"));
        QCOMPARE(shop.messages(), Messages());
        // Marking a record that is gone gives no message and leaves the row as it was.
        QCOMPARE(shop.listColumn(kList, 8)[1], QStringLiteral("记账"));
    }

    void failedMarkingRollsBackAndShowsTheRowsAsStored() {
        QueryShop shop;
        shop.loadAll();
        // The trigger aborts the update of row 3's record only. Row 0's update must be undone with
        // it.
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 销售记录 "
                                                          "WHEN old.rowid = 4 BEGIN SELECT RAISE(ABORT, 'no'); END"));
        shop.selectRows({0, 3});
        shop.click(QStringLiteral("按钮_标记记账"));
        QCOMPARE(shop.messages(), Messages({{"标记失败，数据未改动！", MessageIcon::Error}}));
        QCOMPARE(shop.storedMethods(), QStringList({"已结", "记账", "代扣", "已结", "已结", "其他"}));
        // After the failure the list shows the states as stored again, icon included.
        QCOMPARE(shop.listColumn(kList, 8), QStringList({"已结", "记账", "代扣", "已结", "已结", "其他"}));
        QCOMPARE(shop.list()->cellIcon(0, 8), 0);
    }

    void deleteRefusals_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("message");
        // 记籍 or 代扣 rows are refused by state.
        QTest::newRow("on account") << QList<int>{1}
                                    << "记账或代扣项目不可删除！\r\n记账为未结算金额；代扣已抵扣充值金额！";
        QTest::newRow("prepaid") << QList<int>{2}
                                 << "记账或代扣项目不可删除！\r\n记账为未结算金额；代扣已抵扣充值金额！";
        // Rows 1 and 0 are two rows, but row 1 is 记账, so the state refusal comes first.
        QTest::newRow("state first, then count")
            << QList<int>{1, 0} << "记账或代扣项目不可删除！\r\n记账为未结算金额；代扣已抵扣充值金额！";
        QTest::newRow("several rows") << QList<int>{0, 3} << "只能单条删除记录，请勿多选！";
    }
    void deleteRefusals() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, message);
        QueryShop shop;
        shop.loadAll();
        shop.selectRows(rows);
        shop.menuItem(QStringLiteral("删除记录"));
        QCOMPARE(shop.messages(), warning(message));
        // A refused deletion leaves all six records.
        QCOMPARE(shop.stored(Tables::kSales).size(), 6);
    }

    void deleteRemovesTheFirstEqualRecordOnly() {
        QueryShop shop;
        shop.loadAll();
        // A right-click on a row opens the menu, which is hidden again before the action is
        // triggered.
        shop.clickListRow(kList, 4, Qt::RightButton);
        QVERIFY(shop.find<QMenu>(QStringLiteral("查询右键"))->isVisible());
        shop.find<QMenu>(QStringLiteral("查询右键"))->hide();
        shop.menuItem(QStringLiteral("删除记录"));
        QCOMPARE(shop.messages(), info("销售记录删除成功！"));
        // Row 4 shows the same record as row 0. The first equal record in the file is removed, so
        // the stored list loses its leading 已结.
        QCOMPARE(shop.storedMethods(), QStringList({"记账", "代扣", "已结", "已结", "其他"}));
        // Serial 5 is gone and 6 keeps its number. The total drops by 10 to 47.
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3", "4", "6"})); // a gap until renumbered
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("47"));
    }

    void rightClickWithoutSelectionOpensNoMenu() {
        QueryShop shop;
        shop.loadAll();
        shop.clickListEmptySpace(kList);
        shop.list()->setCurrentRow(-1);
        // With no current row and no selection, rightClicked(-1) must not open the menu.
        emit shop.list()->rightClicked(-1);
        QVERIFY(!shop.find<QMenu>(QStringLiteral("查询右键"))->isVisible());
    }

    // "退货" on one record: the dialog offers what is left, a quantity beyond
    // it is refused with the dialog kept open, the return is stored and listed.
    void returnsThroughTheMenu() {
        QueryShop shop;
        shop.loadAll();
        // Each round reopens the dialog on row 3. A label that does not show the expected
        // returnable quantity rejects the dialog at once, so the following checks fail.
        auto takeBack = [&](const QString& quantity, const QString& returnable, const QString& amount) {
            shop.selectRows({3}); // 王五 A1 3.5 at 5, 已结
            shop.prompter.answerDialog([=, &shop](QDialog& d) {
                if (d.findChild<QLabel*>(QStringLiteral("标签_可退数量"))->text() != returnable)
                    return int(QDialog::Rejected);
                auto* typed = d.findChild<QLineEdit*>(QStringLiteral("编辑框_退货数量"));
                // 99 is more than can be returned. It must be refused with the dialog still open
                // and the 99 still in the box.
                typed->setText(QStringLiteral("99"));
                d.findChild<QPushButton*>(QStringLiteral("按钮_确定退货"))->click();
                if (d.result() == QDialog::Accepted || typed->text() != QStringLiteral("99"))
                    return int(QDialog::Rejected);
                // Drops the refusal message, so messages() then holds only the outcome of the real
                // return.
                shop.prompter.clear();
                typed->setText(quantity);
                // The returned amount follows the typed quantity at the sale's price: 2 × 5 = 10.
                if (d.findChild<QLabel*>(QStringLiteral("标签_退货金额"))->text() != amount)
                    return int(QDialog::Rejected);
                d.findChild<QPushButton*>(QStringLiteral("按钮_确定退货"))->click();
                return d.result();
            });
            shop.menuItem(QStringLiteral("退货"));
        };
        takeBack(QStringLiteral("2"), QStringLiteral("3.5"), QStringLiteral("10"));
        QCOMPARE(shop.messages(), info("退货成功！请退还顾客现金 10 元。"));
        // The return is added as a new row 7 with negative quantity and amount. Its remark names
        // the original sale's date and remark.
        const QStringList returned = {
            "7", "2024年3月15日", "王五", "A1", "苹果", "5", "-2", "-10", "已结", "退货（原单：2024年3月4日 ABC）"};
        QCOMPARE(shop.listRows(kList).value(6), returned);
        QCOMPARE(shop.stored(Tables::kSales).size(), 7);
        QCOMPARE(shop.stored(Tables::kSales)[6].value(QStringLiteral("数量")), QStringLiteral("-2"));
        // 57 - 10 = 47.
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("47"));

        // 3.5 - 2 leaves 1.5, worth 1.5 × 5 = 7.5.
        takeBack(QStringLiteral("1.5"), QStringLiteral("1.5"), QStringLiteral("7.5"));
        QCOMPARE(shop.messages(), info("退货成功！请退还顾客现金 7.5 元。"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 8);
        shop.prompter.clear();
        shop.selectRows({3});
        shop.menuItem(QStringLiteral("退货"));
        // Once all 3.5 have been returned, the menu refuses before any dialog opens.
        QCOMPARE(shop.messages(), warning("这条销售记录已无可退数量！"));
    }

    void returnRefusals_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("more than one record") << QList<int>{0, 3} << "只能单条退货，请勿多选！";
        QTest::newRow("a return itself") << QList<int>{6} << "这是一条退货记录，不能再退货！";
    }
    void returnRefusals() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, message);
        QueryShop shop;
        // A stored return record becomes row 6 after loading.
        shop.addSale({"2024年3月6日", "王五", "A1", "苹果", "5", "-1", "-5", "退货（原单：2024年3月4日 ABC）", "已结"});
        shop.loadAll();
        shop.selectRows(rows);
        shop.menuItem(QStringLiteral("退货"));
        QCOMPARE(shop.messages(), warning(message));
        // Neither refusal adds a record.
        QCOMPARE(shop.stored(Tables::kSales).size(), 7);
    }

    void editDialogChangesDatePriceQuantityRemark() {
        QueryShop shop;
        shop.loadAll();
        shop.selectRows({3});
        shop.prompter.answerDialog([](QDialog& d) {
            // A dialog not titled and sized as expected is rejected, and the comparisons below
            // then fail.
            if (d.windowTitle() != QStringLiteral("  修改选中项目内容：") || d.size() != QSize(609, 337))
                return int(QDialog::Rejected);
            // The hint label stays hidden for a 已结 sale.
            if (d.findChild<QLabel*>(QStringLiteral("透明标签_提示"))->isVisibleTo(&d))
                return int(QDialog::Rejected);
            d.findChild<QDateEdit*>(QStringLiteral("日期框1"))->setDate(QDate(2024, 4, 1));
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_单价"))->setText(QStringLiteral("6"));
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setText(QStringLiteral("2"));
            // 2 × 6 = 12 is also shown written out in capital numerals.
            if (d.findChild<QLineEdit*>(QStringLiteral("编辑框_金额到大写"))->text() != QStringLiteral("壹拾贰元整"))
                return int(QDialog::Rejected);
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->setText(QStringLiteral("改过"));
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        QCOMPARE(shop.messages(), Messages());
        QCOMPARE(shop.listRows(kList)[3],
                 QStringList({"4", "2024年4月1日", "王五", "A1", "苹果", "6", "2", "12", "已结", "改过"}));
        StoredRecord record = shop.stored(Tables::kSales)[3];
        QCOMPARE(record.value(QStringLiteral("日期")), QStringLiteral("2024年4月1日"));
        QCOMPARE(record.value(QStringLiteral("金额")), QStringLiteral("12"));
        QCOMPARE(record.value(QStringLiteral("备注")), QStringLiteral("改过"));
        // 57 - 17.5 + 12 = 51.5.
        QCOMPARE(shop.text(QStringLiteral("标签_查询金额合计")), QStringLiteral("51.5"));
    }

    // Only what the operator changed is written: a date with its time or in a
    // form the date box cannot show, and a remark longer than the box holds,
    // stay exactly as stored when only the price changes.
    void editKeepsWhatWasNotChanged_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("remark");
        // Each row stores a sale whose date or remark the dialog cannot show as stored. A price
        // change must leave those fields exactly as stored.
        QTest::newRow("date with a time") << "2024年3月2日9时30分"
                                          << "备注";
        QTest::newRow("date the box cannot show") << "2024-03-05"
                                                  << "";
        QTest::newRow("no date") << ""
                                 << "";
        QTest::newRow("remark longer than the box") << "2024年3月6日" << QString(40000, QChar(0x5907));
    }
    void editKeepsWhatWasNotChanged() {
        QFETCH(QString, date);
        QFETCH(QString, remark);
        QueryShop shop;
        shop.addSale({date, "赵六", "E1", "茶叶", "8", "1", "8.0", remark, "已结"});
        shop.keyword(QStringLiteral("赵六"));
        shop.selectRows({0});
        shop.prompter.answerDialog([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_单价"))->setText(QStringLiteral("9"));
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        QCOMPARE(shop.messages(), Messages());
        const StoredRecord record = shop.stored(Tables::kSales).last();
        QCOMPARE(record.value(QStringLiteral("日期")), date);
        QCOMPARE(record.value(QStringLiteral("备注")), remark);
        QCOMPARE(record.value(QStringLiteral("单价")), QStringLiteral("9"));
        // Only the price changed, so the amount is recomputed: 9 × 1 = 9.
        QCOMPARE(record.value(QStringLiteral("金额")), QStringLiteral("9"));
    }

    void editWithNothingChangedKeepsTheStoredAmount() {
        QueryShop shop;
        shop.addSale({"2024年3月6日", "赵六", "E1", "茶叶", "8", "1", "8.0", "", "已结"});
        shop.keyword(QStringLiteral("赵六"));
        shop.selectRows({0});
        shop.prompter.answerDialog([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->setText(QStringLiteral("改"));
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        const StoredRecord record = shop.stored(Tables::kSales).last();
        // With price and quantity untouched, the stored "8.0" is kept rather than rewritten from 8
        // × 1.
        QCOMPARE(record.value(QStringLiteral("金额")), QStringLiteral("8.0"));
        QCOMPARE(record.value(QStringLiteral("备注")), QStringLiteral("改"));
    }

    // 确定修改 with nothing changed writes nothing and says so, never that a write failed.
    void editWithNothingToChangeSaysSo() {
        QueryShop shop;
        shop.addSale({"2024年3月6日9时5分", "赵六", "E1", "茶叶", "8", "1", "8.0", "", "已结"});
        shop.keyword(QStringLiteral("赵六"));
        shop.selectRows({0});
        shop.prompter.answerDialog([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        // Confirming with nothing changed writes nothing and gives an information message, and the
        // timed date stays.
        QCOMPARE(shop.messages(), info("记录没有改动，无需保存。"));
        QCOMPARE(shop.stored(Tables::kSales).last().value(QStringLiteral("日期")),
                 QStringLiteral("2024年3月6日9时5分"));
    }

    void editDialogRefusals() {
        QueryShop shop;
        shop.loadAll();
        shop.selectRows({0, 1});
        shop.menuItem(QStringLiteral("修改记录"));
        QCOMPARE(shop.messages(), warning("只能单条修改记录，请勿多选！"));
        shop.prompter.clear();
        shop.selectRows({0});
        shop.prompter.answerDialog([](QDialog& d) {
            // A quantity of 0 is refused with the first message and the dialog stays open. A
            // cleared price then gives the second. 按钮2 closes without saving.
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setText(QStringLiteral("0"));
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_单价"))->setText(QString());
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            d.findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        QCOMPARE(shop.messages(), warning("单价或数量不能小于 0 ！") + warning("单价或数量不能为空！"));
        QCOMPARE(shop.stored(Tables::kSales)[0].value(QStringLiteral("数量")), QStringLiteral("2"));
    }

    // A record gone from the file and a file that will not take the change are told apart.
    void editThatCannotBeStored_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Messages>("told");
        // Removes the second record in rowid order, which is 李四's B1 sale shown in row 1.
        QTest::newRow("the record is gone")
            << "DELETE FROM 销售记录 WHERE rowid = (SELECT rowid FROM 销售记录 ORDER BY rowid LIMIT 1 OFFSET 1)"
            << warning("未找到该销售记录，修改未保存！");
        // Refuses every update of the sales table.
        QTest::newRow("the file refuses the write")
            << "CREATE TRIGGER refuse BEFORE UPDATE ON 销售记录 BEGIN SELECT RAISE(ABORT, 'no'); END"
            << error("修改未保存，数据未能写入！\r\n数据库文件可能正被其他程序占用，请稍后再试。");
    }
    void editThatCannotBeStored() {
        QFETCH(QString, sql);
        QFETCH(Messages, told);
        QueryShop shop;
        shop.loadAll();
        executeOnFile(shop.databasePath(), sql);
        shop.selectRows({1}); // 李四's only record
        shop.prompter.answerDialog([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->setText(QStringLiteral("改"));
            d.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            d.findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
            return d.result();
        });
        shop.menuItem(QStringLiteral("修改记录"));
        QCOMPARE(shop.messages(), told);
        // In both cases the list row keeps its empty remark and no stored remark holds 改.
        QCOMPARE(shop.listRows(kList)[1][QueryColumn::Remark], QString());
        QVERIFY(!shop.storedField(Tables::kSales, QStringLiteral("备注")).contains(QStringLiteral("改")));
    }

    void prepaidRecordCannotBeEdited() {
        QueryShop shop;
        shop.loadAll();
        shop.selectRows({2});
        bool locked = false;
        shop.prompter.answerDialog([&](QDialog& d) {
            // For a 代扣 sale the dialog opens locked: the hint shows, and the price and confirm
            // controls are disabled.
            locked = d.findChild<QLabel*>(QStringLiteral("透明标签_提示"))->isVisibleTo(&d) &&
                     !d.findChild<QLineEdit*>(QStringLiteral("编辑框_单价"))->isEnabled() &&
                     !d.findChild<QPushButton*>(QStringLiteral("按钮1"))->isEnabled();
            return int(QDialog::Rejected);
        });
        shop.menuItem(QStringLiteral("修改记录"));
        QVERIFY(locked);
    }

    void entryEmptiesTheListOncePerSale() {
        QueryShop shop;
        shop.loadAll();
        // While queryPageEntered stays set, entering the page again keeps the loaded rows.
        shop.toolbar(7);
        QCOMPARE(shop.list()->rowCount(), 6);
        shop.ctx->flags.queryPageEntered = false; // as a checkout clears it
        shop.toolbar(7);
        QCOMPARE(shop.list()->rowCount(), 0);
    }

    void findTextNoCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("position");
        QTest::newRow("upper-case extension") << "report.XLS"
                                              << ".xls" << 1 << 7;
        QTest::newRow("absent") << "report"
                                << ".xls" << 1 << -1;
        // The search matches inside .xlsx too, so ".xls" is found there.
        QTest::newRow("xlsx contains it") << "report.xlsx"
                                          << ".xls" << 1 << 7;
        QTest::newRow("in the middle") << "a.xls.txt"
                                       << ".xls" << 1 << 2;
        // Positions count bytes, with each of 报表 counting two, so .XLS follows at 5.
        QTest::newRow("chinese counts bytes") << "报表.xls"
                                              << ".XLS" << 1 << 5;
        // Starting from 3 passes the match at 2, so -1.
        QTest::newRow("from after it") << "a.xls"
                                       << ".xls" << 3 << -1;
        QTest::newRow("empty text") << ""
                                    << ".xls" << 1 << -1;
        QTest::newRow("empty find") << "a"
                                    << "" << 1 << -1;
    }
    void findTextNoCase() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(int, from);
        QFETCH(int, position);
        QCOMPARE(FindTextNoCase(text, find, from), position);
    }

    // Long work shows the status bar's progress bar while it runs and hides it after;
    // here every piece of work counts as long.
    void longWorkShowsProgress_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("date range") << "date range";
        QTest::newRow("keyword") << "keyword";
        QTest::newRow("amount filter") << "amount filter";
        QTest::newRow("sort") << "sort";
    }
    void longWorkShowsProgress() {
        QFETCH(QString, operation);
        QueryShop shop;
        // The filter and sort cases need loaded rows to work on. Loading happens before counting
        // starts, so those shows are not counted.
        if (operation != "date range" && operation != "keyword")
            shop.loadAll();
        auto* bar = shop.find<QProgressBar>(QStringLiteral("进度条"));
        QVERIFY(bar->isHidden());
        // A delay of 0 shows the bar for any work. It is set back to 500 afterwards, because the
        // setting outlives this test.
        WorkProgress::setShowAfter(0);
        ShowCounter shows;
        bar->installEventFilter(&shows);
        QTest::qWait(150); // past the pump's throttle, so the work's first pump runs
        if (operation == "date range") {
            shop.loadAll();
        } else if (operation == "keyword") {
            shop.keyword(QStringLiteral("张三"));
        } else if (operation == "amount filter") {
            shop.type(QStringLiteral("编辑框_查询金额起"), QStringLiteral("1"));
            shop.type(QStringLiteral("编辑框_查询金额止"), QStringLiteral("9"));
            shop.click(QStringLiteral("按钮24"));
        } else {
            shop.clickListHeader(kList, 7);
        }
        WorkProgress::setShowAfter(500);
        // The bar was shown at least once during the work and hidden again by the end.
        QVERIFY(shows.count > 0);
        QVERIFY(bar->isHidden());
    }

    void exportOfAnEmptyListIsRefused() {
        QueryShop shop;
        shop.click(QStringLiteral("按钮25"));
        QCOMPARE(shop.messages(), warning("列表无内容！"));
        // An empty list is refused before any save box opens.
        QVERIFY(shop.prompter.saveDialogNames.isEmpty());
    }

    // The name's ending picks the kind: a real workbook, CSV, or the table under ".xls" as before.
    void exportKindFollowsTheEnding_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        // A workbook starts with the zip signature, CSV with the UTF-8 byte order mark followed by
        // the comma-separated header, and .xls with the html meta line.
        QTest::newRow("workbook") << "导出.xlsx" << QByteArray("PK\x03\x04");
        QTest::newRow("csv") << "导出.CSV" << QByteArray("\xEF\xBB\xBF序号,销售日期");
        QTest::newRow("table") << "导出.xls" << QByteArray("<meta");
    }
    void exportKindFollowsTheEnding() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QueryShop shop;
        shop.loadAll();
        const QString path = shop.dataDir() + QLatin1Char('/') + name;
        shop.prompter.answerSaveFile(path);
        shop.click(QStringLiteral("按钮25"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(start.size());
        QVERIFY2(head == start, head.toHex().constData());
        // A name with a known ending gets no second ending added.
        QVERIFY(!QFile::exists(path + QStringLiteral(".xls")));
    }

    void exportWritesTheFileFormat() {
        QueryShop shop;
        shop.keyword(QStringLiteral("张三"));
        QString path = shop.dataDir() + QStringLiteral("/导出");
        shop.prompter.answerSaveFile(path);
        shop.click(QStringLiteral("按钮25"));
        // The proposed name is the title followed by a timestamp, with .xls. The chosen name lacks
        // an ending, so .xls is added to it.
        QCOMPARE(shop.prompter.saveDialogNames, QStringList({"岚丰销售_2024年3月15日14时30分5秒.xls"}));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QStringList lines = fileLines(path + QStringLiteral(".xls"));
        // 56 lines: the meta line, five lines of the title table, the header table's opening, its
        // tr, ten th and the closing tr, then 3 rows of 12 lines each, then the closing /table.
        QVERIFY2(lines.size() == 56, qPrintable(lines.first()));
        QCOMPARE(lines[0], QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"));
        QCOMPARE(lines.mid(1, 8),
                 QStringList({"<table border=\"0\">", "  <tr>",
                              "<th  colspan='10' style='font-family:宋体;font-size:30px;'>岚丰销售</th>", "  </tr>",
                              "</table>", "<table border=\"1\">", "  <tr>", "    <th>序号</th>"}));
        QCOMPARE(lines[17], QStringLiteral("    <th>备注</th>"));
        QCOMPARE(lines[18], QStringLiteral("  </tr>"));
        QCOMPARE(lines[19], QStringLiteral("  <tr>"));
        QCOMPARE(lines[20], QStringLiteral("    <td>1</td>"));
        QCOMPARE(lines[21], QStringLiteral("    <td>2024年3月1日</td>"));
        // Markup in a cell is escaped so the spreadsheet shows the text.
        QVERIFY(lines.contains(QStringLiteral("    <td>abc&lt;b&gt;&amp;</td>")));
        QCOMPARE(lines.last(), QStringLiteral("</table>"));
    }

    void exportNameRules_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // Only a name with no ending gets .xls. Any ending containing .xls, in any case, is kept
        // as chosen.
        QTest::newRow("upper-case extension kept") << "report.XLS"
                                                   << "report.XLS";
        QTest::newRow("extension added") << "report"
                                         << "report.xls";
        QTest::newRow("xlsx left alone") << "report.xlsx"
                                         << "report.xlsx";
        QTest::newRow("xls inside left alone") << "a.xls.txt"
                                               << "a.xls.txt";
    }
    void exportNameRules() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QueryShop shop;
        shop.loadAll();
        shop.prompter.answerSaveFile(shop.dataDir() + QLatin1Char('/') + chosen);
        shop.click(QStringLiteral("按钮25"));
        QVERIFY(QFile::exists(shop.dataDir() + QLatin1Char('/') + written));
        // Exactly one file is written, under the kept or extended name.
        QCOMPARE(QDir(shop.dataDir()).entryList({"*.xls*", "*.XLS", "*.txt"}).size(), 1);
    }

    void exportCancelledOrUnwritable() {
        QueryShop shop;
        shop.loadAll();
        const QString before = QDir::currentPath();
        // No queued answer means the save box was cancelled: no message, and the working directory
        // unchanged.
        shop.click(QStringLiteral("按钮25")); // no answer queued: cancelled
        QCOMPARE(shop.messages(), Messages());
        QCOMPARE(QDir::currentPath(), before);
        const QString unwritable = shop.dataDir() + QStringLiteral("/no/such/folder/x.xls");
        shop.prompter.answerSaveFile(unwritable);
        shop.click(QStringLiteral("按钮25"));
        // A folder that does not exist makes the write fail. The warning names the path in native
        // separators, and no file is left.
        QCOMPARE(shop.messages(),
                 warning(QStringLiteral("导出失败，文件未能写入：%1\r\n请检查位置是否存在、可写入，磁盘是否已满。")
                             .arg(QDir::toNativeSeparators(unwritable))));
        QVERIFY(!QFile::exists(unwritable));
    }

    void exportWithoutTitleOrHeader() {
        QueryShop shop;
        shop.loadAll();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(SpreadsheetExport::WriteListAsHtmlTable(buffer, *shop.list(), false, QString()));
        QList<QByteArray> lines = buffer.data().split('\n');
        // Without title or header: the meta line, the table opening, 6 rows of 12 lines and the
        // closing tag make 75. Splitting on LF leaves one empty piece after the final LF, hence
        // the minus one.
        QCOMPARE(lines.size() - 1, 1 + 1 + 6 * 12 + 1);
        // Lines are split on LF only, so each keeps its CR.
        QCOMPARE(lines[1], QByteArray("<table border=\"1\">\r"));
    }

    // The file opens as a table with the Chinese text intact in LibreOffice Calc.
    void exportOpensInLibreOffice() {
        if (LibreOffice::Executable().isEmpty())
            QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
        QueryShop shop;
        shop.loadAll();
        QTemporaryDir out;
        const QString xls = out.filePath(QStringLiteral("export.xls"));
        // The table is written with its title, converted to CSV by LibreOffice and read back as
        // UTF-8.
        QVERIFY(SpreadsheetExport::WriteListAsHtmlTable(xls, *shop.list(), true, QStringLiteral("岚丰销售")));
        const QString failed =
            LibreOffice::Convert(xls, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), out.path());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QFile csv(out.filePath(QStringLiteral("export.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : lines)
            l.remove(QLatin1Char('\r'));
        // The title rows come first, so the header line is looked for and the data rows are
        // counted after it.
        int first = lines.indexOf(
            QStringLiteral("序号,销售日期,购买客户,商品编号,商品名称,销售单价,销售数量,金额,结账方式,备注"));
        QVERIFY2(first >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.size() - first - 1, shop.list()->rowCount());
        for (int r = 0; r < shop.list()->rowCount(); ++r) {
            QStringList cells = lines[first + 1 + r].split(QLatin1Char(','));
            QCOMPARE(cells.size(), 10);
            // Customer, name and state come back intact, including row 2's name with its markup
            // characters.
            QCOMPARE(cells[2], shop.list()->cell(r, 2));
            QCOMPARE(cells[4], shop.list()->cell(r, 4));
            QCOMPARE(cells[8], shop.list()->cell(r, 8));
        }
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(QueryPageTest)
#include "tst_querypage.moc"
