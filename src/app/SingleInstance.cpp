#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {
void tellAnotherCopyRuns(Prompter& prompter, const QString& message, MessageIcon icon) {
    prompter.message(message, QStringLiteral("友情提醒:"), icon);
}
} // namespace

#ifdef Q_OS_WIN

SingleInstance::~SingleInstance() {
    if (sessionObject_)
        ::CloseHandle(sessionObject_);
}

QString SingleInstance::markerPath(const QString& name) {
    return QStringLiteral("Local\\") + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool SingleInstance::EnsureSingleInstance(const QString& name, const QString& message, MessageIcon icon,
                                          Prompter& prompter) {
    const QString objectName = markerPath(name);
    HANDLE object = ::CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(objectName.utf16()));
    if (object && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(object);
        tellAnotherCopyRuns(prompter, message, icon);
        return false;
    }
    // An object that could not be made at all is not reported: the program runs on.
    sessionObject_ = object;
    return true;
}

#else

SingleInstance::~SingleInstance() = default;

QString SingleInstance::markerPath(const QString& name) {
    // The per-user runtime folder when the session has one, else the temporary folder.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString marker = name;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::tempPath();
        // The temporary folder is shared by every account: each has a marker of its own.
        marker += QStringLiteral("-%1").arg(::getuid());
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
    // A file planted under our marker's name by another account is no copy of ours.
    if (QFileInfo(markerPath(name)).ownerId() != ::getuid())
        return true;
    if (lock->error() == QLockFile::LockFailedError) {
        tellAnotherCopyRuns(prompter, message, icon);
        return false;
    }
    // The marker could not be made at all: that is not reported, the program runs on.
    return true;
}

#endif
