#include "domain/shop/ShopStore.h"

#include "domain/shop/Reconciliation.h"

ShopStore::ShopStore(QString databasePath) : databasePath_(std::move(databasePath)) {
    db.committed = [this](const QString& table) { AnnounceChange(table); };
}

void ShopStore::OpenTable(SqliteTable& cursor, const QString& tableName) {
    if (db.IsOpen() && cursor.IsOpen())
        return;
    db.Close();
    const bool reached = OpenFile() && cursor.Open(tableName, db);
    if (reopened)
        reopened(reached);
}

bool ShopStore::OpenFile() {
    if (db.IsOpen())
        return true;
    bool reached = db.Open(databasePath_);
    // A file another program held is tried again at the next reopen: nothing is written without its own tables.
    if (reached && (ownReport_.state == OwnTablesReport::NotYet || ownReport_.state == OwnTablesReport::Failed))
        PrepareOwnTables();
    // A newer program's file is never written: nothing reaches it.
    if (ownReport_.state == OwnTablesReport::Newer)
        db.Close();
    return reached && db.IsOpen();
}

const OwnTablesReport& ShopStore::PrepareOwnTables(Progress& progress) {
    if (!db.IsOpen() && !db.Open(databasePath_)) {
        ownReport_ = {};
        ownReport_.state = OwnTablesReport::Failed;
    } else {
        ownReport_ = Reconciliation::Prepare(*this, progress);
    }
    return ownReport_;
}

void ShopStore::OpenAlso(SqliteTable& cursor, const QString& tableName) {
    if (!db.IsOpen()) {
        OpenTable(cursor, tableName);
        return;
    }
    if (!cursor.IsOpen())
        cursor.Open(tableName, db);
}

void ShopStore::CloseAll() {
    db.Close(); // closes every cursor opened on it
    for (SqliteTable* t : {&settingsTable, &customersTable, &customerCategoriesTable, &productsTable,
                           &productCategoriesTable, &topUpsTable, &salesTable})
        t->Close();
}

bool ScanTable(ShopStore& store, SqliteTable& cursor, const QString& table, const QStringList& fields,
               const std::function<void(const SqliteTable::StoredBytes& stored)>& visit, Progress& progress,
               const std::function<void(qint64 rowid)>& reached) {
    store.OpenTable(cursor, table);
    bool read = false;
    {
        // Progress goes by rowid: counting the records first would read the table twice.
        ProgressScope scope(progress, cursor.LastRowid());
        read = cursor.ScanFields(
            fields,
            [&](const SqliteTable::StoredBytes& stored) {
                visit(stored);
                return true;
            },
            [&, records = qint64(0)](qint64 rowid) mutable {
                if (reached)
                    reached(rowid);
                if (++records % 64 == 0) // often enough for the window, rarely enough to cost nothing
                    scope.step(rowid);
            });
    }
    cursor.Close();
    return read;
}
