/*
 * Benchmarks the shop file's ledger work. MeasureOpening times ShopStore::PrepareOwnTables on a
 * copy of a legacy file in three situations. The Bare functions run a checkout's, a delivery's, a
 * stock take's and an import's statements with raw SQLite on one connection inside BEGIN
 * IMMEDIATE. Each returns milliseconds, or -1 when the file or sheet cannot be opened. Bare owns
 * the connection and every statement prepared on it, and its productRecords and moveStock are
 * shared by several of them. The stock take and import roll back, leaving the file as it was.
 */
#include "LedgerBench.h"

#include "domain/imports/ProductImport.h"
#include "domain/shop/ShopStore.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <optional>
#include <vector>

namespace LedgerBench {

namespace {

// The old copy is removed first because QFile::copy does not overwrite, and owner read and write
// are set so a read-only source still gives a writable copy.
QString freshCopy(const QString& legacyFile, const QString& workFolder) {
    const QString copy = QDir(workFolder).filePath(QStringLiteral("opening.db"));
    QFile::remove(copy);
    QFile::copy(legacyFile, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// Runs the statement to its end, discarding any rows, and resets it for the next use; SQLite keeps
// bindings across a reset, so only changed parameters need binding again.
void step(sqlite3_stmt* stmt) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
}

// SQLITE_TRANSIENT has SQLite copy the bytes, which callers need since they pass toUtf8()
// temporaries that die at the end of the calling statement.
void bindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void MeasureOpening(const QString& legacyFile, const QString& workFolder, const Measure& measure) {
    QString copy;
    // The first open runs on a fresh copy, so own tables and opening figures are built from
    // scratch; the second reopens that same copy with nothing changed since.
    measure(
        QStringLiteral("首次打开：建立自有表与期初库存 (first open: own tables, opening figures)"),
        [&] { copy = freshCopy(legacyFile, workFolder); }, [&] { ShopStore(copy).PrepareOwnTables(); });
    measure(QStringLiteral("打开：核对库存与退货对应，无变化 (open, nothing changed)"), {},
            [&] { ShopStore(copy).PrepareOwnTables(); });
    // The third changes, outside the store, the stock of every product record whose rowid is a
    // multiple of 20, then opens again so the open meets those changes.
    measure(
        QStringLiteral("打开：核对 1000 种商品的外部修改 (open, 1000 products changed outside)"),
        [&] {
            sqlite3* db = nullptr;
            sqlite3_open(copy.toUtf8().constData(), &db);
            // The space in "% 20" keeps arg() from reading it as a placeholder; the new stock is
            // the current milliseconds modulo 997, so between 0 and 996, encoded as a stored
            // field.
            const QByteArray sql =
                QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE rowid % 20 = 0")
                    .arg(Tables::kProducts, ProductField::kStock,
                         FieldCodec::EncodeField(QString::number(qint64(QDateTime::currentMSecsSinceEpoch() % 997))))
                    .toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        },
        [&] { ShopStore(copy).PrepareOwnTables(); });
}

namespace {

// The statements a bare transaction runs, prepared on one connection and
// finalized with it.
class Bare {
public:
    explicit Bare(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db_); }
    // Statements are finalized before the connection is closed, since sqlite3_close will not close
    // while prepared statements remain.
    ~Bare() {
        for (sqlite3_stmt* stmt : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    sqlite3* db() const { return db_; }
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr);
        // Every statement prepared here is kept for finalizing in the destructor.
        statements_.push_back(stmt);
        return stmt;
    }

    // One walk over the products finds every line's record, as the services' own walk does.
    QHash<QByteArray, qint64> productRecords(const QStringList& numbers) {
        sqlite3_stmt* find = prepare(QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                                         .arg(ProductField::kNumber, ProductField::kStock, Tables::kProducts));
        // Keys are the encoded numbers as UTF-8, compared with the number column's stored bytes. 0
        // marks not yet found, so with duplicate numbers the first record met keeps the match. A
        // number with no record stays 0.
        QHash<QByteArray, qint64> recordOf;
        for (const QString& number : numbers)
            recordOf.insert(FieldCodec::EncodeField(number).toUtf8(), 0);
        while (sqlite3_step(find) == SQLITE_ROW) {
            const QByteArray stored(reinterpret_cast<const char*>(sqlite3_column_text(find, 1)),
                                    sqlite3_column_bytes(find, 1));
            if (auto found = recordOf.find(stored); found != recordOf.end() && found.value() == 0)
                found.value() = sqlite3_column_int64(find, 0);
        }
        sqlite3_reset(find);
        return recordOf;
    }

    // A product's stock written and its ledger movement with the level after it; the movement's id.
    qint64 moveStock(const QString& number, qint64 productRowid, const QString& reason,
                     std::optional<qint64> saleRowid) {
        // The five statements are prepared on the first call and reused by every later call on
        // this connection.
        if (!lower_) {
            lower_ = prepare(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(Tables::kProducts, ProductField::kStock));
            level_ = prepare(QStringLiteral("SELECT stock, last_move FROM xssj_stock_level WHERE product_number = ?"));
            move_ = prepare(QStringLiteral("INSERT INTO xssj_stock_move (product_number, change_qty, stock_after, "
                                           "moved_at, reason, sale_rowid) VALUES (?, ?, ?, ?, ?, ?)"));
            dropLevel_ = prepare(QStringLiteral("DELETE FROM xssj_stock_level WHERE product_number = ?"));
            setLevel_ = prepare(
                QStringLiteral("INSERT INTO xssj_stock_level (product_number, stock, last_move) VALUES (?, ?, ?)"));
        }
        // The values are fixed whatever the product held before: stock 99, encoded like the
        // program's field, a change of -1 and a level of 99. The level row read just after is
        // discarded.
        bindText(lower_, 1, FieldCodec::EncodeField(QStringLiteral("99")).toUtf8());
        sqlite3_bind_int64(lower_, 2, productRowid);
        step(lower_);
        bindText(level_, 1, number.toUtf8());
        step(level_);
        bindText(move_, 1, number.toUtf8());
        sqlite3_bind_double(move_, 2, -1);
        sqlite3_bind_double(move_, 3, 99);
        bindText(move_, 4, QByteArray("2026-12-13 12:00:00"));
        bindText(move_, 5, reason.toUtf8());
        // The sale rowid is bound or nulled on every call, because a bound value would otherwise
        // carry over from the previous call.
        if (saleRowid)
            sqlite3_bind_int64(move_, 6, *saleRowid);
        else
            sqlite3_bind_null(move_, 6);
        step(move_);
        // Read straight after the movement's insert, before the level insert replaces the last
        // insert rowid.
        const qint64 moveId = sqlite3_last_insert_rowid(db_);
        // Deleting and then inserting leaves one level row for the product, pointing at this
        // movement, whether or not it had one.
        bindText(dropLevel_, 1, number.toUtf8());
        step(dropLevel_);
        bindText(setLevel_, 1, number.toUtf8());
        sqlite3_bind_double(setLevel_, 2, 99);
        sqlite3_bind_int64(setLevel_, 3, moveId);
        step(setLevel_);
        return moveId;
    }

    // A product's cost read.
    void readCost(const QString& number) {
        // Prepared on first use; the row read is discarded.
        if (!cost_)
            cost_ = prepare(QStringLiteral(
                "SELECT average_cost, last_cost, changed_by_line FROM xssj_product_cost WHERE product_number = ?"));
        bindText(cost_, 1, number.toUtf8());
        step(cost_);
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt *lower_ = nullptr, *level_ = nullptr, *move_ = nullptr, *dropLevel_ = nullptr, *setLevel_ = nullptr,
                 *cost_ = nullptr;
};

} // namespace

qint64 BareCheckout(const QString& path, const QStringList& numbers) {
    Bare bare(path);
    if (!bare.db())
        return -1;
    QElapsedTimer t;
    // The timer starts before the statements are prepared, so preparing counts in the time.
    t.start();
    const QStringList fields = Tables::fieldsOf(Tables::kSales);
    // Nine placeholders, bound in field order from the nine texts below.
    sqlite3_stmt* append = bare.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?)")
                                            .arg(Tables::kSales, fields.join(QLatin1Char(','))));
    sqlite3_stmt* dropSaleCost = bare.prepare(QStringLiteral("DELETE FROM xssj_sale_cost WHERE sale_rowid = ?"));
    sqlite3_stmt* saleCost = bare.prepare(
        QStringLiteral("INSERT INTO xssj_sale_cost (sale_rowid, product_number, unit_cost) VALUES (?, ?, ?)"));
    // BEGIN IMMEDIATE takes the write lock before the first read, so all below runs as one write
    // transaction.
    sqlite3_exec(bare.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // One walk over the products, before any line is written, resolves every number.
    const QHash<QByteArray, qint64> recordOf = bare.productRecords(numbers);
    std::vector<qint64> saleRowids;
    for (const QString& number : numbers) {
        const QStringList texts{QStringLiteral("2026年12月13日"),
                                QStringLiteral("零售客户"),
                                number,
                                QStringLiteral("商品"),
                                QStringLiteral("2.5"),
                                QStringLiteral("1"),
                                QStringLiteral("2.5"),
                                QString(),
                                QStringLiteral("已结")};
        for (int f = 0; f < texts.size(); ++f)
            bindText(append, f + 1, FieldCodec::EncodeField(texts[f]).toUtf8());
        step(append);
        // Rowids are kept in line order so later passes pair saleRowids[i] with numbers[i].
        saleRowids.push_back(sqlite3_last_insert_rowid(bare.db()));
    }
    // Each record's cost, as the product's average stands.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        bare.readCost(numbers[i]);
        sqlite3_bind_int64(dropSaleCost, 1, saleRowids[size_t(i)]);
        step(dropSaleCost);
        sqlite3_bind_int64(saleCost, 1, saleRowids[size_t(i)]);
        bindText(saleCost, 2, numbers[i].toUtf8());
        sqlite3_bind_null(saleCost, 3);
        step(saleCost);
    }
    // Third pass; a number whose record was not found passes rowid 0.
    for (qsizetype i = 0; i < numbers.size(); ++i)
        bare.moveStock(numbers[i], recordOf.value(FieldCodec::EncodeField(numbers[i]).toUtf8()), QStringLiteral("销售"),
                       saleRowids[size_t(i)]);
    // Unlike the stock take and import, the checkout's writes are committed and stay in the file.
    sqlite3_exec(bare.db(), "COMMIT", nullptr, nullptr, nullptr);
    return t.elapsed();
}

qint64 BareDelivery(const QString& path, const QStringList& numbers) {
    Bare bare(path);
    if (!bare.db())
        return -1;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* supplier = bare.prepare(
        QStringLiteral("SELECT id, name, contact, phone, address, remark, hidden FROM xssj_supplier WHERE id = ?"));
    // Each line depends on the one before: the purchase line records the movement's id, and the
    // cost row the line's id, each taken with last_insert_rowid right after its insert.
    sqlite3_stmt* head = bare.prepare(
        QStringLiteral("INSERT INTO xssj_purchase (kind, direction, supplier_id, doc_date, saved_at, on_credit, total, "
                       "remark, reverses_id) VALUES ('进货', 1, 1, '2026-12-13', '2026-12-13 12:00:00', 1, 100, '', "
                       "NULL)"));
    sqlite3_stmt* line = bare.prepare(
        QStringLiteral("INSERT INTO xssj_purchase_line (purchase_id, line_no, product_number, product_name, quantity, "
                       "amount, pack_size, pack_cost, average_before, last_before, move_id) VALUES (?, ?, ?, '商品', "
                       "1, 1, NULL, NULL, NULL, NULL, ?)"));
    sqlite3_stmt* dropCost = bare.prepare(QStringLiteral("DELETE FROM xssj_product_cost WHERE product_number = ?"));
    sqlite3_stmt* setCost =
        bare.prepare(QStringLiteral("INSERT INTO xssj_product_cost (product_number, "
                                    "average_cost, last_cost, changed_by_line) VALUES (?, 1, 1, ?)"));
    sqlite3_exec(bare.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Supplier 1 is read and discarded, matching the supplier the head names.
    sqlite3_bind_int64(supplier, 1, 1);
    step(supplier);
    const QHash<QByteArray, qint64> recordOf = bare.productRecords(numbers);
    step(head);
    const qint64 purchaseId = sqlite3_last_insert_rowid(bare.db());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const qint64 moveId = bare.moveStock(numbers[i], recordOf.value(FieldCodec::EncodeField(numbers[i]).toUtf8()),
                                             QStringLiteral("进货"), std::nullopt);
        bare.readCost(numbers[i]);
        sqlite3_bind_int64(line, 1, purchaseId);
        // Line numbers count from 1.
        sqlite3_bind_int64(line, 2, i + 1);
        bindText(line, 3, numbers[i].toUtf8());
        sqlite3_bind_int64(line, 4, moveId);
        step(line);
        const qint64 lineId = sqlite3_last_insert_rowid(bare.db());
        bindText(dropCost, 1, numbers[i].toUtf8());
        step(dropCost);
        bindText(setCost, 1, numbers[i].toUtf8());
        sqlite3_bind_int64(setCost, 2, lineId);
        step(setCost);
    }
    sqlite3_exec(bare.db(), "COMMIT", nullptr, nullptr, nullptr);
    return t.elapsed();
}

qint64 BareStockTake(const QString& path, qint64 takeId) {
    Bare bare(path);
    if (!bare.db())
        return -1;
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* take = bare.prepare(QStringLiteral(
        "SELECT id, started_at, scope, state, applied_at, uncounted_zero, remark FROM xssj_stocktake WHERE id = ?"));
    sqlite3_stmt* lines = bare.prepare(
        QStringLiteral("SELECT id, line_no, product_number, product_name, category, expected, counted, unit_cost, "
                       "applied_change, move_id FROM xssj_stocktake_line WHERE stocktake_id = ? ORDER BY line_no"));
    sqlite3_stmt* applied = bare.prepare(
        QStringLiteral("UPDATE xssj_stocktake_line SET unit_cost = ?, applied_change = ?, move_id = ? WHERE id = ?"));
    sqlite3_stmt* done =
        bare.prepare(QStringLiteral("UPDATE xssj_stocktake SET state = '已应用', applied_at = '2026-12-13 12:00:00', "
                                    "uncounted_zero = 0, remark = '' WHERE id = ?"));
    sqlite3_exec(bare.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Reads the take's head, then its lines in line_no order, keeping each line's id and plain
    // product number; a take with no lines changes only its head.
    sqlite3_bind_int64(take, 1, takeId);
    step(take);
    sqlite3_bind_int64(lines, 1, takeId);
    QStringList numbers;
    std::vector<qint64> lineIds;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        lineIds.push_back(sqlite3_column_int64(lines, 0));
        numbers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lines, 2)));
    }
    // Numbers are stored plain in the line table and encoded only for the lookup in recordOf.
    const QHash<QByteArray, qint64> recordOf = bare.productRecords(numbers);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const qint64 moveId = bare.moveStock(numbers[i], recordOf.value(FieldCodec::EncodeField(numbers[i]).toUtf8()),
                                             QStringLiteral("盘点"), std::nullopt);
        bare.readCost(numbers[i]);
        // Each line gets a fixed unit cost and applied change of 1 and its new movement's id.
        sqlite3_bind_double(applied, 1, 1);
        sqlite3_bind_double(applied, 2, 1);
        sqlite3_bind_int64(applied, 3, moveId);
        sqlite3_bind_int64(applied, 4, lineIds[size_t(i)]);
        step(applied);
    }
    sqlite3_bind_int64(done, 1, takeId);
    // The take is marked applied inside the same transaction, which the rollback below undoes.
    step(done);
    sqlite3_exec(bare.db(), "ROLLBACK", nullptr, nullptr, nullptr); // the count stays to be applied by the program
    return t.elapsed();
}

// Writes a header row and one row per product; run 2 with p = 95 gives number IM2-95, category 45,
// price 6 and stock 95.
void WriteImportSheet(const QString& xlsx, int run, int products) {
    QFile::remove(xlsx);
    lxw_workbook* book = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const char* headers[] = {"编号", "名称", "分类", "单价", "库存"};
    for (lxw_col_t c = 0; c < 5; ++c)
        worksheet_write_string(sheet, 0, c, headers[c], nullptr);
    for (int p = 0; p < products; ++p) {
        // Row 0 holds the headers, so product p goes on row p + 1.
        const lxw_row_t row = lxw_row_t(p + 1);
        // Numbers carry the run, so sheets from different runs never share a product number.
        worksheet_write_string(sheet, row, 0, QStringLiteral("IM%1-%2").arg(run).arg(p).toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, row, 1, QStringLiteral("导入商品%1-%2").arg(run).arg(p).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, row, 2, QStringLiteral("导入分类%1").arg(p % 50).toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, row, 3, 1 + p % 90, nullptr);
        worksheet_write_number(sheet, row, 4, p % 200, nullptr);
    }
    workbook_close(book);
}

qint64 BareImport(const QString& path, const QString& xlsx) {
    Bare bare(path);
    if (!bare.db())
        return -1;
    QElapsedTimer t;
    // The time includes reading and parsing the sheet, not only the inserts.
    t.start();
    QFile file(xlsx);
    // An unreadable or unparsable sheet gives -1.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const ProductImport::Read read = ProductImport::ReadXlsx(file.readAll());
    if (!read.sheet)
        return -1;
    const QStringList fields = Tables::fieldsOf(Tables::kProducts);
    sqlite3_stmt* insert = bare.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?)")
                                            .arg(Tables::kProducts, fields.join(QLatin1Char(','))));
    sqlite3_exec(bare.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Sheet column 2 is placed before column 1, between the number and the price, with two fixed
    // flag texts, the stock and an empty remark after; cells.value gives an empty text for a
    // missing cell.
    for (const QStringList& cells : read.sheet->rows) {
        // The sheet's cells as they are, each field encoded as the program stores it.
        const QStringList values = {cells.value(0),       cells.value(2),       cells.value(1), cells.value(3),
                                    QStringLiteral("假"), QStringLiteral("假"), cells.value(4), QString()};
        for (int f = 0; f < values.size(); ++f)
            bindText(insert, f + 1, FieldCodec::EncodeField(values[f]).toUtf8());
        step(insert);
    }
    sqlite3_exec(bare.db(), "ROLLBACK", nullptr, nullptr, nullptr); // the products stay for the program to import
    return t.elapsed();
}

} // namespace LedgerBench
