#pragma once

#include "store/Progress.h"

#include <QDate>
#include <QString>

#include <vector>

class ShopStore;

// What came in from suppliers over a date range, what is owed to each, and
// what the stock is worth at cost.
namespace GoodsReports {

// Goods in less goods out (returns to suppliers, reversals), by supplier or by product.
struct GoodsRow {
    QString key;  // the supplier's name, or the product's number
    QString name; // the product's name
    int lines = 0;
    double quantity = 0;
    double amount = 0;
    double owed = 0; // suppliers: what the shop owes now, whatever the range
};
std::vector<GoodsRow> BySupplier(ShopStore& store, QDate from, QDate to);
std::vector<GoodsRow> ByProduct(ShopStore& store, QDate from, QDate to);

// The stock at its average cost, per category; products whose cost is not
// known are listed apart (and unlimited stock has no value to count).
struct CategoryValue {
    QString category;
    int products = 0;
    double stock = 0;
    double value = 0;
};
struct UncostedProduct {
    QString number;
    QString name;
    QString category;
    QString stock;
};
struct StockValue {
    std::vector<CategoryValue> categories; // by name
    std::vector<UncostedProduct> uncosted; // in storage order
};
StockValue ValueOfStock(ShopStore& store, Progress& progress = Progress::none());

} // namespace GoodsReports
