#pragma once

// The engine itself, for tests that make or look at a file behind the
// program's back (another program writing, a crafted file): a failure ends
// the test run, saying what failed.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sqlite3.h>

namespace RawSqlite {

inline sqlite3* open(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    return db;
}

inline void exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), error);
}

// Every row the query gives, each column as text (NULL as "NULL"); the file is closed after.
inline QList<QStringList> rows(const QString& path, const QString& sql) {
    sqlite3* db = open(path);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(db));
    QList<QStringList> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << (sqlite3_column_type(stmt, c) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
        out << row;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

inline void exec(const QString& path, const QString& sql) {
    sqlite3* db = open(path);
    exec(db, sql);
    sqlite3_close(db);
}

} // namespace RawSqlite
