#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Workbooks for the reader's tests: the parts of a small catalogue sheet as
// Excel writes them, changed one part at a time, zipped by minizip's writer.
namespace XlsxBooks {

using Parts = QList<QPair<QString, QByteArray>>;

QByteArray zipOf(const Parts& parts, bool deflate = true);

extern const QByteArray kWorkbook;
extern const QByteArray kRelations;
extern const QByteArray kStyles;
extern const QByteArray kStrings;
extern const QByteArray kRows;
// What kRows reads as, below its header row.
extern const QList<QStringList> kExpected;

QByteArray sheetOf(const QByteArray& rows);
Parts bookOf(const QByteArray& rows = kRows);
Parts replaced(Parts parts, const QString& name, const QByteArray& bytes);
Parts without(Parts parts, const QString& name);

} // namespace XlsxBooks
