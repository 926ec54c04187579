#pragma once

#include <QDate>
#include <QString>

// What xssj-admin does to a shop's xssj.db. Each command says what it did
// or why it could not on the terminal, and returns the exit code a scheduler
// sees. Writing commands hold the mark beside xssj.db (the program holds it
// while it runs); the others read a snapshot taken by SQLite's online backup
// a few pages at a time, so a till's commits never wait on them.
namespace AdminCommands {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2, kBusy = 3, kFaultsFound = 4 };

int ImportProducts(const QString& database, const QString& file, bool updateExisting);
int ExportSales(const QString& database, QDate from, QDate to, const QString& file);
int Backup(const QString& database, const QString& folder);
int Check(const QString& database);

} // namespace AdminCommands
