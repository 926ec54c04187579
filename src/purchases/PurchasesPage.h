#pragma once

#include "PurchasesControls.h"

#include <QWidget>

#include <memory>

class AppContext;
class DeliveryEntry;
class DeliveryList;
class LowStockTab;
class StockTakeTab;
class SupplierBook;
class QTabWidget;

// The "进货管理" page: entering a delivery or a return to a supplier, the saved
// documents, the suppliers with what the shop owes them, stock takes, and the
// products to order.
class PurchasesPage : public QWidget {
    Q_OBJECT

public:
    explicit PurchasesPage(AppContext& ctx, QWidget* parent = nullptr);
    ~PurchasesPage() override;

    // The toolbar's entry steps: the suppliers (and the documents) read again when they may have changed.
    void EnterSection();

    const PurchasesControls& controls() const { return ui_; }
    DeliveryEntry& entry() { return *entry_; }
    DeliveryList& documents() { return *list_; }
    SupplierBook& suppliers() { return *book_; }
    StockTakeTab& stockTake() { return *takes_; }
    LowStockTab& lowStock() { return *low_; }

private:
    QWidget* buildEntry();
    QWidget* buildDocuments();
    QWidget* buildSuppliers();
    void wire();

    AppContext& ctx_;
    PurchasesControls ui_;
    std::unique_ptr<DeliveryEntry> entry_;
    std::unique_ptr<DeliveryList> list_;
    std::unique_ptr<SupplierBook> book_;
    StockTakeTab* takes_ = nullptr;
    LowStockTab* low_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    bool stale_ = true;
};
