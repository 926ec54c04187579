/*
 * Fills the product tree and product list from the store. Load rebuilds the tree as one top-level
 * node per category, with product leaves under each node whose name equals the product's category,
 * and can fill the list in the same pass. ListProductsOf refills the list from one clicked node,
 * filtering by category or by product name according to the node's kind.
 */
#include "ProductTree.h"

#include "ProductIcons.h"
#include "ProductRow.h"

#include "context/AppContext.h"
#include "domain/shop/RecordLists.h"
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
    RecordLists::EachCategory(ctx.store, Tables::kProductCategories, [&](const QString& name) {
        nodesByName[name] << tree.addItem(nullptr, name, kCategoryImage, kCategoryNode);
        if (onCategory)
            onCategory(name);
    });
    // Lets pending events run once every category node exists, before the pass over all products.
    PumpEventsNow();

    int record = 0;
    RecordLists::EachProduct(
        ctx.store,
        [&](const Product& product) {
            ++record;
            // A product whose category has no node gets no leaf, but with fillList it still gets a
            // list row. A duplicated category name gives it a leaf under each copy.
            for (QTreeWidgetItem* node : nodesByName.value(product.category))
                tree.addItem(node, product.name, kProductImage, kProductNode);
            if (fillList)
                ProductRow::append(list, product, QString::number(record));
        },
        WindowProgress::instance());
    tree.clearSelection();
    tree.setCurrentItem(nullptr);
}

void ListProductsOf(AppContext& ctx, ListControl& list, const QTreeWidgetItem& node) {
    list.clearRows();
    // The value Load gave the node tells a category from a product. A product node filters by its
    // own name, so same-named products in other categories are listed too.
    const bool isCategory = TreeControl::itemValue(&node) == kCategoryNode;
    const QString text = node.text(0);
    RecordLists::EachProductWhere(
        ctx.store, isCategory ? ProductField::kCategory : ProductField::kName, text,
        [&](const Product& p) { ProductRow::append(list, p, QString::number(list.rowCount() + 1)); },
        WindowProgress::instance());
}

} // namespace ProductTree
