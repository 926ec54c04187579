// Where the data lives: beside a copy that runs from its own folder, else in
// the account's data folder, which is made private and gets a new database on
// the first start, and which another account can neither read nor plant in.

#include "context/AppContext.h"
#include "context/DataFolder.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "support/OtherAccount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// The modes preparation must leave on POSIX: 0700 for the folder and 0600 for the database.
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

#ifndef Q_OS_WIN
// Compared against the owner-only constants, so any group or other bit left behind shows as a
// mismatch.
QFile::Permissions modeOf(const QString& path) {
    // Qt adds the "user" bits for the current account; only the owner's and the others' matter here.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}
#endif

// A missing or unreadable file yields empty bytes, which then differ from any real contents.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// All slots share one temporary folder and keep apart by subfolder name. Slots that need a fresh
// base make their own QTemporaryDir.
class TestDataFolder : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void aCopyInItsOwnFolderKeepsTheDataBesideItself() {
        const QString program = dir.filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(program));
        const QString account = dir.filePath(QStringLiteral("account-a"));
        // A program folder that no other account may write is its own data folder, even with no
        // database in it yet.
        QCOMPARE(DataFolder::FolderFor(program, account), program);
        QVERIFY(!QFileInfo::exists(account)); // choosing makes nothing
    }

    void aFolderEveryAccountMayWriteIsNotAProgramsOwn() {
#ifdef Q_OS_WIN
        QSKIP("folder modes are a POSIX matter");
#else
        const QString program = dir.filePath(QStringLiteral("opt-xssj"));
        QVERIFY(QDir().mkpath(program));
        // Once makeShared has opened the program folder to other accounts, the account folder is
        // chosen instead.
        QVERIFY(OtherAccount::makeShared(program));
        const QString account = dir.filePath(QStringLiteral("account-b"));
        QCOMPARE(DataFolder::FolderFor(program, account), account);
#endif
    }

    void aFolderOrFileAGroupMayWriteIsNotAProgramsOwn_data() {
        // Modes are given in octal. A fileMode of 0 leaves no database in the folder.
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode"); // 0: no xssj.db there
        QTest::addColumn<bool>("own");
        QTest::newRow("private folder, no file") << 0700 << 0 << true;
        QTest::newRow("private folder and file") << 0700 << 0600 << true;
        // Read access for group or others does not disqualify a folder. Only write access on the
        // folder or on the database does.
        QTest::newRow("readable by the group") << 0750 << 0644 << true;
        QTest::newRow("folder the group may write") << 0770 << 0 << false;
        QTest::newRow("file the group may write") << 0700 << 0660 << false;
        QTest::newRow("file everyone may write") << 0755 << 0666 << false;
    }
    void aFolderOrFileAGroupMayWriteIsNotAProgramsOwn() {
#ifdef Q_OS_WIN
        QSKIP("folder modes are a POSIX matter; access lists are checked on Windows itself");
#else
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, own);
        QTemporaryDir base;
        const QString program = QDir(base.path()).filePath(QStringLiteral("portable"));
        QVERIFY(QDir().mkpath(program));
        const QString database = DatabasePathIn(program);
        if (fileMode) {
            QFile file(database);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // chmod sets the exact group and other bits the row names, whatever the umask gave the
            // new file.
            QVERIFY(::chmod(QFile::encodeName(database).constData(), mode_t(fileMode)) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(program).constData(), mode_t(folderMode)) == 0);
        const QString account = QDir(base.path()).filePath(QStringLiteral("account"));
        // When the program folder is refused, the database sitting in it is reported by
        // RefusedDatabase. When there is no file, or the folder is accepted, an empty string is
        // returned.
        QCOMPARE(DataFolder::FolderFor(program, account), own ? program : account);
        // The file left beside the program is named to the operator.
        QCOMPARE(DataFolder::RefusedDatabase(program, account), own || !fileMode ? QString() : database);
        ::chmod(QFile::encodeName(program).constData(), 0700);
#endif
    }

    // An earlier package left its xssj.db in the program's folder, which this account may not write:
    // the data is the account's own folder's, and nothing is told at every start.
    void anInstallationsOldDatabaseIsNoRefusedOne() {
#ifdef Q_OS_WIN
        QSKIP("folder modes are a POSIX matter");
#else
        // Root may write any folder, so the read-only program folder would not be refused for
        // root.
        if (::getuid() == 0)
            QSKIP("root may write any folder (the read-only run checks this as another account)");
        QTemporaryDir base;
        const QString program = QDir(base.path()).filePath(QStringLiteral("opt-xssj"));
        QVERIFY(QDir().mkpath(program));
        QFile old(DatabasePathIn(program));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // At 0555 the owner may no longer write the folder, so the old database in it is not the
        // data. It is not reported either, because the folder itself is not writable by others.
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 0555) == 0);
        const QString account = QDir(base.path()).filePath(QStringLiteral("account"));
        QCOMPARE(DataFolder::FolderFor(program, account), account);
        QCOMPARE(DataFolder::RefusedDatabase(program, account), QString());
        ::chmod(QFile::encodeName(program).constData(), 0700);
#endif
    }

    void theInstallersFolderIsNeverAPortableCopys() {
#ifndef Q_OS_WIN
        QSKIP("the installer's uninstaller marks its folder on Windows only");
#else
        // Only on Windows: an uninstall.exe beside the program marks an installed folder. Such a
        // folder goes to the account folder even though this account can write it.
        const QString program = dir.filePath(QStringLiteral("Program Files/岚丰销售管理系统"));
        QVERIFY(QDir().mkpath(program));
        QFile uninstaller(QDir(program).filePath(QStringLiteral("uninstall.exe")));
        QVERIFY(uninstaller.open(QIODevice::WriteOnly));
        uninstaller.close();
        const QString account = dir.filePath(QStringLiteral("AppData/Roaming/xssj"));
        QCOMPARE(DataFolder::FolderFor(program, account), account);
#endif
    }

    void theFirstStartMakesAPrivateFolderWithANewDatabase() {
        const QString account = dir.filePath(QStringLiteral("home/.local/share/xssj"));
        // None of the folder's parents exist yet, so preparation must make the whole path.
        QVERIFY(DataFolder::PrepareAccountFolder(account));
        const QString database = DatabasePathIn(account);
        SqliteDB db;
        SqliteTable settings, customers;
        QVERIFY(db.Open(database));
        QVERIFY(settings.Open(Tables::kSettings, db));
        // A new database holds exactly one settings record.
        QCOMPARE(settings.RecordCount(), 1);
        QVERIFY(customers.Open(Tables::kCustomers, db));
        QCOMPARE(customers.RecordCount(), 1); // the walk-in customer, as xssj-newdb makes it
        db.Close();
#ifndef Q_OS_WIN
        // Modes are checked off Windows only.
        QCOMPARE(modeOf(account), kOwnerOnlyFolder);
        QCOMPARE(modeOf(database), kOwnerOnlyFile);
#endif
    }

    void aLaterStartKeepsTheDatabaseAndNarrowsWhatWasOpened() {
        const QString account = dir.filePath(QStringLiteral("account-c"));
        QVERIFY(QDir().mkpath(account));
        const QString database = DatabasePathIn(account);
        QFile copied(database); // an earlier shop's file copied in with the usual modes
        QVERIFY(copied.open(QIODevice::WriteOnly));
        copied.write("the shop's own file");
        copied.close();
        // The folder and file start readable by others, so the checks below show that preparation
        // narrows them.
        QVERIFY(QFile::setPermissions(account, kOwnerOnlyFolder | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(database, kOwnerOnlyFile | QFile::ReadOther));
        QVERIFY(DataFolder::PrepareAccountFolder(account));
        // The contents are unchanged: a database already there is kept, not replaced by a new one.
        QCOMPARE(contents(database), QByteArray("the shop's own file"));
#ifndef Q_OS_WIN
        QCOMPARE(modeOf(account), kOwnerOnlyFolder);
        QCOMPARE(modeOf(database), kOwnerOnlyFile);
#endif
    }

    void anotherAccountCanNeitherReadNorPlantInTheFolder() {
        // These checks need a second account to run commands as. Without one, the slot is skipped.
        if (!OtherAccount::available())
            QSKIP(OtherAccount::kUnavailable);
        QTemporaryDir home;
        // Opens home to the other account, so the refusals below come from the prepared folder
        // itself, as the control at the end confirms.
        QVERIFY(OtherAccount::letThrough(home.path()));
        const QString account = home.filePath(QStringLiteral("xssj"));
        QVERIFY(DataFolder::PrepareAccountFolder(account));
        const QString database = DatabasePathIn(account);
        const QByteArray before = contents(database);
        // A journal left beside the file, a link named like the next backup, a read of the file.
        QVERIFY(OtherAccount::run({QStringLiteral("touch"), database + QStringLiteral("-journal")}) != 0);
        QVERIFY(
            OtherAccount::run({QStringLiteral("ln"), QStringLiteral("-s"), QStringLiteral("/root/.ssh/authorized_keys"),
                               QDir(account).filePath(QStringLiteral("2024年3月15日_xssj.db"))}) != 0);
        QVERIFY(OtherAccount::run({QStringLiteral("cat"), database}) != 0);
        // Nothing was planted: only the database is in the folder, with no journal and no link.
        QCOMPARE(QDir(account).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("xssj.db")});
        QCOMPARE(contents(database), before);
        // The same commands succeed on a folder that is not closed: the test can tell.
        const QString open = OtherAccount::sharedFolderIn(home.path(), QStringLiteral("open"));
        // Control case: the same touch succeeds in a folder that is not closed. This shows the
        // failures above are not due to the command or to home being unreachable.
        QVERIFY(!open.isEmpty());
        QCOMPARE(OtherAccount::run({QStringLiteral("touch"), open + QStringLiteral("/xssj.db-journal")}), 0);
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
