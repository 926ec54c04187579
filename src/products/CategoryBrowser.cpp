/*
 * Keeps the warehouse page's category tree and its category controls in step with the stored
 * categories. Loading rebuilds the tree through ProductTree and refills the category box in the
 * same pass. Adding, renaming and deleting each check the input, the tree's top-level nodes or the
 * selection, then call Categories to store the change, and then reload through
 * finishCategoryChange. A mouse click on a node lists its products, then resets the product form
 * for a category or shows the first listed product for a product.
 */
#include "CategoryBrowser.h"

#include "ProductForm.h"
#include "ProductTree.h"

#include "context/AppContext.h"
#include "domain/shop/Categories.h"
#include "store/Tables.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/TreeControl.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr qint64 kCategoryNode = ProductTree::kCategoryNode;

} // namespace

CategoryBrowser::CategoryBrowser(AppContext& ctx, const WarehouseControls& ui, ProductForm& form)
    : ctx_(ctx), ui_(ui), form_(form) {}

void CategoryBrowser::LoadWarehouseBrowser(bool fillList) {
    // Cleared first because the load callback appends each category name it meets, so without this
    // a reload would list every category twice.
    ui_.category->clear();
    ProductTree::Load(ctx_, *ui_.tree, *ui_.list, fillList,
                      [this](const QString& name) { ui_.category->addItem(name); });
    // No category is left chosen after a load, so the product form's check asks for one before
    // anything is stored.
    ui_.category->setCurrentIndex(-1);
    ui_.keyword->setFocus();
}

bool CategoryBrowser::categoryNodeExists(const QString& name) const {
    // Only top-level nodes are compared, using an exact, case-sensitive match on the first
    // column's text.
    for (QTreeWidgetItem* root : ui_.tree->rootItems())
        if (root->text(0) == name)
            return true;
    return false;
}

void CategoryBrowser::finishCategoryChange() {
    ui_.categoryName->clear();
    LoadWarehouseBrowser(false);
}

void CategoryBrowser::AddProductCategory() {
    const QString name = ui_.categoryName->text();
    if (TextForms::isBlank(name)) {
        ctx_.prompter.warn(QStringLiteral("请输入商品分类内容！"));
        return;
    }
    if (categoryNodeExists(name)) {
        ctx_.prompter.warn(QStringLiteral("添加的分类已经存在，请修改！"));
        return;
    }
    if (!Categories::AddProductCategory(ctx_.store, name)) {
        ctx_.prompter.error(QStringLiteral("商品分类添加失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    ctx_.prompter.info(QStringLiteral("商品分类添加成功！"));
    finishCategoryChange();
}

void CategoryBrowser::RenameProductCategory() {
    QTreeWidgetItem* node = ui_.tree->selectedItem();
    if (!node) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的商品分类！"));
        return;
    }
    if (TreeControl::itemValue(node) != kCategoryNode) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的商品分类，不要选择项目！"));
        return;
    }
    const QString newName = ui_.categoryName->text();
    if (TextForms::isBlank(newName)) {
        ctx_.prompter.warn(QStringLiteral("请输入商品分类内容！"));
        return;
    }
    if (categoryNodeExists(newName)) {
        ctx_.prompter.warn(QStringLiteral("要修改的分类已经存在，请修改！"));
        return;
    }
    const QString oldName = node->text(0);

    // The category record and its products change together or not at all.
    const Categories::Change change = Categories::RenameProductCategory(ctx_.store, oldName, newName);
    // A committed rename that changed nothing, or one that failed, gives no message, and the tree
    // is reloaded either way.
    if (change.committed && change.changed > 0)
        ctx_.prompter.info(QStringLiteral("修改分类成功！"));
    finishCategoryChange();
    // The listed rows belonged to the node selected before the reload, so they are dropped.
    ui_.list->clearRows();
}

void CategoryBrowser::DeleteProductCategory() {
    QTreeWidgetItem* node = ui_.tree->selectedItem();
    // A product node is refused too: its name could equal a category's and take that whole category with it.
    if (!node || TreeControl::itemValue(node) != kCategoryNode) {
        ctx_.prompter.warn(QStringLiteral("请选择要删除的商品分类！"));
        return;
    }
    const QString name = node->text(0);

    const Categories::Change change = Categories::DeleteProductCategory(ctx_.store, name);
    // A committed delete that changed no records stays silent, and only an uncommitted one reports
    // a failure.
    if (change.committed && change.changed > 0)
        ctx_.prompter.info(QStringLiteral("删除分类成功"));
    else if (!change.committed)
        ctx_.prompter.error(QStringLiteral("删除分类失败，数据未改动，请稍后再试！"));
    finishCategoryChange();
    ui_.list->clearRows();
}

void CategoryBrowser::ShowTreeSelection(QTreeWidgetItem* node, bool byMouse) {
    // Selections made by keyboard or in code are ignored here.
    if (!byMouse || !node)
        return;
    bool isCategory = TreeControl::itemValue(node) == ProductTree::kCategoryNode;
    ui_.list->clearRows();
    ui_.categoryName->setText(isCategory ? node->text(0) : QString());
    ProductTree::ListProductsOf(ctx_, *ui_.list, *node);
    if (isCategory) {
        form_.ResetProductForm();
    } else {
        ui_.list->setCurrentRow(0);
        form_.ShowSelectedProduct();
    }
}
