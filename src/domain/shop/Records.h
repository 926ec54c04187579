#pragma once

#include "store/EncodedFields.h"

#include <QString>
#include <QStringList>

#include <vector>

// The records of the shop as stored: every field is the stored text as typed
// (a price "5.0" stays "5.0"); numbers are read from the texts when needed.
// Records have no ids: services find them by their texts, as the file does.

// The stock text of a product whose stock is not counted.
inline const QString kUnlimitedStock = QStringLiteral("*999999*");

// 商品信息
struct Product {
    QString number;    // 编号, ASCII letters upper-cased
    QString category;  // 分类
    QString name;      // 名称
    QString price;     // 单价
    QString unlimited; // 无限 flag
    QString negative;  // 负数 flag: may be sold below zero
    QString stock;     // 数量, or kUnlimitedStock
    QString remark;    // 备注

    bool hasUnlimitedStock() const { return stock == kUnlimitedStock; }
    QStringList texts() const { return {number, category, name, price, unlimited, negative, stock, remark}; }
    bool operator==(const Product&) const = default;
};

// 客户资料
struct Customer {
    QString name;     // 客户名称
    QString category; // 客户分类
    QString prepaid;  // 支持代扣 flag
    QString phone;    // 联系电话
    QString address;  // 联系地址
    QString paidIn;   // 累计预存
    QString left;     // 剩余金额
    QString remark;   // 备注

    QStringList texts() const { return {name, category, prepaid, phone, address, paidIn, left, remark}; }
    bool operator==(const Customer&) const = default;
};

// 充值记录
struct TopUp {
    QString date;     // 预存日期
    QString customer; // 客户名称
    QString amount;   // 预存金额
    QString note;     // 预存说明

    QStringList texts() const { return {date, customer, amount, note}; }
    bool operator==(const TopUp&) const = default;
};

// 销售记录: one line of a sale as stored.
struct SaleRecord {
    QString date;     // 日期
    QString customer; // 客户
    QString number;   // 编号
    QString name;     // 名称
    QString price;    // 单价
    QString quantity; // 数量
    QString amount;   // 金额
    QString remark;   // 备注
    QString method;   // 方式: "已结", "记账" or "代扣"

    QStringList texts() const { return {date, customer, number, name, price, quantity, amount, remark, method}; }
    // From the nine texts in field order (missing ones empty).
    static SaleRecord fromTexts(const QStringList& texts);
    bool operator==(const SaleRecord&) const = default;
};

// One line of the cart: a product at a price, in a quantity.
struct SaleLine {
    QString number;
    QString name;
    QString price;
    QString quantity;
    QString amount;
    QString remark;

    bool operator==(const SaleLine&) const = default;
};

// The exact sum of the lines' amounts, as checkout charges it.
double LinesTotal(const std::vector<SaleLine>& lines);

// A sale as checkout stores it: one record per line, in line order.
struct Sale {
    QString date; // the stored date text
    QString customer;
    QString method; // the stored state
    std::vector<SaleLine> lines;

    std::vector<SaleRecord> records() const;
};

// Reading the current record of a cursor and writing the fields of the record
// being appended or edited, through the field codec. Writes return false when
// a field could not be written.
Product readProduct(SqliteTable& products);
bool writeProduct(SqliteTable& products, const Product& product);
Customer readCustomer(SqliteTable& customers);
bool writeCustomer(SqliteTable& customers, const Customer& customer);
TopUp readTopUp(SqliteTable& topUps);
bool writeTopUp(SqliteTable& topUps, const TopUp& topUp);
SaleRecord readSaleRecord(SqliteTable& sales);
// A sales record from its nine stored texts as UTF-8 bytes, in field order (a whole-table read's).
SaleRecord decodeSaleRecord(const SqliteTable::StoredBytes& stored);
bool writeSaleRecord(SqliteTable& sales, const SaleRecord& record);

// Appends a record holding the value to a cursor on its table.
template <typename Record> bool appendRecord(SqliteTable& table, const Record& record) {
    return appendPlainRecord(table, record.texts());
}
