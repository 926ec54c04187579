/*
 * Loads and writes the settings record by handing the context's store to ShopSettings.
 */
#include "SettingsRecord.h"

#include "context/AppContext.h"

namespace SettingsRecord {

void LoadSettings(AppContext& ctx) {
    ctx.settings = ShopSettings::Read(ctx.store);
}

bool Write(AppContext& ctx, const QList<QPair<QString, QString>>& fields) {
    return ShopSettings::Write(ctx.store, fields);
}

} // namespace SettingsRecord
