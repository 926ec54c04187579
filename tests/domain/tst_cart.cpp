// The cart's rules without a window: where a line goes, how merged lines add
// up, the amount limit, edits and the order of the lines.

#include "domain/sales/Cart.h"

#include <QTest>

namespace {

// Field order is number, name, price, quantity, amount, remark; the name is "名" followed by the
// number, so each name can be predicted in comparisons.
SaleLine line(const QString& number, const QString& price, const QString& quantity, const QString& amount,
              const QString& remark = {}) {
    return {number, QStringLiteral("名") + number, price, quantity, amount, remark};
}

// Adds in order through Cart::add, so lines with the same number and price text merge just as they
// would at the till.
Cart cartOf(const std::vector<SaleLine>& lines) {
    Cart cart;
    for (const SaleLine& l : lines)
        cart.add(l);
    return cart;
}

} // namespace

class TestCart : public QObject {
    Q_OBJECT

private slots:
    // mergeLine is the index that placementOf reports, or -1 for a new line; priceDiffers is set
    // when the number is in the cart at another price.
    void placementIsDecidedByTheFirstLineOfTheNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("mergeLine");
        QTest::addColumn<bool>("priceDiffers");
        // The cart holds A1 at 5, B1 at 3.5, then A1 at 6 (added after the price warning).
        QTest::newRow("new number") << "C1"
                                    << "1" << -1 << false;
        QTest::newRow("same price text merges") << "A1"
                                                << "5" << 0 << false;
        // 5.0 is the same number as 5, but price texts are compared as text, so there is no merge
        // and the price counts as different.
        QTest::newRow("equal price, other text") << "A1"
                                                 << "5.0" << -1 << true;
        QTest::newRow("later line's price does not merge") << "A1"
                                                           << "6" << -1 << true;
        QTest::newRow("second number") << "B1"
                                       << "3.5" << 1 << false;
        // "a1" does not match "A1": number comparison is case-sensitive.
        QTest::newRow("numbers compare exactly") << "a1"
                                                 << "5" << -1 << false;
    }
    void placementIsDecidedByTheFirstLineOfTheNumber() {
        QFETCH(QString, number);
        QFETCH(QString, price);
        QFETCH(int, mergeLine);
        QFETCH(bool, priceDiffers);
        Cart cart = cartOf({line("A1", "5", "1", "5"), line("B1", "3.5", "2", "7")});
        cart.add(line("A1", "6", "1", "6"));
        QCOMPARE(cart.size(), 3);
        const Cart::Placement p = cart.placementOf(number, price);
        QCOMPARE(p.mergeLine, mergeLine);
        QCOMPARE(p.priceDiffers, priceDiffers);
    }

    void mergedLinesAddUpThroughTheirTexts_data() {
        QTest::addColumn<QString>("firstQuantity");
        QTest::addColumn<QString>("firstAmount");
        QTest::addColumn<QString>("secondQuantity");
        QTest::addColumn<QString>("secondAmount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << "1"
                               << "5"
                               << "2"
                               << "10"
                               << "3"
                               << "15";
        // As doubles, 0.1+0.2 is 0.30000000000000004, yet the merged quantity text is "0.3"; the
        // amounts give 0.5+1 = 1.5.
        QTest::newRow("tenths round in the text") << "0.1"
                                                  << "0.5"
                                                  << "0.2"
                                                  << "1"
                                                  << "0.3"
                                                  << "1.5";
        // 1.0 + 1 is written as "2", without the typed ".0".
        QTest::newRow("typed as 1.0") << "1.0"
                                      << "5"
                                      << "1"
                                      << "5"
                                      << "2"
                                      << "10";
        // Exponent texts are read as numbers: 1e+006 + 1 gives "1000001" and 5e+006 + 5 gives
        // "5000005", written without an exponent.
        QTest::newRow("large") << "1e+006"
                               << "5e+006"
                               << "1"
                               << "5"
                               << "1000001"
                               << "5000005";
    }
    void mergedLinesAddUpThroughTheirTexts() {
        QFETCH(QString, firstQuantity);
        QFETCH(QString, firstAmount);
        QFETCH(QString, secondQuantity);
        QFETCH(QString, secondAmount);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        Cart cart = cartOf({line("A1", "5", firstQuantity, firstAmount, "红")});
        // add returns the index of the line that took the added line, here 0 because it merged.
        QCOMPARE(cart.add(line("A1", "5", secondQuantity, secondAmount, "大")), 0);
        QCOMPARE(cart.size(), 1);
        QCOMPARE(cart.line(0).quantity, quantity);
        QCOMPARE(cart.line(0).amount, amount);
        // Remarks join with a single space, and the first line's price text stays.
        QCOMPARE(cart.line(0).remark, QStringLiteral("红 大"));
        QCOMPARE(cart.line(0).price, QStringLiteral("5"));
    }

    // A line that does not merge is stored exactly as given: "5.50" and "2.0" keep their trailing
    // zeros.
    void aNewLineKeepsItsTextsAsTyped() {
        Cart cart;
        const SaleLine typed = line("A1", "5.50", "2.0", "11", "备注");
        QCOMPARE(cart.add(typed), 0);
        QCOMPARE(cart.line(0), typed);
    }

    void totalIsTheExactSumOfTheAmounts() {
        Cart cart = cartOf({line("A1", "1", "1", "0.1"), line("B1", "1", "1", "0.2")});
        QCOMPARE(cart.total(), 0.1 + 0.2); // not 0.3: checkout charges this very sum
        // With no lines, the total is exactly 0.
        QCOMPARE(Cart().total(), 0.0);
    }

    // inCart is the price and amount of one line already in the cart (empty means none); replacing
    // is the index whose amount the new one would replace, or -1.
    void amountsStayWithinTheLargestAmount_data() {
        QTest::addColumn<QString>("inCart");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("replacing");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty cart, largest") << "" << 9999999999999.99 << -1 << true;
        QTest::newRow("empty cart, beyond") << "" << 99999999999999.0 << -1 << false;
        // 9999999999999 + 1 reaches 10000000000000, over the limit, while the next row's
        // 9999999999998 + 1 stays within it.
        QTest::newRow("total beyond") << "9999999999999" << 1.0 << -1 << false;
        QTest::newRow("total at the largest") << "9999999999998" << 1.0 << -1 << true;
        QTest::newRow("replacing its own amount") << "9999999999999" << 9999999999999.0 << 0 << true;
        // Infinity never fits, even in an empty cart.
        QTest::newRow("infinite") << "" << qInf() << -1 << false;
    }
    void amountsStayWithinTheLargestAmount() {
        QFETCH(QString, inCart);
        QFETCH(double, amount);
        QFETCH(int, replacing);
        QFETCH(bool, fits);
        Cart cart;
        if (!inCart.isEmpty())
            cart.add(line("A1", inCart, "1", inCart));
        QCOMPARE(cart.amountFits(amount, replacing), fits);
    }

    void anEditedLineGetsItsAmountAgain() {
        Cart cart = cartOf({line("A1", "5", "1", "5", "旧"), line("B1", "2", "1", "2")});
        // changeLine takes index, price, quantity and remark; the amount is worked out again as
        // 2.5 × 3 = 7.5, while the number and name stay.
        cart.changeLine(0, QStringLiteral("2.5"), QStringLiteral("3"), QStringLiteral("新"));
        QCOMPARE(cart.line(0), (SaleLine{"A1", QStringLiteral("名A1"), "2.5", "3", "7.5", QStringLiteral("新")}));
        QCOMPARE(cart.line(1).amount, QStringLiteral("2"));
    }

    void linesAreRemovedAndReordered() {
        Cart cart = cartOf({line("A1", "1", "1", "1"), line("B1", "1", "1", "1"), line("C1", "1", "1", "1")});
        // Each entry names the old index for that position, so {2, 0, 1} puts C1 first, then A1,
        // then B1.
        cart.reorder({2, 0, 1});
        QStringList numbers;
        for (const SaleLine& l : cart.lines())
            numbers << l.number;
        QCOMPARE(numbers, QStringList({"C1", "A1", "B1"}));
        // Removes A1, which is at position 1 after the reorder, leaving C1 and B1.
        cart.removeLine(1);
        QCOMPARE(cart.size(), 2);
        QCOMPARE(cart.line(1).number, QStringLiteral("B1"));
        cart.clear();
        QVERIFY(cart.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCart)
#include "tst_cart.moc"
