/*
 * Writes ExportTables into an xlsx workbook through libxlsxwriter in constant-memory mode, so each
 * sheet is filled strictly top to bottom. writeWorkbook creates the workbook and its shared
 * formats, then runs writeTable for each table through one SheetWriter. That writer holds the
 * current sheet, its row cursor, the first library error, the cut-cell count and the sheet names
 * already used. writeTable adds a sheet with header and column widths, writes each row typed by
 * its column's kind, moves to a fresh sheet when rowsPerSheet is reached, and ends with a totals
 * row. Closing the workbook writes the file; WriteFile does this inside ReplaceWithExport's file.
 */
#include "domain/exports/XlsxTableWriter.h"

#include "util/FileBeside.h"
#include "util/Gbk.h"
#include "util/TextForms.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace XlsxTableWriter {

namespace {

// Rows looked at for a column's width: enough to see its usual content.
constexpr int kRowsMeasured = 1000;
// In Excel character units: a column holding very long cells stops here instead of growing to
// their full length.
constexpr double kWidestColumn = 60;

// Created once per workbook and shared by every sheet, overflow sheets included.
struct Formats {
    lxw_format* header;
    lxw_format* date;
    lxw_format* dateTime;
    lxw_format* total;
};

Formats makeFormats(lxw_workbook* book) {
    Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book),
              workbook_add_format(book)};
    format_set_bold(f.header);
    // The escaped quotes put literal year, month and day labels into the number format. The cell
    // stays a date serial while it reads like the stored text.
    format_set_num_format(f.date, "yyyy\"年\"m\"月\"d\"日\"");
    format_set_num_format(f.dateTime, "yyyy\"年\"m\"月\"d\"日\"h\"时\"mm\"分\"ss\"秒\"");
    format_set_bold(f.total);
    return f;
}

// Writes through the library, remembering the first error it reports.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, const Formats& formats, const Limits& limits)
        : book_(book), formats_(formats), limits_(limits) {}

    // A null sheet also counts as failure, so a failed workbook_add_worksheet stops writing even
    // though no lxw_error was recorded.
    bool failed() const { return error_ != LXW_NO_ERROR || !sheet_; }
    int cutCells() const { return cutCells_; }

    bool addSheet(const QString& title, const ExportTable& table) {
        sheet_ = workbook_add_worksheet(book_, uniqueName(title).toUtf8().constData());
        if (!sheet_)
            return false;
        fitColumns(table);
        // Each new sheet restarts at row 0, so the header row is repeated on every overflow sheet.
        row_ = 0;
        if (!table.headers.isEmpty()) {
            for (int column = 0; column < table.headers.size(); ++column)
                writeText(column, table.headers[column], formats_.header);
            ++row_;
        }
        return !failed();
    }
    // Room for one more row: a full sheet goes on in a new one, counted in overflow.
    bool makeRoom(const QString& title, const ExportTable& table, int& overflow) {
        // row_ includes the header. With rowsPerSheet 3, the header and two data rows fill a
        // sheet, and the third data row opens a new one.
        if (row_ < limits_.rowsPerSheet)
            return true;
        ++overflow;
        // The same title is passed again, and uniqueName turns it into "title(2)", "title(3)" and
        // so on.
        return addSheet(title, table);
    }
    lxw_format* totalFormat() const { return formats_.total; }
    void nextRow() { ++row_; }

    void writeText(int column, const QString& text, lxw_format* format = nullptr) {
        check(worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(column), fitted(text).toUtf8().constData(),
                                     format));
    }
    void writeNumber(int column, double value, lxw_format* format = nullptr) {
        check(worksheet_write_number(sheet_, lxw_row_t(row_), lxw_col_t(column), value, format));
    }

    void writeCell(int column, const QString& text, ExportTable::Kind kind) {
        // An empty text leaves the cell unwritten.
        if (text.isEmpty())
            return;
        // Only a Number column's text that IsNumber accepts is written as a number. An infinite or
        // NaN result falls through to text.
        if (kind == ExportTable::Kind::Number && ExportCells::IsNumber(text)) {
            const double value = TextForms::toNumber(text);
            if (std::isfinite(value))
                return writeNumber(column, value);
        }
        if (kind == ExportTable::Kind::Date) {
            bool valid = false;
            // A stored date counts from the same day as a spreadsheet's (30 December 1899).
            const double date = TextForms::toDateTime(text, &valid);
            // Values below 1 stay text. A whole day gets the date format; a value with a fraction,
            // such as 45352.5, gets the date-and-time format.
            if (valid && date >= 1)
                return writeNumber(column, date, date == std::floor(date) ? formats_.date : formats_.dateTime);
        }
        writeText(column, text); // as stored, whatever it holds
    }

private:
    void check(lxw_error error) {
        // Only the first error is kept; later ones do not overwrite it.
        if (error != LXW_NO_ERROR && error_ == LXW_NO_ERROR)
            error_ = error;
    }

    // A text longer than a cell holds (counted in characters, as Excel does) ends in the mark.
    QString fitted(const QString& text) {
        // A text's UTF-16 size is never smaller than its character count, so a text within the
        // limit by units skips the conversion. Only longer ones are counted by code point, where a
        // surrogate pair is one character.
        if (text.size() <= limits_.cellCharacters)
            return text;
        const QList<uint> characters = text.toUcs4();
        if (characters.size() <= limits_.cellCharacters)
            return text;
        ++cutCells_;
        // Keeps the limit minus the mark's length, then appends the mark. With a limit of 10 and a
        // 6-unit mark, 4 characters are kept and the result is 10 characters.
        const qsizetype kept = limits_.cellCharacters - kCutMark.size();
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kept) + kCutMark;
    }

    // A sheet's name holds at most 31 characters and none of []:*?/\, and no two are alike.
    QString uniqueName(const QString& title) {
        QString base = title.isEmpty() ? QStringLiteral("Sheet") : title;
        // Characters not allowed in sheet names become underscores.
        base.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("_"));
        QString name = base.left(31);
        // Names are compared lowercased, so "Sales" then "sales" gives "sales(2)". The base is
        // shortened by the suffix's length to stay within 31 characters.
        for (int n = 2; names_.contains(name.toLower()); ++n) {
            const QString suffix = QStringLiteral("(%1)").arg(n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        names_ << name.toLower();
        return name;
    }

    void fitColumns(const ExportTable& table) {
        for (int column = 0; column < table.rows.columns; ++column) {
            // Width is measured in GBK bytes, so a Chinese character counts as two and ASCII as
            // one. A four-character Chinese header gives 8, plus 2 padding, for width 10. Only the
            // first kRowsMeasured rows are read through the callback.
            int widest = Gbk::fromUnicode(table.headers.value(column)).size();
            for (int row = 0; row < std::min(table.rows.count, kRowsMeasured); ++row)
                widest = std::max<int>(widest, Gbk::fromUnicode(table.rows.cell(row, column)).size());
            if (table.kindOf(column) == ExportTable::Kind::Date)
                widest = std::max(widest, 16); // 2024年12月31日 and its time
            check(worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column),
                                       std::min(kWidestColumn, widest + 2.0), nullptr));
        }
    }

    lxw_workbook* book_;
    // Stored as references: writeWorkbook's Formats and the caller's Limits must outlive the
    // writer.
    const Formats& formats_;
    const Limits& limits_;
    lxw_worksheet* sheet_ = nullptr;
    int row_ = 0;
    lxw_error error_ = LXW_NO_ERROR;
    int cutCells_ = 0;
    QStringList names_;
};

// Closes the workbook however the writing ends (closing is what writes the file).
struct Workbook {
    lxw_workbook* book;
    // Closes a workbook that an early return left open. close() nulls book so the destructor does
    // not close it twice.
    ~Workbook() {
        if (book)
            workbook_close(book);
    }
    bool close() {
        const lxw_error error = workbook_close(book);
        book = nullptr;
        return error == LXW_NO_ERROR;
    }
};

bool writeTable(SheetWriter& out, const ExportTable& table, ProgressScope& scope, qint64& done, int& overflow) {
    // The same title also names any overflow sheets of this table.
    const QString title = table.title.isEmpty() ? QStringLiteral("Sheet1") : table.title;
    if (!out.addSheet(title, table))
        return false;
    for (int r = 0; r < table.rows.count; ++r) {
        if (!out.makeRoom(title, table, overflow))
            return false;
        // done runs across all tables, so progress covers the rows of every table as one total.
        scope.step(++done);
        for (int column = 0; column < table.rows.columns; ++column)
            out.writeCell(column, table.rows.cell(r, column), table.kindOf(column));
        out.nextRow();
        // Checked after each row, so a library error stops the export before the remaining rows.
        if (out.failed())
            return false;
    }
    if (table.summed.empty())
        return true;
    // The totals row needs its own room check. A table that exactly fills a sheet puts its totals
    // on a new sheet.
    if (!out.makeRoom(title, table, overflow))
        return false;
    out.writeText(0, QStringLiteral("合计"), out.totalFormat());
    const std::vector<double> sums = ExportCells::Totals(table);
    for (size_t i = 0; i < sums.size(); ++i)
        out.writeNumber(table.summed[i], TextForms::toNumber(TextForms::numberText(sums[i])), out.totalFormat());
    return !out.failed();
}

Outcome writeWorkbook(const QString& path, const QList<ExportTable>& tables, Progress& progress, const Limits& limits) {
    Outcome outcome;
    // The temporary directory for constant-memory mode. The byte array is declared before book, so
    // it outlives the workbook's close in the destructor.
    const QByteArray temporary = QDir::toNativeSeparators(QDir::tempPath()).toLocal8Bit();
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows go out as they are written: a long list needs no copy
    options.tmpdir = const_cast<char*>(temporary.constData());
    // A null book, e.g. a path that cannot be created, returns an outcome with written false.
    Workbook book{workbook_new_opt(QFile::encodeName(path).constData(), &options)};
    if (!book.book)
        return outcome;
    const Formats formats = makeFormats(book.book);
    SheetWriter out(book.book, formats, limits);
    qint64 total = 0, done = 0;
    for (const ExportTable& table : tables)
        total += table.rows.count;
    {
        // Scoped so the progress scope ends before the workbook is closed.
        ProgressScope scope(progress, total);
        for (const ExportTable& table : tables)
            if (!writeTable(out, table, scope, done, outcome.overflowSheets))
                return outcome;
    }
    outcome.cutCells = out.cutCells();
    // Closing is when the file is actually written, so its error decides written.
    outcome.written = book.close();
    return outcome;
}

} // namespace

Outcome WriteFile(const QString& path, const QList<ExportTable>& tables, Progress& progress, const Limits& limits) {
    Outcome outcome;
    const bool placed = ReplaceWithExport(path, [&](QFile& part) {
        // ReplaceWithExport's QFile is closed because libxlsxwriter opens the file by name itself.
        part.close(); // the library writes the file by its name
        outcome = writeWorkbook(part.fileName(), tables, progress, limits);
        return outcome.written;
    });
    // written becomes the placement result, while cutCells and overflowSheets keep writeWorkbook's
    // counts.
    outcome.written = placed;
    return outcome;
}

Outcome WriteFile(const QString& path, const ExportTable& table, Progress& progress, const Limits& limits) {
    return WriteFile(path, QList<ExportTable>{table}, progress, limits);
}

} // namespace XlsxTableWriter
