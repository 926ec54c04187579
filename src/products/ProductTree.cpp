#include "ProductTree.h"

#include "ProductIcons.h"
#include "ProductRow.h"

#include "context/AppContext.h"
#include "store/EncodedFields.h"
#include "store/Tables.h"
#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/TreeControl.h"
#include "ui/WindowProgress.h"

#include <QHash>

namespace ProductTree {

namespace {
constexpr int kCategoryImage = 1;
constexpr int kProductImage = 24;
} // namespace

void setUpTree(TreeControl& tree) {
    tree.setImages(ProductIcons::treeImages());
}

void Load(AppContext& ctx, TreeControl& tree, ListControl& list, bool fillList,
          const std::function<void(const QString&)>& onCategory) {
    tree.clearTree();
    list.clearRows();

    // Category name → its nodes (a name may stand more than once), so placing
    // a product costs one lookup instead of a pass over every node.
    QHash<QString, QList<QTreeWidgetItem*>> nodesByName;
    WalkTable(ctx.store, ctx.store.productCategoriesTable, Tables::kProductCategories, [&] {
        QString name = readPlain(ctx.store.productCategoriesTable, CategoryField::kName);
        nodesByName[name] << tree.addItem(nullptr, name, kCategoryImage, kCategoryNode);
        if (onCategory)
            onCategory(name);
        return true;
    });
    PumpEventsNow();

    int record = 0;
    WalkTable(
        ctx.store, ctx.store.productsTable, Tables::kProducts,
        [&] {
            ++record;
            Product product = readProduct(ctx.store.productsTable);
            for (QTreeWidgetItem* node : nodesByName.value(product.category))
                tree.addItem(node, product.name, kProductImage, kProductNode);
            if (fillList)
                ProductRow::append(list, product, QString::number(record));
            return true;
        },
        WindowProgress::instance());
    tree.clearSelection();
    tree.setCurrentItem(nullptr);
}

void ListProductsOf(AppContext& ctx, ListControl& list, const QTreeWidgetItem& node) {
    list.clearRows();
    const bool isCategory = TreeControl::itemValue(&node) == kCategoryNode;
    const QString text = node.text(0);
    const QString field = isCategory ? ProductField::kCategory : ProductField::kName;
    WalkTable(
        ctx.store, ctx.store.productsTable, Tables::kProducts,
        [&] {
            if (readPlain(ctx.store.productsTable, field) == text)
                ProductRow::append(list, readProduct(ctx.store.productsTable), QString::number(list.rowCount() + 1));
            return true;
        },
        WindowProgress::instance());
}

} // namespace ProductTree
