#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// LibreOffice run headless to convert a file, as a check that a spreadsheet
// program reads what we write. Everything it keeps (its profile, caches,
// dconf) goes into the folder given, which the caller's temporary folder holds.
namespace LibreOffice {

inline QString Executable() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts path into folder as the format ("csv:…", "fods"); the converter's
// error output when it failed, empty when it ran.
inline QString Convert(const QString& path, const QString& format, const QString& folder,
                       const QStringList& importOptions = {}) {
    const QString home = QDir(folder).filePath(QStringLiteral("libreoffice-home"));
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char* variable : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
        env.insert(QString::fromLatin1(variable), home);
    QProcess convert;
    convert.setProcessEnvironment(env);
    convert.setWorkingDirectory(folder);
    convert.start(
        Executable(),
        QStringList{QStringLiteral("-env:UserInstallation=file://") + home + "/profile", QStringLiteral("--headless")}
            << importOptions
            << QStringList{QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, path});
    if (!convert.waitForFinished(180000) || convert.exitCode() != 0)
        return QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(convert.readAllStandardError());
    return {};
}

} // namespace LibreOffice
