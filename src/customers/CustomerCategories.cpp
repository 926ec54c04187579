/*
 * Keeps the category list, the outlook bar and the category combo box in step with the stored
 * customer categories, and adds, renames and deletes categories. LoadCustomers rebuilds all three
 * from the store. It then files each customer under the bar group of its category and sums the
 * prepaid totals. After a rename or delete, the prepaid top-up list is reloaded too, because
 * customers may have changed category or been removed.
 */
#include "CustomerCategories.h"

#include "PrepaidTopUps.h"

#include "context/AppContext.h"
#include "domain/shop/Categories.h"
#include "domain/shop/RecordLists.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/OutlookBar.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
// Column 0 of the category list is a hidden, untitled column; the category names are in column 1.
constexpr int kNameColumn = 1;
} // namespace

CustomerCategories::CustomerCategories(AppContext& ctx, const CustomersControls& ui, PrepaidTopUps& topUps)
    : ctx_(ctx), ui_(ui), topUps_(topUps) {}

void CustomerCategories::LoadCustomers() {
    // All three controls are cleared before reading, so a reload never doubles their entries.
    ui_.bar->clear();
    ui_.categories->clearRows();
    ui_.category->clear();
    RecordLists::EachCategory(ctx_.store, Tables::kCustomerCategories, [&](const QString& name) {
        ui_.bar->addGroup(name);
        // Rows and bar groups are filled in the same order, so a row index is also that category's
        // group index; the customer loop below relies on this.
        ui_.categories->addRow({QString(), name});
        ui_.category->addItem(name);
    });
    // No category is preselected, so adding a customer requires picking one.
    ui_.category->setCurrentIndex(-1);

    ui_.count->setText(QString::number(RecordLists::Count(ctx_.store, Tables::kCustomers)));
    // Whole-number sums, cut toward zero at every step.
    double paidIn = 0, left = 0;
    RecordLists::EachCustomer(ctx_.store, [&](const Customer& c) {
        // Each running sum is truncated after every add. For example, 10.7 and then 5.6 give
        // trunc(10.7)=10, then trunc(10+5.6)=15, not 16.
        paidIn = std::trunc(paidIn + TextForms::toNumber(c.paidIn));
        left = std::trunc(left + TextForms::toNumber(c.left));
        // Categories are matched by exact name. A customer whose category matches no row is left
        // off the bar but is still counted in the count and the sums.
        for (int row = 0; row < ui_.categories->rowCount(); ++row)
            if (ui_.categories->cell(row, kNameColumn) == c.category)
                ui_.bar->addItem(row, c.name);
    });
    ui_.allPaidIn->setText(QString::number(paidIn, 'f', 0));
    ui_.allLeft->setText(QString::number(left, 'f', 0));
}

void CustomerCategories::ShowCustomerCategory() {
    int row = ui_.categories->currentRow();
    ui_.categoryName->setText(row < 0 ? QString() : ui_.categories->cell(row, kNameColumn));
}

void CustomerCategories::rebuildAfterChange() {
    ui_.categoryName->clear();
    LoadCustomers();
    // Pending events are handled between the two reloads so the rebuilt lists can show before the
    // top-up list is read.
    PumpEventsNow();
    topUps_.LoadPrepaidCustomers();
}

void CustomerCategories::AddCustomerCategory() {
    const QString name = ui_.categoryName->text();
    if (TextForms::isBlank(name)) {
        ctx_.prompter.warn(QStringLiteral("请填写客户分类内容！"));
        return;
    }
    if (!Categories::AddCustomerCategory(ctx_.store, name)) {
        ctx_.prompter.error(QStringLiteral("客户分类添加失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("客户分类添加成功！"));
    ui_.categoryName->clear();
    LoadCustomers();
}

void CustomerCategories::RenameCustomerCategory() {
    const QString newName = ui_.categoryName->text();
    if (TextForms::isBlank(newName)) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改客户分类的项目！"));
        return;
    }
    // Rejects a new name equal to any listed category, including the selected one's own name.
    for (int row = 0; row < ui_.categories->rowCount(); ++row) {
        if (ui_.categories->cell(row, kNameColumn) == newName) {
            ctx_.prompter.warn(QStringLiteral("要修改的客户分类已存在，请修改！"));
            return;
        }
    }
    const int current = ui_.categories->currentRow();
    const QString oldName = current < 0 ? QString() : ui_.categories->cell(current, kNameColumn);

    // Categories and their customers change together or not at all.
    const Categories::Change change =
        current >= 0 ? Categories::RenameCustomerCategory(ctx_.store, oldName, newName) : Categories::Change();
    for (int i = 0; change.committed && i < change.changed; ++i)
        ctx_.prompter.info(QStringLiteral("客户分类修改成功！"));
    rebuildAfterChange();
}

void CustomerCategories::DeleteCustomerCategory() {
    if (TextForms::isBlank(ui_.categoryName->text())) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改客户分类的项目！"));
        return;
    }
    const int current = ui_.categories->currentRow();
    const QString name = current < 0 ? QString() : ui_.categories->cell(current, kNameColumn);

    const Categories::Change change =
        current >= 0 ? Categories::DeleteCustomerCategory(ctx_.store, name) : Categories::Change();
    if (change.committed && change.changed > 0)
        ctx_.prompter.info(QStringLiteral("客户分类删除成功！"));
    // The page is rebuilt even when the delete did not commit, so it shows what the store now
    // holds.
    rebuildAfterChange();
}
