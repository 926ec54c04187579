#pragma once

#include <QString>

class ShopStore;

// Product and customer categories, and what follows a change to one: the
// products or customers filed under it change with it, in one transaction.
namespace Categories {

// What a rename or delete did. changed counts the category records renamed
// or deleted; nothing is stored unless committed.
struct Change {
    bool committed = false;
    int changed = 0;
};

bool AddProductCategory(ShopStore& store, const QString& name);
// Renames the first 商品分类 record with the old name and files every product of it under the new one.
Change RenameProductCategory(ShopStore& store, const QString& oldName, const QString& newName);
// Deletes the first 商品分类 record with the name and every product filed under it.
Change DeleteProductCategory(ShopStore& store, const QString& name);

bool AddCustomerCategory(ShopStore& store, const QString& name);
// Renames every 客户分类 record with the old name and every customer filed under it.
Change RenameCustomerCategory(ShopStore& store, const QString& oldName, const QString& newName);
// Deletes the first 客户分类 record with the name and every customer filed under it.
Change DeleteCustomerCategory(ShopStore& store, const QString& name);

} // namespace Categories
