#pragma once

#include "store/Progress.h"

#include <QStringList>

#include <functional>

class QIODevice;

// A table saved the way spreadsheet programs open it: an HTML table in code
// page 936 with CR LF line ends. Texts are escaped, so a cell holding markup
// shows as typed.
namespace HtmlTableWriter {

// The rows to write, handed out a cell at a time so a long list is not copied.
struct Rows {
    int count = 0;
    int columns = 0;
    std::function<QString(int row, int column)> cell;
};

// Writes a title table first when title is not empty, then the table: a
// header row when headers are given, then the rows.
bool Write(QIODevice& out, const QStringList& headers, const Rows& rows, const QString& title,
           Progress& progress = Progress::none());
// The same into a file, replacing it: written beside it, then renamed over
// the name (a link there is replaced, never followed), so a failed write
// leaves the earlier file as it was. False when it could not be written whole.
bool WriteFile(const QString& path, const QStringList& headers, const Rows& rows, const QString& title,
               Progress& progress = Progress::none());

} // namespace HtmlTableWriter
