/*
 * Handles a database whose start-up check found code the program never makes. It asks the
 * operator, saves a copy of the file beside it, rebuilds the file in place, and then runs the
 * check again. Each refusal or failure is told to the operator and returns false.
 */
#include "ForeignCode.h"

#include "AppContext.h"

#include "domain/backup/Restore.h"
#include "store/DatabaseCheck.h"
#include "store/DatabaseCopy.h"
#include "store/DatabaseRebuild.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString safetyCopyPath(const QString& database, const QDateTime& now) {
    // The copy goes in the database's own folder with the time to the second in its name, so
    // copies made on separate runs are kept apart.
    return QDir::toNativeSeparators(QFileInfo(database).absolutePath() + QStringLiteral("/重建前_") +
                                    now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral("_xssj.db"));
}

} // namespace

bool RebuildIfForeignCode(AppContext& ctx, DatabaseCheck& check) {
    // Nothing foreign was found, so the file is opened as it is.
    if (check.codeInside.isEmpty())
        return true;
    // The file that is copied and replaced is the one Restore names for this database path, the
    // same as a restore replaces.
    const QString database = Restore::FileToReplace(ctx.databasePath());
    const QString safetyCopy = safetyCopyPath(database, ctx.clock.now());
    const QString question =
        QStringLiteral(
            "数据库文件中有本程序从不建立的内容：%1。\r\n文件：%2\r\n"
            "它们会在每次保存时自行执行，可能删除或改动数据。\r\n\r\n"
            "是否重建数据库文件？只保留七个数据表和本程序自己的数据表中的数据，重建前先把原文件另存为：%3\r\n"
            "选“否”则不打开这个文件，程序退出。")
            .arg(check.codeInside.join(QStringLiteral("、")), QDir::toNativeSeparators(ctx.databasePath()), safetyCopy);
    if (!ctx.prompter.ask(question, QStringLiteral("数据库文件")))
        return false;
    ctx.store.CloseAll(); // the file is replaced: no connection may hold it (Windows renames over no open file)
    if (!DatabaseCopy::CopyDatabase(database, safetyCopy, WindowProgress::instance())) {
        ctx.prompter.error(QStringLiteral("原文件未能另存，数据库文件未重建，程序退出：%1").arg(safetyCopy));
        return false;
    }
    // Source and target are the same file: the rebuilt database takes the original's place.
    if (!DatabaseRebuild::Rebuild(database, database, WindowProgress::instance())) {
        ctx.prompter.error(QStringLiteral("数据库文件未能重建，原文件保持原样，程序退出。"));
        return false;
    }
    ctx.prompter.info(QStringLiteral("数据库文件已重建。原文件另存在：%1").arg(safetyCopy));
    check = DatabaseCheck::Run(ctx.databasePath()); // the rebuilt file has every table, whatever the old one lacked
    return true;
}
