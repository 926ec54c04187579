/*
 * Tests the field codec, which stores each text value as hex digits followed by a fixed
 * 9-character tag taken from a key digest. Two helpers are covered: RecentDecodes, which decodes
 * per field while keeping a few recent results, and StoredMatch and StoredMatchSet, which test
 * stored bytes against plain texts. Round trips are checked as exact pairs. Malformed stored
 * values pin down the decoder's rules, and each malformed row also checks that both matchers agree
 * with DecodeField.
 */
#include "store/EncodedFields.h"
#include "store/FieldCodec.h"

#include <QTest>

using namespace FieldCodec;

namespace {
const QString kTag = QStringLiteral("376A77591");
}

class FieldCodecTest : public QObject {
    Q_OBJECT

private slots:
    void recentDecodesGiveEachValueItsOwnText_data() {
        // Three distinct values fit among those RecentDecodes keeps; seven do not. The second case
        // forces entries to be replaced, and each decode must still give its own text.
        QTest::addColumn<int>("distinct");
        QTest::newRow("repeats within the kept few") << 3;
        QTest::newRow("more values than are kept") << 7;
    }
    void recentDecodesGiveEachValueItsOwnText() {
        QFETCH(int, distinct);
        QStringList plain;
        for (int i = 0; i < distinct; ++i)
            plain << QStringLiteral("客户%1").arg(i) + (i % 2 ? QStringLiteral("x") : QString());
        RecentDecodes recent;
        for (int round = 0; round < 4; ++round)
            for (int i = 0; i < distinct; ++i)
                for (size_t field : {size_t(0), size_t(3)}) {
                    const QByteArray stored = FieldCodec::EncodeField(plain[(i + int(field)) % distinct]).toUtf8();
                    QCOMPARE(recent.decode(field, stored), plain[(i + int(field)) % distinct]);
                }
        // A value without the tag, and a null view, both decode to empty text. The null case is
        // asked twice so the repeat must give the same answer.
        QCOMPARE(recent.decode(1, "not stored by the program"), QString());
        QCOMPARE(recent.decode(1, QByteArrayView()), QString()); // a NULL field
        QCOMPARE(recent.decode(1, QByteArrayView()), QString());
    }

    void tagComesFromTheKeyDigest() {
        // The tag is the 9 hex characters from offset 2 of the key's digest, upper-cased. The
        // "abc" and empty-input rows are the standard MD5 test digests.
        QCOMPARE(KeyDigestHex(QByteArray("58216047")).mid(2, 9).toUpper(), kTag);
        QCOMPARE(keyTag(), kTag);
        QCOMPARE(KeyDigestHex(QByteArray("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(KeyDigestHex(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void encodeDecodeRoundTrip_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");
        // Each row pairs a plain text with its exact stored form. Empty text stores as the tag
        // alone, so the tag ends every stored value.
        QTest::newRow("empty is the tag alone") << "" << kTag;
        QTest::newRow("abc") << "abc"
                             << "717273" + kTag;
        QTest::newRow("zhen") << "真"
                              << "C5F6" + kTag;
        QTest::newRow("jia") << "假"
                             << "ACC9" + kTag;
        QTest::newRow("digit zero") << "0"
                                    << "20" + kTag;
        QTest::newRow("spaces kept") << " a "
                                     << "307130" + kTag;
        QTest::newRow("unlimited stock") << "*999999*"
                                         << "3A2929292929293A" + kTag;
    }
    void encodeDecodeRoundTrip() {
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        QCOMPARE(EncodeField(plain), stored);
        QCOMPARE(DecodeField(stored), plain);
    }

    // Every row is also a case of the quick match: it must say what decoding says.
    void decodeOddValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        // The rows show the decoder's rules. Lower-case hex is accepted in the body but not in the
        // tag. An odd last digit is dropped, and a non-hex pair is skipped. The pair for a zero
        // byte ends the text. A missing tag, or bytes invalid or cut short in the code page, give
        // empty text.
        QTest::newRow("the encoder's own form") << "5121" + kTag << "A1";
        QTest::newRow("zero byte after the text") << "512110" + kTag << "A1";
        QTest::newRow("lower-case number") << "5c5648433d21" + kTag << "LFXS-1";
        QTest::newRow("lower-case body") << "c5f6" + kTag << "真";
        QTest::newRow("lower-case tag") << "C5F6" + kTag.toLower() << "";
        QTest::newRow("plain text") << "真"
                                    << "";
        QTest::newRow("eight characters") << "376A7759"
                                          << "";
        QTest::newRow("other key") << "717273ABCDEF012"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("odd length drops last digit") << "7172737" + kTag << "abc";
        QTest::newRow("non-hex pair skipped") << "71ZZ73" + kTag << "ac";
        QTest::newRow("lone digit pair") << "7G73" + kTag
                                         << "\x17"
                                            "c";
        QTest::newRow("zero byte ends text") << "711073" + kTag << "a";
        QTest::newRow("invalid code page bytes") << "9130" + kTag << "";
#ifndef Q_OS_WIN // Wine's code page 936 refuses the byte where Windows and ICU agree
        QTest::newRow("byte FF is a private-use character") << "EF" + kTag << "\uF8F5";
#endif
        QTest::newRow("half a double-byte char") << "71C5" + kTag << "";
        QTest::newRow("non-ascii inside") << "71真" + kTag << "a";
    }
    void decodeOddValues() {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QCOMPARE(DecodeField(stored), plain);
        // The stored value must match its own decoding but not that text plus "x", nor "A2". When
        // the decoding is empty, StoredMatch("") must accept the value.
        QVERIFY(StoredMatch(plain)(stored.toUtf8()));
        QVERIFY(!StoredMatch(plain + QStringLiteral("x"))(stored.toUtf8()));
        QVERIFY(!StoredMatch(QStringLiteral("A2"))(stored.toUtf8()));
        // Among several texts, the one it stands for; none when it is not among them.
        const StoredMatchSet several({QStringLiteral("A2"), plain, QString()});
        QVERIFY(several.find(stored.toUtf8()));
        QCOMPARE(*several.find(stored.toUtf8()), plain);
        QVERIFY(!StoredMatchSet({QStringLiteral("A2"), plain + QStringLiteral("x")}).find(stored.toUtf8()));
    }

    // 0x10 is stored as "00"; decoding gives the 0x10 back instead of cutting the text.
    void controlCharacter0x10RoundTrips() {
        QString text = QStringLiteral("a\x10"
                                      "b");
        // In the middle, 0x10 gets its own pair "00", distinct from the pair that the "zero byte
        // ends text" row shows cutting the text short.
        QCOMPARE(EncodeField(text), QStringLiteral("710072") + kTag);
        QCOMPARE(DecodeField(EncodeField(text)), text);
    }

    void megabyteValueRoundTrips() {
        QString text = QString(QStringLiteral("价格12.5 ")).repeated(150000);
        QString stored = EncodeField(text);
        // 价 and 格 take two bytes each and the five ASCII characters one each, giving 9 bytes per
        // repeat. Each byte is two hex digits, so 2 × 150000 × 9, plus the 9-character tag.
        QCOMPARE(stored.size(), 2 * 150000 * 9 + 9);
        QCOMPARE(DecodeField(stored), text);
    }
};

QTEST_APPLESS_MAIN(FieldCodecTest)
#include "tst_fieldcodec.moc"
