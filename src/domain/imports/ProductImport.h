#pragma once

#include "domain/shop/Records.h"

#include "store/Progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ShopStore;

// Bringing a catalogue in from a spreadsheet: the sheet read, its columns
// mapped to the product's fields (guessed from the header names), every row
// shown as it will be stored with its problem, and nothing stored until the
// operator confirms; then all in one transaction.
namespace ProductImport {

// A sheet: the first row's texts as headers, then the rows.
struct Sheet {
    QStringList headers;
    QList<QStringList> rows;
};

struct Read {
    std::optional<Sheet> sheet;
    QString encoding; // how the text was read: "UTF-8", "UTF-8（带 BOM）", "GBK"
    QString problem;  // why there is no sheet, in the operator's words
};
// A CSV file's bytes: UTF-8 with or without its mark, or GBK as Chinese Excel writes it; quoted fields may
// hold commas, quotes ("") and line breaks.
Read ReadCsv(const QByteArray& bytes);
// An .xlsx workbook's first visible sheet; a renamed .xls, a damaged archive,
// a zip bomb or a sheet beyond any catalogue's size is refused with a problem.
Read ReadXlsx(const QByteArray& bytes, Progress& progress = Progress::none());
// Either, by what the bytes are rather than by the file's name.
Read ReadSheet(const QByteArray& bytes, Progress& progress = Progress::none());
// A file the operator named: one over 20 MB (no catalogue is) or one that cannot be opened is refused with a problem.
Read ReadSheetFile(const QString& path, Progress& progress = Progress::none());
// The sheet of rows read: blank rows left out, the first row the headers.
Read SheetOfRows(QList<QStringList> rows, Read read);

// The fields a column may fill, in this order.
enum Field { kNumber, kName, kCategory, kPrice, kStock, kCost, kLower, kFieldCount };
QStringList FieldNames(); // 编号/条码, 名称, 分类, 单价, 库存, 成本, 下限
// For each field, the column whose header names it (-1: none).
std::vector<int> GuessColumns(const QStringList& headers);

struct Row {
    enum Action { Add, Update, Skip };
    int line = 0; // in the file, counting the header as 1
    Product product;
    std::optional<double> cost;
    std::optional<double> lower;
    Action action = Skip;
    QString problem; // empty when the row is stored as shown
};
struct Plan {
    std::vector<Row> rows;
    QStringList newCategories;
    int adds = 0, updates = 0, skips = 0;
};
// Each row as it would be stored. A number the catalogue holds is updated
// when updateExisting, else skipped; a row with a problem is skipped.
Plan Preview(ShopStore& store, const Sheet& sheet, const std::vector<int>& columns, bool updateExisting,
             Progress& progress = Progress::none());

// Stores the plan's additions and updates (new categories first), stock
// moves in the ledger, costs and lower limits in the own tables; false with
// nothing stored when it fails.
bool Apply(ShopStore& store, const Plan& plan, Progress& progress = Progress::none());

// The rows' texts for the preview and the result list: 行, 结果, 编号, 名称, 分类, 单价, 库存, 成本, 下限, 说明.
QStringList RowHeaders();
QStringList RowTexts(const Row& row);

} // namespace ProductImport
