/*
 * Runs the backup group of the settings page and the scheduled automatic backup. Every copy goes
 * through CopyOrReport, which makes the default folder when needed and warns when the copy fails.
 * Fill shows the saved settings. The radio and folder handlers change only the controls.
 * SaveBackupSettings writes the fields to the settings record, and when automatic backup is on it
 * also makes one copy at once.
 */
#include "Backups.h"

#include "SettingsRecord.h"
#include "store/DatabaseCopy.h"

#include "context/AppContext.h"
#include "domain/backup/BackupSchedule.h"
#include "ui/EventPump.h"
#include "ui/Prompter.h"
#include "ui/SaveFileDialog.h"
#include "ui/WindowProgress.h"
#include "util/FindText.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// A backup that did not happen must not pass for one that did. The default
// folder is made when it is first needed; a chosen one must exist.
bool CopyOrReport(AppContext& ctx, const QString& target) {
    // Both paths are cleaned before comparing, so "a/./b" matches "a/b". Only the default folder
    // is ever created here.
    const QString folder = QDir::cleanPath(QFileInfo(target).absolutePath());
    if (folder == QDir::cleanPath(BackupSchedule::DefaultFolder(ctx.databasePath())))
        QDir().mkpath(folder);
    if (DatabaseCopy::CopyDatabase(ctx.databasePath(), target, WindowProgress::instance()))
        return true;
    ctx.prompter.warn(QStringLiteral("数据备份失败，请检查备份位置是否存在并可写入：%1")
                          .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
    return false;
}
} // namespace

// The date is written only when the plan is due, the copy succeeded and the plan has a date to
// record.
void Backups::RunAutomaticBackup(AppContext& ctx) {
    const BackupSchedule::Plan plan =
        BackupSchedule::AutomaticBackup(ctx.settings, ctx.clock.nowOle(), ctx.databasePath());
    // Only a backup that was made counts as the last one.
    if (!plan.due || !CopyOrReport(ctx, plan.target) || plan.recordedDate.isEmpty())
        return;
    if (!SettingsRecord::Write(ctx, {{SettingsField::kAutoBackup, plan.recordedDate}}))
        ctx.prompter.warn(QStringLiteral("自动备份写入时间出错！"));
}

void Backups::Fill() {
    const Settings& s = ctx_.settings;
    // Automatic backup counts as on whenever autoBackup holds any text. Turning it off empties
    // that text.
    const bool on = !s.autoBackup.isEmpty();
    ui_.backupOn->setChecked(on);
    ui_.backupOff->setChecked(!on);
    ui_.cycle->setEnabled(on);
    ui_.chooseFolder->setEnabled(on);
    // The stored cycle is a number used as the index into the Backups::kCycles items.
    ui_.cycle->setCurrentIndex(static_cast<int>(TextForms::toNumber(s.backupCycle)));
    ui_.folder->setText(BackupSchedule::FolderOf(s, ctx_.databasePath()));
    ui_.databaseSize->setText(DatabaseCopy::SizeText(QFileInfo(ctx_.databasePath()).size()));
}

void Backups::RunManualBackup() {
    const QString proposed = TextForms::dateTimeText(ctx_.clock.nowOle()) + QStringLiteral("_xssj.db");
    QString path = ShowSaveFileDialog(ctx_.prompter, proposed, QStringLiteral("*.db"),
                                      QStringLiteral("岚丰销售管理系统_备份数据库"));
    if (path.isEmpty())
        return;
    // The match ignores case and looks anywhere in the path: "x.DB" is kept as it is, and "x"
    // becomes "x.db".
    if (FindTextNoCase(path, QStringLiteral(".db")) < 0)
        path += QStringLiteral(".db");
    if (CopyOrReport(ctx_, path))
        ctx_.prompter.info(QStringLiteral("数据备份成功！"));
}

// Nothing is saved here. The setting changes only when SaveBackupSettings runs.
void Backups::SwitchOn() {
    ui_.backupOff->setChecked(false);
    ui_.cycle->setEnabled(true);
    ui_.chooseFolder->setEnabled(true);
}

void Backups::SwitchOff() {
    ui_.backupOff->setChecked(true);
    ui_.cycle->setEnabled(false);
    ui_.chooseFolder->setEnabled(false);
}

// The picker opens in the data directory.
void Backups::ChooseBackupFolder() {
    const QString folder = ctx_.prompter.chooseFolder(QStringLiteral("岚丰销售管理系统"), ctx_.dataDir);
    if (folder.isEmpty())
        return; // cancelled: the folder chosen before stays
    // A name the settings record cannot hold would come back as another folder.
    if (!BackupSchedule::StorableFolder(folder)) {
        ctx_.prompter.warn(QStringLiteral("备份位置的名称中有无法保存的字符：%1\r\n请换一个文件夹。")
                               .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    ui_.folder->setText(folder);
}

void Backups::SaveBackupSettings() {
    QList<QPair<QString, QString>> fields;
    const bool on = ui_.backupOn->isChecked();
    if (on) {
        // Turning on writes today's date as the last backup, together with the cycle index and the
        // folder. Turning off writes only the empty autoBackup, so the cycle and folder stay in
        // the record.
        fields = {{SettingsField::kAutoBackup, TextForms::dateText(ctx_.clock.nowOle())},
                  {SettingsField::kBackupCycle, QString::number(ui_.cycle->currentIndex())},
                  {SettingsField::kBackupPath, ui_.folder->text()}};
    } else {
        fields = {{SettingsField::kAutoBackup, QString()}};
    }
    if (on) {
        // With automatic backup on, one copy is made at once.
        CopyOrReport(ctx_, DatabaseCopy::BackupPath(ui_.folder->text(), ctx_.clock.nowOle()));
        PumpEventsNow();
    }
    if (SettingsRecord::Write(ctx_, fields))
        ctx_.prompter.info(QStringLiteral("保存成功！"));
    else
        ctx_.prompter.error(SettingsRecord::kWriteFailed);
}
