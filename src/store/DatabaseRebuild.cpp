#include "DatabaseRebuild.h"

#include "OwnTables.h"
#include "RawStatement.h"
#include "ReadOnlyFile.h"
#include "Tables.h"

#include "util/FileBeside.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace DatabaseRebuild {

namespace {

struct Column {
    QString name;
    QString type;
};

QString quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The program's own field names stand unquoted, as a new database writes them.
QString columnName(const QString& table, const QString& name) {
    return Tables::fieldsOf(table).contains(name) ? name : quoted(name);
}

// A declared type kept as written when it is only a type name (it sets how
// values are stored); anything else is dropped.
QString plainType(const QString& type) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]*(\\([0-9 ,+-]*\\))?$"));
    return plain.match(type).hasMatch() ? type : QString();
}

std::vector<Column> columnsOf(sqlite3* db, const QString& table) {
    std::vector<Column> columns;
    Statement info(db, QStringLiteral("SELECT name, type FROM pragma_table_info(%1)").arg(literal(table)));
    while (info.row())
        columns.push_back({info.text(0), plainType(info.text(1))});
    return columns;
}

bool holdsTable(sqlite3* db, const QString& table) {
    Statement found(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = %1").arg(literal(table)));
    return found.row();
}

// Constraints, defaults, keys and collations: whatever of a table's definition
// is more than a plain column list.
bool definitionHasMore(sqlite3* db, const QString& table) {
    Statement info(db,
                   QStringLiteral("SELECT 1 FROM pragma_table_xinfo(%1) WHERE \"notnull\" OR dflt_value IS NOT NULL "
                                  "OR pk OR hidden")
                       .arg(literal(table)));
    if (info.row())
        return true;
    Statement keys(db, QStringLiteral("SELECT 1 FROM pragma_foreign_key_list(%1)").arg(literal(table)));
    if (keys.row())
        return true;
    Statement sql(
        db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = %1").arg(literal(table)));
    if (!sql.row())
        return false;
    // Names and texts in quotes say nothing of the definition.
    static const QRegularExpression quotedParts(QStringLiteral("\"[^\"]*\"|'[^']*'|`[^`]*`|\\[[^\\]]*\\]"));
    static const QRegularExpression extras(
        QStringLiteral("\\b(CHECK|COLLATE|UNIQUE|REFERENCES|WITHOUT|CONSTRAINT|AUTOINCREMENT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return sql.text(0).remove(quotedParts).contains(extras);
}

// Code first, then what only holds or finds data.
const QString kKindOrder =
    QStringLiteral("CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 WHEN 'index' THEN 2 ELSE 3 END");

QString labelled(const QString& type, const QString& name) {
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器“%1”").arg(name);
    if (type == QLatin1String("view"))
        return QStringLiteral("视图“%1”").arg(name);
    if (type == QLatin1String("index"))
        return QStringLiteral("索引“%1”").arg(name);
    return QStringLiteral("数据表“%1”").arg(name);
}

bool isShopTable(const QString& name) {
    for (const Tables::Definition& table : Tables::all())
        if (table.name == name)
            return true;
    return false;
}

qint64 rowsIn(sqlite3* db, const QString& table) {
    Statement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
    return count.row() ? sqlite3_column_int64(count.get(), 0) : 0;
}

bool execute(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes the table in the new file and copies every row with its rowid.
bool copyTable(sqlite3* from, sqlite3* to, const Tables::Definition& table, ProgressScope& scope, qint64& copied) {
    std::vector<Column> columns;
    if (holdsTable(from, table.name))
        columns = columnsOf(from, table.name);
    else
        for (const QString& field : table.fields)
            columns.push_back({field, QStringLiteral("TEXT")});
    QStringList definitions, names, placeholders;
    for (const Column& column : columns) {
        const QString name = columnName(table.name, column.name);
        definitions << (column.type.isEmpty() ? name : name + QLatin1Char(' ') + column.type);
        names << name;
        placeholders << QStringLiteral("?");
    }
    if (!execute(to, QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, definitions.join(QStringLiteral(", ")))))
        return false;
    if (!holdsTable(from, table.name))
        return true;
    const QString list = names.join(QStringLiteral(", "));
    // A table without rowids (a crafted file's) is copied in its own order.
    std::optional<Statement> read;
    read.emplace(from, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(list, quoted(table.name)));
    const bool withRowid = read->ok();
    if (!withRowid)
        read.emplace(from, QStringLiteral("SELECT NULL, %1 FROM %2").arg(list, quoted(table.name)));
    // Without a rowid to keep (NULL), the new file numbers the rows in their order.
    Statement write(to, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?, %3)")
                            .arg(quoted(table.name), list, placeholders.join(QStringLiteral(", "))));
    if (!read->ok() || !write.ok())
        return false;
    int code;
    while ((code = sqlite3_step(read->get())) == SQLITE_ROW) {
        for (int i = 0; i <= int(columns.size()); ++i)
            sqlite3_bind_value(write.get(), i + 1, sqlite3_column_value(read->get(), i));
        if (sqlite3_step(write.get()) != SQLITE_DONE)
            return false;
        sqlite3_reset(write.get());
        if (++copied % 256 == 0)
            scope.step(copied);
    }
    return code == SQLITE_DONE;
}

// Closes the new file's connection however the build ends.
struct NewFile {
    sqlite3* db = nullptr;
    ~NewFile() { sqlite3_close(db); }
};

// Copies the source's seven tables into the new file at partPath.
bool build(const QString& source, const QString& partPath, Progress& progress) {
    const ReadOnlyFile from(source);
    if (!from.handle() || !Statement(from.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master")).row())
        return false;
    NewFile to;
    // The part is thrown away on any failure, so it needs no journal of its own.
    bool built = sqlite3_open_v2(partPath.toUtf8().constData(), &to.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                 execute(to.db, QStringLiteral("PRAGMA journal_mode = OFF")) &&
                 execute(to.db, QStringLiteral("PRAGMA synchronous = OFF")) && execute(to.db, QStringLiteral("BEGIN"));
    qint64 total = 0;
    for (const Tables::Definition& table : Tables::all())
        if (holdsTable(from.handle(), table.name))
            total += rowsIn(from.handle(), table.name);
    ProgressScope scope(progress, total);
    qint64 copied = 0;
    for (const Tables::Definition& table : Tables::all())
        built = built && copyTable(from.handle(), to.db, table, scope, copied);
    // The program's own tables come across row by row into tables made here; a newer program's never do.
    const int ownVersion = OwnSchema::VersionIn(from.handle());
    built = built && ownVersion >= 0 && ownVersion <= OwnSchema::kVersion &&
            (ownVersion == 0 || OwnSchema::CopyInto(from.handle(), to.db, ownVersion));
    built = built && execute(to.db, QStringLiteral("COMMIT"));
    built = sqlite3_close(to.db) == SQLITE_OK && built;
    to.db = nullptr;
    return built;
}

} // namespace

QStringList LeftBehind(sqlite3* db) {
    QStringList left;
    const int ownVersion = std::max(OwnSchema::VersionIn(db), 0);
    QStringList ownTables;
    for (const OwnSchema::Table& table : OwnSchema::TablesOf(ownVersion))
        ownTables << table.name;
    const QStringList ownIndexes = OwnSchema::IndexesOf(ownVersion);
    Statement objects(db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE "
                                         "'\\' ORDER BY %1, name")
                              .arg(kKindOrder));
    while (objects.row()) {
        const QString type = objects.text(0);
        const QString name = objects.text(1);
        if (type == QLatin1String("table") && isShopTable(name)) {
            if (definitionHasMore(db, name))
                left << QStringLiteral("表“%1”的约束或默认值").arg(name);
            continue;
        }
        if ((type == QLatin1String("table") && ownTables.contains(name)) ||
            (type == QLatin1String("index") && ownIndexes.contains(name)))
            continue; // made anew by the program itself
        left << labelled(type, name);
    }
    return left;
}

QStringList CodeIn(sqlite3* db) {
    QStringList code;
    Statement objects(db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                         "ORDER BY %1, name")
                              .arg(kKindOrder));
    while (objects.row())
        code << labelled(objects.text(0), objects.text(1));
    return code;
}

bool Rebuild(const QString& source, const QString& target, Progress& progress) {
    FileBeside made(target, QStringLiteral("rebuild"));
    if (!made.create())
        return false;
    made.part().close(); // SQLite fills the empty file as a database
    // Both files are closed before the rename: Windows renames over no open file (the source may be the target).
    const bool built = build(source, made.partPath(), progress);
    QFile::remove(made.partPath() + QStringLiteral("-journal"));
    return built && made.syncPart() && made.putInPlace();
}

} // namespace DatabaseRebuild
