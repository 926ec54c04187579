// Receipts from the real window: printed after checkout when asked, again
// with 重打小票, from the query list, and the test page of the settings; the
// system's way into a PDF read back with pdftotext, the raw way into a file.

#include "SalesShop.h"

#include "context/ReceiptPrint.h"
#include "domain/receipts/EscPos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

ReceiptSettings settingsFor(ReceiptSettings::Way way, const QString& printer, bool autoPrint = true) {
    ReceiptSettings s;
    s.shopName = QStringLiteral("岚丰商店");
    s.addressPhone = QStringLiteral("电话 88886666");
    s.footer = QStringLiteral("谢谢惠顾");
    s.way = way;
    s.printer = printer;
    s.autoPrint = autoPrint;
    s.drawerKick = way == ReceiptSettings::Way::Raw;
    return s;
}

// One apple to 张三, paid in cash.
void sellOneApple(SalesShop& shop) {
    shop.addLine(QStringLiteral("A1"), QStringLiteral("1"));
    shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_现款"));
}

// One apple sold with this computer printing the receipt for real, the way and to the target given.
void sellWithPrinter(SalesShop& shop, ReceiptSettings::Way way, const QString& target) {
    QVERIFY(ReceiptPrint::SaveSettings(*shop.ctx, settingsFor(way, target)));
    shop.prompter.printForReal = true;
    sellOneApple(shop);
}

QString receiptText(const ReceiptJob& job) {
    return Receipt::PlainText(job.lines);
}

// Every run of blanks as one space, so the PDF's text compares with the receipt's.
QString squeezed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

} // namespace

class ReceiptsTest : public QObject {
    Q_OBJECT

private slots:
    void printedAfterCheckoutOnlyWhenAsked_data() {
        QTest::addColumn<bool>("autoPrint");
        QTest::newRow("自动打印小票 on") << true;
        QTest::newRow("自动打印小票 off") << false;
    }
    void printedAfterCheckoutOnlyWhenAsked() {
        QFETCH(bool, autoPrint);
        SalesShop shop;
        QVERIFY(ReceiptPrint::SaveSettings(*shop.ctx, settingsFor(ReceiptSettings::Way::System, {}, autoPrint)));
        sellOneApple(shop);
        QCOMPARE(shop.messages(), info("商品销售录入成功！"));
        QCOMPARE(shop.prompter.receipts.size(), autoPrint ? 1 : 0);
        // 重打小票 prints the same sale again, whatever the setting.
        shop.click(QStringLiteral("按钮_重打小票"));
        QCOMPARE(shop.prompter.receipts.size(), autoPrint ? 2 : 1);
        const QString text = receiptText(shop.prompter.receipts.last());
        QVERIFY2(text.contains(QStringLiteral("客户：张三")) && text.contains(QStringLiteral("1 × 5 = 5")) &&
                     text.contains(QStringLiteral("付款方式：")) && text.contains(QStringLiteral("现款")),
                 qPrintable(text));
    }

    void reprintWithoutASaleIsRefused() {
        SalesShop shop;
        shop.click(QStringLiteral("按钮_重打小票"));
        QCOMPARE(shop.messages(), warning("还没有销售录入，没有可重打的小票！"));
        QCOMPARE(shop.prompter.receipts.size(), 0);
    }

    // A 代扣 receipt shows the balance the customer has left.
    void aPrepaidReceiptShowsTheBalanceLeft() {
        SalesShop shop;
        QVERIFY(ReceiptPrint::SaveSettings(*shop.ctx, settingsFor(ReceiptSettings::Way::System, {})));
        shop.addLine(QStringLiteral("A1"), QStringLiteral("2"));
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_代扣"));
        QCOMPARE(shop.prompter.receipts.size(), 1);
        const QString text = receiptText(shop.prompter.receipts.last());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("预存余额： +90 元"))), qPrintable(text));
    }

    // The system's way, into a PDF file: the text read back is the receipt's.
    void theSystemWayIntoAPdf() {
        SalesShop shop;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("小票.pdf"));
        // Characters whose glyphs the font shares with radicals and variants (⼩ 小, ⼤ 大, ⻆ 角, ⽉ 月, 戶 户).
        ReceiptSettings settings = settingsFor(ReceiptSettings::Way::System, pdf);
        settings.shopName = QStringLiteral("岚丰小店");
        settings.footer = QStringLiteral("每月1日大米九折，一角也算");
        QVERIFY(ReceiptPrint::SaveSettings(*shop.ctx, settings));
        shop.prompter.printForReal = true;
        sellOneApple(shop);
        QCOMPARE(shop.messages(), info("商品销售录入成功！"));
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("the PDF is written; its text is not read back: pdftotext (poppler-utils) is not installed");
        QProcess reader;
        reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        const QString read = QString::fromUtf8(reader.readAllStandardOutput());
        const QString printed = squeezed(receiptText(shop.prompter.receipts.last()));
        // Character for character: no radical (⼩ for 小) or variant (戶 for 户) in the text layer.
        QCOMPARE(squeezed(read), printed);
    }

    // The raw way, into a file standing for the printer's device: the ESC/POS bytes, drawer kick included.
    void theRawWayIntoADeviceFile() {
        SalesShop shop;
        QTemporaryDir out;
        const QString device = out.filePath(QStringLiteral("lp0"));
        sellWithPrinter(shop, ReceiptSettings::Way::Raw, device);
        QFile written(device);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), EscPos::Encode(shop.prompter.receipts.last().lines, true));
    }

    // Another account plants a link (or a file of its own) under the receipt's
    // name in a shared folder: the PDF replaces the link and never writes
    // through it, the raw way refuses both, the file linked to stays whole.
    void aPlantedNameIsNeverWrittenThrough_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("told");
        QTest::newRow("PDF over a link") << int(ReceiptSettings::Way::System) << "link"
                                         << "";
#ifndef Q_OS_WIN
        QTest::newRow("device path that is a link") << int(ReceiptSettings::Way::Raw) << "link"
                                                    << "是一个链接";
        if (::getuid() == 0)
            QTest::newRow("device path another account's file") << int(ReceiptSettings::Way::Raw) << "foreign"
                                                                << "是其他帐户的文件";
#endif
    }
    void aPlantedNameIsNeverWrittenThrough() {
#ifdef Q_OS_WIN
        QSKIP("links are made by an administrator on Windows");
#else
        QFETCH(int, way);
        QFETCH(QString, planted);
        QFETCH(QString, told);
        SalesShop shop;
        QTemporaryDir shared;
        const QString victim = shop.databasePath();
        const QString target = QDir(shared.path())
                                   .filePath(way == int(ReceiptSettings::Way::System) ? QStringLiteral("小票.pdf")
                                                                                      : QStringLiteral("lp0"));
        if (planted == QStringLiteral("link")) {
            QVERIFY(QFile::link(victim, target));
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 65534) == 0);
        }
        sellWithPrinter(shop, ReceiptSettings::Way(way), target);
        QFile after(victim);
        QVERIFY(after.open(QIODevice::ReadOnly));
        const QByteArray kept = after.readAll();
        QVERIFY(kept.startsWith("SQLite format 3"));
        QVERIFY(!kept.contains("%PDF-"));
        QVERIFY(!kept.contains(EscPos::Encode(shop.prompter.receipts.last().lines, true)));
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        if (told.isEmpty()) {
            QVERIFY(!QFileInfo(target).isSymLink());
            QFile pdf(target);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        } else {
            QVERIFY2(shop.prompter.messages.value(0).text.contains(told),
                     qPrintable(shop.prompter.messages.value(0).text));
            if (planted != QStringLiteral("link"))
                QCOMPARE(QFileInfo(target).size(), 0);
        }
#endif
    }

    // A printer that is not there: the sale is stored, the operator is told why the receipt is not out.
    void aMissingPrinterIsTold_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("told");
        QTest::newRow("a device file in no folder") << "no-such-folder/lp0"
                                                    << "小票未能打印：无法打开 ";
#ifdef Q_OS_WIN
        QTest::newRow("a printer the spooler lacks") << "没有这台打印机"
                                                     << "小票未能打印：找不到打印机“没有这台打印机”";
#else
        QTest::newRow("a queue CUPS lacks") << "没有这台打印机"
                                            << "小票未能打印：打印队列“没有这台打印机”";
#endif
    }
    void aMissingPrinterIsTold() {
        QFETCH(QString, target);
        QFETCH(QString, told);
        SalesShop shop;
        QTemporaryDir out;
        sellWithPrinter(shop, ReceiptSettings::Way::Raw,
                        target.contains(QLatin1Char('/')) ? out.filePath(target) : target);
        QCOMPARE(shop.stored(Tables::kSales).size(), 1);
        QCOMPARE(shop.prompter.messages.size(), 2);
        QVERIFY2(shop.prompter.messages[0].text.startsWith(told), qPrintable(shop.prompter.messages[0].text));
        QCOMPARE(shop.prompter.messages[1].text, QStringLiteral("商品销售录入成功！"));
    }

    // 打印小票 in the query list: the records of one checkout on one receipt.
    void printedFromTheQueryList() {
        SalesShop shop;
        shop.addLine(QStringLiteral("A1"), QStringLiteral("1"));
        shop.addLine(QStringLiteral("C1"), QStringLiteral("2"));
        shop.checkout(QStringLiteral("张三"), QStringLiteral("单选框_现款"));
        shop.addLine(QStringLiteral("B1"), QStringLiteral("1"));
        shop.checkout(QStringLiteral("李四"), QStringLiteral("单选框_记账"));
        shop.toolbar(7);
        shop.find<QDateEdit>(QStringLiteral("日期框_起"))->setDate(QDate(2024, 1, 1));
        shop.find<QDateEdit>(QStringLiteral("日期框_止"))->setDate(QDate(2024, 12, 31));
        shop.click(QStringLiteral("按钮23"));
        auto* list = shop.find<ListControl>(QStringLiteral("超级列表框_查询"));
        QCOMPARE(list->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            list->selectRow(row, true);
        shop.prompter.clear();
        shop.find<QMenu>(QStringLiteral("查询右键"))->findChild<QAction*>(QStringLiteral("打印小票"))->trigger();
        QCOMPARE(shop.prompter.receipts.size(), 2);
        const QString first = receiptText(shop.prompter.receipts[0]);
        QVERIFY2(first.contains(QStringLiteral("苹果")) && first.contains(QStringLiteral("大米")), qPrintable(first));
        QVERIFY(receiptText(shop.prompter.receipts[1]).contains(QStringLiteral("客户：李四")));
    }

    // The settings page keeps this computer's settings in its own file and prints a test page with what is shown.
    void theSettingsGroup() {
        SalesShop shop;
        shop.toolbar(9);
        shop.type(QStringLiteral("编辑框_店名"), QStringLiteral("东街小卖部"));
        shop.choose(QStringLiteral("组合框_纸宽"), QStringLiteral("80 mm"));
        shop.find<QComboBox>(QStringLiteral("组合框_打印方式"))->setCurrentIndex(1);
        shop.click(QStringLiteral("按钮_保存小票设置"));
        QCOMPARE(shop.messages(), warning("小票打印机需要填写打印机名称、设备文件或串口！"));
        shop.prompter.clear();
        shop.find<QComboBox>(QStringLiteral("组合框_打印机"))->setCurrentText(QStringLiteral("/dev/usb/lp0"));
        shop.find<QCheckBox>(QStringLiteral("选择框_自动打印小票"))->setChecked(true);
        shop.click(QStringLiteral("按钮_保存小票设置"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        const ReceiptSettings saved = ReceiptPrint::LoadSettings(*shop.ctx);
        QCOMPARE(saved.shopName, QStringLiteral("东街小卖部"));
        QCOMPARE(saved.paperMm, 80);
        QCOMPARE(saved.way, ReceiptSettings::Way::Raw);
        QCOMPARE(saved.printer, QStringLiteral("/dev/usb/lp0"));
        QVERIFY(saved.autoPrint);
        QVERIFY(QFile::exists(shop.ctx->machineSettingsFile));
        QVERIFY(shop.ctx->machineSettingsFile.startsWith(shop.ctx->dataDir));
        shop.prompter.clear();
        shop.click(QStringLiteral("按钮_打印测试页"));
        QCOMPARE(shop.prompter.receipts.size(), 1);
        QCOMPARE(shop.prompter.receipts[0].settings, saved);
        QVERIFY(receiptText(shop.prompter.receipts[0]).contains(QStringLiteral("东街小卖部")));
        // The preview shows the same page through the system's way.
        shop.click(QStringLiteral("按钮_小票预览"));
        QCOMPARE(shop.prompter.receipts.size(), 2);
        QVERIFY(shop.prompter.receipts[1].preview);
        QCOMPARE(shop.prompter.receipts[1].settings.way, ReceiptSettings::Way::System);
        QCOMPARE(shop.prompter.receipts[1].lines, shop.prompter.receipts[0].lines);
    }

    // A settings file that cannot be read is written anew: its save is no failure.
    void aGarbageSettingsFileIsSavedOver() {
        SalesShop shop;
        QFile garbage(shop.ctx->machineSettingsFile);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("\xff\xfe[receipt\n=\x00\x01shopName\n[[[\n\\\n", 24) + QByteArray(3000, '\0'));
        garbage.close();
        shop.toolbar(9);
        shop.type(QStringLiteral("编辑框_店名"), QStringLiteral("东街小卖部"));
        shop.click(QStringLiteral("按钮_保存小票设置"));
        QCOMPARE(shop.messages(), info("保存成功！"));
        QCOMPARE(ReceiptPrint::LoadSettings(*shop.ctx).shopName, QStringLiteral("东街小卖部"));
    }
};

QTEST_MAIN(ReceiptsTest)
#include "tst_receipts.moc"
