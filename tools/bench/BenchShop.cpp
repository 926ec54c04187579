/*
 * Builds a benchmark shop in a temporary folder. The constructor creates the schema file and opens
 * a separate connection for bulk seeding. startWindow closes that connection before building the
 * ShopStore, AppContext and real MainWindow, so fillProducts must run before startWindow.
 */
#include "BenchShop.h"

#include "domain/shop/Records.h"
#include "store/EncodedFields.h"
#include "store/Schema.h"
#include "store/Tables.h"
#include "ui/EventPump.h"

#include <cstdio>

BenchShop::BenchShop() {
    QString path = dir.filePath(QStringLiteral("xssj.db"));
    Schema::CreateDatabaseFile(path);
    fill_.Open(path);
}

// The window goes before the context it was built on; ctx is null when startWindow never ran, and
// then no cleanup is done.
BenchShop::~BenchShop() {
    window.reset();
    if (ctx)
        ShutdownCleanup(*ctx);
}

void BenchShop::startWindow() {
    fill_.Close();
    store = std::make_unique<ShopStore>(DatabasePathIn(dir.path()));
    ctx = std::make_unique<AppContext>(*store, dir.path(), clock, prompter);
    window = std::make_unique<MainWindow>(*ctx);
    window->OnMainWindowCreated();
    window->show();
    PumpEventsNow();
}

qint64 BenchShop::measure(const char* what, const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    // The reported time includes pumping events after the action.
    PumpEventsNow();
    qint64 ms = timer.elapsed();
    std::printf("%-50s %6lld ms\n", what, ms);
    std::fflush(stdout);
    return ms;
}

void BenchShop::fillProducts(int products, int categories) {
    // All rows go in one transaction, committed only after both tables are filled.
    TransactionGuard transaction(fill_);
    SqliteTable table;
    table.Open(Tables::kProductCategories, fill_);
    for (int c = 0; c < categories; ++c)
        appendPlainRecord(table, {QStringLiteral("分类%1").arg(c)});
    table.Open(Tables::kProducts, fill_);
    // categories must be positive because of p % categories; p = 95 with 10 categories gives
    // category 5, price 5.5 and stock 105.
    for (int p = 0; p < products; ++p)
        appendRecord(table, Product{QStringLiteral("LFXS-%1").arg(240000000000LL + p),
                                    QStringLiteral("分类%1").arg(p % categories), QStringLiteral("商品%1").arg(p),
                                    QStringLiteral("%1.5").arg(p % 90), QStringLiteral("假"), QStringLiteral("假"),
                                    QString::number(p % 500 + 10), QStringLiteral("备注%1").arg(p % 7)});
    table.Close();
    transaction.commit();
}
