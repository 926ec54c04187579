#pragma once

#include <QSet>
#include <QString>

#include <functional>

#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class SqliteTable;

// The one connection to the database file. Cursors opened on it are told when
// it closes, so none of them ever touches a closed handle.
class SqliteDB {
public:
    SqliteDB() = default;
    ~SqliteDB();
    SqliteDB(const SqliteDB&) = delete;
    SqliteDB& operator=(const SqliteDB&) = delete;

    // Closes any open connection first. Without createIfMissing the file must
    // already exist and be readable; nothing is ever created then.
    bool Open(const QString& fileName, bool createIfMissing = false);
    bool Close();
    bool IsOpen() const { return handle_ != nullptr; }

    bool BeginTransaction(const QString& name = {});
    bool CommitTransaction(const QString& name = {});
    bool RollbackTransaction(const QString& name = {});
    bool ClearTable(const QString& tableName);

    // Runs one statement without results; false when not open or on an engine error.
    bool Execute(const QString& sql);

    sqlite3* handle() const { return handle_; }

    // Told, as a change commits, the name of each table whose rows it changed
    // (a table emptied whole is told by whoever empties it). Runs inside the
    // commit: it may only note the names, never use the connection.
    std::function<void(const QString& table)> committed;

    // A statement prepared once per connection and kept until it closes, reset
    // and unbound before it is handed out; null when not open or the SQL is wrong.
    sqlite3_stmt* Prepared(const char* sql);
    qint64 LastInsertRowid() const;

    // Changes whenever this connection may have changed what the file holds
    // (any statement run here, any cursor write); cursors drop what they
    // read ahead when it moves.
    quint64 changeCount() const;
    void noteChange() { ++changes_; }

private:
    friend class SqliteTable;
    void attach(SqliteTable* table);
    void detach(SqliteTable* table);
    void closeCursors();
    void watchChanges();

    sqlite3* handle_ = nullptr;
    std::vector<SqliteTable*> cursors_;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
    QSet<QString> changedTables_; // by the transaction under way
    quint64 changes_ = 0;
};

// Rolls the transaction back unless it was committed: a failure half-way
// through a multi-record change leaves the file as it was.
class TransactionGuard {
public:
    // Takes the write lock at once: what the change reads first (stock, what
    // is left to return) cannot be changed by another process before it writes.
    explicit TransactionGuard(SqliteDB& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool began() const { return began_; }
    bool commit();

private:
    SqliteDB& db_;
    bool began_ = false;
    bool finished_ = false;
};
