#pragma once

#include "domain/exports/XlsxTableWriter.h"

#include <QString>

class Prompter;

// Tells the operator how an export went: "保存成功！", with a word on every
// text cut to fit its cell and on rows continued in another sheet; or that
// the file could not be written, naming it.
void ReportExport(Prompter& prompter, const QString& path, const XlsxTableWriter::Outcome& outcome);
void ReportExport(Prompter& prompter, const QString& path, bool written);
