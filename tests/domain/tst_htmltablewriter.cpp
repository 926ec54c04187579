// The spreadsheet table as written, byte for byte, against golden files:
// code page 936, CR LF, escaped markup, title and header rows.

#include "support/Golden.h"

#include "domain/exports/HtmlTableWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// Two data rows chosen to show up in the golden bytes: the first has an ampersand and angle
// brackets, so the escaping of markup is visible, and the second has an empty customer cell and a
// full-width space inside a name.
const QList<QStringList> kRows = {
    {"1", "2024-03-15", "张三", "5 & <b>粗</b>", "已结"},
    {"2", "2024-03-16", "", "全角　空格", "记账"},
};

// Each row of kRows holds five cells, which matches the column count of 5 given here. The lambda
// reads straight from kRows, so adding a column means changing both the data and this count.
HtmlTableWriter::Rows rows() {
    return {static_cast<int>(kRows.size()), 5, [](int row, int column) { return kRows[row][column]; }};
}

} // namespace

class TestHtmlTableWriter : public QObject {
    Q_OBJECT

private slots:
    // The two table shapes: one with a title row and a header row, and one with rows only. Each is
    // checked against its own golden file.
    void writesTheGoldenTable_data() {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("goldenFile");
        QTest::newRow("title and header") << QStringList{"序号", "日期", "客户", "名称", "方式"}
                                          << QStringLiteral("岚丰销售") << "table-title-header.xls";
        QTest::newRow("rows only") << QStringList() << QString() << "table-rows-only.xls";
    }
    void writesTheGoldenTable() {
        QFETCH(QStringList, headers);
        QFETCH(QString, title);
        QFETCH(QString, goldenFile);
        // Writing to an in-memory buffer lets the comparison see the exact bytes produced, with no
        // file in between.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(HtmlTableWriter::Write(out, headers, rows(), title));
        // When XSSJ_WRITE_GOLDEN is set, the golden file in the source tree is first overwritten
        // with this output. The comparison below then passes by construction, so set it only to
        // regenerate the golden files.
        if (qEnvironmentVariableIsSet("XSSJ_WRITE_GOLDEN")) {
            QFile file(QStringLiteral(XSSJ_SOURCE_DIR "/tests/data/golden/") + goldenFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(out.data());
        }
        QCOMPARE(out.data(), Golden(goldenFile));
    }

    // A path inside folders that do not exist makes WriteFile return false. A good path then
    // yields the rows-only size, and Hidden is listed so that a leftover side file would also
    // show.
    void aFileThatCannotBeWrittenIsReported() {
        QTemporaryDir dir;
        QVERIFY(!HtmlTableWriter::WriteFile(dir.filePath(QStringLiteral("no/such/folder/x.xls")), {}, rows(), {}));
        const QString path = dir.filePath(QStringLiteral("x.xls"));
        QVERIFY(HtmlTableWriter::WriteFile(path, {}, rows(), {}));
        QCOMPARE(QFileInfo(path).size(), Golden(QStringLiteral("table-rows-only.xls")).size());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"x.xls"}));
    }

    // A write that fails half-way leaves the earlier file as it was, and nothing beside it.
    void aFailedWriteKeepsTheEarlierFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xls"));
        QVERIFY(HtmlTableWriter::WriteFile(path, {}, rows(), {}));
        // One column over 100000 rows, throwing at row 50000, so the write fails halfway through
        // after much has already been written.
        const HtmlTableWriter::Rows failing{100000, 1, [](int row, int) {
                                                if (row == 50000)
                                                    throw std::runtime_error("disk full");
                                                return QStringLiteral("x");
                                            }};
        // The failure leaves WriteFile as the thrown exception, not as a false return.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, HtmlTableWriter::WriteFile(path, {}, failing, {}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Golden(QStringLiteral("table-rows-only.xls")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"x.xls"}));
    }
};

QTEST_GUILESS_MAIN(TestHtmlTableWriter)
#include "tst_htmltablewriter.moc"
