/*
 * Lists each table of the store with its field names in one function-local static array, built on
 * the first call to all() and shared by every later call. fieldsOf searches that array by table
 * name.
 */
#include "Tables.h"

namespace Tables {

// The array size 7 must match the count of entries below and the declaration in the header.
const std::array<Definition, 7>& all() {
    static const std::array<Definition, 7> tables = {{
        {kSettings,
         {SettingsField::kPassword, SettingsField::kLoginPassword, SettingsField::kWarehousePassword,
          SettingsField::kCustomerPassword, SettingsField::kQueryPassword, SettingsField::kSkin,
          SettingsField::kAutoBackup, SettingsField::kBackupCycle, SettingsField::kBackupPath}},
        {kProductCategories, {CategoryField::kName}},
        {kProducts,
         {ProductField::kNumber, ProductField::kCategory, ProductField::kName, ProductField::kPrice,
          ProductField::kUnlimited, ProductField::kNegative, ProductField::kStock, ProductField::kRemark}},
        {kCustomerCategories, {CategoryField::kName}},
        {kCustomers,
         {CustomerField::kName, CustomerField::kCategory, CustomerField::kPrepaid, CustomerField::kPhone,
          CustomerField::kAddress, CustomerField::kPaidIn, CustomerField::kLeft, CustomerField::kRemark}},
        {kTopUps, {TopUpField::kDate, TopUpField::kCustomer, TopUpField::kAmount, TopUpField::kNote}},
        {kSales,
         {SaleField::kDate, SaleField::kCustomer, SaleField::kNumber, SaleField::kName, SaleField::kPrice,
          SaleField::kQuantity, SaleField::kAmount, SaleField::kRemark, SaleField::kMethod}},
    }};
    return tables;
}

// The name must match exactly. The list is returned by value, and an unknown name gives an empty
// list.
QStringList fieldsOf(const QString& table) {
    for (const Definition& d : all())
        if (d.name == table)
            return d.fields;
    return {};
}

} // namespace Tables
