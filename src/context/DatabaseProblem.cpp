/*
 * Turns the result of a check on xssj.db into the operator's message and shows it, and sets
 * ctx.databaseProblemReported once a message has gone out. ReportDatabaseProblem serves start-up
 * and shows whatever the check found. ReportUnreachableDatabase serves failures in the middle of
 * work: it re-checks the file and speaks only when the file cannot be opened at all, and only
 * while no earlier report stands. PrepareOwnTables readies the program's own tables and turns
 * their report into either an error that stops start-up or one informational note.
 */
#include "DatabaseProblem.h"

#include "AppContext.h"

#include "store/OwnTables.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"

#include <QDir>

QString DatabaseProblemText(const DatabaseCheck& check, const QString& path) {
    // The path is shown with the platform's own separators (backslashes on Windows), as the
    // operator sees it in the file browser.
    const QString file = QDir::toNativeSeparators(path);
    // This tail is appended to the four cases where nothing can be read at all; Locked gives its
    // own advice instead.
    const QString nothingStored = QStringLiteral("\r\n程序将照常运行，但数据无法读取，所做的修改也不会被保存。");
    switch (check.problem) {
    case DatabaseCheck::None:
        return {};
    case DatabaseCheck::Missing:
        return QStringLiteral("找不到数据库文件：%1").arg(file) + nothingStored;
    case DatabaseCheck::NotRegularFile:
        return QStringLiteral("数据库文件不是普通文件（可能是设备、管道或文件夹）：%1").arg(file) + nothingStored;
    case DatabaseCheck::NotDatabase:
        return QStringLiteral("数据库文件已损坏或不是数据库文件：%1").arg(file) + nothingStored;
    case DatabaseCheck::Locked:
        // The %1 placeholder is split across two adjacent literals, which the compiler joins into
        // one string before arg() sees it.
        return QStringLiteral("数据库文件正被其他程序占用：%"
                              "1\r\n请关闭占用它的程序后再试；在此之前数据无法读取，所做的修改也不会被保存。")
            .arg(file);
    case DatabaseCheck::MissingTables:
        return QStringLiteral("数据库文件缺少数据表：%1\r\n文件：%2\r\n这些数据表中的内容无法读取，也不会被保存。")
            .arg(check.missingTables.join(QStringLiteral("、")), file);
    case DatabaseCheck::MissingColumns:
        return QStringLiteral("数据库文件的数据表缺少字段：%1\r\n文件：%2\r\n涉及这些字段的修改不会被保存。")
            .arg(check.missingColumns.join(QStringLiteral("、")), file);
    case DatabaseCheck::ReadOnly:
        return QStringLiteral("数据库文件或其所在的文件夹不可写入：%1\r\n程序可以查看数据，但所做的修改不会被保存。")
            .arg(file);
    }
    // Reached only for a problem value outside the listed cases; it gives no message, the same as
    // None.
    return {};
}

void ReportDatabaseProblem(AppContext& ctx, const DatabaseCheck& check) {
    // An empty text means None, so nothing is shown and the reported flag is left as it was.
    const QString text = DatabaseProblemText(check, ctx.databasePath());
    if (text.isEmpty())
        return;
    ctx.prompter.warn(text);
    ctx.databaseProblemReported = true;
}

void ReportUnreachableDatabase(AppContext& ctx) {
    // Says nothing while an earlier report stands, so repeated failed opens do not stack up
    // warnings.
    if (ctx.databaseProblemReported)
        return;
    // The file is checked afresh, because its state may have changed since start-up.
    const DatabaseCheck check = DatabaseCheck::Run(ctx.databasePath());
    // A missing table or column was told at start-up and stays as it was.
    if (check.problem == DatabaseCheck::Missing || check.problem == DatabaseCheck::NotRegularFile ||
        check.problem == DatabaseCheck::NotDatabase || check.problem == DatabaseCheck::Locked) {
        ctx.prompter.warn(DatabaseProblemText(check, ctx.databasePath()));
        ctx.databaseProblemReported = true;
    }
}

QString OwnTableLabel(const QString& table) {
    if (table == QLatin1String("xssj_stock_move"))
        return QStringLiteral("库存流水");
    if (table == QLatin1String("xssj_return_link"))
        return QStringLiteral("退货对应");
    return {};
}

bool PrepareOwnTables(AppContext& ctx) {
    const OwnTablesReport& report = ctx.store.PrepareOwnTables(WindowProgress::instance());
    // A newer program's tables end start-up, and no notes are shown.
    if (report.state == OwnTablesReport::Newer) {
        ctx.prompter.error(Reconciliation::NewerTablesText(report.foundVersion, report.program));
        return false;
    }
    // Both counts can apply at once; they go out together in one info message, one per line.
    QStringList notes;
    if (report.guessedReturns > 0)
        notes << QStringLiteral("%1 条以前的退货记录按备注对应原销售记录时有多条相同的记录可选，已按存储顺序依次对应。")
                     .arg(report.guessedReturns);
    if (report.lostLinks > 0)
        notes << QStringLiteral("%1 条退货记录对应的原销售记录已被其他程序删除或改动，找不到了；这些退货仍然保留。")
                     .arg(report.lostLinks);
    if (!notes.isEmpty())
        ctx.prompter.info(notes.join(QStringLiteral("\r\n")));
    return true;
}
