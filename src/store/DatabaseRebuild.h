#pragma once

#include "Progress.h"

#include <QString>
#include <QStringList>

struct sqlite3;

// A shop file made anew from another one's data. Only the rows of the seven
// tables come across, each with its rowid and every column the file really
// has (an earlier installation's extra or reordered columns included); the
// tables are made by the program itself, in the form a new database has
// (UTF-8, rollback journal, the usual page size, plain columns). Triggers,
// views, indexes, other tables, constraints and defaults stay behind, so a
// file handed to the shop can never bring code of its own.
namespace DatabaseRebuild {

// What of the file's schema a rebuild leaves behind, for the operator:
// "触发器“x”", "视图“y”", "表“销售记录”的约束或默认值" ….
QStringList LeftBehind(sqlite3* db);

// Triggers and views: the schema objects that run or stand for code. The
// program never makes either.
QStringList CodeIn(sqlite3* db);

// Builds the new file beside target (a link there is replaced, never
// followed) and renames it over target when it is whole and on disk. False,
// and target as it was, on any failure.
bool Rebuild(const QString& source, const QString& target, Progress& progress = Progress::none());

} // namespace DatabaseRebuild
