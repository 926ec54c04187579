#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Every stored value is the hexadecimal form of its code page 936 bytes, each
// XORed with 0x10, followed by a nine-character tag derived from the key.
namespace FieldCodec {

// The one key every stored value carries; values stored with another key read as empty.
inline const QString kKey = QStringLiteral("58216047");

QString EncodeField(const QString& value, const QString& key = kKey);
// The plain text, or the empty text when the tag does not match or the
// bytes are no code page 936 text.
QString DecodeField(const QString& stored, const QString& key = kKey);
// The same for a stored text given as its UTF-8 bytes, with the fixed key.
QString DecodeStoredBytes(QByteArrayView storedUtf8);
// Tells the stored texts (as UTF-8 bytes) that decode to one plain text. A
// stored text in the form the encoder writes is compared byte for byte with
// the plain text's encoding; only another form (lower-case digits, blanks, an
// early zero) is decoded. Exact, and a walk looking for one value decodes
// almost nothing.
class StoredMatch {
public:
    explicit StoredMatch(const QString& plain);
    bool operator()(QByteArrayView storedUtf8) const;

private:
    QString plain_;
    QByteArray encoded_;
    bool comparable_; // the encoding reads back as the plain text, which is not empty
};
// The same for several plain texts at once: which of them a stored text
// decodes to, found by one hash lookup for the encoder's form.
class StoredMatchSet {
public:
    explicit StoredMatchSet(const QStringList& plains);
    // The plain text the stored one stands for; null when none of them.
    const QString* find(QByteArrayView storedUtf8) const;

private:
    QHash<QByteArray, QString> encoded_; // of the texts whose encoding reads back as them
    QSet<QString> plains_;
    bool allComparable_ = true;
};

// MD5 of the bytes as 32 lowercase hexadecimal digits.
QString KeyDigestHex(const QByteArray& data);

// The nine-character tag of a key: digest characters 3 to 11, upper-cased.
QString keyTag(const QString& key = kKey);

} // namespace FieldCodec
