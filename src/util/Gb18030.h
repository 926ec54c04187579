#pragma once

#include <QByteArray>
#include <QString>

// GB18030, the code page receipt printers take for Chinese: a superset of
// code page 936 that can hold every character. ICU's converter on Linux, the
// system's (code page 54936) on Windows.
namespace Gb18030 {

QByteArray fromUnicode(const QString& text);

} // namespace Gb18030
