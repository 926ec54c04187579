#include "StartupSequence.h"

#include "context/AppContext.h"
#include "context/DatabaseProblem.h"
#include "context/ForeignCode.h"
#include "domain/backup/BackupSchedule.h"
#include "domain/backup/Restore.h"
#include "util/FileBeside.h"

#include "settings/Backups.h"
#include "settings/SettingsRecord.h"
#include "settings/SkinEngine.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A write cut off by a kill (a restore, a backup) leaves its part file beside
// xssj.db (or the file it links to) or in the backup folder; no other copy
// runs now. Each folder is looked through once, however many of these it is.
void removeLeftoverParts(const AppContext& ctx) {
    QStringList folders{QFileInfo(ctx.databasePath()).absolutePath(),
                        QFileInfo(BackupSchedule::FolderOf(ctx.settings, ctx.databasePath())).absoluteFilePath()};
    if (const QString target = Restore::FileToReplace(ctx.databasePath()); !target.isEmpty())
        folders << QFileInfo(target).absolutePath();
    folders.removeDuplicates();
    for (const QString& folder : folders)
        RemoveLeftoverParts(folder);
}

void tellRefusedDatabase(AppContext& ctx) {
    if (ctx.refusedDatabase.isEmpty())
        return;
    ctx.prompter.warn(
        QStringLiteral("程序旁边的数据库文件不归本帐户独有"
                       "（它或它所在的文件夹其他帐户也能写入，或它属于其他帐户），为安全起见不打开：%1"
                       "\r\n本帐户的数据放在：%2"
                       "\r\n如需使用其中的数据，请关闭程序后把它复制到上面的位置。")
            .arg(QDir::toNativeSeparators(ctx.refusedDatabase), QDir::toNativeSeparators(ctx.databasePath())));
}

} // namespace

bool RunStartupSequence(AppContext& ctx, SkinEngine& skins) {
    tellRefusedDatabase(ctx);
    // Checked once: a file another program holds costs its wait once.
    DatabaseCheck check = DatabaseCheck::Run(ctx.databasePath());
    if (!RebuildIfForeignCode(ctx, check))
        return false;
    ReportDatabaseProblem(ctx, check);
    if (check.problem == DatabaseCheck::None && !PrepareOwnTables(ctx))
        return false;
    SettingsRecord::LoadSettings(ctx);
    removeLeftoverParts(ctx);
    const Settings& s = ctx.settings;
    if (!s.skin.isEmpty())
        skins.ApplySkin(static_cast<int>(TextForms::toNumber(s.skin)), 0, 0);

    bool loggedIn = true;
    if (!s.password.isEmpty() && TextForms::isFlagSet(s.loginPassword)) {
        while (true) {
            std::optional<QString> typed =
                ctx.prompter.inputText(QStringLiteral("请输入登录密码"), QStringLiteral("岚丰销售管理系统"), true);
            if (!typed) {
                loggedIn = false; // the backup check still runs before the program ends
                break;
            }
            if (*typed == s.password)
                break;
            ctx.prompter.error(QStringLiteral("密码错误，请重新输入！"));
        }
    }
    Backups::RunAutomaticBackup(ctx);
    return loggedIn;
}
