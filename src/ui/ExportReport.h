#pragma once

#include "domain/exports/ExportTable.h"
#include "domain/exports/XlsxTableWriter.h"

#include <QList>

#include <QString>

class Prompter;

// Tells the operator how an export went: "保存成功！", with a word on every
// text cut to fit its cell and on rows continued in another sheet; or that
// the file could not be written, naming it.
void ReportExport(Prompter& prompter, const QString& path, const XlsxTableWriter::Outcome& outcome);
void ReportExport(Prompter& prompter, const QString& path, bool written);

// Asks where to save the tables (an .xlsx workbook or UTF-8 .csv text,
// proposedName offered), writes them with the window's progress and tells the
// operator how it went. Nothing happens when the operator cancels.
void ExportTables(Prompter& prompter, const QString& proposedName, const QList<ExportTable>& tables);
