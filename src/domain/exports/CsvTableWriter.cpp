/*
 * Turns export tables into CSV text. writeTable sends the header, each row and an optional totals
 * row through writeLine, which escapes every field with field and writes the line as UTF-8. The
 * byte-order mark goes out once at the start, so several tables in one file share one mark and are
 * parted by a single empty line.
 */
#include "domain/exports/CsvTableWriter.h"

#include "util/FileBeside.h"
#include "util/TextForms.h"

#include <QIODevice>

namespace CsvTableWriter {

namespace {

QString field(const QString& text) {
    QString value = text;
    // The apostrophe goes in before quoting, so it ends up inside the quotes; e.g. "-3.5" stays as
    // it is, "=A1" becomes "'=A1".
    if (!value.isEmpty() && QStringLiteral("=+-@").contains(value[0]) && !ExportCells::IsNumber(value))
        value.prepend(QLatin1Char('\''));
    if (value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r')))
        value = QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return value;
}

bool writeLine(QIODevice& out, const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted << field(f);
    const QByteArray line = (quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
    // A short write counts as a failure.
    return out.write(line) == line.size();
}

bool writeTable(QIODevice& out, const ExportTable& table, Progress& progress) {
    if (!table.headers.isEmpty() && !writeLine(out, table.headers))
        return false;
    ProgressScope scope(progress, table.rows.count);
    for (int row = 0; row < table.rows.count; ++row) {
        scope.step(row);
        QStringList cells;
        for (int column = 0; column < table.rows.columns; ++column)
            cells << table.rows.cell(row, column);
        if (!writeLine(out, cells))
            return false;
    }
    if (table.summed.empty())
        return true;
    // The totals line has one empty field per column, with 合计 first and each sum in its own
    // column.
    QStringList totals(table.rows.columns);
    totals[0] = QStringLiteral("合计");
    const std::vector<double> sums = ExportCells::Totals(table);
    for (size_t i = 0; i < sums.size(); ++i)
        totals[table.summed[i]] = TextForms::numberText(sums[i]);
    return writeLine(out, totals);
}

bool writeByteOrderMark(QIODevice& out) {
    return out.write("\xEF\xBB\xBF") == 3;
}

} // namespace

bool Write(QIODevice& out, const ExportTable& table, Progress& progress) {
    return writeByteOrderMark(out) && writeTable(out, table, progress);
}

bool WriteFile(const QString& path, const QList<ExportTable>& tables, Progress& progress) {
    return ReplaceWithExport(path, [&](QFile& part) {
        if (!writeByteOrderMark(part))
            return false;
        for (qsizetype i = 0; i < tables.size(); ++i)
            if ((i > 0 && !writeLine(part, {})) || !writeTable(part, tables[i], progress))
                return false;
        return true;
    });
}

bool WriteFile(const QString& path, const ExportTable& table, Progress& progress) {
    return WriteFile(path, QList<ExportTable>{table}, progress);
}

} // namespace CsvTableWriter
