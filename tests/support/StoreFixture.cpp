/*
 * Builds one template database per test run and gives each fixture its own copy in a temporary
 * folder. It also has helpers that change a database file through separate connections of their
 * own. StoreFixture's folder is made before its ShopStore, so the copied file exists when the
 * store opens it.
 */
#include "StoreFixture.h"

#include "domain/stock/StockLedger.h"
#include "store/EncodedFields.h"
#include "store/Schema.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

QString templateDatabase() {
    // Function statics: the folder and the lambda are set up on the first call only, and the
    // folder, declared first, lasts until exit, so every call returns the same path.
    static QTemporaryDir folder;
    static QString path = [] {
        QString p = folder.filePath(QStringLiteral("template.db"));
        if (!Schema::CreateDatabaseFile(p))
            qFatal("cannot create the template database");
        return p;
    }();
    return path;
}

QString copyTemplateInto(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("xssj.db"));
    // QFile::copy does not overwrite, so copying twice into one folder ends the run.
    if (!QFile::copy(templateDatabase(), path))
        qFatal("cannot copy the template database");
    // Owner read and write are set whatever the template's permissions were, so the store can
    // write the copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void appendRecord(const QString& databasePath, const QString& table, const QStringList& values) {
    SqliteDB db;
    SqliteTable cursor;
    // Each call opens its own connection; failing to open the file or the table, or to append,
    // ends the run.
    if (!db.Open(databasePath) || !cursor.Open(table, db) || !appendPlainRecord(cursor, values))
        qFatal("cannot append to %s", qPrintable(table));
}

void executeOnFile(const QString& path, const QString& sql) {
    SqliteDB db;
    if (!db.Open(path) || !db.Execute(sql))
        qFatal("cannot run %s", qPrintable(sql));
}

void copyTablesInto(const QString& from, sqlite3* to) {
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(from));
    for (const Tables::Definition& table : Tables::all()) {
        sqlite3_stmt* read = nullptr;
        // The table's CREATE statement is read from the source and run on the target; a table
        // absent from the source gets none.
        sqlite3_prepare_v2(source, "SELECT sql FROM sqlite_master WHERE name = ?", -1, &read, nullptr);
        const QByteArray name = table.name.toUtf8();
        sqlite3_bind_text(read, 1, name.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(read) == SQLITE_ROW)
            sqlite3_exec(to, reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), nullptr, nullptr, nullptr);
        sqlite3_finalize(read);
        sqlite3_prepare_v2(source, QStringLiteral("SELECT * FROM %1").arg(table.name).toUtf8().constData(), -1, &read,
                           nullptr);
        QStringList marks;
        // One placeholder per source column: three columns give "INSERT INTO t VALUES (?,?,?)".
        for (int i = 0; i < sqlite3_column_count(read); ++i)
            marks << QStringLiteral("?");
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(to,
                           QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(table.name, marks.join(QLatin1Char(',')))
                               .toUtf8()
                               .constData(),
                           -1, &write, nullptr);
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int i = 0; i < marks.size(); ++i)
                sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
    sqlite3_close(source);
}

StoreFixture::StoreFixture() : store(copyTemplateInto(dir_.path())) {}

StoreFixture::~StoreFixture() {
    store.CloseAll();
}

QStringList StoreFixture::storedField(const QString& table, const QString& field) const {
    QStringList values;
    for (const StoredRecord& r : stored(table))
        values << r.value(field);
    return values;
}

void verifyLedgerAddsUp(ShopStore& store) {
    QString why;
    store.OpenFile();
    // QVERIFY2 marks the running test failed with the reason AddsUp wrote, and returns from this
    // helper only.
    QVERIFY2(StockLedger::AddsUp(store, &why), qPrintable(why));
}
