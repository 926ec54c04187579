/*
 * Reads tab-separated case tables into rows of fields and undoes backslash escapes in each field.
 * escapeForDisplay does the reverse, so failure messages show control characters readably.
 * readCaseFile skips blank lines and lines starting with '#'. It sets present only once the file
 * opens, so a missing file and an empty file can be told apart.
 */
#include "CaseFile.h"

#include <QFile>

QString unescapeField(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        QChar c = field[i];
        // A backslash that ends the field has nothing to escape, so it is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= field.size()) {
            out += c;
            continue;
        }
        QChar next = field[++i];
        switch (next.unicode()) {
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'u': {
            bool ok = false;
            QString hex = field.mid(i + 1, 4);
            ushort code = hex.toUShort(&ok, 16);
            if (ok && hex.size() == 4) {
                out += QChar(code);
                i += 4;
            } else {
                out += QStringLiteral("\\u");
            }
            break;
        }
        // Unknown escapes such as "\x" pass through with their backslash.
        default:
            out += QLatin1Char('\\');
            out += next;
            break;
        }
    }
    return out;
}

QString escapeForDisplay(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

CaseFile readCaseFile(const QString& path) {
    CaseFile file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return file;
    file.present = true;
    // Lines are split on '\n' alone, and the CR of a CRLF ending is chopped below, so both line
    // endings read alike.
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = QString::fromUtf8(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        CaseRow row;
        // The line number counts every physical line, including skipped comments, so messages
        // point at the file's own line.
        row.line = i + 1;
        for (const QString& field : line.split(QLatin1Char('\t')))
            row.fields << unescapeField(field);
        file.rows << row;
    }
    return file;
}
