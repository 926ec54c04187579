#include "CodePage936.h"

#include <windows.h>

namespace {
constexpr UINT kCodePage = 936;

const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// The code page holds no character beyond the first plane; the system would
// write a '?' for each half of such a character, ICU one for the whole.
// Each pair becomes one character the code page lacks, so both write one '?'.
QString onePerCharacter(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        out.append(pair ? QChar(0xFFFF) : text[i]);
        i += pair;
    }
    return out;
}
} // namespace

namespace CodePage936 {

QByteArray encode(const QString& original, bool* allMapped) {
    *allMapped = true;
    if (original.isEmpty())
        return {};
    const QString text = onePerCharacter(original);
    // No best fit: a character the code page lacks becomes '?', never a look-alike.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(kCodePage, flags, wide(text), length, nullptr, 0, "?", &usedDefault);
    if (size <= 0) {
        *allMapped = false;
        return {};
    }
    QByteArray out(size, Qt::Uninitialized);
    ::WideCharToMultiByte(kCodePage, flags, wide(text), length, out.data(), size, "?", &usedDefault);
    *allMapped = !usedDefault;
    return out;
}

QString decode(QByteArrayView bytes, bool* valid) {
    *valid = true;
    if (bytes.isEmpty())
        return {};
    const int length = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0) {
        *valid = false;
        return {};
    }
    QString out(size, Qt::Uninitialized);
    ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()),
                          size);
    return out;
}

} // namespace CodePage936
