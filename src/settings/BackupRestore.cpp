/*
 * Restores a backup from the settings page, with a way out at every step. The dialog gives a path,
 * and the path is refused if it is the open database itself. BackupInspection then checks the
 * file, and refusal() turns any problem into text. contents() lays out what the file holds so the
 * operator can confirm. Restore::ReplaceWith swaps the file in after making a safety copy in the
 * backup folder. Only after success are the settings read again, the pages marked for refilling
 * and the settings page refilled through the caller's callback.
 */
#include "BackupRestore.h"

#include "RestoreDialog.h"
#include "SettingsRecord.h"

#include "context/AppContext.h"
#include "context/DatabaseProblem.h"
#include "domain/backup/BackupSchedule.h"
#include "domain/backup/Restore.h"
#include "store/BackupInspection.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace BackupRestore {

namespace {

// Why the file cannot be restored; empty when it can.
QString refusal(const BackupInspection& check) {
    // The details are joined for every case, but only the Damaged and missing-tables or
    // missing-columns texts use them.
    const QString details = check.details.join(QStringLiteral("、"));
    switch (check.problem) {
    case BackupInspection::None:
        return {};
    case BackupInspection::Unreadable:
        return QStringLiteral("无法读取这个文件：它不是本系统的数据库，或正被其他程序占用。");
    case BackupInspection::Damaged:
        return QStringLiteral("这个备份已损坏（%1）。").arg(details);
    case BackupInspection::MissingTables:
        return QStringLiteral("这个备份缺少数据表：%1。").arg(details);
    case BackupInspection::MissingColumns:
        return QStringLiteral("这个备份缺少字段：%1。").arg(details);
    case BackupInspection::SettingsUndecodable:
        return QStringLiteral("这个备份的参数设置无法读取。");
    case BackupInspection::NewerOwnTables:
        return Reconciliation::NewerTablesText(check.ownVersion, check.ownProgram);
    }
    return {};
}

// Builds the confirmation text: a count for each table, the last sale, the program's own records,
// what stays behind and, for a linked database, the real target file.
QString contents(const AppContext& ctx, const QString& path, const BackupInspection& check) {
    QStringList counts;
    for (const auto& [table, records] : check.records)
        counts << QStringLiteral("%1 %2 条").arg(table).arg(records);
    const QString last = check.lastSaleDate.isEmpty() ? QStringLiteral("没有销售记录")
                                                      : QStringLiteral("最后一条销售记录：%1").arg(check.lastSaleDate);
    // Only the data comes across: whatever else the file holds is named before anything changes.
    const QString left =
        check.leftBehind.isEmpty()
            ? QString()
            : QStringLiteral("\r\n只恢复数据，以下内容不会带过来：%1").arg(check.leftBehind.join(QStringLiteral("、")));
    // The program's own facts come along too; the operator sees which.
    QStringList own;
    // A table for which OwnTableLabel gives no label is left out of the list.
    for (const auto& [table, records] : check.ownRecords)
        if (const QString label = OwnTableLabel(table); !label.isEmpty())
            own << QStringLiteral("%1 %2 条").arg(label).arg(records);
    const QString ownText =
        own.isEmpty() ? QString()
                      : QStringLiteral("\r\n本程序自己的数据一起恢复：%1").arg(own.join(QStringLiteral("，")));
    QString target;
    // FileToReplace resolves the database path. When the result differs, the database is a link,
    // and the file it points to is named.
    if (const QString file = Restore::FileToReplace(ctx.databasePath()); file != ctx.databasePath())
        target =
            QStringLiteral("\r\n数据库文件是一个链接，恢复时替换它指向的文件：%1").arg(QDir::toNativeSeparators(file));
    // The own-data, left-behind and target parts each bring their own leading line break, so an
    // empty part leaves no blank line.
    return QStringLiteral("备份文件：%1\r\n%2\r\n%3%4%5%6\r\n\r\n恢复后，当前数据将被这个备份替换"
                          "（替换前先把当前数据另存到备份文件夹）。确定恢复吗？")
        .arg(QDir::toNativeSeparators(path), counts.join(QStringLiteral("，")), last, ownText, left, target);
}

// salesBrowserStale is set to true, while the other flags are cleared to false. Each page checks
// its flag at entry and loads again.
void markEveryPageStale(AppContext& ctx) {
    ctx.flags.salesBrowserStale = true;
    ctx.flags.warehouseBrowserLoaded = false;
    ctx.flags.customersPageLoaded = false;
    ctx.flags.queryPageEntered = false;
    ctx.flags.settingsPageFilled = false;
}

} // namespace

void RestoreBackup(AppContext& ctx, const std::function<void()>& refill) {
    // This one folder serves both the dialog's list and the place where the safety copy is made.
    const QString folder = BackupSchedule::FolderOf(ctx.settings, ctx.databasePath());
    RestoreDialog dialog(ctx, folder, QApplication::activeWindow());
    if (ctx.prompter.runDialog(dialog) != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    const QString chosen = dialog.chosen();
    // Canonical paths are compared so that a link or a relative form of the open database is still
    // recognised as the same file.
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(ctx.databasePath()).canonicalFilePath()) {
        ctx.prompter.warn(QStringLiteral("所选文件就是正在使用的数据库，无需恢复！"));
        return;
    }
    const BackupInspection check = BackupInspection::Run(chosen);
    if (const QString why = refusal(check); !why.isEmpty()) {
        ctx.prompter.warn(QStringLiteral("不能恢复：%1\r\n数据未改动。").arg(why));
        return;
    }
    if (!ctx.prompter.ask(contents(ctx, chosen, check), QStringLiteral("恢复备份")))
        return;
    const Restore::Result result =
        Restore::ReplaceWith(ctx.store, chosen, folder, ctx.clock.now(), WindowProgress::instance());
    // Only Done goes on. After a failure the pages are not touched, and the safety copy's path is
    // reported.
    switch (result.outcome) {
    case Restore::Outcome::SafetyCopyFailed:
        ctx.prompter.error(QStringLiteral("当前数据未能先另存到备份文件夹，恢复已取消，数据未改动：%1")
                               .arg(QDir::toNativeSeparators(folder)));
        return;
    case Restore::Outcome::Failed:
        ctx.prompter.error(QStringLiteral("恢复失败，当前数据保持原样。恢复前的数据另存在：%1").arg(result.safetyCopy));
        return;
    case Restore::Outcome::Done:
        break;
    }
    // Everything shown came from the old file: the settings are read again, every page at its next entry.
    SettingsRecord::LoadSettings(ctx);
    markEveryPageStale(ctx);
    refill();
    ctx.flags.settingsPageFilled = true;
    ctx.prompter.info(QStringLiteral("恢复成功！恢复前的数据另存在：%1").arg(result.safetyCopy));
}

} // namespace BackupRestore
