/*
 * Connects the context to the shop store through three callbacks. Reopen results raise or clear
 * the database problem report, committed changes mark watching pages stale, and stock times come
 * from the program's clock. The destructor undoes all three.
 */
#include "AppContext.h"

#include "DatabaseProblem.h"

#include <QDir>

AppContext::AppContext(ShopStore& store, QString dataDir, Clock& clock, Prompter& prompter)
    : store(store), dataDir(std::move(dataDir)), clock(clock), prompter(prompter),
      machineSettingsFile(QDir(this->dataDir).filePath(QStringLiteral("machine.ini"))) {
    store.reopened = [this](bool reached) {
        if (reached)
            databaseProblemReported = false;
        else
            ReportUnreachableDatabase(*this);
    };
    store.changed = [this](const QString& table) {
        for (const Watcher& watcher : watchers_)
            if (watcher.tables.contains(table))
                watcher.markStale();
    };
    // Stock movements are dated by the program's clock.
    store.now = [this] { return this->clock.now(); };
}

// The callbacks capture this, so they are removed before the context goes, and the store's clock
// falls back to system time.
AppContext::~AppContext() {
    store.reopened = nullptr;
    store.changed = nullptr;
    store.now = [] { return QDateTime::currentDateTime(); };
}

void AppContext::WatchTables(const QStringList& tables, std::function<void()> markStale) {
    watchers_.push_back({tables, std::move(markStale)});
}

QString DatabasePathIn(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("xssj.db"));
}

void ShutdownCleanup(AppContext& ctx) {
    ctx.store.CloseAll();
    ctx.settings = Settings();
}
