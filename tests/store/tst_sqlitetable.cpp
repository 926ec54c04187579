/*
 * Tests SqliteDB, which holds a connection, and SqliteTable, a cursor over one table of it. They
 * cover opening, moving between records, reading and writing fields by name or column number, the
 * editing states, deleting, scanning and transactions. Records are numbered from 1; 0 lies before
 * the first record and count + 1 past the last, and moves that fail leave the cursor at one of
 * those places. Each test builds its own file with makeFile, and cleanup closes the cursor, then
 * the connection. columnInFile reads the file through a second, plain sqlite3 connection, so it
 * shows only what the code under test has actually written.
 */
#include "store/SqliteDB.h"
#include "store/SqliteTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

const QString kTable = QStringLiteral("货品");

// Reads a column of every record straight from the file, in rowid order.
QStringList columnInFile(const QString& path, const QString& column) {
    sqlite3* db = nullptr;
    QStringList out;
    // A separate connection reads what has been written to the file, independent of the connection
    // under test.
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    QByteArray sql = QStringLiteral("SELECT %1 FROM 货品 ORDER BY rowid").arg(column).toUtf8();
    // When preparing fails, for example for an unknown column, nothing is read and the list stays
    // empty; sqlite3_finalize accepts a null statement.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

} // namespace

class SqliteTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;
    SqliteDB db;
    SqliteTable table;

    // Five records n1..n5 in a table with a Chinese and a Latin column name.
    void makeFile(int records) {
        // The file name comes from the test function, so each function gets its own file.
        // Data-driven functions call makeFile once per row with the same name, so the old file is
        // removed first.
        path = dir.filePath(QStringLiteral("t%1.db").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        // Passing true is what lets Open create the file; without it a missing file is refused.
        QVERIFY(db.Open(path, true));
        QVERIFY(db.Execute(QStringLiteral("CREATE TABLE 货品 (名称 TEXT, Price TEXT, 备注 TEXT)")));
        for (int i = 1; i <= records; ++i)
            QVERIFY(db.Execute(QStringLiteral("INSERT INTO 货品 VALUES ('n%1', '%1', NULL)").arg(i)));
        // The cursor opens after the inserts, but it reads the rowids only when it first needs
        // them.
        QVERIFY(table.Open(kTable, db));
    }

private slots:
    // Qt Test calls this after each test function, so the next test starts with both closed.
    void cleanup() {
        table.Close();
        db.Close();
    }

    void openMissingFileCreatesNothing() {
        QString missing = dir.filePath(QStringLiteral("missing.db"));
        // Without the create flag a missing file fails to open and is not created.
        QVERIFY(!db.Open(missing));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!db.IsOpen());
        // Every operation on a cursor that never opened fails or reads as empty, with no
        // connection behind it.
        QVERIFY(!table.Open(kTable, db));
        QCOMPARE(table.RecordCount(), 0);
        QVERIFY(!table.GoFirst());
        QCOMPARE(table.Read(QStringLiteral("名称")), QString());
        QVERIFY(!table.BeginAppend());
        QVERIFY(!table.Update());
    }

    void memoryDatabaseOnlyWhenAskedFor() {
        // Names are taken literally: an empty name is refused, and ":MEMORY:" is refused because
        // only the lower-case ":memory:" opens an in-memory database, and only with the create
        // flag.
        QVERIFY(!db.Open(QString()));
        QVERIFY(!db.Open(QStringLiteral(":MEMORY:")));
        QVERIFY(db.Open(QStringLiteral(":memory:"), true));
        QVERIFY(db.IsOpen());
        QVERIFY(db.Close());
        QVERIFY(!db.IsOpen());
        // Closing with nothing open still returns true.
        QVERIFY(db.Close()); // nothing open is fine
    }

    void fileThatIsNoDatabase() {
        QString junk = dir.filePath(QStringLiteral("junk.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        // The result of Open is not checked; either way, opening a table on 4096 bytes of 'x' must
        // fail.
        db.Open(junk);
        QVERIFY(!table.Open(kTable, db));
        QVERIFY(!table.IsOpen());
        QCOMPARE(table.RecordCount(), 0);
    }

    void emptyTable() {
        makeFile(0);
        QVERIFY(table.IsOpen());
        QCOMPARE(table.RecordCount(), 0);
        QVERIFY(!table.GoFirst());
        // A failed GoFirst on an empty table leaves the cursor at count + 1 = 1.
        QCOMPARE(table.RecordNumber(), 1); // past the end of nothing
        bool ok = true;
        QCOMPARE(table.Read(QStringLiteral("名称"), &ok), QString());
        QVERIFY(!ok);
    }

    void nonexistentTableLeavesCursorClosed() {
        makeFile(1);
        QVERIFY(!table.Open(QStringLiteral("没有"), db));
        QVERIFY(!table.IsOpen());
        QVERIFY(!table.Open(QString(), db));
    }

    void movingAndReading() {
        makeFile(5);
        // Right after opening, the cursor stands before the first record.
        QCOMPARE(table.RecordNumber(), 0);
        QVERIFY(table.GoFirst());
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n1"));
        QVERIFY(table.GoLast());
        QCOMPARE(table.Read(1), QStringLiteral("n5"));
        QVERIFY(!table.Skip());
        // Skip() moves one record; from 5 of 5 it reaches 6 (count + 1), fails, and reading there
        // gives the empty text.
        QCOMPARE(table.RecordNumber(), 6);
        QCOMPARE(table.Read(QStringLiteral("名称")), QString());
        QVERIFY(table.Skip(-1));
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n5"));
        // Skip(0) reports failure but keeps the position at 5.
        QVERIFY(!table.Skip(0));
        QCOMPARE(table.RecordNumber(), 5);
        QVERIFY(!table.GoTo(0));
        QCOMPARE(table.RecordNumber(), 0);
        // Positions out of range are clamped: -3 becomes 0 and 99 becomes 6, and GoTo returns
        // false each time.
        QVERIFY(!table.GoTo(-3));
        QCOMPARE(table.RecordNumber(), 0);
        QVERIFY(!table.GoTo(99));
        QCOMPARE(table.RecordNumber(), 6);
    }

    void fieldAddressing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact chinese") << "名称" << true;
        // Case is ignored only for ASCII letters; Chinese names must match exactly, and trailing
        // spaces or an empty name find nothing.
        QTest::newRow("ascii case ignored") << "pRICE" << true;
        QTest::newRow("upper") << "PRICE" << true;
        QTest::newRow("chinese differs") << "名字" << false;
        QTest::newRow("trailing space") << "Price " << false;
        QTest::newRow("empty") << "" << false;
    }
    void fieldAddressing() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        makeFile(1);
        QVERIFY(table.GoFirst());
        // ok starts as the opposite of the expected result, so the test passes only if Read sets
        // it.
        bool ok = !found;
        table.Read(name, &ok);
        QCOMPARE(ok, found);
        QVERIFY(table.BeginEdit());
        // Write finds field names by the same rules as Read.
        QCOMPARE(table.Write(name, QStringLiteral("x")), found);
    }

    void columnNumbers() {
        makeFile(1);
        QVERIFY(table.GoFirst());
        bool ok = false;
        // Columns are numbered from 1, so column 2 is Price, which is '1' in record 1.
        QCOMPARE(table.Read(2, &ok), QStringLiteral("1"));
        QVERIFY(ok);
        table.Read(0, &ok);
        QVERIFY(!ok);
        table.Read(4, &ok);
        QVERIFY(!ok);
        // A NULL reads as the empty text with ok true, which tells it apart from a missing column
        // (0 or 4), where ok is false.
        QCOMPARE(table.Read(3, &ok), QString()); // NULL
        QVERIFY(ok);
    }

    void editChangesTheRecordCurrentAtUpdate() {
        makeFile(5);
        QVERIFY(!table.BeginEdit()); // before GoFirst
        QVERIFY(table.GoFirst());
        QVERIFY(table.BeginEdit());
        // The move happens after BeginEdit, yet Update writes record 4, the record current at
        // Update, not record 1.
        QVERIFY(table.GoTo(4));
        QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("四")));
        QVERIFY(table.Update());
        QCOMPARE(table.state(), SqliteTable::Browsing);
        QCOMPARE(table.RecordNumber(), 4);
        QCOMPARE(columnInFile(path, QStringLiteral("名称")), QStringList({"n1", "n2", "n3", "四", "n5"}));
    }

    void updateWithNothingWrittenAddsNothing() {
        makeFile(2);
        QVERIFY(table.BeginAppend());
        // An append with no field written adds no record; Update fails and the cursor stays in
        // Appending.
        QVERIFY(!table.Update());
        QCOMPARE(table.state(), SqliteTable::Appending);
        QCOMPARE(table.RecordCount(), 2);
        QCOMPARE(columnInFile(path, QStringLiteral("名称")).size(), 2);
    }

    void appendAddsLastRecordWithoutMoving() {
        makeFile(3);
        QVERIFY(table.GoTo(2));
        QVERIFY(table.BeginAppend());
        QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("新的")));
        QVERIFY(table.Write(QStringLiteral("price"), QStringLiteral("9")));
        QVERIFY(table.Update());
        QCOMPARE(table.RecordCount(), 4);
        // The cursor stays on record 2 after the append, and the new record becomes the last one.
        QCOMPARE(table.RecordNumber(), 2);
        QVERIFY(table.GoLast());
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("新的"));
        QCOMPARE(table.Read(QStringLiteral("备注")), QString()); // left NULL
    }

    void failedUpdateKeepsStateAndValues() {
        makeFile(2);
        QVERIFY(table.GoTo(2));
        QVERIFY(table.BeginEdit());
        QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("x")));
        // With two records, GoTo(3) fails and leaves the cursor past the end, so Update has no
        // record to write.
        QVERIFY(!table.GoTo(3)); // no record current at Update
        QVERIFY(!table.Update());
        QCOMPARE(table.state(), SqliteTable::Editing);
        QVERIFY(table.GoTo(2));
        // The failed Update kept both the Editing state and the pending 'x', so it lands once
        // record 2 is current again.
        QVERIFY(table.Update()); // the pending value was kept
        QCOMPARE(columnInFile(path, QStringLiteral("名称")), QStringList({"n1", "x"}));
    }

    void deleteWhileWalking() {
        makeFile(5);
        QVERIFY(table.GoTo(3));
        int at = table.RecordNumber();
        QVERIFY(table.DeleteCurrent());
        // After a delete no record is current, so the caller must move again.
        QCOMPARE(table.RecordNumber(), 0);
        QCOMPARE(table.RecordCount(), 4);
        QVERIFY(table.GoTo(at));
        // The records after the deleted one move up by one: record 3 is now the old n4.
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n4"));
        QVERIFY(!table.GoTo(0));
        QVERIFY(!table.DeleteCurrent());
    }

    void readSeesCommittedWriteAtOnce() {
        makeFile(1);
        QVERIFY(table.GoFirst());
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n1"));
        QVERIFY(db.Execute(QStringLiteral("UPDATE 货品 SET 名称 = 'changed'")));
        // Read returns the value now in the file, not one it held from before the UPDATE.
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("changed"));
    }

    void writeThroughAnotherCursorIsSeenAtOnce() {
        makeFile(300);
        SqliteTable other;
        QVERIFY(other.Open(kTable, db));
        QVERIFY(table.GoFirst());
        // Record 1 has already been read when the other cursor writes record 2, and record 2 still
        // reads the new value.
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n1")); // reads ahead past record 2
        QVERIFY(other.GoTo(2) && other.BeginEdit());
        QVERIFY(other.Write(QStringLiteral("名称"), QStringLiteral("changed")) && other.Update());
        QVERIFY(table.GoTo(2));
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("changed"));
        {
            // The guard is never committed, so leaving the block rolls back the change to record
            // 3.
            TransactionGuard rolledBack(db);
            QVERIFY(other.GoTo(3) && other.BeginEdit());
            QVERIFY(other.Write(QStringLiteral("名称"), QStringLiteral("gone")) && other.Update());
            QVERIFY(table.GoTo(3));
            QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("gone"));
        }
        // The cursor is still on record 3 and now reads the value from before the rollback.
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n3")); // the rollback is seen too
        QVERIFY(table.GoTo(299));
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n299"));
    }

    void vanishedRecordReadsEmpty() {
        makeFile(2);
        QVERIFY(table.GoTo(2));
        QVERIFY(db.Execute(QStringLiteral("DELETE FROM 货品")));
        bool ok = true;
        // The cursor still stands at 2, but the record is gone: the read is empty and ok is false.
        QCOMPARE(table.Read(QStringLiteral("名称"), &ok), QString());
        QVERIFY(!ok);
    }

    void readFieldsReadsSeveralAtOnce() {
        makeFile(3);
        QCOMPARE(table.ReadFields({"名称"}), QStringList()); // no record current yet
        QVERIFY(table.GoTo(2));
        // Values come in the order of the names asked, with NULL as an empty string.
        QCOMPARE(table.ReadFields({"price", "名称", "备注"}), QStringList({"2", "n2", ""}));
        // One unknown name makes the whole result empty, not a partial list.
        QCOMPARE(table.ReadFields({"名称", "没有"}), QStringList());
        QVERIFY(db.Execute(QStringLiteral("UPDATE 货品 SET 名称 = 'new' WHERE rowid = 2")));
        QCOMPARE(table.ReadFields({"名称"}), QStringList({"new"})); // a committed write is seen at once
        // From record 2 of 3, moving five ahead goes past the end; with no record current the
        // result is empty.
        QVERIFY(!table.Skip(5));
        QCOMPARE(table.ReadFields({"名称"}), QStringList());
    }

    void scanReadsTheFieldsOfEveryRecord() {
        makeFile(4);
        // Deleting rowid 2 leaves rowids 1, 3 and 4, so rowids and record numbers no longer match.
        QVERIFY(db.Execute(QStringLiteral("DELETE FROM 货品 WHERE rowid = 2")));
        QList<qint64> rowids;
        auto scan = [&](const QStringList& names, int most) {
            QStringList seen;
            rowids.clear();
            const bool read = table.ScanFields(
                names,
                [&](const SqliteTable::StoredBytes& stored) {
                    QStringList values;
                    for (QByteArrayView value : stored)
                        values << QString::fromUtf8(value);
                    seen << values.join(QLatin1Char('|'));
                    // Returning false stops the scan: with most = 2, seen has two entries after
                    // the second record, 2 < 2 is false, and the third record is never visited.
                    return seen.size() < most;
                },
                [&](qint64 rowid) { rowids << rowid; });
            // A failed scan, here an unknown field name, is shown as the single entry 'failed'.
            return read ? seen : QStringList({QStringLiteral("failed")});
        };
        // In the order asked, NULL as the empty text, the file as it stands now.
        QCOMPARE(scan({"备注", "price", "名称"}, 10), QStringList({"|1|n1", "|3|n3", "|4|n4"}));
        QCOMPARE(rowids, QList<qint64>({1, 3, 4})); // each record's rowid, for progress against the last
        // LastRowid gives the highest rowid, 4, against which the rowids passed during the scan
        // can be measured.
        QCOMPARE(table.LastRowid(), qint64(4));
        QCOMPARE(scan({"名称"}, 2), QStringList({"n1", "n3"})); // visit stops it
        QCOMPARE(scan({"名称", "没有"}, 10), QStringList({"failed"}));
    }

    // A stored text reads up to its first NUL; bytes that are no UTF-8 read as empty.
    void storedTextsReadAsTheEngineGivesThem_data() {
        QTest::addColumn<QString>("sql"); // the stored value, as SQL
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII, a word and more") << "'ABCDEF0123'"
                                                << "ABCDEF0123";
        // The rows put the NUL at bytes 0, 3, 7, 8 and 15, and one puts a 0x01 byte where a NUL
        // would be, to check where each reading path stops.
        QTest::newRow("NUL first") << "char(0) || 'ABCDEFGHIJ'"
                                   << "";
        QTest::newRow("NUL in the first eight") << "'ABC' || char(0) || 'DEFGHIJ'"
                                                << "ABC";
        QTest::newRow("NUL eighth") << "'ABCDEFG' || char(0) || 'HIJ'"
                                    << "ABCDEFG";
        QTest::newRow("NUL ninth") << "'ABCDEFGH' || char(0) || 'IJ'"
                                   << "ABCDEFGH";
        QTest::newRow("NUL last of sixteen") << "'ABCDEFGHIJKLMNO' || char(0)"
                                             << "ABCDEFGHIJKLMNO";
        QTest::newRow("byte 0x01 is no NUL") << "'ABCDEFG' || char(1) || 'H'" << QStringLiteral("ABCDEFG\x01H");
        QTest::newRow("UTF-8") << "'客户ABCDEFGH'"
                               << "客户ABCDEFGH";
        QTest::newRow("UTF-8 then NUL") << "'客户' || char(0) || 'X'"
                                        << "客户";
        // The bytes 41 FF 42... are not valid UTF-8, so the whole value reads as empty, not as
        // 'A'.
        QTest::newRow("no UTF-8") << "CAST(x'41FF4242424242424242' AS TEXT)"
                                  << "";
    }
    void storedTextsReadAsTheEngineGivesThem() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        makeFile(0);
        QVERIFY(db.Execute(QStringLiteral("INSERT INTO 货品 VALUES (%1, '1', NULL)").arg(sql)));
        QVERIFY(table.GoFirst());
        QCOMPARE(table.Read(QStringLiteral("名称")), expected);
        QCOMPARE(table.ReadFields({"名称"}), QStringList({expected}));
        // The marker shows whether the visitor ran at all.
        QString scanned = QStringLiteral("none");
        QVERIFY(table.ScanFields({"名称"}, [&](const SqliteTable::StoredBytes& stored) {
            // The comparison passes only if the bytes ScanFields hands over already end at the
            // first NUL and are empty for bad UTF-8, because fromUtf8 on the raw bytes would keep
            // both.
            scanned = QString::fromUtf8(stored[0]);
            return true;
        }));
        QCOMPARE(scanned, expected);
    }

    // The cursor reads the rowids at their first need, not when it opens.
    void recordsAddedBeforeTheFirstNeedAreCountedOnce() {
        makeFile(2);
        // Added through the connection after the cursor opened but before its rowids were read, so
        // the list read later holds n3 exactly once.
        QVERIFY(db.Execute(QStringLiteral("INSERT INTO 货品 VALUES ('n3', '3', NULL)")));
        QVERIFY(table.BeginAppend());
        QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("n4")));
        QVERIFY(table.Update());
        // n1, n2 and n3 from the file plus the appended n4 make 4, not 5.
        QCOMPARE(table.RecordCount(), 4);
        QVERIFY(table.GoLast());
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n4"));
        // Once the rowid list has been read, an append adds its new rowid to the list instead of
        // reading the list again.
        QVERIFY(table.BeginAppend()); // the list read, an append adds to it
        QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("n5")));
        QVERIFY(table.Update());
        QCOMPARE(table.RecordCount(), 5);
        QVERIFY(table.GoLast());
        QCOMPARE(table.Read(QStringLiteral("名称")), QStringLiteral("n5"));
        QVERIFY(db.Execute(QStringLiteral("DELETE FROM 货品")));
        // After every record is deleted from outside, LastRowid reports 0, following the file as
        // it is now.
        QCOMPARE(table.LastRowid(), qint64(0));
    }

    void valueTypesAreStored() {
        makeFile(0);
        QVERIFY(table.BeginAppend());
        // 1 << 40 is 1099511627776. The integer, double and byte array written by column each read
        // back as their text: '1099511627776', '2.5' and 'blob'.
        QVERIFY(table.Write(1, qint64(1) << 40));
        QVERIFY(table.Write(2, 2.5));
        QVERIFY(table.Write(3, QByteArray("blob")));
        QVERIFY(table.Update());
        QVERIFY(table.GoFirst());
        QCOMPARE(table.Read(1), QString::number(qint64(1) << 40));
        QCOMPARE(table.Read(2), QStringLiteral("2.5"));
        QCOMPARE(table.Read(3), QStringLiteral("blob"));
    }

    void cursorOfClosedConnectionCountsAsClosed() {
        makeFile(3);
        QVERIFY(table.GoFirst());
        QVERIFY(db.Close());
        // Closing the connection closes every cursor on it; reads then return empty and the count
        // is 0.
        QVERIFY(!table.IsOpen());
        QCOMPARE(table.RecordCount(), 0);
        QCOMPARE(table.Read(QStringLiteral("名称")), QString());
        QVERIFY(db.Open(path));
        // The cursor must be opened again itself; reopening the connection does not bring it back.
        QVERIFY(!table.IsOpen()); // reopening the connection does not revive the cursor
        QVERIFY(!table.BeginAppend());
        QVERIFY(table.Open(kTable, db));
        QCOMPARE(table.RecordCount(), 3);
    }

    void rollbackUndoesTheTransaction() {
        makeFile(2);
        {
            TransactionGuard guard(db);
            // began() reports that the transaction started, so the rollback checked below is real.
            QVERIFY(guard.began());
            QVERIFY(table.GoFirst());
            QVERIFY(table.BeginEdit());
            QVERIFY(table.Write(QStringLiteral("名称"), QStringLiteral("lost")));
            QVERIFY(table.Update());
            // no commit: the guard rolls back
        }
        // The guard left without commit, so the edit to record 1 is gone from the file.
        QCOMPARE(columnInFile(path, QStringLiteral("名称")), QStringList({"n1", "n2"}));
        {
            TransactionGuard guard(db);
            QVERIFY(table.BeginAppend());
            QVERIFY(table.Write(1, QStringLiteral("kept")));
            QVERIFY(table.Update());
            // Only a committed guard keeps the appended record in the file.
            QVERIFY(guard.commit());
        }
        QCOMPARE(columnInFile(path, QStringLiteral("名称")), QStringList({"n1", "n2", "kept"}));
    }

    void transactionsNeedAConnection() {
        // cleanup has closed the connection, so starting a transaction, committing and clearing a
        // table all fail.
        QVERIFY(!db.BeginTransaction());
        QVERIFY(!db.CommitTransaction());
        QVERIFY(!db.ClearTable(kTable));
        makeFile(3);
        // An empty table name is refused; a real one has its records removed, and a newly opened
        // cursor counts 0.
        QVERIFY(!db.ClearTable(QString()));
        QVERIFY(db.ClearTable(kTable));
        QVERIFY(table.Open(kTable, db));
        QCOMPARE(table.RecordCount(), 0);
    }

    void invalidUtf8ReadsEmpty() {
        makeFile(0);
        QVERIFY(db.Execute(QStringLiteral("INSERT INTO 货品 (名称) VALUES (CAST(X'41FF42' AS TEXT))")));
        // Opening the already open cursor again succeeds.
        QVERIFY(table.Open(kTable, db));
        QVERIFY(table.GoFirst());
        // CAST(X'41FF42' AS TEXT) is not valid UTF-8, so the field reads as empty rather than as a
        // part of it.
        QCOMPARE(table.Read(1), QString());
    }
};

// Builds a main function that runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(SqliteTableTest)
#include "tst_sqlitetable.moc"
