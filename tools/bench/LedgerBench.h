#pragma once

#include <QString>

#include <functional>

// What the stock ledger and the own tables cost: making them on an existing
// shop's file at its first open, the open that finds nothing (or a thousand
// products) changed outside, and a 20-line checkout against a bare
// transaction running the same statements, and a 100-line delivery against its own.
namespace LedgerBench {

// measure(name, setup, action) times action after setup, as xssj-bench does.
using Measure =
    std::function<void(const QString& name, const std::function<void()>& setup, const std::function<void()>& action)>;

// legacyFile: a copy of the generated shop made before anything opened it.
void MeasureOpening(const QString& legacyFile, const QString& workFolder, const Measure& measure);

// The bare transaction of a 20-line checkout's statements on the file, for the
// product numbers given: appends, stock updates, ledger rows. Returns its ms.
qint64 BareCheckout(const QString& path, const QStringList& numbers);

// The bare transaction of a delivery's statements, a line per number: the
// document, the stock and its ledger rows, the lines and the costs. Returns its ms.
qint64 BareDelivery(const QString& path, const QStringList& numbers);
// Applying a count whose every line differs: the same statements as StockTakes::Apply, rolled back at the end.
qint64 BareStockTake(const QString& path, qint64 takeId);
// A new shop's catalogue as a spreadsheet program writes it (libxlsxwriter): 编号, 名称, 分类, 单价 (a number), 库存
// (a number), numbers distinct per run.
void WriteImportSheet(const QString& xlsx, int run, int products);
// The floor of an import: the workbook's cells read as they are and each row inserted with one prepared statement,
// rolled back at the end.
qint64 BareImport(const QString& path, const QString& xlsx);

} // namespace LedgerBench
