#include "StoreFixture.h"

#include "store/EncodedFields.h"
#include "store/Schema.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>

QString templateDatabase() {
    static QTemporaryDir folder;
    static QString path = [] {
        QString p = folder.filePath(QStringLiteral("template.db"));
        if (!Schema::CreateDatabaseFile(p))
            qFatal("cannot create the template database");
        return p;
    }();
    return path;
}

QString copyTemplateInto(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("xssj.db"));
    if (!QFile::copy(templateDatabase(), path))
        qFatal("cannot copy the template database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void appendRecord(const QString& databasePath, const QString& table, const QStringList& values) {
    SqliteDB db;
    SqliteTable cursor;
    if (!db.Open(databasePath) || !cursor.Open(table, db) || !appendPlainRecord(cursor, values))
        qFatal("cannot append to %s", qPrintable(table));
}

void executeOnFile(const QString& path, const QString& sql) {
    SqliteDB db;
    if (!db.Open(path) || !db.Execute(sql))
        qFatal("cannot run %s", qPrintable(sql));
}

StoreFixture::StoreFixture() : store(copyTemplateInto(dir_.path())) {}

StoreFixture::~StoreFixture() {
    store.CloseAll();
}

QStringList StoreFixture::storedField(const QString& table, const QString& field) const {
    QStringList values;
    for (const StoredRecord& r : stored(table))
        values << r.value(field);
    return values;
}
