/*
 * Drives the customers page of a seeded shop window through its widgets and checks what the page
 * shows, what prompts it raises and what ends up in the database. The Customers fixture writes
 * category, customer and top-up records before the main window is created, then opens the page
 * with toolbar(5) and clears the prompter, so each test sees only the messages its own steps
 * raise. Most tests act through object names (type, click, clickListRow, bar clicks) and then read
 * back widget text, list rows and stored fields. Tests that add records after construction clear
 * customersPageLoaded and call toolbar(5) again, because the page is filled only once while that
 * flag stays set.
 */
#include "support/TestShop.h"

#include "customers/CustomersPage.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/OutlookBar.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Object names of the three list controls on the page, shared by the fixture helpers and the
// tests.
const QString kCategories = QStringLiteral("超级列表框_客户分类");
const QString kPrepaid = QStringLiteral("超级列表框_预存充值");
const QString kHistory = QStringLiteral("超级列表框_充值记录");

// Three categories, four customers (two of 老顾客 in a row), top-ups for 张三.
struct Customers : TestShop {
    // Seeding is optional so a test can start from an empty shop and insert its own records.
    // Seeding must happen before OnMainWindowCreated so the first toolbar(5) already sees the
    // records. Customer fields go in this order: name, category, 代扣 flag (真/假), phone, address,
    // 累计预存, 剩余金额, remark. The last top-up names "张三 " with a trailing space, so an exact-name
    // history filter must leave it out.
    explicit Customers(bool seed = true) {
        if (seed) {
            for (const char* c : {"老顾客", "批发", "零售"})
                addRecord(Tables::kCustomerCategories, {QString::fromUtf8(c)});
            addRecord(Tables::kCustomers, {"张三", "老顾客", "真", "138", "东街", "500", "120.5", "常客"});
            addRecord(Tables::kCustomers, {"张三丰", "老顾客", "假", "139", "", "0", "0", ""});
            addRecord(Tables::kCustomers, {"王五小卖部", "批发", "真", "", "南门", "100", "37.5", "月结"});
            addRecord(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", "老顾客"});
            addRecord(Tables::kTopUps, {"2024年1月2日", "张三", "300", "首次"});
            addRecord(Tables::kTopUps, {"2024年1月9日", "王五小卖部", "100", ""});
            addRecord(Tables::kTopUps, {"2024年2月1日", "张三", "200", "续费"});
            addRecord(Tables::kTopUps, {"2024年2月2日", "张三 ", "1", "别名"});
        }
        // The window is shown and exposure awaited before the page opens, so clicks and
        // screenshots act on a real on-screen window. A window that is not exposed only logs a
        // warning and does not stop the test.
        window->OnMainWindowCreated();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        // Opens the customers page; the prompter is cleared next so messages raised while loading
        // do not count against a test.
        toolbar(5);
        prompter.clear();
    }
    OutlookBar* bar() { return find<OutlookBar>(QStringLiteral("卷帘式菜单_客户")); }
    QComboBox* category() { return find<QComboBox>(QStringLiteral("组合框_客户分类")); }
    // Flattens the bar into one "title:item,item" string per group, in group order, so a whole
    // layout can be compared at once. A group with no customers gives "title:" with nothing after
    // the colon.
    QStringList barGroups() {
        QStringList out;
        for (int g = 0; g < bar()->groupCount(); ++g) {
            QStringList items;
            for (int i = 0; i < bar()->itemCount(g); ++i)
                items << bar()->itemText(g, i);
            out << bar()->groupTitle(g) + QLatin1Char(':') + items.join(QLatin1Char(','));
        }
        return out;
    }
    void selectCategoryRow(int row) { clickListRow(kCategories, row); }
    // Index 1 of the tab widget is the prepaid tab; index 0 is the customer tab used by the
    // screenshot step.
    void showPrepaidTab() { find<QTabWidget>(QStringLiteral("高级选择夹2"))->setCurrentIndex(1); }
};

} // namespace

class CustomersPageTest : public QObject {
    Q_OBJECT

private slots:
    // With the seed data, the category list keeps a hidden column 0 and shows the names in column
    // 1, and the combo box holds all three categories. Only the customers whose 代扣 flag is 真 reach
    // the prepaid list, and its rows read index, name, category, 累计预存, 剩余金额, remark.
    void entryFillsGroupsTotalsAndPrepaidListOnce() {
        Customers shop;
        QCOMPARE(shop.barGroups(), QStringList({"老顾客:张三,张三丰", "批发:王五小卖部", "零售:李四"}));
        QCOMPARE(shop.listColumn(kCategories, 1), QStringList({"老顾客", "批发", "零售"}));
        QVERIFY(shop.find<ListControl>(kCategories)->isColumnHidden(0));
        QCOMPARE(shop.category()->count(), 3);
        QCOMPARE(shop.text(QStringLiteral("标签_总人数")), QStringLiteral("4"));
        // 500+0+100+0 gives 600. The remaining total is 157 and not 158 because the running sum is
        // cut at each step: 120.5 becomes 120, and 120+37.5=157.5 becomes 157.
        QCOMPARE(shop.text(QStringLiteral("标签_所有预存总额")), QStringLiteral("600"));
        QCOMPARE(shop.text(QStringLiteral("标签_所有剩余总额")), QStringLiteral("157"));
        // Customers who do not accept 代扣 never show on the prepaid tab.
        QCOMPARE(shop.listColumn(kPrepaid, 1), QStringList({"张三", "王五小卖部"}));
        QCOMPARE(shop.listRows(kPrepaid)[0], QStringList({"1", "张三", "老顾客", "500", "120.5", "常客"}));
        QVERIFY(shop.ctx->flags.customersPageLoaded);

        // A customer added while the loaded flag is still set is not counted: toolbar(5) keeps the
        // old total of 4 until the flag is cleared, and then shows 5.
        shop.addRecord(Tables::kCustomers, {"新客", "零售", "真", "", "", "0", "0", ""});
        shop.toolbar(5);
        QCOMPARE(shop.text(QStringLiteral("标签_总人数")), QStringLiteral("4"));
        shop.ctx->flags.customersPageLoaded = false; // as a sale clears it
        shop.toolbar(5);
        QCOMPARE(shop.text(QStringLiteral("标签_总人数")), QStringLiteral("5"));
        // Both tabs are shown and given time to paint before each screenshot; the screenshots are
        // taken after the list checks.
        shop.showPrepaidTab();
        QApplication::processEvents();
        QVERIFY(shop.saveScreenshot(QStringLiteral("customers-prepaid")));
        shop.find<QTabWidget>(QStringLiteral("高级选择夹2"))->setCurrentIndex(0);
        QApplication::processEvents();
        QVERIFY(shop.saveScreenshot(QStringLiteral("customers")));
    }

    // The running sum is cut toward zero after each addition, not per value. Prepaid: 12.5 becomes
    // 12, and 12+3.7=15.7 becomes 15. Remaining: -2.5 becomes -2, and -2+0.9=-1.1 becomes -1.
    // Cutting each value first would give -2+0=-2 instead.
    void totalsAreCutToWholeNumbersAtEveryStep() {
        Customers shop(false);
        shop.addRecord(Tables::kCustomers, {"甲", "", "真", "", "", "12.5", "-2.5", ""});
        shop.addRecord(Tables::kCustomers, {"乙", "", "真", "", "", "3.7", "0.9", ""});
        shop.ctx->flags.customersPageLoaded = false;
        shop.toolbar(5);
        QCOMPARE(shop.text(QStringLiteral("标签_所有预存总额")), QStringLiteral("15"));
        QCOMPARE(shop.text(QStringLiteral("标签_所有剩余总额")), QStringLiteral("-1"));
    }

    // A category added under a name that already exists is kept as a second group, and the bar
    // lists every customer of that name under each of them. A name made only of an ASCII space and
    // an ideographic space (U+3000) counts as blank.
    void addCategory_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Messages>("expected");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("new") << "散客" << info("客户分类添加成功！")
                             << QStringList{"老顾客:张三,张三丰", "批发:王五小卖部", "零售:李四", "散客:"};
        QTest::newRow("same name twice gives two groups")
            << "批发" << info("客户分类添加成功！")
            << QStringList{"老顾客:张三,张三丰", "批发:王五小卖部", "零售:李四", "批发:王五小卖部"};
        QTest::newRow("blank") << " \u3000" << warning("请填写客户分类内容！")
                               << QStringList{"老顾客:张三,张三丰", "批发:王五小卖部", "零售:李四"};
    }
    void addCategory() {
        QFETCH(QString, name);
        QFETCH(Messages, expected);
        QFETCH(QStringList, groups);
        Customers shop;
        shop.type(QStringLiteral("编辑框_客户分类"), name);
        // 按钮17 is the add-category button on this page.
        shop.click(QStringLiteral("按钮17"));
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.barGroups(), groups);
    }

    void categoryClickFillsTheEditBox() {
        Customers shop;
        shop.selectCategoryRow(1);
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户分类")), QStringLiteral("批发"));
        shop.clickListEmptySpace(kCategories);
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户分类")), QString());
    }

    // With row 1 (批发) selected, a blank name is refused. So is the row's own name, or the name of
    // any other row; the category table stays unchanged in every case.
    void renameRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "  "
                               << "请选择要修改客户分类的项目！";
        QTest::newRow("own name") << "批发"
                                  << "要修改的客户分类已存在，请修改！";
        QTest::newRow("other row's name") << "零售"
                                          << "要修改的客户分类已存在，请修改！";
    }
    void renameRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Customers shop;
        shop.selectCategoryRow(1);
        shop.type(QStringLiteral("编辑框_客户分类"), name);
        // 按钮18 is the rename button.
        shop.click(QStringLiteral("按钮18"));
        QCOMPARE(shop.messages(), warning(message));
        QCOMPARE(shop.storedField(Tables::kCustomerCategories, QStringLiteral("分类")),
                 QStringList({"老顾客", "批发", "零售"}));
    }

    // A second 老顾客 record is added first, so renaming one selected row rewrites both stored
    // records of that name. That raises one success message per record, and the customers of that
    // category then carry the new name. Afterwards the edit box is empty, and the prepaid list
    // shows the new category for 张三.
    void renameRewritesEveryRecordOfTheNameAndItsCustomers() {
        Customers shop;
        shop.addRecord(Tables::kCustomerCategories, {QStringLiteral("老顾客")});
        shop.ctx->flags.customersPageLoaded = false;
        shop.toolbar(5);
        shop.selectCategoryRow(0);
        shop.type(QStringLiteral("编辑框_客户分类"), QStringLiteral("VIP"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮18"));
        QCOMPARE(shop.messages(), info("客户分类修改成功！") + info("客户分类修改成功！"));
        QCOMPARE(shop.storedField(Tables::kCustomerCategories, QStringLiteral("分类")),
                 QStringList({"VIP", "批发", "零售", "VIP"}));
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("客户分类")),
                 QStringList({"VIP", "VIP", "批发", "零售"}));
        QCOMPARE(shop.barGroups(), QStringList({"VIP:张三,张三丰", "批发:王五小卖部", "零售:李四", "VIP:张三,张三丰"}));
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户分类")), QString());
        QCOMPARE(shop.listRows(kPrepaid)[0][2], QStringLiteral("VIP"));
    }

    // No row is selected but the edit box holds text, so both rename (按钮18) and delete (按钮19)
    // raise no prompt and change no stored record. The delete test below shows that an empty edit
    // box does raise a warning.
    void renameOrDeleteWithoutASelectedRowOnlyRebuilds() {
        Customers shop;
        shop.type(QStringLiteral("编辑框_客户分类"), QStringLiteral("新名"));
        shop.click(QStringLiteral("按钮18"));
        shop.type(QStringLiteral("编辑框_客户分类"), QStringLiteral("新名"));
        shop.click(QStringLiteral("按钮19"));
        QCOMPARE(shop.messages(), Messages());
        QCOMPARE(shop.stored(Tables::kCustomerCategories).size(), 3);
        QCOMPARE(shop.stored(Tables::kCustomers).size(), 4);
    }

    // 按钮19 with nothing selected and an empty edit box warns. Deleting row 0 then removes the
    // category record and every customer filed under it.
    void deleteRemovesTheCategoryAndItsCustomers() {
        Customers shop;
        shop.click(QStringLiteral("按钮19"));
        QCOMPARE(shop.messages(), warning("请选择要修改客户分类的项目！"));
        shop.prompter.clear();
        shop.selectCategoryRow(0);
        shop.click(QStringLiteral("按钮19"));
        QCOMPARE(shop.messages(), info("客户分类删除成功！"));
        QCOMPARE(shop.storedField(Tables::kCustomerCategories, QStringLiteral("分类")), QStringList({"批发", "零售"}));
        // Both 老顾客 customers stood one after the other; both went, their top-ups stay.
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("客户名称")), QStringList({"王五小卖部", "李四"}));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
        QCOMPARE(shop.barGroups(), QStringList({"批发:王五小卖部", "零售:李四"}));
    }

    void showCustomerFillsFormAndFigures() {
        Customers shop;
        // Group 0, item 0 is 张三. Showing a customer disables the name box, so the name cannot be
        // edited in place. 消费合计 is 500-120.5=379.5.
        shop.bar()->clickItem(0, 0);
        QCOMPARE(shop.category()->currentText(), QStringLiteral("老顾客"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户名称")), QStringLiteral("张三"));
        QVERIFY(!shop.find<QLineEdit>(QStringLiteral("编辑框_客户名称"))->isEnabled());
        QVERIFY(shop.find<QCheckBox>(QStringLiteral("选择框_代扣"))->isChecked());
        QCOMPARE(shop.text(QStringLiteral("编辑框_联系电话")), QStringLiteral("138"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_联系地址")), QStringLiteral("东街"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户备注")), QStringLiteral("常客"));
        QCOMPARE(shop.text(QStringLiteral("标签_当前客户")), QStringLiteral("张三"));
        QCOMPARE(shop.text(QStringLiteral("标签_预存总额")), QStringLiteral("500"));
        QCOMPARE(shop.text(QStringLiteral("标签_剩余金额")), QStringLiteral("120.5"));
        QCOMPARE(shop.text(QStringLiteral("标签_消费合计")), QStringLiteral("379.5"));
        // A press on the bar (a group title, say) clears the form.
        emit shop.bar()->pressed();
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户名称")), QString());
        QVERIFY(shop.find<QLineEdit>(QStringLiteral("编辑框_客户名称"))->isEnabled());
        QCOMPARE(shop.bar()->currentItem(), -1);
        QCOMPARE(shop.text(QStringLiteral("标签_消费合计")), QString());
    }

    // An empty category leaves the combo box with no item chosen (findText returns -1). A lone
    // ideographic space counts as a missing name. A name that already exists is refused even when
    // the category differs.
    void addCustomer_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Messages>("expected");
        QTest::newRow("new") << "批发"
                             << "赵六" << info("添加客户资料成功！");
        QTest::newRow("no category") << ""
                                     << "赵六" << warning("请选择客户分类！");
        QTest::newRow("no name") << "批发"
                                 << "\u3000" << warning("请填写客户名称！");
        QTest::newRow("name taken") << "零售"
                                    << "张三" << warning("客户名称已存在，请修改！");
    }
    void addCustomer() {
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(Messages, expected);
        Customers shop;
        // Every row fills in the same 代扣, phone and remark values, so a success can be checked
        // against the whole stored record.
        shop.category()->setCurrentIndex(shop.category()->findText(category));
        shop.type(QStringLiteral("编辑框_客户名称"), name);
        shop.find<QCheckBox>(QStringLiteral("选择框_代扣"))->setChecked(true);
        shop.type(QStringLiteral("编辑框_联系电话"), QStringLiteral("555"));
        shop.type(QStringLiteral("编辑框_客户备注"), QStringLiteral("新来的"));
        // 按钮16 adds a customer. Any prompt that is not Information means nothing was written, so
        // the count stays at 4.
        shop.click(QStringLiteral("按钮16"));
        QCOMPARE(shop.messages(), expected);
        QList<StoredRecord> customers = shop.stored(Tables::kCustomers);
        if (expected.first().second != MessageIcon::Information) {
            QCOMPARE(customers.size(), 4);
            return;
        }
        QCOMPARE(customers.size(), 5);
        // A new customer is stored with 累计预存 and 剩余金额 both "0" and an empty address, whatever the
        // form shows.
        QCOMPARE(customers.last(), StoredRecord({{"客户名称", name},
                                                 {"客户分类", category},
                                                 {"支持代扣", "真"},
                                                 {"联系电话", "555"},
                                                 {"联系地址", ""},
                                                 {"累计预存", "0"},
                                                 {"剩余金额", "0"},
                                                 {"备注", "新来的"}}));
        // After the add, the new customer is listed last in its group and in the prepaid list, the
        // name box is cleared and the head count rises to 5.
        QCOMPARE(shop.barGroups()[1], QStringLiteral("批发:王五小卖部,赵六"));
        QCOMPARE(shop.listColumn(kPrepaid, 1), QStringList({"张三", "王五小卖部", "赵六"}));
        QCOMPARE(shop.text(QStringLiteral("编辑框_客户名称")), QString());
        QCOMPARE(shop.text(QStringLiteral("标签_总人数")), QStringLiteral("5"));
    }

    // 按钮15 with no customer shown warns. After a modify, the stored name and both amounts stay as
    // loaded; only category, 代扣 flag and address follow the form.
    void modifyKeepsNameAndAmounts() {
        Customers shop;
        shop.click(QStringLiteral("按钮15"));
        QCOMPARE(shop.messages(), warning("请选择要修改的客户项目！"));
        shop.prompter.clear();
        shop.bar()->clickItem(1, 0); // 王五小卖部
        // Index 2 of the combo box is 零售. The customer moves into that group ahead of 李四, and
        // leaves the prepaid list because 代扣 is now off.
        shop.category()->setCurrentIndex(2);
        shop.find<QCheckBox>(QStringLiteral("选择框_代扣"))->setChecked(false);
        shop.type(QStringLiteral("编辑框_联系地址"), QStringLiteral("北门"));
        shop.click(QStringLiteral("按钮15"));
        QCOMPARE(shop.messages(), info("修改客户资料成功！"));
        StoredRecord record = shop.stored(Tables::kCustomers)[2];
        QCOMPARE(record.value(QStringLiteral("客户名称")), QStringLiteral("王五小卖部"));
        QCOMPARE(record.value(QStringLiteral("客户分类")), QStringLiteral("零售"));
        QCOMPARE(record.value(QStringLiteral("支持代扣")), QStringLiteral("假"));
        QCOMPARE(record.value(QStringLiteral("联系地址")), QStringLiteral("北门"));
        QCOMPARE(record.value(QStringLiteral("累计预存")), QStringLiteral("100"));
        QCOMPARE(record.value(QStringLiteral("剩余金额")), QStringLiteral("37.5"));
        QCOMPARE(shop.listColumn(kPrepaid, 1), QStringList({"张三"}));
        QCOMPARE(shop.barGroups()[2], QStringLiteral("零售:王五小卖部,李四"));
    }

    // Texts longer than a box holds (earlier files) stay whole when the
    // customer is modified without touching them.
    void longStoredTextsSurviveAModify_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("客户名称") << QStringLiteral("客户名称");
        QTest::newRow("联系地址") << QStringLiteral("联系地址");
        QTest::newRow("备注") << QStringLiteral("备注");
    }
    // Each row checks one of the three long fields. The stored value is 40000 copies of one
    // character plus a marker character, and it must come back whole after a modify that changes
    // only the phone.
    void longStoredTextsSurviveAModify() {
        QFETCH(QString, field);
        const QString longText = QString(40000, QChar(0x7C73)) + QStringLiteral("尾");
        Customers shop(false);
        // The unseeded shop needs the category record so the customer has a group to show under
        // and the modify passes its category check.
        shop.addRecord(Tables::kCustomerCategories, {QStringLiteral("老顾客")});
        shop.addRecord(Tables::kCustomers, {longText, "老顾客", "假", "138", longText, "0", "0", longText});
        shop.ctx->flags.customersPageLoaded = false;
        shop.toolbar(5);
        shop.bar()->clickItem(0, 0);
        shop.type(QStringLiteral("编辑框_联系电话"), QStringLiteral("139"));
        shop.click(QStringLiteral("按钮15"));
        QCOMPARE(shop.messages(), info("修改客户资料成功！"));
        StoredRecord record = shop.stored(Tables::kCustomers).first();
        QCOMPARE(record.value(field), longText);
        QCOMPARE(record.value(QStringLiteral("联系电话")), QStringLiteral("139"));
    }

    void modifyNeedsACategory() {
        Customers shop;
        // Group 0, item 1 is 张三丰. Index -1 leaves the combo box with no category chosen, which
        // refuses the modify.
        shop.bar()->clickItem(0, 1);
        shop.category()->setCurrentIndex(-1);
        shop.click(QStringLiteral("按钮15"));
        QCOMPARE(shop.messages(), warning("请选择客户分类！"));
    }

    // 按钮14 deletes a customer. Deleting 张三 keeps all four top-up records and lowers the head count
    // to 3.
    void deleteCustomerKeepsTheirRecords() {
        Customers shop;
        shop.click(QStringLiteral("按钮14"));
        QCOMPARE(shop.messages(), warning("请选择要删除的客户项目！"));
        shop.prompter.clear();
        shop.bar()->clickItem(0, 0);
        shop.click(QStringLiteral("按钮14"));
        QCOMPARE(shop.messages(), info("删除客户资料成功！"));
        QCOMPARE(shop.storedField(Tables::kCustomers, QStringLiteral("客户名称")),
                 QStringList({"张三丰", "王五小卖部", "李四"}));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
        QCOMPARE(shop.text(QStringLiteral("标签_总人数")), QStringLiteral("3"));
    }

    // The group opened is the last one holding a match, and the item chosen is the first match in
    // that group. "张三" matches both customers of group 0, so item 0 is chosen. "丰" matches only
    // item 1. "四" is only found in group 2. With no match or a blank keyword, the current item
    // stays -1.
    void searchOpensTheLastGroupWithAMatch_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<Messages>("expected");
        QTest::newRow("first match of the last group") << "张三" << 0 << 0 << Messages();
        QTest::newRow("part of a name") << "丰" << 0 << 1 << Messages();
        QTest::newRow("later group wins") << "四" << 2 << 0 << Messages();
        QTest::newRow("no match") << "赵" << -1 << -1 << warning("没有找到该关键字的客户名称！");
        QTest::newRow("blank") << "  " << -1 << -1 << warning("请输入要查询的关键字！");
    }
    void searchOpensTheLastGroupWithAMatch() {
        QFETCH(QString, keyword);
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(Messages, expected);
        Customers shop;
        shop.type(QStringLiteral("编辑框_客户关键字"), keyword);
        // Pressing Return in the keyword box starts the same search as the search button.
        QTest::keyClick(shop.find<QLineEdit>(QStringLiteral("编辑框_客户关键字")), Qt::Key_Return);
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.bar()->currentItem(), item);
        if (group >= 0)
            QCOMPARE(shop.bar()->currentGroup(), group);
    }

    // 张小 is added to 零售, so "张" now matches in groups 0 and 2. Group 2 wins, and its current item
    // is the new customer.
    void searchPrefersTheLastOfSeveralGroups() {
        Customers shop;
        shop.addRecord(Tables::kCustomers, {"张小", "零售", "假", "", "", "0", "0", ""});
        shop.ctx->flags.customersPageLoaded = false;
        shop.toolbar(5);
        shop.type(QStringLiteral("编辑框_客户关键字"), QStringLiteral("张"));
        shop.click(QStringLiteral("按钮13"));
        QCOMPARE(shop.bar()->currentGroup(), 2);
        QCOMPARE(shop.bar()->itemText(2, shop.bar()->currentItem()), QStringLiteral("张小"));
    }

    // 张三 is prepaid row 0. The history lists only records whose customer name equals 张三 exactly,
    // so the record for "张三 " with a trailing space is left out. Clicking empty list space clears
    // the panel and empties the history.
    void prepaidCustomerShowsPanelAndOwnHistoryOnly() {
        Customers shop;
        shop.showPrepaidTab();
        shop.clickListRow(kPrepaid, 0);
        QCOMPARE(shop.text(QStringLiteral("标签_客户名称")), QStringLiteral("张三"));
        QCOMPARE(shop.text(QStringLiteral("标签_客户分类")), QStringLiteral("老顾客"));
        QCOMPARE(shop.text(QStringLiteral("标签_累计预存")), QStringLiteral("500"));
        QCOMPARE(shop.text(QStringLiteral("标签_剩余金额_充值")), QStringLiteral("120.5"));
        QCOMPARE(shop.listRows(kHistory), QList<QStringList>({{"2024年1月2日", "张三", "300", "首次"},
                                                              {"2024年2月1日", "张三", "200", "续费"}}));
        shop.clickListEmptySpace(kPrepaid);
        QCOMPARE(shop.text(QStringLiteral("标签_客户名称")), QString());
        QCOMPARE(shop.find<ListControl>(kHistory)->rowCount(), 0);
    }

    // The prepaid search looks at name and remark but not category, and customers without 代扣 never
    // appear. A blank keyword warns and leaves the full prepaid list in place.
    void prepaidSearch_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Messages>("expected");
        QTest::newRow("by name") << "王五" << QStringList{"王五小卖部"} << Messages();
        QTest::newRow("by remark") << "月结" << QStringList{"王五小卖部"} << Messages();
        QTest::newRow("category is not searched") << "老顾客" << QStringList{} << warning("无信息！");
        QTest::newRow("non-prepaid never shows") << "李四" << QStringList{} << warning("无信息！");
        QTest::newRow("blank") << "\u3000" << QStringList{"张三", "王五小卖部"} << warning("请输入要查询的关键字！");
    }
    void prepaidSearch() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, names);
        QFETCH(Messages, expected);
        Customers shop;
        shop.type(QStringLiteral("编辑框_充值关键字"), keyword);
        shop.click(QStringLiteral("按钮20"));
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.listColumn(kPrepaid, 1), names);
    }

    // Row 1 is 王五小卖部. An empty amount gets its own prompt. Zero, a negative amount and text that
    // is not a number all get the "大于 1" prompt, and in every case no top-up is written.
    void topUpRefusals_data() {
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody selected") << false << "50"
                                         << "请选择要充值的客户！";
        QTest::newRow("no amount") << true << " "
                                   << "请输入充值的金额！";
        QTest::newRow("zero") << true << "0"
                              << "输入的充值的金额必须大于 1 ！";
        QTest::newRow("negative") << true << "-5"
                                  << "输入的充值的金额必须大于 1 ！";
        QTest::newRow("not a number") << true << "abc"
                                      << "输入的充值的金额必须大于 1 ！";
    }
    void topUpRefusals() {
        QFETCH(bool, click);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Customers shop;
        shop.showPrepaidTab();
        if (click)
            shop.clickListRow(kPrepaid, 1);
        shop.type(QStringLiteral("编辑框_本次预存"), amount);
        shop.click(QStringLiteral("按钮21"));
        QCOMPARE(shop.messages(), warning(message));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
    }

    // A row picked with the keyboard shows nobody in the panel: refused, nothing written.
    // Amounts past the largest one are refused, alone or once added to what is stored.
    void topUpAmountsStayInRange_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<Messages>("told");
        QTest::addColumn<int>("records");
        // 1e308 is refused on its own. 9999999999000 is accepted once, writing a fifth record; the
        // second top-up is refused because the stored total plus the new amount would fall out of
        // range. NaN is treated like any other amount that is not a number.
        QTest::newRow("1e308 at once") << "1e308"
                                       << "" << warning(kAmountOutOfRange) << 4;
        QTest::newRow("the sum past it") << "9999999999000"
                                         << "9999999999000"
                                         << Messages({{"充值成功！", MessageIcon::Information},
                                                      {kAmountOutOfRange, MessageIcon::Warning}})
                                         << 5;
        QTest::newRow("NaN") << "NaN"
                             << "" << warning("输入的充值的金额必须大于 1 ！") << 4;
    }
    void topUpAmountsStayInRange() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(Messages, told);
        QFETCH(int, records);
        Customers shop;
        shop.showPrepaidTab();
        // Empty amounts are skipped, so single-amount rows make one top-up. The row is clicked
        // before each top-up because a successful top-up clears the selection.
        for (const QString& amount : {first, second}) {
            if (amount.isEmpty())
                continue;
            shop.clickListRow(kPrepaid, 1);
            shop.type(QStringLiteral("编辑框_本次预存"), amount);
            shop.click(QStringLiteral("按钮21"));
        }
        QCOMPARE(shop.messages(), told);
        QCOMPARE(shop.stored(Tables::kTopUps).size(), records);
        // Whatever was refused, every stored 累计预存 must still pass IsAmountInRange.
        for (const StoredRecord& customer : shop.stored(Tables::kCustomers))
            QVERIFY(IsAmountInRange(TextForms::toNumber(customer.value(QStringLiteral("累计预存")))));
    }

    // Moving to row 1 with the Down key makes it current without a click. The panel still shows
    // nobody, so 按钮21 refuses the top-up.
    void topUpOfARowSelectedWithTheKeyboardIsRefused() {
        Customers shop;
        shop.showPrepaidTab();
        auto* list = shop.find<ListControl>(kPrepaid);
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        shop.type(QStringLiteral("编辑框_本次预存"), QStringLiteral("50"));
        shop.click(QStringLiteral("按钮21"));
        QCOMPARE(shop.messages(), warning("请选择要充值的客户！"));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
    }

    // Full-width digits and a trailing unit are both read as the amount 50.
    void topUpRaisesBothAmountsAndRecordsIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "50";
        QTest::newRow("full-width digits") << "５０";
        QTest::newRow("with unit") << "50元";
    }
    void topUpRaisesBothAmountsAndRecordsIt() {
        QFETCH(QString, typed);
        Customers shop;
        shop.showPrepaidTab();
        // The stored top-up date is taken from this date box in the same format as the seeded
        // records.
        shop.find<QDateEdit>(QStringLiteral("日期框_充值"))->setDate(QDate(2024, 3, 1));
        shop.clickListRow(kPrepaid, 1); // 王五小卖部: 100 in, 37.5 left
        shop.type(QStringLiteral("编辑框_预存说明"), QStringLiteral("现金"));
        shop.type(QStringLiteral("编辑框_本次预存"), typed);
        shop.click(QStringLiteral("按钮21"));
        // 王五小卖部 goes from 100 to 150 in and from 37.5 to 87.5 left. The all-customers prepaid
        // total goes from 600 to 650. After the top-up, the prepaid row is rewritten in place, its
        // selection is cleared and the panel is emptied.
        QCOMPARE(shop.messages(), info("充值成功！"));
        QCOMPARE(
            shop.stored(Tables::kTopUps).last(),
            StoredRecord(
                {{"预存日期", "2024年3月1日"}, {"客户名称", "王五小卖部"}, {"预存金额", "50"}, {"预存说明", "现金"}}));
        StoredRecord customer = shop.stored(Tables::kCustomers)[2];
        QCOMPARE(customer.value(QStringLiteral("累计预存")), QStringLiteral("150"));
        QCOMPARE(customer.value(QStringLiteral("剩余金额")), QStringLiteral("87.5"));
        QCOMPARE(shop.listRows(kPrepaid)[1], QStringList({"2", "王五小卖部", "批发", "150", "87.5", "月结"}));
        QCOMPARE(shop.find<ListControl>(kPrepaid)->currentRow(), -1);
        QCOMPARE(shop.text(QStringLiteral("标签_客户名称")), QString());
        QCOMPARE(shop.text(QStringLiteral("标签_所有预存总额")), QStringLiteral("650"));
    }

    void topUpWhoseCustomerCannotBeWrittenStoresNothing() {
        Customers shop;
        // A trigger on the customer table aborts every update. The top-up then raises an Error
        // prompt, no fifth top-up record is stored and 张三 keeps 500.
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 客户资料 "
                                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        shop.showPrepaidTab();
        shop.clickListRow(kPrepaid, 0);
        shop.type(QStringLiteral("编辑框_本次预存"), QStringLiteral("100"));
        shop.click(QStringLiteral("按钮21"));
        QCOMPARE(shop.messages(), Messages({{"客户资料写充值信息出错！", MessageIcon::Error}}));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
        QCOMPARE(shop.stored(Tables::kCustomers)[0].value(QStringLiteral("累计预存")), QStringLiteral("500"));
    }

    void topUpOfAVanishedCustomerStoresNothing() {
        Customers shop;
        shop.showPrepaidTab();
        shop.clickListRow(kPrepaid, 0);
        // The customer is deleted on disk after being selected, so the page still holds the row
        // when the top-up is made. The update finds no customer and gets the same Error prompt,
        // and nothing is stored.
        executeOnFile(shop.databasePath(), QStringLiteral("DELETE FROM 客户资料 WHERE rowid = 1"));
        shop.type(QStringLiteral("编辑框_本次预存"), QStringLiteral("100"));
        shop.click(QStringLiteral("按钮21"));
        QCOMPARE(shop.messages(), Messages({{"客户资料写充值信息出错！", MessageIcon::Error}}));
        QCOMPARE(shop.stored(Tables::kTopUps).size(), 4);
    }

    void prepaidHeaderSortsAndRenumbers() {
        Customers shop;
        // Column 4 is 剩余金额. A header click sorts it ascending (37.5 before 120.5), then renumbers
        // column 0 from 1 in the new order.
        shop.clickListHeader(kPrepaid, 4);
        QCOMPARE(shop.listColumn(kPrepaid, 1), QStringList({"王五小卖部", "张三"}));
        QCOMPARE(shop.listColumn(kPrepaid, 0), QStringList({"1", "2"}));
    }
};

QTEST_MAIN(CustomersPageTest)
#include "tst_customerspage.moc"
