#pragma once

#include <QString>

// Where this copy keeps its data. A copy that runs from a folder this account
// may write and no other account may (the build folder, a portable copy;
// neither folder nor xssj.db there with a group or other write bit, nor on
// Windows a write right for anyone but this account and the system's own)
// keeps xssj.db beside itself and only ever opens an existing file. An
// installed copy (on Windows: one beside its uninstaller) keeps it in the
// account's own data folder, which no other account may enter, and makes a
// new database there on its first start.
namespace DataFolder {

bool RunsFromOwnFolder(const QString& programDir);

// The folder that holds xssj.db for this copy; accountDir is the account's
// data folder (QStandardPaths::AppDataLocation).
QString FolderFor(const QString& programDir, const QString& accountDir);

// The xssj.db beside a copy whose folder this account may write but others
// may too, which the copy will not open (the operator is told, with both
// paths); empty when there is none, and for an installation's folder.
QString RefusedDatabase(const QString& programDir, const QString& accountDir);

// Readies the folder for an installed copy: made when missing and closed to
// other accounts (folder 0700, database 0600), with a new database when none
// is there. False when it could not; the start-up check then tells the
// operator what is missing.
bool PrepareAccountFolder(const QString& folder);

} // namespace DataFolder
