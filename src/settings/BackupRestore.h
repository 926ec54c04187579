#pragma once

#include <functional>

class AppContext;

// "恢复备份" on the settings page: choose a backup, check it, show what it
// holds and ask, then put it in the place of xssj.db (the current file copied
// into the backup folder first), and start over from the restored file.
namespace BackupRestore {

// refill: the settings page fills its controls again from the restored settings.
void RestoreBackup(AppContext& ctx, const std::function<void()>& refill);

} // namespace BackupRestore
