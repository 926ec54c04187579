/*
 * Holds each table name and each field name once as a shared QString constant, grouped by table.
 * Tables::all() pairs these constants into definitions. Because they are inline variables, every
 * translation unit sees the same object.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The seven tables of xssj.db and their fields, in the order in which the
// program writes them.
namespace Tables {

// These names contain no ASCII letters, so SqliteTable's any-case matching of ASCII does not
// apply: a lookup must give the text exactly.
inline const QString kSettings = QStringLiteral("参数设置");
inline const QString kProductCategories = QStringLiteral("商品分类");
inline const QString kProducts = QStringLiteral("商品信息");
inline const QString kCustomerCategories = QStringLiteral("客户分类");
inline const QString kCustomers = QStringLiteral("客户资料");
inline const QString kTopUps = QStringLiteral("充值记录");
inline const QString kSales = QStringLiteral("销售记录");

// One table's name and the field names in the order the program writes them.
struct Definition {
    QString name;
    QStringList fields;
};

// Every table with its fields.
const std::array<Definition, 7>& all();
// The fields of one table; empty for an unknown name.
QStringList fieldsOf(const QString& table);

} // namespace Tables

// Field names, table by table.
namespace SettingsField {
inline const QString kPassword = QStringLiteral("密码");
inline const QString kLoginPassword = QStringLiteral("登录密码");
inline const QString kWarehousePassword = QStringLiteral("仓库密码");
inline const QString kCustomerPassword = QStringLiteral("客户密码");
inline const QString kQueryPassword = QStringLiteral("查询密码");
inline const QString kSkin = QStringLiteral("皮肤");
inline const QString kAutoBackup = QStringLiteral("自动备份");
inline const QString kBackupCycle = QStringLiteral("备份周期");
inline const QString kBackupPath = QStringLiteral("备份路径");
} // namespace SettingsField

// The one field of 商品分类 and 客户分类.
namespace CategoryField {
// ProductField::kCategory holds the same text, so the product table's category field and the
// category tables' field share one name.
inline const QString kName = QStringLiteral("分类");
} // namespace CategoryField

namespace ProductField {
// kNumber, kName, kPrice and kRemark have the same texts as the SaleField constants of the same
// names, and kRemark also matches CustomerField::kRemark.
inline const QString kNumber = QStringLiteral("编号");
inline const QString kCategory = QStringLiteral("分类");
inline const QString kName = QStringLiteral("名称");
inline const QString kPrice = QStringLiteral("单价");
inline const QString kUnlimited = QStringLiteral("无限");
inline const QString kNegative = QStringLiteral("负数");
inline const QString kStock = QStringLiteral("数量");
inline const QString kRemark = QStringLiteral("备注");
} // namespace ProductField

namespace CustomerField {
// kName has the same text as TopUpField::kCustomer, and kCategory the same text as the table name
// Tables::kCustomerCategories.
inline const QString kName = QStringLiteral("客户名称");
inline const QString kCategory = QStringLiteral("客户分类");
inline const QString kPrepaid = QStringLiteral("支持代扣");
inline const QString kPhone = QStringLiteral("联系电话");
inline const QString kAddress = QStringLiteral("联系地址");
inline const QString kPaidIn = QStringLiteral("累计预存");
inline const QString kLeft = QStringLiteral("剩余金额");
inline const QString kRemark = QStringLiteral("备注");
} // namespace CustomerField

namespace TopUpField {
inline const QString kDate = QStringLiteral("预存日期");
inline const QString kCustomer = QStringLiteral("客户名称");
inline const QString kAmount = QStringLiteral("预存金额");
inline const QString kNote = QStringLiteral("预存说明");
} // namespace TopUpField

namespace SaleField {
// kCustomer differs in text from CustomerField::kName, so the customer must be looked up in sale
// records by this constant.
inline const QString kDate = QStringLiteral("日期");
inline const QString kCustomer = QStringLiteral("客户");
inline const QString kNumber = QStringLiteral("编号");
inline const QString kName = QStringLiteral("名称");
inline const QString kPrice = QStringLiteral("单价");
inline const QString kQuantity = QStringLiteral("数量");
inline const QString kAmount = QStringLiteral("金额");
inline const QString kRemark = QStringLiteral("备注");
inline const QString kMethod = QStringLiteral("方式");
} // namespace SaleField
