#include "support/TestShop.h"

#include "settings/SkinCatalog.h"
#include "settings/SkinEngine.h"
#include "store/DatabaseCopy.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

// The settings page of a shop with some stored settings, entered once.
struct SettingsShop : TestShop {
    // Settings are written before OnMainWindowCreated so the page reads them when it is first
    // entered; when a password is stored, it is queued as the answer to an input prompt before the
    // page is entered.
    explicit SettingsShop(const QMap<QString, QString>& settings = {}) {
        addRecord(Tables::kSales, {"2024年3月1日", "张三", "A1", "苹果", "5", "2", "10", "", "已结"});
        addRecord(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
        addRecord(Tables::kCustomers, {"张三", "老顾客", "真", "", "", "0", "0", ""});
        addRecord(Tables::kTopUps, {"2024年3月1日", "张三", "100", ""});
        if (!settings.isEmpty())
            setSettings(settings);
        window->OnMainWindowCreated();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        if (!settings.value(QStringLiteral("密码")).isEmpty())
            prompter.answerInput(settings.value(QStringLiteral("密码")));
        toolbar(9);
        prompter.clear();
    }
    // The application palette is global, so the skin is detached here to keep one test's look from
    // carrying into the next.
    ~SettingsShop() { window->skins().SkinDetach(); }
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return control(name)->isEnabled(); }
    // Reads the first row of the settings table; the tests rely on that table holding a single
    // row, which clearTables checks stays true.
    QString storedSetting(const QString& field) const { return stored(Tables::kSettings).first().value(field); }
    ListControl* skins() { return find<ListControl>(QStringLiteral("超级列表框_皮肤")); }
};

// The controls that follow the enable/disable password switch, checked together as enabled or
// disabled.
const QStringList kPasswordGroup = {"编辑框_密码",     "编辑框_确认密码", "按钮_密码确定",  "选择框_登录密码",
                                    "选择框_仓库密码", "选择框_客户密码", "选择框_查询密码"};

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Each value tests one mapping: "假" leaves its box unticked while "真" and "x" tick theirs;
    // skin "5" selects row 4, because list rows are one below skin numbers; cycle "2" shows as 7天;
    // a stored automatic-backup value turns backups on.
    void pageIsFilledFromTheSettings() {
        SettingsShop shop({{"密码", "a b"},
                           {"登录密码", "假"},
                           {"仓库密码", "真"},
                           {"客户密码", ""},
                           {"查询密码", "x"},
                           {"皮肤", "5"},
                           {"自动备份", "2024年3月1日"},
                           {"备份周期", "2"},
                           {"备份路径", "/备份/店"}});
        QVERIFY(shop.checked(QStringLiteral("单选框_启用密码")));
        for (const QString& name : kPasswordGroup)
            QVERIFY2(shop.enabled(name), qPrintable(name));
        QCOMPARE(shop.text(QStringLiteral("编辑框_密码")), QStringLiteral("a b"));
        QCOMPARE(shop.text(QStringLiteral("编辑框_确认密码")), QStringLiteral("a b"));
        QCOMPARE(shop.find<QLineEdit>(QStringLiteral("编辑框_密码"))->echoMode(), QLineEdit::Password);
        QVERIFY(!shop.checked(QStringLiteral("选择框_登录密码")));
        QVERIFY(shop.checked(QStringLiteral("选择框_仓库密码")));
        QVERIFY(shop.checked(QStringLiteral("选择框_客户密码"))); // empty shows ticked
        QVERIFY(shop.checked(QStringLiteral("选择框_查询密码")));
        QVERIFY(shop.checked(QStringLiteral("单选框_开启备份")));
        QVERIFY(!shop.checked(QStringLiteral("单选框_关闭备份")));
        QVERIFY(shop.enabled(QStringLiteral("组合框_周期")));
        QCOMPARE(shop.find<QComboBox>(QStringLiteral("组合框_周期"))->currentText(), QStringLiteral("7天"));
        QCOMPARE(shop.text(QStringLiteral("标签_备份路径")), QStringLiteral("/备份/店"));
        // One row for each of the 129 SkinCatalog names.
        QCOMPARE(shop.skins()->rowCount(), 129);
        QCOMPARE(shop.skins()->currentRow(), 4);
        QVERIFY(shop.checked(QStringLiteral("单选框_启用皮肤")));
        // Only the unit is checked, since the size of the database file varies.
        QVERIFY(shop.text(QStringLiteral("标签_数据库大小")).endsWith(QStringLiteral("KB")));
        QCOMPARE(shop.prompter.messages.size(), 0);
    }

    // With nothing stored, passwords off disables the whole group, backups off disables the cycle
    // and the location button, and skins off leaves no row selected (-1).
    void emptySettingsShowPasswordsAndBackupOff() {
        SettingsShop shop;
        QVERIFY(shop.checked(QStringLiteral("单选框_禁用密码")));
        for (const QString& name : kPasswordGroup)
            QVERIFY2(!shop.enabled(name), qPrintable(name));
        QVERIFY(shop.checked(QStringLiteral("单选框_关闭备份")));
        QVERIFY(!shop.enabled(QStringLiteral("组合框_周期")));
        QVERIFY(!shop.enabled(QStringLiteral("按钮_备份更改位置")));
        QVERIFY(shop.checked(QStringLiteral("单选框_关闭皮肤")));
        QCOMPARE(shop.skins()->currentRow(), -1);
    }

    // Text typed before leaving for another page survives a change to the stored password, because
    // the page is filled only on its first entry in a run.
    void pageIsFilledOncePerRun() {
        SettingsShop shop;
        shop.type(QStringLiteral("编辑框_密码"), QStringLiteral("typed"));
        shop.toolbar(1);
        shop.setSettings({{"密码", "changed"}});
        shop.toolbar(9);
        QCOMPARE(shop.text(QStringLiteral("编辑框_密码")), QStringLiteral("typed"));
    }

    // An inner blank is kept, a password made only of ASCII blanks or only of a full-width U+3000
    // blank is refused, and a confirmation differing by a trailing blank is refused; each refused
    // row leaves the stored password empty.
    void savePassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<Messages>("expected");
        QTest::addColumn<QString>("stored");
        QTest::newRow("saved with inner blank") << "a b"
                                                << "a b" << warning("保存成功！") << "a b";
        QTest::newRow("only blanks") << "   "
                                     << "   " << warning("请正确输入密码！") << "";
        QTest::newRow("full-width blanks") << "\u3000"
                                           << "\u3000" << warning("请正确输入密码！") << "";
        QTest::newRow("confirmation differs") << "abc"
                                              << "abc " << warning("两次输入的密码不一致，请检查！") << "";
    }
    void savePassword() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(Messages, expected);
        QFETCH(QString, stored);
        SettingsShop shop;
        shop.click(QStringLiteral("单选框_启用密码"));
        QVERIFY(shop.enabled(QStringLiteral("编辑框_密码")));
        shop.type(QStringLiteral("编辑框_密码"), password);
        shop.type(QStringLiteral("编辑框_确认密码"), confirm);
        // The two flags are set opposite to each other, so the stored 真 and 假 show that both
        // directions are written.
        shop.find<QCheckBox>(QStringLiteral("选择框_登录密码"))->setChecked(true);
        shop.find<QCheckBox>(QStringLiteral("选择框_仓库密码"))->setChecked(false);
        shop.click(QStringLiteral("按钮_密码确定"));
        QCOMPARE(shop.messages(), expected);
        QCOMPARE(shop.storedSetting(QStringLiteral("密码")), stored);
        if (!stored.isEmpty()) {
            QCOMPARE(shop.storedSetting(QStringLiteral("登录密码")), QStringLiteral("真"));
            QCOMPARE(shop.storedSetting(QStringLiteral("仓库密码")), QStringLiteral("假"));
        }
        QCOMPARE(shop.ctx->settings.password, QString()); // in force from the next start
    }

    // Choosing the disable switch saves straight away with an empty password, leaves the per-area
    // flags as stored and keeps "pw" in ctx until the next start.
    void disablingStoresAnEmptyPasswordAndKeepsTheFlags() {
        SettingsShop shop({{"密码", "pw"}, {"仓库密码", "真"}, {"查询密码", "假"}});
        shop.click(QStringLiteral("单选框_禁用密码"));
        QCOMPARE(shop.messages(), warning("保存成功！"));
        QCOMPARE(shop.storedSetting(QStringLiteral("密码")), QString());
        QCOMPARE(shop.storedSetting(QStringLiteral("仓库密码")), QStringLiteral("真"));
        QCOMPARE(shop.storedSetting(QStringLiteral("查询密码")), QStringLiteral("假"));
        for (const QString& name : kPasswordGroup)
            QVERIFY2(!shop.enabled(name), qPrintable(name));
        QCOMPARE(shop.ctx->settings.password, QStringLiteral("pw"));
    }

    // A trigger aborting every UPDATE on 参数设置 makes both the password save and the 按钮26 save fail,
    // and each reports the same error once.
    void failedSettingsWriteIsReported() {
        SettingsShop shop;
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 参数设置 "
                                                          "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        shop.click(QStringLiteral("单选框_启用密码"));
        shop.type(QStringLiteral("编辑框_密码"), QStringLiteral("pw"));
        shop.type(QStringLiteral("编辑框_确认密码"), QStringLiteral("pw"));
        shop.click(QStringLiteral("按钮_密码确定"));
        shop.click(QStringLiteral("按钮26"));
        QCOMPARE(shop.messages(), error("保存失败，设置未能写入数据库！") + error("保存失败，设置未能写入数据库！"));
    }

    // A name without an extension gets .db added, while an upper-case .DB or another extension
    // after .db is written as chosen.
    void manualBackupNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("extension added") << "backup"
                                         << "backup.db";
        QTest::newRow("upper-case kept") << "backup.DB"
                                         << "backup.DB";
        QTest::newRow("db inside kept") << "old.db.bak"
                                        << "old.db.bak";
    }
    void manualBackupNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        SettingsShop shop;
        shop.prompter.answerSaveFile(shop.dataDir() + QLatin1Char('/') + chosen);
        shop.click(QStringLiteral("按钮27"));
        // The save prompt is offered a default name built from the time and the database file
        // name, whatever name the answer then picks.
        QCOMPARE(shop.prompter.saveDialogNames, QStringList({"2024年3月15日14时30分5秒_xssj.db"}));
        QCOMPARE(shop.messages(), info("数据备份成功！"));
        const QString copy = shop.dataDir() + QLatin1Char('/') + written;
        // The backup holds the same sales rows as the live database, and its single top-up.
        QCOMPARE(readStoredRecords(copy, Tables::kSales), shop.stored(Tables::kSales));
        QCOMPARE(readStoredRecords(copy, Tables::kTopUps).size(), 1);
    }

    // With no queued answer the save prompt counts as cancelled, and nothing is shown.
    void manualBackupCancelledOrFailing() {
        SettingsShop shop;
        shop.click(QStringLiteral("按钮27"));
        QCOMPARE(shop.messages(), Messages());
        // A missing folder: the failure is told, never passed off as a backup.
        shop.prompter.answerSaveFile(shop.dataDir() + QStringLiteral("/无此目录/x.db"));
        shop.click(QStringLiteral("按钮27"));
        // The warning names the missing folder, in native separators, not the chosen file.
        QCOMPARE(shop.messages(),
                 warning(QStringLiteral("数据备份失败，请检查备份位置是否存在并可写入：%1")
                             .arg(QDir::toNativeSeparators(shop.dataDir() + QStringLiteral("/无此目录")))));
        QVERIFY(!QFile::exists(shop.dataDir() + QStringLiteral("/无此目录/x.db")));
    }

    void backupSwitchesAndFolder() {
        SettingsShop shop;
        shop.click(QStringLiteral("单选框_开启备份"));
        QVERIFY(!shop.checked(QStringLiteral("单选框_关闭备份")));
        QVERIFY(shop.enabled(QStringLiteral("组合框_周期")));
        QVERIFY(shop.enabled(QStringLiteral("按钮_备份更改位置")));
        // A chosen folder changes the label at once; the next click has no queued answer, so it
        // acts as a cancelled choice.
        shop.prompter.answerFolder(QStringLiteral("/tmp/店"));
        shop.click(QStringLiteral("按钮_备份更改位置"));
        QCOMPARE(shop.text(QStringLiteral("标签_备份路径")), QStringLiteral("/tmp/店"));
        shop.click(QStringLiteral("按钮_备份更改位置")); // cancelled: the folder chosen before stays
        QCOMPARE(shop.text(QStringLiteral("标签_备份路径")), QStringLiteral("/tmp/店"));
        shop.click(QStringLiteral("单选框_关闭备份"));
        QVERIFY(shop.checked(QStringLiteral("单选框_关闭备份")));
        QVERIFY(!shop.enabled(QStringLiteral("组合框_周期")));
        QCOMPARE(shop.storedSetting(QStringLiteral("自动备份")), QString()); // nothing stored by the switches
    }

    // With no folder stored the page offers the default one, so switching
    // automatic backups on always names a place, and saving copies there.
    void noStoredFolderOffersTheOneBesideTheDatabase() {
        // The label shows the folder in native separators; after saving, the only file in it is
        // the copy the save made.
        SettingsShop shop;
        const QString folder = QDir::toNativeSeparators(shop.dataDir() + QStringLiteral("/backups"));
        QCOMPARE(shop.text(QStringLiteral("标签_备份路径")), folder);
        shop.click(QStringLiteral("单选框_开启备份"));
        shop.click(QStringLiteral("按钮26"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QCOMPARE(shop.storedSetting(QStringLiteral("备份路径")), folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    // A folder whose name the settings record cannot hold is refused, naming it; the one chosen before stays.
    void backupFolderWithUnstorableCharactersIsRefused() {
        // The second folder's Hangul name is refused with a warning that ends in \r\n and a
        // request for another folder, and gives the path in native form; the label keeps the
        // earlier folder.
        SettingsShop shop;
        shop.click(QStringLiteral("单选框_开启备份"));
        shop.prompter.answerFolder(QStringLiteral("/tmp/店"));
        shop.click(QStringLiteral("按钮_备份更改位置"));
        shop.prompter.answerFolder(QStringLiteral("/tmp/가게"));
        shop.click(QStringLiteral("按钮_备份更改位置"));
        QCOMPARE(shop.messages(), warning(QStringLiteral("备份位置的名称中有无法保存的字符：%1\r\n请换一个文件夹。")
                                              .arg(QDir::toNativeSeparators(QStringLiteral("/tmp/가게")))));
        QCOMPARE(shop.text(QStringLiteral("标签_备份路径")), QStringLiteral("/tmp/店"));
    }

    // Saving with backups on stores the start marker, the cycle as the combo index (index 1 stores
    // "1") and the chosen folder, and copies the database there at once, while ctx keeps the old
    // cycle "4".
    void savingWithBackupOnStoresAndCopiesAtOnce() {
        SettingsShop shop({{"备份周期", "4"}, {"备份路径", "/老位置"}});
        const QString folder = shop.dataDir() + QStringLiteral("/备份");
        QDir().mkpath(folder);
        shop.click(QStringLiteral("单选框_开启备份"));
        shop.find<QComboBox>(QStringLiteral("组合框_周期"))->setCurrentIndex(1);
        shop.prompter.answerFolder(folder);
        shop.click(QStringLiteral("按钮_备份更改位置"));
        shop.click(QStringLiteral("按钮26"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QCOMPARE(shop.storedSetting(QStringLiteral("自动备份")), QStringLiteral("2024年3月15日"));
        QCOMPARE(shop.storedSetting(QStringLiteral("备份周期")), QStringLiteral("1"));
        QCOMPARE(shop.storedSetting(QStringLiteral("备份路径")), folder);
        const QString copy = folder + QStringLiteral("/2024年3月15日14时30分5秒_xssj.db");
        QCOMPARE(readStoredRecords(copy, Tables::kSales).size(), 1);
        QCOMPARE(shop.ctx->settings.backupCycle, QStringLiteral("4")); // in memory until the next start

        shop.prompter.clear();
        // Turning backups off and saving clears only the automatic-backup value; the cycle and the
        // folder stay as saved.
        shop.click(QStringLiteral("单选框_关闭备份"));
        shop.click(QStringLiteral("按钮26"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QCOMPARE(shop.storedSetting(QStringLiteral("自动备份")), QString());
        QCOMPARE(shop.storedSetting(QStringLiteral("备份周期")), QStringLiteral("1"));
        QCOMPARE(shop.storedSetting(QStringLiteral("备份路径")), folder);
    }

    // Each button clears one table, shown by the message naming that table.
    void clearTables_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("sales") << "按钮29" << Tables::kSales << "销售记录数据库已清空！";
        QTest::newRow("products") << "按钮30" << Tables::kProducts << "商品信息数据库已清空！";
        QTest::newRow("customers") << "按钮31" << Tables::kCustomers << "客户资料数据库已清空！";
        QTest::newRow("top-ups") << "按钮32" << Tables::kTopUps << "充值记录数据库已清空！";
    }
    void clearTables() {
        QFETCH(QString, button);
        QFETCH(QString, table);
        QFETCH(QString, message);
        SettingsShop shop;
        // The clearing prompt asks for a password in password mode, and only the exact answer
        // clears.
        shop.prompter.answerInput(QStringLiteral("kovrel"));
        shop.click(button);
        QCOMPARE(shop.messages(), info(message));
        QCOMPARE(shop.prompter.inputs.first().prompt, QStringLiteral("请输入数据库清空密码"));
        QVERIFY(shop.prompter.inputs.first().password);
        // Only the chosen table is emptied; the other three keep their one row and the settings
        // row remains.
        for (const QString& t : {Tables::kSales, Tables::kProducts, Tables::kCustomers, Tables::kTopUps})
            QCOMPARE(shop.stored(t).size(), t == table ? 0 : 1);
        QCOMPARE(shop.stored(Tables::kSettings).size(), 1);
        // An empty table clears again.
        shop.prompter.clear();
        shop.prompter.answerInput(QStringLiteral("kovrel"));
        shop.click(button);
        QCOMPARE(shop.messages(), info(message));
    }

    // A trailing space or a change of case counts as wrong, and an unanswered prompt cancels with
    // no message; the sale survives all three.
    void clearingRefusesWrongPasswordsAndCancel() {
        SettingsShop shop;
        shop.prompter.answerInput(QStringLiteral("kovrel "));
        shop.click(QStringLiteral("按钮29"));
        QCOMPARE(shop.messages(), error("密码错误！"));
        shop.prompter.clear();
        shop.prompter.answerInput(QStringLiteral("KOVREL"));
        shop.click(QStringLiteral("按钮29"));
        QCOMPARE(shop.messages(), error("密码错误！"));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮29")); // cancelled
        QCOMPARE(shop.messages(), Messages());
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
    }

    // A trigger aborting DELETE on 销售记录 makes the clear fail, with the error shown and the row
    // kept.
    void failedClearingIsReported() {
        SettingsShop shop;
        executeOnFile(shop.databasePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON 销售记录 "
                                                          "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        shop.prompter.answerInput(QStringLiteral("kovrel"));
        shop.click(QStringLiteral("按钮29"));
        QCOMPARE(shop.messages(), error("清空失败，数据没有改动！"));
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
    }

    // Row 2 attaches skin 3, applies its palette and stores "3" at once without a message, while
    // the in-memory skin in ctx stays empty.
    void skinChoiceIsAppliedAndStored() {
        SettingsShop shop;
        shop.clickListRow(QStringLiteral("超级列表框_皮肤"), 2);
        QCOMPARE(shop.window->skins().attached(), 3);
        QCOMPARE(QApplication::palette().color(QPalette::Window), SkinCatalog::Palette(3).color(QPalette::Window));
        QCOMPARE(shop.storedSetting(QStringLiteral("皮肤")), QStringLiteral("3"));
        QCOMPARE(shop.ctx->settings.skin, QString());
        QCOMPARE(shop.prompter.messages.size(), 0);

        // Switching skins off detaches, stores an empty value and moves the window colour away
        // from skin 3's.
        shop.click(QStringLiteral("单选框_关闭皮肤"));
        QCOMPARE(shop.window->skins().attached(), 0);
        QCOMPARE(shop.storedSetting(QStringLiteral("皮肤")), QString());
        QVERIFY(QApplication::palette().color(QPalette::Window) != SkinCatalog::Palette(3).color(QPalette::Window));

        shop.clickListRow(QStringLiteral("超级列表框_皮肤"), 0); // attaches again without preparing again
        QCOMPARE(shop.window->skins().attached(), 1);
        // A click that leaves no row selected (the list is too long to show empty space).
        shop.skins()->setCurrentRow(-1);
        // With no current row, leftClicked(-1) stores "0".
        emit shop.skins()->leftClicked(-1);
        QCOMPARE(shop.storedSetting(QStringLiteral("皮肤")), QStringLiteral("0"));
        QCOMPARE(shop.window->skins().attached(), 1); // skin 0 applies nothing
    }

    // Works on the global palette: detaching with nothing prepared changes nothing, 130 lies
    // beyond the 129 skins and loads nothing, 77 loads and changes the window colour, and
    // detaching brings back the colour read at the start.
    void detachRestoresTheStartingLook() {
        const QColor original = QApplication::palette().color(QPalette::Window);
        SkinEngine engine;
        engine.SkinDetach(); // nothing prepared yet: nothing happens
        QCOMPARE(QApplication::palette().color(QPalette::Window), original);
        engine.ApplySkin(130, 0, 0);
        QVERIFY(!engine.loaded());
        engine.ApplySkin(77, 0, 0);
        QVERIFY(engine.loaded());
        QVERIFY(QApplication::palette().color(QPalette::Window) != original);
        engine.SkinDetach();
        QCOMPARE(QApplication::palette().color(QPalette::Window), original);
    }

    // Each of the 129 skins needs a unique 皮肤_ name longer than three characters, the same order
    // in NamesText joined by \r\n, a contrast of at least 4.5 for every background and text pair,
    // and a window, button and highlight combination no other skin shares.
    void everySkinIsDistinctNamedAndReadable() {
        const QStringList names = SkinCatalog::Names();
        QCOMPARE(names.size(), 129);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 129);
        QCOMPARE(SkinCatalog::NamesText().split(QStringLiteral("\r\n")), names);
        QSet<QString> palettes;
        for (int n = 1; n <= 129; ++n) {
            QVERIFY(names[n - 1].startsWith(QStringLiteral("皮肤_")));
            QVERIFY(names[n - 1].size() > 3);
            // A fresh engine for each skin, detached at the end, so every palette is applied over
            // the starting look.
            SkinEngine engine;
            engine.ApplySkin(n, 0, 0);
            const QPalette p = QApplication::palette();
            const QPair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
                {QPalette::Window, QPalette::WindowText},
                {QPalette::Base, QPalette::Text},
                {QPalette::Button, QPalette::ButtonText},
                {QPalette::ToolTipBase, QPalette::ToolTipText},
                {QPalette::Highlight, QPalette::HighlightedText}};
            for (const auto& [background, text] : pairs) {
                double ratio = SkinCatalog::ContrastRatio(p.color(background), p.color(text));
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4")
                                                      .arg(names[n - 1])
                                                      .arg(p.color(text).name(), p.color(background).name())
                                                      .arg(ratio)));
            }
            // The three colour names joined form one key; 129 distinct keys means no two skins
            // share the combination.
            palettes.insert(p.color(QPalette::Window).name() + p.color(QPalette::Button).name() +
                            p.color(QPalette::Highlight).name());
            engine.SkinDetach();
        }
        QCOMPARE(palettes.size(), 129);
    }

    void screenshotsUnderAFewSkins() {
        SettingsShop shop({{"皮肤", "5"}});
        // Each screenshot is named after the skin number, one above the row; processEvents lets
        // the window repaint before the capture.
        for (int row : {1, 40, 65, 92, 128}) {
            shop.clickListRow(QStringLiteral("超级列表框_皮肤"), row);
            QApplication::processEvents();
            QVERIFY(shop.saveScreenshot(QStringLiteral("settings-skin-%1").arg(row + 1)));
        }
    }

    // Up to 1000 bytes gives empty text; above that the size is shown in KB of 1024 bytes (1001 /
    // 1024 = 0.9775390625KB), 1024000 bytes still shows as 1000KB, and larger sizes are MB:
    // 2097152 is exactly 2MB, and 1100000 / 1048576 ≈ 1.049 appears as 1.05MB.
    void databaseSizeText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1000 bytes") << qint64(1000) << "";
        QTest::newRow("1001 bytes") << qint64(1001) << "0.9775390625KB";
        QTest::newRow("1000 KB") << qint64(1024000) << "1000KB";
        QTest::newRow("2 MB") << qint64(2097152) << "2MB";
        QTest::newRow("rounded MB") << qint64(1100000) << "1.05MB";
    }
    void databaseSizeText() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(DatabaseCopy::SizeText(bytes), text);
    }
};

QTEST_MAIN(SettingsPageTest)
#include "tst_settingspage.moc"
