#pragma once

#include "domain/shop/ShopSettings.h"
#include "domain/shop/ShopStore.h"
#include "util/Clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Prompter;

// Which sections are current; see the toolbar's section entry.
struct PageFlags {
    bool salesBrowserStale = true;
    bool warehouseBrowserLoaded = false;
    bool customersPageLoaded = false;
    bool queryPageEntered = false;
    bool settingsPageFilled = false;
};

// What the pages share: the shop's data, the in-memory settings, the page
// flags, the data folder, the clock and the prompter. Created in main()
// (and by each test); pages get it by reference.
class AppContext {
public:
    AppContext(ShopStore& store, QString dataDir, Clock& clock, Prompter& prompter);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    ~AppContext();

    const QString& databasePath() const { return store.databasePath(); }

    // A page names the tables it shows: whenever a change to one of them
    // commits, markStale runs (the page then reads them again when it is next
    // entered). The store announces the changes; no page sets another's flags.
    void WatchTables(const QStringList& tables, std::function<void()> markStale);

    ShopStore& store;
    Settings settings; // read once at start-up
    PageFlags flags;
    const QString dataDir; // holds xssj.db; backups are offered a place there first
    Clock& clock;
    Prompter& prompter;
    // This computer's own settings (the receipt printer): a per-user file set
    // by main(); beside the database otherwise (tests, tools).
    QString machineSettingsFile;
    // Name of the single-instance marker; empty (as in tests) skips the check.
    QString singleInstanceName;
    // An xssj.db beside the program that was not opened because another
    // account may write there (set by main(); told at start-up).
    QString refusedDatabase;
    // A problem with xssj.db was told and the file has not opened since.
    bool databaseProblemReported = false;

private:
    struct Watcher {
        QStringList tables;
        std::function<void()> markStale;
    };
    std::vector<Watcher> watchers_;
};

// The database file in a data folder.
QString DatabasePathIn(const QString& dataDir);

// Closes the database and every cursor and forgets the in-memory state.
// Nothing is written.
void ShutdownCleanup(AppContext& ctx);
