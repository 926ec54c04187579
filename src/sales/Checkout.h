#pragma once

#include "SalesControls.h"

#include "domain/shop/Records.h"

#include <QStringList>

#include <optional>

class AppContext;
class CartView;
class ProductBrowser;

// Checkout on the page: the customer choice and the payment method, turned
// with the cart's lines into a Sale that the sales ledger stores.
class Checkout {
public:
    Checkout(AppContext& ctx, const SalesControls& ui, CartView& cart, ProductBrowser& browser);

    void FillCustomerChoice();
    // The operator picked a customer: 代扣 only for customers who accept it.
    void OnCustomerPicked(int index);
    void RunCheckout();
    // "重打小票": the receipt of the last sale this run stored.
    void ReprintLastReceipt();

    // The sale the last checkout stored, as it was stored.
    const std::optional<Sale>& lastSale() const { return lastSale_; }

private:
    AppContext& ctx_;
    const SalesControls& ui_;
    CartView& cart_;
    ProductBrowser& browser_;
    QStringList prepaidFlags_; // one per customer item: "真" or "假"
    std::optional<Sale> lastSale_;
};
