/*
 * Inspects a backup file without changing it, stopping at the first kind of problem it finds and
 * reporting it in a BackupInspection. Checks run in order: the integrity check, the shop tables
 * and their fields, then record counts, the settings record's values, the last sale's date, what a
 * restore leaves behind, and the version of the program's own tables. All reading goes through
 * firstColumn, which collects the first column of every row a statement returns.
 */
#include "BackupInspection.h"

#include "DatabaseRebuild.h"
#include "FieldCodec.h"
#include "OwnTables.h"
#include "ReadOnlyFile.h"
#include "Tables.h"

#include <sqlite3.h>

namespace {

// Every row's first column as text; false when the statement fails.
bool firstColumn(sqlite3* db, const QString& sql, QStringList* values) {
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 lets SQLite read the UTF-8 statement up to its terminating zero.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int code;
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW)
        *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // A step error part-way returns false, though the rows read before it stay in values.
    return code == SQLITE_DONE;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A stored value that is neither empty nor anything the codec reads.
bool undecodable(const QString& stored) {
    // Empty text and the codec's encoding of an empty field both decode to empty, so they count as
    // readable; anything else decoding to empty does not.
    return !stored.isEmpty() && FieldCodec::DecodeField(stored).isEmpty() && stored != FieldCodec::EncodeField({});
}

void inspect(sqlite3* db, BackupInspection& r) {
    QStringList found;
    if (!firstColumn(db, QStringLiteral("PRAGMA integrity_check"), &found)) {
        r.problem = BackupInspection::Unreadable;
        return;
    }
    // A sound file's integrity check returns the single row "ok"; anything else is a list of
    // findings.
    if (found != QStringList{QStringLiteral("ok")}) {
        r.problem = BackupInspection::Damaged;
        // Only the first five findings are kept.
        r.details = found.mid(0, 5);
        return;
    }
    QStringList tables;
    // If this listing fails, tables stays empty and every shop table is reported missing.
    firstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &tables);
    for (const Tables::Definition& table : Tables::all()) {
        if (!tables.contains(table.name)) {
            r.details << table.name;
            continue;
        }
        QStringList columns;
        firstColumn(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.name), &columns);
        for (const QString& field : table.fields)
            if (!columns.contains(field))
                r.details << table.name + QLatin1Char('.') + field;
    }
    if (!r.details.isEmpty()) {
        // The problem follows the first detail, and details run in table order: if the first table
        // with a fault lacks fields (a detail like "T.f"), the result is MissingColumns even when
        // a later table is missing.
        r.problem = r.details.first().contains(QLatin1Char('.')) ? BackupInspection::MissingColumns
                                                                 : BackupInspection::MissingTables;
        return;
    }
    for (const Tables::Definition& table : Tables::all()) {
        QStringList count;
        firstColumn(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table.name)), &count);
        // A failed count leaves the list empty, and the empty value converts to 0.
        r.records << qMakePair(table.name, count.value(0).toInt());
    }
    QStringList settings;
    // Each field is read on its own from the first record by rowid; without a record nothing is
    // added and the settings pass.
    for (const QString& field : Tables::fieldsOf(Tables::kSettings))
        firstColumn(
            db,
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(quoted(field), quoted(Tables::kSettings)),
            &settings);
    for (const QString& value : settings) {
        if (undecodable(value)) {
            r.problem = BackupInspection::SettingsUndecodable;
            return;
        }
    }
    QStringList last;
    firstColumn(db,
                QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1")
                    .arg(quoted(QStringLiteral("日期")), quoted(Tables::kSales)),
                &last);
    // Takes the date of the sales record with the highest rowid, decoded; empty when there are no
    // sales.
    r.lastSaleDate = last.isEmpty() ? QString() : FieldCodec::DecodeField(last.first());
    r.leftBehind = DatabaseRebuild::LeftBehind(db);
    r.ownVersion = OwnSchema::VersionIn(db, &r.ownProgram);
    // Own tables written by a newer program stop the inspection before their rows are counted.
    if (r.ownVersion > OwnSchema::kVersion) {
        r.problem = BackupInspection::NewerOwnTables;
        return;
    }
    for (const OwnSchema::Table& table : OwnSchema::TablesOf(r.ownVersion)) {
        QStringList count;
        firstColumn(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table.name)), &count);
        r.ownRecords << qMakePair(table.name, count.value(0).toInt());
    }
}

} // namespace

BackupInspection BackupInspection::Run(const QString& path) {
    BackupInspection r;
    const ReadOnlyFile file(path);
    // A file that does not open read-only is Unreadable and nothing else is filled in.
    if (!file.handle())
        r.problem = Unreadable;
    else
        inspect(file.handle(), r);
    return r;
}
