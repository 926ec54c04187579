#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The platform's own code page 936 tables: ICU's windows-936 on Linux, the
// system's conversion functions on Windows. Only Gbk calls these; it handles
// ASCII itself.
namespace CodePage936 {

// Every character the code page cannot hold becomes '?' and *allMapped false.
QByteArray encode(const QString& text, bool* allMapped);

// Empty, with *valid false, when the bytes hold an invalid sequence.
QString decode(QByteArrayView bytes, bool* valid);

} // namespace CodePage936
