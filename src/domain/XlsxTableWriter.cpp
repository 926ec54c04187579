/*
 * Writes one ExportTable as an .xlsx workbook through libxlsxwriter into the file
 * ReplaceWithExport hands over. writeWorkbook opens the workbook in constant-memory mode and makes
 * the formats. It names the single sheet from the title and sizes every column from the table's
 * text. Then it writes the bold header, the rows cell by cell through writeCell, and a bold totals
 * row when columns are summed. A cell keeps its stored text unless its column's kind and content
 * let it go in as a number or a date.
 */
#include "XlsxTableWriter.h"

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
// Cap on a column's width; a wider content measure is cut to this.
constexpr double kWidestColumn = 60;

struct Formats {
    lxw_format* header;
    lxw_format* date;
    lxw_format* dateTime;
    lxw_format* total;
};

// The formats belong to the workbook and serve until workbook_close; the date format spells the
// day with 年月日, the date-time one adds 时分秒.
Formats makeFormats(lxw_workbook* book) {
    Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book),
              workbook_add_format(book)};
    format_set_bold(f.header);
    format_set_num_format(f.date, "yyyy\"年\"m\"月\"d\"日\"");
    format_set_num_format(f.dateTime, "yyyy\"年\"m\"月\"d\"日\"h\"时\"mm\"分\"ss\"秒\"");
    format_set_bold(f.total);
    return f;
}

void writeText(lxw_worksheet* sheet, int row, int column, const QString& text, lxw_format* format = nullptr) {
    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
}

void writeCell(lxw_worksheet* sheet, int row, int column, const QString& text, ExportTable::Kind kind,
               const Formats& formats) {
    // An empty cell is left unwritten rather than stored as an empty string.
    if (text.isEmpty())
        return;
    if (kind == ExportTable::Kind::Number && ExportCells::IsNumber(text)) {
        const double value = TextForms::toNumber(text);
        // A text that passes IsNumber but reads as an infinite value falls through and is kept as
        // text.
        if (std::isfinite(value)) {
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
            return;
        }
    }
    if (kind == ExportTable::Kind::Date) {
        bool valid = false;
        // A stored date counts from the same day as a spreadsheet's (30 December 1899).
        const double date = TextForms::toDateTime(text, &valid);
        if (valid && date >= 1) {
            // A whole value is a date alone and gets the day format; a fraction carries a time of
            // day and gets the date-time format.
            const bool dayOnly = date == std::floor(date);
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), date,
                                   dayOnly ? formats.date : formats.dateTime);
            return;
        }
    }
    writeText(sheet, row, column, text); // as stored, whatever it holds
}

void fitColumns(lxw_worksheet* sheet, const ExportTable& table) {
    for (int column = 0; column < table.rows.columns; ++column) {
        // Width counts code page 936 bytes, so a Chinese character counts two and an ASCII one
        // one; e.g. the header 日期 measures 4 and, with 2 of margin, gives width 6.
        int widest = Gbk::fromUnicode(table.headers.value(column)).size();
        for (int row = 0; row < std::min(table.rows.count, kRowsMeasured); ++row)
            widest = std::max<int>(widest, Gbk::fromUnicode(table.rows.cell(row, column)).size());
        if (table.kindOf(column) == ExportTable::Kind::Date)
            widest = std::max(widest, 16); // 2024年12月31日 and its time
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), std::min(kWidestColumn, widest + 2.0),
                             nullptr);
    }
}

bool writeWorkbook(const QString& path, const ExportTable& table, Progress& progress) {
    // options.tmpdir points into this QByteArray, so it must outlive the workbook; it lives to the
    // end of the function, past workbook_close.
    const QByteArray temporary = QDir::toNativeSeparators(QDir::tempPath()).toLocal8Bit();
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows go out as they are written: a long list needs no copy
    options.tmpdir = const_cast<char*>(temporary.constData());
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return false;
    const Formats formats = makeFormats(book);
    // A sheet's name holds at most 31 characters and none of []:*?/\.
    QString sheetName = table.title.isEmpty() ? QStringLiteral("Sheet1") : table.title.left(31);
    sheetName.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("_"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    // Widths come from the table's text alone, so they are set before any row is written.
    fitColumns(sheet, table);
    int row = 0;
    if (!table.headers.isEmpty()) {
        for (int column = 0; column < table.headers.size(); ++column)
            writeText(sheet, row, column, table.headers[column], formats.header);
        ++row;
    }
    {
        ProgressScope scope(progress, table.rows.count);
        for (int r = 0; r < table.rows.count; ++r, ++row) {
            scope.step(r);
            for (int column = 0; column < table.rows.columns; ++column)
                writeCell(sheet, row, column, table.rows.cell(r, column), table.kindOf(column), formats);
        }
    }
    if (!table.summed.empty()) {
        writeText(sheet, row, 0, QStringLiteral("合计"), formats.total);
        // Each sum goes through numberText and back, so the total cell holds the value its text
        // form shows, as the CSV totals row does.
        const std::vector<double> sums = ExportCells::Totals(table);
        for (size_t i = 0; i < sums.size(); ++i)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(table.summed[i]),
                                   TextForms::toNumber(TextForms::numberText(sums[i])), formats.total);
    }
    // The workbook is written out on close, so its result decides success.
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace

bool WriteFile(const QString& path, const ExportTable& table, Progress& progress) {
    return ReplaceWithExport(path, [&](QFile& part) {
        part.close(); // the library writes the file by its name
        return writeWorkbook(part.fileName(), table, progress);
    });
}

} // namespace XlsxTableWriter
