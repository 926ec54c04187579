#pragma once

#include "domain/exports/ExportTable.h"

// The sales records as the query list shows them, as a table to export: the
// serial number, the nine fields, and totals of quantity and amount.
ExportTable SalesRecordsTable(HtmlTableWriter::Rows rows);
