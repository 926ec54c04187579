// The start-up check of xssj.db: a write cut off in the middle (a killed
// program, a power cut) leaves a journal beside a sound file. The check must
// not call that file damaged, and the cut-off change must be gone.

#include "store/DatabaseCheck.h"
#include "store/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", sql, error);
}

int salesRows(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* count = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM 销售记录", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

} // namespace

class TestDatabaseCheck : public QObject {
    Q_OBJECT

private slots:
    void aWriteCutOffIsRolledBackNotCalledDamage() {
        QTemporaryDir dir;
        const QString live = dir.filePath(QStringLiteral("live.db"));
        QVERIFY(Schema::CreateDatabaseFile(live));
        // A writer in the middle of a large transaction, its pages already in the file.
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(live.toUtf8().constData(), &writer), SQLITE_OK);
        exec(writer, "PRAGMA cache_size = 10");
        exec(writer, "BEGIN");
        for (int i = 0; i < 500; ++i)
            exec(writer, "INSERT INTO 销售记录 (备注) VALUES (hex(randomblob(500)))");
        // The file and its journal at this moment are what a cut-off write leaves.
        const QString cut = dir.filePath(QStringLiteral("xssj.db"));
        QVERIFY(QFile::copy(live, cut));
        QVERIFY(QFile::copy(live + QStringLiteral("-journal"), cut + QStringLiteral("-journal")));
        exec(writer, "ROLLBACK");
        sqlite3_close(writer);

        const DatabaseCheck check = DatabaseCheck::Run(cut);
        QCOMPARE(check.problem, DatabaseCheck::None);
        QCOMPARE(salesRows(cut), 0);
        QVERIFY(!QFile::exists(cut + QStringLiteral("-journal")));
    }

    void aFileThatIsNoDatabaseIsStillCalledSo() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("xssj.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QCOMPARE(DatabaseCheck::Run(path).problem, DatabaseCheck::NotDatabase);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCheck)
#include "tst_databasecheck.moc"
