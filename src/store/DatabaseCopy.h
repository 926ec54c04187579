#pragma once

#include "Progress.h"

#include <QString>

namespace DatabaseCopy {

// Copies the database to target, replacing a file of that name: a snapshot
// of what was committed, whoever else is writing (SQLite's online backup, in
// WAL mode too). The copy is made in a new file beside the target, synced to
// disk and renamed over the name (a link there is replaced, never followed),
// so a failed copy never leaves half a file under the target name. While
// another program holds the file locked, it waits up to waitMs, then fails.
bool CopyDatabase(const QString& source, const QString& target, Progress& progress = Progress::none(),
                  int waitMs = 10000);

// The automatic backup's file: folder, separator, date-time text, "_xssj.db".
QString BackupPath(const QString& folder, double nowOle);

// Size label of the settings page: "" up to 1000 bytes, then KB, then MB.
QString SizeText(qint64 bytes);

} // namespace DatabaseCopy
