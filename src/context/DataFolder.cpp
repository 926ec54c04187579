#include "DataFolder.h"

#include "AppContext.h"
#include "domain/NewShop.h"
#include "util/FileBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#else
#include <unistd.h>
#endif

namespace DataFolder {

#ifndef Q_OS_WIN
namespace {
constexpr QFile::Permissions kFolderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kFileMode = QFile::ReadOwner | QFile::WriteOwner;

// Narrows what this account owns; a file someone else owns is left as it is.
void narrow(const QString& path, QFile::Permissions mode) {
    const QFileInfo info(path);
    if (info.exists() && !info.isSymLink() && info.ownerId() == ::getuid())
        QFile::setPermissions(path, mode);
}
} // namespace
#endif

bool RunsFromOwnFolder(const QString& programDir) {
    const QFileInfo dir(programDir);
#ifdef Q_OS_WIN
    // The installer's folder (it holds the uninstaller) is never a portable
    // copy's, even where this account may write there (a folder chosen
    // outside Program Files, or Wine, which keeps no access lists).
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("uninstall.exe"))))
        return false;
    // The folder's access list, not only its read-only mark: Program Files is no user's to write.
    ++qt_ntfs_permission_lookup;
    const bool writable = dir.isWritable();
    --qt_ntfs_permission_lookup;
    return writable;
#else
    // A folder every account may write (an earlier installation left one) is nobody's own.
    return dir.isWritable() && !dir.permission(QFile::WriteOther);
#endif
}

QString FolderFor(const QString& programDir, const QString& accountDir) {
    return RunsFromOwnFolder(programDir) ? programDir : accountDir;
}

bool PrepareAccountFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
#ifndef Q_OS_WIN
    narrow(folder, kFolderMode);
    narrow(DatabasePathIn(folder), kFileMode);
#endif
    const QString database = DatabasePathIn(folder);
    return NameTaken(database) || NewShop::Create(database);
}

} // namespace DataFolder
