/*
 * Adds one of a scanned product to the cart after the checks a hand-added product passes, in this
 * order: a price above zero, the cart's largest amount, then the stock for the cart's quantity
 * plus one. When the placement finds a line to merge with, one is added there; otherwise a new
 * line is added.
 */
#include "domain/sales/Scan.h"

#include "domain/sales/Cart.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/Stock.h"

#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

namespace Scan {

Result IntoCart(ShopStore& store, Cart& cart, const QString& code) {
    // No progress while looking: nothing may run between a scan and the next.
    const std::optional<Product> found = ProductCatalogue::FindScanned(store, code);
    if (!found) {
        Product unknown;
        // An unknown code comes back trimmed, in the form that numbers are stored in.
        unknown.number = ProductCatalogue::StoredNumber(code.trimmed());
        return {Outcome::Unknown, unknown};
    }
    const Product& product = *found;
    // The cart keeps the number as stored, so the sale finds the product again.
    const QString& number = product.number;
    const QString one = QStringLiteral("1");
    const double price = TextForms::toNumber(product.price);
    if (!TextForms::isPositive(price))
        return {Outcome::NoPrice, product};
    if (!cart.amountFits(price))
        return {Outcome::OutOfRange, product};
    // The one being added counts: with 2 in the cart, Allows is asked about 3.
    if (!Stock::Allows(product.stock, TextForms::isFlagSet(product.negative), cart.quantityOf(number) + 1))
        return {Outcome::OutOfStock, product};
    const Cart::Placement placement = cart.placementOf(number, product.price);
    if (placement.mergeLine >= 0) {
        cart.addQuantity(placement.mergeLine, one);
        return {Outcome::Merged, product, placement.mergeLine};
    }
    const int line = cart.add({number, product.name, product.price, one, TextForms::numberText(price), QString()});
    return {placement.priceDiffers ? Outcome::AddedOtherPrice : Outcome::Added, product, line};
}

} // namespace Scan
