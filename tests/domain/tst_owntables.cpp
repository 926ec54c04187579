// The program's own tables in the shop's file, without a window: made at the
// first open of an existing shop's file (with the ledger's opening figures),
// never half made, refused when a newer program wrote them, carried by a
// restore, and cleared with the table their facts depend on.

#include "support/RawSqlite.h"
#include "support/StoreFixture.h"

#include "domain/backup/Restore.h"
#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "domain/shop/NewShop.h"
#include "domain/shop/ShopSettings.h"
#include "domain/stock/ProductCatalogue.h"
#include "store/BackupInspection.h"
#include "store/FieldCodec.h"
#include "store/OwnTables.h"
#include "store/Tables.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace {

const QString kDate = QStringLiteral("2024年3月1日");

QStringList tableNames(const QString& path) {
    QStringList names;
    for (const QStringList& row :
         RawSqlite::rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        names << row[0];
    return names;
}

// An existing shop's file, as an earlier installation keeps it: the seven tables only.
QString legacyShopIn(const QString& folder) {
    const QString path = copyTemplateInto(folder);
    if (tableNames(path).size() != qsizetype(Tables::all().size()))
        qFatal("the template is not an existing shop's file");
    appendRecord(path, Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "10", ""});
    appendRecord(path, Tables::kProducts, {"B1", "服务", "送货", "3", "真", "假", "*999999*", ""});
    return path;
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QList<QStringList> moves(const QString& path) {
    return RawSqlite::rows(path, QStringLiteral("SELECT product_number, change_qty, stock_after, reason, sale_rowid "
                                                "FROM xssj_stock_move ORDER BY id"));
}

Sale saleOfA1(const QString& quantity) {
    return {kDate,
            QStringLiteral("李四"),
            QStringLiteral("已结"),
            {{"A1", "苹果", "5", quantity, QString::number(5 * quantity.toInt()), QString()}}};
}

// A1 added (10), 3 sold, 1 of them taken back: a movement of each kind and a tie.
void sellAndTakeOneBack(StoreFixture& shop) {
    QCOMPARE(ProductCatalogue::Add(shop.store, {"A1", "水果", "苹果", "5", "假", "假", "10", ""}),
             ProductCatalogue::AddOutcome::Added);
    QCOMPARE(SalesLedger::Checkout(shop.store, saleOfA1("3")).outcome, SalesLedger::CheckoutResult::Done);
    QCOMPARE(Returns::TakeBack(shop.store, saleOfA1("3").records().front(), 1, kDate).outcome, Returns::Result::Done);
}

} // namespace

class TestOwnTables : public QObject {
    Q_OBJECT

private slots:
    void aNewShopHasThem() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("xssj.db"));
        QVERIFY(NewShop::Create(path));
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT version FROM xssj_version")),
                 QList<QStringList>{{QString::number(OwnSchema::kVersion)}});
        for (const OwnSchema::Table& table : OwnSchema::TablesOf(OwnSchema::kVersion))
            QVERIFY2(tableNames(path).contains(table.name), qPrintable(table.name));
    }

    // An existing shop's file gains them at the first open, the seven tables untouched.
    void anExistingShopGainsThemWithOpeningFigures() {
        QTemporaryDir dir;
        const QString path = legacyShopIn(dir.path());
        const QList<QStringList> productsBefore = RawSqlite::rows(path, QStringLiteral("SELECT * FROM 商品信息"));
        ShopStore store(path);
        const OwnTablesReport& report = store.PrepareOwnTables();
        QCOMPARE(report.state, OwnTablesReport::Ready);
        QCOMPARE(report.foundVersion, 0);
        QVERIFY(report.made);
        QCOMPARE(moves(path),
                 (QList<QStringList>{{"A1", "10.0", "10.0", "期初", "NULL"}, {"B1", "NULL", "NULL", "期初", "NULL"}}));
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT * FROM 商品信息")), productsBefore);
        // The opening rule does the same for a file it meets first.
        QTemporaryDir other;
        const QString second = legacyShopIn(other.path());
        ShopStore opened(second);
        QVERIFY(ProductCatalogue::Find(opened, "A1"));
        QCOMPARE(moves(second).size(), 2);
    }

    // A file whose tables an earlier version of the program made (version 1:
    // ledger and ties) gains the later ones at its first open, its rows kept;
    // with something in the way it stays as it was.
    void anEarlierVersionsTablesAreUpgraded_data() {
        QTest::addColumn<bool>("inTheWay");
        QTest::newRow("upgraded") << false;
        QTest::newRow("a table in the way") << true;
    }
    void anEarlierVersionsTablesAreUpgraded() {
        QFETCH(bool, inTheWay);
        QTemporaryDir dir;
        QString path;
        {
            StoreFixture shop;
            sellAndTakeOneBack(shop);
            shop.store.CloseAll();
            path = dir.filePath(QStringLiteral("xssj.db"));
            QVERIFY(QFile::copy(shop.databasePath(), path));
        }
        // Back to what version 1 left: its tables only.
        const std::vector<OwnSchema::Table> first = OwnSchema::TablesOf(1);
        for (const OwnSchema::Table& table : OwnSchema::TablesOf(OwnSchema::kVersion))
            if (std::none_of(first.cbegin(), first.cend(), [&](const auto& t) { return t.name == table.name; }))
                RawSqlite::exec(path, QStringLiteral("DROP TABLE %1").arg(table.name));
        RawSqlite::exec(path, QStringLiteral("UPDATE xssj_version SET version = 1, program = '1.1'"));
        if (inTheWay)
            RawSqlite::exec(path, QStringLiteral("CREATE TABLE xssj_sale_cost (x)"));
        const QList<QStringList> movesBefore = moves(path);
        const QStringList tablesBefore = tableNames(path);

        ShopStore store(path);
        const OwnTablesReport& report = store.PrepareOwnTables();
        QCOMPARE(report.foundVersion, 1);
        if (inTheWay) {
            QCOMPARE(report.state, OwnTablesReport::Failed);
            QCOMPARE(tableNames(path), tablesBefore);
            QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT version FROM xssj_version")),
                     QList<QStringList>{{"1"}});
            return;
        }
        QCOMPARE(report.state, OwnTablesReport::Ready);
        QVERIFY(!report.made);
        QCOMPARE(report.outsideMoves, 0);
        QCOMPARE(moves(path), movesBefore);
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT count(*) FROM xssj_return_link")),
                 QList<QStringList>{{"1"}});
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT version FROM xssj_version")),
                 QList<QStringList>{{QString::number(OwnSchema::kVersion)}});
        for (const OwnSchema::Table& table : OwnSchema::TablesOf(OwnSchema::kVersion))
            QVERIFY2(tableNames(path).contains(table.name), qPrintable(table.name));
        // The sales stored before costs were kept have none: unknown, not zero.
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT count(*) FROM xssj_sale_cost")),
                 QList<QStringList>{{"0"}});
    }

    // Something in the way of a table (a crafted file's): nothing of them is made, and nothing is written.
    void theyAreNeverHalfMade() {
        QTemporaryDir dir;
        const QString path = legacyShopIn(dir.path());
        RawSqlite::exec(path, QStringLiteral("CREATE TABLE xssj_return_link (x)"));
        const QStringList before = tableNames(path);
        ShopStore store(path);
        QCOMPARE(store.PrepareOwnTables().state, OwnTablesReport::Failed);
        QCOMPARE(tableNames(path), before);
        // Nothing is stored without the ledger beside it.
        QCOMPARE(SalesLedger::Checkout(store, saleOfA1("1")).outcome, SalesLedger::CheckoutResult::Failed);
        QCOMPARE(RawSqlite::rows(path, QStringLiteral("SELECT count(*) FROM 销售记录")), QList<QStringList>{{"0"}});
    }

    // A newer program's tables: never downgraded, never written, the version named.
    void aNewerProgramsFileIsRefused() {
        QTemporaryDir dir;
        const QString path = copyTemplateInto(dir.path());
        QCOMPARE(ShopStore(path).PrepareOwnTables().state, OwnTablesReport::Ready);
        RawSqlite::exec(
            path, QStringLiteral("UPDATE xssj_version SET version = %1, program = '9.0'").arg(OwnSchema::kVersion + 1));
        const QByteArray before = digestOf(path);
        ShopStore store(path);
        const OwnTablesReport& report = store.PrepareOwnTables();
        QCOMPARE(report.state, OwnTablesReport::Newer);
        QCOMPARE(report.foundVersion, OwnSchema::kVersion + 1);
        QCOMPARE(report.program, QStringLiteral("9.0"));
        QCOMPARE(SalesLedger::Checkout(store, saleOfA1("1")).outcome, SalesLedger::CheckoutResult::Failed);
        store.CloseAll();
        QCOMPARE(digestOf(path), before);

        // Nor is it restored.
        QTemporaryDir target;
        StoreFixture shop;
        const BackupInspection check = BackupInspection::Run(path);
        QCOMPARE(check.problem, BackupInspection::NewerOwnTables);
        QCOMPARE(check.ownVersion, OwnSchema::kVersion + 1);
        const QByteArray current = digestOf(shop.databasePath());
        shop.store.CloseAll();
        QCOMPARE(Restore::ReplaceWith(shop.store, path, target.path(), QDateTime::currentDateTime()).outcome,
                 Restore::Outcome::Failed);
        QCOMPARE(digestOf(shop.databasePath()), current);
    }

    // A backup's own tables come across row by row, ids kept, and are named before the restore.
    void aRestoreCarriesThem() {
        StoreFixture backup;
        sellAndTakeOneBack(backup);
        backup.store.CloseAll();
        const auto links = [](const QString& path) {
            return RawSqlite::rows(path, QStringLiteral("SELECT * FROM xssj_return_link ORDER BY id"));
        };

        const BackupInspection check = BackupInspection::Run(backup.databasePath());
        QCOMPARE(check.problem, BackupInspection::None);
        QVERIFY2(check.leftBehind.isEmpty(), qPrintable(check.leftBehind.join(',')));
        QVERIFY(check.ownRecords.contains(qMakePair(QStringLiteral("xssj_stock_move"), 3)));
        QVERIFY(check.ownRecords.contains(qMakePair(QStringLiteral("xssj_return_link"), 1)));

        StoreFixture shop;
        QTemporaryDir folder;
        QCOMPARE(Restore::ReplaceWith(shop.store, backup.databasePath(), folder.path(), QDateTime::currentDateTime())
                     .outcome,
                 Restore::Outcome::Done);
        QCOMPARE(moves(shop.databasePath()), moves(backup.databasePath()));
        QCOMPARE(links(shop.databasePath()), links(backup.databasePath()));
        // The restored tie holds: what is left to return is what it was.
        QCOMPARE(Returns::Returnable(shop.store, saleOfA1("3").records().front()), 2.0);
        QCOMPARE(shop.store.ownTablesReport().state, OwnTablesReport::Ready);
    }

    // Clearing a table clears what the program keeps of its records, in the same transaction.
    void clearingATableClearsItsFacts() {
        StoreFixture shop;
        sellAndTakeOneBack(shop);
        QVERIFY(ShopSettings::ClearTable(shop.store, Tables::kSales));
        shop.store.CloseAll();
        QCOMPARE(RawSqlite::rows(shop.databasePath(), QStringLiteral("SELECT count(*) FROM xssj_return_link")),
                 QList<QStringList>{{"0"}});
        QCOMPARE(RawSqlite::rows(shop.databasePath(),
                                 QStringLiteral("SELECT count(*) FROM xssj_stock_move WHERE sale_rowid IS NOT NULL")),
                 QList<QStringList>{{"0"}});
        // A new sale after the clear takes storage id 1 again: no old tie may point at it.
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOfA1("3")).outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(Returns::Returnable(shop.store, saleOfA1("3").records().front()), 3.0);

        QVERIFY(ShopSettings::ClearTable(shop.store, Tables::kProducts));
        shop.store.CloseAll();
        QCOMPARE(moves(shop.databasePath()), QList<QStringList>{});
    }
};

QTEST_GUILESS_MAIN(TestOwnTables)
#include "tst_owntables.moc"
