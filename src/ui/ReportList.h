#pragma once

#include "ListControl.h"

#include "domain/reports/ReportViews.h"

// A report view in a page's list.
namespace ReportList {

// Its headers as columns: the first takes the width the others leave.
QList<ListControl::Column> Columns(const ReportView& view);
// The list's rows replaced by the view's.
void ShowRows(ListControl& list, const ReportView& view);

} // namespace ReportList
