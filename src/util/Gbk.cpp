#include "Gbk.h"

#include "CodePage936.h"

#include <cstring>

namespace {

void setOk(bool* ok, bool value) {
    if (ok)
        *ok = value;
}

} // namespace

namespace Gbk {

bool isAscii(const QString& text) {
    for (QChar ch : text)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

bool isAscii(QByteArrayView bytes) {
    // Eight bytes at a time: every stored value read is checked.
    const char* data = bytes.data();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

QByteArray fromUnicode(const QString& text, bool* ok) {
    if (isAscii(text)) {
        setOk(ok, true);
        return text.toLatin1();
    }
    bool allMapped = true;
    QByteArray out = CodePage936::encode(text, &allMapped);
    setOk(ok, allMapped);
    return out;
}

QString toUnicode(QByteArrayView bytes, bool* ok) {
    if (isAscii(bytes)) {
        setOk(ok, true);
        return QString::fromLatin1(bytes);
    }
    bool valid = true;
    QString out = CodePage936::decode(bytes, &valid);
    setOk(ok, valid);
    return out;
}

bool canEncode(const QString& text) {
    // A few characters map one way only (they come back as another
    // character), so only a text that reads back unchanged counts.
    bool ok = true;
    const QByteArray bytes = fromUnicode(text, &ok);
    return ok && toUnicode(bytes) == text;
}

} // namespace Gbk
