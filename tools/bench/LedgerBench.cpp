#include "LedgerBench.h"

#include "domain/shop/ShopStore.h"
#include "store/FieldCodec.h"
#include "store/Tables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <sqlite3.h>

namespace LedgerBench {

namespace {

QString freshCopy(const QString& legacyFile, const QString& workFolder) {
    const QString copy = QDir(workFolder).filePath(QStringLiteral("opening.db"));
    QFile::remove(copy);
    QFile::copy(legacyFile, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void step(sqlite3_stmt* stmt) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
}

void bindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void MeasureOpening(const QString& legacyFile, const QString& workFolder, const Measure& measure) {
    QString copy;
    measure(
        QStringLiteral("首次打开：建立自有表与期初库存 (first open: own tables, opening figures)"),
        [&] { copy = freshCopy(legacyFile, workFolder); }, [&] { ShopStore(copy).PrepareOwnTables(); });
    measure(QStringLiteral("打开：核对库存与退货对应，无变化 (open, nothing changed)"), {},
            [&] { ShopStore(copy).PrepareOwnTables(); });
    measure(
        QStringLiteral("打开：核对 1000 种商品的外部修改 (open, 1000 products changed outside)"),
        [&] {
            sqlite3* db = nullptr;
            sqlite3_open(copy.toUtf8().constData(), &db);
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

qint64 BareCheckout(const QString& path, const QStringList& numbers) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return -1;
    QElapsedTimer t;
    t.start();
    const QStringList fields = Tables::fieldsOf(Tables::kSales);
    sqlite3_stmt *append = nullptr, *find = nullptr, *lower = nullptr, *level = nullptr, *move = nullptr,
                 *dropLevel = nullptr, *setLevel = nullptr;
    sqlite3_prepare_v2(db,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?)")
                           .arg(Tables::kSales, fields.join(QLatin1Char(',')))
                           .toUtf8()
                           .constData(),
                       -1, &append, nullptr);
    // One walk over the products finds every line's record, as checkout's own walk does.
    sqlite3_prepare_v2(db,
                       QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                           .arg(ProductField::kNumber, ProductField::kStock, Tables::kProducts)
                           .toUtf8()
                           .constData(),
                       -1, &find, nullptr);
    sqlite3_prepare_v2(db,
                       QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                           .arg(Tables::kProducts, ProductField::kStock)
                           .toUtf8()
                           .constData(),
                       -1, &lower, nullptr);
    sqlite3_prepare_v2(db, "SELECT stock, last_move FROM xssj_stock_level WHERE product_number = ?", -1, &level,
                       nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO xssj_stock_move (product_number, change_qty, stock_after, moved_at, reason, "
                       "sale_rowid) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &move, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM xssj_stock_level WHERE product_number = ?", -1, &dropLevel, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO xssj_stock_level (product_number, stock, last_move) VALUES (?, ?, ?)", -1,
                       &setLevel, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
    for (const QString& number : numbers) {
        const QByteArray encodedNumber = FieldCodec::EncodeField(number).toUtf8();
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
        const qint64 saleRowid = sqlite3_last_insert_rowid(db);
        const qint64 productRowid = recordOf.value(encodedNumber);
        bindText(lower, 1, FieldCodec::EncodeField(QStringLiteral("99")).toUtf8());
        sqlite3_bind_int64(lower, 2, productRowid);
        step(lower);
        bindText(level, 1, number.toUtf8());
        step(level);
        bindText(move, 1, number.toUtf8());
        sqlite3_bind_double(move, 2, -1);
        sqlite3_bind_double(move, 3, 99);
        bindText(move, 4, QByteArray("2026-12-13 12:00:00"));
        bindText(move, 5, QStringLiteral("销售").toUtf8());
        sqlite3_bind_int64(move, 6, saleRowid);
        step(move);
        bindText(dropLevel, 1, number.toUtf8());
        step(dropLevel);
        bindText(setLevel, 1, number.toUtf8());
        sqlite3_bind_double(setLevel, 2, 99);
        sqlite3_bind_int64(setLevel, 3, sqlite3_last_insert_rowid(db));
        step(setLevel);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* stmt : {append, find, lower, level, move, dropLevel, setLevel})
        sqlite3_finalize(stmt);
    const qint64 elapsed = t.elapsed();
    sqlite3_close(db);
    return elapsed;
}

} // namespace LedgerBench
