#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <optional>

class ShopStore;

// The product records the warehouse page keeps, found by number (the first
// record with it).
namespace ProductCatalogue {

// Opens the products and stands on the first record with the number; false
// when none has it (the table then stays as the walk left it).
bool StandOnNumber(ShopStore& store, const QString& number, Progress& progress = Progress::none());

// The first product record with the number, read whole; none when no record has it.
std::optional<Product> Find(ShopStore& store, const QString& number, Progress& progress = Progress::none());

// The product a scanned code stands for: the stored number equal to the code
// (trimmed, ASCII letters upper-cased), else the first whose stored number
// has spaces around that code.
std::optional<Product> FindScanned(ShopStore& store, const QString& code);

// A typed product number as it is stored: ASCII letters upper-cased.
QString StoredNumber(const QString& typed);

// Whether the price and the stock (unless unlimited) read as finite numbers
// within the largest amount; no other product is ever stored.
bool NumbersInRange(const Product& product);

enum class AddOutcome { Added, Duplicate, Failed };

// Appends the product; refused when a record has its number or its name.
AddOutcome Add(ShopStore& store, const Product& product);
// Writes every field but the number into the first record with the
// product's number; false when none has it or it could not be written.
bool Modify(ShopStore& store, const Product& edited);
// Deletes the first record with the number; false when none has it or it could not be deleted.
bool Delete(ShopStore& store, const QString& number);

} // namespace ProductCatalogue
