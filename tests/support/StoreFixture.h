#pragma once

#include "StoredRecords.h"

#include "domain/shop/ShopStore.h"

#include <QStringList>
#include <QTemporaryDir>

// A new database made once per test run; copy it, never change it.
QString templateDatabase();
// A copy of the template database as xssj.db in the folder; returns its path.
QString copyTemplateInto(const QString& folder);
// Appends a record with plain values (encoded as the program stores them) in the table's field order.
void appendRecord(const QString& databasePath, const QString& table, const QStringList& values);
// Runs SQL on a database file behind the program's back.
void executeOnFile(const QString& path, const QString& sql);
// The seven tables of a database file, made as they are there and filled with
// its rows, in the file another connection has open (one of another text
// encoding or page size, which SQLite cannot attach).
struct sqlite3;
void copyTablesInto(const QString& from, sqlite3* to);

// Fails the running test unless the stock ledger adds up to every product's stock.
void verifyLedgerAddsUp(ShopStore& store);

// The shop's file without a window: a temporary folder holding a fresh copy
// of the template database, and the ShopStore on it.
class StoreFixture {
public:
    StoreFixture();
    ~StoreFixture();

    QString databasePath() const { return store.databasePath(); }
    void add(const QString& table, const QStringList& values) { appendRecord(databasePath(), table, values); }
    QList<StoredRecord> stored(const QString& table) const { return readStoredRecords(databasePath(), table); }
    // One field of every stored record of a table, in storage order.
    QStringList storedField(const QString& table, const QString& field) const;

private:
    QTemporaryDir dir_; // before store: the store's path is in it

public:
    ShopStore store;
};
