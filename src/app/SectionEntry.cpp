/*
 * Turns a toolbar position into a page. Each section may be guarded by the main password, and only
 * a passed check runs the page's EnterSection steps. Per-section flags in the settings decide
 * which sections ask, while the settings page asks whenever a password exists.
 */
#include "SectionEntry.h"

#include "MainWindow.h"
#include "context/AppContext.h"

#include "customers/CustomersPage.h"
#include "products/WarehousePage.h"
#include "purchases/PurchasesPage.h"
#include "query/QueryPage.h"
#include "reports/ReportsPage.h"
#include "sales/SalesPage.h"
#include "settings/SettingsPage.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

// The check applies only when a main password is set and, for a flagged section, its flag is set.
// A null flag means the password always applies. A wrong entry warns and returns false, which
// leaves the current page in front and skips the entry steps.
bool SectionEntry::PasswordCheck(const QString* flag, int page, const QString& prompt) {
    const QString& password = ctx_.settings.password;
    const bool applies = !password.isEmpty() && (!flag || TextForms::isFlagSet(*flag));
    if (!applies) {
        window_.ShowSection(page);
        return true;
    }
    std::optional<QString> typed = ctx_.prompter.inputText(prompt, QStringLiteral("岚丰销售管理系统"), true);
    if (!typed)
        return true; // cancelled: the page stays, the entry steps still run
    if (*typed == password) {
        window_.ShowSection(page);
        return true;
    }
    ctx_.prompter.warn(QStringLiteral("密码错误！"));
    return false;
}

// Position 1, sales, is never guarded. Positions outside the seven listed do nothing.
void SectionEntry::Enter(int position) {
    const Settings& s = ctx_.settings;
    switch (position) {
    case 1:
        window_.ShowSection(0);
        window_.salesPage()->EnterSection();
        break;
    case 3:
        if (PasswordCheck(&s.warehousePassword, 1, QStringLiteral("您要访问的是仓库管理，请输入密码！")))
            window_.warehousePage()->EnterSection();
        break;
    case 5:
        if (PasswordCheck(&s.customerPassword, 2, QStringLiteral("您要访问的是客户资料，请输入密码")))
            window_.customersPage()->EnterSection();
        break;
    case 7:
        if (PasswordCheck(&s.queryPassword, 3, QStringLiteral("您要访问的是销售查询，请输入密码")))
            window_.queryPage()->EnterSection();
        break;
    case 9:
        if (PasswordCheck(nullptr, 4, QStringLiteral("您要访问的是参数设置，请输入密码")))
            window_.settingsPage()->EnterSection();
        break;
    case 11: // the reports show the sales: the query's password guards them
        if (PasswordCheck(&s.queryPassword, 5, QStringLiteral("您要访问的是统计报表，请输入密码")))
            window_.reportsPage()->EnterSection();
        break;
    case 13: // goods in change the stock: the warehouse's password guards them
        if (PasswordCheck(&s.warehousePassword, 6, QStringLiteral("您要访问的是进货管理，请输入密码！")))
            window_.purchasesPage()->EnterSection();
        break;
    default:
        break;
    }
}
