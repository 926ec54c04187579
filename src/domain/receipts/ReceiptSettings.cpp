/*
 * Reads and writes the receipt settings in the "receipt" group of a QSettings store. Load turns
 * odd values into the supported ones: only the exact text "raw" selects the raw way, and any paper
 * width other than 80 becomes 58. Save writes every field and syncs, so Load sees them at once.
 */
#include "domain/receipts/ReceiptSettings.h"

#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("receipt");
}

ReceiptSettings ReceiptSettings::Load(QSettings& settings) {
    ReceiptSettings r;
    settings.beginGroup(kGroup);
    r.shopName = settings.value(QStringLiteral("shopName")).toString();
    r.addressPhone = settings.value(QStringLiteral("addressPhone")).toString();
    // The footer default applies only when the key is missing; a stored empty footer stays empty.
    r.footer = settings.value(QStringLiteral("footer"), QStringLiteral("谢谢惠顾，欢迎再次光临！")).toString();
    r.way = settings.value(QStringLiteral("way")).toString() == QStringLiteral("raw") ? Way::Raw : Way::System;
    r.printer = settings.value(QStringLiteral("printer")).toString();
    // Example: a stored width of 76 loads as 58.
    r.paperMm = settings.value(QStringLiteral("paperMm"), 58).toInt() == 80 ? 80 : 58;
    r.autoPrint = settings.value(QStringLiteral("autoPrint"), false).toBool();
    r.drawerKick = settings.value(QStringLiteral("drawerKick"), false).toBool();
    settings.endGroup();
    return r;
}

void ReceiptSettings::Save(QSettings& settings) const {
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("shopName"), shopName);
    settings.setValue(QStringLiteral("addressPhone"), addressPhone);
    settings.setValue(QStringLiteral("footer"), footer);
    settings.setValue(QStringLiteral("way"), way == Way::Raw ? QStringLiteral("raw") : QStringLiteral("system"));
    settings.setValue(QStringLiteral("printer"), printer);
    settings.setValue(QStringLiteral("paperMm"), paperMm);
    settings.setValue(QStringLiteral("autoPrint"), autoPrint);
    settings.setValue(QStringLiteral("drawerKick"), drawerKick);
    settings.endGroup();
    // Syncing writes the change out immediately instead of waiting for QSettings to do so later.
    settings.sync();
}
