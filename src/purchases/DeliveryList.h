#pragma once

#include "PurchasesControls.h"

#include "store/PurchaseTables.h"

#include <QHash>

#include <optional>

class AppContext;

// The saved goods documents: listed by supplier and dates, one opened with its
// lines, reversed (冲销), printed on A4 or the receipt printer, exported.
class DeliveryList {
public:
    DeliveryList(AppContext& ctx, const PurchasesControls& ui) : ctx_(ctx), ui_(ui) {}

    void Find();
    void Open(int row);
    void Reverse();
    void PrintA4();
    void PrintOnReceiptPrinter();
    void Export();
    // Price tags of the chosen document's products: one a piece received, or as many as asked.
    void PrintTags();

    // The document chosen in the list, with its lines.
    std::optional<Purchase> Chosen();
    QString SupplierName(qint64 id) const { return supplierNames_.value(id); }

private:
    AppContext& ctx_;
    const PurchasesControls& ui_;
    QHash<qint64, QString> supplierNames_;
};
