#pragma once

#include "domain/receipts/Receipt.h"
#include "domain/receipts/ReceiptSettings.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QPrinter;
class QWidget;

// One receipt to print, and how this computer prints.
struct ReceiptJob {
    std::vector<Receipt::Line> lines;
    ReceiptSettings settings;
    bool preview = false; // the system's way: show the preview first
};

// The two ways to a printer. Each returns an empty text when the receipt went
// out, else what went wrong, in the operator's words.
namespace ReceiptPrinter {

// The way the settings name (the preview, when asked, owned by owner).
QString Print(const ReceiptJob& job, QWidget* owner);

// The system's way: the lines painted in a fixed-width Chinese font, the page
// as wide as the paper; a printer name ending in .pdf writes that PDF file.
QString PrintOnSystem(const ReceiptJob& job);
// Paints the lines on a printer already set up (the preview's, say).
void Paint(const ReceiptJob& job, QPrinter& printer);

// The raw way: the bytes as they are to a device file or COM port, a raw print
// queue (CUPS on Linux) or a printer through the Windows spooler.
QString SendRaw(const QByteArray& bytes, const QString& target);

} // namespace ReceiptPrinter
