#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <functional>
#include <optional>
#include <vector>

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

// Many products at once, in one transaction: the new categories appended, the
// products added (appended) and the updated ones written into their first
// records (every field but the number), their stock moves in the ledger under
// reason, and ownFacts (the callers' own-table facts) run before the commit.
// False, with nothing changed, when any step fails.
bool WriteMany(ShopStore& store, const QStringList& newCategories, const std::vector<Product>& added,
               const std::vector<Product>& updated, const QString& reason, const std::function<bool()>& ownFacts,
               Progress& progress = Progress::none());

} // namespace ProductCatalogue
