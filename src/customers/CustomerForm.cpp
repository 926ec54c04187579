/*
 * Fills the customer form from the store when a bar item is picked, and writes the form back
 * through CustomerBook. shown_ holds the customer as loaded, and formCustomer builds the record to
 * save by passing each free-text field through KeptText together with its loaded value. The name
 * box doubles as a mode flag: enabled means a new customer is being typed, disabled means a
 * customer picked in the bar is shown. Every successful add, modify or delete reloads the
 * categories and the bar, clears the form, and reloads the top-up list.
 */
#include "CustomerForm.h"

#include "CustomerCategories.h"
#include "PrepaidTopUps.h"

#include "context/AppContext.h"
#include "domain/customers/CustomerBook.h"
#include "domain/shop/RecordLists.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/EventPump.h"
#include "ui/OutlookBar.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

CustomerForm::CustomerForm(AppContext& ctx, const CustomersControls& ui, CustomerCategories& categories,
                           PrepaidTopUps& topUps)
    : ctx_(ctx), ui_(ui), categories_(categories), topUps_(topUps) {}

void CustomerForm::ResetCustomerForm() {
    // Clearing shown_ means the next formCustomer keeps nothing from an earlier pick.
    shown_ = Customer();
    ui_.category->setCurrentIndex(-1);
    ui_.name->clear();
    ui_.remark->clear();
    ui_.phone->clear();
    ui_.address->clear();
    ui_.prepaid->setChecked(false);
    ui_.name->setEnabled(true);
    // Deselects the item but keeps the current group open.
    ui_.bar->setCurrentItem(ui_.bar->currentGroup(), -1);
    ui_.current->clear();
    ui_.paidIn->clear();
    ui_.spent->clear();
    ui_.left->clear();
}

void CustomerForm::ShowCustomer(int group, int item) {
    // An item of -1 carries no customer to show, so the form is left as it is.
    if (item == -1)
        return;
    // The group index is also the combo index, because LoadCustomers fills both in category order.
    ui_.category->setCurrentIndex(group);
    const QString name = ui_.bar->itemText(group, item);
    ui_.name->setText(name);
    ui_.current->setText(name);
    ui_.name->setEnabled(false);
    // If no stored row has this name, shown_ holds just the name and the other fields keep what
    // they showed before.
    shown_ = Customer();
    shown_.name = name;
    RecordLists::EachCustomerWhere(ctx_.store, CustomerField::kName, name, [&](const Customer& c) {
        shown_ = c;
        ui_.prepaid->setChecked(TextForms::isFlagSet(c.prepaid));
        ui_.phone->setText(c.phone);
        ui_.address->setText(c.address);
        ui_.remark->setText(c.remark);
        ui_.paidIn->setText(c.paidIn);
        ui_.left->setText(c.left);
        // What was spent from prepaid money: everything paid in minus what is left.
        ui_.spent->setText(TextForms::numberText(TextForms::toNumber(c.paidIn) - TextForms::toNumber(c.left)));
    });
}

void CustomerForm::rebuildAfterChange() {
    categories_.LoadCustomers();
    ResetCustomerForm();
    PumpEventsNow();
    topUps_.LoadPrepaidCustomers();
}

Customer CustomerForm::formCustomer() const {
    Customer c;
    c.name = KeptText(*ui_.name, shown_.name);
    // The category is taken from the combo box's text as it is shown.
    c.category = ui_.category->currentText();
    c.prepaid = TextForms::flagText(ui_.prepaid->isChecked());
    c.phone = KeptText(*ui_.phone, shown_.phone);
    c.address = KeptText(*ui_.address, shown_.address);
    c.remark = KeptText(*ui_.remark, shown_.remark);
    return c;
}

void CustomerForm::AddCustomer() {
    if (ui_.category->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择客户分类！"));
        return;
    }
    const QString name = ui_.name->text();
    if (TextForms::isBlank(name)) {
        ctx_.prompter.warn(QStringLiteral("请填写客户名称！"));
        return;
    }
    // Add reports a name clash separately from a failed write; only a full success reloads the
    // page.
    const CustomerBook::AddOutcome outcome = CustomerBook::Add(ctx_.store, formCustomer());
    if (outcome == CustomerBook::AddOutcome::NameTaken) {
        ctx_.prompter.warn(QStringLiteral("客户名称已存在，请修改！"));
        return;
    }
    if (outcome == CustomerBook::AddOutcome::Failed) {
        // What was typed stays for another try.
        ctx_.prompter.error(QStringLiteral("添加客户资料失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("添加客户资料成功！"));
    rebuildAfterChange();
}

void CustomerForm::ModifyCustomer() {
    // The name is read from the bar rather than the name box, so the stored record is found under
    // the name it was picked by.
    const QString shown = ui_.bar->itemText(ui_.bar->currentGroup(), ui_.bar->currentItem());
    // An enabled name box means no picked customer is shown (a new entry, or the form after a
    // reset), so there is nothing to modify.
    if (ui_.name->isEnabled() || ui_.bar->currentItem() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的客户项目！"));
        return;
    }
    if (ui_.category->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择客户分类！"));
        return;
    }
    if (TextForms::isBlank(ui_.name->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写客户名称！"));
        return;
    }
    if (!CustomerBook::Modify(ctx_.store, shown, formCustomer())) {
        ctx_.prompter.error(QStringLiteral("修改客户资料失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("修改客户资料成功！"));
    rebuildAfterChange();
}

void CustomerForm::DeleteCustomer() {
    if (ui_.bar->currentItem() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要删除的客户项目！"));
        return;
    }
    // The delete goes by the name of the selected bar item.
    const QString shown = ui_.bar->itemText(ui_.bar->currentGroup(), ui_.bar->currentItem());
    if (CustomerBook::Delete(ctx_.store, shown))
        ctx_.prompter.info(QStringLiteral("删除客户资料成功！"));
    else
        ctx_.prompter.error(QStringLiteral("删除客户资料失败，数据未改动，请稍后再试！"));
    // The page is rebuilt after a failed delete too.
    rebuildAfterChange();
}

void CustomerForm::SearchCustomer() {
    const QString keyword = ui_.keyword->text();
    if (TextForms::isBlank(keyword)) {
        ctx_.prompter.warn(QStringLiteral("请输入要查询的关键字！"));
        return;
    }
    // The first match of the last group that has one wins.
    int foundGroup = -1, foundItem = -1;
    for (int g = 0; g < ui_.bar->groupCount(); ++g) {
        for (int i = 0; i < ui_.bar->itemCount(g); ++i) {
            // QString::contains with no case argument is a case-sensitive substring match.
            if (ui_.bar->itemText(g, i).contains(keyword)) {
                foundGroup = g;
                foundItem = i;
                break;
            }
        }
    }
    if (foundGroup >= 0) {
        ui_.bar->setCurrentItem(foundGroup, foundItem);
        return;
    }
    // When nothing matches, the selection is cleared before the warning.
    ui_.bar->setCurrentItem(ui_.bar->currentGroup(), -1);
    ctx_.prompter.warn(QStringLiteral("没有找到该关键字的客户名称！"));
}
