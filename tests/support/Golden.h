#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a golden file in tests/data/golden. With XSSJ_WRITE_GOLDEN=1
// the actual bytes are written there first (read them before committing).
inline QByteArray Golden(const QString& name, const QByteArray& actual = {}) {
    const QString path = QStringLiteral(XSSJ_SOURCE_DIR "/tests/data/golden/") + name;
    if (qEnvironmentVariableIsSet("XSSJ_WRITE_GOLDEN") && !actual.isEmpty()) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no golden file %s", qPrintable(name));
    return file.readAll();
}
