/*
 * Switches Qt's default locale to Chinese in China and installs Qt's Simplified Chinese
 * translation. The translation file is looked for first in a translations folder beside the
 * executable, then in Qt's own translations path.
 */
#include "ChineseLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
const QString kFile = QStringLiteral("qtbase_zh_CN.qm");
} // namespace

QString QtTranslationsFile() {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations/") + kFile);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(kFile);
}

bool SpeakChinese() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    static QTranslator qtTexts; // lives as long as the application, installed once
    // Static initialisation makes the load and install happen on the first call only; later calls
    // return that first result without retrying.
    static const bool installed = qtTexts.load(QtTranslationsFile()) && QCoreApplication::installTranslator(&qtTexts);
    return installed;
}
