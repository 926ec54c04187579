/*
 * Runs the program's own tables beside the shop's data. A list of steps holds batches of SQL, and
 * each batch moves the schema one version further. Version N means the first N batches have run.
 * Helpers read each version's tables, columns and index names back out of those SQL texts. A
 * copier rebuilds the tables in another database and copies their rows. OwnTables reads the stored
 * version, runs only the missing batches, and keeps one version row. It also reads and writes the
 * named marks, the stock ledger with one level row per product, and the ties between returns and
 * sold records.
 */
#include "OwnTables.h"

#include "RawStatement.h"
#include "SqlQuery.h"

#include <QRegularExpression>

#include <sqlite3.h>

#ifndef XSSJ_PROGRAM_VERSION
// A build that gives no program version records "0" as the program in xssj_version.
#define XSSJ_PROGRAM_VERSION "0"
#endif

namespace OwnSchema {

// The prefix that every table and index name in the steps starts with.
const char* const kPrefix = "xssj_";

// Step v (counted from 0) takes a file from version v to v+1, and Migrate runs only the steps
// after a file's stored version. So a step already run by some file is never run again there.
// TablesOf parses these texts, so each CREATE TABLE stays on one text as "name (column type …,
// column type …)".
const std::vector<QStringList>& Steps() {
    static const std::vector<QStringList> steps{
        // 1: the version, the stock ledger, returns tied to their record.
        {
            QStringLiteral("CREATE TABLE xssj_version (version INTEGER NOT NULL, program TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_mark (name TEXT PRIMARY KEY, value INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_stock_move (id INTEGER PRIMARY KEY, product_number TEXT NOT NULL, "
                           "change_qty DOUBLE PRECISION, stock_after DOUBLE PRECISION, moved_at TEXT NOT NULL, "
                           "reason TEXT NOT NULL, sale_rowid INTEGER)"),
            QStringLiteral("CREATE INDEX xssj_stock_move_by_product ON xssj_stock_move (product_number, id)"),
            QStringLiteral("CREATE TABLE xssj_stock_level (product_number TEXT PRIMARY KEY, stock DOUBLE PRECISION, "
                           "last_move INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_return_link (id INTEGER PRIMARY KEY, return_rowid INTEGER, "
                           "return_print TEXT NOT NULL, sold_rowid INTEGER, sold_print TEXT NOT NULL, "
                           "customer TEXT NOT NULL, product_number TEXT NOT NULL, quantity DOUBLE PRECISION NOT NULL, "
                           "guessed INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX xssj_return_link_by_sold ON xssj_return_link (sold_rowid)"),
            QStringLiteral("CREATE INDEX xssj_return_link_by_return ON xssj_return_link (return_rowid)"),
        },
        // 2: suppliers, goods in and out with their documents, payments to
        // suppliers, each product's cost, the cost of each sales record.
        {
            QStringLiteral(
                "CREATE TABLE xssj_supplier (id INTEGER PRIMARY KEY, name TEXT NOT NULL, contact TEXT NOT NULL, "
                "phone TEXT NOT NULL, address TEXT NOT NULL, remark TEXT NOT NULL, hidden INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_purchase (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, direction INTEGER "
                           "NOT NULL, supplier_id INTEGER NOT NULL, doc_date TEXT NOT NULL, saved_at TEXT NOT NULL, "
                           "on_credit INTEGER NOT NULL, total DOUBLE PRECISION NOT NULL, remark TEXT NOT NULL, "
                           "reverses_id INTEGER)"),
            QStringLiteral("CREATE INDEX xssj_purchase_by_supplier ON xssj_purchase (supplier_id, doc_date)"),
            QStringLiteral("CREATE TABLE xssj_purchase_line (id INTEGER PRIMARY KEY, purchase_id INTEGER NOT NULL, "
                           "line_no INTEGER NOT NULL, product_number TEXT NOT NULL, product_name TEXT NOT NULL, "
                           "quantity DOUBLE PRECISION NOT NULL, amount DOUBLE PRECISION NOT NULL, pack_size DOUBLE "
                           "PRECISION, pack_cost DOUBLE PRECISION, average_before DOUBLE PRECISION, last_before DOUBLE "
                           "PRECISION, move_id INTEGER)"),
            QStringLiteral("CREATE INDEX xssj_purchase_line_by_purchase ON xssj_purchase_line (purchase_id, line_no)"),
            QStringLiteral("CREATE TABLE xssj_supplier_payment (id INTEGER PRIMARY KEY, supplier_id INTEGER NOT NULL, "
                           "paid_on TEXT NOT NULL, saved_at TEXT NOT NULL, amount DOUBLE PRECISION NOT NULL, "
                           "remark TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_product_cost (product_number TEXT PRIMARY KEY, average_cost DOUBLE "
                           "PRECISION, last_cost DOUBLE PRECISION, changed_by_line INTEGER)"),
            QStringLiteral("CREATE TABLE xssj_sale_cost (sale_rowid INTEGER PRIMARY KEY, product_number TEXT NOT NULL, "
                           "unit_cost DOUBLE PRECISION)"),
        },
        // 3: stock takes with their lines, each product's lower and upper stock limit.
        {
            QStringLiteral("CREATE TABLE xssj_stocktake (id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, scope TEXT "
                           "NOT NULL, state TEXT NOT NULL, applied_at TEXT NOT NULL, uncounted_zero INTEGER NOT NULL, "
                           "remark TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_stocktake_line (id INTEGER PRIMARY KEY, stocktake_id INTEGER NOT NULL, "
                           "line_no INTEGER NOT NULL, product_number TEXT NOT NULL, product_name TEXT NOT NULL, "
                           "category TEXT NOT NULL, expected DOUBLE PRECISION NOT NULL, counted DOUBLE PRECISION, "
                           "unit_cost DOUBLE PRECISION, applied_change DOUBLE PRECISION, move_id INTEGER)"),
            QStringLiteral(
                "CREATE INDEX xssj_stocktake_line_by_take ON xssj_stocktake_line (stocktake_id, product_number)"),
            QStringLiteral("CREATE TABLE xssj_product_limit (product_number TEXT PRIMARY KEY, lower_limit DOUBLE "
                           "PRECISION, upper_limit DOUBLE PRECISION)"),
        },
        // 4: carts parked at the till (挂单) with their lines, as they were in the cart.
        {
            QStringLiteral("CREATE TABLE xssj_held_cart (id INTEGER PRIMARY KEY, held_at TEXT NOT NULL, customer TEXT "
                           "NOT NULL, note TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE xssj_held_line (id INTEGER PRIMARY KEY, cart_id INTEGER NOT NULL, line_no "
                           "INTEGER NOT NULL, product_number TEXT NOT NULL, product_name TEXT NOT NULL, price TEXT NOT "
                           "NULL, quantity TEXT NOT NULL, amount TEXT NOT NULL, remark TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX xssj_held_line_by_cart ON xssj_held_line (cart_id, line_no)"),
        },
    };
    return steps;
}

// Columns are listed in the order the steps make them, so TablesOf gives one fixed column order
// per table. A version above the number of steps reads as the latest.
std::vector<Table> TablesOf(int version) {
    // Read from the steps themselves, so a later step's ALTER TABLE shows here too.
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"));
    // An added column goes after the table's existing ones, the place SQLite's ADD COLUMN gives
    // it.
    static const QRegularExpression addColumn(QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN (\\w+)"));
    std::vector<Table> tables;
    for (int v = 0; v < version && v < int(Steps().size()); ++v) {
        for (const QString& sql : Steps()[v]) {
            if (const auto made = create.match(sql); made.hasMatch()) {
                Table table{made.captured(1), {}};
                // The column list is split on ", " and each part's first word kept: "name TEXT
                // PRIMARY KEY, value INTEGER NOT NULL" gives name and value. No column definition
                // may contain ", " itself.
                for (const QString& column : made.captured(2).split(QStringLiteral(", ")))
                    table.columns << column.section(QLatin1Char(' '), 0, 0);
                tables.push_back(table);
            } else if (const auto added = addColumn.match(sql); added.hasMatch()) {
                for (Table& table : tables)
                    if (table.name == added.captured(1))
                        table.columns << added.captured(2);
            }
        }
    }
    return tables;
}

// The index names made up to a version: version 1 gives xssj_stock_move_by_product,
// xssj_return_link_by_sold and xssj_return_link_by_return.
QStringList IndexesOf(int version) {
    static const QRegularExpression index(QStringLiteral("^CREATE INDEX (\\w+) "));
    QStringList names;
    for (int v = 0; v < version && v < int(Steps().size()); ++v)
        for (const QString& sql : Steps()[v])
            if (const auto made = index.match(sql); made.hasMatch())
                names << made.captured(1);
    return names;
}

namespace {

// sqlite3_exec runs every statement in the text. The error message is dropped and only success is
// reported.
bool execute(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// Works on a bare sqlite3 handle, unlike FoundVersion. It returns -1 when sqlite_master or
// xssj_version cannot be read, and 0 when the version table or its row is missing. Otherwise it
// gives the highest version, with that row's program when program is not null.
int VersionIn(sqlite3* db, QString* program) {
    Statement holds(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                       "name = 'xssj_version'"));
    if (!holds.row())
        return -1;
    // A file without xssj_version has none of the program's tables yet, so it counts as version 0.
    if (sqlite3_column_int(holds.get(), 0) == 0)
        return 0;
    Statement version(db, QStringLiteral("SELECT version, program FROM xssj_version ORDER BY version DESC"));
    if (!version.ok())
        return -1;
    if (!version.row())
        return 0;
    if (program)
        *program = version.text(1);
    return sqlite3_column_int(version.get(), 0);
}

// The tables are made in `to` by running steps 0 to version-1, indexes included. Then every row of
// each table is copied. Versions outside 1 to kVersion are refused before anything is written.
bool CopyInto(sqlite3* from, sqlite3* to, int version) {
    if (version < 1 || version > kVersion)
        return false;
    for (int v = 0; v < version; ++v)
        for (const QString& sql : Steps()[v])
            if (!execute(to, sql))
                return false;
    for (const Table& table : TablesOf(version)) {
        const QString columns = table.columns.join(QStringLiteral(", "));
        // Both statements name the columns explicitly in TablesOf's order, so extra or reordered
        // columns in `from` do not matter. For xssj_mark they are "SELECT name, value FROM
        // xssj_mark" and "INSERT INTO xssj_mark (name, value) VALUES (?,?)".
        Statement read(from, QStringLiteral("SELECT %1 FROM %2").arg(columns, table.name));
        Statement write(to, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table.name, columns,
                                     QStringList(table.columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        if (!read.ok() || !write.ok())
            return false;
        int code;
        while ((code = sqlite3_step(read.get())) == SQLITE_ROW) {
            for (int c = 0; c < table.columns.size(); ++c)
                sqlite3_bind_value(write.get(), c + 1, sqlite3_column_value(read.get(), c));
            if (sqlite3_step(write.get()) != SQLITE_DONE)
                return false;
            // The reset lets the insert run again; every parameter is bound anew for the next row.
            sqlite3_reset(write.get());
        }
        // The read loop ended on an error rather than on the last row.
        if (code != SQLITE_DONE)
            return false;
    }
    return true;
}

} // namespace OwnSchema

// Returns -1 when a query fails and 0 when the version table is missing. max() gives NULL on an
// empty table, and that also reads as 0.
int OwnTables::FoundVersion() {
    SqlQuery holds(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'xssj_version'");
    if (!holds.next())
        return -1;
    if (holds.integer(0) == 0)
        return 0;
    SqlQuery version(db_, "SELECT max(version) FROM xssj_version");
    if (!version.next())
        return -1;
    return version.isNull(0) ? 0 : int(version.integer(0));
}

// The program that wrote the highest version row; an empty text when there is none or the query
// fails.
QString OwnTables::ProgramThatWrote() {
    SqlQuery program(db_, "SELECT program FROM xssj_version ORDER BY version DESC");
    return program.next() ? program.text(0) : QString();
}

// Example: found 2 with kVersion 4 runs Steps()[2] and Steps()[3], stores version 4 and returns
// Upgraded. Found 0 runs every step and returns Made. A newer file is left untouched. The version
// row is written only after every step has run, so a failed step leaves the old version recorded.
OwnTables::Migration OwnTables::Migrate(int found) {
    if (found < 0)
        return Migration::Failed;
    if (found > OwnSchema::kVersion)
        return Migration::Newer;
    if (found == OwnSchema::kVersion)
        return Migration::Current;
    for (int v = found; v < OwnSchema::kVersion; ++v)
        for (const QString& sql : OwnSchema::Steps()[v])
            if (!db_.Execute(sql))
                return Migration::Failed;
    // Exactly one version row is kept: all rows are deleted, then the current version and program
    // are inserted.
    SqlQuery clear(db_, "DELETE FROM xssj_version");
    SqlQuery version(db_, "INSERT INTO xssj_version (version, program) VALUES (?, ?)");
    if (!clear.run() ||
        !version.bind(1, qint64(OwnSchema::kVersion)).bind(2, QStringLiteral(XSSJ_PROGRAM_VERSION)).run())
        return Migration::Failed;
    return found == 0 ? Migration::Made : Migration::Upgraded;
}

// A mark that was never set and a failed query both read as 0, the same as a stored 0.
qint64 OwnTables::Mark(const char* name) {
    SqlQuery mark(db_, "SELECT value FROM xssj_mark WHERE name = ?");
    return mark.bind(1, QString::fromLatin1(name)).next() ? mark.integer(0) : 0;
}

// The name is the primary key, so the row is deleted and inserted again. This works whether or not
// the mark exists yet.
bool OwnTables::SetMark(const char* name, qint64 value) {
    SqlQuery drop(db_, "DELETE FROM xssj_mark WHERE name = ?");
    SqlQuery set(db_, "INSERT INTO xssj_mark (name, value) VALUES (?, ?)");
    return drop.bind(1, QString::fromLatin1(name)).run() && set.bind(1, QString::fromLatin1(name)).bind(2, value).run();
}

// Returns no value when the product has no level row. The stock itself may be null.
std::optional<StockLevel> OwnTables::Level(const QString& number) {
    SqlQuery level(db_, "SELECT stock, last_move FROM xssj_stock_level WHERE product_number = ?");
    if (!level.bind(1, number).next())
        return std::nullopt;
    return StockLevel{level.maybeReal(0), level.integer(1)};
}

QHash<QString, StockLevel> OwnTables::Levels() {
    QHash<QString, StockLevel> levels;
    SqlQuery all(db_, "SELECT product_number, stock, last_move FROM xssj_stock_level");
    while (all.next())
        levels.insert(all.text(0), {all.maybeReal(1), all.integer(2)});
    return levels;
}

// Appends the move and sets move.id, then points the product's level row at this move's
// stock-after. product_number is the level's primary key: with hasLevel false and a row already
// there, the insert fails. The move stays written.
bool OwnTables::AddMove(StockMove& move, bool hasLevel) {
    SqlQuery add(db_, "INSERT INTO xssj_stock_move (product_number, change_qty, stock_after, moved_at, reason, "
                      "sale_rowid) VALUES (?, ?, ?, ?, ?, ?)");
    if (!add.bind(1, move.number)
             .bind(2, move.change)
             .bind(3, move.after)
             .bind(4, move.at)
             .bind(5, move.reason)
             .bind(6, move.saleRowid)
             .run())
        return false;
    move.id = db_.LastInsertRowid();
    SqlQuery drop(db_, "DELETE FROM xssj_stock_level WHERE product_number = ?");
    SqlQuery level(db_, "INSERT INTO xssj_stock_level (product_number, stock, last_move) VALUES (?, ?, ?)");
    return (!hasLevel || drop.bind(1, move.number).run()) &&
           level.bind(1, move.number).bind(2, move.after).bind(3, move.id).run();
}

bool OwnTables::DropLevel(const QString& number) {
    SqlQuery drop(db_, "DELETE FROM xssj_stock_level WHERE product_number = ?");
    return drop.bind(1, number).run();
}

// Oldest move first. The product number passed in fills each move, rather than being read back.
std::vector<StockMove> OwnTables::MovesOf(const QString& number) {
    std::vector<StockMove> moves;
    SqlQuery read(db_, "SELECT id, change_qty, stock_after, moved_at, reason, sale_rowid FROM xssj_stock_move "
                       "WHERE product_number = ? ORDER BY id");
    read.bind(1, number);
    while (read.next())
        moves.push_back({read.integer(0), number, read.maybeReal(1), read.maybeReal(2), read.text(3), read.text(4),
                         read.maybeInteger(5)});
    return moves;
}

// Moves are deleted before levels; when the first delete fails the levels are kept.
bool OwnTables::ClearStockLedger() {
    SqlQuery moves(db_, "DELETE FROM xssj_stock_move");
    SqlQuery levels(db_, "DELETE FROM xssj_stock_level");
    return moves.run() && levels.run();
}

// Keeps every move and its quantities, and only clears which sales record each move came from.
bool OwnTables::ForgetSaleSources() {
    SqlQuery forget(db_, "UPDATE xssj_stock_move SET sale_rowid = NULL WHERE sale_rowid IS NOT NULL");
    return forget.run();
}

namespace {

// A tie's fields as parameters 1 to 8, in the tables' column order.
SqlQuery& bindLink(SqlQuery& query, const ReturnLink& link) {
    // The order matches the first eight placeholders of both the insert and the update; UpdateLink
    // binds the id as the ninth. guessed is stored as 0 or 1.
    return query.bind(1, link.returnRowid)
        .bind(2, link.returnPrint)
        .bind(3, link.soldRowid)
        .bind(4, link.soldPrint)
        .bind(5, link.customer)
        .bind(6, link.number)
        .bind(7, link.quantity)
        .bind(8, qint64(link.guessed));
}

} // namespace

// The new tie's rowid is written back to link.id.
bool OwnTables::AddLink(ReturnLink& link) {
    SqlQuery add(db_, "INSERT INTO xssj_return_link (return_rowid, return_print, sold_rowid, sold_print, customer, "
                      "product_number, quantity, guessed) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!bindLink(add, link).run())
        return false;
    link.id = db_.LastInsertRowid();
    return true;
}

bool OwnTables::UpdateLink(const ReturnLink& link) {
    SqlQuery update(db_, "UPDATE xssj_return_link SET return_rowid = ?, return_print = ?, sold_rowid = ?, "
                         "sold_print = ?, customer = ?, product_number = ?, quantity = ?, guessed = ? WHERE id = ?");
    return bindLink(update, link).bind(9, link.id).run();
}

bool OwnTables::DropLink(qint64 id) {
    SqlQuery drop(db_, "DELETE FROM xssj_return_link WHERE id = ?");
    return drop.bind(1, id).run();
}

// The return and sold rowids may be null; every other column is read as it stands. Ties come back
// in the order they were added.
std::vector<ReturnLink> OwnTables::Links() {
    std::vector<ReturnLink> links;
    SqlQuery read(db_, "SELECT id, return_rowid, return_print, sold_rowid, sold_print, customer, product_number, "
                       "quantity, guessed FROM xssj_return_link ORDER BY id");
    while (read.next())
        links.push_back({read.integer(0), read.maybeInteger(1), read.text(2), read.maybeInteger(3), read.text(4),
                         read.text(5), read.text(6), read.real(7), read.integer(8) != 0});
    return links;
}

// How much of a sold record has already come back, summed over all its ties.
double OwnTables::TakenBack(qint64 soldRowid) {
    SqlQuery sum(db_, "SELECT sum(quantity) FROM xssj_return_link WHERE sold_rowid = ?");
    return sum.bind(1, soldRowid).next() ? sum.real(0) : 0;
}

// True when any tie names this record as its return side.
bool OwnTables::IsLinkedReturn(qint64 returnRowid) {
    SqlQuery found(db_, "SELECT 1 FROM xssj_return_link WHERE return_rowid = ?");
    return found.bind(1, returnRowid).next();
}

// A record can be the return side of some ties and the sold side of others, so both columns are
// updated. The second update runs only when the first succeeds.
bool OwnTables::Reprint(qint64 rowid, const QString& print) {
    SqlQuery asReturn(db_, "UPDATE xssj_return_link SET return_print = ? WHERE return_rowid = ?");
    SqlQuery asSold(db_, "UPDATE xssj_return_link SET sold_print = ? WHERE sold_rowid = ?");
    return asReturn.bind(1, print).bind(2, rowid).run() && asSold.bind(1, print).bind(2, rowid).run();
}

// Removes every tie in which the record stands on either side.
bool OwnTables::DropLinksOf(qint64 rowid) {
    SqlQuery drop(db_, "DELETE FROM xssj_return_link WHERE return_rowid = ? OR sold_rowid = ?");
    return drop.bind(1, rowid).bind(2, rowid).run();
}

bool OwnTables::ClearLinks() {
    SqlQuery clear(db_, "DELETE FROM xssj_return_link");
    return clear.run();
}
