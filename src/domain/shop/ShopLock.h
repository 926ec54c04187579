#pragma once

#include <QLockFile>
#include <QString>

// The mark beside xssj.db ("xssj.db.lock") that the program holds while it
// has the shop open and xssj-admin holds while it writes, so neither writes
// while the other does. A holder that crashed leaves a stale mark, which the
// next taker takes over (its process is gone); a folder where no mark can be
// made (a read-only medium) holds none and blocks nobody.
class ShopLock {
public:
    explicit ShopLock(const QString& databasePath);
    ShopLock(const ShopLock&) = delete;
    ShopLock& operator=(const ShopLock&) = delete;

    enum class Outcome { kTaken, kHeld, kNoMark };
    Outcome take();
    // Who holds the mark, as "xssj-admin（进程 1234）"; empty when not known.
    QString holder() const;

    static QString pathFor(const QString& databasePath);

private:
    QLockFile lock_;
};
