#pragma once

#include "domain/shop/Records.h"

class Cart;
class ShopStore;

// A product number scanned (or typed) at the till: one more of that product
// in the cart at its stored price, by the rules a product added by hand
// follows: the stock, sales below zero, the largest amount, the merge with the
// first line of the number.
namespace Scan {

enum class Outcome {
    Added,           // a new line
    Merged,          // one more on the line with the number and price
    AddedOtherPrice, // the number's first line has another price: a new line
    Unknown,         // no product has the number
    NoPrice,         // its stored price is not above zero
    OutOfStock,      // none left, and it may not be sold below zero
    OutOfRange,      // the line or the cart would pass the largest amount
};

struct Result {
    Outcome outcome = Outcome::Unknown;
    Product product; // as stored (number only when unknown)
    int line = -1;   // the cart line that holds it, when added
};

// Looks the code up among the stored product numbers (ASCII letters compared
// upper-cased, as numbers are stored) and adds quantity 1 to the cart.
Result IntoCart(ShopStore& store, Cart& cart, const QString& code);

} // namespace Scan
