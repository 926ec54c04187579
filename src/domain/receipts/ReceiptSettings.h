#pragma once

#include <QString>

class QSettings;

// How this computer prints receipts. The printer belongs to the computer,
// not to the shop's file: kept per user in the settings file, never in the database.
struct ReceiptSettings {
    enum class Way {
        System, // the system's printers through the print dialog's machinery (preview, PDF, any printer)
        Raw,    // ESC/POS bytes to a receipt printer: a raw queue, a device file, a COM port
    };

    QString shopName;
    QString addressPhone; // one line under the name
    QString footer;
    Way way = Way::System;
    // System: a printer's name (empty: the default printer; ending in .pdf:
    // that PDF file). Raw: a print queue or printer name, or a device file or
    // COM port.
    QString printer;
    int paperMm = 58; // 58 or 80
    bool autoPrint = false;
    bool drawerKick = false;

    // Characters across the paper, a Chinese character counting two.
    int columns() const { return paperMm == 80 ? 48 : 32; }

    static ReceiptSettings Load(QSettings& settings);
    void Save(QSettings& settings) const;

    bool operator==(const ReceiptSettings&) const = default;
};
