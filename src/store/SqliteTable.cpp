/*
 * A cursor over one table that moves by record number. Open reads the column names, and the sorted
 * rowid list, read on first need, gives record n its rowid. current_ runs from 0 (before the
 * first) to count+1 (past the last). Reads fetch a block of up to 256 records in one query into
 * one byte buffer with end offsets. The block is reused while it covers the record, the
 * connection's change count is unchanged and a held statement keeps the read lock. Writes gather
 * values per column and run one UPDATE or INSERT on Update; DeleteCurrent removes the record at
 * once.
 */
#include "SqliteTable.h"

#include "SqliteDB.h"

#include "util/Gbk.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

namespace {

// Table names longer than this many UTF-8 bytes are cut by cutName before they go into SQL.
constexpr int kMaxTableNameBytes = 1024;

// Compares two names with ASCII letters upper-cased on both sides and
// everything else exactly.
bool sameFieldName(const QString& a, const QString& b) {
    // Names of different lengths differ at once; only a to z are folded, so "qty" matches "QTY"
    // and "Qty" while non-ASCII letters must match exactly.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

// The text of bytes kept by textFromColumn (valid UTF-8).
QString textOf(QByteArrayView bytes) {
    return Gbk::isAscii(bytes) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

// True when no byte is NUL or above 0x7F, eight at a time: what the program
// stores, and so nearly every value a long read meets.
bool asciiWithoutNul(const char* data, qsizetype size) {
    constexpr quint64 kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        // The first test finds a byte with its top bit set. With none set, the second is nonzero
        // exactly when some byte is zero: 0x41 gives 0x40 & 0xBE & 0x80 = 0, while 0x00 borrows to
        // 0xFF and ~0x00 keeps 0x80.
        if ((word & kHighs) || ((word - kOnes) & ~word & kHighs))
            return false;
    }
    // The last size % 8 bytes are checked one at a time.
    for (; i < size; ++i)
        if (data[i] == 0 || static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

// Text as the engine returned it, up to the first NUL; invalid UTF-8 reads as empty.
QByteArrayView textFromColumn(sqlite3_stmt* stmt, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text)
        return {};
    const int size = sqlite3_column_bytes(stmt, column);
    // Plain ASCII without NUL is already valid UTF-8, so the whole value is kept without decoding.
    if (asciiWithoutNul(text, size))
        return QByteArrayView(text, size);
    // Otherwise the value ends at its first NUL: "ab\0cd" gives "ab".
    QByteArrayView bytes(text, qstrnlen(text, size));
    if (Gbk::isAscii(bytes))
        return bytes;
    // Only hasError is used, and the decoded text is thrown away, so any invalid sequence makes
    // the whole value empty rather than holding replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString checked = decoder(bytes);
    Q_UNUSED(checked);
    return decoder.hasError() ? QByteArrayView() : bytes;
}

QString cutName(const QString& name) {
    QByteArray bytes = name.toUtf8();
    if (bytes.size() <= kMaxTableNameBytes)
        return name;
    return QString::fromUtf8(bytes.left(kMaxTableNameBytes));
}

// Finalizes a one-shot statement at every return of the function that made it.
struct StatementFinalizer {
    sqlite3_stmt* stmt;
    ~StatementFinalizer() { sqlite3_finalize(stmt); }
};

sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
    QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare may still leave a statement behind, so it is finalized before null is
    // returned.
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Each alternative binds its own engine type, and text and blobs are copied because their buffers
// are temporaries; std::monostate binds nothing and gives false.
bool bindValue(sqlite3_stmt* stmt, int index, const SqliteTable::Value& value) {
    if (auto i = std::get_if<qint64>(&value))
        return sqlite3_bind_int64(stmt, index, *i) == SQLITE_OK;
    if (auto d = std::get_if<double>(&value))
        return sqlite3_bind_double(stmt, index, *d) == SQLITE_OK;
    if (auto s = std::get_if<QString>(&value)) {
        QByteArray utf8 = s->toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    if (auto b = std::get_if<QByteArray>(&value))
        return sqlite3_bind_blob(stmt, index, b->constData(), static_cast<int>(b->size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    return false;
}

} // namespace

SqliteTable::~SqliteTable() {
    Close();
}

bool SqliteTable::Open(const QString& tableName, SqliteDB& db) {
    Close();
    if (tableName.isEmpty() || !db.IsOpen())
        return false;
    tableName_ = cutName(tableName);
    db_ = &db;
    // Registered with the connection, so closing the connection closes this cursor first.
    db.attach(this);
    state_ = Browsing;
    if (!loadColumns()) {
        Close();
        return false;
    }
    // One pending slot per column, all empty: nothing is written until a value is set.
    pending_.assign(columns_.size(), Value{});
    current_ = 0;
    return true;
}

bool SqliteTable::Close() {
    // The statements are finalized before detaching, while the connection is still open.
    finalizeStatements();
    if (db_)
        db_->detach(this);
    db_ = nullptr;
    state_ = Closed;
    columns_.clear();
    rowids_.clear();
    rowidsRead_ = false;
    pending_.clear();
    current_ = 0;
    return true;
}

void SqliteTable::finalizeStatements() {
    sqlite3_finalize(lockHolder_);
    lockHolder_ = nullptr;
    sqlite3_finalize(blockStatement_);
    blockStatement_ = nullptr;
    block_ = Block();
}

void SqliteTable::holdReadLock() {
    // A statement over sqlite_master is stepped once and not reset; while it stays busy, it keeps
    // the read transaction open, so blocks read under it see one snapshot.
    if (!lockHolder_)
        lockHolder_ = prepare(db_->handle(), QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (lockHolder_ && !sqlite3_stmt_busy(lockHolder_)) {
        // The lock was let go (or never taken): what was read ahead may be out of date.
        ++lockEpoch_;
        sqlite3_reset(lockHolder_);
        sqlite3_step(lockHolder_);
    }
}

namespace {
constexpr int kBlockRecords = 256;
}

qsizetype SqliteTable::currentValues() {
    holdReadLock();
    const quint64 changes = db_->changeCount();
    // A block is reused only when it covers current_, no change went through this connection since
    // it was read, and the same read lock still holds; after record 10 of block 1..256, record 11
    // is read from memory.
    const bool blockValid = current_ >= block_.first && current_ <= block_.last && block_.changeCount == changes &&
                            block_.lockEpoch == lockEpoch_ && sqlite3_stmt_busy(lockHolder_);
    const size_t columns = static_cast<size_t>(columns_.size());
    if (!blockValid) {
        if (!blockStatement_) {
            blockStatement_ =
                prepare(db_->handle(),
                        QStringLiteral("SELECT _ROWID_, * FROM %1 WHERE _ROWID_ BETWEEN ? AND ? ORDER BY _ROWID_")
                            .arg(tableName_));
            if (!blockStatement_)
                return -1;
        }
        // The arrays keep their room from block to block.
        block_.rowids.clear();
        block_.text.clear();
        block_.ends.clear();
        block_.lastFound = 0;
        block_.first = current_;
        // Up to 256 records from current_ onward, stopping at the last: with 300 records and
        // current_ at 201, the block is 201..300.
        block_.last = std::min(current_ + kBlockRecords - 1, RecordCount());
        block_.rowids.reserve(block_.last - block_.first + 1);
        block_.ends.reserve((block_.last - block_.first + 1) * columns);
        sqlite3_reset(blockStatement_);
        // The range is bounded by rowid, so a record deleted by another connection since the rowid
        // list was read is simply missing from the block.
        sqlite3_bind_int64(blockStatement_, 1, rowids()[block_.first - 1]);
        sqlite3_bind_int64(blockStatement_, 2, rowids()[block_.last - 1]);
        while (sqlite3_step(blockStatement_) == SQLITE_ROW) {
            block_.rowids.push_back(sqlite3_column_int64(blockStatement_, 0));
            for (size_t c = 0; c < columns; ++c) {
                // Values are kept as checked bytes in one buffer, record by record and column by
                // column, with ends holding each value's end offset.
                const QByteArrayView value = textFromColumn(blockStatement_, static_cast<int>(c) + 1);
                block_.text.append(value.data(), value.size());
                block_.ends.push_back(static_cast<qsizetype>(block_.text.size()));
            }
        }
        // Reset at once so the block statement holds no lock of its own; lockHolder_ holds it.
        sqlite3_reset(blockStatement_);
        block_.changeCount = changes;
        block_.lockEpoch = lockEpoch_;
    }
    const qint64 rowid = rowids()[current_ - 1];
    const std::vector<qint64>& ids = block_.rowids;
    // Most reads move forward one record, so the last position and the one after it are tried
    // before a binary search.
    size_t at = block_.lastFound;
    if (at >= ids.size() || ids[at] != rowid) {
        if (at + 1 < ids.size() && ids[at + 1] == rowid)
            ++at;
        else
            at = std::lower_bound(ids.begin(), ids.end(), rowid) - ids.begin();
    }
    if (at >= ids.size() || ids[at] != rowid)
        return -1; // the record vanished from the file
    block_.lastFound = at;
    return static_cast<qsizetype>(at);
}

QByteArrayView SqliteTable::storedBytes(qsizetype record, int column) const {
    // Value number record*columns+column runs from the previous end (0 for the first) to its own
    // end: with 3 columns, record 1 column 2 is value 5, spanning ends[4] to ends[5].
    const size_t value = static_cast<size_t>(record) * columns_.size() + column;
    const qsizetype begin = value == 0 ? 0 : block_.ends[value - 1];
    return QByteArrayView(block_.text.data() + begin, block_.ends[value] - begin);
}

const std::vector<int>& SqliteTable::resolveAll(const QStringList& names) {
    // Column numbers are cached for the last list of names, so reading the same fields record
    // after record resolves them once; an empty list is resolved each time.
    if (names != resolvedNames_ || resolvedNames_.isEmpty()) {
        resolvedColumns_.clear();
        for (const QString& name : names)
            resolvedColumns_.push_back(resolve(name));
        resolvedNames_ = names;
    }
    return resolvedColumns_;
}

bool SqliteTable::loadColumns() {
    sqlite3_stmt* stmt = prepare(db_->handle(), QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tableName_));
    if (!stmt)
        return false;
    StatementFinalizer finalizer{stmt};
    sqlite3_step(stmt);
    columns_.clear();
    // Cached resolutions point at the old columns, so they are dropped.
    resolvedNames_.clear();
    int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i)
        columns_.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    return true;
}

bool SqliteTable::loadRowids() const {
    rowidsRead_ = false;
    rowids_.clear();
    sqlite3_stmt* stmt =
        prepare(db_->handle(), QStringLiteral("SELECT _ROWID_ FROM %1 ORDER BY _ROWID_ ").arg(tableName_));
    if (!stmt)
        return false;
    StatementFinalizer finalizer{stmt};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rowids_.push_back(sqlite3_column_int64(stmt, 0));
    if (rc != SQLITE_DONE) {
        rowids_.clear(); // read again at the next need
        return false;
    }
    rowidsRead_ = true;
    return true;
}

const std::vector<qint64>& SqliteTable::rowids() const {
    // Read lazily, so a cursor used only to append never reads every rowid.
    if (!rowidsRead_ && db_)
        loadRowids();
    return rowids_;
}

qint64 SqliteTable::LastRowid() const {
    if (!IsOpen())
        return 0;
    // Asked of the table each time rather than of the rowid list; an empty table yields NULL,
    // which reads as 0.
    sqlite3_stmt* stmt = prepare(db_->handle(), QStringLiteral("SELECT max(_ROWID_) FROM %1").arg(tableName_));
    if (!stmt)
        return 0;
    StatementFinalizer finalizer{stmt};
    return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
}

bool SqliteTable::GoToFirstMatching(const QString& field, const std::function<bool(QByteArrayView stored)>& matches) {
    if (!IsOpen() || resolve(field) < 0)
        return false;
    sqlite3_stmt* stmt = prepare(
        db_->handle(), QStringLiteral("SELECT _ROWID_, \"%1\" FROM %2 ORDER BY _ROWID_ ").arg(field, tableName_));
    if (!stmt)
        return false;
    StatementFinalizer finalizer{stmt};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // The matcher sees the raw stored bytes, without the NUL cut or UTF-8 check that reads
        // apply.
        if (!matches(QByteArrayView(text, sqlite3_column_bytes(stmt, 1))))
            continue;
        // The record number of that rowid among those the cursor knows.
        const std::vector<qint64>& known = rowids();
        const auto at = std::lower_bound(known.begin(), known.end(), sqlite3_column_int64(stmt, 0));
        // A record added after the rowid list was read is not among the known rowids; the cursor
        // then stays where it was and false is returned.
        if (at == known.end() || *at != sqlite3_column_int64(stmt, 0))
            return false;
        return GoTo(int(at - known.begin()) + 1);
    }
    // With no match, the cursor stands past the last record.
    current_ = RecordCount() + 1;
    return false;
}

bool SqliteTable::ScanFields(const QStringList& names, const std::function<bool(const StoredBytes& stored)>& visit,
                             const std::function<void(qint64 rowid)>& reached) {
    if (!IsOpen())
        return false;
    QStringList quoted;
    for (int column : resolveAll(names)) {
        if (column < 0)
            return false;
        // Each name is double-quoted with any quote inside doubled, so a name with spaces or
        // quotes stays one identifier.
        quoted << QLatin1Char('"') + QString(columns_[column]).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    }
    holdReadLock();
    sqlite3_stmt* stmt = prepare(
        db_->handle(),
        QStringLiteral("SELECT %1, _ROWID_ FROM %2 ORDER BY _ROWID_").arg(quoted.join(QLatin1Char(',')), tableName_));
    if (!stmt)
        return false;
    StatementFinalizer finalizer{stmt};
    StoredBytes values;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        values.clear();
        for (int c = 0; c < quoted.size(); ++c)
            values.append(textFromColumn(stmt, c));
        // When visit returns false, the scan ends early and still reports success; reached is
        // called only for records visit accepted, with the rowid read after the fields.
        if (!visit(values))
            return true;
        if (reached)
            reached(sqlite3_column_int64(stmt, static_cast<int>(quoted.size())));
    }
    return rc == SQLITE_DONE;
}

bool SqliteTable::GoTo(int n) {
    if (!IsOpen())
        return false;
    int count = RecordCount();
    if (n >= 1 && n <= count) {
        current_ = n;
        return true;
    }
    // Outside the range, the cursor goes just before the first record or just past the last: with
    // 5 records, GoTo(9) leaves current_ at 6 and GoTo(-2) leaves it at 0.
    current_ = n > count ? count + 1 : 0;
    return false;
}

qint64 SqliteTable::CurrentRowid() const {
    return IsOpen() && currentIsValid() ? rowids()[current_ - 1] : 0;
}

bool SqliteTable::GoToRowid(qint64 rowid) {
    if (!IsOpen())
        return false;
    const std::vector<qint64>& all = rowids();
    const auto found = std::lower_bound(all.begin(), all.end(), rowid);
    if (found == all.end() || *found != rowid)
        return false;
    current_ = int(found - all.begin()) + 1;
    return true;
}

bool SqliteTable::Skip(int n) {
    if (n == 0)
        return false;
    return GoTo(current_ + n);
}

int SqliteTable::resolve(const Field& field) const {
    if (const int* number = std::get_if<int>(&field))
        return *number >= 1 && *number <= columns_.size() ? *number - 1 : -1;
    const QString& name = std::get<QString>(field);
    if (name.isEmpty())
        return -1;
    // The first column whose name matches wins.
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (sameFieldName(columns_[i], name))
            return static_cast<int>(i);
    return -1;
}

QString SqliteTable::Read(const Field& field, bool* ok) {
    if (ok)
        *ok = false;
    if (!IsOpen() || !currentIsValid())
        return {};
    int column = resolve(field);
    if (column < 0)
        return {};
    const qsizetype record = currentValues();
    // ok is true only when the record was found in its block; a record gone from the file reads as
    // empty with ok false.
    if (ok)
        *ok = record >= 0;
    return record >= 0 ? textOf(storedBytes(record, column)) : QString();
}

QStringList SqliteTable::ReadFields(const QStringList& names) {
    StoredBytes stored;
    if (!ReadFieldBytes(names, stored))
        return {};
    QStringList out;
    out.reserve(stored.size());
    for (QByteArrayView bytes : stored)
        out << textOf(bytes);
    return out;
}

bool SqliteTable::ReadFieldBytes(const QStringList& names, StoredBytes& out) {
    out.clear();
    if (!IsOpen() || !currentIsValid())
        return false;
    const std::vector<int>& columns = resolveAll(names);
    // Every name must resolve; one unknown name fails the whole read and leaves out empty.
    if (std::find(columns.begin(), columns.end(), -1) != columns.end())
        return false;
    const qsizetype record = currentValues();
    if (record < 0)
        return false;
    for (int column : columns)
        out.append(storedBytes(record, column));
    return true;
}

bool SqliteTable::writeValue(const Field& field, Value value) {
    if (!IsOpen())
        return false;
    int column = resolve(field);
    if (column < 0 || column >= static_cast<int>(pending_.size()))
        return false;
    pending_[column] = std::move(value);
    return true;
}

bool SqliteTable::BeginAppend() {
    if (!IsOpen())
        return false;
    // Starting an append drops any values set before it.
    pending_.assign(columns_.size(), Value{});
    state_ = Appending;
    return true;
}

bool SqliteTable::BeginEdit() {
    if (!IsOpen() || !currentIsValid())
        return false;
    pending_.assign(columns_.size(), Value{});
    state_ = Editing;
    // An editRowid_ of 0 means the record under the cursor when Update runs.
    editRowid_ = 0;
    return true;
}

bool SqliteTable::BeginEditAt(qint64 rowid) {
    // Editing by rowid needs no current record; a rowid that names no record updates nothing, and
    // Update still succeeds.
    if (!IsOpen() || rowid <= 0)
        return false;
    pending_.assign(columns_.size(), Value{});
    state_ = Editing;
    editRowid_ = rowid;
    return true;
}

bool SqliteTable::Update() {
    if (!IsOpen() || (state_ != Appending && state_ != Editing) || columns_.isEmpty() ||
        pending_.size() != static_cast<size_t>(columns_.size()))
        return false;
    std::vector<int> collected;
    // Only the columns written since the last Begin go into the statement; with none written there
    // is nothing to run and false is returned.
    for (int i = 0; i < columns_.size(); ++i)
        if (!std::holds_alternative<std::monostate>(pending_[i]))
            collected.push_back(i);
    if (collected.empty())
        return false;

    QString sql;
    if (state_ == Editing) {
        if (editRowid_ <= 0 && !currentIsValid())
            return false;
        QStringList sets;
        for (int i : collected)
            sets << columns_[i] + QStringLiteral("=?");
        // The rowid parameter follows the values and is numbered collected.size() + 1.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE _ROWID_=?").arg(tableName_, sets.join(QLatin1Char(',')));
    } else {
        QStringList names, marks;
        for (int i : collected) {
            names << columns_[i];
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tableName_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    // Kept by the connection: a catalogue of 20,000 appends parses its statement once.
    sqlite3_stmt* stmt = db_->Prepared(sql.toUtf8().constData());
    if (!stmt)
        return false;
    for (size_t k = 0; k < collected.size(); ++k)
        if (!bindValue(stmt, static_cast<int>(k) + 1, pending_[collected[k]]))
            return false;
    if (state_ == Editing && sqlite3_bind_int64(stmt, int(collected.size()) + 1,
                                                editRowid_ > 0 ? editRowid_ : rowids()[current_ - 1]) != SQLITE_OK)
        return false;
    // The change count moves before the step, so a block read earlier is dropped even if the write
    // fails.
    db_->noteChange();
    const int stepped = sqlite3_step(stmt);
    // Reset at once so the kept statement holds no lock until it is handed out again.
    sqlite3_reset(stmt);
    if (stepped != SQLITE_DONE)
        return false;

    // An append adds the largest rowid; keeping the list up to date directly
    // spares re-reading every rowid of a large table after each write (and
    // a list not read yet will hold it when it is).
    if (state_ == Appending && rowidsRead_) {
        qint64 added = sqlite3_last_insert_rowid(db_->handle());
        // If the new rowid is not above the last known one, the list is read again so it stays
        // sorted for lower_bound.
        if (rowids_.empty() || added > rowids_.back())
            rowids_.push_back(added);
        else if (!loadRowids())
            return false;
    }
    // Back to browsing with an empty pending set, so a second Update without a new Begin fails.
    state_ = Browsing;
    editRowid_ = 0;
    pending_.assign(columns_.size(), Value{});
    return true;
}

bool SqliteTable::DeleteCurrent() {
    if (!IsOpen() || !currentIsValid())
        return false;
    sqlite3_stmt* stmt = prepare(
        db_->handle(), QStringLiteral("DELETE FROM %1 WHERE _ROWID_ = %2").arg(tableName_).arg(rowids()[current_ - 1]));
    db_->noteChange();
    bool done = stmt && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    // The deleted rowid leaves the list, so the next record takes its number: deleting record 3 of
    // 5 makes the old record 4 number 3.
    if (done)
        rowids_.erase(rowids_.begin() + (current_ - 1));
    // The cursor then stands before the first record; DeleteMatching calls GoTo(n) to return to
    // the same number.
    current_ = 0;
    return done;
}
