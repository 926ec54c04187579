// Receipts as laid out and as the printer's bytes, against golden files:
// both paper widths, long names, a prepaid sale, a return, 13-digit amounts.
// XSSJ_WRITE_GOLDEN=1 writes the files anew (then read them before committing).

#include "support/Golden.h"

#include "domain/receipts/EscPos.h"
#include "domain/receipts/Receipt.h"

#include <QFile>
#include <QTest>

namespace {

// Paper width sets settings.columns(), which every laid-out and printed line must fit.
ReceiptSettings shop(int paperMm) {
    ReceiptSettings s;
    s.shopName = QStringLiteral("岚丰商店");
    s.addressPhone = QStringLiteral("东街 12 号  电话 0571-88886666");
    s.footer = QStringLiteral("谢谢惠顾，欢迎再次光临！");
    s.paperMm = paperMm;
    return s;
}

SaleLine line(const QString& number, const QString& name, const QString& price, const QString& quantity,
              const QString& amount) {
    return {number, name, price, quantity, amount, QString()};
}

// The sale date and print time are fixed, so the layout and bytes are the same on every run. Only
// the prepaid row passes a balance.
Receipt::Content content(const QString& method, std::vector<SaleLine> lines, const QString& balance = {}) {
    return {Sale{QStringLiteral("2024年3月15日"), QStringLiteral("张三"), method, std::move(lines)},
            QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)), balance};
}

} // namespace

// QTest needs this declaration to carry Receipt::Content as a data column.
Q_DECLARE_METATYPE(Receipt::Content)

class TestReceipt : public QObject {
    Q_OBJECT

private slots:
    void widthsCountCodePageBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("fits") << "苹果 5kg" << 10 << QStringList{"苹果 5kg"};
        // A Chinese character takes two columns, so four columns hold two of them.
        QTest::newRow("a Chinese character is two") << "一二三四五" << 4 << QStringList{"一二", "三四", "五"};
        // "a一" takes three columns. "二" would need the fourth and a fifth, so it moves to the next
        // piece whole.
        QTest::newRow("never half a character") << "a一二" << 4 << QStringList{"a一", "二"};
        // Empty text still gives one piece, an empty one.
        QTest::newRow("empty") << "" << 4 << QStringList{""};
    }
    void widthsCountCodePageBytes() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QStringList, pieces);
        QCOMPARE(Receipt::Wrap(text, columns), pieces);
        for (const QString& piece : pieces)
            QVERIFY(Receipt::Width(piece) <= columns);
    }

    // Every printed line fits the paper, whatever the names hold: a character
    // the printer would take as four bytes prints as a placeholder of its width.
    void printedLinesFitThePaper_data() {
        QTest::addColumn<int>("paperMm");
        QTest::newRow("58 mm") << 58;
        QTest::newRow("80 mm") << 80;
    }
    void printedLinesFitThePaper() {
        QFETCH(int, paperMm);
        // The name mixes emoji and characters beyond the basic plane, each of which the printer
        // would take as four bytes. Thirty repeated emoji make a name far longer than any paper
        // line.
        const QString odd = QStringLiteral("🍎苹果\U00020000\U00020001😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
        const ReceiptSettings settings = shop(paperMm);
        const std::vector<Receipt::Line> lines =
            Receipt::Layout(content(QStringLiteral("已结"), {line("A1", odd, "5", "1", "5")}), settings);
        // The printed byte count, not the character count, must fit the columns.
        for (const Receipt::Line& l : lines)
            QVERIFY2(EscPos::Printed(l.text).size() <= settings.columns(), qPrintable(l.text));
        // The emoji becomes a single "?" byte, one column like its placeholder. The rest is
        // encoded as the printer's bytes.
        QCOMPARE(EscPos::Printed(QStringLiteral("🍎苹果")), QByteArray("?") + QByteArray("\xC6\xBB\xB9\xFB"));
    }

    void receiptsAsTheGoldenFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Receipt::Content>("content");
        QTest::addColumn<int>("paperMm");
        QTest::addColumn<bool>("drawer");
        const std::vector<SaleLine> two = {
            line("A1", "苹果", "5", "2", "10"),
            line("C1", "东北五常稻花香大米特级真空包装二十五公斤装", "12.50", "1.5", "18.75")};
        QTest::newRow("58 mm, cash, a long name") << "58-cash" << content("已结", two) << 58 << false;
        QTest::newRow("80 mm, on account") << "80-on-account" << content("记账", two) << 80 << false;
        QTest::newRow("58 mm, prepaid, the balance left, the drawer")
            << "58-prepaid" << content("代扣", {line("B1", "可乐", "3.5", "3", "10.5")}, "89.5") << 58 << true;
        // A return carries a negative quantity and amount.
        QTest::newRow("58 mm, a return") << "58-return" << content("已结", {line("A1", "苹果", "5", "-2", "-10")}) << 58
                                         << false;
        QTest::newRow("58 mm, 13-digit amounts")
            << "58-large" << content("记账", {line("Z9", "整车", "9999999999999", "1", "9999999999999")}) << 58
            << false;
    }
    void receiptsAsTheGoldenFiles() {
        QFETCH(QString, name);
        QFETCH(Receipt::Content, content);
        QFETCH(int, paperMm);
        QFETCH(bool, drawer);
        const ReceiptSettings settings = shop(paperMm);
        const std::vector<Receipt::Line> lines = Receipt::Layout(content, settings);
        // Widths are checked before the golden compare, so a line that is too wide fails with its
        // own text shown.
        for (const Receipt::Line& l : lines)
            QVERIFY2(Receipt::Width(l.text) <= settings.columns(), qPrintable(l.text));
        const QByteArray text = Receipt::PlainText(lines).toUtf8();
        QCOMPARE(text, Golden(QStringLiteral("receipt-%1.txt").arg(name), text));
        QVERIFY(!text.contains("\u00A5")); // a GBK-only printer garbles ¥
        // The drawer flag changes only the printer bytes. Those bytes are compared with their own
        // golden file, byte for byte.
        const QByteArray bytes = EscPos::Encode(lines, drawer);
        QCOMPARE(bytes, Golden(QStringLiteral("receipt-%1.bin").arg(name), bytes));
    }
};

QTEST_GUILESS_MAIN(TestReceipt)
#include "tst_receipt.moc"
