#pragma once

#include "domain/receipts/Receipt.h"
#include "domain/receipts/ReceiptSettings.h"
#include "domain/shop/Records.h"

class AppContext;

// Receipts as this computer prints them: its settings, kept in its own
// settings file, and the receipt of a stored sale sent the way they name.
namespace ReceiptPrint {

ReceiptSettings LoadSettings(const AppContext& ctx);
// False when the settings file could not be written.
bool SaveSettings(const AppContext& ctx, const ReceiptSettings& settings);

// Prints the sale's receipt (for 代扣 with the customer's balance as stored
// now); the operator is told when it could not be printed. preview shows the
// system's preview first.
bool PrintSale(AppContext& ctx, const Sale& sale, bool preview = false);
// Prints lines laid out for this computer's receipt paper (a goods slip, say);
// the operator is told when they could not be printed.
bool PrintLines(AppContext& ctx, const std::vector<Receipt::Line>& lines);

// A test page with the settings being edited: a made-up sale of one line
// (with preview, the system's preview of it).
bool PrintTestPage(AppContext& ctx, const ReceiptSettings& settings, bool preview = false);

} // namespace ReceiptPrint
