#pragma once

#include "domain/exports/ExportTable.h"
#include "domain/stock/StockTakes.h"

#include <QStringList>

#include <functional>
#include <optional>

// A stock take as the operator sees it: its name in the list of counts, its
// lines with what was kept, counted and found, the totals, and the document
// printed on A4 (HTML) or exported.
namespace StockTakeSlip {

// "PD000012"
QString Number(const StockTake& take);
// "PD000012 2024-03-01 09:00 全部商品 盘点中"
QString ListText(const StockTake& take);

QStringList LineHeaders();
std::vector<ExportTable::Kind> LineKinds();
// Each line: 序号, 编号, 名称, 分类, 账面, 实盘, 差异, 成本, 差异金额. costOf gives a
// line's cost until the count is applied (then the cost it was applied at).
QStringList LineRow(const StockTake& take, const StockTakeLine& line, bool uncountedAsZero,
                    const StockTakes::CostOf& costOf);
QList<QStringList> LineRows(const StockTake& take, bool uncountedAsZero, const StockTakes::CostOf& costOf);
QString TotalsText(const StockTakes::Totals& totals);

QString Html(const StockTake& take, const QList<QStringList>& rows, const QString& totals, const QString& shopName);

} // namespace StockTakeSlip
