#pragma once

#include "SalesControls.h"

class AppContext;
class CartView;

// 挂单 and 取单 on the sales page: the cart parked with its customer and the
// note typed beside the buttons, the cart emptied for the next customer; a
// parked one taken back into the empty cart, with what changed meanwhile
// shown beside the buttons (no message box a scan could land in).
class ParkedSales {
public:
    ParkedSales(AppContext& ctx, const SalesControls& ui, CartView& cart);

    void Park();
    void TakeBack();
    // "挂起 N 单" beside the buttons.
    void ShowCount();

private:
    AppContext& ctx_;
    const SalesControls& ui_;
    CartView& cart_;
};
