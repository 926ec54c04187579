// Backups are snapshots of what was committed: taken while another
// connection writes, from a WAL-mode file, over an old copy or a planted link,
// and nothing half-made is ever left under the target's name.

#include "store/DatabaseCopy.h"
#include "support/OtherAccount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/RawSqlite.h"

#include <sqlite3.h>

#include <thread>

namespace {

using RawSqlite::exec;

// A file with `rows` committed rows of 1 kB each.
QString makeFile(const QTemporaryDir& dir, int rows) {
    // The file name is fixed, so each caller needs its own folder. Every insert runs in one
    // transaction, so rows = 300 gives a single commit of 300 random 1000-byte blobs.
    const QString path = dir.filePath(QStringLiteral("xssj.db"));
    sqlite3* db = RawSqlite::open(path);
    exec(db, "CREATE TABLE t(x)");
    exec(db, "BEGIN");
    for (int i = 0; i < rows; ++i)
        exec(db, "INSERT INTO t VALUES (randomblob(1000))");
    exec(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

// Rows in the copy, or -1 when it is no sound database.
int soundRows(const QString& path) {
    sqlite3* db = nullptr;
    // A path that cannot be opened read-only, such as a missing file, gives -1. sqlite3_open_v2
    // can hand back a handle even when it fails, so that handle is closed first.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    int rows = -1;
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // integrity_check gives a single row reading "ok" for a whole file. Any other first row, or no
    // row at all, leaves rows at -1.
    const bool sound = sqlite3_step(check) == SQLITE_ROW &&
                       QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_stmt* count = nullptr;
    // The count runs only on a sound file. A sound file with no table t fails to prepare and also
    // gives -1.
    if (sound && sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    // Finalizing a statement that was never prepared is a no-op in SQLite, so this line is safe to
    // reach on every path.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// A writer in the middle of a large transaction, its pages spilled into the file (it holds the exclusive lock).
sqlite3* spillingWriter(const QString& path) {
    sqlite3* writer = RawSqlite::open(path);
    // A cache of ten pages cannot hold the 2000 new 1 kB rows, so SQLite writes the pages into the
    // file before commit and takes the exclusive lock. The transaction is left open for the caller
    // to roll back.
    exec(writer, "PRAGMA cache_size = 10");
    exec(writer, "BEGIN");
    for (int i = 0; i < 2000; ++i)
        exec(writer, "INSERT INTO t VALUES (randomblob(1000))");
    return writer;
}

QStringList leftovers(const QTemporaryDir& dir) {
    // This lists every file, hidden ones included, whose name contains ".part". The tests expect
    // the list to be empty after a copy.
    return QDir(dir.path()).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestDatabaseCopy : public QObject {
    Q_OBJECT

private slots:
    // The target starts out as a plain file that is not a database, so a pass shows the copy
    // replaces it whole rather than opening or appending to it.
    void copiesEveryCommittedRowOverAnOldCopy() {
        QTemporaryDir dir;
        const QString source = makeFile(dir, 300);
        const QString target = dir.filePath(QStringLiteral("backup.db"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
        old.close();
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        QCOMPARE(soundRows(target), 300);
        QVERIFY(leftovers(dir).isEmpty());
    }

    // The writer keeps its lock for about 400 ms on another thread while the copy runs with its
    // default argument. The copy must outlast the lock and still see only the 100 committed rows.
    void aWriterInTheMiddleOfATransactionIsWaitedFor() {
        QTemporaryDir dir;
        const QString source = makeFile(dir, 100);
        sqlite3* writer = spillingWriter(source);
        std::thread rollBack([writer] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            exec(writer, "ROLLBACK");
        });
        const QString target = dir.filePath(QStringLiteral("backup.db"));
        const bool copied = DatabaseCopy::CopyDatabase(source, target);
        // The thread is joined before the writer is closed, so it never uses a closed handle. It
        // is also joined before the checks, because a failing QVERIFY returns, and destroying a
        // joinable std::thread calls std::terminate.
        rollBack.join();
        sqlite3_close(writer);
        QVERIFY(copied);
        QCOMPARE(soundRows(target), 100); // never the rows of the uncommitted transaction
    }

    void aWriterThatDoesNotLetGoFailsTheCopyAndLeavesTheOldOne() {
        QTemporaryDir dir;
        const QString source = makeFile(dir, 100);
        const QString target = dir.filePath(QStringLiteral("backup.db"));
        // This first copy makes the old backup that the failing call must leave as it was.
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        sqlite3* writer = spillingWriter(source);
        // The writer never lets go, so the call given 300 as its last argument must return false.
        // The earlier 100-row copy must survive with no ".part" file left beside it.
        QVERIFY(!DatabaseCopy::CopyDatabase(source, target, Progress::none(), 300));
        exec(writer, "ROLLBACK");
        sqlite3_close(writer);
        QCOMPARE(soundRows(target), 100);
        QVERIFY(leftovers(dir).isEmpty());
    }

    void aWalFileGivesItsLastCommittedRows() {
        QTemporaryDir dir;
        const QString source = makeFile(dir, 10);
        sqlite3* db = RawSqlite::open(source);
        // wal_autocheckpoint = 0 keeps the committed row in the -wal file. A copy of the main file
        // alone would then show 10 rows, not 11.
        exec(db, "PRAGMA journal_mode = WAL");
        exec(db, "PRAGMA wal_autocheckpoint = 0");
        exec(db, "INSERT INTO t VALUES (randomblob(1000))"); // committed, still only in the -wal file
        const QString target = dir.filePath(QStringLiteral("backup.db"));
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        // The connection stays open until after the copy, because closing the last connection
        // would fold the -wal into the main file and hide what is being tested.
        sqlite3_close(db);
        QCOMPARE(soundRows(target), 11);
    }

    void aLinkAtTheTargetIsReplacedNotFollowed() {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need privileges on Windows");
#else
        QTemporaryDir dir;
        const QString source = makeFile(dir, 5);
        // The target name is a symbolic link to a file whose bytes are checked at the end. The
        // copy must put a real database at the name and leave the linked file exactly as it was.
        const QString victim = dir.filePath(QStringLiteral("authorized_keys"));
        QFile keys(victim);
        QVERIFY(keys.open(QIODevice::WriteOnly));
        keys.write("ssh-ed25519 AAAA owner");
        keys.close();
        // The link name holds non-ASCII characters, so path conversion is exercised as well.
        const QString target = dir.filePath(QStringLiteral("2024年3月15日_xssj.db"));
        QVERIFY(QFile::link(victim, target));
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(soundRows(target), 5);
        QVERIFY(keys.open(QIODevice::ReadOnly));
        QCOMPARE(keys.readAll(), QByteArray("ssh-ed25519 AAAA owner"));
#endif
    }

    // The earlier installation's shared folder: another account plants links
    // named like the next automatic backups, pointing at the operator's files.
    void aLinkAnotherAccountPlantedIsReplacedNotFollowed() {
        // The test is skipped unless OtherAccount::available() reports that commands can be run as
        // the other account.
        if (!OtherAccount::available())
            QSKIP(OtherAccount::kUnavailable);
        QTemporaryDir dir;
        const QString source = makeFile(dir, 5);
        const QString shared = OtherAccount::sharedFolderIn(dir.path());
        QVERIFY(!shared.isEmpty());
        const QString victim = dir.filePath(QStringLiteral("authorized_keys"));
        QFile keys(victim);
        QVERIFY(keys.open(QIODevice::WriteOnly));
        keys.write("ssh-ed25519 AAAA owner");
        keys.close();
        const QString target = QDir(shared).filePath(QStringLiteral("2024年3月15日_xssj.db"));
        // ln -s is run through OtherAccount::run, so the link belongs to that account inside the
        // shared folder. The checks that follow match the single-account case above.
        QCOMPARE(OtherAccount::run({QStringLiteral("ln"), QStringLiteral("-s"), victim, target}), 0);
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(soundRows(target), 5);
        QVERIFY(keys.open(QIODevice::ReadOnly));
        QCOMPARE(keys.readAll(), QByteArray("ssh-ed25519 AAAA owner"));
    }

    // Folder and file names in Chinese, on either platform, whatever the system's code page.
    void chineseNamesAreFollowedExactly() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("岚丰商店/备份")));
        const QString source = dir.filePath(QStringLiteral("岚丰商店/xssj.db"));
        // makeFile writes into the temporary folder root, and the result is then renamed into the
        // Chinese-named folder that mkpath created.
        QVERIFY(QFile::rename(makeFile(dir, 3), source));
        const QString target = dir.filePath(QStringLiteral("岚丰商店/备份/2024年3月15日14时30分5秒_xssj.db"));
        QVERIFY(DatabaseCopy::CopyDatabase(source, target));
        QCOMPARE(soundRows(target), 3);
        // Only the target's exact name may appear in the backup folder. A garbled name, or a
        // temporary file left beside the target, fails this comparison.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("岚丰商店/备份"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("2024年3月15日14时30分5秒_xssj.db")});
    }

    void aMissingSourceOrFolderFails() {
        QTemporaryDir dir;
        // The source is missing here. In the next call the source exists, but the target's parent
        // folders do not.
        QVERIFY(!DatabaseCopy::CopyDatabase(dir.filePath(QStringLiteral("none.db")), dir.filePath("x.db")));
        const QString source = makeFile(dir, 1);
        QVERIFY(!DatabaseCopy::CopyDatabase(source, dir.filePath(QStringLiteral("no/such/folder/x.db"))));
        // Neither failed call may leave x.db behind in the temporary folder.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.db"))));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCopy)
#include "tst_databasecopy.moc"
