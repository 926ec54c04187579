// The catalogue, customer and category services without a window: what they
// store, what they refuse, and that a cascade is all or nothing.

#include "support/StoreFixture.h"

#include "domain/customers/CustomerBook.h"
#include "domain/customers/PrepaidAccounts.h"
#include "domain/shop/Categories.h"
#include "domain/stock/ProductCatalogue.h"
#include "store/Tables.h"

#include <QTest>

namespace {

// This trigger aborts every product update; it makes a rename of a product category fail at the
// products.
const QString kRefuseProductUpdate =
    QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 商品信息 BEGIN SELECT RAISE(ABORT, 'no'); END");
// rowid 3 is 王五, the third customer seed adds and the last in 老顾客, so the delete is refused after
// 张三's could already have run.
const QString kRefuseCustomerDelete = QStringLiteral(
    "CREATE TRIGGER refuse BEFORE DELETE ON 客户资料 WHEN old.rowid = 3 BEGIN SELECT RAISE(ABORT, 'no'); END");

void seed(StoreFixture& shop) {
    // 水果 is stored twice, so the tests can tell the first matching category record apart from
    // every matching one.
    for (const char* c : {"水果", "饮料", "水果"})
        shop.add(Tables::kProductCategories, {QString::fromUtf8(c)});
    // A1 and A2 are in 水果, and B1 is in 饮料.
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"A2", "水果", "香蕉", "2.5", "假", "真", "3", ""});
    for (const char* c : {"老顾客", "零售", "老顾客"})
        shop.add(Tables::kCustomerCategories, {QString::fromUtf8(c)});
    // The sixth and seventh fields are paid in and left, which the top-up rows read as 300 and
    // 100.
    shop.add(Tables::kCustomers, {"张三", "老顾客", "真", "138", "东街", "300", "100", ""});
    shop.add(Tables::kCustomers, {"李四", "零售", "假", "", "", "0", "0", ""});
    // 王五 shares 张三's category and has 10 paid in and 10 left.
    shop.add(Tables::kCustomers, {"王五", "老顾客", "真", "", "", "10", "10", ""});
}

} // namespace

class TestShopRecords : public QObject {
    Q_OBJECT

private slots:
    void categoryCascades_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("refuseSql");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QStringList>("categoriesAfter");
        QTest::addColumn<QStringList>("membersAfter"); // the members' category fields
        // This enum order must match the case numbers in categoryCascades' switch and its
        // operation < 2 test.
        enum { RenameProducts, DeleteProducts, RenameCustomers, DeleteCustomers };
        // changed is 1 because only the first 水果 record is renamed; the second stays, while both
        // 水果 products take the new name.
        QTest::newRow("product category renamed: the first record and every product")
            << int(RenameProducts) << "" << true << 1 << QStringList{"鲜果", "饮料", "水果"}
            << QStringList{"鲜果", "饮料", "鲜果"};
        // The first 水果 record is deleted, and A1 and A2 go with it, leaving B1.
        QTest::newRow("product category deleted: the first record and every product")
            << int(DeleteProducts) << "" << true << 1 << QStringList{"饮料", "水果"} << QStringList{"饮料"};
        // The products refuse the change, so the category record keeps its name as well, though
        // changed still reports 1.
        QTest::newRow("a product that cannot change keeps the category as it was")
            << int(RenameProducts) << kRefuseProductUpdate << false << 1 << QStringList{"水果", "饮料", "水果"}
            << QStringList{"水果", "饮料", "水果"};
        // Unlike product categories, a customer category rename reaches every matching record, so
        // changed is 2.
        QTest::newRow("customer category renamed: every record and every customer")
            << int(RenameCustomers) << "" << true << 2 << QStringList{"熟客", "零售", "熟客"}
            << QStringList{"熟客", "零售", "熟客"};
        // Customers in the category are deleted with it, leaving only 李四.
        QTest::newRow("customer category deleted: the first record and every customer")
            << int(DeleteCustomers) << "" << true << 1 << QStringList{"零售", "老顾客"} << QStringList{"零售"};
        // 王五's delete is refused, and neither 张三's delete nor the category delete remains.
        QTest::newRow("a customer that cannot go keeps the category")
            << int(DeleteCustomers) << kRefuseCustomerDelete << false << 1 << QStringList{"老顾客", "零售", "老顾客"}
            << QStringList{"老顾客", "零售", "老顾客"};
    }
    void categoryCascades() {
        QFETCH(int, operation);
        QFETCH(QString, refuseSql);
        QFETCH(bool, committed);
        QFETCH(int, changed);
        QFETCH(QStringList, categoriesAfter);
        QFETCH(QStringList, membersAfter);
        StoreFixture shop;
        seed(shop);
        if (!refuseSql.isEmpty())
            executeOnFile(shop.databasePath(), refuseSql);

        Categories::Change change;
        switch (operation) {
        // The case numbers follow the enum in categoryCascades_data.
        case 0:
            change = Categories::RenameProductCategory(shop.store, "水果", "鲜果");
            break;
        case 1:
            change = Categories::DeleteProductCategory(shop.store, "水果");
            break;
        case 2:
            change = Categories::RenameCustomerCategory(shop.store, "老顾客", "熟客");
            break;
        default:
            change = Categories::DeleteCustomerCategory(shop.store, "老顾客");
            break;
        }

        QCOMPARE(change.committed, committed);
        QCOMPARE(change.changed, changed);
        // Operations 0 and 1 are the product ones.
        const bool products = operation < 2;
        QCOMPARE(
            shop.storedField(products ? Tables::kProductCategories : Tables::kCustomerCategories, CategoryField::kName),
            categoriesAfter);
        QCOMPARE(shop.storedField(products ? Tables::kProducts : Tables::kCustomers,
                                  products ? ProductField::kCategory : CustomerField::kCategory),
                 membersAfter);
    }

    void categoriesAreAdded() {
        // The store starts empty, so each list holds just the added name.
        StoreFixture shop;
        QVERIFY(Categories::AddProductCategory(shop.store, "文具"));
        QVERIFY(Categories::AddCustomerCategory(shop.store, "批发"));
        QCOMPARE(shop.storedField(Tables::kProductCategories, CategoryField::kName), QStringList{"文具"});
        QCOMPARE(shop.storedField(Tables::kCustomerCategories, CategoryField::kName), QStringList{"批发"});
    }

    void customersAddedChangedDeletedByName() {
        StoreFixture shop;
        seed(shop);
        // The form's 999 paid in and 999 left are not stored: a new customer starts at 0 and 0.
        Customer c{"赵六", "零售", "真", "139", "西街", "999", "999", "新"};
        QCOMPARE(CustomerBook::Add(shop.store, c), CustomerBook::AddOutcome::Added);
        QCOMPARE(shop.stored(Tables::kCustomers).last().value(CustomerField::kPaidIn), QStringLiteral("0"));
        QCOMPARE(shop.stored(Tables::kCustomers).last().value(CustomerField::kLeft), QStringLiteral("0"));
        // A second add under the same name is refused and adds nothing, leaving 3 seeded customers
        // plus 1.
        QCOMPARE(CustomerBook::Add(shop.store, c), CustomerBook::AddOutcome::NameTaken);
        QCOMPARE(shop.stored(Tables::kCustomers).size(), 4);

        c.name = QStringLiteral("赵七");
        c.phone = QStringLiteral("137");
        // The customer is found by the old name, and the new name and phone replace the stored
        // ones.
        QVERIFY(CustomerBook::Modify(shop.store, "赵六", c));
        const StoredRecord modified = shop.stored(Tables::kCustomers).last();
        QCOMPARE(modified.value(CustomerField::kName), QStringLiteral("赵七"));
        QCOMPARE(modified.value(CustomerField::kPhone), QStringLiteral("137"));
        QCOMPARE(modified.value(CustomerField::kLeft), QStringLiteral("0")); // amounts are not the form's
        // After the rename no customer is called 赵六, so this modify fails.
        QVERIFY(!CustomerBook::Modify(shop.store, "赵六", c));

        // A delete by name succeeds once; the second finds nobody.
        QVERIFY(CustomerBook::Delete(shop.store, "赵七"));
        QVERIFY(!CustomerBook::Delete(shop.store, "赵七"));
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kName), QStringList({"张三", "李四", "王五"}));
    }

    void productsAddedChangedDeletedByNumber() {
        StoreFixture shop;
        seed(shop);
        // Lower-case ASCII letters are raised, while other characters such as 汉 and - are kept.
        QCOMPARE(ProductCatalogue::StoredNumber("ab-1汉z"), QStringLiteral("AB-1汉Z"));
        Product p{"C1", "杂货", "大米", "12.50", "假", "假", "100", "5kg"};
        // That makes three seeded products plus C1.
        QCOMPARE(ProductCatalogue::Add(shop.store, p), ProductCatalogue::AddOutcome::Added);
        QCOMPARE(shop.stored(Tables::kProducts).size(), 4);
        Product sameName = p;
        sameName.number = QStringLiteral("C2");
        // A product counts as a duplicate when either its name or its number is already stored.
        QCOMPARE(ProductCatalogue::Add(shop.store, sameName), ProductCatalogue::AddOutcome::Duplicate);
        Product sameNumber = p;
        sameNumber.name = QStringLiteral("小米");
        QCOMPARE(ProductCatalogue::Add(shop.store, sameNumber), ProductCatalogue::AddOutcome::Duplicate);

        p.stock = QStringLiteral("*999999*");
        p.unlimited = QStringLiteral("真");
        // The product is found again by the number C1, and both the stock and the 真 flag are
        // written.
        QVERIFY(ProductCatalogue::Modify(shop.store, p));
        QCOMPARE(shop.stored(Tables::kProducts).last().value(ProductField::kStock), QStringLiteral("*999999*"));
        QCOMPARE(shop.stored(Tables::kProducts).last().value(ProductField::kUnlimited), QStringLiteral("真"));
        QVERIFY(ProductCatalogue::Delete(shop.store, "C1"));
        QVERIFY(!ProductCatalogue::Delete(shop.store, "C1"));
        // With C1 deleted, the modify finds nothing.
        QVERIFY(!ProductCatalogue::Modify(shop.store, p));
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kNumber), QStringList({"A1", "B1", "A2"}));
    }

    void productNumbersStayWithinTheLargestAmount_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("ordinary") << "5"
                                  << "3" << true;
        QTest::newRow("unlimited") << "5"
                                   << "*999999*" << true;
        // A stock below zero is in range, even for a product whose sixth field is 假.
        QTest::newRow("below zero") << "5"
                                    << "-97" << true;
        // 1e400 overflows a double, so it is out of range.
        QTest::newRow("stock 1e400") << "5"
                                     << "1e400" << false;
        // Fourteen nines is past the largest amount.
        QTest::newRow("price past the largest") << "99999999999999"
                                                << "1" << false;
    }
    void productNumbersStayWithinTheLargestAmount() {
        QFETCH(QString, price);
        QFETCH(QString, stock);
        QFETCH(bool, inRange);
        // Only the price and the stock vary between rows.
        QCOMPARE(ProductCatalogue::NumbersInRange(Product{"A1", "水果", "苹果", price, "假", "假", stock, ""}),
                 inRange);
    }

    void topUpsRaiseBothAmountsOrNothing_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("paidIn");
        QTest::addColumn<QStringList>("left");
        // 0.5 is added to 王五's 10 in both paid in and left, giving 10.5; the other customers keep
        // their amounts.
        QTest::newRow("raised") << "王五" << 0.5 << int(PrepaidAccounts::TopUpOutcome::Stored)
                                << QStringList{"300", "0", "10.5"} << QStringList{"100", "0", "10.5"};
        // 赵六 is not stored, so nothing changes and no top-up record is written.
        QTest::newRow("no such customer") << "赵六" << 5.0 << int(PrepaidAccounts::TopUpOutcome::Failed)
                                          << QStringList{"300", "0", "10"} << QStringList{"100", "0", "10"};
        // 9999999999999 added to 张三's 300 paid in goes past the largest amount, so neither amount
        // is raised.
        QTest::newRow("a sum beyond the largest amount")
            << "张三" << 9999999999999.0 << int(PrepaidAccounts::TopUpOutcome::BeyondLargestAmount)
            << QStringList{"300", "0", "10"} << QStringList{"100", "0", "10"};
    }
    void topUpsRaiseBothAmountsOrNothing() {
        QFETCH(QString, customer);
        QFETCH(double, amount);
        QFETCH(int, outcome);
        // The top-up table must gain one record exactly when the outcome is Stored.
        const bool stored = outcome == int(PrepaidAccounts::TopUpOutcome::Stored);
        QFETCH(QStringList, paidIn);
        QFETCH(QStringList, left);
        StoreFixture shop;
        seed(shop);
        // The arguments are the date, the customer, the amount and a description, and the outcome
        // is compared as an int.
        QCOMPARE(int(PrepaidAccounts::AddTopUp(shop.store, "2024-03-15 14:30:05", customer, amount, "说明")), outcome);
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kPaidIn), paidIn);
        QCOMPARE(shop.storedField(Tables::kCustomers, CustomerField::kLeft), left);
        const QList<StoredRecord> topUps = shop.stored(Tables::kTopUps);
        QCOMPARE(topUps.size(), stored ? 1 : 0);
        if (stored)
            QCOMPARE(topUps[0].value(TopUpField::kAmount), QStringLiteral("0.5"));
        // Both cursors are closed again whatever the outcome.
        QVERIFY(!shop.store.topUpsTable.IsOpen());
        QVERIFY(!shop.store.customersTable.IsOpen());
    }
};

QTEST_GUILESS_MAIN(TestShopRecords)
#include "tst_shoprecords.moc"
