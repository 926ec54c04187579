#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <functional>

class ShopStore;

// Every record of a table in storage order, as values, through the opening
// rule; the pages' lists, trees and drop-downs are filled from these.
namespace RecordLists {

// How many records the table holds (the table stays open for the walk that follows).
int Count(ShopStore& store, const QString& table);

// The names of 商品分类 or 客户分类.
void EachCategory(ShopStore& store, const QString& table, const std::function<void(const QString&)>& visit,
                  Progress& progress = Progress::none());
void EachProduct(ShopStore& store, const std::function<void(const Product&)>& visit,
                 Progress& progress = Progress::none());
// Some fields of every record with one statement over the table, for a
// report: a field's text is decoded only when asked for, and decoding is what
// costs. The visitor only reads (no change to the shop while the statement runs).
class StoredFields {
public:
    explicit StoredFields(const SqliteTable::StoredBytes& bytes) : bytes_(bytes) {}
    QString text(int field) const; // by its place in the fields asked for

private:
    const SqliteTable::StoredBytes& bytes_;
};
void ScanFields(ShopStore& store, const QString& table, const QStringList& fields,
                const std::function<void(const StoredFields&)>& visit, Progress& progress = Progress::none());
// The same over the products, each product once: the first record with its
// number (the number is read first; fields follow it, from 1).
void ScanFirstProducts(ShopStore& store, const QStringList& fieldsAfterNumber,
                       const std::function<void(const QString& number, const StoredFields& fields)>& visit,
                       Progress& progress = Progress::none());
// The fields after the number, in the product's order: scanned with these, a
// product can be decoded whole (ProductOf) where it is wanted and left alone elsewhere.
const QStringList& AllProductFieldsAfterNumber();
Product ProductOf(const QString& number, const StoredFields& fields);
void EachCustomer(ShopStore& store, const std::function<void(const Customer&)>& visit,
                  Progress& progress = Progress::none());

// Only the records whose field holds the text; the others are never read whole.
void EachProductWhere(ShopStore& store, const QString& field, const QString& text,
                      const std::function<void(const Product&)>& visit, Progress& progress = Progress::none());
void EachCustomerWhere(ShopStore& store, const QString& field, const QString& text,
                       const std::function<void(const Customer&)>& visit, Progress& progress = Progress::none());
void EachTopUpWhere(ShopStore& store, const QString& field, const QString& text,
                    const std::function<void(const TopUp&)>& visit, Progress& progress = Progress::none());

} // namespace RecordLists
