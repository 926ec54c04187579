/*
 * Picks an export file through the save dialog, writes the tables as CSV or xlsx with the window's
 * progress, and reports the result to the operator. The xlsx overload adds notes about truncated
 * cells and overflow sheets, and falls back to the plain success or failure message.
 */
#include "ExportReport.h"

#include "Prompter.h"
#include "SaveFileDialog.h"
#include "WindowProgress.h"

#include "domain/exports/CsvTableWriter.h"

#include <QDir>

void ReportExport(Prompter& prompter, const QString& path, const XlsxTableWriter::Outcome& outcome) {
    // A failed write gets the same warning, naming the path, as the bool overload gives.
    if (!outcome.written) {
        ReportExport(prompter, path, false);
        return;
    }
    // A default Limits holds the per-cell character and per-sheet row limits quoted in the notes.
    const XlsxTableWriter::Limits excel;
    QString text = QStringLiteral("保存成功！");
    if (outcome.cutCells > 0)
        text += QStringLiteral("\r\n有 %1 个单元格的文字超过 Excel 一格能放下的 %2 个字，已截断，截断处标有“%3”。")
                    .arg(outcome.cutCells)
                    .arg(excel.cellCharacters)
                    .arg(XlsxTableWriter::kCutMark);
    if (outcome.overflowSheets > 0)
        text += QStringLiteral("\r\n记录超过一张工作表能放下的 %1 行，其余的接着写在后面的工作表里（共多出 %2 张）。")
                    .arg(excel.rowsPerSheet)
                    .arg(outcome.overflowSheets);
    prompter.info(text);
}

void ReportExport(Prompter& prompter, const QString& path, bool written) {
    if (written)
        prompter.info(QStringLiteral("保存成功！"));
    else
        prompter.warn(QStringLiteral("导出失败，文件未能写入：%1\r\n请检查位置是否存在、可写入，磁盘是否已满。")
                          .arg(QDir::toNativeSeparators(path)));
}

void ExportTables(Prompter& prompter, const QString& proposedName, const QList<ExportTable>& tables) {
    const QString path =
        ShowSaveFileDialog(prompter, proposedName, QStringLiteral("Excel 工作簿|*.xlsx|CSV 文本（UTF-8）|*.csv"));
    if (path.isEmpty())
        return;
    // Only a .csv ending, in any case, selects the CSV writer; every other name is written as an
    // xlsx workbook.
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        ReportExport(prompter, path, CsvTableWriter::WriteFile(path, tables, WindowProgress::instance()));
    else
        ReportExport(prompter, path, XlsxTableWriter::WriteFile(path, tables, WindowProgress::instance()));
}
