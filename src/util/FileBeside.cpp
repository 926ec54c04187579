#include "FileBeside.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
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

// The mode an export's file takes: a file it replaces keeps its own; a new one
// gets what the account's umask leaves of read and write for everyone, as any
// new file does.
bool giveExportMode(const QString& part, const QString& target) {
#ifdef Q_OS_WIN
    Q_UNUSED(part);
    Q_UNUSED(target);
    return true;
#else
    struct stat existing;
    mode_t mode;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::chmod(QFile::encodeName(part).constData(), mode) == 0;
#endif
}

} // namespace

FileBeside::FileBeside(const QString& target, const QString& tag) : target_(target), tag_(tag) {}

FileBeside::~FileBeside() {
    part_.close();
    if (!placed_ && !part_.fileName().isEmpty())
        part_.remove();
}

bool FileBeside::create() {
    const QString folder = QFileInfo(target_).absolutePath();
    // A name nobody holds, made here and now: an existing file or link there is never opened.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
        part_.setFileName(folder + QStringLiteral("/.xssj-%1-%2.part").arg(tag_, suffix));
        if (part_.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return true;
        if (NameTaken(part_.fileName()))
            continue; // the name was taken: another one
        break;
    }
    part_.setFileName(QString());
    return false;
}

bool FileBeside::syncPart() {
#ifdef Q_OS_WIN
    const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(part_.fileName().utf16()), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool synced = ::FlushFileBuffers(file);
    ::CloseHandle(file);
    return synced;
#else
    QFile file(part_.fileName());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(file.handle()) == 0;
#endif
}

bool FileBeside::putInPlace() {
    return place(true);
}

bool FileBeside::putInPlaceIfAbsent() {
    return place(false);
}

bool FileBeside::place(bool replace) {
    part_.close();
    const QString from = QFileInfo(part_.fileName()).absoluteFilePath();
    const QString to = QFileInfo(target_).absoluteFilePath();
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    placed_ = ::MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                            reinterpret_cast<const wchar_t*>(to.utf16()), flags);
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // rename() replaces the name itself: a link there is replaced, never followed.
    placed_ = replace ? ::rename(source.constData(), target.constData()) == 0 : renameNoReplace(source, target);
#endif
    return placed_;
}

bool NameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool ReplaceWithExport(const QString& target, const std::function<bool(QFile& part)>& write) {
    FileBeside file(target, QStringLiteral("export"));
    if (!file.create())
        return false;
    QFile& part = file.part();
    const bool written = write(part) && (!part.isOpen() || part.flush());
    const bool sound = part.error() == QFileDevice::NoError;
    part.close();
    if (!written || !sound)
        return false;
    // Synced while still the account's own to write, then given the mode the name's file has or a new one would.
    return file.syncPart() && giveExportMode(file.partPath(), target) && file.putInPlace();
}

int RemoveLeftoverParts(const QString& folder) {
    static const QRegularExpression partName(QStringLiteral("^\\.xssj-[a-z]+-[0-9a-z]+\\.part(-journal|-wal|-shm)?$"));
    int removed = 0;
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral(".xssj-*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : found) {
        if (!partName.match(file.fileName()).hasMatch() || file.isSymLink() || !file.isFile())
            continue;
#ifndef Q_OS_WIN
        if (file.ownerId() != ::getuid())
            continue;
#endif
        if (QFile::remove(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}
