#pragma once

// Another local account acting on the same machine, as an attacker would:
// available when the tests run as root (then commands run as the unprivileged
// uid 65534); tests that need it skip, saying so, otherwise.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace OtherAccount {

inline QString setpriv() {
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

inline bool available() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::getuid() == 0 && !setpriv().isEmpty();
#endif
}

constexpr const char* kUnavailable = "needs root (to act as another account) and setpriv";

// Exit code of the command run as the other account, -1 when it did not run.
inline int run(const QStringList& command) {
    QProcess p;
    p.start(setpriv(), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                           command);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// Lets the other account pass through a (temporary) folder without reading it.
inline bool letThrough(const QString& folder) {
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                             QFile::ExeOther);
}

// A folder every account may add to, sticky like /tmp (the earlier installation's program folder).
inline bool makeShared(const QString& folder) {
    return QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("1777"), folder}) == 0;
}

// A folder `name` in `parent` that every account may add to, sticky like /tmp
// (the earlier installation's program folder), with `parent` let through.
// Empty when it could not be made.
inline QString sharedFolderIn(const QString& parent, const QString& name = QStringLiteral("opt-xssj")) {
    const QString shared = parent + QLatin1Char('/') + name;
    const bool made = letThrough(parent) && QDir().mkpath(shared) && makeShared(shared);
    return made ? shared : QString();
}

} // namespace OtherAccount
