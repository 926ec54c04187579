#pragma once

#include "SalesControls.h"

#include "domain/sales/Cart.h"
#include "domain/sales/Scan.h"

#include <QString>

class AppContext;
class ListControl;
class ProductBrowser;

// The shopping cart on the page: the in-memory Cart and the cart list that
// shows it, row for line. While a product sits in the cart, the product
// list's stock column shows what would remain after the sale.
class CartView {
public:
    CartView(AppContext& ctx, const SalesControls& ui, ProductBrowser& browser);

    void UpdateEntryAmount();
    void AddToCart();
    // A scanned code: one more of its product in the cart, shown as an add by hand is.
    Scan::Result AddScanned(const QString& code);
    void CheckCartAgainstStock();
    void ClearCart();
    void DeleteCartLine();
    void UpdateCartTotal();
    // Double-click on a line: the line editor, then the total again.
    void EditSelectedLine();
    void OnRightClick();
    void OnHeaderClick(int column);
    // Checkout stored the lines: the cart starts again, empty.
    void Emptied();
    // Lines taken back from a parked cart into the empty cart, shown as added by hand.
    void Restore(const std::vector<SaleLine>& lines);

    const Cart& cart() const { return cart_; }

    // Cart columns.
    enum Column { Serial = 0, Number = 1, Name = 2, Price = 3, Quantity = 4, Amount = 5, Remark = 6 };

private:
    // Writes a line into its row (a new row for a new last line).
    void showLine(int line);

    AppContext& ctx_;
    const SalesControls& ui_;
    ProductBrowser& browser_;
    Cart cart_;
};

// Columns of the product list the cart works with.
namespace ProductListColumn {
constexpr int Number = 1;
constexpr int Negative = 5;
constexpr int Stock = 6;
} // namespace ProductListColumn

// Whether a product row's stock allows taking quantity away.
bool ListedStockAllows(const ListControl& products, int row, double quantity);

// Adds delta to the remaining stock shown in every listed row of the product
// (unlimited stock stays as it is).
void AdjustListedStock(ListControl& products, const QString& number, double delta);
