/*
 * Wraps one of the connection's kept statements. Binds chain together, and the first failure is
 * kept in failed_, after which next and run refuse to step. Column readers read the row the last
 * step produced. A statement that is not read-only moves the connection's change count as soon as
 * it is made, so cursors drop what they read ahead.
 */
#include "SqlQuery.h"

#include <sqlite3.h>

SqlQuery::SqlQuery(SqliteDB& db, const char* sql) : stmt_(db.Prepared(sql)) {
    if (stmt_ && sqlite3_stmt_readonly(stmt_) == 0)
        db.noteChange();
}

SqlQuery::~SqlQuery() {
    // The statement stays owned by the connection, so it is only reset, not finalized; that ends
    // any read still under way and lets its lock go.
    if (stmt_)
        sqlite3_reset(stmt_);
}

SqlQuery& SqlQuery::bind(int index, qint64 value) {
    // Once failed_ is set it stays set, so a later good bind cannot hide an earlier failed one.
    failed_ = failed_ || !stmt_ || sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK;
    return *this;
}

SqlQuery& SqlQuery::bind(int index, double value) {
    failed_ = failed_ || !stmt_ || sqlite3_bind_double(stmt_, index, value) != SQLITE_OK;
    return *this;
}

SqlQuery& SqlQuery::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    failed_ = failed_ || !stmt_ ||
              sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

SqlQuery& SqlQuery::bind(int index, std::optional<double> value) {
    if (value)
        return bind(index, *value);
    failed_ = failed_ || !stmt_ || sqlite3_bind_null(stmt_, index) != SQLITE_OK;
    return *this;
}

SqlQuery& SqlQuery::bind(int index, std::optional<qint64> value) {
    if (value)
        return bind(index, *value);
    failed_ = failed_ || !stmt_ || sqlite3_bind_null(stmt_, index) != SQLITE_OK;
    return *this;
}

bool SqlQuery::next() {
    return stmt_ && !failed_ && sqlite3_step(stmt_) == SQLITE_ROW;
}

bool SqlQuery::run() {
    if (!stmt_ || failed_)
        return false;
    int code;
    // Any rows the statement returns are stepped past; only SQLITE_DONE counts as success, so a
    // busy or error code gives false.
    while ((code = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    return code == SQLITE_DONE;
}

bool SqlQuery::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 SqlQuery::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqlQuery::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::optional<double> SqlQuery::maybeReal(int column) const {
    return isNull(column) ? std::nullopt : std::optional<double>(real(column));
}

std::optional<qint64> SqlQuery::maybeInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional<qint64>(integer(column));
}

QString SqlQuery::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column));
}

QByteArrayView SqlQuery::bytes(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives null data, read as an empty view of size 0.
    return QByteArrayView(data, data ? sqlite3_column_bytes(stmt_, column) : 0);
}
