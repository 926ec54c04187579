// A file handed to the shop is rebuilt, never copied: only the rows of the
// seven tables come across (with their rowids and every column the file has),
// into a file in the form a new database has; its triggers, views and
// constraints stay behind, and reading it leaves nothing in its folder.

#include "domain/backup/Restore.h"
#include "domain/shop/ShopStore.h"
#include "store/DatabaseRebuild.h"
#include "store/ReadOnlyFile.h"
#include "store/Tables.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/RawSqlite.h"

#include <sqlite3.h>

namespace {

using RawSqlite::exec;

// Every row of every table of the seven, with its rowid and each value's kind.
QStringList dump(sqlite3* db) {
    // Each row becomes the table name followed by name:type:hex entries joined by '|'. Two files
    // compare equal only if rowids, column names, storage classes and bytes all match. Integers
    // and reals are read as their text form. A NULL gives no bytes but keeps its own type code.
    QStringList rows;
    for (const Tables::Definition& table : Tables::all()) {
        sqlite3_stmt* stmt = nullptr;
        const QString sql = QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table.name);
        // Any table from Tables::all() that cannot be read stops the whole run through qFatal,
        // rather than producing a shorter dump that might still compare equal.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            qFatal("cannot read %s", qPrintable(table.name));
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row{table.name};
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << QStringLiteral("%1:%2:%3")
                           .arg(QString::fromUtf8(sqlite3_column_name(stmt, i)))
                           .arg(sqlite3_column_type(stmt, i))
                           .arg(QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                                               sqlite3_column_bytes(stmt, i))
                                                        .toHex()));
            rows << row.join(QLatin1Char('|'));
        }
        sqlite3_finalize(stmt);
    }
    return rows;
}

QStringList dumpFile(const QString& path) {
    sqlite3* db = RawSqlite::open(path);
    const QStringList rows = dump(db);
    sqlite3_close(db);
    return rows;
}

// Returns the first column of each result row as text. If the prepare fails, stmt stays null, the
// step fails at once, and an empty list comes back.
QStringList column(sqlite3* db, const QString& sql) {
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

// These are the first 100 bytes of the file, which make up the SQLite database header. A file that
// cannot be opened gives an empty array.
QByteArray header(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
}

// Any insert into 销售记录 would fire this trigger, which empties 商品信息 and sets 剩余金额 to '0' in every
// 客户资料 row. The test later inserts a sale into the rebuilt file to show the trigger did not come
// across.
const QString kTrigger = QStringLiteral("CREATE TRIGGER 清空商品 AFTER INSERT ON 销售记录 BEGIN DELETE FROM 商品信息; "
                                        "UPDATE 客户资料 SET 剩余金额 = '0'; END");

} // namespace

class DatabaseRebuildTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A shop file with a product and a customer, made as a crafted file of the kind named.
    QString craft(const QString& kind, sqlite3** keptOpen, const QString& name = {}) {
        // Each kind gets its own folder, or the one called name when that is given. The folder
        // listings taken before and after a read then reflect only that file.
        const QString folder = dir.filePath(name.isEmpty() ? kind : name);
        QDir().mkpath(folder);
        QString path = QDir(folder).filePath(QStringLiteral("备份.db"));
        // The legacy kind returns right after the copy: no records are appended and no schema is
        // added.
        if (kind == QStringLiteral("legacy")) {
            QFile::copy(QStringLiteral(XSSJ_SOURCE_DIR "/tests/data/legacy/xssj.db"), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            return path;
        }
        if (kind == QStringLiteral("utf16")) {
            sqlite3* db = RawSqlite::open(path);
            // Encoding and page size only take effect before the first table exists, so they are
            // set before copyTablesInto fills the file from the template.
            exec(db, QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
            exec(db, QStringLiteral("PRAGMA page_size = 65536"));
            copyTablesInto(templateDatabase(), db);
            sqlite3_close(db);
        } else {
            QFile::copy(templateDatabase(), path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        // Every kind other than legacy gets one product and one customer here, so there is always
        // data to carry across.
        appendRecord(path, Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
        appendRecord(path, Tables::kCustomers, {"张三", "默认", "真", "", "", "100", "80", ""});
        sqlite3* db = RawSqlite::open(path);
        // A trigger, a view and an index are added: the three items the matching data row expects
        // LeftBehind to list, in that order.
        if (kind == QStringLiteral("trigger")) {
            exec(db, kTrigger);
            exec(db, QStringLiteral("CREATE VIEW 商品一览 AS SELECT * FROM 商品信息"));
            exec(db, QStringLiteral("CREATE INDEX 编号索引 ON 商品信息(编号)"));
        } else if (kind == QStringLiteral("check")) {
            // The sales table is recreated with a column default and CHECK(0), which refuses every
            // insert. The sale inserted into the rebuilt file would fail if the constraint had
            // come across.
            exec(db, QStringLiteral("DROP TABLE 销售记录"));
            exec(db, QStringLiteral("CREATE TABLE 销售记录 (日期 TEXT, 客户 TEXT, 编号 TEXT, 名称 TEXT, 单价 TEXT, "
                                    "数量 TEXT, 金额 TEXT, 备注 TEXT, 方式 TEXT DEFAULT 'x', CHECK(0))"));
        } else if (kind == QStringLiteral("wal")) {
            // The product added last stays in the -wal beside the file, as a copy taken while it was open.
            exec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
            exec(db, QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            exec(db, QStringLiteral("INSERT INTO 商品信息 (编号) VALUES ('only-in-wal')"));
            *keptOpen = db;
            return path;
        }
        sqlite3_close(db);
        return path;
    }

private slots:
    void onlyTheDataComesAcross_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("leftBehind");
        // Each row names a crafted kind and the exact list LeftBehind must report for it. Kinds
        // that hold only tables expect an empty list.
        QTest::newRow("a trigger, a view and an index")
            << "trigger" << QStringList{"触发器“清空商品”", "视图“商品一览”", "索引“编号索引”"};
        QTest::newRow("a constraint and a default") << "check" << QStringList{"表“销售记录”的约束或默认值"};
        QTest::newRow("write-ahead log with data in it") << "wal" << QStringList{};
        QTest::newRow("UTF-16 with 64 KiB pages") << "utf16" << QStringList{};
        QTest::newRow("an earlier installation's extra and reordered columns") << "legacy" << QStringList{};
    }
    void onlyTheDataComesAcross() {
        QFETCH(QString, kind);
        QFETCH(QStringList, leftBehind);
        sqlite3* writer = nullptr;
        const QString source = craft(kind, &writer);
        const QStringList folderBefore = QDir(QFileInfo(source).absolutePath()).entryList(QDir::Files);
        QStringList expected;
        {
            // The expected dump and the LeftBehind list both come from the source read through
            // ReadOnlyFile. The block's scope ends before Rebuild runs.
            const ReadOnlyFile file(source);
            QVERIFY(file.handle());
            expected = dump(file.handle());
            QCOMPARE(DatabaseRebuild::LeftBehind(file.handle()), leftBehind);
        }
        const QString target = dir.filePath(kind + QStringLiteral("-xssj.db"));
        QVERIFY(DatabaseRebuild::Rebuild(source, target));
        if (writer)
            sqlite3_close(writer);
        // Reading the handed file left nothing beside it.
        if (!writer)
            QCOMPARE(QDir(QFileInfo(source).absolutePath()).entryList(QDir::Files), folderBefore);
        QCOMPARE(dumpFile(target), expected);
        // For the WAL kind, the dump must hold the hex of the row that lived only in the -wal
        // file, which shows the rebuild read it.
        if (kind == QStringLiteral("wal"))
            QVERIFY(expected.join(QString()).contains(QString::fromLatin1(QByteArray("only-in-wal").toHex())));
        // The form of a new database: UTF-8, rollback journal, 4 KiB pages.
        const QByteArray h = header(target);
        // In the SQLite header, bytes 18 and 19 set to 1 mean rollback journal rather than WAL.
        // Byte 59 is the low byte of the text encoding, and 1 means UTF-8. Bytes 16 and 17 are the
        // page size in big-endian, so 0x10 0x00 gives 4096.
        QCOMPARE(int(h[18]), 1);
        QCOMPARE(int(h[19]), 1);
        QCOMPARE(int(h[59]), 1);
        QCOMPARE((uchar(h[16]) << 8) | uchar(h[17]), 4096);
        sqlite3* db = RawSqlite::open(target);
        // Only tables may remain in sqlite_master: no index, view or trigger survives the rebuild.
        QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type <> 'table'")),
                 QStringList{"0"});
        QCOMPARE(DatabaseRebuild::LeftBehind(db), QStringList{});
        // The columns as the file had them, in its order.
        QCOMPARE(
            column(db, QStringLiteral("SELECT group_concat(name || ' ' || type) FROM pragma_table_info('商品信息')")),
            dumpColumns(source));
        // A sale stored in the rebuilt file runs nothing of the handed one's.
        exec(db, QStringLiteral("INSERT INTO 销售记录 (编号) VALUES ('A1')"));
        QVERIFY(column(db, QStringLiteral("SELECT count(*) FROM 商品信息")) != QStringList{"0"});
        sqlite3_close(db);
    }

    void aFileThatIsNoDatabaseIsNotRebuilt() {
        const QString source = dir.filePath(QStringLiteral("text.db"));
        // The source is a text file with no database header. The target is a copy of the template,
        // and its header is compared again after the refused rebuild.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("这不是数据库。\n");
        file.close();
        const QString target = dir.filePath(QStringLiteral("keep.db"));
        QVERIFY(QFile::copy(templateDatabase(), target));
        const QByteArray before = header(target);
        QVERIFY(!DatabaseRebuild::Rebuild(source, target));
        QCOMPARE(header(target), before);
        // No hidden ".xssj-*" file may be left in the folder after the failed rebuild.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".xssj-*")}, QDir::Files | QDir::Hidden), QStringList{});
    }

    void aLinkedDatabaseIsRestoredIntoTheFileItPointsTo() {
#ifdef Q_OS_WIN
        QSKIP("links are made by an administrator on Windows");
#else
        // The shop's database name is a symbolic link to data/xssj.db. After the restore, the name
        // must still be a link, and the product must be readable through it and at the real file.
        // This shows the data went into the file the link points to.
        QTemporaryDir shop;
        const QString real = QDir(shop.path()).filePath(QStringLiteral("data/xssj.db"));
        QDir().mkpath(QFileInfo(real).absolutePath());
        QVERIFY(QFile::copy(templateDatabase(), real));
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
        const QString link = QDir(shop.path()).filePath(QStringLiteral("xssj.db"));
        QVERIFY(QFile::link(real, link));
        sqlite3* unused = nullptr;
        const QString backup = craft(QStringLiteral("trigger"), &unused, QStringLiteral("linked"));
        ShopStore store(link);
        // The store, the crafted backup, a folder b under the shop and a fixed moment are passed
        // in. Done is the only outcome accepted.
        const Restore::Result result =
            Restore::ReplaceWith(store, backup, QDir(shop.path()).filePath(QStringLiteral("b")),
                                 QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
        QCOMPARE(int(result.outcome), int(Restore::Outcome::Done));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readStoredRecords(real, Tables::kProducts).size(), 1);
        QCOMPARE(readStoredRecords(link, Tables::kProducts).size(), 1);
#endif
    }

private:
    // The columns of 商品信息, read from the handed file through ReadOnlyFile. Each is given as name
    // and declared type, joined into one string in the file's order.
    static QStringList dumpColumns(const QString& path) {
        const ReadOnlyFile file(path);
        return column(file.handle(),
                      QStringLiteral("SELECT group_concat(name || ' ' || type) FROM pragma_table_info('商品信息')"));
    }
};

QTEST_MAIN(DatabaseRebuildTest)
#include "tst_databaserebuild.moc"
