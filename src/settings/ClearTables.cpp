/*
 * Clears one table behind a password. A cancelled prompt ends quietly, a wrong password is
 * reported, and ClearTable's result picks either the caller's message or the failure note.
 */
#include "ClearTables.h"

#include "context/AppContext.h"
#include "ui/Prompter.h"

void ClearTableWithPassword(AppContext& ctx, const QString& table, const QString& doneMessage) {
    std::optional<QString> typed =
        ctx.prompter.inputText(QStringLiteral("请输入数据库清空密码"), QStringLiteral("岚丰销售管理系统"), true);
    if (!typed)
        return;
    if (!ShopSettings::IsClearingPassword(*typed)) {
        ctx.prompter.error(QStringLiteral("密码错误！"));
        return;
    }
    if (ShopSettings::ClearTable(ctx.store, table))
        ctx.prompter.info(doneMessage);
    else
        ctx.prompter.error(QStringLiteral("清空失败，数据没有改动！"));
}
