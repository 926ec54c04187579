#pragma once

#include <QString>

struct sqlite3;

// A database file someone handed us, opened for reading without changing it
// or its folder. With nothing beside it the file is opened as immutable, so
// SQLite makes no -wal or -shm file there even for a WAL-mode file; a -wal or
// -journal already beside it holds part of what was committed and is read
// through, and whatever side file the reading made is removed at the end.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Null when the file could not be opened.
    sqlite3* handle() const { return db_; }

private:
    QString path_;
    sqlite3* db_ = nullptr;
    bool hadWal_ = false;
    bool hadShm_ = false;
};
