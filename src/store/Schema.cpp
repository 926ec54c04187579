/*
 * Creates a new database file without ever writing to the requested name directly. It refuses a
 * name already taken and builds the file whole under a side name. In one transaction it makes
 * every table of Tables::all with each field as a TEXT column, plus one settings record. It then
 * runs the optional filler, syncs the file and moves it into place only if the name is still free.
 * Each failure returns false and, when error is given, a message saying why.
 */
#include "Schema.h"

#include "EncodedFields.h"
#include "SqliteDB.h"
#include "Tables.h"

#include "util/FileBeside.h"

#include <QFile>

namespace Schema {

namespace {

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

bool createTablesAndSettings(SqliteDB& db) {
    // The tables and the settings record commit together or not at all; any early return lets the
    // guard roll back.
    TransactionGuard transaction(db);
    if (!transaction.began())
        return false;
    for (const Tables::Definition& table : Tables::all()) {
        QStringList columns;
        for (const QString& field : table.fields)
            columns << field + QStringLiteral(" TEXT");
        if (!db.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")))))
            return false;
    }
    SqliteTable settings;
    if (!settings.Open(Tables::kSettings, db) || !settings.BeginAppend())
        return false;
    for (const QString& field : Tables::fieldsOf(Tables::kSettings))
        writePlain(settings, field, QString());
    if (!settings.Update())
        return false;
    settings.Close();
    return transaction.commit();
}

} // namespace

bool CreateDatabaseFile(const QString& path, QString* error, const Filler& fill) {
    const QString alreadyThere = QStringLiteral("文件已存在，不会覆盖：%1").arg(path);
    if (NameTaken(path))
        return fail(error, alreadyThere);
    // Made whole under a name of its own, then given the name only while the
    // name is still free: a link planted there is never written through.
    FileBeside made(path, QStringLiteral("new"));
    if (!made.create())
        return fail(error, QStringLiteral("无法创建数据库文件：%1").arg(path));
    made.part().close();
    SqliteDB db;
    // Each step runs only if the one before succeeded; an empty filler counts as success.
    bool written = db.Open(made.partPath()) && createTablesAndSettings(db) && (!fill || fill(db));
    // Close runs even after a failed write, so the handle is released before the part file is
    // synced or dropped; written stays true only when all three succeed.
    written = db.Close() && written && made.syncPart();
    QFile::remove(made.partPath() + QStringLiteral("-journal")); // left only by a failed write
    if (!written)
        return fail(error, QStringLiteral("无法写入数据库文件：%1").arg(path));
    if (!made.putInPlaceIfAbsent())
        return fail(error, NameTaken(path) ? alreadyThere : QStringLiteral("无法创建数据库文件：%1").arg(path));
    return true;
}

} // namespace Schema
