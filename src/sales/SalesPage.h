#pragma once

#include "CartView.h"
#include "Checkout.h"
#include "ParkedSales.h"
#include "ProductBrowser.h"
#include "SalesControls.h"
#include "ScanEntry.h"
#include "TillKeys.h"

#include <QWidget>

#include <memory>

class AppContext;
class QLabel;

// The "销售录入" page: the code box for scans, product tree and list with the
// entry panel, the cart, and checkout.
class SalesPage : public QWidget {
    Q_OBJECT

public:
    explicit SalesPage(AppContext& ctx, QWidget* parent = nullptr);

    // The toolbar's entry steps: rebuild tree and customer choice when stale.
    void EnterSection();
    // The customers page's 标签_总人数, which the customer choice keeps current.
    void setCustomerCountLabel(QLabel* label) { ui_.customerCount = label; }

    ProductBrowser& browser() { return browser_; }
    CartView& cart() { return cart_; }
    Checkout& checkout() { return checkout_; }

private:
    void buildControls();
    void showLowStock();
    void showLowStockWhenIdle();
    void setKeyboardOrder();
    void wireEvents();
    void wireKeys();

    AppContext& ctx_;
    SalesControls ui_;
    ProductBrowser browser_;
    CartView cart_;
    Checkout checkout_;
    ParkedSales parked_;
    ScanEntry scan_;
    std::unique_ptr<TillKeys> keys_;
    bool lowStockPending_ = false;
};
