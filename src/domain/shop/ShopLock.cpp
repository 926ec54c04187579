#include "domain/shop/ShopLock.h"

ShopLock::ShopLock(const QString& databasePath) : lock_(pathFor(databasePath)) {
    lock_.setStaleLockTime(0); // only a mark whose process is gone is stale, however long it has been held
}

QString ShopLock::pathFor(const QString& databasePath) {
    return databasePath + QStringLiteral(".lock");
}

ShopLock::Outcome ShopLock::take() {
    if (lock_.tryLock(0))
        return Outcome::kTaken;
    return lock_.error() == QLockFile::LockFailedError ? Outcome::kHeld : Outcome::kNoMark;
}

QString ShopLock::holder() const {
    qint64 pid = 0;
    QString host, program;
    if (!lock_.getLockInfo(&pid, &host, &program))
        return {};
    return QStringLiteral("%1（进程 %2）").arg(program.isEmpty() ? QStringLiteral("另一个程序") : program).arg(pid);
}
