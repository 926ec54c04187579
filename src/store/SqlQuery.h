#pragma once

#include "SqliteDB.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

struct sqlite3_stmt;

// One of the connection's kept statements, bound, stepped and read by column.
// Reset when it goes out of scope, so a query read only in part holds no lock.
class SqlQuery {
public:
    SqlQuery(SqliteDB& db, const char* sql);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1; an empty optional binds NULL.
    SqlQuery& bind(int index, qint64 value);
    SqlQuery& bind(int index, double value);
    SqlQuery& bind(int index, const QString& value);
    SqlQuery& bind(int index, std::optional<double> value);
    SqlQuery& bind(int index, std::optional<qint64> value);

    // The next row: true while there is one.
    bool next();
    // Runs a statement that returns no rows: true when it ran to the end.
    bool run();

    // Columns are numbered from 0.
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    std::optional<double> maybeReal(int column) const;
    std::optional<qint64> maybeInteger(int column) const;
    QString text(int column) const;
    // The stored UTF-8 bytes, valid until the next step.
    QByteArrayView bytes(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
};
