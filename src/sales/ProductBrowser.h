#pragma once

#include "SalesControls.h"

class AppContext;
class QTreeWidgetItem;

// The product side of the sales page: the tree, the product list, the
// keyword search and the entry panel filled from a clicked product.
class ProductBrowser {
public:
    ProductBrowser(AppContext& ctx, const SalesControls& ui) : ctx_(ctx), ui_(ui) {}

    void LoadSalesBrowser(bool fillList);
    // Selection change of the tree; only a change made with the mouse is handled.
    void OnTreeSelection(QTreeWidgetItem* item, bool byMouse);
    void SearchSalesProducts();
    // Enter in 关键字: the search, and when exactly one product matches, that
    // product chosen as Enter on its row chooses it.
    void SearchFromKeyword();
    void OnProductListClick();
    // A row chosen with the keyboard fills the entry panel as a click does; the quantity is typed next.
    void ChooseProductByKey();
    // Where the next product is chosen (the code box), on entering the page and after an add or a checkout.
    void ReturnToProductChoice();
    void ResetSalesEntry();

private:
    AppContext& ctx_;
    const SalesControls& ui_;
};
