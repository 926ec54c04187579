// The bar chart's layout: values to bar rectangles and the axis' round steps.

#include "ui/BarChart.h"

#include <QTest>

class BarChartTest : public QObject {
    Q_OBJECT

private slots:
    // Each span is paired with the step NiceStep should pick for five intervals: span / 5 rounded
    // up to 1, 2 or 5 times a power of ten. For example, 35 / 5 = 7 gives 10, 123456 / 5 ≈ 24691
    // gives 50000, and a zero span still gets step 1.
    void niceSteps_data() {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("step");
        QTest::newRow("35 in five") << 35.0 << 10.0;
        QTest::newRow("20 in five") << 20.0 << 5.0;
        QTest::newRow("9 in five") << 9.0 << 2.0;
        QTest::newRow("large") << 123456.0 << 50000.0;
        QTest::newRow("small") << 0.3 << 0.1;
        QTest::newRow("nothing") << 0.0 << 1.0;
    }
    void niceSteps() {
        QFETCH(double, span);
        QFETCH(double, step);
        QCOMPARE(BarChart::NiceStep(span, 5), step);
    }

    void barsStandOnTheZeroLine_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<std::vector<QRectF>>("bars");
        QTest::addColumn<std::vector<double>>("ticks");
        // Ticks of 10 up to 40 over a 100-pixel height give 2.5 pixels per unit, so the value 10
        // draws 25 high from y 75. Each of the three 33.333-wide slots holds a 23.333-wide bar
        // inset by 5.
        QTest::newRow("all above zero") << std::vector<double>{10, 20, 35}
                                        << std::vector<QRectF>{{5, 75, 23.333, 25},
                                                               {38.333, 50, 23.333, 50},
                                                               {71.667, 12.5, 23.333, 87.5}}
                                        << std::vector<double>{0, 10, 20, 30, 40};
        QTest::newRow("a return hangs below")
            << std::vector<double>{-5, 15} << std::vector<QRectF>{{7.5, 75, 35, 25}, {57.5, 0, 35, 75}}
            << std::vector<double>{-5, 0, 5, 10, 15};
        // No values still yield the single zero tick and no bars.
        QTest::newRow("nothing sold") << std::vector<double>{} << std::vector<QRectF>{} << std::vector<double>{0};
    }
    void barsStandOnTheZeroLine() {
        QFETCH(std::vector<double>, values);
        QFETCH(std::vector<QRectF>, bars);
        QFETCH(std::vector<double>, ticks);
        const BarChart::Layout layout = BarChart::LayoutBars(values, QRectF(0, 0, 100, 100));
        QCOMPARE(layout.ticks, ticks);
        QCOMPARE(layout.bars.size(), bars.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            const QRectF& got = layout.bars[i];
            // Coordinates are compared within 0.01 because the expected thirds are written to
            // three decimals.
            QVERIFY2(std::abs(got.x() - bars[i].x()) < 0.01 && std::abs(got.y() - bars[i].y()) < 0.01 &&
                         std::abs(got.width() - bars[i].width()) < 0.01 &&
                         std::abs(got.height() - bars[i].height()) < 0.01,
                     qPrintable(QStringLiteral("bar %1: %2,%3 %4×%5")
                                    .arg(i)
                                    .arg(got.x())
                                    .arg(got.y())
                                    .arg(got.width())
                                    .arg(got.height())));
        }
    }
};

QTEST_MAIN(BarChartTest)
#include "tst_barchart.moc"
