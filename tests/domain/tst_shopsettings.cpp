// The settings record and the automatic backup's schedule, without a window.

#include "support/StoreFixture.h"

#include "domain/backup/BackupSchedule.h"
#include "domain/shop/ShopSettings.h"
#include "store/Tables.h"
#include "util/OleDate.h"

#include <QDir>
#include <QTest>

// Checks how settings are stored and how the automatic backup is planned, using fixed inputs and
// no window or clock.
class TestShopSettings : public QObject {
    Q_OBJECT

private slots:
    // A fresh store reads back an empty password, and writing two fields leaves the others empty,
    // as backupPath shows.
    void settingsAreReadAndWrittenByField() {
        StoreFixture shop;
        QCOMPARE(ShopSettings::Read(shop.store).password, QString());
        QVERIFY(ShopSettings::Write(shop.store, {{SettingsField::kPassword, "123"}, {SettingsField::kSkin, "2"}}));
        const Settings s = ShopSettings::Read(shop.store);
        QCOMPARE(s.password, QStringLiteral("123"));
        QCOMPARE(s.skin, QStringLiteral("2"));
        QCOMPARE(s.backupPath, QString());
        // A write that names a field the record doesn't have returns false, and the settings table
        // is not left open afterwards.
        QVERIFY(!ShopSettings::Write(shop.store, {{QStringLiteral("没有的字段"), "x"}}));
        QVERIFY(!shop.store.settingsTable.IsOpen());
    }

    void tablesAreClearedBehindThePassword() {
        StoreFixture shop;
        shop.add(Tables::kSales, {"2024-03-15", "张三"});
        // The password check is exact: the same text with a trailing space fails.
        QVERIFY(!ShopSettings::IsClearingPassword("kovrel "));
        QVERIFY(ShopSettings::IsClearingPassword("kovrel"));
        QVERIFY(ShopSettings::ClearTable(shop.store, Tables::kSales));
        QVERIFY(shop.stored(Tables::kSales).isEmpty());
    }

    void automaticBackupSchedule_data() {
        QTest::addColumn<QString>("lastBackup");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QString>("recorded");
        // Today is 15 March 2024, 14:30:05.
        QTest::newRow("off") << ""
                             << "1" << false << "";
        // Cycle 0 is due even when the last backup was made today, and it records no date.
        QTest::newRow("every start") << "2024-03-15"
                                     << "0" << true << "";
        // Cycle 1 waits three days. From 13 March only two days have passed, so it is not due.
        // From 12 March three have passed, so it is due and records today as 2024年3月15日.
        QTest::newRow("three days, two gone") << "2024-03-13"
                                              << "1" << false << "";
        QTest::newRow("three days, three gone") << "2024-03-12"
                                                << "1" << true << "2024年3月15日";
        // 2024 is a leap year, so 15 February to 15 March is 29 days, one short of the thirty days
        // that cycle 4 waits.
        QTest::newRow("thirty days, not yet") << "2024-02-15"
                                              << "4" << false << "";
        // A last-backup text that does not parse as a date counts as due.
        QTest::newRow("a text that is no date") << "从未"
                                                << "2" << true << "2024年3月15日";
        // An unknown cycle value is not due, even more than two months after the last backup.
        QTest::newRow("an unknown cycle") << "2024-01-01"
                                          << "5" << false << "";
    }
    void automaticBackupSchedule() {
        QFETCH(QString, lastBackup);
        QFETCH(QString, cycle);
        QFETCH(bool, due);
        QFETCH(QString, recorded);
        Settings s;
        s.autoBackup = lastBackup;
        s.backupCycle = cycle;
        s.backupPath = QStringLiteral("/备份");
        // Now is fixed as an OLE date number, so the plan does not depend on the real clock.
        const double now = OleDate::fromQDateTime(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
        const BackupSchedule::Plan plan = BackupSchedule::AutomaticBackup(s, now, QStringLiteral("/shop/xssj.db"));
        QCOMPARE(plan.due, due);
        QCOMPARE(plan.recordedDate, recorded);
        // When a backup is due, its target must lie in the backup folder, written with native
        // separators, and end with an underscore and the database's file name.
        if (due)
            QVERIFY2(plan.target.endsWith(QStringLiteral("_xssj.db")) &&
                         plan.target.startsWith(QDir::toNativeSeparators(QStringLiteral("/备份/"))),
                     qPrintable(plan.target));
    }
};

QTEST_GUILESS_MAIN(TestShopSettings)
#include "tst_shopsettings.moc"
