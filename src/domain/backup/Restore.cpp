#include "domain/backup/Restore.h"

#include "domain/shop/ShopStore.h"

#include "store/DatabaseCopy.h"
#include "store/DatabaseRebuild.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Restore {

std::vector<Offer> BackupsIn(const QString& folder) {
    std::vector<Offer> offers;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo& file : files)
        offers.push_back({file.absoluteFilePath(), file.lastModified(), file.size()});
    return offers;
}

QString SafetyCopyPath(const QString& folder, const QDateTime& now) {
    return QDir::toNativeSeparators(folder + QStringLiteral("/恢复前_") +
                                    now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral("_xssj.db"));
}

QString FileToReplace(const QString& databasePath) {
    const QFileInfo file(databasePath);
    return file.isSymLink() ? file.canonicalFilePath() : databasePath;
}

Result ReplaceWith(ShopStore& store, const QString& chosen, const QString& backupFolder, const QDateTime& now,
                   Progress& progress) {
    Result result;
    const QString current = FileToReplace(store.databasePath());
    if (current.isEmpty() || !QDir().mkpath(backupFolder)) {
        result.outcome = Outcome::SafetyCopyFailed;
        return result;
    }
    result.safetyCopy = SafetyCopyPath(backupFolder, now);
    store.CloseAll();
    if (!DatabaseCopy::CopyDatabase(current, result.safetyCopy)) {
        result.outcome = Outcome::SafetyCopyFailed;
        return result;
    }
    // A journal beside xssj.db would be played back into the restored file.
    for (const char* suffix : {"-journal", "-wal"})
        if (QFileInfo(current + QLatin1String(suffix)).size() > 0)
            return result;
    // The backup's data, in a file made here, synced and renamed over xssj.db.
    result.outcome = DatabaseRebuild::Rebuild(chosen, current, progress) ? Outcome::Done : Outcome::Failed;
    // The restored file's own tables are upgraded and reconciled when it is next opened.
    store.ForgetOwnTables();
    return result;
}

} // namespace Restore
