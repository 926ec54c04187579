/*
 * Reads and writes the first record of the settings table, and empties single tables. Read and
 * Write each open the shared settings cursor and close it again. ClearTable empties a table inside
 * one transaction, together with what the program keeps about that table. For products this is the
 * stock ledger, the costs and the limits; for sales it is the return links, the sale sources and
 * the sale costs. The change is announced only after the commit.
 */
#include "domain/shop/ShopSettings.h"

#include "domain/sales/ReturnLinks.h"
#include "domain/shop/ShopStore.h"

#include "store/EncodedFields.h"
#include "store/Tables.h"

namespace ShopSettings {

Settings Read(ShopStore& store) {
    SqliteTable& table = store.settingsTable;
    store.OpenTable(table, Tables::kSettings);
    table.GoFirst();
    Settings s;
    // The pointers follow the settings table's field order, so the name at position i fills the
    // member at position i.
    QString* fields[] = {&s.password, &s.loginPassword, &s.warehousePassword, &s.customerPassword, &s.queryPassword,
                         &s.skin,     &s.autoBackup,    &s.backupCycle,       &s.backupPath};
    const QStringList names = Tables::fieldsOf(Tables::kSettings);
    for (int i = 0; i < names.size(); ++i)
        *fields[i] = readPlain(table, names[i]);
    table.Close();
    return s;
}

bool Write(ShopStore& store, const QList<QPair<QString, QString>>& fields) {
    SqliteTable& table = store.settingsTable;
    store.OpenTable(table, Tables::kSettings);
    // Once a step fails, the later fields are not written and Update is skipped. An empty list
    // still goes through BeginEdit and Update.
    bool written = table.GoFirst() && table.BeginEdit();
    for (const auto& [name, value] : fields)
        written = written && writePlain(table, name, value);
    written = written && table.Update();
    table.Close();
    return written;
}

bool IsClearingPassword(const QString& typed) {
    // The comparison is exact and case-sensitive.
    return typed == QStringLiteral("kovrel");
}

bool ClearTable(ShopStore& store, const QString& table) {
    if (!store.OpenFile())
        return false;
    // What the program keeps of the table's records goes with them.
    TransactionGuard transaction(store.db);
    // Extra clears apply only to the products and sales tables. Any failure skips the commit.
    bool cleared = transaction.began() && store.db.ClearTable(table);
    if (table == Tables::kProducts)
        cleared = cleared && store.own.ClearStockLedger() && store.costs.ClearCosts() && store.takes.ClearLimits();
    if (table == Tables::kSales)
        cleared = cleared && ReturnLinks::Clear(store) && store.own.ForgetSaleSources() && store.costs.ClearSaleCosts();
    cleared = cleared && transaction.commit();
    // Others are told only about a clear that was committed.
    if (cleared)
        store.AnnounceChange(table);
    return cleared;
}

} // namespace ShopSettings
