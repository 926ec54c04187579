#pragma once

#include <QString>

#include <functional>

class SqliteDB;

// Creating a new, empty xssj.db: the seven tables with TEXT columns and the
// one settings record, every field holding the encoded empty text.
namespace Schema {

// Fills a new database before it takes its name (a demo shop, say); false fails the creation.
using Filler = std::function<bool(SqliteDB&)>;

// Refuses a name that anything holds, a link included, and never writes
// through one. The new file is readable by this account only. On failure
// *error says why and no half-made file is left behind.
bool CreateDatabaseFile(const QString& path, QString* error = nullptr, const Filler& fill = {});

} // namespace Schema
