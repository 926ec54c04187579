#include "domain/backup/BackupSchedule.h"

#include "store/DatabaseCopy.h"
#include "util/Gbk.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace BackupSchedule {

namespace {
// Days between backups for each choice of 备份周期; 0 means at every start.
const int kCycleDays[] = {0, 3, 7, 15, 30};
} // namespace

bool StorableFolder(const QString& folder) {
    return Gbk::canEncode(folder);
}

QString DefaultFolder(const QString& databasePath) {
    return QDir(QFileInfo(databasePath).absolutePath()).filePath(QStringLiteral("backups"));
}

QString FolderOf(const Settings& s, const QString& databasePath) {
    return s.backupPath.isEmpty() ? QDir::toNativeSeparators(DefaultFolder(databasePath)) : s.backupPath;
}

Plan AutomaticBackup(const Settings& s, double now, const QString& databasePath) {
    Plan plan;
    if (s.autoBackup.isEmpty())
        return plan;
    const int cycle = static_cast<int>(TextForms::toNumber(s.backupCycle));
    if (cycle < 0 || cycle > 4)
        return plan;
    plan.target = DatabaseCopy::BackupPath(FolderOf(s, databasePath), now);
    if (cycle == 0) {
        plan.due = true;
        return plan;
    }
    // A text that is no date counts as the earliest date: the cycle has elapsed.
    const double last = OleDate::datePart(TextForms::toDateTime(s.autoBackup));
    const double today = OleDate::datePart(now);
    plan.due = std::floor(today - last + 0.5) >= kCycleDays[cycle];
    if (plan.due)
        plan.recordedDate = TextForms::dateText(today);
    return plan;
}

} // namespace BackupSchedule
