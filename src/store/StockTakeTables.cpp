/*
 * Reads and writes the stock-take, stock-take line and product limit tables through one SqlQuery
 * per call, each built on the SqliteDB the object holds by reference. Takes and lines go in with
 * AddTake and AddLine, which fill in the new row's id. Later steps change only chosen columns:
 * UpdateTake for a take, SetCounted and SetApplied for a line. Reads turn each result row into a
 * StockTake or StockTakeLine by column position, so every SELECT must list its columns in the
 * order takeAt and lineAt expect. Limits are kept as at most one row per product number, replaced
 * whole by SetLimits.
 */
#include "StockTakeTables.h"

#include "SqlQuery.h"

namespace {

// Column positions 0..6 must follow the SELECT lists in Takes and Take. A nonzero uncounted_zero
// reads as true, so any stored integer other than 0 counts.
StockTake takeAt(const SqlQuery& row) {
    StockTake t;
    t.id = row.integer(0);
    t.startedAt = row.text(1);
    t.scope = row.text(2);
    t.state = row.text(3);
    t.appliedAt = row.text(4);
    t.uncountedAsZero = row.integer(5) != 0;
    t.remark = row.text(6);
    return t;
}

} // namespace

// The id is set from the connection's last insert rowid only after the insert ran, so on failure
// t.id keeps its old value.
bool StockTakeTables::AddTake(StockTake& t) {
    SqlQuery add(db_, "INSERT INTO xssj_stocktake (started_at, scope, state, applied_at, uncounted_zero, remark) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
    if (!add.bind(1, t.startedAt)
             .bind(2, t.scope)
             .bind(3, t.state)
             .bind(4, t.appliedAt)
             .bind(5, qint64(t.uncountedAsZero))
             .bind(6, t.remark)
             .run())
        return false;
    t.id = db_.LastInsertRowid();
    return true;
}

// started_at and scope are not written, so they stay as AddTake stored them. The row is chosen by
// t.id, and an id with no row changes nothing.
bool StockTakeTables::UpdateTake(const StockTake& t) {
    SqlQuery update(db_, "UPDATE xssj_stocktake SET state = ?, applied_at = ?, uncounted_zero = ?, remark = ? "
                         "WHERE id = ?");
    return update.bind(1, t.state)
        .bind(2, t.appliedAt)
        .bind(3, qint64(t.uncountedAsZero))
        .bind(4, t.remark)
        .bind(5, t.id)
        .run();
}

// The line is tied to its take only by takeId; l.lineNo is stored as given, with no check against
// LastLineNo.
bool StockTakeTables::AddLine(qint64 takeId, StockTakeLine& l) {
    SqlQuery add(db_, "INSERT INTO xssj_stocktake_line (stocktake_id, line_no, product_number, product_name, "
                      "category, expected, counted, unit_cost, applied_change, move_id) VALUES (?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?)");
    if (!add.bind(1, takeId)
             .bind(2, qint64(l.lineNo))
             .bind(3, l.number)
             .bind(4, l.name)
             .bind(5, l.category)
             .bind(6, l.expected)
             .bind(7, l.counted)
             .bind(8, l.unitCost)
             .bind(9, l.change)
             .bind(10, l.moveId)
             .run())
        return false;
    l.id = db_.LastInsertRowid();
    return true;
}

// Writes only the counted column; other columns of the line are left as they are.
bool StockTakeTables::SetCounted(qint64 lineId, std::optional<double> counted) {
    SqlQuery update(db_, "UPDATE xssj_stocktake_line SET counted = ? WHERE id = ?");
    return update.bind(1, counted).bind(2, lineId).run();
}

// Records the outcome of applying one line in a single statement, so unit cost, change and
// movement id are written together.
bool StockTakeTables::SetApplied(qint64 lineId, std::optional<double> unitCost, double change,
                                 std::optional<qint64> moveId) {
    SqlQuery update(db_, "UPDATE xssj_stocktake_line SET unit_cost = ?, applied_change = ?, move_id = ? WHERE id = ?");
    return update.bind(1, unitCost).bind(2, change).bind(3, moveId).bind(4, lineId).run();
}

// Ordered by id, which follows insertion order for rows added through AddTake. The lines member of
// each take stays empty.
std::vector<StockTake> StockTakeTables::Takes() {
    std::vector<StockTake> takes;
    SqlQuery read(db_, "SELECT id, started_at, scope, state, applied_at, uncounted_zero, remark FROM xssj_stocktake "
                       "ORDER BY id");
    while (read.next())
        takes.push_back(takeAt(read));
    return takes;
}

namespace {

// Aggregate order follows StockTakeLine's members: id, lineNo, number, name, category, expected,
// counted, unitCost, change, moveId. The SELECT lists in LineOf and Take must give the columns in
// the same order.
StockTakeLine lineAt(const SqlQuery& row) {
    return {row.integer(0), int(row.integer(1)), row.text(2),      row.text(3),      row.text(4),
            row.real(5),    row.maybeReal(6),    row.maybeReal(7), row.maybeReal(8), row.maybeInteger(9)};
}

} // namespace

// Only the first result row is used. The query has no ORDER BY, so if a take held two lines for
// the same product number, the database decides which one comes back.
std::optional<StockTakeLine> StockTakeTables::LineOf(qint64 takeId, const QString& number) {
    SqlQuery read(db_,
                  "SELECT id, line_no, product_number, product_name, category, expected, counted, unit_cost, "
                  "applied_change, move_id FROM xssj_stocktake_line WHERE stocktake_id = ? AND product_number = ?");
    if (!read.bind(1, takeId).bind(2, number).next())
        return std::nullopt;
    return lineAt(read);
}

// max() over no rows still yields one row holding NULL. The 0 fallback therefore covers only a
// failed read, and an empty take rests on what integer() gives for NULL.
int StockTakeTables::LastLineNo(qint64 takeId) {
    SqlQuery read(db_, "SELECT max(line_no) FROM xssj_stocktake_line WHERE stocktake_id = ?");
    return read.bind(1, takeId).next() ? int(read.integer(0)) : 0;
}

// With withLines the lines come from a second query, ordered by line_no rather than by id.
std::optional<StockTake> StockTakeTables::Take(qint64 id, bool withLines) {
    SqlQuery read(db_, "SELECT id, started_at, scope, state, applied_at, uncounted_zero, remark FROM xssj_stocktake "
                       "WHERE id = ?");
    if (!read.bind(1, id).next())
        return std::nullopt;
    StockTake take = takeAt(read);
    if (!withLines)
        return take;
    SqlQuery lines(db_, "SELECT id, line_no, product_number, product_name, category, expected, counted, unit_cost, "
                        "applied_change, move_id FROM xssj_stocktake_line WHERE stocktake_id = ? ORDER BY line_no");
    lines.bind(1, id);
    while (lines.next())
        take.lines.push_back(lineAt(lines));
    return take;
}

// No row means the product has no limits at all, as distinct from a row whose two limits are both
// empty.
std::optional<StockLimits> StockTakeTables::Limits(const QString& number) {
    SqlQuery read(db_, "SELECT lower_limit, upper_limit FROM xssj_product_limit WHERE product_number = ?");
    if (!read.bind(1, number).next())
        return std::nullopt;
    return StockLimits{read.maybeReal(0), read.maybeReal(1)};
}

// Keyed by product number. If two rows shared a number, insert keeps the one read last.
QHash<QString, StockLimits> StockTakeTables::AllLimits() {
    QHash<QString, StockLimits> limits;
    SqlQuery read(db_, "SELECT product_number, lower_limit, upper_limit FROM xssj_product_limit");
    while (read.next())
        limits.insert(read.text(0), {read.maybeReal(1), read.maybeReal(2)});
    return limits;
}

// The old row is deleted first, so a product never ends up with two limit rows. When both limits
// are empty, nothing is added back. Example: {lower 5, upper none} deletes, then inserts one row
// with only lower_limit set.
bool StockTakeTables::SetLimits(const QString& number, const StockLimits& limits) {
    SqlQuery drop(db_, "DELETE FROM xssj_product_limit WHERE product_number = ?");
    if (!drop.bind(1, number).run())
        return false;
    if (!limits.lower && !limits.upper)
        return true;
    SqlQuery add(db_, "INSERT INTO xssj_product_limit (product_number, lower_limit, upper_limit) VALUES (?, ?, ?)");
    return add.bind(1, number).bind(2, limits.lower).bind(3, limits.upper).run();
}

bool StockTakeTables::ClearLimits() {
    SqlQuery clear(db_, "DELETE FROM xssj_product_limit");
    return clear.run();
}
