/*
 * Drives the warehouse page of the main window through the TestShop fixture, with messages and
 * dialogs answered by its prompter. Warehouse seeds three categories and five products, one of
 * them in a category the category table lacks, then opens the window, enters the page with
 * toolbar(3) and clears the prompter, so each test's messages() holds only what its own clicks
 * caused. Tests type into and click controls found by object name, then compare prompter messages,
 * the stored records, the tree and the list. The page reads and sets the flags in ctx:
 * warehouseBrowserLoaded decides whether entering rebuilds the tree, and salesBrowserStale is set
 * by writes.
 */
#include "support/TestShop.h"

#include "util/CodePage936.h"

#include "products/WarehousePage.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/TreeControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QTest>

#include <xlsxwriter.h>

namespace {

// Object names shared by most tests: the tree holds categories with their products below them, the
// list holds product rows, and the edit box holds the category name that the category buttons act
// on.
const QString kTree = QStringLiteral("树型框_商品信息");
const QString kList = QStringLiteral("超级列表框_仓库");
const QString kCategoryName = QStringLiteral("编辑框_商品分类");

// A shop with three categories and five products, on the warehouse page.
struct Warehouse : TestShop {
    // With seed false the tables start empty, for tests that add their own records. Records are
    // added before OnMainWindowCreated and the first toolbar(3), because that first entry builds
    // the tree from what is stored at that moment.
    Warehouse(bool seed = true) {
        if (seed) {
            for (const char* c : {"水果", "饮料", "文具"})
                addRecord(Tables::kProductCategories, {QString::fromUtf8(c)});
            // Field order, as the tests read it back: 编号, 分类, 名称, 单价, 无限, 负数, 数量, 备注. So A2 allows
            // negative sales and B1 has unlimited stock, stored as "*999999*".
            addProduct({"A1", "水果", "苹果", "5.5", "假", "假", "100", "红富士"});
            addProduct({"A2", "水果", "香蕉", "3", "假", "真", "20", ""});
            addProduct({"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", "罐装"});
            addProduct({"A3", "水果", "梨", "4", "假", "假", "8", "ab"});
            // 已删分类 is not in the category table, so X1 appears in the full list but under no tree
            // branch.
            addProduct({"X1", "已删分类", "孤儿", "1", "假", "假", "1", ""});
        }
        window->OnMainWindowCreated();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        // The prompter is cleared after entering the page, so anything said during window creation
        // never reaches a test's messages().
        toolbar(3);
        prompter.clear();
    }
    void addProduct(const QStringList& values) { addRecord(Tables::kProducts, values); }
    QComboBox* category() { return find<QComboBox>(QStringLiteral("组合框_商品分类")); }
    QCheckBox* box(const QString& name) { return find<QCheckBox>(name); }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    ListControl* list() { return find<ListControl>(kList); }
    // findText gives -1 for a name the combo lacks, and index -1 leaves no category chosen; the
    // "no category" refusal relies on this.
    void chooseCategory(const QString& name) { category()->setCurrentIndex(category()->findText(name)); }
    void fillForm(const QString& number, const QString& categoryName, const QString& name, const QString& price,
                  const QString& quantity) {
        // Automatic numbering is on after entry, and while it is on the number box is disabled. So
        // it is switched off before the number is typed.
        if (box(QStringLiteral("选择框_自动编号"))->isChecked())
            click(QStringLiteral("选择框_自动编号"));
        type(QStringLiteral("编辑框_商品编号"), number);
        chooseCategory(categoryName);
        type(QStringLiteral("编辑框_商品名称"), name);
        type(QStringLiteral("编辑框_仓库单价"), price);
        type(QStringLiteral("编辑框_库存数量"), quantity);
    }
};

} // namespace

class WarehousePageTest : public QObject {
    Q_OBJECT

private slots:
    // The automatic number is the prefix "LFXS-" followed by the shop clock as yyMMddhhmmss:
    // 2024-03-15 14:30:05 gives 240315143005. The tree lists categories in table order, with each
    // one's products in table order, so B1 between A2 and A3 does not split 水果. The list stays
    // empty until asked.
    void entryNumbersAutomaticallyAndBuildsTheTreeOnce() {
        Warehouse shop;
        QVERIFY(shop.box(QStringLiteral("选择框_自动编号"))->isChecked());
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("LFXS-240315143005"));
        QVERIFY(!shop.edit(QStringLiteral("编辑框_商品编号"))->isEnabled());
        QCOMPARE(shop.treeItems(kTree), QStringList({"水果", "  苹果", "  香蕉", "  梨", "饮料", "  可乐", "文具"}));
        QCOMPARE(shop.category()->count(), 3);
        QCOMPARE(shop.category()->currentIndex(), -1);
        QVERIFY(shop.ctx->flags.warehouseBrowserLoaded);
        QCOMPARE(shop.list()->rowCount(), 0);

        // Entering again does not rebuild: the tree lags behind the table.
        shop.addRecord(Tables::kProductCategories, {QStringLiteral("新分类")});
        // The new clock shows that the number is made again on every entry, even when the tree is
        // not rebuilt: 2025-01-02 03:04:05 gives 250102030405.
        shop.clock.set(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        shop.toolbar(3);
        QCOMPARE(shop.find<TreeControl>(kTree)->topLevelItemCount(), 3);
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("LFXS-250102030405"));
        // After a sale cleared the flag, the next entry rebuilds.
        shop.ctx->flags.warehouseBrowserLoaded = false;
        shop.toolbar(3);
        // Four top-level items: the three seeded categories and 新分类.
        QCOMPARE(shop.find<TreeControl>(kTree)->topLevelItemCount(), 4);
    }

    void pageShowsCategoriesListAndForm() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        QApplication::processEvents(); // rows reach the view when the event loop turns
        QVERIFY(shop.saveScreenshot(QStringLiteral("warehouse")));
        // Each control is checked for visibility, so the screenshot shows a laid-out page and not
        // a hidden one.
        for (const char* name : {"树型框_商品信息", "超级列表框_仓库", "编辑框_商品名称", "按钮9", "按钮12"})
            QVERIFY2(shop.control(QString::fromUtf8(name))->isVisible(), name);
    }

    // A blank name is found after trimming both ASCII and full-width (U+3000) spaces. The
    // duplicate check compares the name untrimmed, so "水果 " and " 水果" are stored as new
    // categories.
    void addCategory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Messages>("expected");
        QTest::addColumn<bool>("stored");
        QTest::newRow("new") << "零食" << info("商品分类添加成功！") << true;
        QTest::newRow("only spaces") << "   " << warning("请输入商品分类内容！") << false;
        QTest::newRow("full-width spaces") << "\u3000\u3000" << warning("请输入商品分类内容！") << false;
        QTest::newRow("existing") << "水果" << warning("添加的分类已经存在，请修改！") << false;
        QTest::newRow("trailing space is another name") << "水果 " << info("商品分类添加成功！") << true;
        QTest::newRow("leading space is another name") << " 水果" << info("商品分类添加成功！") << true;
    }
    // salesBrowserStale is cleared first, so the test sees whether the add sets it. A stored
    // category goes to the end of the table and becomes tree item 3, and the box is emptied. A
    // refusal keeps the typed text and leaves the flag clear.
    void addCategory() {
        QFETCH(QString, name);
        QFETCH(Messages, expected);
        QFETCH(bool, stored);
        Warehouse shop;
        shop.ctx->flags.salesBrowserStale = false;
        shop.type(kCategoryName, name);
        shop.click(QStringLiteral("按钮5"));
        QCOMPARE(shop.messages(), expected);
        QStringList categories = shop.storedField(Tables::kProductCategories, QStringLiteral("分类"));
        QCOMPARE(categories.size(), stored ? 4 : 3);
        if (stored) {
            QCOMPARE(categories.last(), name);
            QCOMPARE(shop.find<TreeControl>(kTree)->topLevelItem(3)->text(0), name);
            QCOMPARE(shop.text(kCategoryName), QString());
            QVERIFY(shop.ctx->flags.salesBrowserStale);
        } else {
            QCOMPARE(shop.text(kCategoryName), name);
            QVERIFY(!shop.ctx->flags.salesBrowserStale);
        }
    }

    // Each row trips one refusal. A product node is told apart from a category node, and renaming
    // a category to its own name counts as an existing name.
    void renameRefusals_data() {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << ""
                                          << "新"
                                          << "请选择要修改的商品分类！";
        QTest::newRow("product node") << "水果/苹果"
                                      << "新"
                                      << "请选择要修改的商品分类，不要选择项目！";
        QTest::newRow("blank name") << "水果"
                                    << " \u3000"
                                    << "请输入商品分类内容！";
        QTest::newRow("own name") << "水果"
                                  << "水果"
                                  << "要修改的分类已经存在，请修改！";
        QTest::newRow("other existing name") << "水果"
                                             << "饮料"
                                             << "要修改的分类已经存在，请修改！";
    }
    void renameRefusals() {
        QFETCH(QString, select);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Warehouse shop;
        if (!select.isEmpty())
            shop.clickTreeItem(kTree, select);
        shop.type(kCategoryName, name);
        // Clicking the tree item may speak, so the prompter is cleared and only the rename's own
        // warning is compared. The category table must stay unchanged in every case.
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮6"));
        QCOMPARE(shop.messages(), warning(message));
        QCOMPARE(shop.storedField(Tables::kProductCategories, QStringLiteral("分类")),
                 QStringList({"水果", "饮料", "文具"}));
    }

    // The rename rewrites the category in place, keeping its position, and changes 分类 in every
    // product that had the old name. The orphan X1 is left alone. The tree is rebuilt at once,
    // unlike on entry, and the list, combo and box are cleared.
    void renameRewritesTheCategoryAndItsProducts() {
        Warehouse shop;
        shop.clickTreeItem(kTree, QStringLiteral("水果"));
        QCOMPARE(shop.text(kCategoryName), QStringLiteral("水果"));
        shop.type(kCategoryName, QStringLiteral("鲜果"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮6"));
        QCOMPARE(shop.messages(), info("修改分类成功！"));
        QCOMPARE(shop.storedField(Tables::kProductCategories, QStringLiteral("分类")),
                 QStringList({"鲜果", "饮料", "文具"}));
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("分类")),
                 QStringList({"鲜果", "鲜果", "饮料", "鲜果", "已删分类"}));
        QCOMPARE(shop.treeItems(kTree), QStringList({"鲜果", "  苹果", "  香蕉", "  梨", "饮料", "  可乐", "文具"}));
        QCOMPARE(shop.list()->rowCount(), 0);
        QCOMPARE(shop.category()->currentIndex(), -1);
        QCOMPARE(shop.text(kCategoryName), QString());
    }

    // Only a category node can be deleted. A product node is refused with the same warning as no
    // selection.
    void deleteRefusesNothingOrAProductNode_data() {
        QTest::addColumn<QString>("select");
        QTest::newRow("nothing selected") << "";
        QTest::newRow("product node") << "水果/苹果";
    }
    void deleteRefusesNothingOrAProductNode() {
        QFETCH(QString, select);
        Warehouse shop;
        // A product named like a category must not take that category with it.
        shop.addProduct({"Z9", "水果", "饮料", "1", "假", "假", "1", ""});
        shop.click(QStringLiteral("按钮28"));
        if (!select.isEmpty())
            shop.clickTreeItem(kTree, select);
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮7"));
        QCOMPARE(shop.messages(), warning("请选择要删除的商品分类！"));
        // Nothing is removed: three categories and six products, Z9 included.
        QCOMPARE(shop.stored(Tables::kProductCategories).size(), 3);
        QCOMPARE(shop.stored(Tables::kProducts).size(), 6);
    }

    // The category and every product filed under it go. That leaves B1 and X1, and the tree is
    // rebuilt without 水果.
    void deleteRemovesTheCategoryAndEveryProductOfIt() {
        Warehouse shop;
        shop.clickTreeItem(kTree, QStringLiteral("水果"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮7"));
        QCOMPARE(shop.messages(), info("删除分类成功"));
        QCOMPARE(shop.storedField(Tables::kProductCategories, QStringLiteral("分类")), QStringList({"饮料", "文具"}));
        // A1 and A2 stood one after the other: both went.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("编号")), QStringList({"B1", "X1"}));
        QCOMPARE(shop.treeItems(kTree), QStringList({"饮料", "  可乐", "文具"}));
        // Deleting products marks the sales page's data as stale.
        QVERIFY(shop.ctx->flags.salesBrowserStale);
    }

    // Column 0 numbers rows from 1 in display order. Column 5 shows 负数 as 支持 or 不支持, with icon 1
    // or 0: row 1 is A2, which allows negative sales. The orphan row is listed even though no tree
    // branch holds it.
    void showAllListsRecordNumbersAndOrphans() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(shop.listRows(kList)[2],
                 QStringList({"3", "B1", "饮料", "可乐", "3.5", "不支持", "*999999*", "罐装"}));
        QCOMPARE(shop.listRows(kList)[1][5], QStringLiteral("支持"));
        QCOMPARE(shop.list()->cellIcon(1, 5), 1);
        QCOMPARE(shop.list()->cellIcon(0, 5), 0);
        QCOMPARE(shop.listRows(kList)[4][3], QStringLiteral("孤儿"));
        QVERIFY(!shop.treeItems(kTree).contains(QStringLiteral("  孤儿")));
    }

    // A category click lists only that category's products, numbered afresh from 1. It puts the
    // category's name in the category box, empties the product form and selects no row.
    void categoryClickListsItsProductsAndClearsTheForm() {
        Warehouse shop;
        shop.type(QStringLiteral("编辑框_商品名称"), QStringLiteral("草稿"));
        shop.clickTreeItem(kTree, QStringLiteral("水果"));
        QCOMPARE(shop.listColumn(kList, 3), QStringList({"苹果", "香蕉", "梨"}));
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3"}));
        QCOMPARE(shop.text(kCategoryName), QStringLiteral("水果"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QString());
        QCOMPARE(shop.list()->currentRow(), -1);
    }

    // C7 is a second 苹果, under 文具. The first toolbar(3) does not rebuild the tree because the flag
    // is still set. Clearing the flag makes the second entry rebuild, so 文具/苹果 exists.
    void productClickListsEveryProductOfThatNameAndShowsTheFirst() {
        Warehouse shop;
        shop.addProduct({"C7", "文具", "苹果", "9", "假", "真", "*999999*", "同名"});
        shop.toolbar(3);
        shop.ctx->flags.warehouseBrowserLoaded = false;
        shop.toolbar(3);
        // A product node lists every product of that name whatever its category, then selects row
        // 0 and fills the form from A1. The combo therefore shows A1's 水果, not the clicked branch,
        // and the category box is emptied.
        shop.clickTreeItem(kTree, QStringLiteral("文具/苹果"));
        QCOMPARE(shop.listColumn(kList, 1), QStringList({"A1", "C7"}));
        QCOMPARE(shop.list()->currentRow(), 0);
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("A1"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QStringLiteral("苹果"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_仓库单价")), QStringLiteral("5.5"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品备注")), QStringLiteral("红富士"));
        QCOMPARE(shop.category()->currentText(), QStringLiteral("水果"));
        QCOMPARE(shop.text(kCategoryName), QString());
    }

    // Key_Up moves the tree's current item, but the list and the category box stay as the click
    // left them: only clicks act.
    void arrowKeysInTheTreeChangeNothing() {
        Warehouse shop;
        shop.clickTreeItem(kTree, QStringLiteral("饮料"));
        auto* tree = shop.find<TreeControl>(kTree);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(shop.listColumn(kList, 3), QStringList({"可乐"}));
        QCOMPARE(shop.text(kCategoryName), QStringLiteral("饮料"));
    }

    void selectedRowFillsTheForm() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        shop.chooseCategory(QStringLiteral("文具"));
        // Clicking a row fills the form, sets the two boxes from the record, and keeps the number
        // box disabled.
        shop.clickListRow(kList, 2); // 可乐: unlimited
        QVERIFY(shop.box(QStringLiteral("选择框_无限库存"))->isChecked());
        QCOMPARE(shop.text(QStringLiteral("编辑框_库存数量")), QStringLiteral("*999999*"));
        QVERIFY(!shop.box(QStringLiteral("选择框_负数销售"))->isChecked());
        QVERIFY(!shop.edit(QStringLiteral("编辑框_商品编号"))->isEnabled());
        shop.clickListRow(kList, 1); // 香蕉: negative sales
        QVERIFY(shop.box(QStringLiteral("选择框_负数销售"))->isChecked());
        QVERIFY(!shop.box(QStringLiteral("选择框_无限库存"))->isChecked());
        // The combo keeps 水果 from the 香蕉 row, because 已删分类 has no item to choose.
        shop.clickListRow(kList, 4); // 孤儿: its category has no item, the choice stays
        QCOMPARE(shop.category()->currentText(), QStringLiteral("水果"));
        // A click on empty space clears the form and makes a fresh automatic number.
        shop.clickListEmptySpace(kList);
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QString());
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("LFXS-240315143005"));
    }

    // Turning automatic numbering off leaves just the prefix in the enabled number box. While it
    // is off, changing the prefix replaces the whole number with the new prefix, dropping
    // "LFXS-77". Turning it back on gives prefix plus time.
    void numberingModes() {
        Warehouse shop;
        shop.click(QStringLiteral("选择框_自动编号"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("LFXS-"));
        QVERIFY(shop.edit(QStringLiteral("编辑框_商品编号"))->isEnabled());
        shop.type(QStringLiteral("编辑框_商品编号"), QStringLiteral("LFXS-77"));
        shop.type(QStringLiteral("编辑框_首部字母"), QStringLiteral("QT-"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("QT-"));
        shop.click(QStringLiteral("选择框_自动编号"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("QT-240315143005"));
        QVERIFY(!shop.edit(QStringLiteral("编辑框_商品编号"))->isEnabled());
        // With automatic numbering on, a prefix change waits for the next reset.
        shop.type(QStringLiteral("编辑框_首部字母"), QStringLiteral("N"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("QT-240315143005"));
        shop.click(QStringLiteral("按钮8"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品编号")), QStringLiteral("N240315143005"));
    }

    // Checking unlimited stock fills in *999999* but leaves the box editable. Unchecking empties
    // it rather than restoring an earlier value.
    void unlimitedStockBox() {
        Warehouse shop;
        shop.click(QStringLiteral("选择框_无限库存"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_库存数量")), QStringLiteral("*999999*"));
        QVERIFY(!shop.edit(QStringLiteral("编辑框_库存数量"))->isReadOnly());
        shop.click(QStringLiteral("选择框_无限库存"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_库存数量")), QString());
    }

    // Refusals in turn: a number blank after trimming; numbers made only of Chinese characters; no
    // category, since findText("") gives -1; a name of one space; an empty price; a quantity of
    // one full-width space; "a1", matching A1 regardless of case; and 苹果, a name that already
    // exists even in another category.
    void addProductRefusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "  "
                                   << "水果"
                                   << "新"
                                   << "1"
                                   << "1"
                                   << "请填写商品编号！";
        QTest::newRow("one chinese character") << "号"
                                               << "水果"
                                               << "新"
                                               << "1"
                                               << "1"
                                               << "商品编号不能有汉字！";
        QTest::newRow("chinese only") << "编号"
                                      << "水果"
                                      << "新"
                                      << "1"
                                      << "1"
                                      << "商品编号不能有汉字！";
        QTest::newRow("no category") << "N1"
                                     << ""
                                     << "新"
                                     << "1"
                                     << "1"
                                     << "请选择商品分类！";
        QTest::newRow("no name") << "N1"
                                 << "水果"
                                 << " "
                                 << "1"
                                 << "1"
                                 << "请填写商品名称！";
        QTest::newRow("no price") << "N1"
                                  << "水果"
                                  << "新"
                                  << ""
                                  << "1"
                                  << "请填写销售单价！";
        QTest::newRow("no quantity") << "N1"
                                     << "水果"
                                     << "新"
                                     << "1"
                                     << "\u3000"
                                     << "请填写库存数量！";
        QTest::newRow("number in other case") << "a1"
                                              << "水果"
                                              << "新"
                                              << "1"
                                              << "1"
                                              << "商品编号或名称已存在，请修改！";
        QTest::newRow("same name") << "N1"
                                   << "饮料"
                                   << "苹果"
                                   << "1"
                                   << "1"
                                   << "商品编号或名称已存在，请修改！";
    }
    // Nothing is stored (still five products) and the form keeps what was typed.
    void addProductRefusals() {
        QFETCH(QString, number);
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        Warehouse shop;
        shop.fillForm(number, category, name, price, quantity);
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(), warning(message));
        QCOMPARE(shop.stored(Tables::kProducts).size(), 5);
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), name); // the form stays as it was
    }

    // "中A" mixes a Chinese character with a letter and is accepted, unlike the all-Chinese numbers
    // refused above. " E5 " shows that trimming applies to the number.
    void addProductStoresTheFormAndAppendsARow_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<bool>("negative");
        QTest::newRow("lower-case number, plain stock") << "ab-1" << false << false;
        QTest::newRow("unlimited stock") << "Q1" << true << false;
        QTest::newRow("negative sales, mixed number") << "中A" << false << true;
        QTest::newRow("single byte number") << "7" << false << false;
        QTest::newRow("spaces around the number") << " E5 " << false << false;
    }
    void addProductStoresTheFormAndAppendsARow() {
        QFETCH(QString, number);
        QFETCH(bool, unlimited);
        QFETCH(bool, negative);
        Warehouse shop;
        // The full list is shown first, so the new row is appended after the five there and
        // numbered 6.
        shop.click(QStringLiteral("按钮28"));
        shop.ctx->flags.salesBrowserStale = false;
        shop.fillForm(number, QStringLiteral("饮料"), QStringLiteral(" 雪碧 "), QStringLiteral("12.50"),
                      QStringLiteral("24"));
        if (unlimited)
            shop.click(QStringLiteral("选择框_无限库存"));
        if (negative)
            shop.click(QStringLiteral("选择框_负数销售"));
        shop.type(QStringLiteral("编辑框_商品备注"), QStringLiteral("冰镇"));
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(), info("添加商品信息成功！"));
        StoredRecord record = shop.stored(Tables::kProducts).last();
        // Stored without surrounding spaces, which no scanner sends.
        QCOMPARE(record.value(QStringLiteral("编号")), number.trimmed().toUpper());
        QCOMPARE(record.value(QStringLiteral("分类")), QStringLiteral("饮料"));
        QCOMPARE(record.value(QStringLiteral("名称")), QStringLiteral(" 雪碧 "));
        QCOMPARE(record.value(QStringLiteral("单价")), QStringLiteral("12.50"));
        QCOMPARE(record.value(QStringLiteral("无限")), unlimited ? QStringLiteral("真") : QStringLiteral("假"));
        QCOMPARE(record.value(QStringLiteral("负数")), negative ? QStringLiteral("真") : QStringLiteral("假"));
        // With unlimited stock the typed quantity 24 is replaced by *999999*.
        QCOMPARE(record.value(QStringLiteral("数量")), unlimited ? QStringLiteral("*999999*") : QStringLiteral("24"));
        QCOMPARE(record.value(QStringLiteral("备注")), QStringLiteral("冰镇"));
        QStringList row = shop.listRows(kList).last();
        QCOMPARE(row[0], QStringLiteral("6"));
        QCOMPARE(row[1], number.trimmed()); // as typed until the list is rebuilt
        QCOMPARE(row[5], negative ? QStringLiteral("支持") : QStringLiteral("不支持"));
        // Cell (5,5) is the new sixth row's negative-sales column.
        QCOMPARE(shop.list()->cellIcon(5, 5), negative ? 1 : 0);
        QVERIFY(shop.ctx->flags.salesBrowserStale);
        // After an add, the combo keeps its category and the name box is emptied for the next
        // entry.
        QCOMPARE(shop.category()->currentText(), QStringLiteral("饮料"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QString());
        // The tree is not rebuilt by product changes.
        QVERIFY(!shop.treeItems(kTree).contains(QStringLiteral("   雪碧 ")));
    }

    // "zz" is stored as "ZZ", so typing "ZZ" meets the existing number.
    void addedLowerCaseNumberIsRefusedInEitherCase() {
        Warehouse shop;
        shop.fillForm(QStringLiteral("zz"), QStringLiteral("水果"), QStringLiteral("甲"), QStringLiteral("1"),
                      QStringLiteral("1"));
        shop.click(QStringLiteral("按钮9"));
        shop.prompter.clear();
        shop.fillForm(QStringLiteral("ZZ"), QStringLiteral("水果"), QStringLiteral("乙"), QStringLiteral("1"),
                      QStringLiteral("1"));
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(), warning("商品编号或名称已存在，请修改！"));
    }

    // Modify needs a selected row. The orphan row leaves no category chosen, and a blank price is
    // refused like in an add.
    void modifyRefusals() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(), warning("请选择要修改的商品项目！"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮28"));
        shop.clickListRow(kList, 4); // 孤儿: no category item chosen
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(), warning("请选择商品分类！"));
        shop.prompter.clear();
        shop.clickListRow(kList, 0);
        shop.type(QStringLiteral("编辑框_仓库单价"), QStringLiteral(" "));
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(), warning("请填写销售单价！"));
    }

    // Modify writes every field except the number. Another product's name is accepted here, unlike
    // in an add.
    void modifyRewritesAllButTheNumber() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        shop.clickListRow(kList, 0);
        shop.chooseCategory(QStringLiteral("文具"));
        shop.type(QStringLiteral("编辑框_商品名称"), QStringLiteral("香蕉")); // another product's name is allowed
        shop.type(QStringLiteral("编辑框_仓库单价"), QStringLiteral("6"));
        shop.click(QStringLiteral("选择框_无限库存"));
        shop.click(QStringLiteral("选择框_负数销售"));
        shop.ctx->flags.salesBrowserStale = false;
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(), info("修改商品信息成功！"));
        StoredRecord record = shop.stored(Tables::kProducts).first();
        QCOMPARE(record.value(QStringLiteral("编号")), QStringLiteral("A1"));
        QCOMPARE(record.value(QStringLiteral("分类")), QStringLiteral("文具"));
        QCOMPARE(record.value(QStringLiteral("名称")), QStringLiteral("香蕉"));
        QCOMPARE(record.value(QStringLiteral("单价")), QStringLiteral("6"));
        QCOMPARE(record.value(QStringLiteral("无限")), QStringLiteral("真"));
        QCOMPARE(record.value(QStringLiteral("负数")), QStringLiteral("真"));
        QCOMPARE(record.value(QStringLiteral("数量")), QStringLiteral("*999999*"));
        // The list row is rewritten in place, with icon 1 for negative sales, and the selection is
        // dropped.
        QCOMPARE(shop.listRows(kList)[0], QStringList({"1", "A1", "文具", "香蕉", "6", "支持", "*999999*", "红富士"}));
        QCOMPARE(shop.list()->cellIcon(0, 5), 1);
        QCOMPARE(shop.list()->currentRow(), -1);
        QVERIFY(shop.ctx->flags.salesBrowserStale);
    }

    // Nothing is written, and the operator is told so, with what was typed kept.
    void modifyOfAVanishedNumberWritesNothing() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        shop.clickListRow(kList, 0);
        shop.list()->setCell(0, 1, QStringLiteral("GONE"));
        shop.clickListRow(kList, 0);
        shop.type(QStringLiteral("编辑框_商品名称"), QStringLiteral("改名"));
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(),
                 error(QStringLiteral("修改商品信息失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。")));
        // The stored name is unchanged, and the typed name stays in the box so it can be tried
        // again.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("名称")).first(), QStringLiteral("苹果"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QStringLiteral("改名"));
    }

    // A write the file refuses says it failed and keeps what was typed.
    void refusedWritesSaySoAndKeepTheForm() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON 商品信息 "
                                                          "BEGIN SELECT RAISE(ABORT, 'x'); END"));
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON 商品信息 "
                                                          "BEGIN SELECT RAISE(ABORT, 'x'); END"));
        shop.clickListRow(kList, 0);
        shop.click(QStringLiteral("按钮11"));
        QCOMPARE(shop.messages(), error(QStringLiteral("删除商品信息失败，数据未改动，请稍后再试！")));
        // The failed delete leaves all five products.
        QCOMPARE(shop.stored(Tables::kProducts).size(), 5);

        shop.prompter.clear();
        shop.type(QStringLiteral("编辑框_商品编号"), QStringLiteral("N1"));
        shop.type(QStringLiteral("编辑框_商品名称"), QStringLiteral("新品"));
        shop.choose(QStringLiteral("组合框_商品分类"), QStringLiteral("水果"));
        shop.type(QStringLiteral("编辑框_仓库单价"), QStringLiteral("2"));
        shop.type(QStringLiteral("编辑框_库存数量"), QStringLiteral("9"));
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(),
                 error(QStringLiteral("添加商品信息失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。")));
        // The failed add keeps the form as typed and stores nothing.
        QCOMPARE(shop.text(QStringLiteral("编辑框_商品名称")), QStringLiteral("新品"));
        QCOMPARE(shop.stored(Tables::kProducts).size(), 5);
    }

    // Deleting without a selection only warns.
    void deleteRemovesTheProductAndRenumbers() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮11"));
        QCOMPARE(shop.messages(), warning("请选择要删除的商品项目！"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮28"));
        shop.clickListHeader(kList, 3); // sorted by name: 可乐 梨 苹果 孤儿 香蕉 (GBK)
        shop.clickListRow(kList, 1);
        // The number is read before the delete, so the test does not depend on which product sorts
        // into row 1.
        QString number = shop.listRows(kList)[1][1];
        shop.click(QStringLiteral("按钮11"));
        QCOMPARE(shop.messages(), info("删除商品信息成功"));
        QVERIFY(!shop.storedField(Tables::kProducts, QStringLiteral("编号")).contains(number));
        // Remaining rows are renumbered 1 to 4 and the selection is cleared.
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3", "4"}));
        QVERIFY(!shop.listColumn(kList, 1).contains(number));
        QCOMPARE(shop.list()->currentRow(), -1);
    }

    // The chosen product's ledger: its movements, why and by how much, and their export.
    void stockMovesListTheProductsLedger() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮_库存流水"));
        QCOMPARE(shop.messages(), warning("请先在列表中选中要查看库存流水的商品！"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮28"));
        shop.clickListRow(kList, 0); // A1, 100
        // Changing A1's stock from 100 to 120 through modify records a movement of 20.
        shop.type(QStringLiteral("编辑框_库存数量"), QStringLiteral("120"));
        shop.click(QStringLiteral("按钮10"));
        shop.prompter.clear();
        // Modify drops the selection, so the row is clicked again before opening the ledger.
        shop.clickListRow(kList, 0);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("流水.csv"));
        // Answers are queued before the click that opens the dialog, because the prompter gives
        // them out when the page asks: first the dialog's handler, then the export's save path.
        shop.prompter.answerSaveFile(csv);
        QList<QStringList> rows;
        QString title;
        shop.prompter.answerDialog([&](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* moves = dialog.findChild<ListControl*>(QStringLiteral("超级列表框_库存流水"));
            // Columns 2, 3 and 4 hold the reason, the change and the balance after it.
            for (int r = 0; r < moves->rowCount(); ++r)
                rows << QStringList{moves->cell(r, 2), moves->cell(r, 3), moves->cell(r, 4)};
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_导出流水"))->click();
            return int(QDialog::Accepted);
        });
        shop.click(QStringLiteral("按钮_库存流水"));
        QCOMPARE(title, QStringLiteral("库存流水 - A1 苹果"));
        // The opening entry shows the seeded 100, then modify's +20 brings the balance to 120.
        QCOMPARE(rows, (QList<QStringList>{{"期初", "100", "100"}, {"修改商品", "20", "120"}}));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains(QStringLiteral("修改商品,20,120")), qPrintable(text));
    }

    // The price column sorts as numbers, so 3.5 falls between 3 and 4, and rows are renumbered
    // afterwards.
    void headerClickSortsAndRenumbers() {
        Warehouse shop;
        shop.click(QStringLiteral("按钮28"));
        shop.clickListHeader(kList, 4);
        QCOMPARE(shop.listColumn(kList, 4), QStringList({"1", "3", "3.5", "4", "5.5"}));
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1", "2", "3", "4", "5"}));
        // The stock column sorts as numbers too, with *999999* counting as 0 and so coming first.
        shop.clickListHeader(kList, 6); // *999999* counts as 0
        QCOMPARE(shop.listColumn(kList, 6), QStringList({"*999999*", "1", "8", "20", "100"}));
    }

    // The keyword is matched case-sensitively against number, name and remark: "AB" finds nothing,
    // while "ab" finds A3 through its remark. Leading spaces are kept, so " 苹果" finds nothing.
    void search_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<Messages>("expected");
        QTest::newRow("by number") << "A" << QStringList{"A1", "A2", "A3"} << Messages();
        QTest::newRow("by name") << "可" << QStringList{"B1"} << Messages();
        QTest::newRow("by remark") << "罐" << QStringList{"B1"} << Messages();
        QTest::newRow("case-sensitive") << "AB" << QStringList{} << warning("无信息！");
        QTest::newRow("lower case finds lower case") << "ab" << QStringList{"A3"} << Messages();
        QTest::newRow("spaces are part of it") << " 苹果" << QStringList{} << warning("无信息！");
        // For a keyword of only spaces the search is refused and the list is left untouched, which
        // the "keep" row shows.
        QTest::newRow("only spaces") << "  " << QStringList{"keep"} << warning("请输入要查询的关键字！");
    }
    void search() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, numbers);
        QFETCH(Messages, expected);
        Warehouse shop;
        // A sentinel row tells a search that emptied the list apart from a search that never ran.
        shop.list()->addRow({"0", "keep"});
        shop.type(QStringLiteral("编辑框_关键字"), keyword);
        shop.click(QStringLiteral("按钮12"));
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.listColumn(kList, 1), numbers);
    }

    // Return in the keyword box runs the same search, and the hits are numbered from 1.
    void enterInTheKeywordBoxSearches() {
        Warehouse shop;
        shop.type(QStringLiteral("编辑框_关键字"), QStringLiteral("梨"));
        QTest::keyClick(shop.edit(QStringLiteral("编辑框_关键字")), Qt::Key_Return);
        QCOMPARE(shop.listColumn(kList, 1), QStringList({"A3"}));
        QCOMPARE(shop.listColumn(kList, 0), QStringList({"1"}));
    }

    // Texts the code page cannot hold are refused as they are pasted; the box keeps
    // what it had, and what is stored is what the box shows.
    void pastedTextsOutsideTheCodePageAreRefused_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("emoji") << QStringLiteral("冰\U0001F600");
        QTest::newRow("hangul") << QStringLiteral("한글");
        QTest::newRow("thai") << QStringLiteral("abc\u0E01");
        QTest::newRow("mapped one way only") << QStringLiteral("\u206B"); // found by the codec fuzzer
    }
    void pastedTextsOutsideTheCodePageAreRefused() {
        QFETCH(QString, pasted);
        Warehouse shop;
        shop.fillForm(QStringLiteral("Z1"), QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("3"),
                      QStringLiteral("10"));
        QLineEdit* name = shop.edit(QStringLiteral("编辑框_商品名称"));
        QApplication::clipboard()->setText(pasted);
        name->setFocus();
        // The cursor goes to the end, so an accepted paste appends, giving 雪碧可乐.
        name->end(false);
        name->paste();
        QCOMPARE(name->text(), QStringLiteral("雪碧"));
        QApplication::clipboard()->setText(QStringLiteral("可乐"));
        name->paste(); // the box itself still takes text it can store
        QCOMPARE(name->text(), QStringLiteral("雪碧可乐"));
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(), info("添加商品信息成功！"));
        QCOMPARE(shop.stored(Tables::kProducts).last().value(QStringLiteral("名称")), QStringLiteral("雪碧可乐"));
    }

    // Very long texts and control characters are stored and read back exactly as the box holds them.
    void unusualTextsAreStoredWhole_data() {
        QTest::addColumn<QString>("remark");
        // 1 << 20 = 1,048,576 characters, more than the box holds.
        QTest::newRow("a megabyte") << QString(1 << 20, QChar(0x7C73));
        QTest::newRow("control characters") << QStringLiteral("a\tb\u0001c\u0010d\u007f\re\u001b");
    }
    void unusualTextsAreStoredWhole() {
        QFETCH(QString, remark);
        Warehouse shop;
        shop.fillForm(QStringLiteral("Z1"), QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("3"),
                      QStringLiteral("10"));
        shop.type(QStringLiteral("编辑框_商品备注"), remark);
        const QString held = shop.text(QStringLiteral("编辑框_商品备注"));
        // Whatever the box kept is what must be stored and what the list shows after 按钮28.
        QVERIFY(remark.startsWith(held)); // a box holds at most its maximum length
        shop.click(QStringLiteral("按钮9"));
        QCOMPARE(shop.messages(), info("添加商品信息成功！"));
        QCOMPARE(shop.stored(Tables::kProducts).last().value(QStringLiteral("备注")), held);
        shop.click(QStringLiteral("按钮28"));
        QCOMPARE(shop.listRows(kList).last()[7], held);
    }

    // Texts longer than a box holds (earlier files) stay whole when the product
    // is modified without touching them; a text the operator changed is his.
    void longStoredTextsSurviveAModify_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("box");
        QTest::newRow("名称") << QStringLiteral("名称") << QStringLiteral("编辑框_商品名称");
        QTest::newRow("备注") << QStringLiteral("备注") << QStringLiteral("编辑框_商品备注");
    }
    void longStoredTextsSurviveAModify() {
        QFETCH(QString, field);
        QFETCH(QString, box);
        const QString longText = QString(40000, QChar(0x7C73)) + QStringLiteral("尾");
        Warehouse shop(false);
        shop.addRecord(Tables::kProductCategories, {QStringLiteral("水果")});
        shop.addProduct({"L1", "水果", longText, "5", "假", "假", "10", longText});
        shop.click(QStringLiteral("按钮28"));
        shop.clickListRow(kList, 0);
        QVERIFY(shop.text(box).size() < longText.size()); // the box shows it cut
        // Only the price is touched, so the stored long texts must survive even though the boxes
        // show them cut.
        shop.type(QStringLiteral("编辑框_仓库单价"), QStringLiteral("6"));
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.messages(), info("修改商品信息成功！"));
        QCOMPARE(shop.stored(Tables::kProducts).first().value(field), longText);
        QCOMPARE(shop.stored(Tables::kProducts).first().value(QStringLiteral("单价")), QStringLiteral("6"));

        shop.clickListRow(kList, 0);
        // A typed value replaces the stored text even though it is shorter than the text the box
        // showed cut.
        shop.type(box, QStringLiteral("改过"));
        shop.click(QStringLiteral("按钮10"));
        QCOMPARE(shop.stored(Tables::kProducts).first().value(field), QStringLiteral("改过"));
    }

    // The file deleted while the program runs: empty lists, the operator told once
    // (not at every walk), and no new empty file made in its place.
    void deletedDatabaseShowsEmptyListsToldOnce() {
        Warehouse shop(false);
        shop.ctx->store.db.Close(); // Windows deletes no file that is open
        QVERIFY(QFile::remove(shop.databasePath()));
        // The flag is cleared so the entry rebuilds the tree from the missing file.
        shop.ctx->flags.warehouseBrowserLoaded = false;
        shop.toolbar(3);
        // Both the tree rebuild and 按钮28 read the missing file, yet only one warning is expected.
        shop.click(QStringLiteral("按钮28"));
        QCOMPARE(shop.find<TreeControl>(kTree)->topLevelItemCount(), 0);
        QCOMPARE(
            shop.messages(),
            warning(QStringLiteral("找不到数据库文件：%1\r\n程序将照常运行，但数据无法读取，所做的修改也不会被保存。")
                        .arg(QDir::toNativeSeparators(shop.databasePath()))));
        // Reading the missing file must not create an empty one at that path.
        QVERIFY(!QFile::exists(shop.databasePath()));
    }

    // A GBK sheet as Chinese Excel saves it: the columns guessed, a row with a
    // problem shown and skipped, an existing number updated when chosen; the
    // list shows the products afterwards and the result exports.
    void importFromASheet_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a CSV file as Chinese Excel writes it") << QStringLiteral("商品.csv");
        QTest::newRow("an Excel workbook") << QStringLiteral("goods.xlsx");
    }
    void importFromASheet() {
        QFETCH(QString, name);
        Warehouse shop;
        QTemporaryDir dir;
        const QString csv = dir.filePath(name);
        const QList<QStringList> rows = {{"条码", "品名", "类别", "零售价", "库存"},
                                         {"6901", "雪碧", "饮料", "3", "24"},
                                         {"A1", "苹果", "水果", "6", "90"},
                                         {"6902", "冰红茶", "饮料", "三块", "10"}};
        if (name.endsWith(QLatin1String(".xlsx"))) {
            // Numbers as numbers, the way a spreadsheet keeps a barcode typed into it.
            lxw_workbook* book = workbook_new(QFile::encodeName(csv).constData());
            lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c) {
                    bool number = false;
                    const double value = rows[r][c].toDouble(&number);
                    if (number)
                        worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value, nullptr);
                    else
                        worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(),
                                               nullptr);
                }
            QCOMPARE(workbook_close(book), LXW_NO_ERROR);
        } else {
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // all receives whether every character could be encoded. The test does not check it,
            // since these rows are all GBK.
            bool all = false;
            for (const QStringList& row : rows)
                file.write(CodePage936::encode(row.join(u',') + QStringLiteral("\r\n"), &all));
        }
        shop.prompter.answerOpenFile(csv);
        QList<QStringList> preview, result;
        QString summary;
        shop.prompter.answerDialog([&](QDialog& dialog) {
            auto* list = dialog.findChild<ListControl*>(QStringLiteral("超级列表框_导入预览"));
            auto column = [&](int c) {
                QStringList cells;
                for (int r = 0; r < list->rowCount(); ++r)
                    cells << list->cell(r, c);
                return cells;
            };
            // The preview is read before the update box is checked, so A1 shows as skipped with
            // the existing-number reason. Column 1 is the action and column 9 the reason.
            preview << column(1) << column(9);
            dialog.findChild<QCheckBox*>(QStringLiteral("选择框_更新已有商品"))->setChecked(true);
            // The summary is read after checking the box, so it already counts A1 as an update:
            // add 1, update 1, skip 1.
            summary = dialog.findChild<QLabel*>(QStringLiteral("标签_导入统计"))->text();
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_确定导入"))->click();
            result << column(1);
            // The save path for the result export is queued inside the handler, just before the
            // button that asks for it.
            shop.prompter.answerSaveFile(dir.filePath(QStringLiteral("结果.csv")));
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_导出导入结果"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_关闭导入"))->click();
            return dialog.result();
        });
        shop.click(QStringLiteral("按钮_导入商品"));
        QCOMPARE(preview, (QList<QStringList>{{"添加", "跳过", "跳过"},
                                              {"", "商品信息里已有这个编号，按选择跳过", "单价不是数字"}}));
        QCOMPARE(summary, QStringLiteral("将添加 1 种，更新 1 种，跳过 1 行。确定之前什么都不会保存。"));
        QCOMPARE(result, (QList<QStringList>{{"添加", "更新", "跳过"}}));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("结果.csv"))));
        // 6901 is appended last, and A1, the first record, now has stock 90.
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kNumber).last(), QStringLiteral("6901"));
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kStock).first(), QStringLiteral("90"));
        QVERIFY(shop.listColumn(kList, 1).contains(QStringLiteral("6901")));
    }

    // What is no sheet is named before any dialog, and nothing changes.
    void importRefusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        // 20 × 1024 × 1024 + 1 = 20,971,521 bytes, one past the limit. resize pads the short text
        // with zeros.
        QTest::newRow("too large") << QByteArray("编号,名称\n") << qint64(20 * 1024 * 1024 + 1)
                                   << "文件超过 20 MB，不像是商品表格，请检查后再导入。";
        QTest::newRow("a renamed .xls") << QByteArray("\xD0\xCF\x11\xE0\0\0", 6) << qint64(0)
                                        << "这是旧版 Excel（.xls）文件或加了密码的工作簿，无法直接读取。请在 Excel "
                                           "里去掉密码、另存为 .xlsx 或 CSV 后再导入。";
        QTest::newRow("not text") << QByteArray("\x01\x02\0\0", 4) << qint64(0)
                                  << "这不是 CSV 文本文件（可能是改了扩展名的 Excel 文件），请在 Excel 里另存为 "
                                     "CSV 或 .xlsx 后再导入。";
        QTest::newRow("a damaged workbook") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << qint64(0)
                                            << "这不是 Excel 工作簿（.xlsx），文件可能已损坏或只是改了扩展名，请在 "
                                               "Excel 里重新保存后再导入。";
    }
    void importRefusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        Warehouse shop;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("商品.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > 0)
            QVERIFY(file.resize(size));
        file.close();
        const QStringList before = shop.storedField(Tables::kProducts, ProductField::kNumber);
        shop.prompter.answerOpenFile(path);
        shop.click(QStringLiteral("按钮_导入商品"));
        // Exactly one message, and the stored numbers are unchanged.
        QCOMPARE(shop.prompter.messageTexts(), QStringList{message});
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kNumber), before);
    }
};

// QTEST_MAIN creates the QApplication that the window and the clipboard need.
QTEST_MAIN(WarehousePageTest)
#include "tst_warehousepage.moc"
