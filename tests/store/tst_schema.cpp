/*
 * Tests how a new shop file is made, in two ways: Schema::CreateDatabaseFile called in process,
 * and the XSSJ_NEWDB tool run as a child process through runNewDb. rawRecords reads with plain
 * SQL, so its checks see the stored hex-and-tag form. SqliteDB, SqliteTable and readPlain read
 * through the program's own cursor and decoding. The tests cover the table layout, refusal to
 * write over an existing file or a link, file modes, the walk-in customer and the demo data.
 */
#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "support/OtherAccount.h"
#include "util/TextForms.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Every value of a table as the file holds it, read with plain SQL.
QList<QStringList> rawRecords(const QString& path, const QString& table, int* nonText = nullptr) {
    // The open result is not checked. When the file cannot be read, the prepare fails and an empty
    // list is returned.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QList<QStringList> out;
    QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList record;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // nonText counts every value whose storage class is not text, NULLs included.
                // Callers can share one counter across tables.
                if (nonText && sqlite3_column_type(stmt, i) != SQLITE_TEXT)
                    ++*nonText;
                record << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            }
            out << record;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Returns an empty list when the file or the table fails to open, which never equals a non-empty
// field list.
QStringList columnNames(const QString& path, const QString& table) {
    SqliteDB db;
    SqliteTable t;
    if (!db.Open(path) || !t.Open(table, db))
        return {};
    return t.columns();
}

// Waits up to 60 seconds. Standard error comes before standard output in the captured text. An
// abnormal end gives -1, so it cannot be taken for an exit code.
int runNewDb(const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.start(QStringLiteral(XSSJ_NEWDB), args);
    p.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void newFileHasSevenTablesAndOneSettingsRecord() {
        QString path = dir.filePath(QStringLiteral("new.db"));
        QVERIFY(Schema::CreateDatabaseFile(path));
        for (const Tables::Definition& table : Tables::all())
            QCOMPARE(columnNames(path, table.name), table.fields);
        QList<QStringList> settings = rawRecords(path, Tables::kSettings);
        QCOMPARE(settings.size(), 1);
        // Every field of the single settings record equals the key tag alone, which is how an
        // empty text is stored.
        for (const QString& value : settings[0])
            QCOMPARE(value, FieldCodec::keyTag());
        for (const QString& table : {Tables::kProducts, Tables::kSales, Tables::kCustomers})
            QCOMPARE(rawRecords(path, table).size(), 0);
    }

    void existingFileIsNeverOverwritten() {
        QString path = dir.filePath(QStringLiteral("existing.db"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        QString error;
        // A non-database file at the name must be refused with a non-empty error, and its bytes
        // must be unchanged.
        QVERIFY(!Schema::CreateDatabaseFile(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }

    // A name held by a link is refused like a file, wherever the link points,
    // and nothing is written through it.
    void aLinkAtTheNameIsNeverFollowed_data() {
        // Both a link to an existing file and a dangling link must be refused as names already
        // taken.
        QTest::addColumn<bool>("victimExists");
        QTest::newRow("to an existing file") << true;
        QTest::newRow("dangling") << false;
    }
    void aLinkAtTheNameIsNeverFollowed() {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need privileges on Windows");
#else
        QFETCH(bool, victimExists);
        QTemporaryDir here;
        const QString victim = here.filePath(QStringLiteral("authorized_keys"));
        if (victimExists) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ssh-ed25519 AAAA owner");
        }
        const QString path = here.filePath(QStringLiteral("xssj.db"));
        QVERIFY(QFile::link(victim, path));
        QString error;
        QVERIFY(!Schema::CreateDatabaseFile(path, &error));
        QVERIFY2(error.contains(QStringLiteral("文件已存在")), qPrintable(error));
        // A dangling link's target must still not exist afterwards, so nothing was created through
        // the link.
        QCOMPARE(QFile::exists(victim), victimExists);
        if (victimExists) {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("ssh-ed25519 AAAA owner"));
        }
        // QDir::System is what makes a dangling link show up in the listing. Only the link, plus
        // the victim when it existed, may remain: 2 or 1 entries.
        QCOMPARE(QDir(here.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), victimExists ? 2 : 1);
#endif
    }

    // The earlier installation's shared folder: another account plants xssj.db
    // as a link before root runs the tool there.
    void theToolAsRootIgnoresALinkAnotherAccountPlanted() {
        if (!OtherAccount::available())
            QSKIP(OtherAccount::kUnavailable);
        QTemporaryDir here;
        const QString shared = OtherAccount::sharedFolderIn(here.path());
        QVERIFY(!shared.isEmpty());
        const QString victim = here.filePath(QStringLiteral("shadow"));
        const QString path = QDir(shared).filePath(QStringLiteral("xssj.db"));
        QCOMPARE(OtherAccount::run({QStringLiteral("ln"), QStringLiteral("-s"), victim, path}), 0);
        QString output;
        // The tool must exit with 1 and report 文件已存在. The victim path must not exist afterwards,
        // and the link must still be a link.
        QCOMPARE(runNewDb({path}, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("文件已存在")), qPrintable(output));
        QVERIFY(!QFile::exists(victim));
        QVERIFY(QFileInfo(path).isSymLink());
    }

    void theNewFileIsTheMakersAlone() {
#ifdef Q_OS_WIN
        QSKIP("file modes are a POSIX matter");
#else
        const QString path = dir.filePath(QStringLiteral("private.db"));
        QCOMPARE(runNewDb({path}), 0);
        // The User flags describe the current user's access and are masked off. What remains must
        // be exactly owner read and write, with no execute, group or other bits.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
#endif
    }

    void unwritablePlaceLeavesNoFile() {
        QString path = dir.filePath(QStringLiteral("no/such/folder/xssj.db"));
        QString error;
        QVERIFY(!Schema::CreateDatabaseFile(path, &error));
        // The parent folders do not exist, so creation fails and no file may appear.
        QVERIFY(!QFile::exists(path));
    }

    void toolRefusesToOverwrite() {
        QString path = dir.filePath(QStringLiteral("tool.db"));
        QCOMPARE(runNewDb({path}), 0);
        QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QString output;
        // Asking again for the same path, even with --demo, must exit with 1 and name the path,
        // leaving the file's bytes unchanged. Running with no arguments must exit with 2.
        QCOMPARE(runNewDb({path, QStringLiteral("--demo")}, &output), 1);
        QVERIFY2(output.contains(path), qPrintable(output));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(runNewDb({}), 2);
    }

    // Every shop the tool makes has somebody to sell to: the walk-in customer,
    // first, in the category "默认", with nothing prepaid.
    void theToolMakesAWalkInCustomer_data() {
        QTest::addColumn<bool>("demo");
        QTest::newRow("new shop") << false;
        QTest::newRow("demo shop") << true;
    }
    void theToolMakesAWalkInCustomer() {
        QFETCH(bool, demo);
        QTemporaryDir here;
        const QString path = here.filePath(QStringLiteral("xssj.db"));
        QStringList args{path};
        if (demo)
            args << QStringLiteral("--demo");
        QCOMPARE(runNewDb(args), 0);
        SqliteDB db;
        SqliteTable customers, categories;
        QVERIFY(db.Open(path));
        QVERIFY(customers.Open(Tables::kCustomers, db));
        QVERIFY(categories.Open(Tables::kCustomerCategories, db));
        // There is more than one customer only in the demo shop.
        QCOMPARE(customers.RecordCount() > 1, demo);
        customers.GoFirst();
        QStringList walkIn;
        // The first customer's fields are read in Tables::fieldsOf order and compared with the
        // walk-in values.
        for (const QString& field : Tables::fieldsOf(Tables::kCustomers))
            walkIn << readPlain(customers, field);
        QCOMPARE(walkIn, QStringList({"散客", "默认", "假", "", "", "0", "0", ""}));
        categories.GoFirst();
        QCOMPARE(readPlain(categories, Tables::fieldsOf(Tables::kCustomerCategories).first()), QStringLiteral("默认"));
        int walkIns = 0;
        // Records are numbered from 1, so the loop runs while RecordNumber() has not passed
        // RecordCount(). 散客 must be found exactly once.
        for (customers.GoFirst(); customers.RecordNumber() <= customers.RecordCount(); customers.Skip())
            walkIns += readPlain(customers, QStringLiteral("客户名称")) == QStringLiteral("散客");
        QCOMPARE(walkIns, 1);
    }

    void demoShopIsStoredAsTheProgramStoresIt() {
        QString path = dir.filePath(QStringLiteral("demo.db"));
        QCOMPARE(runNewDb({path, QStringLiteral("--demo")}), 0);
        int nonText = 0;
        const QString tag = FieldCodec::keyTag();
        for (const Tables::Definition& table : Tables::all()) {
            for (const QStringList& record : rawRecords(path, table.name, &nonText))
                for (const QString& value : record)
                    QVERIFY2(value.endsWith(tag), qPrintable(table.name + ": " + value));
        }
        // The counter covers all tables, so a single non-text value anywhere fails the test.
        QCOMPARE(nonText, 0);

        SqliteDB db;
        SqliteTable products;
        QVERIFY(db.Open(path));
        QVERIFY(products.Open(Tables::kProducts, db));
        QVERIFY(products.RecordCount() >= 5);
        bool unlimited = false, negative = false;
        for (products.GoFirst(); products.RecordNumber() <= products.RecordCount(); products.Skip()) {
            // At least one product must have 数量 "*999999*" with 无限 真, and at least one must have
            // 负数 真.
            if (readPlain(products, QStringLiteral("数量")) == QStringLiteral("*999999*")) {
                QCOMPARE(readPlain(products, QStringLiteral("无限")), QStringLiteral("真"));
                unlimited = true;
            }
            negative |= readPlain(products, QStringLiteral("负数")) == QStringLiteral("真");
        }
        QVERIFY(unlimited);
        QVERIFY(negative);

        SqliteTable sales;
        QVERIFY(sales.Open(Tables::kSales, db));
        QSet<QString> methods;
        for (sales.GoFirst(); sales.RecordNumber() <= sales.RecordCount(); sales.Skip()) {
            methods << readPlain(sales, QStringLiteral("方式"));
            bool valid = false;
            TextForms::toDateTime(readPlain(sales, QStringLiteral("日期")), &valid);
            QVERIFY(valid);
            double amount = TextForms::toNumber(readPlain(sales, QStringLiteral("单价"))) *
                            TextForms::toNumber(readPlain(sales, QStringLiteral("数量")));
            // For each sale, 金额 must be the number text of 单价 × 数量. For example, 单价 2.5 and 数量 4
            // must give numberText(10).
            QCOMPARE(readPlain(sales, QStringLiteral("金额")), TextForms::numberText(amount));
        }
        // The payment methods must be exactly these three, each used at least once.
        QCOMPARE(methods, QSet<QString>({"已结", "记账", "代扣"}));

        // Balances: top-ups minus what was deducted.
        SqliteTable customers;
        QVERIFY(customers.Open(Tables::kCustomers, db));
        int withBalance = 0;
        for (customers.GoFirst(); customers.RecordNumber() <= customers.RecordCount(); customers.Skip())
            if (TextForms::isPositive(TextForms::toNumber(readPlain(customers, QStringLiteral("剩余金额")))))
                ++withBalance;
        // At least two customers must have a positive 剩余金额.
        QVERIFY(withBalance >= 2);
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
