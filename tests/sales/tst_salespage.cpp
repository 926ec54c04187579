/*
 * Drives the sales page of the real window through its controls and key events, then checks both
 * what the page shows and what the file stores. Each test builds its own SalesShop, so the page
 * opens on the seeded products and customers with the code box focused. The shared flow is: pick a
 * product or scan its code, add it to the cart, which lowers the listed stock at once, then choose
 * a customer and payment and check out. Checkout writes the sales records, the customer's balance
 * and the stored stock together or not at all. The keyboard helpers send keys to whichever widget
 * holds the focus, so the tests follow the focus chain as an operator would.
 */
#include "SalesShop.h"

#include "sales/HeldSalesDialog.h"
#include "store/FieldCodec.h"
#include "store/SqliteDB.h"
#include "ui/TreeControl.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

namespace {

// The keyboard as the operator uses it: every key goes to the widget that has the focus.
// Between two keys the window's pending work runs, as it does between an operator's keystrokes.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Running pending events first lets focus moves and queued updates from the previous key
    // settle before focusWidget is read; without it a key could reach the widget that had the
    // focus one step earlier.
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Each character as a key event carrying it (Chinese comes so from an input method's commit too).
void typeKeys(const QString& text) {
    // The characters are sent back to back with no wait, which the page can read as a scanner's
    // burst; the test typing by hand puts a 120 ms wait between calls to look like a person.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString focused() {
    // An empty name means no widget has the focus.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Tab until the named control has the focus; the named stops passed on the way, in order.
QStringList tabTo(const QString& name) {
    // At most 30 Tabs; if the name is never reached the stops so far come back and the caller's
    // checks fail. Unnamed widgets are left out, and a stop equal to the previous one is listed
    // once.
    QStringList stops;
    for (int i = 0; i < 30 && focused() != name; ++i) {
        press(Qt::Key_Tab);
        if (!focused().isEmpty() && (stops.isEmpty() || stops.last() != focused()))
            stops << focused();
    }
    return stops;
}

} // namespace

class SalesPageTest : public QObject {
    Q_OBJECT

private slots:
    // The road of one sale, through the real controls, checked in the file.
    void roadOfOneSale() {
        SalesShop shop;
        // The clock and the date box are both set to 5 January 2022, so the stored 日期 reads
        // 2022年1月5日.
        shop.clock.set(QDateTime(QDate(2022, 1, 5), QTime(9, 0)));
        shop.find<QDateEdit>(QStringLiteral("日期框_销售"))->setDate(QDate(2022, 1, 5));
        shop.clickTreeItem(SalesShop::kTree, QStringLiteral("水果"));
        // Clicking a category lists only its products, here A1 and A2.
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 3), QStringList({"苹果", "香蕉"}));
        shop.clickListRow(SalesShop::kProducts, 0);
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), QStringLiteral("A1"));
        QCOMPARE(shop.text(QStringLiteral("标签_名称")), QStringLiteral("苹果"));
        shop.type(QStringLiteral("编辑框_数量"), QStringLiteral("2"));
        // 2 × 5 = 10, shown as an amount and in capitals.
        QCOMPARE(shop.text(QStringLiteral("标签_金额")), QStringLiteral("10"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_金额到大写")), QStringLiteral("壹拾元整"));
        shop.type(QStringLiteral("编辑框_备注"), QStringLiteral("送货"));
        shop.click(QStringLiteral("按钮2"));
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "A1", "苹果", "5", "2", "10", "送货"}}));
        // Adding to the cart lowers the listed stock at once, 3 − 2 = 1, long before checkout
        // stores it.
        QCOMPARE(shop.listedStock(QStringLiteral("A1")), QStringLiteral("1"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("10"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_合计金额到大写")), QStringLiteral("壹拾元整"));
        QCOMPARE(shop.prompter.messages.size(), 0);

        // 代扣 takes the 10 from 张三's balance.
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_代扣"));
        QCOMPARE(shop.messages(), Messages({{"商品销售录入成功！", MessageIcon::Information}}));
        QList<StoredRecord> sales = shop.stored(Tables::kSales);
        QCOMPARE(sales.size(), 1);
        QCOMPARE(sales[0], StoredRecord({{"日期", "2022年1月5日"},
                                         {"客户", "张三"},
                                         {"编号", "A1"},
                                         {"名称", "苹果"},
                                         {"单价", "5"},
                                         {"数量", "2"},
                                         {"金额", "10"},
                                         {"备注", "送货"},
                                         {"方式", "代扣"}}));
        QCOMPARE(shop.storedStock(QStringLiteral("A1")), QStringLiteral("1"));
        // The balance drops from 100 to 90 while the total prepaid stays 300; 李四 and 王五 are
        // untouched.
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")), QStringList({"90", "0", "10"}));
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("累计预存")), QStringList({"300", "0", "10"}));
        // A finished sale clears the cart, the customer, the payment and the entry panel.
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.customer()->currentIndex(), -1);
        QVERIFY(!shop.radio(QStringLiteral("单选框_代扣"))->isChecked());
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), QString());
        // A sale does not load the warehouse or customer pages and does not enter the query page.
        QVERIFY(!shop.ctx->flags.warehouseBrowserLoaded && !shop.ctx->flags.customersPageLoaded &&
                !shop.ctx->flags.queryPageEntered);
    }

    void entryRebuildsOnlyWhenStale() {
        SalesShop shop;
        QCOMPARE(shop.treeItems(SalesShop::kTree),
                 QStringList({"水果", "  苹果", "  香蕉", "饮料", "  可乐", "杂货", "  大米"}));
        QCOMPARE(shop.customer()->count(), 3);
        QVERIFY(!shop.ctx->flags.salesBrowserStale);
        // The customer is written to the file while the page is open; entering the page again
        // without the stale flag keeps the old combo with 3 customers.
        shop.addRecord(Tables::kCustomers, {"赵六", "零售", "假", "", "", "0", "0", ""});
        shop.toolbar(1);
        QCOMPARE(shop.customer()->count(), 3);
        // With the flag set, entering the page rebuilds it: 4 customers, and the product list
        // starts out empty.
        shop.ctx->flags.salesBrowserStale = true; // as a product change sets it
        shop.toolbar(1);
        QCOMPARE(shop.customer()->count(), 4);
        QCOMPARE(shop.products()->rowCount(), 0);
    }

    void treeWithTwinCategoriesAndProductNames() {
        SalesShop shop;
        shop.addRecord(Tables::kProductCategories, {QStringLiteral("水果")});
        // D1 is a second 苹果, filed under 饮料.
        shop.addRecord(Tables::kProducts, {"D1", "饮料", "苹果", "8", "假", "假", "5", ""});
        shop.ctx->flags.salesBrowserStale = true;
        shop.toolbar(1);
        // Each category record gets its own top-level item, so the duplicate 水果 appears twice,
        // each time with the same products.
        QCOMPARE(shop.treeItems(SalesShop::kTree), QStringList({"水果", "  苹果", "  香蕉", "饮料", "  可乐", "  苹果",
                                                                "杂货", "  大米", "水果", "  苹果", "  香蕉"}));
        shop.clickTreeItem(SalesShop::kTree, QStringLiteral("饮料/苹果"));
        // Clicking a product name lists every product with that name, whatever its category: A1
        // from 水果 and D1 from 饮料, numbered 1 and 2.
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 1), QStringList({"A1", "D1"}));
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 0), QStringList({"1", "2"}));
        auto* tree = shop.find<TreeControl>(SalesShop::kTree);
        tree->setFocus();
        // Moving through the tree with an arrow key does not relist; only a click does.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 1), QStringList({"A1", "D1"}));
    }

    void showAllAndSearch() {
        SalesShop shop;
        shop.showAll();
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(shop.listedStock(QStringLiteral("B1")), QStringLiteral("*999999*"));
        QCOMPARE(shop.listRows(SalesShop::kProducts)[1][5], QStringLiteral("支持"));
        // The keyword also matches the remark column: 5kg finds C1.
        shop.type(QStringLiteral("编辑框_销售关键字"), QStringLiteral("5kg"));
        shop.click(QStringLiteral("按钮1"));
        QCOMPARE(shop.listColumn(SalesShop::kProducts, 1), QStringList({"C1"}));
        // The match is case-sensitive: 5KG finds nothing. Return in the box runs the search just
        // as 按钮1 does.
        shop.type(QStringLiteral("编辑框_销售关键字"), QStringLiteral("5KG"));
        QTest::keyClick(shop.find<QLineEdit>(QStringLiteral("编辑框_销售关键字")), Qt::Key_Return);
        QCOMPARE(shop.messages(), warning("无信息！"));
        shop.prompter.clear();
        // A keyword of only blanks is refused, not run as an empty search.
        shop.type(QStringLiteral("编辑框_销售关键字"), QStringLiteral("   "));
        shop.click(QStringLiteral("按钮1"));
        QCOMPARE(shop.messages(), warning("请输入要查询的关键字！"));
    }

    void emptySpaceClickResetsEntryCustomerPaymentAndTotal() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"));
        shop.showAll();
        shop.clickListRow(SalesShop::kProducts, 0);
        shop.pickCustomer(QStringLiteral("张三"));
        shop.pay(QStringLiteral("单选框_现款"));
        // A click on the product list's empty space clears the customer, the payment and both
        // totals, and resets the entry to an amount of 零 and a quantity of 1.
        shop.clickListEmptySpace(SalesShop::kProducts);
        QCOMPARE(shop.customer()->currentIndex(), -1);
        QVERIFY(!shop.radio(QStringLiteral("单选框_现款"))->isChecked());
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QString());
        QCOMPARE(shop.text(QStringLiteral("编辑框_合计金额到大写")), QString());
        QCOMPARE(shop.text(QStringLiteral("编辑框_金额到大写")), QStringLiteral("零"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_数量")), QStringLiteral("1"));
        QCOMPARE(shop.cart()->rowCount(), 1); // the lines stay
        // Arrow keys leave the entry panel alone.
        shop.clickListRow(SalesShop::kProducts, 0);
        shop.products()->setFocus();
        QTest::keyClick(shop.products(), Qt::Key_Down);
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), QStringLiteral("A1"));
    }

    void capitalsOfTheEntryAmount_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("1234567.89") << "1234567.89"
                                    << "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分";
        QTest::newRow("10.5") << "10.5"
                              << "壹拾元零伍角整";
        // 1 × 1.005 rounds to 1.01, giving 壹分.
        QTest::newRow("1.005") << "1.005"
                               << "壹元零壹分";
        QTest::newRow("100010000") << "100010000"
                                   << "壹亿零壹万元整";
    }
    void capitalsOfTheEntryAmount() {
        QFETCH(QString, price);
        QFETCH(QString, capitals);
        SalesShop shop;
        shop.showAll();
        // Row 3 of the full list is C1. Its price is typed over with the row's value, and a
        // quantity of 1 makes the amount equal to the price.
        shop.clickListRow(SalesShop::kProducts, 3);
        shop.type(QStringLiteral("编辑框_数量"), QStringLiteral("1"));
        shop.type(QStringLiteral("编辑框_单价"), price);
        QCOMPARE(shop.text(QStringLiteral("编辑框_金额到大写")), capitals);
    }

    void addToCartRefusals_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("no product") << -1 << "5"
                                    << "1"
                                    << "请选择要销售的项目！";
        QTest::newRow("empty price") << 0 << ""
                                     << "1"
                                     << "单价或数量不能为空！";
        QTest::newRow("empty quantity") << 0 << "5"
                                        << ""
                                        << "单价或数量不能为空！";
        QTest::newRow("zero price") << 0 << "0"
                                    << "1"
                                    << "单价或数量不能小于 0 ！";
        QTest::newRow("negative quantity") << 0 << "5"
                                           << "-1"
                                           << "单价或数量不能小于 0 ！";
        QTest::newRow("tiny quantity") << 0 << "5"
                                       << "0.00000001"
                                       << "单价或数量不能小于 0 ！";
        // A1 holds 3 and may not go below zero, so 4 is refused.
        QTest::newRow("beyond stock") << 0 << "5"
                                      << "4"
                                      << "此商品库存数量不足，且不支持负数销售！";
    }
    void addToCartRefusals() {
        QFETCH(int, row);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        SalesShop shop;
        shop.showAll();
        if (row >= 0)
            shop.clickListRow(SalesShop::kProducts, row);
        shop.type(QStringLiteral("编辑框_单价"), price);
        shop.type(QStringLiteral("编辑框_数量"), quantity);
        shop.click(QStringLiteral("按钮2"));
        QCOMPARE(shop.messages(), warning(message));
        // Each refusal leaves the cart empty and A1's listed stock at 3.
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.listedStock(QStringLiteral("A1")), QStringLiteral("3"));
    }

    // A row highlighted with the arrow keys but never chosen leaves the entry
    // panel empty: adding is refused, nothing enters the cart, no stock moves.
    void aRowOnlyHighlightedIsNoChoice() {
        SalesShop shop;
        shop.showAll();
        tabTo(SalesShop::kProducts);
        // Tab then Down only highlights a row in the list; it does not pick it.
        press(Qt::Key_Down);
        QVERIFY2(shop.products()->currentRow() >= 0, qPrintable(focused()));
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), QString());
        shop.click(QStringLiteral("按钮2"));
        // This message differs from the one for no row at all; the entry panel is empty although
        // the list has a current row.
        QCOMPARE(shop.messages(), warning("请先选择要销售的商品！"));
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.listedStock(QStringLiteral("A1")), QStringLiteral("3"));
    }

    // A scanner's burst (four or more keys, each within the gap, then Enter) is a
    // scan wherever the focus is: after a keyboard pick the focus is in
    // 销售数量, and the scanned code must not become a quantity.
    void aScannersBurstIsAScanWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("in the quantity after a keyboard pick") << "编辑框_数量";
        QTest::newRow("in the remark") << "编辑框_备注";
        QTest::newRow("in the price") << "编辑框_单价";
    }
    void aScannersBurstIsAScanWhereverTheFocusIs() {
        QFETCH(QString, box);
        SalesShop shop;
        // A product whose number is five characters long, enough for a scanner's burst.
        shop.addRecord(Tables::kProducts, {"12345", "水果", "橙子", "3", "假", "假", "50", ""});
        tabTo(QStringLiteral("编辑框_销售关键字"));
        typeKeys(QStringLiteral("苹果"));
        // A keyword with a single match picks that product and moves the focus to the quantity.
        press(Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("编辑框_数量"));
        shop.find<QLineEdit>(box)->setFocus();
        const QString before = shop.text(box);
        // As fast as a scanner: no pause between the keys.
        typeKeys(QStringLiteral("12345"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "12345", "橙子", "3", "1", "3", ""}}));
        // Characters the burst typed into the focused box are removed again, so the box keeps its
        // earlier text.
        QCOMPARE(shop.text(box), before); // the burst's characters taken back
        // After the scan the focus returns to the code box, with no message box shown.
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));
        QVERIFY2(shop.text(QStringLiteral("标签_条码提示")).startsWith(QStringLiteral("已加入：橙子")),
                 qPrintable(shop.text(QStringLiteral("标签_条码提示"))));
        QCOMPARE(shop.messages(), Messages{});
    }

    void typingByHandStaysWhereItIsTyped() {
        SalesShop shop;
        tabTo(QStringLiteral("编辑框_销售关键字"));
        typeKeys(QStringLiteral("香蕉"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("编辑框_数量"));
        // Focus arrives in the quantity box with its text selected, so Backspace clears it before
        // the digits are typed.
        press(Qt::Key_Backspace);
        for (QChar digit : QStringLiteral("1000")) {
            QTest::qWait(120); // a hand's pace, well past the scanner's gap
            typeKeys(QString(digit));
        }
        QTest::qWait(120);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A2 may go below zero, so 1000 × 2.5 = 2500 is accepted, and the four slow keys stay a
        // quantity instead of a scan.
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "A2", "香蕉", "2.5", "1000", "2500", ""}}));
    }

    // A whole sale with key events only: from the code box to 关键字, Enter there on a single match,
    // the quantity and Enter; the arrow keys and Enter in the list; Tab in the
    // order of the work to the customer and the payment; Enter on 销售录入.
    void aWholeSaleWithTheKeyboardOnly() {
        SalesShop shop;
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));
        // From the code box, one Tab reaches the keyword.
        QCOMPARE(tabTo(QStringLiteral("编辑框_销售关键字")), QStringList({"编辑框_销售关键字"}));
        typeKeys(QStringLiteral("苹果"));
        press(Qt::Key_Return);
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), QStringLiteral("A1"));
        QCOMPARE(focused(), QStringLiteral("编辑框_数量"));
        typeKeys(QStringLiteral("2"));
        press(Qt::Key_Return);
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "A1", "苹果", "5", "2", "10", ""}}));
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));

        // Every product, then the second row chosen with the arrow keys and a remark typed.
        tabTo(QStringLiteral("编辑框_销售关键字"));
        // Tab selected the keyword's text, so Backspace clears it and the next search shows every
        // product.
        press(Qt::Key_Backspace);
        QCOMPARE(tabTo(QStringLiteral("按钮35")), QStringList({"按钮1", "按钮35"}));
        press(Qt::Key_Space);
        QCOMPARE(shop.products()->rowCount(), 4);
        // 显示全部 hands the focus back to 关键字, as entering the page does.
        QCOMPARE(tabTo(SalesShop::kProducts), QStringList({"按钮1", "按钮35", SalesShop::kProducts}));
        press(Qt::Key_Down); // the list stands on its first row once it has the focus
        press(Qt::Key_Return);
        const QString second = shop.listColumn(SalesShop::kProducts, 1)[1];
        QCOMPARE(shop.text(QStringLiteral("标签_编号")), second);
        // After picking, the focus is in the quantity, so Tab goes next to the price and then the
        // remark.
        QCOMPARE(tabTo(QStringLiteral("编辑框_备注")), QStringList({"编辑框_单价", "编辑框_备注"}));
        typeKeys(QStringLiteral("键盘"));
        QCOMPARE(tabTo(QStringLiteral("按钮2")), QStringList({"按钮2"}));
        press(Qt::Key_Return);
        QCOMPARE(shop.cart()->rowCount(), 2);
        QCOMPARE(shop.cart()->cell(1, 6), QStringLiteral("键盘"));

        // The cart, the date, the customer and the payment, in that order; the capitals are no stops.
        const QStringList stops = tabTo(QStringLiteral("组合框_客户"));
        QVERIFY2(!stops.contains(QStringLiteral("编辑框_合计金额到大写")), qPrintable(stops.join(QLatin1Char(','))));
        QCOMPARE(stops.first(), QStringLiteral("编辑框_销售关键字"));
        QVERIFY2(stops.indexOf(SalesShop::kCart) < stops.indexOf(QStringLiteral("日期框_销售")),
                 qPrintable(stops.join(QLatin1Char(','))));
        press(Qt::Key_Down); // none chosen yet → 张三
        press(Qt::Key_Down); // → 李四
        QCOMPARE(shop.customer()->currentText(), QStringLiteral("李四"));
        tabTo(QStringLiteral("单选框_现款"));
        press(Qt::Key_Space);
        QVERIFY(shop.radio(QStringLiteral("单选框_现款"))->isChecked());
        tabTo(QStringLiteral("按钮3"));
        press(Qt::Key_Return);
        QCOMPARE(shop.messages(), info("商品销售录入成功！"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 2);
        // Both cart lines are stored under 李四.
        QCOMPARE(shop.stored(Tables::kSales).first().value(QStringLiteral("客户")), QStringLiteral("李四"));
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));
    }

    // Twenty scans queued at once, as a scanner types faster than the window
    // works: every one ends in the cart, no box opens, the code box keeps the focus.
    void twentyFastScansEndAsTwentyInTheCart() {
        SalesShop shop;
        shop.showAll();
        shop.find<QLineEdit>(QStringLiteral("编辑框_条码"))->setFocus();
        QWidget* box = QApplication::focusWidget();
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));
        QStringList codes;
        for (int i = 0; i < 20; ++i)
            codes << (i % 2 ? QStringLiteral("b1") : i % 4 ? QStringLiteral("C1") : QStringLiteral("A2"));
        for (const QString& code : codes) {
            for (QChar ch : code)
                QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, {}, QString(ch)));
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, {}));
        }
        // All key events are queued before one processEvents delivers them, so the window handles
        // each scan while later ones are already waiting.
        QCoreApplication::processEvents();
        // Scans of one product merge into its first line: A2 5 × 2.5 = 12.5, B1 10 × 3.5 = 35, C1
        // 5 × 12.50 = 62.5, for a total of 110.
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "A2", "香蕉", "2.5", "5", "12.5", ""},
                                                                      {"2", "B1", "可乐", "3.5", "10", "35", ""},
                                                                      {"3", "C1", "大米", "12.50", "5", "62.5", ""}}));
        QCOMPARE(shop.prompter.messages.size(), 0);
        // 3 − 5 = −2 for A2, and 100 − 5 = 95 for C1.
        QCOMPARE(shop.listedStock(QStringLiteral("A2")), QStringLiteral("-2")); // may go below zero
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("95"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("110"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_合计金额到大写")), QStringLiteral("壹佰壹拾元整"));
        // The note shows the last scan, of 可乐, with its line's running quantity.
        QCOMPARE(shop.text(QStringLiteral("标签_条码提示")), QStringLiteral("已累计：可乐，共 10"));
        QCOMPARE(focused(), QStringLiteral("编辑框_条码"));
    }

    // What a scan could not do is said beside the box in red, never in a box
    // the next scan's Enter would close unseen; the code stays selected.
    void scanRefusalsAreShownBesideTheBox_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("refusal");
        QTest::addColumn<int>("cartRows");
        QTest::newRow("unknown") << QStringList{"Q7"} << "没有编号为“Q7”的商品！" << true << 0;
        // Three scans take all 3 of A1; the fourth, typed in lowercase, is refused, and the cart
        // keeps a single merged line.
        QTest::newRow("no stock left") << QStringList{"A1", "A1", "A1", "a1"} << "苹果库存数量不足，且不支持负数销售！"
                                       << true << 1;
        QTest::newRow("added") << QStringList{"a1"} << "已加入：苹果，单价 5 元" << false << 1;
    }
    void scanRefusalsAreShownBesideTheBox() {
        QFETCH(QStringList, codes);
        QFETCH(QString, note);
        QFETCH(bool, refusal);
        QFETCH(int, cartRows);
        SalesShop shop;
        auto* box = shop.find<QLineEdit>(QStringLiteral("编辑框_条码"));
        QCOMPARE(focused(), box->objectName()); // the page opens on it
        for (const QString& code : codes) {
            typeKeys(code);
            press(Qt::Key_Return);
        }
        QLabel* shown = shop.find<QLabel>(QStringLiteral("标签_条码提示"));
        QCOMPARE(shown->text(), note);
        // The label's refusal property marks the note as a refusal rather than an addition.
        QCOMPARE(shown->property("refusal").toBool(), refusal);
        QCOMPARE(shop.prompter.messages.size(), 0);
        QCOMPARE(shop.cart()->rowCount(), cartRows);
        // The scanned code stays selected, so the next scan replaces it.
        QCOMPARE(box->selectedText(), codes.last());
        QCOMPARE(focused(), box->objectName());
    }

    void samePriceMerges() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"), {}, QStringLiteral("红色"));
        // Same product at the same price adds to the line: 2 + 1.5 = 3.5 × 12.50 = 43.75. The
        // remarks are joined with a space, and the empty second one leaves a trailing blank.
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1.5"));
        QCOMPARE(shop.messages(), Messages({{"检测到购物车里已有该商品，已为您累计添加！", MessageIcon::Information}}));
        QCOMPARE(shop.listRows(SalesShop::kCart),
                 QList<QStringList>({{"1", "C1", "大米", "12.50", "3.5", "43.75", "红色 "}}));
        // 100 − 3.5 = 96.5.
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("96.5"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("43.75"));
    }

    void otherPriceTextAddsALineWithAWarning() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("5"));
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("6"));
        QCOMPARE(shop.messages(), warning("检测到购物车里已有该商品，但单价不同。已为你重新添加，请注意！"));
        shop.prompter.clear();
        // The first line of the product decides, though line 2 has the same price.
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("6"));
        QCOMPARE(shop.messages(), warning("检测到购物车里已有该商品，但单价不同。已为你重新添加，请注意！"));
        QCOMPARE(shop.listColumn(SalesShop::kCart, 3), QStringList({"5", "6", "6"}));
        shop.prompter.clear();
        // The price text "5.00" differs from "5", so it opens a fourth line instead of joining the
        // first; the comparison is on text. The four lines take 100 − 4 = 96.
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("5.00"));
        QCOMPARE(shop.listColumn(SalesShop::kCart, 3), QStringList({"5", "6", "6", "5.00"}));
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("96"));
    }

    void remainingStockCountsWhatIsInTheCart() {
        SalesShop shop;
        shop.addLine(QStringLiteral("A1"), QStringLiteral("2"));
        shop.addLine(QStringLiteral("A1"), QStringLiteral("2"));
        // Two already in the cart leave 1 of A1's 3, so a second 2 is refused.
        QCOMPARE(shop.messages(), warning("此商品库存数量不足，且不支持负数销售！"));
        QCOMPARE(shop.listedStock(QStringLiteral("A1")), QStringLiteral("1"));
        QCOMPARE(shop.listColumn(SalesShop::kCart, 4), QStringList({"2"}));
    }

    // A product that may sell below zero stays in the cart beyond its stock.
    void negativeSaleGoesBelowZeroAndStaysInTheCart() {
        SalesShop shop;
        shop.addLine(QStringLiteral("A2"), QStringLiteral("5"));
        // Going below zero here raises no message.
        QCOMPARE(shop.prompter.messages.size(), 0);
        QCOMPARE(shop.listedStock(QStringLiteral("A2")), QStringLiteral("-2"));
        QCOMPARE(shop.cart()->rowCount(), 1);
    }

    void unlimitedStockIsNeverRefusedNorChanged() {
        SalesShop shop;
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1000"));
        shop.addLine(QStringLiteral("B1"), QStringLiteral("5"));
        QCOMPARE(shop.listedStock(QStringLiteral("B1")), QStringLiteral("*999999*"));
        // The two B1 lines merge to 1005, and the stock text is never changed.
        QCOMPARE(shop.listColumn(SalesShop::kCart, 4), QStringList({"1005"}));
    }

    void cartOutOfStepWithTheFileIsEmptied() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("50"));
        // Someone lowered the stock in the meantime.
        SqliteDB db;
        QVERIFY(db.Open(shop.databasePath()));
        SqliteTable products;
        // C1 was the fourth product written, so it is record 4; its stored stock drops to 10
        // behind the page, which listed 50 after the cart's 50.
        QVERIFY(products.Open(Tables::kProducts, db) && products.GoTo(4) && products.BeginEdit());
        QVERIFY(products.Write(QStringLiteral("数量"), FieldCodec::EncodeField(QStringLiteral("10"))) &&
                products.Update());
        db.Close();
        // The mismatch is found on the next addition, even of another product: the cart and list
        // are emptied and the tree is rebuilt with 3 categories.
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"));
        QCOMPARE(shop.messages(),
                 warning("检测到购物车里项目数量与库存数据不同步。将为您清空购物车并自动刷新库存信息！"));
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.products()->rowCount(), 0);
        QCOMPARE(shop.find<TreeControl>(SalesShop::kTree)->topLevelItemCount(), 3);
    }

    void deleteLineGivesStockBackAndRenumbers() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"));
        shop.addLine(QStringLiteral("A1"), QStringLiteral("1"));
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"));
        // The right-click menu appears only with a line selected.
        shop.clickListEmptySpace(SalesShop::kCart);
        QMenu* menu = shop.find<QMenu>(QStringLiteral("购物车右键"));
        shop.clickListRow(SalesShop::kCart, 0, Qt::RightButton);
        QVERIFY(menu->isVisible());
        menu->findChild<QAction*>(QStringLiteral("删除本项"))->trigger();
        menu->hide();
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "A1", "苹果", "5", "1", "5", ""},
                                                                      {"2", "B1", "可乐", "3.5", "1", "3.5", ""}}));
        // Deleting the C1 line puts its 2 back, to 100, renumbers the rest 1 and 2, and the total
        // becomes 5 + 3.5 = 8.5.
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("100"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("8.5"));
    }

    void clearEmptiesCartAndList() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"));
        shop.click(QStringLiteral("按钮4"));
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.products()->rowCount(), 0);
    }

    void cartTotal_data() {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("0.1 + 0.2") << QStringList{"0.1", "0.2"} << "0.3"
                                   << "叁角整";
        QTest::newRow("a million in number text form") << QStringList{"1000000"} << "1000000"
                                                       << "壹佰万元整";
        QTest::newRow("no single-precision loss") << QStringList{"12345.67"} << "12345.67"
                                                  << "壹万贰仟叁佰肆拾伍元陆角柒分";
    }
    void cartTotal() {
        QFETCH(QStringList, prices);
        QFETCH(QString, total);
        QFETCH(QString, capitals);
        SalesShop shop;
        for (const QString& price : prices)
            shop.addLine(QStringLiteral("B1"), QStringLiteral("1"), price);
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), total);
        QCOMPARE(shop.text(QStringLiteral("编辑框_合计金额到大写")), capitals);
    }

    void cartHeaderSorts() {
        SalesShop shop;
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("10"));
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("9"));
        shop.clickListHeader(SalesShop::kCart, 3);
        // Sorting on price is numeric, so 9 comes before 10 even though "10" sorts first as text,
        // and the line numbers are reassigned 1 and 2 in the new order.
        QCOMPARE(shop.listColumn(SalesShop::kCart, 3), QStringList({"9", "10"}));
        QCOMPARE(shop.listColumn(SalesShop::kCart, 0), QStringList({"1", "2"}));
    }

    void lineDialogChangesTheLine() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"), {}, QStringLiteral("a"));
        shop.prompter.answerDialog([](QDialog& dialog) {
            // Any other dialog is declined, so only the line dialog is answered.
            if (dialog.windowTitle() != QStringLiteral("  修改选中项目内容："))
                return int(QDialog::Rejected);
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setText(QStringLiteral("4"));
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_单价"))->setText(QStringLiteral("10"));
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_备注"))->setText(QStringLiteral("b"));
            dialog.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return dialog.result();
        });
        shop.doubleClickListRow(SalesShop::kCart, 0);
        // The answer was taken, so the line dialog did open.
        QVERIFY(shop.prompter.dialogAnswers.isEmpty());
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "C1", "大米", "10", "4", "40", "b"}}));
        // The line becomes 4 × 10 = 40, and the stock follows the new quantity: 100 − 4 = 96.
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("96"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("40"));
    }

    void lineDialogRefusesAndCancels_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Messages>("expected");
        // With 2 of A1 in the cart, 4 exceeds the 3 stored.
        QTest::newRow("beyond stock") << "4"
                                      << "按钮1" << warning("此商品库存数量不足，且不支持负数销售！");
        QTest::newRow("zero") << "0"
                              << "按钮1" << warning("单价或数量不能小于 0 ！");
        QTest::newRow("empty") << ""
                               << "按钮1" << warning("单价或数量不能为空！");
        // 按钮2 cancels, so even an allowed 3 changes nothing.
        QTest::newRow("cancel") << "3"
                                << "按钮2" << Messages();
    }
    void lineDialogRefusesAndCancels() {
        QFETCH(QString, quantity);
        QFETCH(QString, button);
        QFETCH(Messages, expected);
        SalesShop shop;
        shop.addLine(QStringLiteral("A1"), QStringLiteral("2"));
        shop.prompter.answerDialog([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setText(quantity);
            dialog.findChild<QPushButton*>(button)->click();
            return dialog.result();
        });
        shop.doubleClickListRow(SalesShop::kCart, 0);
        QCOMPARE(shop.messages(), expected);
        // After any refusal or cancel, the line stays 2, the listed stock 1 and the total 10.
        QCOMPARE(shop.listColumn(SalesShop::kCart, 4), QStringList({"2"}));
        QCOMPARE(shop.listedStock(QStringLiteral("A1")), QStringLiteral("1"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("10"));
    }

    // The stored stock decides, whether or not the product is in the list shown.
    void lineDialogChecksTheStoredStockOfAProductNotListed_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<Messages>("expected");
        QTest::addColumn<QString>("inCart");
        QTest::newRow("beyond the stored stock") << "100" << warning("此商品库存数量不足，且不支持负数销售！") << "2";
        // The line may rise to the whole stored 3.
        QTest::newRow("all of the stored stock") << "3" << Messages() << "3";
    }
    void lineDialogChecksTheStoredStockOfAProductNotListed() {
        QFETCH(QString, quantity);
        QFETCH(Messages, expected);
        QFETCH(QString, inCart);
        SalesShop shop;
        shop.addLine(QStringLiteral("A1"), QStringLiteral("2"));
        shop.clickTreeItem(SalesShop::kTree, QStringLiteral("饮料"));
        // The list now shows 饮料 only, so A1's stock must come from the file.
        QVERIFY(!shop.listColumn(SalesShop::kProducts, 1).contains(QStringLiteral("A1")));
        shop.prompter.answerDialog([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_数量"))->setText(quantity);
            dialog.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
            return dialog.result();
        });
        shop.doubleClickListRow(SalesShop::kCart, 0);
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.listColumn(SalesShop::kCart, 4), QStringList({inCart}));
    }

    void customerWithoutPrepaymentCannotPayByDeduction() {
        SalesShop shop;
        shop.pickCustomer(QStringLiteral("张三"));
        shop.pay(QStringLiteral("单选框_代扣"));
        QVERIFY(shop.radio(QStringLiteral("单选框_代扣"))->isChecked());
        shop.pickCustomer(QStringLiteral("李四"));
        // Choosing a customer who cannot pay by deduction both disables and unchecks 代扣; choosing
        // 王五 enables it again.
        QVERIFY(!shop.radio(QStringLiteral("单选框_代扣"))->isEnabled());
        QVERIFY(!shop.radio(QStringLiteral("单选框_代扣"))->isChecked());
        shop.pickCustomer(QStringLiteral("王五"));
        QVERIFY(shop.radio(QStringLiteral("单选框_代扣"))->isEnabled());
    }

    void checkoutRefusals() {
        SalesShop shop;
        // The checks run in a fixed order: cart, then customer, then payment. Each refusal stores
        // nothing and keeps the cart.
        shop.click(QStringLiteral("按钮3"));
        QCOMPARE(shop.messages(), warning("购物车无商品信息！"));
        shop.prompter.clear();
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"));
        shop.click(QStringLiteral("按钮3"));
        QCOMPARE(shop.messages(), warning("请选择购买商品的客户！"));
        shop.prompter.clear();
        shop.pickCustomer(QStringLiteral("李四"));
        shop.click(QStringLiteral("按钮3"));
        QCOMPARE(shop.messages(), warning("请选择结账方式！"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 0);
        QCOMPARE(shop.cart()->rowCount(), 1);
    }

    void paymentStates_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("balance");
        QTest::newRow("cash is stored settled") << "单选框_现款"
                                                << "已结"
                                                << "100";
        QTest::newRow("on account") << "单选框_记账"
                                    << "记账"
                                    << "100";
        QTest::newRow("prepaid") << "单选框_代扣"
                                 << "代扣"
                                 << "57";
    }
    void paymentStates() {
        QFETCH(QString, radio);
        QFETCH(QString, method);
        QFETCH(QString, balance);
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"), QStringLiteral("12.50"));
        shop.addLine(QStringLiteral("B1"), QStringLiteral("5"), QStringLiteral("3.6"));
        shop.checkout(QStringLiteral("张三"), radio);
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("方式")), QStringList({method, method}));
        // 2 × 12.50 = 25 and 5 × 3.6 = 18; a deduction takes 43 from 100, leaving 57.
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("金额")), QStringList({"25", "18"}));
        // Prices are stored as typed, including the trailing zero in 12.50.
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("单价")), QStringList({"12.50", "3.6"}));
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).first(), balance);
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("98"));
        QCOMPARE(shop.storedStock(QStringLiteral("B1")), QStringLiteral("*999999*"));
    }

    void insufficientBalanceWritesNothing() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("10.01"));
        shop.checkout(QStringLiteral("王五"), QStringLiteral("单选框_代扣"));
        // 10.01 exceeds 王五's 10. The message names the balance, and nothing is stored.
        QCOMPARE(shop.messages(), warning("用户代扣金额不足，请联系客户充值！\r\n王五 余额：10"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 0);
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("100"));
        QCOMPARE(shop.cart()->rowCount(), 1);
    }

    void balanceEqualToTheTotalBecomesZero() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("10"));
        // Checkout uses the sum of the cart lines, not the emptied label: 10 − 10 = 0.
        shop.clickListEmptySpace(SalesShop::kProducts); // empties the total label; the sum still counts
        shop.checkout(QStringLiteral("王五"), QStringLiteral("单选框_代扣"));
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).last(), QStringLiteral("0"));
    }

    void deductionIsTheExactSumOfTheLines() {
        SalesShop shop;
        shop.addRecord(Tables::kCustomers, {"大客户", "批发", "真", "", "", "20000", "20000", ""});
        shop.ctx->flags.salesBrowserStale = true;
        shop.toolbar(1);
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("12345.67"));
        shop.checkout(QStringLiteral("大客户"), QStringLiteral("单选框_代扣"));
        // 20000 − 12345.67 = 7654.33, with no rounding remainder.
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).last(), QStringLiteral("7654.33"));
    }

    void twoLinesOfOneProductGoBelowZero() {
        SalesShop shop;
        shop.addLine(QStringLiteral("A2"), QStringLiteral("2"), QStringLiteral("2.5"));
        shop.addLine(QStringLiteral("A2"), QStringLiteral("2"), QStringLiteral("3"));
        QCOMPARE(shop.cart()->rowCount(), 2);
        shop.prompter.clear();
        shop.checkout(QStringLiteral("李四"), QStringLiteral("单选框_记账"));
        QCOMPARE(shop.messages(), Messages({{"商品销售录入成功！", MessageIcon::Information}}));
        QCOMPARE(shop.storedStock(QStringLiteral("A2")), QStringLiteral("-1"));
    }

    void failedWriteStoresNothingAndKeepsTheCart() {
        SalesShop shop;
        // The stock step fails after the balance and the records were written.
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 商品信息 "
                                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"));
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_代扣"));
        QCOMPARE(shop.prompter.messages.size(), 1);
        QCOMPARE(shop.prompter.lastMessage().text, QStringLiteral("出现紧急问题，请联系开发人员！"));
        QCOMPARE(shop.prompter.lastMessage().icon, MessageIcon::Error);
        // Sales, the balance and the stock all stay as they were, and the cart is kept for another
        // try.
        QCOMPARE(shop.stored(Tables::kSales).size(), 0);
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).first(), QStringLiteral("100"));
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("100"));
        QCOMPARE(shop.cart()->rowCount(), 1);
        // Once the fault is gone, the same cart goes through.
        executeOnFile(shop.databasePath(), QStringLiteral("DROP TRIGGER refuse"));
        shop.prompter.clear();
        // The customer and payment are still chosen, so pressing checkout alone goes through: 100
        // − 25 = 75.
        shop.click(QStringLiteral("按钮3"));
        QCOMPARE(shop.prompter.lastMessage().text, QStringLiteral("商品销售录入成功！"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("剩余金额")).first(), QStringLiteral("75"));
    }

    void vanishedCustomerIsReportedAndNothingWritten() {
        SalesShop shop;
        // Row 1 is 张三, removed behind the page, whose combo still offers him.
        executeOnFile(shop.databasePath(), QStringLiteral("DELETE FROM 客户资料 WHERE rowid = 1"));
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"));
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_代扣"));
        QCOMPARE(shop.messages(), warning("未找到该客户的资料，请重新选择购买客户！"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 0);
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("100"));
    }

    // Amounts no shop has: refused before they reach the cart, never stored as "inf".
    void extremeAmounts_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::newRow("1e308 × 10 overflows") << "1e308"
                                              << "10" << kAmountOutOfRange << 0;
        // 1e13 is beyond what the capitals can express.
        QTest::newRow("past the capitals") << "10000000000000"
                                           << "1" << kAmountOutOfRange << 0;
        QTest::newRow("the largest amount") << "9999999999999.99"
                                            << "1"
                                            << "" << 1;
        QTest::newRow("NaN price") << "NaN"
                                   << "1"
                                   << "单价或数量不能小于 0 ！" << 0;
        QTest::newRow("inf quantity") << "5"
                                      << "inf"
                                      << "单价或数量不能小于 0 ！" << 0;
        QTest::newRow("below the tolerance") << "1e-300"
                                             << "1"
                                             << "单价或数量不能小于 0 ！" << 0;
    }
    void extremeAmounts() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, lines);
        SalesShop shop;
        shop.addLine(QStringLiteral("B1"), quantity, price);
        QCOMPARE(shop.messages(), message.isEmpty() ? Messages() : warning(message));
        QCOMPARE(shop.cart()->rowCount(), lines);
        if (lines == 0)
            return;
        shop.prompter.clear();
        shop.checkout(QStringLiteral("李四"), QStringLiteral("单选框_现款"));
        QCOMPARE(shop.messages(), info("商品销售录入成功！"));
        // The expected stored amount is recomputed with the same conversions the page uses.
        const QString amount = TextForms::numberText(TextForms::toNumber(price) * TextForms::toNumber(quantity));
        QCOMPARE(shop.storedField(Tables::kSales, QStringLiteral("金额")), QStringList({amount}));
    }

    // A second line that would take the total past the largest amount is refused too.
    void cartTotalStaysInRange() {
        SalesShop shop;
        // 9999999999999 + 1 reaches 1e13, past the range.
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("9999999999999"));
        shop.prompter.clear();
        shop.addLine(QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("1"));
        QCOMPARE(shop.messages(), warning(kAmountOutOfRange));
        QCOMPARE(shop.cart()->rowCount(), 1);
    }

    void salePageScreenshot() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"));
        shop.showAll();
        QApplication::processEvents();
        QVERIFY(shop.saveScreenshot(QStringLiteral("sales")));
    }

    // 挂单 parks the cart with its customer and note and empties it; 取单 brings it back, after a restart too.
    void aParkedCartComesBack() {
        SalesShop shop;
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"), {}, QStringLiteral("袋装"));
        shop.addLine(QStringLiteral("B1"), QStringLiteral("3"));
        shop.pickCustomer(QStringLiteral("李四"));
        shop.type(QStringLiteral("编辑框_挂单备注"), QStringLiteral("去拿鸡蛋"));
        shop.click(QStringLiteral("按钮_挂单"));
        QCOMPARE(shop.messages(), Messages());
        QCOMPARE(shop.cart()->rowCount(), 0);
        QCOMPARE(shop.customer()->currentIndex(), -1);
        QCOMPARE(shop.text(QStringLiteral("编辑框_挂单备注")), QString());
        QCOMPARE(shop.text(QStringLiteral("标签_挂单")), QStringLiteral("挂起 1 单"));
        // Parking sells nothing, so the stored stock stays 100.
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("100")); // nothing sold

        // The next customer pays; then the parked one is taken back.
        shop.addLine(QStringLiteral("A1"), QStringLiteral("1"));
        // Taking back a cart is refused while the current cart has lines.
        shop.click(QStringLiteral("按钮_取单"));
        QCOMPARE(shop.messages(), warning("购物车里还有商品，请先结账或挂单，再取单。"));
        shop.prompter.clear();
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_现款"));
        shop.prompter.clear();

        QStringList listed;
        bool scanTookBack = false;
        shop.prompter.answerDialog([&](QDialog& dialog) {
            auto* list = dialog.findChild<ListControl*>(QStringLiteral("超级列表框_挂单"));
            for (int c = 1; c < list->columnCount(); ++c)
                listed << list->cell(0, c);
            // A scan landing in the list takes nothing back.
            QTest::keyClicks(list, QStringLiteral("6901234"));
            QTest::keyClick(list, Qt::Key_Return);
            // Scan keys and Return inside the list must leave chosen() at 0, so only the button
            // takes back a cart.
            scanTookBack = static_cast<HeldSalesDialog&>(dialog).chosen() != 0;
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_取回挂单"))->click();
            return dialog.result();
        });
        shop.click(QStringLiteral("按钮_取单"));
        QCOMPARE(listed, QStringList({"2024-03-15 14:30:05", "李四", "去拿鸡蛋", "2", "35.5"}));
        QVERIFY(!scanTookBack);
        QCOMPARE(shop.listRows(SalesShop::kCart), QList<QStringList>({{"1", "C1", "大米", "12.50", "2", "25", "袋装"},
                                                                      {"2", "B1", "可乐", "3.5", "3", "10.5", ""}}));
        QCOMPARE(shop.customer()->currentText(), QStringLiteral("李四"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_挂单备注")), QStringLiteral("去拿鸡蛋"));
        QCOMPARE(shop.text(QStringLiteral("标签_购物车金额")), QStringLiteral("35.5"));
        // The cart that comes back takes its quantities from the listed stock again: 100 − 2 = 98.
        QCOMPARE(shop.listedStock(QStringLiteral("C1")), QStringLiteral("98"));
        QCOMPARE(shop.text(QStringLiteral("标签_挂单")), QString());
        shop.checkout(QStringLiteral("李四"), QStringLiteral("单选框_现款"));
        // Only the checkout stores the stock: 100 − 2 = 98.
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("98"));
    }

    void parkingAskedOfNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Messages>("told");
        QTest::newRow("an empty cart parked") << "按钮_挂单" << warning("购物车里没有商品，不用挂单。");
        QTest::newRow("nothing parked to take back") << "按钮_取单" << info("没有挂起的单。");
    }
    void parkingAskedOfNothing() {
        QFETCH(QString, button);
        QFETCH(Messages, told);
        SalesShop shop;
        shop.click(button);
        QCOMPARE(shop.messages(), told);
    }

    // A whole sale from the keyboard: scans, a line taken out again, the customer, the payment, checkout; F1's list.
    void aSaleWithKeysOnly() {
        SalesShop shop;
        shop.window->activateWindow();
        // Shortcut keys reach the window only while it is active.
        QVERIFY(QTest::qWaitForWindowActive(shop.window.get()));
        // This press sends straight to the focused widget without processing events first, unlike
        // the namespace helper.
        auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
        auto typeCode = [&](const QString& code) {
            // F2 puts the focus in the code box before the code is typed.
            press(Qt::Key_F2);
            QTest::keyClicks(QApplication::focusWidget(), code);
            press(Qt::Key_Return);
        };
        typeCode(QStringLiteral("C1"));
        // A second C1 joins the first line, leaving two lines.
        typeCode(QStringLiteral("C1"));
        typeCode(QStringLiteral("B1"));
        QCOMPARE(shop.listColumn(SalesShop::kCart, 1), QStringList({"C1", "B1"}));
        // With no line selected, F11 removes the last line, B1.
        press(Qt::Key_F11); // no line chosen: the last one goes
        QCOMPARE(shop.listColumn(SalesShop::kCart, 1), QStringList({"C1"}));
        press(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), shop.customer());
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(shop.customer()->currentText(), QStringLiteral("李四"));
        // F6 would choose 代扣, which 李四 cannot use, so nothing is chosen.
        press(Qt::Key_F6); // 李四 does not pay from a balance: nothing chosen
        QVERIFY(!shop.radio(QStringLiteral("单选框_代扣"))->isChecked());
        press(Qt::Key_F5);
        QVERIFY(shop.radio(QStringLiteral("单选框_现款"))->isChecked());

        // F1 shows the key list and a second F1 hides it again.
        press(Qt::Key_F1);
        auto* help = shop.find<QLabel>(QStringLiteral("标签_快捷键一览"));
        QVERIFY(help->isVisible());
        QVERIFY(help->text().contains(QStringLiteral("F12")));
        press(Qt::Key_F1);
        QVERIFY(!help->isVisible());

        press(Qt::Key_F12);
        QCOMPARE(shop.messages(), info("商品销售录入成功！"));
        // The merged C1 line of 2 takes 100 to 98, stored as a single record.
        QCOMPARE(shop.storedStock(QStringLiteral("C1")), QStringLiteral("98"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        QCOMPARE(shop.stored(Tables::kSales)[0].value(QStringLiteral("客户")), QStringLiteral("李四"));
        QVERIFY(shop.text(QStringLiteral("标签_快捷键")).contains(QStringLiteral("F12 结账")));
    }
};

QTEST_MAIN(SalesPageTest)
#include "tst_salespage.moc"
