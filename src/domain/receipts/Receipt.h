#pragma once

#include "domain/receipts/ReceiptSettings.h"
#include "domain/shop/Records.h"

#include <QDateTime>
#include <QString>

#include <vector>

// A receipt (小票) laid out in the paper's columns, a Chinese character
// counting two as it does on a receipt printer (its code page 936 bytes).
// Lines are padded with spaces where they are centred or aligned right, so
// the same text prints alike on a receipt printer and in a fixed-width font.
namespace Receipt {

struct Line {
    enum Style { Plain, Title, Heading };
    QString text;
    Style style = Plain;
    bool operator==(const Line&) const = default;
};

struct Content {
    Sale sale;           // as stored; quantities and amounts below zero make it a return
    QDateTime printedAt; // when it is printed
    QString balanceLeft; // for 代扣: the customer's balance after it; empty when not known
};

// Whether the sale is a return (its total below zero).
bool IsReturn(const Sale& sale);

std::vector<Line> Layout(const Content& content, const ReceiptSettings& settings);

// The lines as one text, a line feed after each: what a test page and the golden files show.
QString PlainText(const std::vector<Line>& lines);

// The width of a text on a receipt: its code page 936 bytes.
int Width(const QString& text);
// The text cut into pieces at most columns wide, never inside a character.
QStringList Wrap(const QString& text, int columns);

} // namespace Receipt
