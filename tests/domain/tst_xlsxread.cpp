// Reading an .xlsx workbook for an import: the parts as Excel, LibreOffice
// and libxlsxwriter write them (shared strings with rich text and phonetic
// guides, inline strings, formula results, dates by their style, the 1904
// calendar, sparse cells, a hidden first sheet), and files that only claim
// to be workbooks: each refused with a message, none read past its cap.

#include "XlsxBooks.h"

#include "domain/imports/ProductImport.h"
#include "support/LibreOffice.h"

#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace XlsxBooks;

// Each test feeds bytes to ProductImport::ReadSheet and checks either the sheet it returns or the
// problem text that comes with a refusal.
class TestXlsxRead : public QObject {
    Q_OBJECT

private slots:
    // Every row is the same catalogue stored differently, so each one must read as kExpected under
    // the same four headers.
    void readsWhatWritersWrite_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList headers{"条码", "名称", "单价", "进货日期"};
        QTest::newRow("deflated") << zipOf(bookOf()) << headers << kExpected;
        // Passing false stores the parts uncompressed, so both the inflate path and the stored
        // path are read.
        QTest::newRow("stored, not deflated") << zipOf(bookOf(), false) << headers << kExpected;
        // The workbook and sheet names here differ in letter case from the names the relations
        // give, so the reader matches part names regardless of case.
        QTest::newRow("parts named in other letter cases") << zipOf({{"XL/Workbook.xml", kWorkbook},
                                                                     {"xl/_rels/workbook.xml.rels", kRelations},
                                                                     {"xl/styles.xml", kStyles},
                                                                     {"xl/sharedStrings.xml", kStrings},
                                                                     {"xl/worksheets/Sheet1.xml", sheetOf(kRows)}})
                                                           << headers << kExpected;

        // The hidden sheet comes first and is listed under rId9; the reader must pass over it and
        // read 商品 through rId1.
        QByteArray hiddenFirst = kWorkbook;
        hiddenFirst.replace(
            R"(<sheet name="商品" sheetId="1" r:id="rId1"/>)",
            R"(<sheet name="说明" sheetId="2" state="hidden" r:id="rId9"/><sheet name="商品" sheetId="1" r:id="rId1"/>)");
        QTest::newRow("a hidden sheet before the catalogue")
            << zipOf(replaced(bookOf(), "xl/workbook.xml", hiddenFirst)) << headers << kExpected;

        // A target starting with '/' is resolved from the archive's root, not relative to xl/.
        QByteArray absolute = kRelations;
        absolute.replace(R"(Target="worksheets/sheet1.xml")", R"(Target="/xl/worksheets/sheet1.xml")");
        QTest::newRow("a target from the archive's root")
            << zipOf(replaced(bookOf(), "xl/_rels/workbook.xml.rels", absolute)) << headers << kExpected;

        // With date1904 the serial counts from 1904. A serial of 44538 that the 1900 calendar
        // reads as 2021-12-08 moves 1462 days later, to 2025-12-09. The s="1" style marks the cell
        // as a date.
        QByteArray in1904 = kWorkbook;
        in1904.replace("<sheets>", R"(<workbookPr date1904="1"/><sheets>)");
        const QByteArray oneDate =
            R"(<row><c t="inlineStr"><is><t>日期</t></is></c></row><row><c s="1"><v>44538</v></c></row>)";
        QTest::newRow("the 1904 calendar") << zipOf(replaced(bookOf(oneDate), "xl/workbook.xml", in1904))
                                           << QStringList{"日期"} << QList<QStringList>{{"2025-12-09"}};

        // Without shared strings or styles the reader still takes inline strings and plain
        // numbers.
        const QByteArray numbersOnly =
            R"(<row><c t="inlineStr"><is><t>编号</t></is></c></row><row><c><v>12</v></c></row>)";
        QTest::newRow("no shared strings, no styles")
            << zipOf(without(without(bookOf(numbersOnly), "xl/sharedStrings.xml"), "xl/styles.xml"))
            << QStringList{"编号"} << QList<QStringList>{{"12"}};

        // Cells without an r attribute are placed left to right, and the empty row does not become
        // a data row.
        const QByteArray noReferences =
            R"(<row><c t="inlineStr"><is><t>编号</t></is></c><c t="inlineStr"><is><t>名称</t></is></c></row>
<row></row><row><c><v>7</v></c><c t="inlineStr"><is><t>盐</t></is></c></row>)";
        QTest::newRow("cells without references, an empty row")
            << zipOf(bookOf(noReferences)) << QStringList{"编号", "名称"} << QList<QStringList>{{"7", "盐"}};
    }
    void readsWhatWritersWrite() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        // The encoding field names the format the reader recognised, for display with the import.
        const ProductImport::Read read = ProductImport::ReadSheet(bytes);
        QVERIFY2(read.sheet, qPrintable(read.problem));
        QCOMPARE(read.encoding, QStringLiteral("Excel 工作簿"));
        QCOMPARE(read.sheet->headers, headers);
        QCOMPARE(read.sheet->rows, rows);
    }

    // A workbook libxlsxwriter writes, with shared strings and, in its low-memory mode, inline strings.
    void readsLibxlsxwriter_data() {
        // In constant-memory mode libxlsxwriter writes inline strings instead of shared strings.
        QTest::addColumn<bool>("constantMemory");
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings") << true;
    }
    void readsLibxlsxwriter() {
        QFETCH(bool, constantMemory);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("written.xlsx")));
        lxw_workbook_options options{};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "商品");
        lxw_format* dateFormat = workbook_add_format(book);
        format_set_num_format(dateFormat, "yyyy-mm-dd");
        worksheet_write_string(sheet, 0, 0, "编号", nullptr);
        worksheet_write_string(sheet, 0, 1, "名称", nullptr);
        worksheet_write_string(sheet, 0, 2, "日期", nullptr);
        // A 13-digit barcode stored as a double must come back as "6901234567890", with no
        // exponent and no ".0".
        worksheet_write_number(sheet, 1, 0, 6901234567890.0, nullptr);
        worksheet_write_string(sheet, 1, 1, "酱油 500ml", nullptr);
        // The fields are year, month, day, hour, minute and second. With the yyyy-mm-dd format the
        // cell reads back as "2026-12-13".
        lxw_datetime day{2026, 12, 13, 0, 0, 0};
        worksheet_write_datetime(sheet, 1, 2, &day, dateFormat);
        // The file is written only by workbook_close, so it is read after this.
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ProductImport::Read read = ProductImport::ReadSheet(file.readAll());
        QVERIFY2(read.sheet, qPrintable(read.problem));
        QCOMPARE(read.sheet->headers, (QStringList{"编号", "名称", "日期"}));
        QCOMPARE(read.sheet->rows, (QList<QStringList>{{"6901234567890", "酱油 500ml", "2026-12-13"}}));
    }

    // A workbook LibreOffice Calc saves, from a sheet it reads as numbers, text and a date.
    void readsLibreOfficeWorkbooks() {
        if (LibreOffice::Executable().isEmpty())
            QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("商品.csv"));
        QFile sheet(csv);
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(QStringLiteral("条码,名称,单价,库存,进货日期\n"
                                   "6901234567890,可口可乐330ml,3.5,24,2026-12-13\n"
                                   "A-17,\"酱油, 生抽\",12,0.5,2026-01-02\n")
                        .toUtf8());
        sheet.close();
        // The filter name after "xlsx:" picks the .xlsx export. The CSV import options are the
        // same as in the table export test.
        const QString failed = LibreOffice::Convert(csv, QStringLiteral("xlsx:Calc MS Excel 2007 XML"), dir.path(),
                                                    {QStringLiteral("--infilter=CSV:44,34,76,1")});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QFile workbook(dir.filePath(QStringLiteral("商品.xlsx")));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        const ProductImport::Read read = ProductImport::ReadSheet(workbook.readAll());
        QVERIFY2(read.sheet, qPrintable(read.problem));
        QCOMPARE(read.sheet->headers, (QStringList{"条码", "名称", "单价", "库存", "进货日期"}));
        // 3.5 and 0.5 must come back without extra digits, the quoted "酱油, 生抽" as one cell, and
        // the date text as written.
        QCOMPARE(read.sheet->rows, (QList<QStringList>{{"6901234567890", "可口可乐330ml", "3.5", "24", "2026-12-13"},
                                                       {"A-17", "酱油, 生抽", "12", "0.5", "2026-01-02"}}));
    }

    // Each row must be refused with a message containing the expected text, including the size cap
    // for inputs whose content grows past 64 MB.
    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QString notWorkbook = QStringLiteral("这不是 Excel 工作簿");
        const QByteArray good = zipOf(bookOf());
        QTest::newRow("a renamed .xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, '\0')
                                        << QStringLiteral("旧版 Excel（.xls）");
        QTest::newRow("a zip's mark and nothing after")
            << QByteArray("PK\x03\x04") + QByteArray(40, 'x') << notWorkbook;
        // Half the archive loses its end, where a zip's central directory lies.
        QTest::newRow("cut in half") << good.left(good.size() / 2) << notWorkbook;
        QByteArray bitten = good;
        const qsizetype sheetAt = bitten.indexOf("xl/worksheets/sheet1.xml"); // its local header, then its data
        bitten[sheetAt + 100] = char(bitten[sheetAt + 100] ^ 0x55);           // inside the sheet's deflated bytes
        QTest::newRow("a part's bytes damaged") << bitten << notWorkbook;
        QTest::newRow("a zip that is no workbook") << zipOf({{"word/document.xml", "<w/>"}}) << notWorkbook;
        // A workbook part with no sheet entries has nothing to read.
        QTest::newRow("a workbook without sheets")
            << zipOf(replaced(bookOf(), "xl/workbook.xml", "<workbook><sheets/></workbook>")) << notWorkbook;
        // The trailing "<<<" makes the sheet's XML malformed after one good row.
        QTest::newRow("a sheet that is not XML") << zipOf(bookOf("<row><c><v>1</v></c></row><<<")) << notWorkbook;
        // 70 MB of zeros deflate to some 70 KB: inflating is stopped at the cap, whatever the header says.
        QTest::newRow("a zip bomb") << zipOf(replaced(bookOf(), "xl/sharedStrings.xml", QByteArray(70 << 20, '0')))
                                    << QStringLiteral("超过 64 MB");
        // kRows is repeated about 70 MiB / strlen(kRows) times, so the sheet passes the cap
        // through its rows and not through one long string.
        QByteArray hugeSheet = sheetOf(QByteArray(kRows).repeated((70 << 20) / int(qstrlen(kRows))));
        QTest::newRow("a sheet far beyond a catalogue")
            << zipOf(replaced(bookOf(), "xl/worksheets/sheet1.xml", hugeSheet)) << QStringLiteral("超过 64 MB");
        // A single empty row leaves neither headers nor data.
        QTest::newRow("no rows at all") << zipOf(bookOf("<row/>")) << QStringLiteral("没有可导入的内容");
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const ProductImport::Read read = ProductImport::ReadSheet(bytes);
        QVERIFY(!read.sheet);
        QVERIFY2(read.problem.contains(problem), qPrintable(read.problem));
    }
};

// QTEST_GUILESS_MAIN: reading needs no widgets.
QTEST_GUILESS_MAIN(TestXlsxRead)
#include "tst_xlsxread.moc"
