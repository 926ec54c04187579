// Bringing a catalogue in from a CSV file without a window: the encodings
// Chinese Excel and others write, quoted fields, the columns guessed from the
// headers, every row's problem in the preview, and the import stored in one
// transaction with its stock in the ledger, its categories, costs and limits.

#include "support/StoreFixture.h"

#include "domain/imports/ProductImport.h"
#include "domain/stock/LowStock.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"
#include "util/CodePage936.h"

#include <QTest>

using ProductImport::Row;

namespace {

// The header row uses another program's column names, lines end in CR LF, and the second row
// quotes a name containing a comma and leaves its cost and limit empty.
const QString kSheet = QStringLiteral("条码,商品名称,类别,零售价,库存数量,进价,库存下限\r\n"
                                      "6901,可乐,饮料,3.5,24,2.1,6\r\n"
                                      "6902,\"雪碧, 大瓶\",饮料,6,12,,\r\n");

// A failed read has no sheet, and this returns an empty list for it instead of dereferencing it. A
// failed read therefore fails the comparison rather than crashing.
QList<QStringList> rowsOf(const ProductImport::Read& read) {
    return read.sheet ? read.sheet->rows : QList<QStringList>{};
}

// The flag that encode fills in is not checked here.
QByteArray gbk(const QString& text) {
    bool all = false;
    return CodePage936::encode(text, &all);
}

} // namespace

class TestProductImport : public QObject {
    Q_OBJECT

private slots:
    // The same sheet in different encodings and line endings. Each should give the same rows,
    // together with the encoding name that ReadCsv reports.
    void readCsv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-8") << kSheet.toUtf8() << "UTF-8";
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + kSheet.toUtf8() << "UTF-8（带 BOM）";
        QTest::newRow("GBK") << gbk(kSheet) << "GBK";
        QTest::newRow("line feeds only") << QString(kSheet).replace("\r\n", "\n").toUtf8() << "UTF-8";
    }
    void readCsv() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        const ProductImport::Read read = ProductImport::ReadCsv(bytes);
        QVERIFY2(read.sheet, qPrintable(read.problem));
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(read.sheet->headers.first(), QStringLiteral("条码"));
        QCOMPARE(rowsOf(read), (QList<QStringList>{{"6901", "可乐", "饮料", "3.5", "24", "2.1", "6"},
                                                   {"6902", "雪碧, 大瓶", "饮料", "6", "12", "", ""}}));
    }

    void quotedFields() {
        // A doubled quote becomes one quote, and a line break inside quotes stays in the field.
        // The empty line and the line holding only a comma give no row, so only two rows remain.
        const ProductImport::Read read =
            ProductImport::ReadCsv(QStringLiteral("编号,名称\n\"A1\",\"说\"\"好\"\"的\n第二行\"\n\n,\nB2,梨").toUtf8());
        QCOMPARE(rowsOf(read), (QList<QStringList>{{"A1", "说\"好\"的\n第二行"}, {"B2", "梨"}}));
    }

    void unreadable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Whitespace and a line break alone count as an empty file.
        QTest::newRow("empty") << QByteArray("  \r\n") << "文件是空的，没有可导入的内容。";
        QTest::newRow("a renamed .xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0", 11)
                                        << "这不是 CSV 文本文件（可能是改了扩展名的 Excel 文件），请在 Excel 里另存为 "
                                           "CSV 或 .xlsx 后再导入。";
        QTest::newRow("neither encoding")
            << QByteArray("\xC0\xC1,\x81\x20\n") << "文件既不是 UTF-8 也不是 GBK 编码的文本，无法读取。";
    }
    void unreadable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const ProductImport::Read read = ProductImport::ReadCsv(bytes);
        QVERIFY(!read.sheet);
        QCOMPARE(read.problem, problem);
    }

    // Each expected list gives, in this order, the header index for number, name, category, price,
    // stock, cost and lower limit, with -1 where no header matched.
    void guessColumns_data() {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("the program's own names")
            << QStringList{"编号", "分类", "名称", "单价", "数量"} << QList<int>{0, 2, 1, 3, 4, -1, -1};
        QTest::newRow("another program's")
            << QStringList{"条码", "商品名称", "类别", "零售价", "库存数量", "进价", "库存下限"}
            << QList<int>{0, 1, 2, 3, 4, 5, 6};
        // A trailing space or extra words around a known name still match. 库存下限（件） is taken as the
        // limit (index 1), not the stock, even though it contains 库存; 当前库存 at index 2 becomes the
        // stock.
        QTest::newRow("names within headers") << QStringList{"商品条码 ", "库存下限（件）", "当前库存", "备注", "品名"}
                                              << QList<int>{0, 4, -1, -1, 2, -1, 1};
    }
    void guessColumns() {
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, columns);
        const std::vector<int> guessed = ProductImport::GuessColumns(headers);
        QCOMPARE(QList<int>(guessed.begin(), guessed.end()), columns);
    }

    // Each row's problem, and what an existing number does.
    void rowProblems_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("problem");
        // Each row is one CSV line under the header 编号,名称,分类,单价,库存,成本,下限. The action is an add, a
        // skip or an update, and the problem is empty when the row is accepted.
        QTest::newRow("new") << "C3,橙,水果,4,10,," << false << "添加"
                             << "";
        QTest::newRow("in the catalogue, skipped") << "A1,苹果,水果,6,,," << false << "跳过"
                                                   << "商品信息里已有这个编号，按选择跳过";
        // The lowercase a1 finds the stored A1 and, with update chosen, is updated. The number
        // therefore matches regardless of case.
        QTest::newRow("in the catalogue, updated") << "a1,苹果,水果,6,,," << true << "更新"
                                                   << "";
        QTest::newRow("no number") << ",橙,水果,4,10,," << true << "跳过"
                                   << "编号为空";
        QTest::newRow("a number in Chinese") << "橙子,橙,水果,4,10,," << true << "跳过"
                                             << "编号不能有汉字";
        QTest::newRow("no name") << "C3,,水果,4,10,," << true << "跳过"
                                 << "名称为空";
        QTest::newRow("another product's name") << "C3,梨,水果,4,10,," << true << "跳过"
                                                << "名称与商品信息里的“B2”重复";
        QTest::newRow("a price that is no number") << "C3,橙,水果,四元,10,," << true << "跳过"
                                                   << "单价不是数字";
        // A negative price reports the same problem as a price that is not a number; the same
        // holds for a negative limit below.
        QTest::newRow("a price below zero") << "C3,橙,水果,-4,10,," << true << "跳过"
                                            << "单价不是数字";
        QTest::newRow("a stock that is no number") << "C3,橙,水果,4,很多,," << true << "跳过"
                                                   << "库存不是数字";
        // "inf" parses as a number in many readers, yet it is refused as a cost.
        QTest::newRow("a cost that is no number") << "C3,橙,水果,4,10,inf," << true << "跳过"
                                                  << "成本不是数字";
        QTest::newRow("a limit below zero") << "C3,橙,水果,4,10,,-1" << true << "跳过"
                                            << "下限不是数字";
    }
    void rowProblems() {
        QFETCH(QString, line);
        QFETCH(bool, update);
        QFETCH(QString, action);
        QFETCH(QString, problem);
        // A1 (苹果) and B2 (梨) are in the catalogue before each row, so the checks for an existing
        // number and an existing name have something to hit.
        StoreFixture shop;
        ProductCatalogue::Add(shop.store, {"A1", "水果", "苹果", "5", "假", "假", "10", ""});
        ProductCatalogue::Add(shop.store, {"B2", "水果", "梨", "4", "假", "假", "3", ""});
        const ProductImport::Read read =
            ProductImport::ReadCsv((QStringLiteral("编号,名称,分类,单价,库存,成本,下限\n") + line).toUtf8());
        const ProductImport::Plan plan =
            ProductImport::Preview(shop.store, *read.sheet, ProductImport::GuessColumns(read.sheet->headers), update);
        QCOMPARE(plan.rows.size(), size_t(1));
        // The action and the problem are read from positions 1 and 9 of the row's preview texts.
        const QStringList texts = ProductImport::RowTexts(plan.rows[0]);
        QCOMPARE(texts[1], action);
        QCOMPARE(texts[9], problem);
    }

    void duplicatesWithinTheFile() {
        StoreFixture shop;
        // Rows are counted with the header as row 1. C3 repeats the number of row 2, and D4
        // repeats its name 橙, so only the first C3 is added.
        const ProductImport::Read read =
            ProductImport::ReadCsv(QStringLiteral("编号,名称,单价\nC3,橙,4\nC3,柑,4\nD4,橙,4\n").toUtf8());
        const ProductImport::Plan plan =
            ProductImport::Preview(shop.store, *read.sheet, ProductImport::GuessColumns(read.sheet->headers), true);
        QCOMPARE(plan.rows[1].problem, QStringLiteral("编号与第 2 行重复"));
        QCOMPARE(plan.rows[2].problem, QStringLiteral("名称与第 2 行重复"));
        QCOMPARE(plan.adds, 1);
        // With no category column, the added product falls under 未分类, which is the only new
        // category.
        QCOMPARE(plan.newCategories, QStringList{"未分类"});
    }

    // One import: two new products in a new category, one updated; stock
    // moves in the ledger, costs and lower limits kept, the skipped row not stored.
    void stored() {
        StoreFixture shop;
        ProductCatalogue::Add(shop.store, {"A1", "水果", "苹果", "5", "假", "假", "10", "红富士"});
        // 6902 has an empty stock, A1 exists and moves from 10 to 15, and 6903 has no name and is
        // skipped. Two rows share the new category 饮料.
        const ProductImport::Read read = ProductImport::ReadCsv(
            QStringLiteral("条码,名称,类别,售价,库存,进价,下限\n6901,可乐,饮料,3.5,24,2.1,6\n6902,雪碧,饮料,3,,,\n"
                           "A1,苹果,水果,6.5,15,,\n6903,,饮料,3,1,,\n")
                .toUtf8());
        const ProductImport::Plan plan =
            ProductImport::Preview(shop.store, *read.sheet, ProductImport::GuessColumns(read.sheet->headers), true);
        QCOMPARE(plan.adds, 2);
        QCOMPARE(plan.updates, 1);
        QCOMPARE(plan.skips, 1);
        QVERIFY(ProductImport::Apply(shop.store, plan));
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kNumber), (QStringList{"A1", "6901", "6902"}));
        // The empty stock of 6902 is stored as 0.
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kStock), (QStringList{"15", "24", "0"}));
        // An update keeps A1's remark 红富士, because the file has no remark column.
        QCOMPARE(shop.storedField(Tables::kProducts, ProductField::kRemark), (QStringList{"红富士", "", ""}));
        // 饮料 is stored only once, although two imported rows use it.
        QCOMPARE(shop.storedField(Tables::kProductCategories, CategoryField::kName).count("饮料"), 1);
        QCOMPARE(StockLedger::MovesOf(shop.store, "6901").back().reason, QStringLiteral("导入商品"));
        // The ledger records A1's change as the difference from 10 to 15, which is 5.
        QCOMPARE(StockLedger::MovesOf(shop.store, "A1").back().change, std::optional<double>(5));
        shop.store.OpenFile();
        QCOMPARE(shop.store.costs.Cost("6901")->average, std::optional<double>(2.1));
        QCOMPARE(LowStock::LimitsOf(shop.store, "6901").lower, std::optional<double>(6));
        verifyLedgerAddsUp(shop.store);
    }
};

QTEST_GUILESS_MAIN(TestProductImport)
#include "tst_productimport.moc"
