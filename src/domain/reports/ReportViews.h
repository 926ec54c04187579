#pragma once

#include "domain/exports/ExportTable.h"
#include "domain/reports/GoodsReports.h"
#include "domain/reports/Profit.h"
#include "domain/reports/Reports.h"

#include <QList>
#include <QStringList>

// A report as the page lists it and an export writes it: the headers, what
// kind of value each column holds, the rows' texts in the program's forms,
// and which columns a totals row adds up.
struct ReportView {
    QString title;
    QStringList headers;
    std::vector<ExportTable::Kind> kinds;
    QList<QStringList> rows;
    std::vector<int> summed;

    // The view as the exports take it; it reads this view, which must outlive it.
    ExportTable table() const;
};

namespace ReportViews {

ReportView Summary(const std::vector<Reports::PeriodTotals>& rows, Reports::Period period);
ReportView Ranking(const std::vector<Reports::ProductTotals>& ranked);
ReportView Dues(const std::vector<Reports::Due>& dues);
ReportView TopUps(const Reports::Prepaid& money);
ReportView Balances(const Reports::Prepaid& money);
ReportView Profits(const std::vector<Profit::Row>& rows, Profit::By by);
ReportView Goods(const std::vector<GoodsReports::GoodsRow>& rows, bool bySupplier);
ReportView StockValue(const GoodsReports::StockValue& value);
ReportView Uncosted(const GoodsReports::StockValue& value);

// "2024年3月1日", as dates are stored.
QString DayText(QDate day);

} // namespace ReportViews
