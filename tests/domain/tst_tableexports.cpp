// The spreadsheet exports without a window: CSV as a golden file (byte-order
// mark, quoting, formula-like texts, the totals row), and the .xlsx workbook's
// sheet read back from the zip (numbers as numbers, dates as dates, the bold
// header, the totals); both opened by LibreOffice where it is installed.

#include "support/Golden.h"
#include "support/LibreOffice.h"

#include "domain/exports/CsvTableWriter.h"
#include "domain/exports/XlsxTableWriter.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

const QList<QStringList> kRows = {
    {"1", "2024年3月1日", "张三", "A1", "苹果, 红富士", "5", "2", "10", "已结", "说\"好\"的"},
    {"2", "2024年3月2日9时30分", "=HYPERLINK(\"x\")", "B1", "可乐", "3.5", "-1", "-3.5", "记账", "-"},
    {"3", "不是日期", "李四", "C1", "大米\n5kg", "12斤", "1e+015", "", "代扣", "@home"},
};

ExportTable table() {
    using Kind = ExportTable::Kind;
    ExportTable t;
    t.title = QStringLiteral("岚丰销售");
    t.headers = QStringList{"序号", "日期", "客户", "编号", "名称", "单价", "数量", "金额", "方式", "备注"};
    t.kinds = {Kind::Number, Kind::Date,   Kind::Text,   Kind::Text, Kind::Text,
               Kind::Number, Kind::Number, Kind::Number, Kind::Text, Kind::Text};
    t.rows = {int(kRows.size()), 10, [](int row, int column) { return kRows[row][column]; }};
    t.summed = {6, 7};
    return t;
}

#ifndef Q_OS_WIN
int modeOf(const QString& path) {
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
#endif

struct SheetCell {
    QString type; // office:value-type: float, date, string, or empty for an empty cell
    QString text;
};

// The first sheet of a flat OpenDocument spreadsheet, row by row.
QList<QList<SheetCell>> readFlatSheet(const QString& path) {
    QFile file(path);
    QList<QList<SheetCell>> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader xml(&file);
    SheetCell* cell = nullptr;
    bool inParagraph = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table"))
            break;
        if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("text:p"))
            inParagraph = false;
        if (!xml.isStartElement()) {
            if (xml.isCharacters() && cell && inParagraph)
                cell->text += xml.text();
            continue;
        }
        const auto name = xml.qualifiedName();
        if (name == QLatin1String("text:p") && cell) {
            if (!cell->text.isEmpty()) // a cell's paragraphs are its lines
                cell->text += QLatin1Char('\n');
            inParagraph = true;
        }
        if (name == QLatin1String("table:table-row")) {
            rows.append(QList<SheetCell>());
        } else if (name == QLatin1String("table:table-cell") && !rows.isEmpty()) {
            const int repeated = std::max(1, xml.attributes().value("table:number-columns-repeated").toInt());
            for (int r = 0; r < std::min(repeated, 20); ++r)
                rows.last().append({xml.attributes().value("office:value-type").toString(), {}});
            cell = &rows.last().last();
        }
    }
    return rows;
}

} // namespace

class TestTableExports : public QObject {
    Q_OBJECT

private slots:
    void csvAsTheGoldenFile() {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(CsvTableWriter::Write(out, table()));
        QVERIFY(out.data().startsWith("\xEF\xBB\xBF"));
        QCOMPARE(out.data(), Golden(QStringLiteral("export.csv"), out.data()));
    }

    void csvFileIsWrittenWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("岚丰销售.csv"));
        QVERIFY(CsvTableWriter::WriteFile(path, table()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Golden(QStringLiteral("export.csv")));
        QVERIFY(!CsvTableWriter::WriteFile(dir.filePath(QStringLiteral("没有这个文件夹/x.csv")), table()));
    }

    void xlsxHoldsNumbersDatesAndTotals() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("岚丰销售.xlsx"));
        QVERIFY(XlsxTableWriter::WriteFile(path, table()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(4) == "PK\x03\x04");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"岚丰销售.xlsx"})); // no part left behind
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("the workbook is written; its sheet is not read back: unzip is not installed");
        QProcess reader;
        reader.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(reader.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(reader.readAllStandardOutput());
        auto cell = [&sheet](const QString& ref) {
            const qsizetype at = sheet.indexOf(QStringLiteral("<c r=\"%1\"").arg(ref));
            return at < 0 ? QString() : sheet.mid(at, sheet.indexOf(QStringLiteral("</c>"), at) - at + 4);
        };
        // Numbers as numbers; the texts that are none, as typed.
        QVERIFY2(cell("F2").contains("<v>5</v>") && !cell("F2").contains("t=\""), qPrintable(cell("F2")));
        QVERIFY2(cell("G3").contains("<v>-1</v>"), qPrintable(cell("G3")));
        QVERIFY2(cell("F4").contains("t=\"inlineStr\"") && cell("F4").contains("12斤"), qPrintable(cell("F4")));
        // Dates as the spreadsheet's day numbers, shown through a format; one that is no date stays text.
        QVERIFY2(cell("B2").contains("<v>45352</v>") && cell("B2").contains(" s=\""), qPrintable(cell("B2")));
        QVERIFY2(cell("B3").contains("<v>45353.39583333"), qPrintable(cell("B3")));
        QVERIFY2(cell("B4").contains("不是日期"), qPrintable(cell("B4")));
        QVERIFY2(cell("C3").contains("=HYPERLINK") && !cell("C3").contains("<f>"), qPrintable(cell("C3")));
        // The bold header and the totals row (summed through the texts, as the page's totals are: 1e+015).
        QVERIFY2(cell("A1").contains(" s=\"") && cell("A1").contains("序号"), qPrintable(cell("A1")));
        QVERIFY2(cell("A5").contains("合计"), qPrintable(cell("A5")));
        QVERIFY2(cell("G5").contains("<v>1000000000000000</v>"), qPrintable(cell("G5")));
        QVERIFY2(cell("H5").contains("<v>6.5</v>"), qPrintable(cell("H5")));
    }

    // Nothing is dropped without a word: a text longer than a cell holds is cut
    // with the mark and counted, and rows beyond a sheet go on in the next one
    // (header again), the totals after the last row.
    void xlsxLosesNothingSilently() {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("长.xlsx"));
        const QString longRemark = QString(50, QChar(u'长'));
        ExportTable t = table();
        const QList<QStringList> rows = {
            kRows[0], kRows[1], kRows[2], {"4", "", "", "", "", "", "1", "1", "", longRemark}};
        t.rows = {int(rows.size()), 10, [rows](int row, int column) { return rows[row][column]; }};
        const XlsxTableWriter::Outcome outcome = XlsxTableWriter::WriteFile(path, t, Progress::none(), {3, 20});
        QVERIFY(outcome.written);
        QCOMPARE(outcome.cutCells, 1);
        QCOMPARE(outcome.overflowSheets, 2); // 2 rows a sheet after the header: rows 3-4, then the totals
        auto sheet = [&](int n) {
            QProcess reader;
            reader.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)});
            reader.waitForFinished(30000);
            return QString::fromUtf8(reader.readAllStandardOutput());
        };
        QVERIFY(sheet(1).contains(QStringLiteral("苹果, 红富士")));
        const QString second = sheet(2);
        QVERIFY2(second.contains(QStringLiteral("序号")) && second.contains(QStringLiteral("大米")),
                 qPrintable(second));
        QVERIFY2(
            second.contains(QString(20 - XlsxTableWriter::kCutMark.size(), QChar(u'长')) + XlsxTableWriter::kCutMark),
            qPrintable(second));
        QVERIFY2(sheet(3).contains(QStringLiteral("合计")), qPrintable(sheet(3)));
    }

    // An export is a file like any other the account makes: a new one takes
    // the umask, one it replaces keeps its mode.
    void exportsTakeTheModeAFileWouldHave() {
#ifdef Q_OS_WIN
        QSKIP("file modes are a POSIX matter");
#else
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("新.csv"));
        const mode_t previous = ::umask(027);
        const bool written = CsvTableWriter::WriteFile(fresh, table());
        ::umask(previous);
        QVERIFY(written);
        QCOMPARE(modeOf(fresh), 0640);
        const QString kept = dir.filePath(QStringLiteral("私人.xlsx"));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0600) == 0);
        QVERIFY(XlsxTableWriter::WriteFile(kept, table()));
        QCOMPARE(modeOf(kept), 0600);
#endif
    }

    // LibreOffice Calc reads both files as the shop would see them: the
    // Chinese intact, the amounts as numbers it can add up, the dates as dates.
    void opensInLibreOffice_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("workbook") << "xlsx";
        QTest::newRow("CSV") << "csv";
    }
    void opensInLibreOffice() {
        QFETCH(QString, kind);
        if (LibreOffice::Executable().isEmpty())
            QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("岚丰销售.") + kind);
        QVERIFY(kind == "csv" ? CsvTableWriter::WriteFile(path, table())
                              : bool(XlsxTableWriter::WriteFile(path, table())));
        // CSV: comma, double quote, UTF-8, from the first line.
        const QStringList options =
            kind == "csv" ? QStringList{QStringLiteral("--infilter=CSV:44,34,76,1")} : QStringList{};
        const QString failed = LibreOffice::Convert(path, QStringLiteral("fods"), dir.path(), options);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QList<QList<SheetCell>> rows = readFlatSheet(dir.filePath(QStringLiteral("岚丰销售.fods")));
        QVERIFY(rows.size() >= 5); // a workbook may bring empty rows after the table
        auto at = [&rows](int row, int column) { return rows.value(row).value(column); };
        QCOMPARE(at(0, 2).text, QStringLiteral("客户"));
        QCOMPARE(at(1, 4).text, QStringLiteral("苹果, 红富士"));
        // Never run as a formula (LibreOffice shows the CSV's guarding apostrophe, Excel hides it).
        QCOMPARE(at(2, 2).type, QStringLiteral("string"));
        QVERIFY2(at(2, 2).text.endsWith(QStringLiteral("=HYPERLINK(\"x\")")), qPrintable(at(2, 2).text));
        QCOMPARE(at(3, 4).text, QStringLiteral("大米\n5kg"));
        for (int row : {1, 2})
            for (int column : {5, 6, 7})
                QVERIFY2(at(row, column).type == "float",
                         qPrintable(QStringLiteral("%1,%2: %3").arg(row).arg(column).arg(at(row, column).type)));
        QCOMPARE(at(3, 5).type, QStringLiteral("string")); // 12斤
        QCOMPARE(at(4, 0).text, QStringLiteral("合计"));
        QCOMPARE(at(4, 7).type, QStringLiteral("float"));
        QCOMPARE(at(4, 7).text, QStringLiteral("6.5"));
        if (kind == "xlsx") {
            QCOMPARE(at(1, 1).type, QStringLiteral("date"));
            QCOMPARE(at(1, 1).text, QStringLiteral("2024年3月1日"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTableExports)
#include "tst_tableexports.moc"
