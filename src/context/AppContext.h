#pragma once

#include "domain/ShopStore.h"
#include "util/Clock.h"

#include <QString>

class Prompter;

// Which sections are current; see the toolbar's section entry.
struct PageFlags {
    bool salesBrowserStale = true;
    bool warehouseBrowserLoaded = false;
    bool customersPageLoaded = false;
    bool queryPageEntered = false;
    bool settingsPageFilled = false;
};

// The nine fields of the settings record, read once at start-up.
struct Settings {
    QString password;          // 密码: empty means passwords are off
    QString loginPassword;     // 登录密码 flag
    QString warehousePassword; // 仓库密码 flag
    QString customerPassword;  // 客户密码 flag
    QString queryPassword;     // 查询密码 flag
    QString skin;              // 皮肤
    QString autoBackup;        // 自动备份: date of the last automatic backup, empty = off
    QString backupCycle;       // 备份周期
    QString backupPath;        // 备份路径
};

// What the pages share: the shop's data, the in-memory settings, the page
// flags, the program directory, the clock and the prompter. Created in main()
// (and by each test); pages get it by reference.
class AppContext {
public:
    AppContext(ShopStore& store, QString programDir, Clock& clock, Prompter& prompter);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;
    ~AppContext();

    const QString& databasePath() const { return store.databasePath(); }

    ShopStore& store;
    Settings settings;
    PageFlags flags;
    const QString programDir;
    Clock& clock;
    Prompter& prompter;
    // Name of the single-instance marker; empty (as in tests) skips the check.
    QString singleInstanceName;
    // A problem with xssj.db was told and the file has not opened since.
    bool databaseProblemReported = false;
};

// Where the program keeps xssj.db: beside itself.
QString DatabasePathIn(const QString& programDir);

// Closes the database and every cursor and forgets the in-memory state.
// Nothing is written.
void ShutdownCleanup(AppContext& ctx);
