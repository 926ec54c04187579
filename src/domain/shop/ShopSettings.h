#pragma once

#include <QList>
#include <QPair>
#include <QString>

class ShopStore;

// The nine fields of the settings record (the first record of 参数设置), the
// shop's only configuration.
struct Settings {
    QString password;          // 密码: empty means passwords are off
    QString loginPassword;     // 登录密码 flag
    QString warehousePassword; // 仓库密码 flag
    QString customerPassword;  // 客户密码 flag
    QString queryPassword;     // 查询密码 flag
    QString skin;              // 皮肤
    QString autoBackup;        // 自动备份: date of the last automatic backup, empty = off
    QString backupCycle;       // 备份周期
    QString backupPath;        // 备份路径
};

namespace ShopSettings {

// The settings record's fields (all empty without a record).
Settings Read(ShopStore& store);

// Writes the given fields (name, plain text) into the settings record; true
// when the record was updated.
bool Write(ShopStore& store, const QList<QPair<QString, QString>>& fields);

// Empties one table, behind the fixed clearing password (built in and
// independent of the access password). False when the password is wrong or
// the table could not be emptied.
bool IsClearingPassword(const QString& typed);
bool ClearTable(ShopStore& store, const QString& table);

} // namespace ShopSettings
