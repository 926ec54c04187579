/*
 * Checks the main window built by a fresh TestShop in each test: its title, the toolbar and page
 * captions, that the window can be resized, where the controls lie at several sizes, what shows
 * before the first toolbar click, and which page each toolbar position brings up. Most tests call
 * OnMainWindowCreated, expect Start::Run, show the window and wait until it is exposed before
 * checking visibility or geometry, since a widget of a window never shown reports itself hidden.
 * The last test runs two shops side by side to show that tests are never stopped by the
 * single-instance check.
 */
#include "support/TestShop.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void titleToolbarAndPages() {
        TestShop shop;
        QCOMPARE(shop.window->windowTitle(), QStringLiteral("岚丰销售管理系统"));
        QStringList captions;
        // Separators carry no caption, so they are skipped; the seven remaining actions must match
        // in this order.
        for (QAction* a : shop.window->toolbar()->actions())
            if (!a->isSeparator())
                captions << a->text();
        QCOMPARE(captions,
                 QStringList({"销售出库", "仓库管理", "客户资料", "销售查询", "参数设置", "统计报表", "进货管理"}));
        auto* pages = shop.find<QTabWidget>(QStringLiteral("高级选择夹1"));
        QStringList pageCaptions;
        for (int i = 0; i < pages->count(); ++i)
            pageCaptions << pages->tabText(i);
        QCOMPARE(pageCaptions,
                 QStringList({"销售录入", "仓库管理", "客户资料", "数据查询", "参数设置", "统计报表", "进货管理"}));
    }

    // The window can be resized. At its smallest it fits a 1366 × 768 screen
    // with a taskbar (1280 × 720 of window); at every size tried, the toolbar
    // is on top, the status bar at the bottom, and every named control of
    // every page lies inside the window with its caption whole.
    void everyPageFitsTheWindowAtEverySize_data() {
        QTest::addColumn<QSize>("size");
        // An invalid QSize stands for the window's own minimumSizeHint, resolved in the test body
        // once the window exists.
        QTest::newRow("smallest") << QSize();
        QTest::newRow("1280 × 720") << QSize(1280, 720);
        QTest::newRow("1024 × 800") << QSize(1024, 800);
        QTest::newRow("1920 × 1080") << QSize(1920, 1080);
    }
    void everyPageFitsTheWindowAtEverySize() {
        QFETCH(QSize, size);
        TestShop shop;
        MainWindow& window = *shop.window;
        QCOMPARE(window.OnMainWindowCreated(), MainWindow::Start::Run);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The smallest size the layout allows is measured after the window is shown, so it
        // reflects every page's controls as actually laid out.
        const QSize smallest = window.minimumSizeHint();
        QVERIFY2(smallest.width() <= 1280 && smallest.height() <= 720,
                 qPrintable(QStringLiteral("%1 × %2").arg(smallest.width()).arg(smallest.height())));
        QVERIFY(window.maximumSize().width() > 1920); // nothing fixes the size
        // An invalid size from the "smallest" row falls back to the measured minimum; every other
        // row uses its given size.
        window.resize(size.isValid() ? size : smallest);
        // Lets the resize and relayout take effect before any position is read; without it the
        // controls would still have their previous geometry.
        QCoreApplication::processEvents();
        QCOMPARE(shop.control(QStringLiteral("工具条1"))->y(), 0);
        const QWidget* status = shop.control(QStringLiteral("状态条1"));
        // The status bar's bottom edge must meet the window's bottom exactly, e.g. a window 720
        // high needs y + height == 720.
        QCOMPARE(status->y() + status->height(), window.height());
        // Odd toolbar positions reach the pages; each one is shown in turn and checked at the
        // current window size.
        for (int position : {1, 3, 5, 7, 9, 11}) {
            shop.toolbar(position);
            QCoreApplication::processEvents();
            const QWidget* page = shop.find<QTabWidget>(QStringLiteral("高级选择夹1"))->currentWidget();
            for (const QWidget* w : page->findChildren<QWidget*>()) {
                // Only named, visible controls are checked; Qt's own internal children (names
                // starting with "qt_") are left out.
                if (w->objectName().isEmpty() || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                // Maps the control's top-left corner into window coordinates so that controls
                // nested inside panels compare against the window's rectangle.
                const QRect where(w->mapTo(&window, QPoint(0, 0)), w->size());
                QVERIFY2(window.rect().contains(where),
                         qPrintable(QStringLiteral("page %1: %2 at %3,%4 %5×%6 outside the window")
                                        .arg(position)
                                        .arg(w->objectName())
                                        .arg(where.x())
                                        .arg(where.y())
                                        .arg(where.width())
                                        .arg(where.height())));
                // A button narrower than its minimumSizeHint would cut its caption, so only
                // buttons get this width check.
                if (qobject_cast<const QAbstractButton*>(w))
                    QVERIFY2(
                        w->width() >= w->minimumSizeHint().width(),
                        qPrintable(
                            QStringLiteral("page %1: the caption of %2 is cut").arg(position).arg(w->objectName())));
            }
        }
    }

    void onlyToolbarStatusAndStartPictureBeforeFirstClick() {
        TestShop shop;
        QCOMPARE(shop.window->OnMainWindowCreated(), MainWindow::Start::Run);
        shop.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shop.window.get()));
        QVERIFY(!shop.control(QStringLiteral("高级选择夹1"))->isVisible());
        QVERIFY(shop.control(QStringLiteral("工具条1"))->isVisible());
        QVERIFY(shop.control(QStringLiteral("图片框6"))->isVisible());
        QVERIFY(shop.control(QStringLiteral("透明标签60"))->isVisible());
        QCOMPARE(shop.text(QStringLiteral("透明标签60")), QStringLiteral("您的打赏是我更新的动力！"));
        QVERIFY(shop.text(QStringLiteral("状态条1_文本")).startsWith(QStringLiteral("岚丰软件-岚丰销售管理系统")));
        QVERIFY(!shop.find<QLabel>(QStringLiteral("图片框6"))->pixmap().isNull());
        // The window is only inspected here; a screenshot is saved, and the test fails if saving
        // does not succeed.
        QVERIFY(shop.saveScreenshot(QStringLiteral("start")));
    }

    void eachButtonShowsItsPageWithoutTabCaptions_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("page");
        // Position n shows page (n - 1) / 2, e.g. 13 gives (13 - 1) / 2 = 6, the purchasing page.
        QTest::newRow("销售出库") << 1 << 0;
        QTest::newRow("仓库管理") << 3 << 1;
        QTest::newRow("客户资料") << 5 << 2;
        QTest::newRow("销售查询") << 7 << 3;
        QTest::newRow("参数设置") << 9 << 4;
        QTest::newRow("统计报表") << 11 << 5;
        QTest::newRow("进货管理") << 13 << 6;
    }
    void eachButtonShowsItsPageWithoutTabCaptions() {
        QFETCH(int, position);
        QFETCH(int, page);
        TestShop shop;
        QCOMPARE(shop.window->OnMainWindowCreated(), MainWindow::Start::Run);
        shop.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shop.window.get()));
        shop.toolbar(position);
        auto* pages = shop.find<QTabWidget>(QStringLiteral("高级选择夹1"));
        QVERIFY(pages->isVisible());
        QCOMPARE(pages->currentIndex(), page);
        // The pages are switched only by the toolbar, so the tab bar stays hidden even while its
        // page is visible.
        QVERIFY(!pages->tabBar()->isVisible());
        QVERIFY(pages->currentWidget()->isVisible());
        shop.toolbar(position); // the same button again shows the same page
        QCOMPARE(pages->currentIndex(), page);
        if (position == 1)
            QVERIFY(shop.saveScreenshot(QStringLiteral("first-page")));
    }

    void otherPositionsOnlyShowThePageControl() {
        TestShop shop;
        QCOMPARE(shop.window->OnMainWindowCreated(), MainWindow::Start::Run);
        shop.window->show();
        auto* pages = shop.find<QTabWidget>(QStringLiteral("高级选择夹1"));
        // Position 4 matches none of the rows above; the page control still appears, and it stays
        // on the first page.
        shop.window->OnToolbarClick(4);
        QVERIFY(pages->isVisible());
        QCOMPARE(pages->currentIndex(), 0);
    }

    void testsSkipTheSingleInstanceCheck() {
        TestShop first;
        TestShop second;
        QCOMPARE(first.window->OnMainWindowCreated(), MainWindow::Start::Run);
        // Both windows start although they run in one process, and the second one gets no message.
        QCOMPARE(second.window->OnMainWindowCreated(), MainWindow::Start::Run);
        QVERIFY(second.prompter.messages.isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
