/*
 * Checks the two SortOrder functions, which turn a list of keys and a mode (0 numeric, 1 text, 2
 * dates) into the order of indices that sorts them. Fixed cases pin down how keys compare and
 * where ties land. Random cases require insertionOrder to match insertionOrderByArrays exactly.
 */
#include "util/SortOrder.h"

#include <QTest>

#include <random>

using SortOrder::insertionOrder;
using SortOrder::insertionOrderByArrays;

// Registers std::vector<int> so QTest data columns can hold the expected orders.
Q_DECLARE_METATYPE(std::vector<int>)

class SortOrderTest : public QObject {
    Q_OBJECT

private slots:
    void orders_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<std::vector<int>>("order");
        // The order lists indices with the smallest key first. Keys 1, 3, 1 give 2, 0, 1, with the
        // later 1 ahead of the earlier one.
        QTest::newRow("equal first key goes in front") << 0 << QStringList{"1", "3", "1"} << std::vector<int>{2, 0, 1};
        // The three 5s at indices 0, 3 and 4 come out as 0, 4, 3, which is neither their given
        // order nor its reverse.
        QTest::newRow("ties do not keep their order")
            << 0 << QStringList{"5", "1", "9", "5", "5", "2"} << std::vector<int>{1, 5, 0, 4, 3, 2};
        QTest::newRow("numeric 9 before 10") << 0 << QStringList{"10", "9"} << std::vector<int>{1, 0};
        QTest::newRow("text A10 before A9") << 1 << QStringList{"A9", "A10"} << std::vector<int>{1, 0};
        QTest::newRow("text B before a") << 1 << QStringList{"a", "B"} << std::vector<int>{1, 0};
        // A key with no number reads as 0, so it falls between −1 and 5.
        QTest::newRow("no number sorts as 0") << 0 << QStringList{"5", "*999999*", "-1"} << std::vector<int>{2, 1, 0};
        // Keys 1e-8 apart count as equal.
        QTest::newRow("within tolerance is equal")
            << 0 << QStringList{"1", "1.00000001", "0.5"} << std::vector<int>{2, 0, 1};
        QTest::newRow("chinese in GBK order") << 1 << QStringList{"饮料", "啊", "粮油"} << std::vector<int>{1, 2, 0};
        // A text that is not a date sorts before every date, here ahead of 2023.
        QTest::newRow("dates") << 2 << QStringList{"2024年1月5日", "2023年12月31日", "不是日期", "2024年1月5日"}
                               << std::vector<int>{2, 1, 0, 3};
        // Half-width and full-width spaces are trimmed before comparing, leaving "a" before "b".
        QTest::newRow("spaces trimmed") << 1 << QStringList{" b", "a\u3000"} << std::vector<int>{1, 0};
        QTest::newRow("empty list") << 1 << QStringList{} << std::vector<int>{};
    }
    void orders() {
        QFETCH(int, mode);
        QFETCH(QStringList, keys);
        QFETCH(std::vector<int>, order);
        QCOMPARE(insertionOrder(keys, mode), order);
        QCOMPARE(insertionOrderByArrays(keys, mode), order);
    }

    void caseInsensitiveTextWhenAsked() {
        QCOMPARE(insertionOrder({"b", "A"}, 1, false), (std::vector<int>{1, 0}));
        QCOMPARE(insertionOrder({"b", "A", "a"}, 1, true), (std::vector<int>{1, 2, 0}));
    }

    // The fast order must be exactly the array algorithm's, ties and all.
    void matchesArrayInsertionOnRandomKeys_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("distinct");
        QTest::newRow("numeric, many ties") << 0 << "quarters" << 7;
        QTest::newRow("numeric, few ties") << 0 << "quarters" << 5000;
        // 0, 6e-8, 1.2e-7 …: each equal to its neighbours only, so the insertions are made one by one.
        QTest::newRow("numeric, chained within the tolerance") << 0 << "chain" << 9;
        // 1e400 and −1e400 lie beyond any double, so they read as infinities beside ordinary
        // numbers.
        QTest::newRow("numeric, with infinities") << 0 << "infinite" << 9;
        QTest::newRow("text, many ties") << 1 << "names" << 11;
        QTest::newRow("text, cases and spaces") << 1 << "cases" << 30;
        QTest::newRow("dates") << 2 << "dates" << 40;
    }
    void matchesArrayInsertionOnRandomKeys() {
        QFETCH(int, mode);
        QFETCH(QString, shape);
        QFETCH(int, distinct);
        // The seed depends only on the row's data, so every run draws the same keys and a failure
        // repeats.
        std::mt19937 random(static_cast<unsigned>(distinct * 31 + mode));
        for (int round = 0; round < 20; ++round) {
            QStringList keys;
            // Each round has between 1 and 3000 keys, each taking one of distinct values.
            int n = 1 + static_cast<int>(random() % 3000);
            for (int i = 0; i < n; ++i) {
                int v = static_cast<int>(random() % distinct);
                if (shape == "dates")
                    keys << QStringLiteral("2024年%1月%2日").arg(1 + v % 12).arg(1 + v % 28);
                else if (shape == "names")
                    keys << QStringLiteral("商品%1").arg(v);
                else if (shape == "cases")
                    keys << QString(v % 3, QLatin1Char(' ')) +
                                (v % 2 ? QStringLiteral("Ab%1") : QStringLiteral("aB%1")).arg(v % 5);
                else if (shape == "chain")
                    keys << QString::number(v * 6e-8, 'g', 17);
                else if (shape == "infinite")
                    keys << (v == 0 ? QStringLiteral("1e400") : v == 1 ? QStringLiteral("-1e400") : QString::number(v));
                else
                    keys << QString::number(v / 4.0);
            }
            QCOMPARE(insertionOrder(keys, mode), insertionOrderByArrays(keys, mode));
            // Text mode is also checked with the third argument false.
            if (mode == 1)
                QCOMPARE(insertionOrder(keys, mode, false), insertionOrderByArrays(keys, mode, false));
        }
    }
};

QTEST_APPLESS_MAIN(SortOrderTest)
#include "tst_sortorder.moc"
