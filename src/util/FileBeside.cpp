#include "FileBeside.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// rename() without replacing; a file system without the flag gets a hard link
// and an unlink instead, which refuses an existing name just the same.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}
#endif

} // namespace

FileBeside::FileBeside(const QString& target, const QString& tag)
    : part_(QFileInfo(target).absolutePath() + QStringLiteral("/.xssj-%1-XXXXXX.part").arg(tag)), target_(target) {}

bool FileBeside::syncPart() {
    QFile file(part_.fileName());
    if (!file.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool FileBeside::putInPlace() {
    part_.close();
    std::error_code error;
    std::filesystem::rename(QFileInfo(part_.fileName()).filesystemAbsoluteFilePath(),
                            QFileInfo(target_).filesystemAbsoluteFilePath(), error);
    if (error)
        return false;
    part_.setAutoRemove(false); // it is the target now
    return true;
}

bool FileBeside::putInPlaceIfAbsent() {
    part_.close();
    const QString from = QFileInfo(part_.fileName()).absoluteFilePath();
    const QString to = QFileInfo(target_).absoluteFilePath();
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    const bool placed = ::MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                                      reinterpret_cast<const wchar_t*>(to.utf16()), MOVEFILE_WRITE_THROUGH);
#else
    const bool placed = renameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
#endif
    if (placed)
        part_.setAutoRemove(false);
    return placed;
}

bool NameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
