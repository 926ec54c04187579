#include "ReadOnlyFile.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace {

bool holdsSomething(const QString& path) {
    return QFileInfo(path).size() > 0;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {
    // A FIFO or a device would block the open, or be read as something else.
    if (!QFileInfo(path).isFile())
        return;
    hadWal_ = QFileInfo::exists(path + QStringLiteral("-wal"));
    hadShm_ = QFileInfo::exists(path + QStringLiteral("-shm"));
    const bool sideFiles =
        holdsSomething(path + QStringLiteral("-wal")) || holdsSomething(path + QStringLiteral("-journal"));
    QByteArray name = path.toUtf8();
    int flags = SQLITE_OPEN_READONLY;
    if (!sideFiles) {
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (!db_)
        return;
    sqlite3_close(db_);
    // Only what this reading made: a file that was there before stays.
    if (!hadShm_)
        QFile::remove(path_ + QStringLiteral("-shm"));
    if (!hadWal_ && QFileInfo(path_ + QStringLiteral("-wal")).size() == 0)
        QFile::remove(path_ + QStringLiteral("-wal"));
}
