#pragma once

#include "store/RecordWalk.h"
#include "store/SqliteDB.h"
#include "store/SqliteTable.h"

#include <QString>

#include <functional>

// The shop's data: the one connection to xssj.db, the seven table cursors and
// the opening rule every feature reaches the tables through.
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

    // Closes the connection and every cursor. Nothing is written.
    void CloseAll();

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

private:
    QString databasePath_;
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
bool ScanTable(ShopStore& store, SqliteTable& cursor, const QString& table, const QStringList& fields,
               const std::function<void(const SqliteTable::StoredBytes& stored)>& visit,
               Progress& progress = Progress::none());
