#pragma once

#include "domain/shop/ShopSettings.h"

#include <QString>

// When the automatic backup runs, and where it goes.
namespace BackupSchedule {

struct Plan {
    bool due = false;
    QString target;       // the backup file: the folder, the date-time text, "_xssj.db"
    QString recordedDate; // for a cycle of days: stored in 自动备份 once the copy was made; empty otherwise
};

// Whether a backup folder can be stored in the settings record as it is
// (every character exists in code page 936).
bool StorableFolder(const QString& folder);

// Where backups go when no folder was chosen: "backups" beside the database.
QString DefaultFolder(const QString& databasePath);

// The folder the settings name, or the default one when they name none.
QString FolderOf(const Settings& settings, const QString& databasePath);

// The automatic backup at start-up: off (no date stored, or a cycle the
// program does not know), not due yet, or due now, into FolderOf().
Plan AutomaticBackup(const Settings& settings, double nowOle, const QString& databasePath);

} // namespace BackupSchedule
