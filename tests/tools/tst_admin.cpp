// xssj-admin run as a scheduler runs it, a process of its own on a shop's
// file: its exit codes, what it says, what it stores, and the mark beside
// xssj.db that keeps it from writing while the program has the shop open.

#include "support/StoreFixture.h"

#include "domain/shop/ShopLock.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// The tool's exit code, which is -1 when it did not finish in time or did not exit normally, and
// the text it wrote to each stream.
struct Run {
    int code = -1;
    QString out, err;
};

Run admin(const QString& database, const QStringList& args) {
    QProcess process;
    // XSSJ_ADMIN holds the tool's path. Every call names the database first, so {"check"} runs as
    // "--db <path> check".
    process.start(QStringLiteral(XSSJ_ADMIN), QStringList{QStringLiteral("--db"), database} + args);
    Run run;
    // Waits up to two minutes; a timeout leaves the code at -1 and both outputs empty.
    if (!process.waitForFinished(120000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString besideShop(const StoreFixture& shop, const QString& name) {
    // A path in the same folder as the shop's database file.
    return QFileInfo(shop.databasePath()).dir().filePath(name);
}

QString written(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // If the file cannot be opened nothing is written, but the path is still returned for the tool
    // to fail on.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

const QByteArray kCatalogue = QStringLiteral("条码,商品名称,类别,零售价,库存数量\r\n"
                                             "6901,可乐,饮料,3.5,24\r\n"
                                             "6902,雪碧,饮料,六元,12\r\n")
                                  .toUtf8();

void addSale(StoreFixture& shop, const QString& date, const QString& customer) {
    // One settled sale of two units of the first catalogue product at 3.5 each, 7 in all; only the
    // date and the customer vary.
    shop.add(Tables::kSales,
             SaleRecord{date, customer, QStringLiteral("6901"), QStringLiteral("可乐"), QStringLiteral("3.5"),
                        QStringLiteral("2"), QStringLiteral("7"), QString(), QStringLiteral("已结")}
                 .texts());
}

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT

private slots:
    void importProducts() {
        StoreFixture shop;
        // The fixture's own store is closed first, so the tool finds the shop not held by the
        // program.
        shop.store.CloseAll();
        const QString sheet = written(besideShop(shop, QStringLiteral("p.csv")), kCatalogue);
        const Run run = admin(shop.databasePath(), {QStringLiteral("import-products"), sheet});
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(QStringLiteral("第 3 行 6902 跳过：单价不是数字")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("添加 1 个，更新 0 个，跳过 1 行")), qPrintable(run.out));
        // Only the valid row was stored, and the ledger agrees with its stock.
        QCOMPARE(shop.storedField(Tables::kProducts, QStringLiteral("名称")), QStringList{QStringLiteral("可乐")});
        verifyLedgerAddsUp(shop.store);
        QVERIFY(!QFile::exists(ShopLock::pathFor(shop.databasePath()))); // the mark goes with the tool
    }

    void importRefused_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<bool>("programRuns");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        // Columns: the sheet, whether a lock is taken as the program would take it, the expected
        // exit code (3 when the shop is held, 1 for a sheet that cannot be imported) and text
        // expected on stderr.
        QTest::newRow("the program has the shop open") << kCatalogue << true << 3 << QStringLiteral("正由");
        QTest::newRow("no row can be stored")
            << QStringLiteral("编号,名称,单价\r\n1,,x\r\n").toUtf8() << false << 1 << QStringLiteral("没有可导入的行");
        QTest::newRow("a renamed .xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(512, '\0')
                                        << false << 1 << QStringLiteral("旧版 Excel");
        QTest::newRow("no number column")
            << QStringLiteral("名称,单价\r\n盐,2\r\n").toUtf8() << false << 1 << QStringLiteral("找不到“编号/条码”");
    }
    void importRefused() {
        QFETCH(QByteArray, sheet);
        QFETCH(bool, programRuns);
        QFETCH(int, code);
        QFETCH(QString, said);
        StoreFixture shop;
        shop.store.CloseAll();
        // The lock object exists in every row but is taken only when programRuns, and it is held
        // until the test function returns, so it covers the tool's whole run.
        ShopLock program(shop.databasePath());
        if (programRuns)
            QCOMPARE(program.take(), ShopLock::Outcome::kTaken);
        const QString path = written(besideShop(shop, QStringLiteral("p.csv")), sheet);
        const Run run = admin(shop.databasePath(), {QStringLiteral("import-products"), path});
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        // Whatever the reason for refusing, nothing reaches the products table.
        QVERIFY(shop.stored(Tables::kProducts).isEmpty());
    }

    void exportSales_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow(".csv") << "sales.csv" << 0;
        QTest::newRow(".xlsx") << "sales.xlsx" << 0;
        // A file kind the tool cannot write gives exit code 2, the same code as a malformed
        // command line.
        QTest::newRow("another kind") << "sales.txt" << 2;
    }
    void exportSales() {
        QFETCH(QString, name);
        QFETCH(int, code);
        StoreFixture shop;
        // Four sales: one the day before the range, one on its first day, one in the evening of
        // its last day and one the day after. Only the middle two fall inside --from and --to.
        addSale(shop, QStringLiteral("2026年11月30日"), QStringLiteral("张三"));
        addSale(shop, QStringLiteral("2026年12月1日"), QStringLiteral("李四"));
        addSale(shop, QStringLiteral("2026年12月31日18时0分0秒"), QStringLiteral("王五"));
        addSale(shop, QStringLiteral("2027年1月1日"), QStringLiteral("赵六"));
        shop.store.CloseAll();
        const QString target = besideShop(shop, name);
        const Run run = admin(shop.databasePath(),
                              {QStringLiteral("export-sales"), QStringLiteral("--from"), QStringLiteral("2026-12-01"),
                               QStringLiteral("--to"), QStringLiteral("2026-12-31"), target});
        QCOMPARE(run.code, code);
        if (code != 0)
            return;
        // Exporting two rows shows that both ends of the range count, and that the time on the
        // last day does not push that sale out.
        QVERIFY2(run.out.contains(QStringLiteral("已导出 2 条销售记录")), qPrintable(run.out));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (name.endsWith(QLatin1String(".csv"))) {
            const QString text = QString::fromUtf8(bytes);
            // Exported rows are numbered from 1 in date order and are followed by the date, the
            // customer and the product number.
            QVERIFY(text.contains(QStringLiteral("1,2026年12月1日,李四,6901")));
            QVERIFY(text.contains(QStringLiteral("2,2026年12月31日18时0分0秒,王五")));
            QVERIFY(!text.contains(QStringLiteral("张三")) && !text.contains(QStringLiteral("赵六")));
        } else {
            // For .xlsx only the file's leading bytes are checked.
            QVERIFY(bytes.startsWith("PK\x03\x04"));
        }
    }

    void backup() {
        StoreFixture shop;
        addSale(shop, QStringLiteral("2026年12月1日"), QStringLiteral("李四"));
        shop.store.CloseAll();
        const QString folder = besideShop(shop, QStringLiteral("backups"));
        QCOMPARE(admin(shop.databasePath(), {QStringLiteral("backup"), folder}).code, 1); // no such folder
        // After the refusal the folder is made, and the same command is run again.
        QVERIFY(QDir().mkpath(folder));
        const Run run = admin(shop.databasePath(), {QStringLiteral("backup"), folder});
        QCOMPARE(run.code, 0);
        // There is exactly one copy with the _xssj.db ending, and it holds the one sale.
        const QStringList copies = QDir(folder).entryList({QStringLiteral("*_xssj.db")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readStoredRecords(QDir(folder).filePath(copies[0]), Tables::kSales).size(), 1);
    }

    void check_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("sound") << QString() << 0 << QStringLiteral("库存流水：正常");
        // The damage copies the earliest movement but with a change of 1 and the same stock_after,
        // then points product 6901's last_move at the copy. The newest movement then cannot follow
        // from the one before it, which the tool reports with exit code 4.
        QTest::newRow("a movement that does not follow")
            << QStringLiteral("INSERT INTO xssj_stock_move (product_number, change_qty, stock_after, moved_at, reason) "
                              "SELECT product_number, 1, stock_after, moved_at, reason FROM xssj_stock_move "
                              "WHERE id = (SELECT min(id) FROM xssj_stock_move); "
                              "UPDATE xssj_stock_level SET last_move = (SELECT max(id) FROM xssj_stock_move) "
                              "WHERE product_number = '6901'")
            << 4 << QStringLiteral("与前一条接不上");
    }
    void check() {
        QFETCH(QString, damage);
        QFETCH(int, code);
        QFETCH(QString, said);
        StoreFixture shop;
        // One product with stock 24, given in the products table's field order.
        shop.add(Tables::kProducts,
                 {QStringLiteral("6901"), QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("3.5"),
                  QStringLiteral("否"), QStringLiteral("否"), QStringLiteral("24"), QString()});
        QVERIFY(shop.store.OpenFile()); // the ledger's opening figures
        // Closed again, so the damage and the tool act on a file that no fixture connection holds.
        shop.store.CloseAll();
        if (!damage.isEmpty())
            executeOnFile(shop.databasePath(), damage);
        const Run run = admin(shop.databasePath(), {QStringLiteral("check")});
        QCOMPARE(run.code, code);
        QVERIFY2(run.out.contains(said), qPrintable(run.out));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("an unknown command") << QStringList{"restore"};
        QTest::newRow("dates the wrong way round")
            << QStringList{"export-sales", "--from", "2026-12-31", "--to", "2026-12-01", "x.csv"};
        QTest::newRow("a date that is none")
            << QStringList{"export-sales", "--from", "2026-02-30", "--to", "2026-12-01", "x.csv"};
    }
    void usage() {
        QFETCH(QStringList, args);
        StoreFixture shop;
        shop.store.CloseAll();
        const Run run = admin(shop.databasePath(), args);
        // Every malformed command line, including a reversed range and a date that does not exist,
        // gives exit code 2 and usage text on stderr.
        QCOMPARE(run.code, 2);
        QVERIFY(run.err.contains(QStringLiteral("用法")));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
