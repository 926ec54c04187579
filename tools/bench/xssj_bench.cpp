// xssj-bench: the program at shop scale. Generates a shop of years (20,000
// products, 2,000 customers, 20,000 top-ups, 200,000 sales), then times the
// real pages in a shown main window (offscreen works), next to two references
// over the same sales records: the floor (one SELECT of the nine fields plus
// decoding), the raw scan (the same SELECT, values read as bytes) and the literal design (a statement prepared per
// field read and the key digest worked out per value). Usage: QT_QPA_PLATFORM=offscreen xssj-bench [--runs N] [--sales
// N] [--skip-literal] [--trace] [--loads-only]
//        [--reports-only] [--sorts-only]
// --loads-only times the two loads and the floor, and stops; --reports-only
// the same for the reports, --sorts-only for the sorts after a load.
// --trace prints when each operation ran and every pause over 100 ms, on the
// clock "perf record -k CLOCK_MONOTONIC" uses. Every run of an operation that
// reads the sales walks both floors right before it; its ratios are the median
// of the runs' own ratios.

#include "BenchShop.h"
#include "LedgerBench.h"
#include "ShopGenerator.h"

#include "app/AllocatorTuning.h"
#include "domain/imports/ProductImport.h"
#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/sales/SalesLedger.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockTakes.h"
#include "purchases/PurchasesPage.h"
#include "purchases/StockTakeTab.h"
#include "query/QueryPage.h"
#include "sales/SalesPage.h"
#include "store/FieldCodec.h"
#include "store/SqlQuery.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/TreeControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The clock perf records with "-k CLOCK_MONOTONIC", so a trace lines up with a profile.
double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are folded into one double: tv_sec 12 and tv_nsec 500000000 give
    // 12.5.
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// What every thread of this process has run, so far: with several threads at
// work it tells more work from a busier machine.
double processCpuSeconds() {
    timespec used{};
    // The CPU time of all threads is summed, so the difference between two reads can exceed the
    // wall time between them when several cores work at once.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

// Ticks whenever the event loop turns; the longest pause between ticks is the
// longest time the window could not repaint.
class Heartbeat : public QObject {
public:
    // Set from --trace in main; it is static so tick can check it without any reference back to
    // main.
    static inline bool trace = false;

    Heartbeat() {
        // With a 5 ms interval the ticks come about every 5 ms while the loop is free, so a gap
        // far above 5 ms means the loop was blocked for that long.
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }
    // Called right before each timed action, so the gap measured by the first tick starts at this
    // call and earlier idle time is not counted.
    void restart() {
        clock_.start();
        longest_ = 0;
    }
    qint64 longest() {
        // One more tick here counts the stretch from the last timer tick up to now, so a block
        // that ends the action still shows even if no timer fired after it.
        tick();
        return longest_;
    }

private:
    void tick() {
        // QElapsedTimer::restart returns the milliseconds since the last start and starts counting
        // again, so each tick yields the gap since the previous tick.
        const qint64 pause = clock_.restart();
        longest_ = std::max(longest_, pause);
        if (trace && pause > 100)
            std::printf("    pause %lld ms ending at %.3f\n", pause, monotonicSeconds());
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// One line of the final table, filled by measure or appended directly for the bare-transaction and
// floor rows.
struct Row {
    QString name;
    // Median wall-clock milliseconds over the runs.
    qint64 median = 0;
    // The largest event-loop gap over all runs, not a median; rows appended outside measure leave
    // it at 0.
    qint64 longestPause = 0;
    bool versusFloor = false; // shown as ratios to the floors
    // Medians over the runs of each run's time against the floors walked right
    // before it, so a slower moment of the machine weighs on both alike.
    double perFloor = 0, perRaw = 0;
};

// Takes the upper middle for even sizes: {1, 2, 3, 4} gives 3. An empty vector gives 0, which is
// what a row gets when no run had both floors positive.
double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Takes its argument by value, so sorting does not reorder the caller's list of run times.
qint64 medianOf(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// VmHWM is the process's peak resident set in kB; dividing by 1024 gives MB, so "VmHWM: 524288 kB"
// yields 512. Returns -1 when the file cannot be read or has no such line.
qint64 peakMemoryMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    return -1;
}

// The field list is resolved once; its order fixes the column index each per-field callback is
// given.
const QStringList kSalesFields = Tables::fieldsOf(Tables::kSales);

// One SELECT of the nine fields over the sales records, row by row; the
// milliseconds it took, or -1 when perRow counted nothing.
qint64 selectSales(const QString& path, const std::function<qint64(sqlite3_stmt* row, int field)>& perField) {
    // The timer starts before the connection is opened, so the floors include opening, preparing
    // and closing, not just the row walk.
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    // A read-only connection of its own on the file the program uses, separate from the window's
    // store.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QByteArray sql =
        QStringLiteral("SELECT %1 FROM %2").arg(kSalesFields.join(QLatin1Char(',')), Tables::kSales).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    qint64 counted = 0;
    // Every field of every row goes through perField; the running sum keeps the work from being
    // skipped and marks an empty walk with a zero total.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int i = 0; i < kSalesFields.size(); ++i)
            counted += perField(stmt, i);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return counted > 0 ? t.elapsed() : -1;
}

// The floor: every value decoded.
qint64 floorWalk(const QString& path) {
    // The decoded lengths are summed only so selectSales can tell a walk that produced something
    // from an empty one.
    return selectSales(path, [](sqlite3_stmt* row, int field) {
        return FieldCodec::DecodeField(
                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, field))))
            .size();
    });
}

// The raw scan: every value read as bytes, nothing decoded.
qint64 rawScanWalk(const QString& path) {
    return selectSales(path, [](sqlite3_stmt* row, int field) {
        // The text is requested first, so the byte count that follows is for the text form of the
        // value.
        sqlite3_column_text(row, field);
        return qint64(sqlite3_column_bytes(row, field));
    });
}

// The literal design: per field read a statement of its own, prepared afresh,
// and the key's digest recomputed for every value.
qint64 literalWalk(const QString& path) {
    // Timed from open to close, like selectSales, so the comparison with the floors covers the
    // same span.
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // All rowids are collected first by one statement; each value is then fetched by a statement
    // of its own, one per field of each row.
    std::vector<qint64> rowids;
    sqlite3_stmt* ids = nullptr;
    QByteArray idSql = QStringLiteral("SELECT _ROWID_ FROM %1 ORDER BY _ROWID_ ").arg(Tables::kSales).toUtf8();
    sqlite3_prepare_v2(db, idSql.constData(), -1, &ids, nullptr);
    while (sqlite3_step(ids) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(ids, 0));
    sqlite3_finalize(ids);
    qint64 characters = 0;
    for (qint64 rowid : rowids) {
        // Prepares records × fields statements in all: with 200,000 records and nine fields that
        // is 1,800,000 prepares, each also paying for the digest below.
        for (const QString& field : kSalesFields) {
            QByteArray sql =
                QStringLiteral("SELECT %1 FROM %2 WHERE _ROWID_ = %3 ").arg(field, Tables::kSales).arg(rowid).toUtf8();
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            QString stored;
            if (sqlite3_step(stmt) == SQLITE_ROW)
                stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            // The tag is nine uppercased characters of the digest's hex, starting at index 2, and
            // is recomputed inside the innermost loop for every value read.
            const QString tag = FieldCodec::KeyDigestHex(FieldCodec::kKey.toLatin1()).mid(2, 9).toUpper();
            // Only values ending in that tag are decoded and counted; any other value adds nothing
            // to the total.
            if (stored.endsWith(tag))
                characters += FieldCodec::DecodeField(stored).size();
        }
    }
    sqlite3_close(db);
    return characters > 0 ? t.elapsed() : -1;
}

} // namespace

int main(int argc, char** argv) {
    TuneAllocatorForLongLists(); // as the program does
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Three runs unless --runs says otherwise.
    int runs = 3;
    ShopSize size;
    // indexOf must find the flag after the program name at index 0 and with a value after it;
    // --runs 0 or a non-number is clamped up to 1.
    if (int i = args.indexOf(QStringLiteral("--runs")); i > 0 && i + 1 < args.size())
        runs = std::max(1, args[i + 1].toInt());
    if (int i = args.indexOf(QStringLiteral("--sales")); i > 0 && i + 1 < args.size())
        size.sales = args[i + 1].toInt();
    const bool skipLiteral = args.contains(QStringLiteral("--skip-literal"));
    Heartbeat::trace = args.contains(QStringLiteral("--trace"));
    const bool loadsOnly = args.contains(QStringLiteral("--loads-only"));
    const bool reportsOnly = args.contains(QStringLiteral("--reports-only"));
    const bool sortsOnly = args.contains(QStringLiteral("--sorts-only"));
    // Times only the two imports and stops, without loading the query list.
    const bool importsOnly = args.contains(QStringLiteral("--imports-only"));

    BenchShop shop;
    QElapsedTimer generation;
    generation.start();
    // The shop is generated into the BenchShop's own database before anything is timed; generation
    // time is only printed.
    if (!GenerateShop(shop.fillDb(), size)) {
        std::fprintf(stderr, "cannot generate the shop\n");
        return 1;
    }
    // Closed so the file is complete on disk before it is copied and before the floors open it
    // through their own connections.
    shop.fillDb().Close();
    std::printf("shop: %d products, %d customers, %d top-ups, %d sales records (generated in %lld ms)\n", size.products,
                size.customers, size.topUps, size.sales, generation.elapsed());
    std::fflush(stdout);
    const QString path = shop.dir.filePath(QStringLiteral("xssj.db"));
    // The generated file as an existing shop keeps it: no own tables yet.
    const QString legacyCopy = shop.dir.filePath(QStringLiteral("legacy.db"));
    // Copied before GenerateGoodsIn runs below, so legacy.db holds none of what that step writes;
    // MeasureOpening later times opening that copy.
    QFile::copy(path, legacyCopy);
    {
        // The store is scoped so it is destroyed before any timing begins and does not hold the
        // file open.
        ShopStore costs(path);
        if (!costs.OpenFile() || !GenerateGoodsIn(costs)) {
            std::fprintf(stderr, "cannot give the shop its costs\n");
            return 1;
        }
    }

    // The two floors' runs, taken in turns so a slower moment weighs on both alike.
    struct Floors {
        std::vector<qint64> decoding, raw;
    };
    // Alternates one decoding walk and one raw walk per run, so both see the same moments of the
    // machine; used by printFloor and the final table.
    auto floorRuns = [&] {
        Floors floors;
        for (int r = 0; r < runs; ++r) {
            floors.decoding.push_back(floorWalk(path));
            floors.raw.push_back(rawScanWalk(path));
        }
        return floors;
    };
    Heartbeat heartbeat;
    QList<Row> rows;
    // Per run: the floors walked when versusFloor is set, then setup untimed, events pumped, and
    // only the action and the events it posts timed; each run appends one time and at most one
    // pair of ratios.
    auto measure = [&](const QString& name, bool versusFloor, const std::function<void()>& setup,
                       const std::function<void()>& action) {
        std::vector<qint64> times, cpuTimes;
        std::vector<double> perFloor, perRaw;
        qint64 pause = 0;
        for (int r = 0; r < runs; ++r) {
            // -1 for operations not shown against the floors, which keeps their ratio vectors
            // empty.
            const qint64 floorNow = versusFloor ? floorWalk(path) : -1;
            const qint64 rawNow = versusFloor ? rawScanWalk(path) : -1;
            if (setup)
                setup();
            // Events left over from setup are handled before the clock starts, so they are not
            // charged to the action.
            PumpEventsNow();
            heartbeat.restart();
            QElapsedTimer t;
            t.start();
            const double cpuStart = processCpuSeconds();
            if (Heartbeat::trace)
                std::printf("    %s from %.3f\n", qPrintable(name), monotonicSeconds());
            action();
            // Pumping after the action puts the work it posts to the event loop, such as repaints
            // and queued slots, inside the timed span.
            PumpEventsNow();
            if (Heartbeat::trace)
                std::printf("    %s to %.3f\n", qPrintable(name), monotonicSeconds());
            times.push_back(t.elapsed());
            // CPU milliseconds across every thread: 1,500 ms of CPU in a 600 ms run means about
            // two and a half cores were busy.
            cpuTimes.push_back(qint64((processCpuSeconds() - cpuStart) * 1000));
            // A run yields ratios only when both floors gave a positive time: 900 ms after a 300
            // ms floor and a 150 ms raw scan gives 3.00 and 6.00.
            if (floorNow > 0 && rawNow > 0) {
                perFloor.push_back(double(times.back()) / double(floorNow));
                perRaw.push_back(double(times.back()) / double(rawNow));
            }
            // The longest pause kept is the maximum over all runs, not a median.
            pause = std::max(pause, heartbeat.longest());
        }
        // Ratio medians come out as 0 for operations not compared with the floors, since their
        // vectors stay empty.
        rows.append({name, medianOf(times), pause, versusFloor, medianOf(perFloor), medianOf(perRaw)});
        std::printf("  %s: %lld ms (", qPrintable(name), rows.last().median);
        // Each run's own time is printed after the median, so the spread between runs is visible.
        for (qint64 time : times)
            std::printf(" %lld", time);
        std::printf(" ), CPU on every core %lld ms, longest pause %lld ms, peak memory %lld MB", medianOf(cpuTimes),
                    pause, peakMemoryMb());
        if (versusFloor)
            std::printf(", %.2f× the floor, %.2f× the raw scan", rows.last().perFloor, rows.last().perRaw);
        std::printf("\n");
        std::fflush(stdout);
    };

    // Start-up to the window shown, on a context and window of their own.
    measure(QStringLiteral("启动到窗口显示 (start-up)"), false, {}, [&] {
        // The store, context and window are built inside the action, so their construction,
        // ShutdownCleanup and the window's destruction at the end of the lambda all fall inside
        // the timed span.
        SilentPrompter prompter;
        Clock clock;
        ShopStore store(DatabasePathIn(shop.dir.path()));
        AppContext ctx(store, shop.dir.path(), clock, prompter);
        MainWindow window(ctx);
        window.OnMainWindowCreated();
        window.show();
        PumpEventsNow();
        ShutdownCleanup(ctx);
    });

    // From here on every measure works on the single window of the BenchShop.
    shop.startWindow();
    MainWindow& window = *shop.window;
    // Lookups by UTF-8 object name; button casts without checking, so each name passed to it must
    // belong to a QPushButton.
    auto child = [&](const char* name) { return window.findChild<QWidget*>(QString::fromUtf8(name)); };
    auto button = [&](const char* name) { return static_cast<QPushButton*>(child(name)); };
    auto* list = window.findChild<ListControl*>(QStringLiteral("超级列表框_查询"));
    SalesQuery& query = window.queryPage()->query();
    // Since runs is at least 1, both floor vectors have at least one entry for min_element to
    // return.
    auto printFloor = [&] {
        const Floors floors = floorRuns();
        std::printf("floor: %lld ms (fastest %lld ms); raw scan: %lld ms (fastest %lld ms)\n",
                    medianOf(floors.decoding), *std::min_element(floors.decoding.begin(), floors.decoding.end()),
                    medianOf(floors.raw), *std::min_element(floors.raw.begin(), floors.raw.end()));
    };
    // Every report over every record: one read of the sales, then the four
    // views of the sales; then 统计 on each tab that reads the own tables too.
    auto measureReports = [&] {
        window.OnToolbarClick(11);
        // The date range 2000 to 2099 is set before timing, so the reports are not narrowed by the
        // page's default dates.
        static_cast<QDateEdit*>(child("日期框_报表起"))->setDate(QDate(2000, 1, 1));
        static_cast<QDateEdit*>(child("日期框_报表止"))->setDate(QDate(2099, 1, 1));
        auto* views = window.findChild<QTabWidget*>(QStringLiteral("选择夹_报表"));
        // Tab 0 is selected before the first timed click; the other tabs are then selected in
        // turn, each outside its own timing.
        views->setCurrentIndex(0);
        measure(QStringLiteral("统计报表全部视图 (reports, every view)"), true, {},
                [&] { button("按钮_报表统计")->click(); });
        const std::pair<int, const char*> tabs[] = {
            {4, "毛利按日 (profit by day)"}, {5, "进货汇总 (goods in)"}, {6, "库存金额 (stock at cost)"}};
        for (const auto& [tab, name] : tabs) {
            views->setCurrentIndex(tab);
            measure(QStringLiteral("统计报表") + QString::fromUtf8(name), true, {},
                    [&] { button("按钮_报表统计")->click(); });
        }
        // The profit tab is revisited to time the by-category radio; afterwards the radio and tab
        // are put back to by-day and tab 0.
        views->setCurrentIndex(4);
        static_cast<QRadioButton*>(child("单选框_毛利按分类"))->setChecked(true);
        measure(QStringLiteral("统计报表毛利按分类 (profit by category)"), true, {},
                [&] { button("按钮_报表统计")->click(); });
        static_cast<QRadioButton*>(child("单选框_毛利按日"))->setChecked(true);
        views->setCurrentIndex(0);
    };
    // The reports need no loaded query list, so this path runs them right after the window starts
    // and stops.
    if (reportsOnly) {
        measureReports();
        printFloor();
        return 0;
    }
    // A new shop's catalogue of 20,000 products from an Excel workbook: read, previewed and stored, as 确定导入 does.
    auto measureImport = [&] {
        const QString sheet = shop.dir.filePath(QStringLiteral("import.xlsx"));
        int importRun = 0;
        std::vector<qint64> bareImports;
        // Each run imports into the same shop: what the run before added goes first.
        auto largestId = [&](const QString& table, const char* id) {
            shop.store->OpenFile();
            SqlQuery last(shop.store->db,
                          QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(id), table).toUtf8().constData());
            return last.next() ? last.integer(0) : 0;
        };
        // The baselines are taken once, before any import run, so forgetImport always cuts back to
        // the rows present at this point.
        const qint64 products = largestId(Tables::kProducts, "_ROWID_");
        const qint64 categories = largestId(Tables::kProductCategories, "_ROWID_");
        const qint64 moves = largestId(QStringLiteral("xssj_stock_move"), "id");
        auto forgetImport = [&] {
            shop.store->OpenFile();
            shop.store->db.Execute(
                QStringLiteral("DELETE FROM %1 WHERE _ROWID_ > %2").arg(Tables::kProducts).arg(products));
            shop.store->db.Execute(
                QStringLiteral("DELETE FROM %1 WHERE _ROWID_ > %2").arg(Tables::kProductCategories).arg(categories));
            // Stock levels are deleted before the moves, since the levels are selected by their
            // last_move against the same move baseline.
            shop.store->db.Execute(QStringLiteral("DELETE FROM xssj_stock_level WHERE last_move > %1").arg(moves));
            shop.store->db.Execute(QStringLiteral("DELETE FROM xssj_stock_move WHERE id > %1").arg(moves));
        };
        measure(
            QStringLiteral("导入 %1 种商品 (import, .xlsx)").arg(size.products), false,
            [&] {
                // Setup undoes the last run, writes a sheet with a fresh run number and times the
                // bare import here, so none of that counts in the measured import.
                forgetImport();
                LedgerBench::WriteImportSheet(sheet, importRun++, size.products);
                bareImports.push_back(LedgerBench::BareImport(path, sheet));
            },
            [&] {
                QElapsedTimer step;
                step.start();
                QFile file(sheet);
                file.open(QIODevice::ReadOnly);
                // Read, preview and store are timed separately only for the trace; measure records
                // the total of all three.
                const ProductImport::Read read = ProductImport::ReadSheet(file.readAll());
                const qint64 readMs = step.restart();
                const ProductImport::Plan plan = ProductImport::Preview(
                    *shop.store, *read.sheet, ProductImport::GuessColumns(read.sheet->headers), false);
                const qint64 previewMs = step.restart();
                ProductImport::Apply(*shop.store, plan);
                if (Heartbeat::trace)
                    std::printf("    read %lld ms, preview %lld ms, stored %lld ms\n", readMs, previewMs,
                                step.elapsed());
            });
        // rows.last() is the row that measure has just appended for this import.
        const qint64 importMs = rows.last().median;
        // The same through the window: 导入商品, the preview in the dialog, 确定导入.
        window.OnToolbarClick(3);
        // The prompter answers the file dialog with the sheet and, inside the preview dialog,
        // clicks 确定导入 and returns Accepted, so the window's import runs without input.
        shop.prompter.openAnswer = sheet;
        shop.prompter.dialogAnswer = [](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("按钮_确定导入"))->click();
            return int(QDialog::Accepted);
        };
        measure(
            QStringLiteral("导入 %1 种商品，窗口中 (import in the window)").arg(size.products), false,
            [&] {
                forgetImport();
                LedgerBench::WriteImportSheet(sheet, importRun++, size.products);
            },
            [&] { button("按钮_导入商品")->click(); });
        // Cleared so later dialogs are not confirmed automatically.
        shop.prompter.dialogAnswer = {};
        const qint64 bareImportMs = medianOf(bareImports);
        rows.append({QStringLiteral("底线：读同样的格子、一条预编译语句插入 (floor: cells read, one prepared insert)"),
                     bareImportMs, 0, false, 0, 0});
        // max with 1 keeps the division defined when the bare import rounds to 0 ms.
        std::printf("  import %lld ms against its floor %lld ms: %.2f×\n", importMs, bareImportMs,
                    double(importMs) / double(std::max<qint64>(1, bareImportMs)));
    };
    if (importsOnly) {
        measureImport();
        return 0;
    }
    window.OnToolbarClick(7);
    // The query page's dates are widened to 2000 to 2099 before the load is timed.
    static_cast<QDateEdit*>(child("日期框_起"))->setDate(QDate(2000, 1, 1));
    static_cast<QDateEdit*>(child("日期框_止"))->setDate(QDate(2099, 1, 1));
    auto loadAll = [&] { button("按钮23")->click(); };

    measure(QStringLiteral("日期范围载入全部 (date-range load)"), true, {}, loadAll);
    // The row count of the full load is kept for the summary and for the memory line at the end.
    const int listed = list->rowCount();
    static_cast<QLineEdit*>(child("编辑框_查询关键字"))->setText(QStringLiteral("送货上门"));
    measure(QStringLiteral("关键字载入约十分之一 (keyword load)"), true, {}, [&] { button("按钮_查询")->click(); });
    const int keywordRows = list->rowCount();
    if (loadsOnly) {
        printFloor();
        return 0;
    }
    // Each filter uses loadAll as setup, so every run filters the full list rather than the
    // previous run's result.
    if (!sortsOnly) {
        auto* customers = static_cast<QComboBox*>(child("组合框_查询客户"));
        measure(QStringLiteral("客户过滤 (customer filter)"), false, loadAll, [&] {
            customers->setCurrentIndex(0);
            query.FilterByCustomer();
        });
        static_cast<QLineEdit*>(child("编辑框_查询金额起"))->setText(QStringLiteral("10"));
        static_cast<QLineEdit*>(child("编辑框_查询金额止"))->setText(QStringLiteral("100"));
        measure(QStringLiteral("金额过滤 (amount filter)"), false, loadAll, [&] { button("按钮24")->click(); });
        // The method flag is set outside the timing, so only the filter button's work is measured.
        query.setMethodFlag(QStringLiteral("已结"), true);
        measure(QStringLiteral("方式过滤 (method filter)"), false, loadAll, [&] { button("按钮22")->click(); });
    }
    // One full load before the sorts; each sort and each of its runs then works on the list as the
    // previous click left it.
    loadAll();
    measure(QStringLiteral("按日期排序 (sort by date)"), true, {}, [&] { query.OnHeaderClick(1); });
    measure(QStringLiteral("按金额排序 (sort by amount)"), true, {}, [&] { query.OnHeaderClick(7); });
    measure(QStringLiteral("按客户排序 (sort by customer)"), true, {}, [&] { query.OnHeaderClick(2); });
    if (sortsOnly) {
        printFloor();
        return 0;
    }
    // Runs after every load; it measures only the rows on screen, however many are listed.
    measure(QStringLiteral("列宽适配 (column fit)"), false, {}, [&] { list->fitColumnsToContent(); });
    shop.prompter.saveAnswer = shop.dir.filePath(QStringLiteral("export.xls"));
    measure(QStringLiteral("导出全部 (export)"), false, {}, [&] { button("按钮25")->click(); });
    // Taken while the full query list is still shown, before the reports and the other pages run.
    const qint64 memoryWithList = peakMemoryMb();

    measureReports();

    window.OnToolbarClick(3);
    measure(QStringLiteral("仓库显示全部 (warehouse show all)"), false, {}, [&] { button("按钮28")->click(); });
    window.OnToolbarClick(1);
    auto* tree = window.findChild<TreeControl*>(QStringLiteral("树型框_销售"));
    SalesPage& sales = *window.salesPage();
    measure(QStringLiteral("销售页分类点击 (sales category click)"), false, {},
            [&] { sales.browser().OnTreeSelection(tree->topLevelItem(7), true); });
    static_cast<QLineEdit*>(child("编辑框_销售关键字"))->setText(QStringLiteral("商品1999"));
    measure(QStringLiteral("销售页查询 (sales search)"), false, {}, [&] { button("按钮1")->click(); });
    auto* products = window.findChild<ListControl*>(QStringLiteral("超级列表框_销售"));
    QStringList checkoutNumbers;
    // Setup reloads the sales browser and adds one of each product at rows 0, 41, …, 779, so the
    // list needs at least 780 rows; the numbers picked are kept for the service and bare runs.
    measure(
        QStringLiteral("20 行结账 (20-line checkout)"), true,
        [&] {
            sales.browser().LoadSalesBrowser(true);
            checkoutNumbers.clear();
            for (int line = 0; line < 20; ++line) {
                products->setCurrentRow(line * 41);
                checkoutNumbers << products->cell(line * 41, 1);
                sales.browser().OnProductListClick();
                static_cast<QLineEdit*>(child("编辑框_数量"))->setText(QStringLiteral("1"));
                sales.cart().AddToCart();
            }
        },
        [&] {
            // The timed part is only picking customer 0, choosing 现款 and RunCheckout; filling the
            // cart stays in setup.
            auto* customer = static_cast<QComboBox*>(child("组合框_客户"));
            customer->setCurrentIndex(0);
            sales.checkout().OnCustomerPicked(0);
            static_cast<QRadioButton*>(child("单选框_现款"))->setChecked(true);
            sales.checkout().RunCheckout();
        });
    const qint64 windowCheckoutMs = rows.last().median;
    // The same sale through the service alone: the statements and the ledger, without the window's part.
    Sale twenty{QStringLiteral("2026年12月13日"), QStringLiteral("零售客户"), QStringLiteral("已结"), {}};
    // Built from the numbers recorded by the last checkout setup, so the service writes the same
    // products as the window did.
    for (const QString& number : checkoutNumbers)
        twenty.lines.push_back({number, QStringLiteral("商品"), QStringLiteral("2.5"), QStringLiteral("1"),
                                QStringLiteral("2.5"), QString()});
    measure(QStringLiteral("结账服务，含库存流水 (checkout service, ledger written)"), false, {},
            [&] { SalesLedger::Checkout(*shop.store, twenty); });
    const qint64 checkoutMs = rows.last().median;
    std::vector<qint64> bare;
    // The bare checkouts run outside measure, on the database file directly, once per run.
    for (int r = 0; r < runs; ++r)
        bare.push_back(LedgerBench::BareCheckout(path, checkoutNumbers));
    const qint64 bareMs = medianOf(bare);
    rows.append(
        {QStringLiteral("裸事务：同样语句的 20 行结账 (bare transaction, same statements)"), bareMs, 0, false, 0, 0});
    std::printf(
        "  20-line checkout %lld ms in the window, %lld ms in the service, against its bare transaction %lld ms: "
        "%.2f× (service), %.2f× (window)\n",
        windowCheckoutMs, checkoutMs, bareMs, double(checkoutMs) / double(std::max<qint64>(1, bareMs)),
        double(windowCheckoutMs) / double(std::max<qint64>(1, bareMs)));
    // A 100-line delivery through the service against the bare transaction of its statements.
    Supplier supplier{0, QStringLiteral("测速供应商"), {}, {}, {}, {}, false};
    // The delivery below reads supplier.id after Add, so it uses whatever id Add leaves in the
    // struct.
    Suppliers::Add(*shop.store, supplier);
    Purchases::Draft delivery{Purchases::Kind::kDelivery, supplier.id, QStringLiteral("2026-12-13"), true, {}, {}};
    QStringList deliveryNumbers;
    for (int line = 0; line < 100 && line * 7 < products->rowCount(); ++line) {
        deliveryNumbers << products->cell(line * 7, 1);
        delivery.lines.push_back(
            {deliveryNumbers.last(), QStringLiteral("商品"), 1, 1, std::nullopt, std::nullopt, std::nullopt});
    }
    measure(QStringLiteral("100 行进货单保存 (100-line delivery saved)"), false, {},
            [&] { Purchases::Save(*shop.store, delivery); });
    const qint64 deliveryMs = rows.last().median;
    std::vector<qint64> bareDeliveries;
    for (int r = 0; r < runs; ++r)
        bareDeliveries.push_back(LedgerBench::BareDelivery(path, deliveryNumbers));
    const qint64 bareDeliveryMs = medianOf(bareDeliveries);
    rows.append({QStringLiteral("裸事务：同样语句的 100 行进货 (bare transaction, same statements)"), bareDeliveryMs, 0,
                 false, 0, 0});
    std::printf("  100-line delivery %lld ms against its bare transaction %lld ms: %.2f×\n", deliveryMs, bareDeliveryMs,
                double(deliveryMs) / double(std::max<qint64>(1, bareDeliveryMs)));
    // A count of every product, each counted one more than kept, applied from its tab.
    window.OnToolbarClick(13);
    auto* goodsTabs = window.findChild<QTabWidget*>(QStringLiteral("选择夹_进货"));
    goodsTabs->setCurrentIndex(3);
    qint64 takeId = 0;
    auto startCount = [&] {
        // takeId is 0 when Start returns no take.
        const std::optional<StockTake> take = StockTakes::Start(*shop.store, QString(), false, QString());
        takeId = take ? take->id : 0;
        // Every line of the new take is counted one above what is expected, so applying it changes
        // the stock of each product.
        SqlQuery counted(shop.store->db,
                         "UPDATE xssj_stocktake_line SET counted = expected + 1 WHERE stocktake_id = ?");
        counted.bind(1, takeId).run();
        // The tab reloads and shows the new take, so the button below applies that take.
        window.purchasesPage()->stockTake().Load();
        window.purchasesPage()->stockTake().ShowTake(takeId);
    };
    // askAnswer true answers the apply confirmation with yes; it is set back to false right after.
    shop.prompter.askAnswer = true;
    std::vector<qint64> bareTakes;
    measure(
        QStringLiteral("盘点 %1 种商品应用 (count applied, every product)").arg(size.products), false,
        [&] {
            startCount();
            // The bare transaction runs on the take just started, before the window applies it, so
            // both work on the same take.
            bareTakes.push_back(LedgerBench::BareStockTake(path, takeId));
        },
        [&] { button("按钮_应用盘点")->click(); });
    shop.prompter.askAnswer = false;
    const qint64 takeWindowMs = rows.last().median;
    // startCount as setup gives each service run a fresh take to apply.
    measure(QStringLiteral("盘点应用服务 (count applied, the service)"), false, startCount,
            [&] { StockTakes::Apply(*shop.store, takeId, false); });
    const qint64 takeMs = rows.last().median;
    const qint64 bareTakeMs = medianOf(bareTakes);
    rows.append(
        {QStringLiteral("裸事务：同样语句的盘点应用 (bare transaction, same statements)"), bareTakeMs, 0, false, 0, 0});
    std::printf("  count applied %lld ms (%lld ms in the window) against its bare transaction %lld ms: %.2f×\n", takeMs,
                takeWindowMs, bareTakeMs, double(takeMs) / double(std::max<qint64>(1, bareTakeMs)));
    // The import baselines are read here, after the checkouts, deliveries and counts above have
    // added to the shop.
    measureImport();
    // MeasureOpening is given measure with versusFloor fixed to false, so its rows carry no
    // ratios.
    LedgerBench::MeasureOpening(legacyCopy, shop.dir.path(),
                                [&](const QString& name, const std::function<void()>& setup,
                                    const std::function<void()>& action) { measure(name, false, setup, action); });

    // The last product's code: the lookup walks every product record.
    auto* code = static_cast<QLineEdit*>(child("编辑框_条码"));
    // The code is the base number plus the last product's index: with 20,000 products it reads
    // lfxs-240000019999.
    code->setText(QStringLiteral("lfxs-%1").arg(240000000000LL + size.products - 1));
    // The scanned text is turned into the stored number form that Find looks up.
    const QString lastNumber = ProductCatalogue::StoredNumber(code->text());
    measure(QStringLiteral("扫码查找 (scan lookup, last of the products)"), false, {},
            [&] { ProductCatalogue::Find(*shop.store, lastNumber); });
    // Setup empties the cart, so each run adds the scanned product to an empty cart.
    measure(
        QStringLiteral("扫码加入购物车 (scan into the cart, every product listed)"), false,
        [&] { sales.cart().ClearCart(); }, [&] { emit code->returnPressed(); });
    // Clearing the flag before each run makes every entry load the customers page as if for the
    // first time.
    measure(
        QStringLiteral("进入客户资料 (enter customers page)"), false,
        [&] { shop.ctx->flags.customersPageLoaded = false; }, [&] { window.OnToolbarClick(5); });

    // The floors for the table are walked once more after every operation; the literal walk runs a
    // single time and is not repeated.
    const Floors floors = floorRuns();
    const qint64 floor = medianOf(floors.decoding);
    const qint64 raw = medianOf(floors.raw);
    const qint64 literal = skipLiteral ? -1 : literalWalk(path);
    const qint64 memory = peakMemoryMb();

    std::printf("\nlisted %d rows by date range, %d by keyword; median of %d runs, ratios to the floors walked right "
                "before each run\n\n",
                listed, keywordRows, runs);
    std::printf("| operation | median ms | × floor | × raw scan | longest pause ms |\n|---|---:|---:|---:|---:|\n");
    auto ratio = [](const Row& r, double paired) {
        // Rows not compared with the floors get empty ratio cells.
        return r.versusFloor ? QString::number(paired, 'f', 2) : QString();
    };
    for (const Row& r : rows)
        std::printf("| %s | %lld | %s | %s | %lld |\n", qPrintable(r.name), r.median, qPrintable(ratio(r, r.perFloor)),
                    qPrintable(ratio(r, r.perRaw)), r.longestPause);
    // The floor row's raw-scan ratio is floor over raw: 400 ms against 100 ms prints 4.00.
    std::printf("| floor: one SELECT + decoding, %d records | %lld | 1.00 | %.2f | |\n", size.sales, floor,
                raw > 0 ? double(floor) / raw : 0.0);
    std::printf("| raw scan: one SELECT, values as bytes, %d records | %lld | %.2f | 1.00 | |\n", size.sales, raw,
                floor > 0 ? double(raw) / floor : 0.0);
    if (literal >= 0)
        std::printf("| literal design: statement and digest per read | %lld | %.2f | %.2f | |\n", literal,
                    double(literal) / floor, raw > 0 ? double(literal) / raw : 0.0);
    std::printf("\npeak resident memory: %lld MB (%lld MB with the %d-row list shown)\n", memory, memoryWithList,
                listed);
    // rows[1] is the date-range load, since start-up is row 0 and the load is the next row
    // appended on this path.
    if (literal >= 0 && !rows.isEmpty())
        std::printf("date-range load is %.1f× faster than the literal design's walk\n",
                    double(literal) / std::max<qint64>(1, rows[1].median));
    return 0;
}
