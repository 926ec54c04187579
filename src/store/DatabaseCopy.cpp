#include "DatabaseCopy.h"

#include "util/FileBeside.h"
#include "util/TextForms.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace DatabaseCopy {

namespace {

// Closes both connections and the backup however the copy ends.
struct BackupHandles {
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    sqlite3_backup* backup = nullptr;
    ~BackupHandles() {
        if (backup)
            sqlite3_backup_finish(backup);
        sqlite3_close(copy);
        sqlite3_close(source);
    }
};

// Copies every page of the source into the new file, a batch at a time, so the
// window can repaint; waits while another program holds a lock.
bool copyPages(const QString& source, const QString& partPath, Progress& progress, int waitMs) {
    BackupHandles h;
    if (sqlite3_open_v2(source.toUtf8().constData(), &h.source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(partPath.toUtf8().constData(), &h.copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    h.backup = sqlite3_backup_init(h.copy, "main", h.source, "main");
    if (!h.backup)
        return false;
    std::optional<ProgressScope> scope; // the page count is known after the first step
    QElapsedTimer waiting;
    int rc = SQLITE_OK;
    while (true) {
        rc = sqlite3_backup_step(h.backup, 256);
        const int total = sqlite3_backup_pagecount(h.backup);
        if (!scope)
            scope.emplace(progress, total);
        scope->step(total - sqlite3_backup_remaining(h.backup));
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (!waiting.isValid())
                waiting.start();
            if (waiting.hasExpired(waitMs))
                return false;
            QThread::msleep(20);
            continue;
        }
        if (rc != SQLITE_OK)
            return false;
        waiting.invalidate();
    }
    rc = sqlite3_backup_finish(h.backup);
    h.backup = nullptr;
    return rc == SQLITE_OK;
}

} // namespace

bool CopyDatabase(const QString& source, const QString& target, Progress& progress, int waitMs) {
    if (!QFileInfo(source).isFile())
        return false;
    FileBeside copy(target, QStringLiteral("backup"));
    if (!copy.create())
        return false;
    const QString partPath = copy.partPath();
    copy.part().close(); // SQLite fills the empty file as a database
    const bool copied = copyPages(source, partPath, progress, waitMs) && copy.syncPart();
    QFile::remove(partPath + QStringLiteral("-journal"));
    return copied && copy.putInPlace();
}

QString BackupPath(const QString& folder, double nowOle) {
    // The separator goes in whatever the folder text, as the stored settings expect.
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + TextForms::dateTimeText(nowOle) +
                                    QStringLiteral("_xssj.db"));
}

QString SizeText(qint64 bytes) {
    if (bytes <= 1000)
        return {};
    const double kb = bytes / 1024.0;
    if (kb <= 1000)
        return TextForms::numberText(kb) + QStringLiteral("KB");
    const double mb = std::round(bytes / 1048576.0 * 100) / 100; // halves away from zero
    return TextForms::numberText(mb) + QStringLiteral("MB");
}

} // namespace DatabaseCopy
