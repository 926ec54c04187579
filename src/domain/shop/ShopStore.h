#pragma once

#include "store/CostTables.h"
#include "store/HeldCartTables.h"
#include "store/OwnTables.h"
#include "store/PurchaseTables.h"
#include "store/RecordWalk.h"
#include "store/SqliteDB.h"
#include "store/SqliteTable.h"
#include "store/StockTakeTables.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What making ready the program's own tables found, for the operator.
struct OwnTablesReport {
    enum State { NotYet, Ready, Newer, Failed };
    State state = NotYet;
    int foundVersion = 0;   // the version the file's own tables had (0: none)
    QString program;        // the program version that wrote a newer file's tables
    bool made = false;      // the file had none: they were made, with opening figures
    int outsideMoves = 0;   // 外部修改 movements recorded for changes made outside
    int linkedReturns = 0;  // returns stored before the links, linked by their remark
    int guessedReturns = 0; // … of them where the remark fitted more than one record
    int lostLinks = 0;      // links whose record could no longer be found
};

// The shop's data: the one connection to xssj.db, the seven table cursors,
// the program's own tables and the opening rule every feature reaches the
// tables through.
class ShopStore {
public:
    explicit ShopStore(QString databasePath);
    ShopStore(const ShopStore&) = delete;
    ShopStore& operator=(const ShopStore&) = delete;

    const QString& databasePath() const { return databasePath_; }

    // The opening rule: use db and the cursor when both are open, otherwise
    // reopen db on the file (never creating it) and open the cursor on its table.
    void OpenTable(SqliteTable& cursor, const QString& tableName);
    // Opens a second cursor on the connection already open (so both share one
    // transaction); falls back to the opening rule when db is closed.
    void OpenAlso(SqliteTable& cursor, const QString& tableName);

    // Opens the file when it is not open (never creating it), its own tables made ready.
    bool OpenFile();

    // Closes the connection and every cursor. Nothing is written.
    void CloseAll();

    // Makes or upgrades the own tables and reconciles them with the seven in
    // one transaction (done by the opening rule the first time it opens a
    // file). The file's tables from a newer program are never touched.
    const OwnTablesReport& PrepareOwnTables(Progress& progress = Progress::none());
    const OwnTablesReport& ownTablesReport() const { return ownReport_; }
    // The file was replaced (a restore): its own tables are made ready again at the next open.
    void ForgetOwnTables() { ownReport_ = {}; }

    // Announced as each change commits, once per table whose rows it changed
    // (one of the seven, or an own table), so every page showing it reads it
    // again; a table emptied whole is announced by whoever empties it.
    std::function<void(const QString& table)> changed;
    void AnnounceChange(const QString& table) const {
        if (changed)
            changed(table);
    }

    // Where the date-time of a stock movement comes from; the program sets its clock here.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Told after every reopen by the opening rule whether the file could be
    // reached; the window uses it to tell the operator, once, when it cannot.
    std::function<void(bool reached)> reopened;

    SqliteDB db;
    SqliteTable settingsTable;
    SqliteTable customersTable;
    SqliteTable customerCategoriesTable;
    SqliteTable productsTable;
    SqliteTable productCategoriesTable;
    SqliteTable topUpsTable;
    SqliteTable salesTable;
    OwnTables own{db};
    PurchaseTables purchases{db};
    CostTables costs{db};
    StockTakeTables takes{db};
    HeldCartTables held{db};

private:
    QString databasePath_;
    OwnTablesReport ownReport_;
};

// Walks a table the way every feature does: the opening rule, then every
// record, and the cursor closed at the end. When visit leaves early the cursor
// stays open on that record for the caller, who closes it.
template <typename Visit>
bool WalkTable(ShopStore& store, SqliteTable& cursor, const QString& table, Visit visit,
               Progress& progress = Progress::none()) {
    store.OpenTable(cursor, table);
    if (!VisitRecords(cursor, visit, progress))
        return false;
    cursor.Close();
    return true;
}

// Reads the named fields of every record with one statement, in storage
// order, after the opening rule; the cursor is closed at the end. For reading
// a whole table at once: visit gets each record's stored texts.
// reached, when given, gets each record's storage id after it.
bool ScanTable(ShopStore& store, SqliteTable& cursor, const QString& table, const QStringList& fields,
               const std::function<void(const SqliteTable::StoredBytes& stored)>& visit,
               Progress& progress = Progress::none(), const std::function<void(qint64 rowid)>& reached = {});
