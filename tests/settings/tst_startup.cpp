/*
 * Drives the main window's start-up through TestShop, which provides a scratch data folder holding
 * a database, settings rows and a scripted prompter that records every input dialog and message
 * box. Each test seeds settings or damages the database file, queues prompter answers, then calls
 * OnMainWindowCreated. It then checks the returned Start value, the dialogs and messages recorded,
 * and the files left on disk. Section-password tests also click toolbar positions and read the tab
 * widget and the context's page flags to see which entry steps ran. cleanup runs after every test
 * to undo any skin applied.
 */
#include "support/TestShop.h"

#include "domain/shop/ShopLock.h"
#include "domain/shop/ShopStore.h"

#include "settings/SkinCatalog.h"
#include "settings/SkinEngine.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Lets QTest columns and QFETCH carry std::optional<QString>. In these rows a present value is a
// typed answer and std::nullopt is a cancelled dialog.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Start = MainWindow::Start;

// Counts rows through a read-only connection, so checking a file never changes it. Returns -1 when
// the file won't open, the SQL won't prepare or no row comes back. The table text is pasted into
// the SQL as is, so callers pass "table WHERE condition" to count only matching rows, as the
// trigger and version checks do.
int recordCount(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    int count = -1;
    // Without SQLITE_OPEN_CREATE a missing file fails to open instead of becoming an empty
    // database, so an absent backup reads as -1, not 0.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        QByteArray sql = QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        // sqlite3_finalize accepts a null statement, so this is reached whether or not prepare
        // succeeded.
        sqlite3_finalize(stmt);
    }
    // Reached even when open failed, since SQLite can hand back a handle on failure that still has
    // to be closed; closing null does nothing.
    sqlite3_close(db);
    return count;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, each data row included.
    void cleanup() {
        // Skins change the whole application; put the look back for the next test.
        SkinEngine engine;
        // Applies skin 1 and then detaches it, so no skin stays attached for the next test.
        engine.ApplySkin(1, 0, 0);
        engine.SkinDetach();
    }

    // Rows give the stored password, the login flag, the queued answers, and the expected counts
    // of password dialogs and error messages, plus whether start-up runs. The first three rows
    // show that the prompt appears only with a password set and the flag exactly 真.
    void loginPrompt_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("runs");
        QTest::newRow("no password, flag set: no prompt") << ""
                                                          << "真" << QList<std::optional<QString>>{} << 0 << 0 << true;
        QTest::newRow("flag off: no prompt") << "pw"
                                             << "假" << QList<std::optional<QString>>{} << 0 << 0 << true;
        QTest::newRow("flag empty: no prompt") << "pw"
                                               << "" << QList<std::optional<QString>>{} << 0 << 0 << true;
        QTest::newRow("right at once") << "pw"
                                       << "真" << QList<std::optional<QString>>{QString("pw")} << 1 << 0 << true;
        // Each wrong answer gives one error and a fresh prompt: three answers with two misses make
        // 3 prompts and 2 errors. "PW" failing shows the comparison is case-sensitive.
        QTest::newRow("wrong, wrong, right")
            << "pw"
            << "真" << QList<std::optional<QString>>{QString("x"), QString("PW"), QString("pw")} << 3 << 2 << true;
        // The stored password ends in two spaces. Typing "a b" fails, so the answer is not
        // trimmed: 2 prompts, 1 error.
        QTest::newRow("trailing spaces must be typed")
            << "a b  "
            << "真" << QList<std::optional<QString>>{QString("a b"), QString("a b  ")} << 2 << 1 << true;
        // A cancelled dialog ends start-up with LoginCancelled after one prompt and no error
        // message.
        QTest::newRow("cancel ends the program")
            << "pw"
            << "真" << QList<std::optional<QString>>{std::nullopt} << 1 << 0 << false;
    }
    void loginPrompt() {
        QFETCH(QString, password);
        QFETCH(QString, flag);
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(int, prompts);
        QFETCH(int, errors);
        QFETCH(bool, runs);
        TestShop shop;
        // A cycle of "0" backs up on every start, as automaticBackupCycles shows, so this folder
        // must end up with exactly one file.
        QDir().mkpath(shop.dataDir() + QStringLiteral("/备份"));
        shop.setSettings({{"密码", password},
                          {"登录密码", flag},
                          {"自动备份", "2024年3月1日"},
                          {"备份周期", "0"},
                          {"备份路径", shop.dataDir() + QStringLiteral("/备份")}});
        // Answers are queued before start-up and used one per input dialog, in order.
        for (const auto& a : answers)
            shop.prompter.answerInput(a);
        QCOMPARE(shop.window->OnMainWindowCreated(), runs ? Start::Run : Start::LoginCancelled);
        QCOMPARE(shop.prompter.inputs.size(), prompts);
        for (const auto& input : shop.prompter.inputs) {
            QCOMPARE(input.prompt, QStringLiteral("请输入登录密码"));
            QCOMPARE(input.title, QStringLiteral("岚丰销售管理系统"));
            // Every prompt must be a password-mode input with the same prompt text and title.
            QVERIFY(input.password);
        }
        QCOMPARE(shop.prompter.messages.size(), errors);
        for (const auto& m : shop.prompter.messages) {
            QCOMPARE(m.text, QStringLiteral("密码错误，请重新输入！"));
            QCOMPARE(m.icon, MessageIcon::Error);
            QCOMPARE(m.caption, QStringLiteral("信息："));
        }
        // One automatic backup check, whatever happened at the prompt.
        QCOMPARE(QDir(shop.dataDir() + QStringLiteral("/备份")).entryList(QDir::Files).size(), 1);
    }

    // Rows give the toolbar position, the settings field guarding that section, its value, the
    // expected prompt text, one queued answer, the tab index shown afterwards and whether entry
    // steps ran. Positions 1, 3, 5, 7 and 9 show tabs 0 to 4 when entry succeeds.
    void sectionPasswords_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("flag"); // settings field of the section
        QTest::addColumn<QString>("flagValue");
        QTest::addColumn<QString>("prompt"); // empty: no prompt expected
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("page");     // page shown afterwards
        QTest::addColumn<bool>("entered"); // entry steps ran
        QTest::newRow("warehouse, flag off") << 3 << "仓库密码"
                                             << "假"
                                             << "" << std::optional<QString>() << 1 << true;
        QTest::newRow("warehouse, right")
            << 3 << "仓库密码"
            << "真"
            << "您要访问的是仓库管理，请输入密码！" << std::optional<QString>("pw") << 1 << true;
        // A wrong answer leaves tab 0 showing and warehouseBrowserLoaded false.
        QTest::newRow("warehouse, wrong")
            << 3 << "仓库密码"
            << "真"
            << "您要访问的是仓库管理，请输入密码！" << std::optional<QString>("nope") << 0 << false;
        // Cancel also leaves tab 0, yet entered is expected true, so cancelling does not leave the
        // flag false the way a wrong answer does.
        QTest::newRow("warehouse, cancel")
            << 3 << "仓库密码"
            << "真"
            << "您要访问的是仓库管理，请输入密码！" << std::optional<QString>() << 0 << true;
        QTest::newRow("customers, right")
            << 5 << "客户密码"
            << "真"
            << "您要访问的是客户资料，请输入密码" << std::optional<QString>("pw") << 2 << true;
        QTest::newRow("customers, wrong")
            << 5 << "客户密码"
            << "真"
            << "您要访问的是客户资料，请输入密码" << std::optional<QString>("x") << 0 << false;
        QTest::newRow("query, right") << 7 << "查询密码"
                                      << "真"
                                      << "您要访问的是销售查询，请输入密码" << std::optional<QString>("pw") << 3
                                      << true;
        QTest::newRow("query, empty flag") << 7 << "查询密码"
                                           << ""
                                           << "" << std::optional<QString>() << 3 << true;
        // Position 9 prompts even with 假, so the field given in this row and the next is not what
        // decides it.
        QTest::newRow("settings always asks")
            << 9 << "仓库密码"
            << "假"
            << "您要访问的是参数设置，请输入密码" << std::optional<QString>("pw") << 4 << true;
        QTest::newRow("settings, cancel")
            << 9 << "仓库密码"
            << "假"
            << "您要访问的是参数设置，请输入密码" << std::optional<QString>() << 0 << true;
        // Position 1 never prompts, even with 真, and shows tab 0.
        QTest::newRow("sales never asks") << 1 << "仓库密码"
                                          << "真"
                                          << "" << std::optional<QString>() << 0 << true;
    }
    void sectionPasswords() {
        QFETCH(int, position);
        QFETCH(QString, flag);
        QFETCH(QString, flagValue);
        QFETCH(QString, prompt);
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, page);
        QFETCH(bool, entered);
        TestShop shop;
        // The password is always "pw", and only the row's own flag field is set beside it.
        shop.setSettings({{"密码", "pw"}, {flag, flagValue}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        // The tab widget's isVisible check below holds only once its window is shown.
        shop.window->show();
        // One answer is queued before the click; rows that expect no prompt leave it unused.
        shop.prompter.answerInput(answer);
        shop.toolbar(position);
        auto* pages = shop.find<QTabWidget>(QStringLiteral("高级选择夹1"));
        QVERIFY(pages->isVisible());
        QCOMPARE(pages->currentIndex(), page);
        QCOMPARE(shop.prompter.inputs.size(), prompt.isEmpty() ? 0 : 1);
        if (!prompt.isEmpty()) {
            QCOMPARE(shop.prompter.inputs[0].prompt, prompt);
            QCOMPARE(shop.prompter.inputs[0].title, QStringLiteral("岚丰销售管理系统"));
            QVERIFY(shop.prompter.inputs[0].password);
        }
        // Only a present answer other than "pw", at a section that prompts, counts as wrong.
        // Cancels and unprompted rows expect no message. This warning differs in text and icon
        // from the login error.
        const bool wrong = answer && *answer != QStringLiteral("pw") && !prompt.isEmpty();
        QCOMPARE(shop.prompter.messages.size(), wrong ? 1 : 0);
        if (wrong) {
            QCOMPARE(shop.prompter.lastMessage().text, QStringLiteral("密码错误！"));
            QCOMPARE(shop.prompter.lastMessage().icon, MessageIcon::Warning);
        }
        const PageFlags& f = shop.ctx->flags;
        // Each position's entry steps leave a different mark in ctx->flags. For position 1 success
        // means the sales browser is no longer stale, hence the negation. Position 9 falls through
        // to the settings flag.
        bool ran = position == 1   ? !f.salesBrowserStale
                   : position == 3 ? f.warehouseBrowserLoaded
                   : position == 5 ? f.customersPageLoaded
                   : position == 7 ? f.queryPageEntered
                                   : f.settingsPageFilled;
        QCOMPARE(ran, entered);
    }

    // With no password stored, no section prompts even with every flag 真. After clicking through
    // all positions, the last one, tab 4, is showing.
    void noPasswordMeansNoPromptAnywhere() {
        TestShop shop;
        shop.setSettings({{"仓库密码", "真"}, {"客户密码", "真"}, {"查询密码", "真"}, {"登录密码", "真"}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        for (int position : {1, 3, 5, 7, 9})
            shop.toolbar(position);
        QCOMPARE(shop.prompter.inputs.size(), 0);
        QCOMPARE(shop.find<QTabWidget>(QStringLiteral("高级选择夹1"))->currentIndex(), 4);
    }

    // Start reads the password once. Changing the stored value afterwards leaves the old one in
    // force, so "old" still opens settings with no message.
    void inMemoryPasswordStaysUntilTheNextStart() {
        TestShop shop;
        shop.setSettings({{"密码", "old"}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        shop.setSettings({{"密码", "new"}}); // as saving on the settings page does
        shop.prompter.answerInput(QStringLiteral("old"));
        shop.toolbar(9);
        QCOMPARE(shop.find<QTabWidget>(QStringLiteral("高级选择夹1"))->currentIndex(), 4);
        QCOMPARE(shop.prompter.messages.size(), 0);
    }

    // Rows give how the file is damaged and a fragment the warning must contain.
    void databaseProblemsAreReportedOnce_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("missing") << "remove"
                                 << "找不到数据库文件";
        QTest::newRow("not a database") << "junk"
                                        << "不是数据库文件";
        QTest::newRow("a table missing") << "drop"
                                         << "缺少数据表：充值记录";
#ifndef Q_OS_WIN
        // Opening a FIFO blocks until someone writes to it: the start must not hang.
        QTest::newRow("a FIFO") << "fifo"
                                << "不是普通文件";
#endif
    }
    // Each damage must give exactly one warning naming the native path while start still returns
    // Run. Clicking every section afterwards must add no further message.
    void databaseProblemsAreReportedOnce() {
        QFETCH(QString, damage);
        QFETCH(QString, fragment);
        TestShop shop;
        const QString path = shop.databasePath();
        if (damage == QStringLiteral("remove")) {
            QFile::remove(path);
        } else if (damage == QStringLiteral("junk")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 3000 bytes of 'j' lack the SQLite header, so the file is not a database.
            f.write(QByteArray(3000, 'j'));
#ifndef Q_OS_WIN
        } else if (damage == QStringLiteral("fifo")) {
            QFile::remove(path);
            // Replaces the database with a named pipe at the same path, readable and writable only
            // by the owner.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
        } else {
            // The "drop" row removes one table through the program's own SqliteDB.
            SqliteDB db;
            QVERIFY(db.Open(path) && db.Execute(QStringLiteral("DROP TABLE 充值记录")));
        }
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QVERIFY2(shop.prompter.lastMessage().text.contains(fragment), qPrintable(shop.prompter.lastMessage().text));
        QVERIFY(shop.prompter.lastMessage().text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(shop.prompter.lastMessage().icon, MessageIcon::Warning);
        for (int position : {1, 3, 5, 7, 9})
            shop.toolbar(position);
        QCOMPARE(shop.prompter.messages.size(), 1);
        // The check must not recreate a missing file.
        if (damage == QStringLiteral("remove"))
            QVERIFY(!QFile::exists(path));
    }

    void aFileWithCodeOfItsOwnOpensOnlyRebuilt_data() {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("rebuilt") << true;
        QTest::newRow("refused: the program ends") << false;
    }
    // A trigger stored in the file must be named in a question before anything runs. Agreeing
    // rebuilds the file without it and keeps a safety copy; refusing ends start-up and leaves the
    // file as it was.
    void aFileWithCodeOfItsOwnOpensOnlyRebuilt() {
        QFETCH(bool, agreed);
        TestShop shop;
        shop.addRecord(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
        // The trigger would empty the products table on every sale insert, which the sale added
        // after a rebuild tests.
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER 清空 AFTER INSERT ON 销售记录 BEGIN "
                                                          "DELETE FROM 商品信息; END"));
        // Queues the yes/no reply to the rebuild question.
        shop.prompter.answerQuestion(agreed);
        QCOMPARE(shop.window->OnMainWindowCreated(), agreed ? Start::Run : Start::LoginCancelled);
        // value(0) gives an empty message if none was recorded, so the contains check fails
        // cleanly instead of indexing out of range.
        const QString question = shop.prompter.messages.value(0).text;
        QVERIFY2(question.contains(QStringLiteral("触发器“清空”")), qPrintable(question));
        // The safety copy's name embeds one fixed timestamp, so this relies on the shop reporting
        // that same moment.
        const QString safetyCopy = QDir(shop.dataDir()).filePath(QStringLiteral("重建前_20240315_143005_xssj.db"));
        QCOMPARE(QFile::exists(safetyCopy), agreed);
        // Refused, the file is as it was; rebuilt, a stored sale runs nothing.
        QCOMPARE(recordCount(shop.databasePath(), QStringLiteral("sqlite_master WHERE type = 'trigger'")),
                 agreed ? 0 : 1);
        if (agreed) {
            QVERIFY2(shop.prompter.lastMessage().text.startsWith(QStringLiteral("数据库文件已重建")),
                     qPrintable(shop.prompter.lastMessage().text));
            // The safety copy still holds the trigger, so it keeps the file's content from before
            // the rebuild.
            QCOMPARE(recordCount(safetyCopy, QStringLiteral("sqlite_master WHERE type = 'trigger'")), 1);
            shop.addRecord(Tables::kSales, {"2024年3月15日", "散客", "A1", "苹果", "5", "1", "5", "", "已结"});
            QCOMPARE(recordCount(shop.databasePath(), Tables::kProducts), 1);
        }
    }

    // The xssj.db left beside a program whose folder others may write is named, with where the data is instead.
    void aRefusedDatabaseIsToldWithBothPaths() {
        // Setting refusedDatabase before start stands for a file found and not used.
        TestShop shop;
        const QString refused = QDir(shop.dataDir()).filePath(QStringLiteral("共享/xssj.db"));
        shop.ctx->refusedDatabase = refused;
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.prompter.messages.size(), 1);
        const QString told = shop.prompter.messages[0].text;
        QVERIFY2(told.contains(QDir::toNativeSeparators(refused)) &&
                     told.contains(QDir::toNativeSeparators(shop.databasePath())),
                 qPrintable(told));
        QCOMPARE(shop.prompter.messages[0].icon, MessageIcon::Warning);
    }

    // Names in left are removed at start. Each kept name differs from them in one way: no leading
    // dot, another suffix, or a capital R. The test therefore needs the match to be exact and
    // case-sensitive.
    void partsLeftByAKilledWriteGoAtStart() {
        TestShop shop;
        const QDir folder(shop.dataDir());
        const QStringList left{".xssj-rebuild-1x9z.part", ".xssj-rebuild-1x9z.part-journal", ".xssj-backup-k2.part"};
        const QStringList kept{"xssj-backup-k2.part", ".xssj-notes.txt", ".xssj-Rebuild-1.part"};
        for (const QString& name : left + kept) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        for (const QString& name : left)
            QVERIFY2(!folder.exists(name), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(folder.exists(name), qPrintable(name));
    }

    // A newer program's own tables: the version named, the program ends, the file untouched.
    void aNewerProgramsFileEndsTheProgram() {
        TestShop shop;
        // PrepareOwnTables creates the version table, which the UPDATE then sets to version 99,
        // program 9.9.
        ShopStore(shop.databasePath()).PrepareOwnTables();
        executeOnFile(shop.databasePath(), QStringLiteral("UPDATE xssj_version SET version = 99, program = '9.9'"));
        // Start ends with LoginCancelled and one error naming both numbers; the version row must
        // still read 99 afterwards.
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::LoginCancelled);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QCOMPARE(shop.prompter.messages[0].icon, MessageIcon::Error);
        const QString told = shop.prompter.messages[0].text;
        QVERIFY2(told.contains(QStringLiteral("第 99 版")) && told.contains(QStringLiteral("9.9")), qPrintable(told));
        QCOMPARE(recordCount(shop.databasePath(), QStringLiteral("xssj_version WHERE version = 99")), 1);
    }

    // xssj-admin writing into the shop: the program does not open it meanwhile, and says who holds it.
    void aShopTheAdminToolWritesIsNotOpened() {
        TestShop shop;
        // take() must report kTaken first, so the window finds the lock already held and returns
        // AnotherCopy.
        ShopLock tool(shop.databasePath());
        QCOMPARE(tool.take(), ShopLock::Outcome::kTaken);
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::AnotherCopy);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QVERIFY2(shop.prompter.messages[0].text.contains(QStringLiteral("正由")),
                 qPrintable(shop.prompter.messages[0].text));
    }

    // Returns stored before their ties, where the remark fitted several records: the operator is told.
    void returnsTiedByGuessAreTold() {
        // Two identical sales on one day and a return whose remark names that day mean the remark
        // fits two records. Start-up must report that 1 such return in a single information
        // message.
        TestShop shop;
        const QStringList sold{"2024年3月1日", "零售客户", "A1", "苹果", "5", "1", "5", "", "已结"};
        shop.addRecord(Tables::kSales, sold);
        shop.addRecord(Tables::kSales, sold);
        shop.addRecord(Tables::kSales, {"2024年3月2日", "零售客户", "A1", "苹果", "5", "-1", "-5",
                                        "退货（原单：2024年3月1日）", "已结"});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QCOMPARE(shop.prompter.messages[0].icon, MessageIcon::Information);
        QVERIFY2(shop.prompter.messages[0].text.startsWith(QStringLiteral("1 条以前的退货记录")),
                 qPrintable(shop.prompter.messages[0].text));
    }

    void soundDatabaseGivesNoMessage() {
        TestShop shop;
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.prompter.messages.size(), 0);
    }

    // Rows give the stored skin text and the skin expected attached: "3" and "129" attach as
    // given, while "0", "130" and empty attach none.
    void storedSkinIsAppliedAtStart_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("attached");
        QTest::newRow("third") << "3" << 3;
        QTest::newRow("last") << "129" << 129;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("beyond") << "130" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void storedSkinIsAppliedAtStart() {
        QFETCH(QString, skin);
        QFETCH(int, attached);
        TestShop shop;
        shop.setSettings({{"皮肤", skin}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.window->skins().attached(), attached);
        // loaded() must be true exactly when some skin is attached.
        QCOMPARE(shop.window->skins().loaded(), attached != 0);
        // With a skin attached, the application palette's window colour must match the catalog
        // palette for that number.
        if (attached)
            QCOMPARE(QApplication::palette().color(QPalette::Window),
                     SkinCatalog::Palette(attached).color(QPalette::Window));
        shop.window->skins().SkinDetach();
    }

    // Cycle codes, from the row names: "0" every start, "1" three days, "2" seven, "3" fifteen,
    // "4" thirty. With cycle "1", a backup three days back copies and stores the shop's current
    // day, while two days back leaves everything. Fourteen days under "3" is too soon. An
    // unparsable date counts as elapsed, an empty date with "0" means off, and the unknown cycle
    // "7" does nothing.
    void automaticBackupCycles_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("3 days, 3 days ago") << "2024年3月12日"
                                            << "1" << true << "2024年3月15日";
        QTest::newRow("3 days, 2 days ago") << "2024年3月13日"
                                            << "1" << false << "2024年3月13日";
        QTest::newRow("7 days, 7 days ago") << "2024年3月8日"
                                            << "2" << true << "2024年3月15日";
        QTest::newRow("15 days, 14 days ago") << "2024年3月1日"
                                              << "3" << false << "2024年3月1日";
        QTest::newRow("30 days, long ago") << "2023年1月1日"
                                           << "4" << true << "2024年3月15日";
        QTest::newRow("every start keeps the date") << "2024年3月15日"
                                                    << "0" << true << "2024年3月15日";
        QTest::newRow("not a date counts as elapsed") << "很久以前"
                                                      << "4" << true << "2024年3月15日";
        QTest::newRow("off") << ""
                             << "0" << false << "";
        QTest::newRow("unknown cycle") << "2020年1月1日"
                                       << "7" << false << "2020年1月1日";
    }
    void automaticBackupCycles() {
        QFETCH(QString, last);
        QFETCH(QString, cycle);
        QFETCH(bool, copied);
        QFETCH(QString, storedAfter);
        TestShop shop;
        shop.addRecord(Tables::kSales, {"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "", "已结"});
        const QString folder = shop.dataDir() + QStringLiteral("/备份");
        QDir().mkpath(folder);
        shop.setSettings({{"自动备份", last}, {"备份周期", cycle}, {"备份路径", folder}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        // The backup name embeds the same fixed date and time as the shop's clock.
        const QString backup = folder + QStringLiteral("/2024年3月15日14时30分5秒_xssj.db");
        QCOMPARE(QFile::exists(backup), copied);
        // The single settings row's last-backup field changes to the current day only when a copy
        // is made.
        QCOMPARE(shop.stored(Tables::kSettings).first().value(QStringLiteral("自动备份")), storedAfter);
        QCOMPARE(shop.prompter.messages.size(), 0);
        if (copied) {
            // A complete database: it opens and holds every record.
            QCOMPARE(recordCount(backup, Tables::kSales), 1);
            QCOMPARE(recordCount(backup, Tables::kSettings), 1);
        }
    }

    // No folder chosen (an earlier file): the backup goes to "backups" beside
    // the database, made when first needed, never to the root folder.
    void automaticBackupWithNoFolderGoesBesideTheDatabase() {
        // An empty backup path sends the copy to a "backups" folder in the data folder. Opening it
        // there proves the folder was created.
        TestShop shop;
        shop.setSettings({{"自动备份", "2024年1月1日"}, {"备份周期", "1"}, {"备份路径", ""}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        QCOMPARE(shop.prompter.messages.size(), 0);
        const QString backup = shop.dataDir() + QStringLiteral("/backups/2024年3月15日14时30分5秒_xssj.db");
        QCOMPARE(recordCount(backup, Tables::kSettings), 1);
        QCOMPARE(shop.stored(Tables::kSettings).first().value(QStringLiteral("自动备份")),
                 QStringLiteral("2024年3月15日"));
    }

    // A folder that is missing or cannot be written: the operator hears of it, and the
    // date of the last backup stays, so the next start tries again.
    void failedAutomaticBackupIsReportedAndNotCounted_data() {
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("missing folder, 3 days") << "1" << false;
        QTest::newRow("missing folder, every start") << "0" << false;
        QTest::newRow("folder not writable") << "1" << true;
    }
    // Cycles "1" and "0" both attempt a backup here because the stored date is long past.
    void failedAutomaticBackupIsReportedAndNotCounted() {
        QFETCH(QString, cycle);
        QFETCH(bool, folderExists);
        TestShop shop;
        const QString folder = shop.dataDir() + QStringLiteral("/备份");
        if (folderExists) {
            // A plain file where the folder should be: nothing can be written into it, even by root.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        shop.setSettings({{"自动备份", "2024年1月1日"}, {"备份周期", cycle}, {"备份路径", folder}});
        QCOMPARE(shop.window->OnMainWindowCreated(), Start::Run);
        // messages() must equal exactly one warning naming the folder in native form, and nothing
        // else.
        QCOMPARE(shop.messages(), warning(QStringLiteral("数据备份失败，请检查备份位置是否存在并可写入：%1")
                                              .arg(QDir::toNativeSeparators(folder))));
        // The last-backup date is left as stored, so the next start tries again.
        QCOMPARE(shop.stored(Tables::kSettings).first().value(QStringLiteral("自动备份")),
                 QStringLiteral("2024年1月1日"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and the application palette need. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
