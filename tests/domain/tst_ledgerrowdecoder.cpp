#include "domain/sales/LedgerRowDecoder.h"
#include "store/FieldCodec.h"

#include <QTest>

#include <atomic>

namespace {

// The nine stored fields of record n: its number in the remark, a customer of
// a few, a quantity and an amount.
QList<QByteArray> storedRecord(int n) {
    const QStringList plain = {QStringLiteral("2024年1月%1日").arg(1 + n % 28),
                               QStringLiteral("客户%1").arg(n % 5),
                               QStringLiteral("LFXS-%1").arg(n),
                               QStringLiteral("商品"),
                               QStringLiteral("2.5"),
                               QString::number(n % 4),
                               QString::number(n * 0.01, 'f', 2),
                               QStringLiteral("已结"),
                               QString::number(n)};
    QList<QByteArray> stored;
    for (const QString& p : plain)
        stored << FieldCodec::EncodeField(p).toUtf8();
    return stored;
}

} // namespace

class LedgerRowDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void rowsComeInRecordOrder_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("matchReadsRemark"); // the match names the one column it reads
        QTest::newRow("none") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("one batch less one") << 2047 << false;
        QTest::newRow("one batch") << 2048 << false;
        QTest::newRow("one batch and one") << 2049 << false;
        QTest::newRow("many batches ahead") << 9000 << false;
        QTest::newRow("one batch and one, the match reading the remark") << 2049 << true;
        // Remarks all differ: past a few thousand they are no longer kept, and
        // each record's remark is a new text where the one before may have been.
        QTest::newRow("many batches ahead, the match reading the remark") << 9000 << true;
    }
    void rowsComeInRecordOrder() {
        QFETCH(int, records);
        QFETCH(bool, matchReadsRemark);
        QList<LedgerRowDecoder::Row> delivered;
        std::atomic<int> decodedBeforeTheMatch = 0; // records whose number the match could see
        {
            // Every third record matches; every seventh could not be read.
            LedgerRowDecoder decoder(
                9,
                [&](const QStringList& cells) {
                    if (!cells[LedgerColumn::Number].isEmpty())
                        ++decodedBeforeTheMatch;
                    return cells[LedgerColumn::Remark].toInt() % 3 == 0;
                },
                [&](LedgerRowDecoder::Row&& row) { delivered << std::move(row); },
                matchReadsRemark ? std::vector<int>{LedgerColumn::Remark} : std::vector<int>{});
            for (int n = 1; n <= records; ++n) {
                const QList<QByteArray> stored = storedRecord(n);
                SqliteTable::StoredBytes bytes;
                if (n % 7 != 0)
                    for (const QByteArray& value : stored)
                        bytes.append(value);
                decoder.add(bytes);
            }
            decoder.finish();
        }
        // An unread record reads as empty texts: its remark "" reads as 0, which matches.
        QList<int> expected;
        for (int n = 1; n <= records; ++n)
            if (n % 7 == 0 || n % 3 == 0)
                expected << n;
        QCOMPARE(delivered.size(), expected.size());
        QCOMPARE(decodedBeforeTheMatch.load(), matchReadsRemark ? 0 : records - records / 7);
        QHash<QString, const QChar*> customerTexts;
        for (int i = 0; i < delivered.size(); ++i) {
            const LedgerRowDecoder::Row& row = delivered[i];
            const int n = expected[i];
            QCOMPARE(row.cells.size(), 10);
            QVERIFY(row.cells[LedgerColumn::Serial].isEmpty());
            if (n % 7 == 0) {
                for (const QString& cell : row.cells)
                    QVERIFY(cell.isEmpty());
                QCOMPARE(row.amount, 0.0);
                continue;
            }
            QCOMPARE(row.cells[LedgerColumn::Remark], QString::number(n));
            QCOMPARE(row.cells[LedgerColumn::Number], QStringLiteral("LFXS-%1").arg(n));
            QCOMPARE(row.quantity, double(n % 4));
            QCOMPARE(row.amount, QString::number(n * 0.01, 'f', 2).toDouble());
            // Equal customer names share one text.
            const QString& customer = row.cells[LedgerColumn::Customer];
            QCOMPARE(customer, QStringLiteral("客户%1").arg(n % 5));
            const QChar* text = customerTexts.value(customer, customer.constData());
            QCOMPARE(customer.constData(), text);
            customerTexts.insert(customer, text);
        }
    }
};

QTEST_APPLESS_MAIN(LedgerRowDecoderTest)
#include "tst_ledgerrowdecoder.moc"
