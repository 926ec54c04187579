// Kills the program in the middle of its multi-record changes and checks that
// the file holds each change wholly or not at all.
//
//   crash_harness [--trials-per-op N] [--seed S]
//
// A shop of a few thousand records is made once. Each operation (a 20-line
// checkout in each payment state, a product category rename and delete with
// their products, a top-up, marking 1,500 sales records) first runs to its end
// in a child process, which gives the file as the whole change leaves it.
// Then each trial copies the shop, starts a child that prepares the operation
// through the real controls, says "go" just before the click that makes the
// change, and is killed with SIGKILL after a random wait up to a little past
// the operation's measured length (a restore of a crafted backup among them:
// UTF-16, WAL, a trigger and a view; after a killed restore the program is
// started, which must leave no part file and, when the restore came through,
// a file without code in a new database's form). The file must then pass SQLite's integrity
// check, every stored value must decode and encode back to the same text, and
// every table must equal either the file before the change or the file after
// it. Then, for the longest changes, each trial lets the child run while this
// process takes a backup at a random moment, as a second copy of the program
// would: the backup must pass the integrity check and equal the file before
// or after the change, never a state between. Prints the trials and the
// violations; exits 1 on any violation.
//
//   crash_harness --child OP FOLDER   (the child: runs OP on FOLDER/xssj.db)

#include "support/StoredRecords.h"
#include "support/TestShop.h"

#include "domain/purchases/Suppliers.h"
#include "domain/sales/ReturnLinks.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/StockLedger.h"
#include "store/DatabaseCopy.h"
#include "store/EncodedFields.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"
#include "store/SqlQuery.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

namespace {

const QStringList kOperations = {QStringLiteral("checkout-现款"),   QStringLiteral("checkout-代扣"),
                                 QStringLiteral("checkout-记账"),   QStringLiteral("category-rename"),
                                 QStringLiteral("category-delete"), QStringLiteral("top-up"),
                                 QStringLiteral("mark-settled"),    QStringLiteral("return-代扣"),
                                 QStringLiteral("restore"),         QStringLiteral("restore-crafted"),
                                 QStringLiteral("goods-in"),        QStringLiteral("stock-take"),
                                 QStringLiteral("import"),          QStringLiteral("park")};
// Backups are taken while these run in another process.
const QStringList kWrittenDuringBackup = {QStringLiteral("category-delete"), QStringLiteral("mark-settled")};
const QStringList kTables = {Tables::kSettings,  Tables::kProductCategories,
                             Tables::kProducts,  Tables::kCustomerCategories,
                             Tables::kCustomers, Tables::kTopUps,
                             Tables::kSales};
const QString kClearance = QStringLiteral("清仓");
constexpr int kProducts = 2000;
constexpr int kClearanceProducts = 600;
constexpr int kSales = 4000;
constexpr int kOnAccountSales = 1500;

void say(const QString& text) {
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString productNumber(int n) {
    return QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
}

// ---- the shop -------------------------------------------------------------

bool makeShop(const QString& path) {
    if (!QFile::copy(templateDatabase(), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SqliteDB db;
    if (!db.Open(path))
        return false;
    TransactionGuard transaction(db);
    std::map<QString, SqliteTable> cursors;
    auto add = [&](const QString& table, const QStringList& values) {
        SqliteTable& cursor = cursors[table];
        if (!cursor.IsOpen() && !cursor.Open(table, db))
            return false;
        if (!cursor.BeginAppend())
            return false;
        const QStringList fields = Tables::fieldsOf(table);
        for (int i = 0; i < fields.size() && i < values.size(); ++i)
            writePlain(cursor, fields[i], values[i]);
        return cursor.Update();
    };
    bool ok = transaction.began();
    const QStringList categories = {QStringLiteral("饮料"), kClearance, QStringLiteral("粮油"), QStringLiteral("文具")};
    for (const QString& c : categories)
        ok = ok && add(Tables::kProductCategories, {c});
    for (int n = 0; n < kProducts && ok; ++n) {
        const QString category = n % 3 == 1 && n / 3 < kClearanceProducts ? kClearance : categories[(n % 2) * 2];
        ok = add(Tables::kProducts, {productNumber(n), category, QStringLiteral("商品%1").arg(n),
                                     QString::number(1 + n % 50) + QStringLiteral(".5"), QStringLiteral("假"),
                                     QStringLiteral("假"), QStringLiteral("1000"), QString()});
    }
    for (const char* c : {"零售", "批发"})
        ok = ok && add(Tables::kCustomerCategories, {QString::fromUtf8(c)});
    ok = ok && add(Tables::kCustomers, {"张三", "零售", "真", "138", "东街", "100000", "99000", ""});
    ok = ok && add(Tables::kCustomers, {"王五", "批发", "假", "", "", "0", "0", ""});
    ok = ok && add(Tables::kTopUps, {"2024年1月2日", "张三", "100000", "首次"});
    for (int n = 0; n < kSales && ok; ++n) {
        const bool onAccount = n % 8 < 3 && n / 8 * 3 + n % 8 < kOnAccountSales;
        ok = add(Tables::kSales, {QStringLiteral("2024年3月%1日").arg(1 + n % 14), onAccount ? "王五" : "张三",
                                  productNumber(n % kProducts), QStringLiteral("商品%1").arg(n % kProducts), "2", "1",
                                  "2", QStringLiteral("第%1笔").arg(n), onAccount ? "记账" : "已结"});
    }
    // The one prepaid sale, which the return takes back.
    ok = ok && add(Tables::kSales,
                   {"2024年3月15日", "张三", productNumber(5), "商品5", "6.5", "3", "19.5", "预存购买", "代扣"});
    cursors.clear();
    ok = ok && transaction.commit();
    db.Close();
    // The shop's own tables made, as an installation's first start makes them, and a supplier to buy from.
    ShopStore store(path);
    Supplier supplier{0, QStringLiteral("光明批发"), {}, {}, {}, {}, false};
    return ok && store.PrepareOwnTables().state == OwnTablesReport::Ready &&
           Suppliers::Add(store, supplier) == Suppliers::Outcome::Done;
}

// ---- the child: one operation through the real window ---------------------

void prepareCheckout(TestShop& shop, const QString& method) {
    shop.toolbar(1);
    shop.click(QStringLiteral("按钮35"));
    const QString list = QStringLiteral("超级列表框_销售");
    const QStringList numbers = shop.listColumn(list, 1);
    for (int line = 0; line < 20; ++line) {
        shop.clickListRow(list, numbers.indexOf(productNumber(line * 97)));
        shop.type(QStringLiteral("编辑框_数量"), QString::number(1 + line % 4));
        shop.click(QStringLiteral("按钮2"));
    }
    shop.choose(QStringLiteral("组合框_客户"), QStringLiteral("张三"));
    const QString radio = method == QStringLiteral("现款")   ? QStringLiteral("单选框_现款")
                          : method == QStringLiteral("代扣") ? QStringLiteral("单选框_代扣")
                                                             : QStringLiteral("单选框_记账");
    shop.find<QRadioButton>(radio)->click();
}

void exec(sqlite3* db, const QString& sql) {
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// A backup as a hostile tester hands it over: a new shop's data in a UTF-16
// file of 64 KiB pages, in write-ahead-log mode, with a trigger that would
// empty the products at the first sale and a view.
void makeCraftedBackup(const QString& path) {
    const QString plain = path + QStringLiteral(".plain");
    Schema::CreateDatabaseFile(plain);
    sqlite3* to = nullptr;
    sqlite3_open(path.toUtf8().constData(), &to);
    exec(to, QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    exec(to, QStringLiteral("PRAGMA page_size = 65536"));
    copyTablesInto(plain, to);
    exec(to, QStringLiteral("CREATE TRIGGER 清空商品 AFTER INSERT ON 销售记录 BEGIN DELETE FROM 商品信息; END"));
    exec(to, QStringLiteral("CREATE VIEW 一览 AS SELECT * FROM 商品信息"));
    exec(to, QStringLiteral("PRAGMA journal_mode = WAL"));
    sqlite3_close(to);
    QFile::remove(plain);
}

// Everything up to the click that changes the file; returns that click.
std::function<void()> prepare(TestShop& shop, const QString& op) {
    if (op.startsWith(QStringLiteral("checkout-"))) {
        prepareCheckout(shop, op.section(QLatin1Char('-'), 1));
        return [&shop] { shop.click(QStringLiteral("按钮3")); };
    }
    if (op.startsWith(QStringLiteral("category-"))) {
        shop.toolbar(3);
        shop.clickTreeItem(QStringLiteral("树型框_商品信息"), kClearance);
        if (op == QStringLiteral("category-rename")) {
            shop.type(QStringLiteral("编辑框_商品分类"), QStringLiteral("特价"));
            return [&shop] { shop.click(QStringLiteral("按钮6")); };
        }
        return [&shop] { shop.click(QStringLiteral("按钮7")); };
    }
    if (op == QStringLiteral("top-up")) {
        shop.toolbar(5);
        shop.find<QTabWidget>(QStringLiteral("高级选择夹2"))->setCurrentIndex(1);
        const QString list = QStringLiteral("超级列表框_预存充值");
        shop.find<QDateEdit>(QStringLiteral("日期框_充值"))->setDate(QDate(2024, 3, 1));
        shop.clickListRow(list, shop.listColumn(list, 1).indexOf(QStringLiteral("张三")));
        shop.type(QStringLiteral("编辑框_预存说明"), QStringLiteral("现金"));
        shop.type(QStringLiteral("编辑框_本次预存"), QStringLiteral("50"));
        return [&shop] { shop.click(QStringLiteral("按钮21")); };
    }
    if (op == QStringLiteral("goods-in")) {
        // Thirty products scanned in, each costed, on credit: the stock, its ledger, the costs and the document at
        // once.
        shop.toolbar(13);
        for (int line = 0; line < 30; ++line) {
            shop.type(QStringLiteral("编辑框_进货条码"), productNumber(line * 61));
            QTest::keyClick(shop.find<QLineEdit>(QStringLiteral("编辑框_进货条码")), Qt::Key_Return);
            shop.clickListRow(QStringLiteral("超级列表框_进货明细"), line);
            shop.type(QStringLiteral("编辑框_进货数量"), QString::number(1 + line % 5));
            shop.type(QStringLiteral("编辑框_进价"), QStringLiteral("1.5"));
            shop.click(QStringLiteral("按钮_修改明细"));
        }
        shop.find<QRadioButton>(QStringLiteral("单选框_欠款"))->setChecked(true);
        return [&shop] { shop.click(QStringLiteral("按钮_保存进货")); };
    }
    if (op == QStringLiteral("stock-take")) {
        // A count of every product, thirty of them scanned, the rest zeroed when it is applied.
        shop.toolbar(13);
        shop.find<QTabWidget>(QStringLiteral("选择夹_进货"))->setCurrentIndex(3);
        shop.click(QStringLiteral("按钮_开始盘点"));
        for (int line = 0; line < 30; ++line)
            for (int scan = 0; scan <= line % 3; ++scan) {
                shop.type(QStringLiteral("编辑框_盘点条码"), productNumber(line * 61));
                QTest::keyClick(shop.find<QLineEdit>(QStringLiteral("编辑框_盘点条码")), Qt::Key_Return);
            }
        shop.find<QRadioButton>(QStringLiteral("单选框_未盘为零"))->setChecked(true);
        return [&shop] {
            shop.prompter.answerQuestion(true);
            shop.click(QStringLiteral("按钮_应用盘点"));
        };
    }
    if (op == QStringLiteral("import")) {
        // Five hundred new products and fifty existing ones updated from a sheet, a new category among them.
        const QString csv = QDir(shop.dataDir()).filePath(QStringLiteral("import.csv"));
        QFile sheet(csv);
        sheet.open(QIODevice::WriteOnly);
        sheet.write("编号,名称,分类,单价,库存,成本\n");
        for (int n = 0; n < 500; ++n)
            sheet.write(QStringLiteral("N%1,新品%1,新分类,%2,%3,1.5\n").arg(n).arg(2 + n % 7).arg(n % 40).toUtf8());
        for (int n = 0; n < 50; ++n)
            sheet.write(QStringLiteral("%1,商品%2,%3,9,77,\n")
                            .arg(productNumber(n * 13))
                            .arg(n * 13)
                            .arg(QStringLiteral("水果"))
                            .toUtf8());
        sheet.close();
        shop.toolbar(3);
        return [&shop, csv] {
            shop.prompter.answerOpenFile(csv);
            shop.prompter.answerDialog([](QDialog& dialog) {
                dialog.findChild<QCheckBox*>(QStringLiteral("选择框_更新已有商品"))->setChecked(true);
                dialog.findChild<QPushButton*>(QStringLiteral("按钮_确定导入"))->click();
                return int(QDialog::Accepted);
            });
            shop.click(QStringLiteral("按钮_导入商品"));
        };
    }
    if (op == QStringLiteral("park")) {
        // A cart of twenty lines parked with its customer and note (挂单).
        prepareCheckout(shop, QStringLiteral("现款"));
        shop.type(QStringLiteral("编辑框_挂单备注"), QStringLiteral("去拿鸡蛋"));
        return [&shop] { shop.click(QStringLiteral("按钮_挂单")); };
    }
    if (op == QStringLiteral("start"))
        return [] {}; // the start itself, after a killed change, is what is checked
    if (op.startsWith(QStringLiteral("restore"))) {
        // A new shop's file as the backup: the whole file changes when it comes in.
        const QString backups = QDir(shop.ctx->dataDir).filePath(QStringLiteral("backups"));
        QDir().mkpath(backups);
        // Made here, not copied from the test template: a killed child leaves no temporary folder behind.
        const QString backup = QDir(backups).filePath(QStringLiteral("20240101_xssj.db"));
        if (op == QStringLiteral("restore-crafted"))
            makeCraftedBackup(backup);
        else
            Schema::CreateDatabaseFile(backup);
        shop.toolbar(9);
        return [&shop] {
            shop.prompter.answerQuestion(true);
            shop.prompter.answerDialog([](QDialog& d) {
                d.findChild<ListControl*>(QStringLiteral("超级列表框_备份"))->setCurrentRow(0);
                d.findChild<QPushButton*>(QStringLiteral("按钮_确定恢复"))->click();
                return d.result();
            });
            shop.click(QStringLiteral("按钮_恢复备份"));
        };
    }
    shop.toolbar(7);
    shop.find<QDateEdit>(QStringLiteral("日期框_起"))->setDate(QDate(2024, 1, 1));
    shop.find<QDateEdit>(QStringLiteral("日期框_止"))->setDate(QDate(2024, 12, 31));
    shop.click(QStringLiteral("按钮23"));
    auto* list = shop.find<ListControl>(QStringLiteral("超级列表框_查询"));
    if (op == QStringLiteral("return-代扣")) {
        // Two of the prepaid sale back: the record, the stock and the balance in one change.
        const int row = shop.listColumn(QStringLiteral("超级列表框_查询"), 8).indexOf(QStringLiteral("代扣"));
        list->setCurrentRow(row);
        emit list->leftClicked(row);
        // Answered when the menu opens the dialog (the prompter is cleared before the change).
        return [&shop, list] {
            shop.prompter.answerDialog([](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("编辑框_退货数量"))->setText(QStringLiteral("2"));
                d.findChild<QPushButton*>(QStringLiteral("按钮_确定退货"))->click();
                return d.result();
            });
            list->window()
                ->findChild<QMenu*>(QStringLiteral("查询右键"))
                ->findChild<QAction*>(QStringLiteral("退货"))
                ->trigger();
        };
    }
    // Marking: every 记账 sale of 王五 selected in the full list.
    list->setCurrentRow(-1);
    int first = -1;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->cell(row, 2) == QStringLiteral("王五")) {
            list->selectRow(row, true);
            first = first < 0 ? row : first;
        }
    }
    list->selectionModel()->setCurrentIndex(list->listModel()->index(first, 0), QItemSelectionModel::NoUpdate);
    emit list->leftClicked(first);
    return [&shop] { shop.click(QStringLiteral("按钮_标记已结")); };
}

int runChild(const QString& op, const QString& folder) {
    TestShop shop(folder);
    shop.window->OnMainWindowCreated();
    shop.window->show();
    if (!QTest::qWaitForWindowExposed(shop.window.get()))
        return 3;
    std::function<void()> change = prepare(shop, op);
    shop.prompter.clear();
    say(QStringLiteral("go"));
    QElapsedTimer timer;
    timer.start();
    change();
    say(QStringLiteral("done %1 %2").arg(timer.elapsed()).arg(shop.prompter.messageTexts().join(QLatin1Char('|'))));
    return 0;
}

// ---- the parent: trials and checks ----------------------------------------

using TableContents = QList<StoredRecord>;
using FileContents = QMap<QString, TableContents>;

FileContents contentsOf(const QString& path) {
    FileContents contents;
    for (const QString& table : kTables)
        contents[table] = readStoredRecords(path, table);
    // The own tables a change may be all of (a parked cart), as stored.
    for (const QString& table : {QStringLiteral("xssj_held_cart"), QStringLiteral("xssj_held_line")})
        contents[table] = readRawRecords(path, table);
    return contents;
}

QString integrityOf(const QString& path) {
    sqlite3* db = nullptr;
    QString result = QStringLiteral("cannot open");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// A value written halfway would not survive decoding and encoding again.
int undecodableValues(const QString& path) {
    int bad = 0;
    for (const QString& table : kTables)
        for (const StoredRecord& record : readRawRecords(path, table))
            for (const QString& raw : record)
                bad += !raw.isEmpty() && FieldCodec::EncodeField(FieldCodec::DecodeField(raw)) != raw;
    return bad;
}

struct Outcome {
    QString problem; // empty when the file is sound
    bool changed = false;
};

// The program's own tables as the killed change left them, before any open reconciles them:
// the ledger adds up to the stored stock and every tie finds its records.
QString ownTablesProblem(const QString& path) {
    ShopStore store(path);
    if (!store.db.Open(path))
        return QStringLiteral("cannot open");
    QString why;
    if (!StockLedger::AddsUp(store, &why))
        return QStringLiteral("the ledger does not add up: %1").arg(why);
    if (!ReturnLinks::AllResolve(store, &why))
        return QStringLiteral("a tie does not resolve: %1").arg(why);
    // A restored file holds the tables its backup had, made ready at the next open.
    if (store.own.FoundVersion() != OwnSchema::kVersion)
        return {};
    // A goods document is whole: each of its lines made its movement, and no movement of goods lacks its line.
    SqlQuery unmatched(store.db, "SELECT (SELECT count(*) FROM xssj_stock_move WHERE reason = '进货') - (SELECT "
                                 "count(*) FROM xssj_purchase_line l JOIN xssj_stock_move m ON m.id = l.move_id)");
    if (!unmatched.next() || unmatched.integer(0) != 0)
        return QStringLiteral("goods movements and document lines differ");
    SqlQuery costless(store.db, "SELECT count(*) FROM xssj_purchase_line l LEFT JOIN xssj_product_cost c ON "
                                "c.product_number = l.product_number WHERE c.average_cost IS NULL");
    if (!costless.next() || costless.integer(0) != 0)
        return QStringLiteral("goods came in without their cost");
    // A count is applied whole or not at all: its movements are those of its lines.
    SqlQuery counted(store.db, "SELECT (SELECT count(*) FROM xssj_stock_move WHERE reason = '盘点') - (SELECT "
                               "count(*) FROM xssj_stocktake_line l JOIN xssj_stock_move m ON m.id = l.move_id), "
                               "(SELECT count(*) FROM xssj_stocktake t JOIN xssj_stocktake_line l ON "
                               "l.stocktake_id = t.id WHERE t.state = '盘点中' AND l.applied_change IS NOT NULL)");
    if (!counted.next() || counted.integer(0) != 0 || counted.integer(1) != 0)
        return QStringLiteral("a count is applied in part");
    // A parked cart is whole: it has lines, numbered from 1 without a gap, and no line lacks its cart.
    SqlQuery parked(store.db, "SELECT (SELECT count(*) FROM xssj_held_cart c WHERE NOT EXISTS (SELECT 1 FROM "
                              "xssj_held_line l WHERE l.cart_id = c.id) OR (SELECT max(line_no) FROM xssj_held_line l "
                              "WHERE l.cart_id = c.id) <> (SELECT count(*) FROM xssj_held_line l WHERE l.cart_id = "
                              "c.id)), (SELECT count(*) FROM xssj_held_line l LEFT JOIN xssj_held_cart c ON c.id = "
                              "l.cart_id WHERE c.id IS NULL)");
    if (!parked.next() || parked.integer(0) != 0 || parked.integer(1) != 0)
        return QStringLiteral("a parked cart is stored in part");
    return {};
}

Outcome check(const QString& path, const FileContents& before, const FileContents& after) {
    const QString integrity = integrityOf(path); // opening rolls back what a killed change left behind
    if (integrity != QStringLiteral("ok"))
        return {QStringLiteral("integrity check: %1").arg(integrity)};
    if (const int bad = undecodableValues(path))
        return {QStringLiteral("%1 values do not decode").arg(bad)};
    if (const QString own = ownTablesProblem(path); !own.isEmpty())
        return {own};
    const FileContents now = contentsOf(path);
    if (now == before)
        return {{}, false};
    if (now == after)
        return {{}, true};
    QStringList differing;
    for (auto table = now.cbegin(); table != now.cend(); ++table)
        if (table.value() != before.value(table.key()))
            differing << QStringLiteral("%1 (%2 → %3 records)")
                             .arg(table.key())
                             .arg(before.value(table.key()).size())
                             .arg(table.value().size());
    return {QStringLiteral("half a change: %1").arg(differing.join(QStringLiteral(", ")))};
}

struct ChildRun {
    bool sawGo = false;
    bool finished = false; // ran to its end before the kill
    QString output;
};

// Starts the child on the operation and waits for its "go"; then `meanwhile`
// acts (kills it, takes a backup) while the change runs, and the child is
// waited for.
ChildRun runTrial(const QString& op, const QString& folder, const std::function<void(QProcess&)>& meanwhile = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A runtime folder of its own keeps Qt from warning about a missing one in every child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        const QString runtime = folder + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), op, folder});
    ChildRun run;
    QElapsedTimer waiting;
    waiting.start();
    while (!run.sawGo && waiting.elapsed() < 60000) {
        if (!child.waitForReadyRead(1000) && child.state() == QProcess::NotRunning)
            break;
        while (child.canReadLine() && !run.sawGo)
            run.sawGo = child.readLine().trimmed() == "go";
    }
    if (meanwhile && run.sawGo)
        meanwhile(child);
    child.waitForFinished(60000);
    run.output = QString::fromLocal8Bit(child.readAll()).trimmed();
    run.finished = child.exitStatus() == QProcess::NormalExit && run.output.startsWith(QStringLiteral("done"));
    return run;
}

// A start after a restore was killed: the program's part files beside
// xssj.db are gone, and a restored file holds no code and has the form of a
// new database. Returns what is wrong, empty when nothing is.
QString startAfterRestore(const QString& folder, bool restored) {
    const ChildRun start = runTrial(QStringLiteral("start"), folder);
    if (!start.finished)
        return QStringLiteral("the start after the restore did not finish: %1").arg(start.output);
    const QStringList left = QDir(folder).entryList({QStringLiteral(".xssj-*")}, QDir::Files | QDir::Hidden);
    if (!left.isEmpty())
        return QStringLiteral("part files left after a start: %1").arg(left.join(QStringLiteral(", ")));
    if (!restored)
        return {};
    const QString path = folder + QStringLiteral("/xssj.db");
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(60) : QByteArray();
    if (header.size() < 60 || header[18] != 1 || header[19] != 1 || header[59] != 1)
        return QStringLiteral("the restored file is not in the form of a new database");
    sqlite3* db = nullptr;
    int code = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view') OR "
                               "(type = 'index' AND name NOT LIKE 'xssj\\_%' ESCAPE '\\' AND "
                               "name NOT LIKE 'sqlite\\_autoindex\\_xssj\\_%' ESCAPE '\\')",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            code = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return code == 0 ? QString() : QStringLiteral("the restored file brought %1 triggers or views").arg(code);
}

void sleepMicroseconds(int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

// The full run of one operation: what it leaves and how long it takes.
struct FullChange {
    FileContents after;
    int lengthMs = 0;
};

std::optional<FullChange> runWhole(const QString& op, const QString& shop, const FileContents& before,
                                   const QString& folder) {
    QDir().mkpath(folder);
    QFile::copy(shop, folder + QStringLiteral("/xssj.db"));
    const ChildRun full = runTrial(op, folder);
    if (!full.finished) {
        say(QStringLiteral("%1: the change does not run to its end: %2").arg(op, full.output));
        return std::nullopt;
    }
    FullChange change{contentsOf(folder + QStringLiteral("/xssj.db")),
                      full.output.section(QLatin1Char(' '), 1, 1).toInt()};
    if (change.after == before) {
        say(QStringLiteral("%1: the change stored nothing: %2").arg(op, full.output));
        return std::nullopt;
    }
    return change;
}

// Backups taken by this process while a child makes the change: each must be a
// sound file holding the state before or after it. Returns the violations, -1
// when a child never got ready.
int backupTrials(const QString& op, const FullChange& change, const QString& shop, const FileContents& before,
                 const QString& work, int trials, std::mt19937& random) {
    std::uniform_int_distribution<int> wait(0, (change.lengthMs + 5) * 1000);
    int asBefore = 0, asAfter = 0, violations = 0;
    for (int t = 0; t < trials; ++t) {
        const QString folder = work + QStringLiteral("/%1-backup-%2").arg(op).arg(t);
        QDir().mkpath(folder);
        QFile::copy(shop, folder + QStringLiteral("/xssj.db"));
        const QString backup = folder + QStringLiteral("/backup.db");
        bool copied = false;
        const ChildRun run = runTrial(op, folder, [&](QProcess&) {
            sleepMicroseconds(wait(random));
            copied = DatabaseCopy::CopyDatabase(folder + QStringLiteral("/xssj.db"), backup);
        });
        if (!run.sawGo) {
            say(QStringLiteral("%1: the child never got ready: %2").arg(op, run.output));
            return -1;
        }
        const Outcome outcome = copied ? check(backup, before, change.after)
                                       : Outcome{QStringLiteral("no backup made while the change ran")};
        if (!outcome.problem.isEmpty()) {
            ++violations;
            say(QStringLiteral("  violation in the backup during %1 trial %2: %3").arg(op).arg(t).arg(outcome.problem));
        }
        (outcome.changed ? asAfter : asBefore) += outcome.problem.isEmpty();
        QDir(folder).removeRecursively();
    }
    say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(QStringLiteral("backup/") + op, -22)
            .arg(change.lengthMs, 5)
            .arg(trials, 7)
            .arg(QStringLiteral("-"), 14)
            .arg(asAfter, 7)
            .arg(asBefore, 11)
            .arg(violations, 11));
    return violations;
}

int runHarness(int trialsPerOp, unsigned seed) {
    QTemporaryDir work;
    const QString shop = work.filePath(QStringLiteral("shop.db"));
    if (!makeShop(shop)) {
        say(QStringLiteral("cannot make the shop"));
        return 2;
    }
    const FileContents before = contentsOf(shop);
    std::mt19937 random(seed);
    int trials = 0, violations = 0;
    say(QStringLiteral("operation                ms  trials  killed-midway  stored  not-stored  violations"));
    std::map<QString, FullChange> changes;
    for (const QString& op : kOperations) {
        // The whole change, once, to know what it leaves and how long it takes.
        const std::optional<FullChange> full = runWhole(op, shop, before, work.filePath(op + QStringLiteral("-full")));
        if (!full)
            return 2;
        const int lengthMs = full->lengthMs;
        const FileContents& after = full->after;
        changes[op] = *full;
        std::uniform_int_distribution<int> wait(0, (lengthMs + 5) * 1200);
        int midway = 0, stored = 0, notStored = 0, opViolations = 0;
        for (int t = 0; t < trialsPerOp; ++t) {
            const QString folder = work.filePath(QStringLiteral("%1-%2").arg(op).arg(t));
            QDir().mkpath(folder);
            QFile::copy(shop, folder + QStringLiteral("/xssj.db"));
            const int killAfter = wait(random);
            const ChildRun run = runTrial(op, folder, [&](QProcess& child) {
                sleepMicroseconds(killAfter);
                child.kill();
            });
            if (!run.sawGo) {
                say(QStringLiteral("%1: the child never got ready: %2").arg(op, run.output));
                return 2;
            }
            midway += !run.finished;
            Outcome outcome = check(folder + QStringLiteral("/xssj.db"), before, after);
            if (outcome.problem.isEmpty() && op.startsWith(QStringLiteral("restore")))
                outcome.problem = startAfterRestore(folder, outcome.changed);
            if (!outcome.problem.isEmpty()) {
                ++opViolations;
                say(QStringLiteral("  violation in %1 trial %2: %3").arg(op).arg(t).arg(outcome.problem));
            }
            (outcome.changed ? stored : notStored) += outcome.problem.isEmpty();
            QDir(folder).removeRecursively();
        }
        trials += trialsPerOp;
        violations += opViolations;
        say(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(op, -22)
                .arg(lengthMs, 5)
                .arg(trialsPerOp, 7)
                .arg(midway, 14)
                .arg(stored, 7)
                .arg(notStored, 11)
                .arg(opViolations, 11));
    }
    for (const QString& op : kWrittenDuringBackup) {
        const int found = backupTrials(op, changes[op], shop, before, work.path(), trialsPerOp, random);
        if (found < 0)
            return 2;
        trials += trialsPerOp;
        violations += found;
    }
    say(QStringLiteral("trials %1, violations %2 (seed %3)").arg(trials).arg(violations).arg(seed));
    return violations == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QStringLiteral("--child"))
        return runChild(args[1], args[2]);
    int trialsPerOp = 30;
    unsigned seed = 20261211;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--trials-per-op"))
            trialsPerOp = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--seed"))
            seed = args[i + 1].toUInt();
    }
    if (trialsPerOp <= 0 || args.size() % 2 != 0) {
        say(QStringLiteral("usage: crash_harness [--trials-per-op N] [--seed S]"));
        return 2;
    }
    return runHarness(trialsPerOp, seed);
}
