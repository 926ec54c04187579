#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// A product number as a barcode on a price tag, drawn by libzint: EAN-13 when
// the number is one (13 digits with a right check digit), Code 128 otherwise.
namespace Barcode {

// Whether the number is an EAN-13 with its check digit right.
bool IsEan13(const QString& number);

struct Bars {
    QString symbology;        // "EAN-13" or "Code 128"
    QSizeF size;              // the symbol's width and height, in modules, quiet zones included
    std::vector<QRectF> bars; // the dark bars, in modules
};

// The bars of the number; none when it cannot be drawn (empty, or characters Code 128 has not).
std::optional<Bars> Draw(const QString& number);

} // namespace Barcode
