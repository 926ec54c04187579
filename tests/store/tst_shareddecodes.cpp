/*
 * Checks that SharedDecodes turns stored field bytes back into their plain text and hands out one
 * shared QString buffer for equal texts. The texts come from FieldCodec::EncodeField, so each test
 * starts from what the encoder actually writes. sameCopy tells shared buffers apart from equal
 * ones by comparing data pointers. The tests cover values met again, a field with mostly new
 * values, bytes that are not encoded, and four threads decoding the same values at once.
 */
#include "store/FieldCodec.h"
#include "store/SharedDecodes.h"

#include <QTest>

#include <future>
#include <vector>

namespace {

QByteArray stored(const QString& plain) {
    return FieldCodec::EncodeField(plain).toUtf8();
}

// The same text in the form the encoder writes and with its digits in lower case.
QByteArray lowerCaseForm(const QString& plain) {
    QByteArray bytes = stored(plain);
    // Only the bytes before the last nine are lowered, so the last nine bytes stay as the encoder
    // wrote them.
    const qsizetype tag = 9;
    for (qsizetype i = 0; i < bytes.size() - tag; ++i)
        bytes[i] = QChar::fromLatin1(bytes[i]).toLower().toLatin1();
    return bytes;
}

// Equal texts are not enough: the two strings must point at the same character data to count as
// one copy.
bool sameCopy(const QString& a, const QString& b) {
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

class SharedDecodesTest : public QObject {
    Q_OBJECT

private slots:
    // Values of a field met again share one text; in a field always shared,
    // also when stored in another form.
    void equalTextsShareOneCopy_data() {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<bool>("always");
        QTest::newRow("few values") << 30 << false;
        QTest::newRow("every value new, the field always shared") << 9000 << true;
    }
    void equalTextsShareOneCopy() {
        QFETCH(int, distinct);
        QFETCH(bool, always);
        // In the shared case the second argument lists field 1, and decoding then uses field 1;
        // otherwise it is empty and field 0 is used.
        SharedDecodes decodes(2, always ? std::vector<int>{1} : std::vector<int>{});
        const int field = always ? 1 : 0;
        QHash<QString, QString> first;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < distinct; ++i) {
                const QString plain = QStringLiteral("客户%1").arg(i);
                // Round 1 feeds the lower-case form, so the texts must still match, but they are
                // checked for sharing only when the field is listed. Round 2 feeds the encoder's
                // form again and must return the copies from round 0 in both cases.
                const QString text = decodes.decode(field, round == 1 ? lowerCaseForm(plain) : stored(plain));
                QCOMPARE(text, plain);
                if (round == 0)
                    first.insert(plain, text);
                else if (round == 2 || always)
                    QVERIFY(sameCopy(text, first.value(plain)));
            }
        }
    }

    // A field of distinct values is no longer kept, and reads right all along.
    void mostlyDistinctValuesReadRight() {
        SharedDecodes decodes(1);
        for (int i = 0; i < 20000; ++i) {
            const QString plain = QStringLiteral("2024-01-01 %1").arg(i);
            QCOMPARE(decodes.decode(0, stored(plain)), plain);
            // A repeated value is decoded between the 20000 distinct ones, so each new value is
            // read with a frequent one in the same field.
            QCOMPARE(decodes.decode(0, stored(QStringLiteral("已结"))), QStringLiteral("已结"));
        }
        // Bytes the encoder did not write, and an empty view, both decode to the empty text.
        QCOMPARE(decodes.decode(0, "not stored by the program"), QString());
        QCOMPARE(decodes.decode(0, QByteArrayView()), QString());
    }

    // Threads decoding the same values at once, while the field's table
    // grows, get the same texts, one copy each.
    void threadsShareTheirTexts_data() {
        QTest::addColumn<int>("distinct");
        QTest::newRow("a thousand values") << 1000;
        QTest::newRow("twenty thousand values") << 20000;
    }
    void threadsShareTheirTexts() {
        QFETCH(int, distinct);
        SharedDecodes decodes(1, {0});
        QList<QByteArray> values;
        // Each text appears three times: with distinct = 1000, indexes 0, 1000 and 2000 all hold
        // the encoding of 商品0.
        for (int i = 0; i < distinct * 3; ++i)
            values << stored(QStringLiteral("商品%1").arg(i % distinct));
        auto work = [&](int start) {
            QStringList texts(values.size());
            for (int i = 0; i < values.size(); ++i) {
                // Each thread starts at a different place and wraps round, so the threads decode
                // the same values in a different order and reach them at the same time.
                const int at = (start + i) % int(values.size());
                texts[at] = decodes.decode(0, values[at]);
            }
            return texts;
        };
        std::vector<std::future<QStringList>> running;
        for (int t = 0; t < 4; ++t)
            running.push_back(std::async(std::launch::async, work, t * distinct / 2));
        std::vector<QStringList> results;
        for (auto& r : running)
            results.push_back(r.get());
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(results[0][i], QStringLiteral("商品%1").arg(i % distinct));
            for (const QStringList& other : results)
                QVERIFY(sameCopy(other[i], results[0][i % distinct]));
        }
    }
};

// The tests need no application object, so none is created.
QTEST_APPLESS_MAIN(SharedDecodesTest)
#include "tst_shareddecodes.moc"
