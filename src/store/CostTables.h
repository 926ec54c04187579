#pragma once

#include "SqliteDB.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// What a product cost: the moving average over what came in, and the last
// cost price paid. Neither is known until goods come in.
struct ProductCost {
    std::optional<double> average;
    std::optional<double> last;
    std::optional<qint64> changedByLine; // the goods line that last set them
};

// The cost of one sales record: per unit, as it stood when the record was stored.
struct SaleCost {
    QString number;
    std::optional<double> unitCost; // none: not known then
};

// The own tables of products' costs and the cost of each sales record (by storage id).
class CostTables {
public:
    explicit CostTables(SqliteDB& db) : db_(db) {}

    std::optional<ProductCost> Cost(const QString& number);
    QHash<QString, ProductCost> Costs();
    bool SetCost(const QString& number, const ProductCost& cost);
    bool DropCost(const QString& number);

    bool SetSaleCost(qint64 saleRowid, const SaleCost& cost);
    std::optional<SaleCost> SaleCostOf(qint64 saleRowid);
    // Every record's cost in storage-id order, its number as stored (valid during the call).
    void EachSaleCost(
        const std::function<void(qint64 saleRowid, QByteArrayView number, std::optional<double> unitCost)>& visit);
    bool DropSaleCost(qint64 saleRowid);

    bool ClearSaleCosts();
    bool ClearCosts();

private:
    SqliteDB& db_;
};
