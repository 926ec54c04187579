#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

QString SingleInstance::markerPath(const QString& name) {
    // The per-user runtime folder when the session has one, else the temporary folder.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString marker = name;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::tempPath();
#ifndef Q_OS_WIN
        // The temporary folder is shared by every account: each has a marker of its own.
        marker += QStringLiteral("-%1").arg(::getuid());
#endif
    }
    return QDir(folder).filePath(marker + QStringLiteral(".lock"));
}

bool SingleInstance::EnsureSingleInstance(const QString& name, const QString& message, MessageIcon icon,
                                          Prompter& prompter) {
    auto lock = std::make_unique<QLockFile>(markerPath(name));
    lock->setStaleLockTime(0); // only a lock whose process is gone counts as stale
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return true;
    }
#ifndef Q_OS_WIN
    // A file planted under our marker's name by another account is no copy of ours.
    if (QFileInfo(markerPath(name)).ownerId() != ::getuid())
        return true;
#endif
    if (lock->error() == QLockFile::LockFailedError) {
        prompter.message(message, QStringLiteral("友情提醒:"), icon);
        return false;
    }
    // The marker could not be made at all: that is not reported, the program runs on.
    return true;
}
