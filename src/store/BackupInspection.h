#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A database file offered for a restore, looked at without changing it: it
// must open read-only (its folder untouched too), pass SQLite's integrity check, hold the seven tables
// with the fields the program needs, and its settings record must decode; the
// program's own tables it holds must be of a version this program knows.
struct BackupInspection {
    enum Problem { None, Unreadable, Damaged, MissingTables, MissingColumns, SettingsUndecodable, NewerOwnTables };
    Problem problem = None;
    QStringList details;                   // the integrity check's findings, or the missing names
    QList<QPair<QString, int>> records;    // records per table, in the tables' order
    QString lastSaleDate;                  // 日期 of the last stored sales record; empty without any
    QStringList leftBehind;                // what a restore does not bring (DatabaseRebuild::LeftBehind)
    int ownVersion = 0;                    // the version of the program's own tables it holds (0: none)
    QString ownProgram;                    // the program that wrote them
    QList<QPair<QString, int>> ownRecords; // rows per own table that comes along

    static BackupInspection Run(const QString& path);
};
