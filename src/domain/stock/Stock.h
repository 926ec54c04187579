#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <vector>

class Cart;
class ShopStore;
class SqliteTable;

// The stock rules: what may be sold, and lowering stock at checkout.
namespace Stock {

// Whether quantity may be taken from a stock text: always for unlimited stock
// or a product that may be sold below zero, else only while some is left.
bool Allows(const QString& stock, bool mayGoNegative, double quantity);

// The stock text after adding delta (unlimited stock stays as it is).
QString Adjusted(const QString& stock, double delta);

// Whether the stored stock of the product (its first record) covers quantity
// more, with inCart already taken by other cart lines. Unlimited stock, a
// product that may go below zero and a number no record has are not limited.
bool StoredStockAllows(ShopStore& store, const QString& number, double inCart, double quantity,
                       Progress& progress = Progress::none());

// Whether the stored stock still covers the cart: false as soon as a product
// that may not go below zero has less stock than one of its lines' quantity.
bool CoversCart(ShopStore& store, const Cart& cart, Progress& progress = Progress::none());

// Lowers every product record with a line's number by that line's quantity,
// lines in order, each step through the stock's text, in one walk over an
// open cursor; unlimited stock is written back as it is. Runs inside the
// caller's transaction. A stock that would read as no finite number within the
// largest amount (an old file's "1e400") is not written: the sale is refused.
// steps gets, line by line, the stock texts of each number's first record
// before and after the line: what the stock ledger records.
enum class Lowered { Done, BeyondLargestAmount, Failed };
struct Step {
    size_t line;
    QString before;
    QString after;
};
Lowered LowerForSale(SqliteTable& products, const std::vector<SaleLine>& lines, std::vector<Step>& steps,
                     Progress& progress = Progress::none());

} // namespace Stock
