/*
 * Encodes text in GB18030 with a converter opened and closed on each call. It falls back to code
 * page 936 when the converter cannot open or the conversion fails.
 */
#include "Gb18030.h"

#include "Gbk.h"

#include <unicode/ucnv.h>

namespace Gb18030 {

QByteArray fromUnicode(const QString& text) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("gb18030", &err);
    if (U_FAILURE(err))
        return Gbk::fromUnicode(text); // the part every GB18030 printer shares
    // Allows four bytes per UTF-16 unit plus one, so 3 units give a 13-byte buffer.
    QByteArray out(text.size() * 4 + 1, Qt::Uninitialized);
    const int32_t length =
        ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &err);
    ucnv_close(conv);
    if (U_FAILURE(err))
        return Gbk::fromUnicode(text);
    out.truncate(length);
    return out;
}

} // namespace Gb18030
