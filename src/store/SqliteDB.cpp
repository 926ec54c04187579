/*
 * Owns the connection handle, the statements kept by their SQL text and the list of cursors opened
 * on it. Close closes the cursors and finalizes the kept statements before the handle. Engine
 * hooks gather the tables changed in the running transaction and hand them to committed at commit,
 * dropping them on rollback. TransactionGuard pairs an immediate BEGIN with a rollback unless
 * commit succeeds.
 */
#include "SqliteDB.h"

#include "SqliteTable.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

SqliteDB::~SqliteDB() {
    Close();
}

bool SqliteDB::Open(const QString& fileName, bool createIfMissing) {
    Close();
    if (fileName.isEmpty() || fileName.compare(QLatin1String(":memory:"), Qt::CaseInsensitive) == 0) {
        if (!createIfMissing)
            return false;
        // An empty name or :memory: opens a private in-memory database, and only when creation is
        // allowed; on failure Close releases whatever handle the engine gave.
        return sqlite3_open(":memory:", &handle_) == SQLITE_OK || (Close(), false);
    }
    // One thread uses a connection: no need for the engine to lock around every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (createIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
    } else {
        // Only a regular file: opening a FIFO or a device would block or read something else.
        if (!QFileInfo(fileName).isFile())
            return false;
        QFile probe(fileName);
        if (!probe.open(QIODevice::ReadOnly))
            return false;
    }
    QByteArray utf8 = fileName.toUtf8();
    // The engine may hand back a handle even when opening fails, so it is closed before being
    // cleared.
    if (sqlite3_open_v2(utf8.constData(), &handle_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(handle_);
        handle_ = nullptr;
        return false;
    }
    // A second program reading the file at the same moment should not make a write fail at once.
    sqlite3_busy_timeout(handle_, 2000);
    watchChanges();
    return true;
}

void SqliteDB::watchChanges() {
    sqlite3_update_hook(
        handle_,
        [](void* self, int, const char*, const char* table, sqlite3_int64) {
            static_cast<SqliteDB*>(self)->changedTables_.insert(QString::fromUtf8(table));
        },
        this);
    sqlite3_commit_hook(
        handle_,
        [](void* self) {
            auto* db = static_cast<SqliteDB*>(self);
            const QSet<QString> changed = std::exchange(db->changedTables_, {});
            // The names are taken out before committed runs, so the next transaction starts with
            // an empty set; returning 0 lets the commit go ahead.
            if (db->committed)
                for (const QString& table : changed)
                    db->committed(table);
            return 0;
        },
        this);
    sqlite3_rollback_hook(
        handle_, [](void* self) { static_cast<SqliteDB*>(self)->changedTables_.clear(); }, this);
}

bool SqliteDB::Close() {
    if (!handle_)
        return true;
    closeCursors();
    // The engine refuses to close a handle whose statements are not finalized; if closing still
    // fails, handle_ stays set and false is returned.
    for (auto& [sql, stmt] : prepared_)
        sqlite3_finalize(stmt);
    prepared_.clear();
    if (sqlite3_close(handle_) != SQLITE_OK)
        return false;
    handle_ = nullptr;
    return true;
}

void SqliteDB::attach(SqliteTable* table) {
    if (std::find(cursors_.begin(), cursors_.end(), table) == cursors_.end())
        cursors_.push_back(table);
}

void SqliteDB::detach(SqliteTable* table) {
    std::erase(cursors_, table);
}

void SqliteDB::closeCursors() {
    // Close() detaches, so work on a copy.
    std::vector<SqliteTable*> open = cursors_;
    for (SqliteTable* t : open)
        t->Close();
    cursors_.clear();
}

quint64 SqliteDB::changeCount() const {
    // The sum only grows while the connection stays open, so any difference from a stored value
    // tells a cursor that its block may be stale.
    return changes_ + (handle_ ? static_cast<quint64>(sqlite3_total_changes64(handle_)) : 0);
}

bool SqliteDB::Execute(const QString& sql) {
    if (!handle_)
        return false;
    noteChange();
    QByteArray utf8 = sql.toUtf8();
    return sqlite3_exec(handle_, utf8.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDB::BeginTransaction(const QString& name) {
    return Execute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION %1").arg(name));
}

sqlite3_stmt* SqliteDB::Prepared(const char* sql) {
    if (!handle_)
        return nullptr;
    auto found = prepared_.find(sql);
    if (found != prepared_.end()) {
        // A kept statement may still be mid-step or bound from its last use; reset and
        // clear_bindings hand it out fresh. Identical SQL text shares one statement.
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    prepared_.emplace(sql, stmt);
    return stmt;
}

qint64 SqliteDB::LastInsertRowid() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

bool SqliteDB::CommitTransaction(const QString& name) {
    return Execute(QStringLiteral("COMMIT TRANSACTION %1").arg(name));
}

bool SqliteDB::RollbackTransaction(const QString& name) {
    return Execute(QStringLiteral("ROLLBACK TRANSACTION %1").arg(name));
}

bool SqliteDB::ClearTable(const QString& tableName) {
    if (tableName.isEmpty())
        return false;
    return Execute(QStringLiteral("DELETE FROM %1").arg(tableName));
}

TransactionGuard::TransactionGuard(SqliteDB& db) : db_(db) {
    // BeginTransaction runs BEGIN IMMEDIATE, so began_ is false when another connection keeps the
    // write lock past the busy timeout.
    began_ = db_.BeginTransaction();
}

TransactionGuard::~TransactionGuard() {
    if (began_ && !finished_)
        db_.RollbackTransaction();
}

bool TransactionGuard::commit() {
    if (!began_ || finished_)
        return false;
    // Marked finished before trying, so a failed commit is rolled back here once and the
    // destructor does not roll back again.
    finished_ = true;
    if (db_.CommitTransaction())
        return true;
    db_.RollbackTransaction();
    return false;
}
