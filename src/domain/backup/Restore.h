#pragma once

#include <QDateTime>
#include <QString>

#include "store/Progress.h"

#include <vector>

class ShopStore;

// Putting a backup in the place of xssj.db. The chosen file is checked first
// (BackupInspection); the current file is copied into the backup folder before
// anything changes; the backup's data is then rebuilt into a new file of the
// program's own making (DatabaseRebuild: nothing of the backup's schema comes
// along) under a name of its own beside xssj.db and renamed over it, so a
// restore cut off at any moment leaves the old file or the restored one, never
// a mix. Where xssj.db is a link, the file it points to is the one replaced, in
// its own folder, so the data is never split between two files.
namespace Restore {

struct Offer {
    QString path;
    QDateTime modified;
    qint64 size = 0;
};

// The .db files in the backup folder, newest first.
std::vector<Offer> BackupsIn(const QString& folder);

// The safety copy's name: taken before a restore, at the given time.
QString SafetyCopyPath(const QString& folder, const QDateTime& now);

enum class Outcome {
    Done,
    SafetyCopyFailed, // nothing changed
    Failed,           // the current file is as it was
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString safetyCopy; // where the current file was copied
};

// Every cursor and the connection are closed first; the store opens the new
// file the next time it is used.
Result ReplaceWith(ShopStore& store, const QString& chosen, const QString& backupFolder, const QDateTime& now,
                   Progress& progress = Progress::none());

// The file a restore writes: xssj.db itself, or the file a link there points
// to; empty for a link that leads nowhere.
QString FileToReplace(const QString& databasePath);

} // namespace Restore
