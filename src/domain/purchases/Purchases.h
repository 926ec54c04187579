#pragma once

#include "store/Progress.h"
#include "store/PurchaseTables.h"

#include <QString>

#include <optional>
#include <vector>

class ShopStore;

// Goods documents: deliveries from suppliers (进货), returns to them (进货退货),
// and the reversal (冲销) of either. A saved document is never changed: it
// moves the stock (ledger movements in its kind's name), the products' costs
// and what is owed to the supplier in the one transaction that stores it, and a
// mistaken one is undone by its reversal.
namespace Purchases {

namespace Kind {
inline const QString kDelivery = QStringLiteral("进货");
inline const QString kReturn = QStringLiteral("进货退货");
inline const QString kReversal = QStringLiteral("冲销");
} // namespace Kind

// A line as the operator entered it: pieces and what they cost in all; by
// the pack, the pack's size and cost too. newPrice sets the product's 单价.
struct DraftLine {
    QString number;
    QString name;
    double quantity = 0;
    double amount = 0;
    std::optional<double> packSize;
    std::optional<double> packCost;
    std::optional<QString> newPrice;
};

struct Draft {
    QString kind = Kind::kDelivery; // a delivery or a return to the supplier
    qint64 supplierId = 0;
    QString date; // yyyy-MM-dd
    bool onCredit = false;
    QString remark;
    std::vector<DraftLine> lines;
};

struct Result {
    enum Outcome {
        Saved,
        NoLines,             // nothing to save
        NoSupplier,          // no supplier with the id
        BadLine,             // a quantity or cost that is no number above zero within the largest amount
        BadPrice,            // a new sale price the product form would refuse
        UnknownProduct,      // no product has the line's number
        BeyondStock,         // a return of more than the stock, the product not sold below zero
        BeyondLargestAmount, // a stock would pass the largest amount
        AlreadyReversed,     // the document has its reversal already
        NotReversible,       // a reversal is not reversed
        NotFound,            // no document with the id
        Failed,              // nothing stored
    };
    Outcome outcome = Failed;
    int line = -1; // the line refused, for the per-line outcomes
    Purchase stored;
};

// Whether a new sale price reads as the product form takes one: a number, not
// below zero, within the largest amount.
bool PriceReads(const QString& price);

// What a line costs a piece.
double PieceCost(const DraftLine& line);

// The document's number as printed: its kind's letters and its id ("JH000012").
QString DocumentNumber(const Purchase& purchase);

Result Save(ShopStore& store, const Draft& draft, Progress& progress = Progress::none());

// Stores the reversal of the document dated date: its stock, costs and what it
// put on credit undone. A delivery's reversal may take a stock below zero
// (the goods it counted in never came).
Result Reverse(ShopStore& store, qint64 id, const QString& date, Progress& progress = Progress::none());

} // namespace Purchases
