#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"
#include "store/StockTakeTables.h"

#include <QString>

#include <optional>
#include <vector>

class ShopStore;

// Stock limits and the products at or below their lower one (库存预警).
namespace LowStock {

// Limits as typed: empty for none; a number not below zero, the upper one not below the lower one.
enum class LimitsOutcome { Done, BadNumber, UpperBelowLower, Failed };
LimitsOutcome CheckLimits(const QString& lower, const QString& upper, StockLimits& limits);
LimitsOutcome SetLimits(ShopStore& store, const QString& number, const QString& lower, const QString& upper);
StockLimits LimitsOf(ShopStore& store, const QString& number);

struct Item {
    Product product;
    double stock = 0;
    StockLimits limits;
    std::optional<double> toOrder; // up to the upper limit; none without one
};
// Every product (its first record) whose stock is a figure at or below its lower limit, in storage order.
std::vector<Item> List(ShopStore& store, Progress& progress = Progress::none());
// How many List gives, reading only the numbers and stocks.
int Count(ShopStore& store);

} // namespace LowStock
