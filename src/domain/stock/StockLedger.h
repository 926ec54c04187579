#pragma once

#include "domain/shop/Records.h"

#include "store/OwnTables.h"
#include "store/Progress.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class ShopStore;

// The stock ledger (库存流水): every change of a product's 库存数量, recorded in
// the transaction that makes it, with the figure after it; the last figure of
// each product is its stored stock. A product is its first record with the number.
namespace StockLedger {

// Why the stock moved, as stored and shown.
namespace Reason {
inline const QString kSale = QStringLiteral("销售");
inline const QString kReturn = QStringLiteral("退货");
inline const QString kAdded = QStringLiteral("新增商品");
inline const QString kEdited = QStringLiteral("修改商品");
inline const QString kDeleted = QStringLiteral("删除商品");
inline const QString kOpening = QStringLiteral("期初");
inline const QString kOutside = QStringLiteral("外部修改");
inline const QString kGoodsIn = QStringLiteral("进货");
inline const QString kGoodsOut = QStringLiteral("进货退货");
inline const QString kReversal = QStringLiteral("冲销");
inline const QString kStockTake = QStringLiteral("盘点");
inline const QString kImport = QStringLiteral("导入商品");
} // namespace Reason

// The figure a stock text stands for: none for unlimited stock.
std::optional<double> FigureOf(const QString& stock);
// Whether two figures are the same stock (unlimited only equals unlimited).
bool SameFigure(std::optional<double> a, std::optional<double> b);

// One change to record: the stock texts before and after (none before: the
// product was not in the catalogue; none after: it is gone), and for a sale the
// quantity sold (so unlimited stock records its change too) and its record.
struct Change {
    QString number;
    std::optional<QString> before;
    std::optional<QString> after;
    QString reason;
    std::optional<double> quantitySold; // below zero for a return
    std::optional<qint64> saleRowid;
};

// Records the change inside the caller's transaction. When the ledger's last
// figure is not the stock before (another program changed it meanwhile), an
// 外部修改 movement for the difference comes first. False on a write failure.
// moveId, when given, gets the id of the change's own movement.
bool Record(ShopStore& store, const Change& change, qint64* moveId = nullptr);

// The stock texts of the numbers' first records, for those the catalogue holds.
QHash<QString, QString> FirstStocks(ShopStore& store, const QSet<QString>& numbers,
                                    Progress& progress = Progress::none());

// Records what a change of the catalogue did to the numbers' stock, inside
// the caller's transaction: before holds their stock texts as read before it
// (FirstStocks); a number whose figure did not move gets no movement.
bool Follow(ShopStore& store, const QHash<QString, QString>& before, const QSet<QString>& numbers,
            const QString& reason, Progress& progress = Progress::none());

// Brings the ledger level with the products (inside the caller's transaction):
// a product whose stock differs from its last figure, one added and one
// removed outside each get a movement (期初 for every product when opening is
// set, else 外部修改). Returns the number of movements, or -1 on a failure.
int Reconcile(ShopStore& store, bool opening, Progress& progress = Progress::none());

// A product's movements, oldest first.
std::vector<StockMove> MovesOf(ShopStore& store, const QString& number);

// A movement as the ledger list shows it: with the sales record it came from,
// while the file still holds that record.
struct Entry {
    StockMove move;
    std::optional<SaleRecord> sale;
};
std::vector<Entry> EntriesOf(ShopStore& store, const QString& number);

// Whether the ledger adds up: each product's last figure is its stored stock,
// none is kept for a product the catalogue lacks, and each movement's figure
// is the one before plus its change. why says where it does not.
bool AddsUp(ShopStore& store, QString* why = nullptr);

} // namespace StockLedger
