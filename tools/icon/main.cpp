// Writes the program's icon:
//   xssj-icon FOLDER      → FOLDER/<size>x<size>/apps/xssj.png (the icon theme layout)
//                           for each size a desktop menu asks for;
//   xssj-icon --ico FILE  → one Windows icon file holding the sizes Windows asks for.
#include "app/AppIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>

namespace {

bool writeThemeFolder(const QDir& folder) {
    for (int size : {32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        if (!folder.mkpath(sub) || !DrawAppIcon(size).save(folder.filePath(sub + QStringLiteral("/xssj.png")))) {
            std::fprintf(stderr, "cannot write the %s icon\n", qPrintable(sub));
            return false;
        }
    }
    return true;
}

void appendLittleEndian16(QByteArray& out, quint16 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}

void appendLittleEndian32(QByteArray& out, quint32 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// An .ico file: a header, one directory entry per size, then each image as a
// PNG (which every Windows since Vista reads at every size).
QByteArray icoFile(const QList<int>& sizes) {
    QList<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        DrawAppIcon(size).save(&buffer, "PNG");
        images << png;
    }
    QByteArray out;
    appendLittleEndian16(out, 0); // reserved
    appendLittleEndian16(out, 1); // an icon, not a cursor
    appendLittleEndian16(out, static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * sizes.size();
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        out.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');              // no palette
        out.append('\0');              // reserved
        appendLittleEndian16(out, 1);  // colour planes
        appendLittleEndian16(out, 32); // bits per pixel
        appendLittleEndian32(out, static_cast<quint32>(images[i].size()));
        appendLittleEndian32(out, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images)
        out += image;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--ico") {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly) || file.write(icoFile({16, 24, 32, 48, 64, 256})) < 0) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: xssj-icon FOLDER | xssj-icon --ico FILE\n");
        return 2;
    }
    return writeThemeFolder(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
