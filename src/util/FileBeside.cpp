#include "FileBeside.h"

#include <QFileInfo>

#include <filesystem>

FileBeside::FileBeside(const QString& target, const QString& tag)
    : part_(QFileInfo(target).absolutePath() + QStringLiteral("/.xssj-%1-XXXXXX.part").arg(tag)), target_(target) {}

bool FileBeside::putInPlace() {
    part_.close();
    std::error_code error;
    std::filesystem::rename(QFileInfo(part_.fileName()).filesystemAbsoluteFilePath(),
                            QFileInfo(target_).filesystemAbsoluteFilePath(), error);
    if (error)
        return false;
    part_.setAutoRemove(false); // it is the target now
    return true;
}
