#pragma once

// The engine itself, for tests that make or look at a file behind the
// program's back (another program writing, a crafted file): a failure ends
// the test run, saying what failed.

#include <QString>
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

} // namespace RawSqlite
