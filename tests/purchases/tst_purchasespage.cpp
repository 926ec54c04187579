// The 进货管理 page through its controls: a delivery entered by scans only
// (unknown codes created afterwards, no box during the scans), a pack line, a
// refused document keeping what was typed, the reversal from the list, and
// suppliers with their payments; checked against the stored records.

#include "support/RawSqlite.h"
#include "support/TestShop.h"

#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/sales/SalesLedger.h"
#include "domain/stock/LowStock.h"
#include "purchases/PurchasesPage.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/PriceTags.h"
#include "ui/PrintPages.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

namespace {

// Object names of the delivery tab's scan box and of its line list. Every helper looks controls up
// by object name, so renaming either control breaks these tests.
const QString kCode = QStringLiteral("编辑框_进货条码");
const QString kLines = QStringLiteral("超级列表框_进货明细");

// A shop with A1 (last cost 2), B1 (no cost yet), a supplier, on the goods page.
struct GoodsShop : TestShop {
    // The supplier's id is read back from s after Suppliers::Add. The setup delivery, the 欠款 check
    // through OwedTo and the payment test all refer to this supplier.
    qint64 supplier = 0;

    // The records are stored before OnMainWindowCreated, so the window's first load already sees
    // them. A1 is stored with stock 10 and price 5, and B1 with stock 3 and price 4. The delivery
    // saved here raises A1 to 20.
    GoodsShop() {
        addRecord(Tables::kProductCategories, {QStringLiteral("水果")});
        addRecord(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "10", ""});
        addRecord(Tables::kProducts, {"B1", "水果", "梨", "4", "假", "假", "3", ""});
        // The supplier starts with id 0 in the aggregate. Only the value read back after Add is
        // used.
        Supplier s{0, QStringLiteral("光明批发"), {}, {}, {}, {}, false};
        Suppliers::Add(*store, s);
        supplier = s.id;
        // This document is saved before any page is shown, so it becomes JH000001 and the first
        // scanned delivery is JH000002. Its line of 10 apples for 20 is where A1's cost of 2 comes
        // from (20 / 10). It is also the document reversed, printed and tagged ten times below.
        Purchases::Draft first{Purchases::Kind::kDelivery, supplier, "2024-03-01", false, {}, {}};
        first.lines.push_back({"A1", "苹果", 10, 20, std::nullopt, std::nullopt, std::nullopt});
        Purchases::Save(*store, first);
        window->OnMainWindowCreated();
        window->show();
        // Opens the goods page. The clear drops whatever setup produced, so each test's messages()
        // holds only what the test itself caused.
        toolbar(13);
        prompter.clear();
    }
    // Types the code and presses Return in the box. Return is what submits it as one scan.
    void scan(const QString& code) {
        type(kCode, code);
        QTest::keyClick(find<QLineEdit>(kCode), Qt::Key_Return);
    }
    // Finds the product's row in the stored number column and reads the same row of the stock
    // column. It returns an empty string for a number not stored, which equals no count.
    QString stock(const QString& number) {
        const int at = storedField(Tables::kProducts, ProductField::kNumber).indexOf(number);
        return at < 0 ? QString() : storedField(Tables::kProducts, ProductField::kStock).at(at);
    }
    // Scan results and refusals appear in this label instead of in message boxes.
    QString note() { return text(QStringLiteral("标签_进货条码提示")); }
    // Clicking a line loads its values into the edit boxes, which 按钮_修改明细 then writes back to that
    // line.
    void chooseLine(int row) { clickListRow(kLines, row); }
};

} // namespace

// Each slot builds its own GoodsShop, so no test sees another's records or messages.
class TestPurchasesPage : public QObject {
    Q_OBJECT

private slots:
    void aDeliveryByScansOnly() {
        GoodsShop shop;
        // The lower-case code still finds A1. The note quotes the cost of 2 taken from JH000001.
        shop.scan(QStringLiteral("a1"));
        QCOMPARE(shop.note(), QStringLiteral("已加入：苹果，进价 2 元"));
        // A second scan of the same code adds to the existing line rather than starting a new one.
        shop.scan(QStringLiteral("A1"));
        QCOMPARE(shop.note(), QStringLiteral("已累计：苹果，共 2"));
        shop.scan(QStringLiteral("B1"));
        // B1 has never been delivered, so it has no cost to offer and the operator is asked for
        // one.
        QCOMPARE(shop.note(), QStringLiteral("已加入：梨，尚无进价，请填写"));
        shop.scan(QStringLiteral("690123"));
        shop.scan(QStringLiteral("690123"));
        // Two scans of the unknown code leave one row counted 2. The label carries the refusal
        // property instead of a box popping up.
        QCOMPARE(shop.note(), QStringLiteral("没有编号为“690123”的商品，已记在未知条码里，扫完后可新建。"));
        QCOMPARE(shop.find<QLabel>(QStringLiteral("标签_进货条码提示"))->property("refusal").toBool(), true);
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_未知条码")), (QList<QStringList>{{"690123", "2"}}));
        QVERIFY2(shop.prompter.messages.isEmpty(), "no box during the scans");

        // Saving while an unknown code remains is refused, and the count of unknown codes is
        // named.
        shop.click(QStringLiteral("按钮_保存进货"));
        QCOMPARE(shop.messages(), warning("还有 1 个未知条码，请先新建这些商品或删去！"));
        shop.prompter.clear();
        // The answer is queued before the click that opens the new-product dialog. It types a name
        // and price and confirms.
        shop.prompter.answerDialog([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_新商品名称"))->setText(QStringLiteral("桃"));
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_新商品单价"))->setText(QStringLiteral("6"));
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_新商品确定"))->click();
            return dialog.result();
        });
        shop.click(QStringLiteral("按钮_新建商品"));
        // The created product leaves the unknown list and joins the lines with the count its scans
        // gathered, after A1 and B1.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_未知条码")), QList<QStringList>{});
        QCOMPARE(shop.listColumn(kLines, 1), (QStringList{"A1", "B1", "690123"}));
        QCOMPARE(shop.listColumn(kLines, 3), (QStringList{"2", "1", "2"}));

        shop.click(QStringLiteral("按钮_保存进货"));
        // Lines are named 1-based: B1 is the second line and still has no cost.
        QCOMPARE(shop.messages(), warning("第 2 行还没有进价，请填写！"));
        shop.prompter.clear();
        // Rows 1 and 2 (0-based) are B1 and 690123 and get cost 3. A1 keeps 2.
        for (int row : {1, 2}) {
            shop.chooseLine(row);
            shop.type(QStringLiteral("编辑框_进价"), QStringLiteral("3"));
            shop.click(QStringLiteral("按钮_修改明细"));
        }
        // Choosing 欠款 puts the whole total on the supplier's account, which OwedTo checks below.
        shop.find<QRadioButton>(QStringLiteral("单选框_欠款"))->setChecked(true);
        shop.click(QStringLiteral("按钮_保存进货"));
        // The total is 2 × 2 + 1 × 3 + 2 × 3 = 13.
        QCOMPARE(shop.messages(), info("进货单已保存，单号 JH000002，合计 13.00 元。"));
        // A1 goes from 20 to 22 and B1 from 3 to 4. The new product holds the 2 scanned.
        QCOMPARE(shop.stock("A1"), QStringLiteral("22"));
        QCOMPARE(shop.stock("B1"), QStringLiteral("4"));
        QCOMPARE(shop.stock("690123"), QStringLiteral("2"));
        QCOMPARE(Suppliers::OwedTo(*shop.store, shop.supplier), 13.0);
        // Reading the file directly checks what the delivery actually stored: quantities and
        // amounts per line, in line order.
        QCOMPARE(
            RawSqlite::rows(shop.databasePath(),
                            "SELECT product_number, quantity, amount FROM xssj_purchase_line WHERE purchase_id = 2 "
                            "ORDER BY line_no"),
            (QList<QStringList>{{"A1", "2.0", "4.0"}, {"B1", "1.0", "3.0"}, {"690123", "2.0", "6.0"}}));
        // A saved delivery leaves the entry list empty for the next one.
        QCOMPARE(shop.listRows(kLines), QList<QStringList>{});
    }

    // A pack line: 2 packs of 12 count as 24 pieces. A pack cost of 30 gives a unit cost of 2.5,
    // and the amount is 2 × 30 = 60.00. The new sale price goes to the product.
    void aLineByThePack() {
        GoodsShop shop;
        shop.scan(QStringLiteral("B1"));
        shop.chooseLine(0);
        shop.type(QStringLiteral("编辑框_进货数量"), QStringLiteral("2"));
        shop.type(QStringLiteral("编辑框_每件数量"), QStringLiteral("12"));
        shop.type(QStringLiteral("编辑框_进价"), QStringLiteral("30"));
        shop.type(QStringLiteral("编辑框_新售价"), QStringLiteral("4.5"));
        shop.click(QStringLiteral("按钮_修改明细"));
        QCOMPARE(shop.listRows(kLines),
                 (QList<QStringList>{{"1", "B1", "梨", "24", "2 包 × 12", "2.5（每包 30）", "60.00", "4.5"}}));
        shop.click(QStringLiteral("按钮_保存进货"));
        // 3 + 24 = 27. The price column shows A1 still at 5 and B1 now at 4.5.
        QCOMPARE(shop.stock("B1"), QStringLiteral("27"));
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kPrice), (QStringList{"5", "4.5"}));
        // The pack size and the pack cost are stored on the line as typed, beside the derived
        // piece count.
        QCOMPARE(RawSqlite::rows(shop.databasePath(), "SELECT pack_size, pack_cost FROM xssj_purchase_line WHERE "
                                                      "purchase_id = 2"),
                 (QList<QStringList>{{"12.0", "30.0"}}));
    }

    // A refused document stores nothing and keeps every line typed.
    void aRefusedDocumentKeepsWhatWasTyped() {
        GoodsShop shop;
        // Switching to 进货退货 turns the document into a return to the supplier, which takes stock
        // away.
        shop.find<QRadioButton>(QStringLiteral("单选框_进货退货"))->setChecked(true);
        shop.scan(QStringLiteral("B1"));
        shop.chooseLine(0);
        shop.type(QStringLiteral("编辑框_进货数量"), QStringLiteral("5"));
        shop.type(QStringLiteral("编辑框_进价"), QStringLiteral("1"));
        shop.click(QStringLiteral("按钮_修改明细"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮_保存进货"));
        // Returning 5 when B1 holds 3 is refused. Stock stays 3 and the line still reads 5.
        QCOMPARE(shop.messages(), warning("第 1 行退货数量超过库存，且该商品不支持负数销售！"));
        QCOMPARE(shop.stock("B1"), QStringLiteral("3"));
        QCOMPARE(shop.listColumn(kLines, 3), QStringList{"5"});
        shop.prompter.clear();
        // 1e400 is beyond the range of a double. The line edit is refused with the amount limit
        // and the line keeps its 5.
        shop.type(QStringLiteral("编辑框_进货数量"), QStringLiteral("1e400"));
        shop.click(QStringLiteral("按钮_修改明细"));
        QCOMPARE(shop.messages(), warning("金额超出范围，最大为 9999999999999.99 元！"));
        QCOMPARE(shop.listColumn(kLines, 3), QStringList{"5"});
    }

    void reversedFromTheList() {
        GoodsShop shop;
        // EnterSection prepares the page's lists the way entering the section does. The query then
        // lists the stored documents.
        shop.window->purchasesPage()->EnterSection();
        shop.click(QStringLiteral("按钮_查询进货"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_进货单"), 0), QStringList{"JH000001"});
        shop.clickListRow(QStringLiteral("超级列表框_进货单"), 0);
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_进货单明细"), 1), QStringList{"A1"});
        // The confirmation question is answered yes before the click that asks it.
        shop.prompter.answerQuestion(true);
        shop.click(QStringLiteral("按钮_冲销"));
        QCOMPARE(shop.prompter.messages.last().text, QStringLiteral("已冲销 JH000001，冲销单号 CX000002。"));
        // Reversing JH000001 takes its 10 apples back out, returning A1 to its starting 10.
        QCOMPARE(shop.stock("A1"), QStringLiteral("10"));
        // The list now holds two documents: the reversal in row 0 with no mark, and JH000001 in
        // row 1 marked 已冲销.
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_进货单"), 6), (QStringList{"", "已冲销"}));
        shop.prompter.clear();
        shop.clickListRow(QStringLiteral("超级列表框_进货单"), 1);
        shop.prompter.answerQuestion(true);
        shop.click(QStringLiteral("按钮_冲销"));
        // A second reversal of the same document is refused by name.
        QCOMPARE(shop.prompter.messages.last().text, QStringLiteral("单据 JH000001 已经冲销过了！"));
        // Printed on A4 and on the receipt printer.
        shop.click(QStringLiteral("按钮_打印进货单"));
        // One A4 job whose html carries the document's title, then one receipt job.
        QCOMPARE(shop.prompter.pages.size(), 1);
        QVERIFY(shop.prompter.pages[0].html.contains(QStringLiteral("进货单 JH000001")));
        shop.click(QStringLiteral("按钮_小票打印进货单"));
        QCOMPARE(shop.prompter.receipts.size(), 1);
    }

    void suppliersAndPayments() {
        GoodsShop shop;
        shop.window->purchasesPage()->EnterSection();
        // The name and phone boxes keep their text after the add. The click at 201 therefore tries
        // the same name again.
        shop.type(QStringLiteral("编辑框_供应商名称"), QStringLiteral("东风"));
        shop.type(QStringLiteral("编辑框_供应商电话"), QStringLiteral("0571-1234"));
        shop.click(QStringLiteral("按钮_添加供应商"));
        QCOMPARE(shop.messages(), info("添加供应商成功！"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_供应商"), 0), (QStringList{"光明批发", "东风"}));
        // The supplier choice on the delivery tab follows the supplier list.
        QCOMPARE(shop.find<QComboBox>(QStringLiteral("组合框_供应商"))->count(), 2);
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮_添加供应商"));
        QCOMPARE(shop.messages(), warning("已有同名的供应商，请修改！"));

        // The first supplier has a document: hidden, never deleted.
        shop.prompter.clear();
        // Row 0 is 光明批发, which owns JH000001, so deletion is refused and it can only be disabled.
        shop.clickListRow(QStringLiteral("超级列表框_供应商"), 0);
        shop.prompter.answerQuestion(true);
        shop.click(QStringLiteral("按钮_删除供应商"));
        QCOMPARE(shop.prompter.messages.last().text, QStringLiteral("这个供应商已有单据或付款，不能删除，可以停用。"));
        shop.click(QStringLiteral("按钮_停用供应商"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_供应商"), 6), (QStringList{"停用", "使用中"}));
        // A disabled supplier stays in the list marked 停用 but leaves the choice, dropping it from
        // 2 to 1.
        QCOMPARE(shop.find<QComboBox>(QStringLiteral("组合框_供应商"))->count(), 1);

        shop.prompter.clear();
        // Text that is not a number is refused like any amount not above 0.
        shop.type(QStringLiteral("编辑框_付款金额"), QStringLiteral("abc"));
        shop.click(QStringLiteral("按钮_登记付款"));
        QCOMPARE(shop.messages(), warning("请填写大于 0 的付款金额！"));
        shop.prompter.clear();
        shop.type(QStringLiteral("编辑框_付款金额"), QStringLiteral("8"));
        shop.click(QStringLiteral("按钮_登记付款"));
        // The setup delivery was not on account, so 光明批发 owed 0 and paying 8 leaves -8.00. Row 0
        // is still the chosen supplier.
        QCOMPARE(shop.messages(), info("已登记付款 8.00 元，现应付 -8.00 元。"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_供应商"), 5), (QStringList{"-8.00", "0.00"}));
    }

    // A count through the controls: scans add one each, a typed count
    // replaces, a code the shop lacks is refused beside the box, and applying
    // keeps the sales made while counting.
    void aStockTakeByScans() {
        GoodsShop shop;
        // Tab 3 is the stock-take tab. Its scan box takes codes only after 按钮_开始盘点.
        shop.find<QTabWidget>(QStringLiteral("选择夹_进货"))->setCurrentIndex(3);
        shop.click(QStringLiteral("按钮_开始盘点"));
        const QString kTakeCode = QStringLiteral("编辑框_盘点条码");
        auto scan = [&](const QString& code) {
            shop.type(kTakeCode, code);
            QTest::keyClick(shop.find<QLineEdit>(kTakeCode), Qt::Key_Return);
        };
        for (int i = 0; i < 3; ++i)
            scan(QStringLiteral("a1"));
        // Each scan of a1 adds one, so three scans give 3. A code the shop lacks is refused in the
        // label, with no box.
        QCOMPARE(shop.text(QStringLiteral("标签_盘点条码提示")), QStringLiteral("苹果：已盘 3"));
        scan(QStringLiteral("ZZ9"));
        QCOMPARE(shop.text(QStringLiteral("标签_盘点条码提示")), QStringLiteral("没有编号为“ZZ9”的商品。"));
        QVERIFY(shop.prompter.messages.isEmpty());

        // Two apples sold while counting.
        const Sale sold{QStringLiteral("2024年3月15日"),
                        QStringLiteral("李四"),
                        QStringLiteral("已结"),
                        {{"A1", "苹果", "5", "2", "10", ""}}};
        // The sale goes straight to the ledger while the take is open. It takes A1 from 20 to 18
        // behind the count.
        QCOMPARE(SalesLedger::Checkout(*shop.store, sold).outcome, SalesLedger::CheckoutResult::Done);

        shop.clickListRow(QStringLiteral("超级列表框_盘点明细"), 1);
        shop.type(QStringLiteral("编辑框_实盘数量"), QStringLiteral("5"));
        shop.click(QStringLiteral("按钮_录入实盘"));
        // A1 was booked at 20 when counting started and counted 3: -17 × cost 2 = -34.00. B1
        // booked 3 and counted 5 gives +2, with no cost known, so no amount.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_盘点明细")),
                 (QList<QStringList>{{"1", "A1", "苹果", "水果", "20", "3", "-17", "2", "-34.00"},
                                     {"2", "B1", "梨", "水果", "3", "5", "2", "", "成本未知"}}));
        // The summary totals gains and losses separately and names the product left out of the
        // amounts.
        QCOMPARE(
            shop.text(QStringLiteral("标签_盘点合计")),
            QStringLiteral(
                "共 2 种商品，已盘 2 种；盘盈 2 件 0.00 元，盘亏 17 件 34.00 元（另有 1 种成本未知，未计金额）。"));

        shop.prompter.answerQuestion(true);
        shop.click(QStringLiteral("按钮_应用盘点"));
        QCOMPARE(shop.prompter.messages.last().text, QStringLiteral("盘点已应用，2 种商品的库存已调整。"));
        // Applying adds each difference to current stock rather than writing the counted figure.
        // A1 becomes 18 - 17 = 1 and B1 becomes 3 + 2 = 5.
        QCOMPARE(shop.stock("A1"), QStringLiteral("1")); // 20 - 2 sold + (3 - 20)
        QCOMPARE(shop.stock("B1"), QStringLiteral("5"));
        // An applied take no longer accepts scans, and its entry in the take choice is marked 已应用.
        QVERIFY(!shop.find<QLineEdit>(kTakeCode)->isEnabled());
        QVERIFY(shop.find<QComboBox>(QStringLiteral("组合框_盘点单"))->currentText().endsWith("已应用"));
    }

    // Limits set in the product form; the products at or below them listed on
    // the warehouse page and on the goods page, where they start a delivery.
    void lowStockStartsADelivery() {
        GoodsShop shop;
        shop.toolbar(3);
        shop.click(QStringLiteral("按钮28")); // every product
        const QString kList = QStringLiteral("超级列表框_仓库");
        auto setLimits = [&](const QString& number, const QString& lower, const QString& upper) {
            // Finds the product's row by number in the warehouse list, because the list's order is
            // not fixed here.
            shop.clickListRow(kList, int(shop.listColumn(kList, 1).indexOf(number)));
            shop.type(QStringLiteral("编辑框_库存下限"), lower);
            shop.type(QStringLiteral("编辑框_库存上限"), upper);
            shop.click(QStringLiteral("按钮10"));
        };
        // An upper limit of 20 under a lower of 30 is refused and nothing is stored.
        setLimits("A1", "30", "20");
        QCOMPARE(shop.messages(), warning("库存上限不能小于库存下限！"));
        shop.prompter.clear();
        setLimits("A1", "25", "40");
        // An empty upper limit is accepted and leaves B1 without one.
        setLimits("B1", "5", "");
        QCOMPARE(shop.messages(), (info("修改商品信息成功！") + info("修改商品信息成功！")));
        shop.clickListRow(kList, int(shop.listColumn(kList, 1).indexOf("A1")));
        QCOMPARE(shop.find<QLineEdit>(QStringLiteral("编辑框_库存上限"))->text(), QStringLiteral("40"));
        shop.click(QStringLiteral("按钮_库存预警"));
        // A1 at 20 is at or below 25, and B1 at 3 is at or below 5, so both are listed.
        QCOMPARE(shop.listColumn(kList, 1), (QStringList{"A1", "B1"}));
        shop.toolbar(1);
        QCOMPARE(shop.text(QStringLiteral("标签_库存预警")), QStringLiteral("库存预警：2 种商品在下限或以下"));

        shop.toolbar(13);
        shop.find<QTabWidget>(QStringLiteral("选择夹_进货"))->setCurrentIndex(4);
        // The last column is upper limit minus stock: 40 - 20 = 20. B1 has no upper limit, so it
        // gets nothing.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_库存预警")),
                 (QList<QStringList>{{"A1", "苹果", "水果", "20", "25", "40", "20"},
                                     {"B1", "梨", "水果", "3", "5", "", ""}}));
        // A limit set meanwhile shows at 刷新.
        QCOMPARE(LowStock::SetLimits(*shop.store, "A1", "", ""), LowStock::LimitsOutcome::Done);
        shop.click(QStringLiteral("按钮_刷新预警"));
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_库存预警"), 0), (QStringList{"B1"}));
        QCOMPARE(LowStock::SetLimits(*shop.store, "A1", "25", "40"), LowStock::LimitsOutcome::Done);
        shop.click(QStringLiteral("按钮_刷新预警"));
        shop.click(QStringLiteral("按钮_预警进货"));
        QCOMPARE(shop.find<QTabWidget>(QStringLiteral("选择夹_进货"))->currentIndex(), 0);
        QCOMPARE(shop.listColumn(kLines, 1), (QStringList{"A1", "B1"}));
        // 预警进货 switches to the entry tab and fills lines. A1 takes its 20 and B1, with no upper
        // limit, comes in as 1.
        QCOMPARE(shop.listColumn(kLines, 3), (QStringList{"20", "1"}));
    }

    // What goods in set shows beside the product form and on the reports page.
    void costsShownElsewhere() {
        GoodsShop shop;
        Sale sold{QStringLiteral("2024年3月15日"),
                  QStringLiteral("李四"),
                  QStringLiteral("已结"),
                  {{"A1", "苹果", "5", "3", "15", ""}, {"B1", "梨", "4", "1", "4", ""}}};
        // 3 apples and 1 pear are sold, leaving A1 at 17 and B1 at 2.
        QCOMPARE(SalesLedger::Checkout(*shop.store, sold).outcome, SalesLedger::CheckoutResult::Done);
        shop.toolbar(3);
        shop.click(QStringLiteral("按钮28")); // every product
        const QStringList numbers = shop.listColumn(QStringLiteral("超级列表框_仓库"), 1);
        shop.clickListRow(QStringLiteral("超级列表框_仓库"), int(numbers.indexOf("A1")));
        // A1's only delivery cost 2, so its average and its latest cost are both 2.00.
        QCOMPARE(shop.text(QStringLiteral("标签_商品成本")), QStringLiteral("平均成本 2.00 元，最近进价 2.00 元"));
        shop.clickListRow(QStringLiteral("超级列表框_仓库"), int(numbers.indexOf("B1")));
        QCOMPARE(shop.text(QStringLiteral("标签_商品成本")), QStringLiteral("成本未知"));

        // Each tab shows its view when it is shown, and again after 统计.
        shop.toolbar(11);
        auto* views = shop.find<QTabWidget>(QStringLiteral("选择夹_报表"));
        views->setCurrentIndex(4);
        // The row gives 2 sales records, 4 pieces and 19.00 sold. Costs are known for the 15.00 of
        // apples (3 × 2 = 6.00), so the margin is 9.00, which is 60.0% of 15. The pear's 4.00 is
        // counted apart.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_毛利")),
                 (QList<QStringList>{{"2024年3月15日", "2", "4", "19.00", "6.00", "9.00", "60.0%", "1", "4.00"}}));
        QCOMPARE(shop.text(QStringLiteral("标签_毛利合计")),
                 QStringLiteral("销售额 19.00 元，其中成本已知的 15.00 元，成本 6.00 元，毛利 9.00 元（毛利率 60.0%）。"
                                "另有 1 笔销售成本未知（4.00 元），未计入毛利。"));
        sold.lines = {{"A1", "苹果", "5", "1", "5", ""}};
        QCOMPARE(SalesLedger::Checkout(*shop.store, sold).outcome, SalesLedger::CheckoutResult::Done);
        shop.click(QStringLiteral("按钮_报表统计"));
        // One more apple: 3 records, 5 pieces, 24.00 sold, cost 8.00, margin 12.00, still 60.0% of
        // 20.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_毛利")),
                 (QList<QStringList>{{"2024年3月15日", "3", "5", "24.00", "8.00", "12.00", "60.0%", "1", "4.00"}}));
        views->setCurrentIndex(6);
        // B1 is left with 2 and no cost.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_成本未知商品")),
                 (QList<QStringList>{{"B1", "梨", "水果", "2"}}));
        // Only A1 has a cost: 16 left × 2 = 32.00.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_库存金额")),
                 (QList<QStringList>{{"水果", "1", "16", "32.00"}}));
        // 统计 on a tab that needs no sales: the sales views follow when shown.
        QCOMPARE(SalesLedger::Checkout(*shop.store, sold).outcome, SalesLedger::CheckoutResult::Done);
        shop.click(QStringLiteral("按钮_报表统计"));
        // After the third sale 15 remain, worth 30.00.
        QCOMPARE(shop.listRows(QStringLiteral("超级列表框_库存金额")),
                 (QList<QStringList>{{"水果", "1", "15", "30.00"}}));
        views->setCurrentIndex(0);
        // The sales summary was not shown during that 统计, yet it reflects all 4 records once its
        // tab is shown.
        QCOMPARE(shop.listColumn(QStringLiteral("超级列表框_销售汇总"), 1), (QStringList{"4"}));
    }

    // A printed tag's barcode scans back to the product's number: EAN-13 when
    // the number is one, Code 128 otherwise (read from the drawn page by zbarimg).
    void priceTagsScanBack_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("scanned");
        // Size 0 with a valid EAN-13 check digit is drawn as EAN-13. Changing only the last digit
        // makes the number fall back to Code 128.
        QTest::newRow("EAN-13, 40 × 30") << "6901234567892" << 0 << "EAN-13:6901234567892";
        QTest::newRow("a wrong check digit: Code 128") << "6901234567891" << 0 << "CODE-128:6901234567891";
        QTest::newRow("letters: Code 128, 50 × 30") << "A1" << 1 << "CODE-128:A1";
        QTest::newRow("a long number: Code 128, 60 × 40") << "LF240301090001" << 2 << "CODE-128:LF240301090001";
    }
    void priceTagsScanBack() {
        QFETCH(QString, number);
        QFETCH(int, size);
        QFETCH(QString, scanned);
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        // Without zbarimg the test is skipped on Windows but fails elsewhere, so a missing tool
        // cannot pass silently.
        if (zbarimg.isEmpty()) {
#ifdef Q_OS_WIN
            QSKIP("no zbarimg on Windows: the Debian run decodes the tags");
#else
            QFAIL("zbarimg (zbar-tools) is missing: scripts/setup.sh installs it");
#endif
        }
        GoodsShop shop;
        // The product is added after the window exists. The 按钮28 listing below still shows it.
        shop.addRecord(Tables::kProducts, {number, "水果", "价签商品", "12.5", "假", "假", "0", ""});
        shop.toolbar(3);
        shop.click(QStringLiteral("按钮28"));
        const QStringList numbers = shop.listColumn(QStringLiteral("超级列表框_仓库"), 1);
        shop.clickListRow(QStringLiteral("超级列表框_仓库"), int(numbers.indexOf(number)));
        // The dialog picks the size by index and asks for 2 tags, giving a two-page job sized to
        // that tag's millimetres.
        shop.prompter.answerDialog([size](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("组合框_价签尺寸"))->setCurrentIndex(size);
            dialog.findChild<QLineEdit*>(QStringLiteral("编辑框_价签张数"))->setText(QStringLiteral("2"));
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_价签确定"))->click();
            return dialog.result();
        });
        shop.click(QStringLiteral("按钮_打印价签"));
        QCOMPARE(shop.prompter.pages.size(), 1);
        const PrintJob& job = shop.prompter.pages[0];
        QCOMPARE(job.pages, 2);
        QCOMPARE(job.pageMm,
                 QSizeF(PriceTags::Sizes()[size_t(size)].widthMm, PriceTags::Sizes()[size_t(size)].heightMm));
        const QString png = QDir(shop.dataDir()).filePath(QStringLiteral("tag.png"));
        // The page is rendered at 300 dpi so zbarimg can read the bars. Its quiet output is
        // "TYPE:data", which is compared whole.
        QVERIFY(RenderPage(job, 1, 300).save(png));
        QProcess zbar;
        zbar.start(zbarimg, {QStringLiteral("--quiet"), png});
        QVERIFY(zbar.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), scanned);
    }

    // From a delivery: a tag a piece received, its price as it stands now.
    void priceTagsOfADelivery() {
        GoodsShop shop;
        shop.window->purchasesPage()->EnterSection();
        shop.click(QStringLiteral("按钮_查询进货"));
        shop.clickListRow(QStringLiteral("超级列表框_进货单"), 0);
        // Confirming with the dialog's defaults gives one tag per piece received.
        shop.prompter.answerDialog([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_价签确定"))->click();
            return dialog.result();
        });
        shop.click(QStringLiteral("按钮_进货价签"));
        QCOMPARE(shop.prompter.pages.size(), 1);
        // JH000001 brought 10 apples in, so 10 pages.
        QCOMPARE(shop.prompter.pages[0].pages, 10); // ten apples came in
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestPurchasesPage)
#include "tst_purchasespage.moc"
