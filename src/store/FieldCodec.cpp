#include "FieldCodec.h"

#include "util/Gbk.h"

#include <QCryptographicHash>
#include <QVarLengthArray>

#include <array>
#include <cstdio>

namespace {

constexpr int kTagLength = 9;
constexpr unsigned char kMask = 0x10;

// Each byte's value as a hexadecimal digit, -1 for any other byte; a table,
// as every stored value read goes through it.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                    : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                    : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                           : static_cast<signed char>(-1);
    return values;
}();

int hexValue(char c) {
    return kHexValues[static_cast<unsigned char>(c)];
}

// One pair of the hexadecimal body, read as scanf "%x" reads it; false when
// scanf would find no number.
bool parsePair(char a, char b, unsigned char& out) {
    int hi = hexValue(a), lo = hexValue(b);
    if (hi >= 0 && lo >= 0) {
        out = static_cast<unsigned char>(hi * 16 + lo);
        return true;
    }
    // The unusual pairs (a lone digit, blanks, signs) go to scanf itself.
    char pair[3] = {a, b, 0};
    unsigned int value = 0;
    if (std::sscanf(pair, "%x", &value) != 1)
        return false;
    out = static_cast<unsigned char>(value & 0xFF);
    return true;
}

} // namespace

namespace FieldCodec {

QString KeyDigestHex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString keyTag(const QString& key) {
    // The key never changes, so its tag is worked out once.
    static const QString fixedTag = KeyDigestHex(Gbk::fromUnicode(kKey)).mid(2, kTagLength).toUpper();
    if (key == kKey)
        return fixedTag;
    return KeyDigestHex(Gbk::fromUnicode(key)).mid(2, kTagLength).toUpper();
}

QString EncodeField(const QString& value, const QString& key) {
    static const char digits[] = "0123456789ABCDEF";
    QByteArray bytes = Gbk::fromUnicode(value);
    QByteArray hex(bytes.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]) ^ kMask;
        hex[2 * i] = digits[b >> 4];
        hex[2 * i + 1] = digits[b & 15];
    }
    return QString::fromLatin1(hex) + keyTag(key);
}

namespace {

// The plain text of a stored value's code page bytes; key null for the fixed key.
QString decodeBytes(QByteArrayView bytes, const QString* key) {
    static const QByteArray fixedTag = keyTag(kKey).toLatin1();
    // The fixed tag is compared where it is kept: a copy would count its
    // shared uses up and down, from every decoding thread at once.
    const bool fixedKey = key == nullptr || *key == kKey;
    const QByteArray otherTag = fixedKey ? QByteArray() : keyTag(*key).toLatin1();
    const QByteArrayView tag = fixedKey ? QByteArrayView(fixedTag) : QByteArrayView(otherTag);
    if (bytes.size() < kTagLength || bytes.last(kTagLength) != tag)
        return {};
    const qsizetype bodyLength = bytes.size() - kTagLength;
    QVarLengthArray<char, 128> plain(bodyLength / 2);
    qsizetype length = 0;
    bool ascii = true;
    const char* body = bytes.data();
    for (qsizetype i = 0; i + 1 < bodyLength; i += 2) {
        const int hi = hexValue(body[i]), lo = hexValue(body[i + 1]);
        unsigned char b;
        if (hi >= 0 && lo >= 0)
            b = static_cast<unsigned char>(hi * 16 + lo);
        else if (!parsePair(body[i], body[i + 1], b))
            continue;
        b ^= kMask;
        if (b == 0)
            break; // the text ends at the first zero byte
        ascii &= b < 0x80;
        plain[length++] = static_cast<char>(b);
    }
    plain.resize(length);
    const QByteArrayView plainBytes(plain.constData(), plain.size());
    if (ascii)
        return QString::fromLatin1(plainBytes);
    bool ok = true;
    QString text = Gbk::toUnicode(plainBytes, &ok);
    return ok ? text : QString();
}

} // namespace

QString DecodeField(const QString& stored, const QString& key) {
    // Stored values are ASCII, so their code page bytes are their characters.
    if (Gbk::isAscii(stored)) {
        QVarLengthArray<char, 256> bytes(stored.size());
        const QChar* data = stored.constData();
        for (qsizetype i = 0; i < stored.size(); ++i)
            bytes[i] = static_cast<char>(data[i].unicode());
        return decodeBytes(QByteArrayView(bytes.constData(), bytes.size()), &key);
    }
    bool converted = true;
    const QByteArray bytes = Gbk::fromUnicode(stored, &converted);
    return converted ? decodeBytes(bytes, &key) : QString();
}

namespace {

// Whether the bytes are in the form EncodeField writes: pairs of upper-case
// hexadecimal digits, none masking a zero byte, then the fixed tag. Such a
// text decodes to exactly the bytes it spells.
bool isEncoderForm(QByteArrayView stored) {
    static const QByteArray tag = keyTag(kKey).toLatin1();
    if (stored.size() < kTagLength || (stored.size() - kTagLength) % 2 != 0 || stored.last(kTagLength) != tag)
        return false;
    const qsizetype body = stored.size() - kTagLength;
    for (qsizetype i = 0; i < body; i += 2) {
        const char a = stored[i], b = stored[i + 1];
        const bool digits =
            ((a >= '0' && a <= '9') || (a >= 'A' && a <= 'F')) && ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'F'));
        if (!digits || (a == '1' && b == '0')) // "10" masks a zero byte, which ends the text
            return false;
    }
    return true;
}

} // namespace

StoredMatch::StoredMatch(const QString& plain)
    : plain_(plain), encoded_(EncodeField(plain).toLatin1()),
      comparable_(!plain.isEmpty() && DecodeField(EncodeField(plain)) == plain) {}

bool StoredMatch::operator()(QByteArrayView storedUtf8) const {
    if (!comparable_)
        return DecodeStoredBytes(storedUtf8) == plain_;
    if (storedUtf8 == encoded_)
        return true;
    // Another text in the encoder's form spells other bytes, or bytes that are no text at all.
    return !isEncoderForm(storedUtf8) && DecodeStoredBytes(storedUtf8) == plain_;
}

StoredMatchSet::StoredMatchSet(const QStringList& plains) {
    for (const QString& plain : plains) {
        plains_.insert(plain);
        const QString encoded = EncodeField(plain);
        if (!plain.isEmpty() && DecodeField(encoded) == plain)
            encoded_.insert(encoded.toLatin1(), plain);
        else
            allComparable_ = false;
    }
}

const QString* StoredMatchSet::find(QByteArrayView storedUtf8) const {
    const auto found = encoded_.constFind(QByteArray::fromRawData(storedUtf8.data(), storedUtf8.size()));
    if (found != encoded_.cend())
        return &found.value();
    // Another text in the encoder's form is none of them, unless one of them has no such form.
    if (allComparable_ && isEncoderForm(storedUtf8))
        return nullptr;
    const auto plain = plains_.constFind(DecodeStoredBytes(storedUtf8));
    return plain == plains_.cend() ? nullptr : &*plain;
}

QString DecodeStoredBytes(QByteArrayView storedUtf8) {
    if (!Gbk::isAscii(storedUtf8))
        return DecodeField(QString::fromUtf8(storedUtf8));
    return decodeBytes(storedUtf8, nullptr);
}

} // namespace FieldCodec
