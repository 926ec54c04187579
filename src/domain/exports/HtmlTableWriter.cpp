/*
 * Builds an HTML table as text and sends it to a device through a buffer that converts to code
 * page 936 in blocks, so memory stays bounded however many rows there are. Write emits the charset
 * line, an optional title table, then the bordered table with an optional header row. Each data
 * row is fetched cell by cell through rows.cell, and progress is reported per row. WriteFile
 * passes Write to ReplaceWithExport, which gives it the file to write into.
 */
#include "domain/exports/HtmlTableWriter.h"

#include "util/FileBeside.h"
#include "util/Gbk.h"

#include <QFile>
#include <QFileInfo>

namespace HtmlTableWriter {

namespace {

// Only what would turn a text into markup: & first, then < and >.
QString escaped(QString text) {
    // The ampersand must go first: done after the others, the & of an added "&lt;" would become
    // "&amp;lt;". Quotes are left alone, and every escaped text here lands in element content.
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// Collects lines and writes them in code page 936 a block at a time.
class LineWriter {
public:
    explicit LineWriter(QIODevice& out) : out_(out) {}
    void line(const QString& text) {
        buffer_ += text;
        buffer_ += QStringLiteral("\r\n");
        // The limit counts UTF-16 units, not encoded bytes: past 65536 units the block is encoded
        // and written.
        if (buffer_.size() > 64 * 1024)
            flush();
    }
    bool flush() {
        QByteArray bytes = Gbk::fromUnicode(buffer_);
        buffer_.clear();
        // Once a write fails or is short, ok_ stays false. Later flushes still encode and clear
        // the buffer, but the && skips the write, so nothing more reaches the device.
        ok_ = ok_ && out_.write(bytes) == bytes.size();
        return ok_;
    }

private:
    QIODevice& out_;
    QString buffer_;
    bool ok_ = true;
};

} // namespace

bool Write(QIODevice& out, const QStringList& headers, const Rows& rows, const QString& title, Progress& progress) {
    LineWriter w(out);
    // Without it, a spreadsheet program that does not assume the Chinese code page garbles every cell.
    w.line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"));
    if (!title.isEmpty()) {
        w.line(QStringLiteral("<table border=\"0\">"));
        w.line(QStringLiteral("  <tr>"));
        // The span comes from rows.columns rather than headers.size(), so the title covers the
        // data columns even when no headers are given.
        w.line(QStringLiteral("<th  colspan='%1' style='font-family:宋体;font-size:30px;'>%2</th>")
                   .arg(rows.columns)
                   .arg(escaped(title)));
        w.line(QStringLiteral("  </tr>"));
        w.line(QStringLiteral("</table>"));
    }
    w.line(QStringLiteral("<table border=\"1\">"));
    if (!headers.isEmpty()) {
        w.line(QStringLiteral("  <tr>"));
        for (const QString& header : headers)
            w.line(QStringLiteral("    <th>%1</th>").arg(escaped(header)));
        w.line(QStringLiteral("  </tr>"));
    }
    ProgressScope scope(progress, rows.count);
    for (int r = 0; r < rows.count; ++r) {
        scope.step(r);
        w.line(QStringLiteral("  <tr>"));
        for (int c = 0; c < rows.columns; ++c)
            w.line(QStringLiteral("    <td>%1</td>").arg(escaped(rows.cell(r, c))));
        w.line(QStringLiteral("  </tr>"));
    }
    w.line(QStringLiteral("</table>"));
    // Writes whatever is left under the limit. Because ok_ is sticky, the result also reflects
    // every earlier flush.
    return w.flush();
}

bool WriteFile(const QString& path, const QStringList& headers, const Rows& rows, const QString& title,
               Progress& progress) {
    return ReplaceWithExport(path, [&](QFile& part) { return Write(part, headers, rows, title, progress); });
}

} // namespace HtmlTableWriter
