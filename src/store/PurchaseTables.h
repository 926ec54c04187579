#pragma once

#include "SqliteDB.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// A supplier the shop buys from. One with documents is hidden, never deleted.
struct Supplier {
    qint64 id = 0;
    QString name;
    QString contact;
    QString phone;
    QString address;
    QString remark;
    bool hidden = false;
};

// One product on a goods document, in pieces. Entered by the pack, it keeps the
// pack's size and cost too; the figures before it are the product's costs as the
// line found them, so a reversal can put them back.
struct PurchaseLine {
    qint64 id = 0;
    int lineNo = 0;
    QString number;
    QString name;
    double quantity = 0; // pieces, above zero
    double amount = 0;   // what the line costs in all
    std::optional<double> packSize;
    std::optional<double> packCost;
    std::optional<double> averageBefore;
    std::optional<double> lastBefore;
    std::optional<qint64> moveId; // the stock movement it made

    double unitCost() const { return amount / quantity; }
};

// A goods document: a delivery (进货), a return to the supplier (进货退货) or
// the reversal (冲销) of one of them. direction is +1 for goods in, -1 for
// goods out; on credit, its total is owed to (or by) the supplier.
struct Purchase {
    qint64 id = 0;
    QString kind;
    int direction = 1;
    qint64 supplierId = 0;
    QString date;    // yyyy-MM-dd
    QString savedAt; // yyyy-MM-dd HH:mm:ss
    bool onCredit = false;
    double total = 0;
    QString remark;
    std::optional<qint64> reversesId;
    std::vector<PurchaseLine> lines;
};

// Money paid to a supplier against what the shop owes.
struct SupplierPayment {
    qint64 id = 0;
    qint64 supplierId = 0;
    QString paidOn;  // yyyy-MM-dd
    QString savedAt; // yyyy-MM-dd HH:mm:ss
    double amount = 0;
    QString remark;
};

// A goods line with its document's facts, for the summaries.
struct PurchaseFact {
    qint64 supplierId = 0;
    QString date;
    int direction = 1;
    QString number;
    QString name;
    double quantity = 0;
    double amount = 0;
};

// The own tables of suppliers, goods documents and payments.
class PurchaseTables {
public:
    explicit PurchaseTables(SqliteDB& db) : db_(db) {}

    std::vector<Supplier> Suppliers();
    std::optional<Supplier> SupplierById(qint64 id);
    bool AddSupplier(Supplier& supplier);
    bool UpdateSupplier(const Supplier& supplier);
    bool DeleteSupplier(qint64 id);
    int DocumentsOf(qint64 supplierId);

    // The header only; lines are added one by one (their ids set).
    bool AddPurchase(Purchase& purchase);
    bool AddLine(qint64 purchaseId, PurchaseLine& line);
    // Headers, newest first: of one supplier when given, dated within from..to (yyyy-MM-dd).
    std::vector<Purchase> Purchases(std::optional<qint64> supplierId, const QString& from, const QString& to);
    // A document with its lines.
    std::optional<Purchase> PurchaseById(qint64 id);
    std::optional<qint64> ReversalOf(qint64 id);
    std::vector<PurchaseFact> Facts(const QString& from, const QString& to);

    bool AddPayment(SupplierPayment& payment);
    std::vector<SupplierPayment> PaymentsOf(qint64 supplierId);
    // What the documents on credit add up to, less the payments, by supplier.
    QHash<qint64, double> Owed();

    bool Clear();

private:
    SqliteDB& db_;
};
