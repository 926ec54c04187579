#pragma once

#include "domain/exports/ExportTable.h"
#include "domain/receipts/Receipt.h"
#include "store/PurchaseTables.h"

#include <QStringList>

#include <vector>

// A goods document as the operator sees it: its row in the list of documents,
// its lines, and the document printed on A4 (HTML) or on the receipt printer.
namespace PurchaseSlip {

QStringList ListHeaders();
std::vector<ExportTable::Kind> ListKinds();
QStringList ListRow(const Purchase& purchase, const QString& supplier, bool reversed);

QStringList LineHeaders();
QList<QStringList> LineRows(const Purchase& purchase);

// "进货单 JH000012"
QString Title(const Purchase& purchase);
QString Html(const Purchase& purchase, const QString& supplier, const QString& shopName);
std::vector<Receipt::Line> ReceiptLines(const Purchase& purchase, const QString& supplier,
                                        const ReceiptSettings& settings);

} // namespace PurchaseSlip
