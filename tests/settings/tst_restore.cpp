// 恢复备份 through the real settings page: a listed backup restored (the
// current file kept aside first, everything read again), and the files that
// are refused before anything changes.

#include "support/TestShop.h"

#include "store/DatabaseCopy.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "ui/ListControl.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// A shop with one product and a backup of it in the default backup folder,
// then a second product added after the backup.
struct RestoreShop : TestShop {
    // The backup is taken after A1 and before B1 are added, so a restore shows up as B1 vanishing
    // while A1 stays; the page is entered and the prompter emptied last, so each test sees only
    // the messages its own actions cause.
    RestoreShop() {
        addRecord(Tables::kProducts, {"A1", "水果", "苹果", "5", "假", "假", "3", ""});
        backups = QDir(ctx->dataDir).filePath(QStringLiteral("backups"));
        QDir().mkpath(backups);
        // The copy is written into the default backup folder, which is where the restore dialog
        // lists backups from; restoreListed(0) relies on it being the first row.
        DatabaseCopy::CopyDatabase(ctx->databasePath(), QDir(backups).filePath(QStringLiteral("20240301_xssj.db")));
        addRecord(Tables::kProducts, {"B1", "饮料", "可乐", "3.5", "假", "假", "9", ""});
        window->OnMainWindowCreated();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        toolbar(9);
        prompter.clear();
    }
    // The 编号 field of every stored product row, in the order stored() returns them.
    QStringList products() const { return storedField(Tables::kProducts, QStringLiteral("编号")); }
    QStringList storedField(const QString& table, const QString& field) const {
        QStringList values;
        for (const StoredRecord& r : stored(table))
            values << r.value(field);
        return values;
    }
    // The restore dialog answered: the listed backup in row, or another file.
    void restoreListed(int row) {
        // The answer is queued before the click so the prompter has it when the page opens the
        // dialog; the callback picks the row, presses the confirm button and hands back the
        // dialog's result code.
        prompter.answerDialog([row](QDialog& d) {
            auto* list = d.findChild<ListControl*>(QStringLiteral("超级列表框_备份"));
            list->setCurrentRow(row);
            d.findChild<QPushButton*>(QStringLiteral("按钮_确定恢复"))->click();
            return d.result();
        });
        click(QStringLiteral("按钮_恢复备份"));
    }
    // Two answers are queued, in the order the page asks for them: the dialog presses its
    // choose-file button, and the open-file prompt that follows returns path.
    void restoreOther(const QString& path) {
        prompter.answerOpenFile(path);
        prompter.answerDialog([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("按钮_选择备份文件"))->click();
            return d.result();
        });
        click(QStringLiteral("按钮_恢复备份"));
    }
    QString backups;
};

// The name expected for the copy of the current database made just before a restore; tests check
// that it exists only after a confirmed restore.
const QString kSafetyCopy = QStringLiteral("恢复前_20240315_143005_xssj.db");

} // namespace

class RestoreTest : public QObject {
    Q_OBJECT

private slots:
    void aListedBackupIsRestored() {
        RestoreShop shop;
        shop.toolbar(3); // the warehouse lists both products before the restore
        shop.click(QStringLiteral("按钮28"));
        QCOMPARE(shop.find<ListControl>(QStringLiteral("超级列表框_仓库"))->rowCount(), 2);
        shop.toolbar(9);
        // The confirmation is answered yes ahead of time; messages then holds exactly the question
        // and the success notice.
        shop.prompter.answerQuestion(true);
        shop.restoreListed(0);
        QCOMPARE(shop.prompter.messages.size(), 2);
        const QString question = shop.prompter.messages[0].text;
        QCOMPARE(shop.prompter.messages[0].icon, MessageIcon::Question);
        // The question describes the backup's contents: one product (A1 only) and no sales,
        // because the fixture stored no sales before the copy.
        QVERIFY2(question.contains(QStringLiteral("商品信息 1 条")) &&
                     question.contains(QStringLiteral("没有销售记录")),
                 qPrintable(question));
        QVERIFY2(shop.prompter.messages[1].text.startsWith(QStringLiteral("恢复成功！")),
                 qPrintable(shop.prompter.messages[1].text));
        QCOMPARE(shop.products(), QStringList({"A1"}));
        // The file as it was before, kept in the backup folder.
        const QString kept = QDir(shop.backups).filePath(kSafetyCopy);
        QVERIFY(QFile::exists(kept));
        // Both products in the kept copy show it was taken from the current file before the backup
        // replaced it.
        QCOMPARE(readStoredRecords(kept, Tables::kProducts).size(), 2);
        QVERIFY(!QFile::exists(shop.ctx->databasePath() + QStringLiteral("-journal")));
        // Every page reads the restored file at its next entry.
        shop.toolbar(3);
        shop.click(QStringLiteral("按钮28"));
        QCOMPARE(shop.find<ListControl>(QStringLiteral("超级列表框_仓库"))->rowCount(), 1);
    }

    // A backup altered to carry a trigger and to use write-ahead logging; only its table data may
    // come across.
    void aCraftedBackupBringsOnlyItsData() {
        RestoreShop shop;
        const QString crafted = QDir(shop.backups).filePath(QStringLiteral("crafted.db"));
        QVERIFY(QFile::copy(QDir(shop.backups).filePath(QStringLiteral("20240301_xssj.db")), crafted));
        // QFile::copy carries over the source file's permissions, so the copy is made writable
        // before executeOnFile changes it.
        QFile::setPermissions(crafted, QFile::ReadOwner | QFile::WriteOwner);
        executeOnFile(crafted, QStringLiteral("CREATE TRIGGER 清空商品 AFTER INSERT ON 销售记录 BEGIN "
                                              "DELETE FROM 商品信息; END"));
        // Switching to WAL sets the header's format bytes to 2; the check at the end expects 1 in
        // the restored file.
        executeOnFile(crafted, QStringLiteral("PRAGMA journal_mode = WAL"));
        shop.prompter.answerQuestion(true);
        shop.restoreOther(crafted);
        const QString question = shop.prompter.messages.value(0).text;
        QVERIFY2(question.contains(QStringLiteral("以下内容不会带过来：触发器“清空商品”")), qPrintable(question));
        QVERIFY2(shop.prompter.lastMessage().text.startsWith(QStringLiteral("恢复成功！")),
                 qPrintable(shop.prompter.lastMessage().text));
        // Neither the trigger nor the write-ahead log came along, and the backup folder got no side files.
        shop.addRecord(Tables::kSales, {"2024年3月15日", "散客", "A1", "苹果", "5", "1", "5", "", "已结"});
        QCOMPARE(shop.products(), QStringList({"A1"}));
        QFile file(shop.ctx->databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // In an SQLite header, bytes 18 and 19 are the write and read format versions, 1 for a
        // rollback journal and 2 for WAL, so 01 01 shows the restored file is not in WAL mode.
        QCOMPARE(file.read(20).right(2), QByteArray("\x01\x01"));
        // Opening the crafted file in WAL mode would have left -wal and -shm files beside it.
        QVERIFY(!QFile::exists(crafted + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(crafted + QStringLiteral("-shm")));
    }

    // A no answer stops after the question: one message, both products still stored and no safety
    // copy made.
    void answeredNoNothingChanges() {
        RestoreShop shop;
        shop.prompter.answerQuestion(false);
        shop.restoreListed(0);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QCOMPARE(shop.products(), QStringList({"A1", "B1"}));
        QVERIFY(!QFile::exists(QDir(shop.backups).filePath(kSafetyCopy)));
    }

    // Each row names how the offered file is made and the start of the only message expected; in
    // no case may the data change or the safety copy appear.
    void refusedBeforeAnythingChanges_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        QTest::newRow("no database") << "text"
                                     << "不能恢复：无法读取这个文件";
        QTest::newRow("a table missing") << "no-top-ups"
                                         << "不能恢复：这个备份缺少数据表：充值记录。";
        QTest::newRow("a field missing") << "no-remark"
                                         << "不能恢复：这个备份缺少字段：商品信息.备注。";
        QTest::newRow("the file in use") << "current"
                                         << "所选文件就是正在使用的数据库，无需恢复！";
    }
    void refusedBeforeAnythingChanges() {
        QFETCH(QString, kind);
        QFETCH(QString, told);
        RestoreShop shop;
        QString path = QDir(shop.backups).filePath(kind + QStringLiteral(".db"));
        // "text" writes plain text under a .db name, "current" offers the live database itself,
        // and the other kinds copy the live database and then drop a table or a column from the
        // copy.
        if (kind == QStringLiteral("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("这不是数据库，只是一段文字。\n");
        } else if (kind == QStringLiteral("current")) {
            path = shop.ctx->databasePath();
        } else {
            QVERIFY(DatabaseCopy::CopyDatabase(shop.ctx->databasePath(), path));
            // The copy is opened through its own SqliteDB, so the shop's live database is not
            // touched.
            SqliteDB db;
            QVERIFY(db.Open(path));
            QVERIFY(db.Execute(kind == QStringLiteral("no-top-ups")
                                   ? QStringLiteral("DROP TABLE 充值记录")
                                   : QStringLiteral("ALTER TABLE 商品信息 DROP COLUMN 备注")));
        }
        shop.prompter.answerQuestion(true);
        shop.restoreOther(path);
        QCOMPARE(shop.prompter.messages.size(), 1);
        QVERIFY2(shop.prompter.messages[0].text.startsWith(told), qPrintable(shop.prompter.messages[0].text));
        QCOMPARE(shop.products(), QStringList({"A1", "B1"}));
        QVERIFY(!QFile::exists(QDir(shop.backups).filePath(kSafetyCopy)));
    }
};

QTEST_MAIN(RestoreTest)
#include "tst_restore.moc"
