/*
 * Drives a ListControl inside a real, shown window with synthetic mouse and key events. It checks
 * which signals clicks raise, how columns size themselves, and how rows, selection, row values,
 * icons and sorting behave. Before each test, init builds a fresh 600×400 window with four
 * columns, and cleanup destroys it, so no rows or spies carry over. fill adds rows and publishes
 * them so the view shows them at once. The sorting tests call SortListByColumn and
 * SortOnHeaderClick, then read the cells back.
 */
#include "support/TestShop.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

// A list shown in its own window, filled with rows "r0".."rN".
class ListControlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Created with window as its Qt parent, so resetting window deletes it too.
    ListControl* list = nullptr;

    void fill(const QList<QStringList>& rows) {
        for (const QStringList& r : rows)
            list->addRow(r);
        // Pushes the added rows to the model now, so the view can be clicked without waiting for
        // the event loop.
        list->listModel()->publish();
    }

    // The centre of the row's second cell, a point inside the row's drawn area.
    QPoint rowPoint(int row) { return list->visualRect(list->listModel()->index(row, 1)).center(); }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        list = new ListControl(QStringLiteral("超级列表框_测试"), window.get());
        list->setGeometry(0, 0, 600, 400);
        list->setColumns({{"序号", 50}, {"名称", 150}, {"单价", 80}, {"备注", 100}});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void clicksReportRowOrEmptySpace() {
        fill({{"1", "甲", "5", ""}, {"2", "乙", "3", ""}});
        QSignalSpy left(list, &ListControl::leftClicked);
        QSignalSpy right(list, &ListControl::rightClicked);
        QSignalSpy twice(list, &ListControl::doubleClickedRow);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(1));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.last().at(0).toInt(), 1);
        QCOMPARE(list->currentRow(), 1);
        // Two rows fill only the top of the 400-pixel viewport, so y 380 is empty space: the click
        // reports −1 and clears the current row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 380));
        QCOMPARE(left.last().at(0).toInt(), -1);
        QCOMPARE(list->currentRow(), -1);
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowPoint(0));
        QCOMPARE(right.size(), 1);
        QCOMPARE(right.last().at(0).toInt(), 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowPoint(0));
        QCOMPARE(twice.size(), 1);
        QCOMPARE(twice.last().at(0).toInt(), 0);
    }

    // Moving the current row with the keyboard must not look like a left click.
    void keyboardMovesReportNothing() {
        fill({{"1", "甲"}, {"2", "乙"}, {"3", "丙"}});
        list->setCurrentRow(0);
        list->setFocus();
        QSignalSpy left(list, &ListControl::leftClicked);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(left.size(), 0);
    }

    // With a filling column, the others fit what the first screenful shows
    // (long numbers and dates whole, however narrow the design drew them),
    // and the filling column takes the rest.
    void columnsFitTheirContentAndTheNamesTakeTheRest() {
        // The trailing true marks the filling column. The other design widths of 30 and 40 pixels
        // are narrower than the number and date filled below.
        list->setColumns({{"序号", 30}, {"商品编号", 40}, {"销售日期", 40}, {"商品名称", 60, true}});
        const QString number = QStringLiteral("LFXS-261212131700012345");
        const QString date = QStringLiteral("2026年12月12日13时17分5秒");
        fill({{"1", "A1", "2024年3月1日", "苹果"}, {"2", number, date, "香蕉"}});
        // Turns the event loop once, so the widths are read after the columns have been fitted.
        QTest::qWait(0);
        const QFontMetrics metrics(list->font());
        QVERIFY(list->columnWidth(1) >= metrics.horizontalAdvance(number));
        QVERIFY(list->columnWidth(2) >= metrics.horizontalAdvance(date));
        int used = 0;
        for (int c = 0; c < 4; ++c)
            used += list->columnWidth(c);
        // The widths add up to the viewport width exactly, so the filling column takes every
        // leftover pixel.
        QCOMPARE(used, list->viewport()->width());
    }

    // A list without a filling column keeps the widths it was given.
    void designWidthsStayWithoutAFillingColumn() {
        fill({{"1", QStringLiteral("一个很长很长很长很长很长很长很长很长的名称"), "5", ""}});
        QTest::qWait(0);
        // 150 is the width set in init, kept despite a name far wider.
        QCOMPARE(list->columnWidth(1), 150);
    }

    void headerClickReportsColumn() {
        fill({{"1", "甲"}});
        QSignalSpy header(list, &ListControl::headerClicked);
        QHeaderView* h = list->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 10, 5));
        QCOMPARE(header.size(), 1);
        QCOMPARE(header.last().at(0).toInt(), 2);
    }

    void multipleSelectionAndValues() {
        fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
        list->selectRow(0, true);
        list->selectRow(2, true);
        QCOMPARE(list->selectedRows(), (QList<int>{0, 2}));
        list->setRowValue(1, 77);
        QCOMPARE(list->rowValue(1), 77);
        list->setColumnHidden(3, true);
        QVERIFY(list->isColumnHidden(3));
        list->removeRow(0);
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->cell(0, 1), QStringLiteral("b"));
        list->clearRows();
        QCOMPARE(list->rowCount(), 0);
    }

    void rowsAddedDuringAWalkAreReadableAtOnce() {
        int row = list->addRow({"1", "x"});
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->cell(row, 1), QStringLiteral("x"));
        QCOMPARE(list->cell(row, 9), QString()); // no such column
        QCOMPARE(list->cell(5, 1), QString());   // no such row
        QApplication::processEvents();
        // cell and rowCount see the new row before the model behind the view counts it.
        QCOMPARE(list->model()->rowCount(), 1); // shown after the event loop turned
    }

    void sortKeepsSelectionAndLeavesIconsInPlace() {
        fill({{"1", "乙", "10", ""}, {"2", "甲", "9", ""}, {"3", "丙", "9.5", ""}});
        list->setCellIcon(0, 1, 1);
        list->setCurrentRow(0); // "乙", value 0 becomes the marker 1
        // Column 2 in mode 0 sorts numerically, giving 9, 9.5, 10, where text order would put "10"
        // first.
        SortListByColumn(*list, 2, 0);
        QCOMPARE(QStringList({list->cell(0, 2), list->cell(1, 2), list->cell(2, 2)}), QStringList({"9", "9.5", "10"}));
        // The current row follows "乙" from row 0 to row 2.
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->cell(2, 1), QStringLiteral("乙"));
        QCOMPARE(list->rowValue(2), 1);
        QCOMPARE(list->cellIcon(0, 1), 1); // the image stayed at row 0
        QCOMPARE(list->cellIcon(2, 1), -1);
    }

    void sortWithoutSelectionSelectsNothing() {
        fill({{"1", "b"}, {"2", "a"}});
        SortListByColumn(*list, 1, 1);
        QCOMPARE(list->selectedRows(), QList<int>());
        QCOMPARE(list->cell(0, 1), QStringLiteral("a"));
    }

    void headerSortRenumbers_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("sortable column") << 2 << QStringList{"甲", "丙", "乙"};
        // Column 0 is not among the column-to-mode pairs, so this click leaves the rows in their
        // filled order.
        QTest::newRow("serial column does not reorder") << 0 << QStringList{"乙", "甲", "丙"};
    }
    void headerSortRenumbers() {
        QFETCH(int, column);
        QFETCH(QStringList, names);
        fill({{"7", "乙", "10"}, {"8", "甲", "9"}, {"9", "丙", "9.5"}});
        // Each pair maps a column to its sort mode. Column 2 sorts numerically, giving 甲 (9), 丙
        // (9.5), 乙 (10).
        SortOnHeaderClick(*list, column, {{1, 1}, {2, 0}});
        QCOMPARE(QStringList({list->cell(0, 1), list->cell(1, 1), list->cell(2, 1)}), names);
        // Either way, column 0 is renumbered 1 to 3, replacing the filled 7, 8, 9.
        QCOMPARE(QStringList({list->cell(0, 0), list->cell(1, 0), list->cell(2, 0)}), QStringList({"1", "2", "3"}));
    }

    void descendingWhenAsked() {
        fill({{"1", "a"}, {"2", "c"}, {"3", "b"}});
        // The expected c, b, a is the reverse of text order.
        SortListByColumn(*list, 1, 1, true, false);
        QCOMPARE(QStringList({list->cell(0, 1), list->cell(1, 1), list->cell(2, 1)}), QStringList({"c", "b", "a"}));
    }
};

QTEST_MAIN(ListControlTest)
#include "tst_listcontrol.moc"
