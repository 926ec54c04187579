#include "domain/labels/Barcode.h"

#include <zint.h>

#include <memory>

namespace Barcode {

bool IsEan13(const QString& number) {
    if (number.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (number[i] < QLatin1Char('0') || number[i] > QLatin1Char('9'))
            return false;
        if (i < 12)
            sum += (number[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - sum % 10) % 10 == number[12].unicode() - '0';
}

std::optional<Bars> Draw(const QString& number) {
    if (number.isEmpty())
        return std::nullopt;
    const bool ean = IsEan13(number);
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return std::nullopt;
    symbol->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    symbol->show_hrt = 0;          // the tag prints the number itself, in its own font
    symbol->whitespace_width = 10; // quiet zones a scanner needs, in modules
    symbol->height = 40;
    // EAN-13 is given its 12 digits: libzint adds the check digit and refuses a wrong one.
    const QByteArray data = (ean ? number.left(12) : number).toLatin1();
    if (number.toLatin1() != number.toUtf8() ||
        ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR)
        return std::nullopt;
    Bars drawn{ean ? QStringLiteral("EAN-13") : QStringLiteral("Code 128"),
               QSizeF(symbol->vector->width, symbol->vector->height),
               {}};
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        drawn.bars.emplace_back(r->x, r->y, r->width, r->height);
    return drawn;
}

} // namespace Barcode
