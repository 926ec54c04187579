// A code scanned at the till, without a window: the product found by its
// stored number, one more of it in the cart by the rules of an add by hand.

#include "support/StoreFixture.h"

#include "domain/sales/Cart.h"
#include "domain/sales/Scan.h"
#include "store/Tables.h"

#include <QTest>

using Scan::Outcome;
Q_DECLARE_METATYPE(Scan::Outcome)

namespace {

void seed(StoreFixture& shop) {
    shop.add(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "2", ""});
    shop.add(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "真", "假", "*999999*", ""});
    shop.add(Tables::kProducts, {"N1", "杂货", "电池", "1.20", "假", "真", "0", ""});
    shop.add(Tables::kProducts, {"Z0", "杂货", "赠品", "0", "假", "假", "9", ""});
    shop.add(Tables::kProducts, {"BIG", "杂货", "整车", "9999999999999", "假", "真", "5", ""});
    shop.add(Tables::kProducts, {"A1", "水果", "另一条苹果", "6", "假", "假", "9", ""}); // the first record counts
    shop.add(Tables::kProducts, {"E5 ", "水果", "梨", "4", "假", "假", "9", ""});        // stored untrimmed
}

} // namespace

class TestScan : public QObject {
    Q_OBJECT

private slots:
    // Each row: codes scanned one after the other into an empty cart; the last
    // scan's outcome, and the cart's lines (number, price, quantity, amount) after.
    void scansFollowTheRulesOfAnAddByHand_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<Outcome>("last");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("found: one at the stored price")
            << QStringList{"A1"} << Outcome::Added << QStringList{"A1 苹果 5 1 5"};
        QTest::newRow("the same code again merges")
            << QStringList{"B1", "B1", "B1"} << Outcome::Merged << QStringList{"B1 可乐 3.5 3 10.5"};
        QTest::newRow("lower case and spaces, as typed")
            << QStringList{" b1 "} << Outcome::Added << QStringList{"B1 可乐 3.5 1 3.5"};
        QTest::newRow("a number stored with a space after it")
            << QStringList{"E5", "e5"} << Outcome::Merged << QStringList{"E5  梨 4 2 8"};
        QTest::newRow("unknown code: nothing added")
            << QStringList{"A1", "X9"} << Outcome::Unknown << QStringList{"A1 苹果 5 1 5"};
        QTest::newRow("the stock is the limit")
            << QStringList{"A1", "A1", "A1"} << Outcome::OutOfStock << QStringList{"A1 苹果 5 2 10"};
        QTest::newRow("below zero where the product allows it")
            << QStringList{"N1", "N1"} << Outcome::Merged << QStringList{"N1 电池 1.20 2 2.4"};
        QTest::newRow("no price above zero") << QStringList{"Z0"} << Outcome::NoPrice << QStringList{};
        QTest::newRow("the cart's largest amount") << QStringList{"BIG", "BIG"} << Outcome::OutOfRange
                                                   << QStringList{"BIG 整车 9999999999999 1 9999999999999"};
    }
    void scansFollowTheRulesOfAnAddByHand() {
        QFETCH(QStringList, codes);
        QFETCH(Outcome, last);
        QFETCH(QStringList, lines);
        StoreFixture shop;
        seed(shop);
        Cart cart;
        Scan::Result result;
        for (const QString& code : codes)
            result = Scan::IntoCart(shop.store, cart, code);
        QCOMPARE(result.outcome, last);
        QStringList shown;
        for (const SaleLine& l : cart.lines())
            shown << QStringList{l.number, l.name, l.price, l.quantity, l.amount}.join(QLatin1Char(' '));
        QCOMPARE(shown, lines);
        QCOMPARE(result.line >= 0, !lines.isEmpty() && last != Outcome::Unknown && last != Outcome::OutOfStock &&
                                       last != Outcome::OutOfRange && last != Outcome::NoPrice);
    }

    // A line whose price was changed by hand takes no scan: the first line of
    // the number decides, so the scan starts a line at the stored price.
    void aLineAtAnotherPriceGetsANewLine() {
        StoreFixture shop;
        seed(shop);
        Cart cart;
        Scan::IntoCart(shop.store, cart, QStringLiteral("B1"));
        cart.changeLine(0, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("会员价"));
        const Scan::Result result = Scan::IntoCart(shop.store, cart, QStringLiteral("B1"));
        QCOMPARE(result.outcome, Outcome::AddedOtherPrice);
        QCOMPARE(result.line, 1);
        QCOMPARE(cart.line(1).price, QStringLiteral("3.5"));
        QCOMPARE(cart.line(0).remark, QStringLiteral("会员价")); // a merge never touches a remark either
    }

    // Scans merge like an add by hand, through the amounts' texts, and leave the remark alone.
    void mergedScansAddUpAsLinesDo() {
        StoreFixture shop;
        seed(shop);
        Cart scanned, byHand;
        for (int i = 0; i < 7; ++i) {
            Scan::IntoCart(shop.store, scanned, QStringLiteral("N1"));
            byHand.add({QStringLiteral("N1"), QStringLiteral("电池"), QStringLiteral("1.20"), QStringLiteral("1"),
                        QStringLiteral("1.2"), QString()});
        }
        QCOMPARE(scanned.line(0).amount, byHand.line(0).amount);
        QCOMPARE(scanned.line(0).quantity, QStringLiteral("7"));
        QCOMPARE(scanned.line(0).remark, QString());
    }
};

QTEST_GUILESS_MAIN(TestScan)
#include "tst_scan.moc"
