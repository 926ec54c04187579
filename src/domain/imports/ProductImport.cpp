/*
 * Turns a spreadsheet's bytes into rows, maps columns to product fields, and builds a plan of
 * adds, updates and skips for Apply to store. ReadSheetFile caps the size and reads the file.
 * ReadSheet sends zip or the other checked signature to ReadXlsx; anything else is decoded as CSV
 * in UTF-8, with or without its mark, or GBK. SheetOfRows drops blank rows and takes the first as
 * headers, and GuessColumns matches headers to fields. Preview checks each row against the stored
 * catalogue and the rows before it, and Apply hands the result to ProductCatalogue::WriteMany.
 */
#include "domain/imports/ProductImport.h"

#include "domain/purchases/Purchases.h"
#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockLedger.h"
#include "store/Tables.h"
#include "util/ChineseText.h"
#include "util/CodePage936.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace ProductImport {

namespace {

// The category a new product gets when the sheet leaves its category cell blank.
const QString kNoCategory = QStringLiteral("未分类");

// A quote opens a quoted field only at the field's start, so 5"x7 stays 5"x7. Text after a closing
// quote joins the same field: "ab"c gives abc.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line end, and a lone CR or LF also ends a row. Line breaks inside
            // quotes stay in the field.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Keeps a last row with no trailing line end, e.g. "a," gives ["a", ""]. A text ending in a
    // line end adds no empty row, and an unclosed quote keeps the rest of the text in one field.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

// Cells holding only whitespace count as blank, and so does a row with no cells.
bool blank(const QStringList& row) {
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

Read ReadCsv(const QByteArray& bytes) {
    Read read;
    // Checked on the raw bytes, so a whitespace-only file is refused before decoding.
    if (bytes.trimmed().isEmpty()) {
        read.problem = QStringLiteral("文件是空的，没有可导入的内容。");
        return read;
    }
    // A NUL byte is taken as a sign of binary content, not text.
    if (bytes.contains('\0')) {
        read.problem =
            QStringLiteral("这不是 CSV 文本文件（可能是改了扩展名的 Excel 文件），请在 Excel 里另存为 CSV 或 "
                           ".xlsx 后再导入。");
        return read;
    }
    QString text;
    // The UTF-8 byte order mark is dropped, so the first header does not start with U+FEFF. A file
    // with this mark but invalid UTF-8 is not retried as GBK.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes.mid(3));
        read.encoding = QStringLiteral("UTF-8（带 BOM）");
        if (utf8.hasError())
            text.clear();
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        read.encoding = QStringLiteral("UTF-8");
        // GBK is tried only when strict UTF-8 decoding fails, so a plain ASCII file reports UTF-8.
        if (utf8.hasError()) {
            bool valid = false;
            text = CodePage936::decode(bytes, &valid);
            read.encoding = QStringLiteral("GBK");
            if (!valid)
                text.clear();
        }
    }
    // A file holding only the byte order mark also decodes to empty text and gets this message.
    if (text.isEmpty()) {
        read.problem = QStringLiteral("文件既不是 UTF-8 也不是 GBK 编码的文本，无法读取。");
        read.encoding.clear();
        return read;
    }
    return SheetOfRows(parseCsv(text), std::move(read));
}

Read ReadSheet(const QByteArray& bytes, Progress& progress) {
    // Decided by content, not by extension.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0"))
        return ReadXlsx(bytes, progress);
    return ReadCsv(bytes);
}

Read ReadSheetFile(const QString& path, Progress& progress) {
    QFile file(path);
    // Size is checked before opening. A file that does not exist passes the size check and then
    // fails at open with its error.
    constexpr qint64 kLargest = 20LL * 1024 * 1024; // a catalogue of 20,000 products is a few MB
    Read read;
    if (file.size() > kLargest)
        read.problem = QStringLiteral("文件超过 20 MB，不像是商品表格，请检查后再导入。");
    else if (!file.open(QIODevice::ReadOnly))
        read.problem = QStringLiteral("文件打不开：%1").arg(file.errorString());
    else
        read = ReadSheet(file.readAll(), progress);
    return read;
}

Read SheetOfRows(QList<QStringList> rows, Read read) {
    while (!rows.isEmpty() && blank(rows.front()))
        rows.removeFirst();
    if (rows.isEmpty()) {
        read.problem = QStringLiteral("文件是空的，没有可导入的内容。");
        read.encoding.clear();
        return read;
    }
    Sheet sheet;
    // Only the headers are trimmed here; Preview trims each data cell when it reads it.
    sheet.headers = rows.takeFirst();
    for (QString& header : sheet.headers)
        header = header.trimmed();
    for (QStringList& row : rows)
        if (!blank(row))
            sheet.rows << std::move(row);
    read.sheet = std::move(sheet);
    return read;
}

QStringList FieldNames() {
    return {QStringLiteral("编号/条码"), QStringLiteral("名称"), QStringLiteral("分类"), QStringLiteral("单价"),
            QStringLiteral("库存"),      QStringLiteral("成本"), QStringLiteral("下限")};
}

std::vector<int> GuessColumns(const QStringList& headers) {
    // One list of accepted header names per Field, in the enum's order.
    const std::vector<QStringList> names = {
        {QStringLiteral("编号"), QStringLiteral("条码"), QStringLiteral("商品编号"), QStringLiteral("条形码"),
         QStringLiteral("货号"), QStringLiteral("编码")},
        {QStringLiteral("名称"), QStringLiteral("商品名称"), QStringLiteral("品名"), QStringLiteral("商品名")},
        {QStringLiteral("分类"), QStringLiteral("类别"), QStringLiteral("商品分类")},
        {QStringLiteral("单价"), QStringLiteral("售价"), QStringLiteral("零售价"), QStringLiteral("销售价"),
         QStringLiteral("价格")},
        {QStringLiteral("库存"), QStringLiteral("数量"), QStringLiteral("库存数量"), QStringLiteral("库存量")},
        {QStringLiteral("成本"), QStringLiteral("进价"), QStringLiteral("成本价"), QStringLiteral("进货价")},
        {QStringLiteral("下限"), QStringLiteral("库存下限"), QStringLiteral("最低库存")}};
    // -1 means no column. used keeps one column from serving two fields.
    std::vector<int> columns(kFieldCount, -1);
    QSet<int> used;
    // Exact names first, then a header that holds a name ("商品条码"), the more particular fields before the rest.
    for (int f = 0; f < kFieldCount; ++f)
        for (int c = 0; c < headers.size() && columns[size_t(f)] < 0; ++c)
            if (!used.contains(c) && names[size_t(f)].contains(headers[c].trimmed())) {
                columns[size_t(f)] = c;
                used.insert(c);
            }
    // In the substring pass, the lower limit goes first. A header such as 商品库存下限 holds both 库存下限
    // and 库存, so it goes to the lower limit rather than stock.
    for (int f : {kLower, kCost, kPrice, kNumber, kName, kCategory, kStock})
        for (int c = 0; c < headers.size() && columns[size_t(f)] < 0; ++c)
            for (const QString& name : names[size_t(f)])
                if (!used.contains(c) && headers[c].contains(name)) {
                    columns[size_t(f)] = c;
                    used.insert(c);
                    break;
                }
    return columns;
}

Plan Preview(ShopStore& store, const Sheet& sheet, const std::vector<int>& columns, bool updateExisting,
             Progress& progress) {
    Plan plan;
    // An unmapped field, or a row shorter than the column, gives an empty text, which the rules
    // below treat as not given.
    auto cell = [&](const QStringList& row, Field field) {
        const int c = columns.size() > size_t(field) ? columns[size_t(field)] : -1;
        return c >= 0 && c < row.size() ? row[c].trimmed() : QString();
    };
    // Numbers are normalised by StoredNumber, so sheet and store numbers compare in the same form.
    QSet<QString> sheetNumbers;
    for (const QStringList& cells : sheet.rows)
        sheetNumbers.insert(ProductCatalogue::StoredNumber(cell(cells, kNumber)));
    // Every product's name (a name must stay unique); the whole record only of a number the sheet holds.
    QHash<QString, Product> catalogue; // by number, the first record
    QHash<QString, QString> numberOfName;
    // Only numbers the sheet holds get a full Product. Every other product gives only its name,
    // keeping memory small for a large catalogue.
    RecordLists::ScanFirstProducts(
        store, RecordLists::AllProductFieldsAfterNumber(),
        [&](const QString& number, const RecordLists::StoredFields& f) {
            if (sheetNumbers.contains(number)) {
                const Product p = RecordLists::ProductOf(number, f);
                catalogue.insert(number, p);
                numberOfName.insert(p.name, number);
            } else {
                numberOfName.insert(f.text(2), number);
            }
        },
        progress);
    QSet<QString> categories;
    RecordLists::EachCategory(store, Tables::kProductCategories, [&](const QString& name) { categories.insert(name); });
    auto mapped = [&](Field field) { return columns.size() > size_t(field) && columns[size_t(field)] >= 0; };
    QHash<QString, int> lineOfNumber, lineOfName;
    ProgressScope scope(progress, sheet.rows.size());
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        // Progress every 1024 rows keeps reporting cheap.
        if (r % 1024 == 0)
            scope.step(r);
        const QStringList& cells = sheet.rows[r];
        Row row;
        row.line = int(r) + 2;
        const QString number = ProductCatalogue::StoredNumber(cell(cells, kNumber));
        const auto existing = catalogue.constFind(number);
        // An empty number never matches a stored product.
        const bool exists = !number.isEmpty() && existing != catalogue.cend();
        Product& p = row.product;
        if (exists) {
            p = *existing;
        } else {
            p.number = number;
            // A new product starts limited, with no negative stock, stock 0 and the default
            // category. Sheet cells may override stock and category below.
            p.unlimited = TextForms::flagText(false);
            p.negative = TextForms::flagText(false);
            p.stock = QStringLiteral("0");
            p.category = kNoCategory;
        }
        // For a stored product, a blank name or price keeps the stored value. A new product takes
        // the sheet's text even when blank, and the checks below judge it.
        if (const QString name = cell(cells, kName); !name.isEmpty() || !exists)
            p.name = name;
        if (const QString category = cell(cells, kCategory); !category.isEmpty())
            p.category = category;
        const QString price = cell(cells, kPrice);
        if (!price.isEmpty() || !exists)
            p.price = price;
        const QString stock = cell(cells, kStock);
        if (!stock.isEmpty())
            p.stock = stock;
        const QString cost = cell(cells, kCost), lower = cell(cells, kLower);

        // Only the first problem is kept, so the order of the checks below decides which reason
        // the operator sees.
        auto refuse = [&](const QString& why) {
            if (row.problem.isEmpty())
                row.problem = why;
        };
        if (number.isEmpty())
            refuse(QStringLiteral("编号为空"));
        else if (ChineseText::IsAllChineseText(number))
            refuse(QStringLiteral("编号不能有汉字"));
        else if (lineOfNumber.contains(number))
            refuse(QStringLiteral("编号与第 %1 行重复").arg(lineOfNumber.value(number)));
        if (p.name.isEmpty())
            refuse(QStringLiteral("名称为空"));
        else if (lineOfName.contains(p.name) && lineOfName.value(p.name) != row.line)
            refuse(QStringLiteral("名称与第 %1 行重复").arg(lineOfName.value(p.name)));
        else if (numberOfName.contains(p.name) && numberOfName.value(p.name) != number)
            refuse(QStringLiteral("名称与商品信息里的“%1”重复").arg(numberOfName.value(p.name)));
        if (!Purchases::PriceReads(p.price))
            refuse(QStringLiteral("单价不是数字"));
        if (!p.hasUnlimitedStock() && !ReadAmount(p.stock, true))
            refuse(QStringLiteral("库存不是数字"));
        // The assignment inside the condition stores the parsed cost. A text that does not read
        // leaves it empty and refuses the row.
        if (!cost.isEmpty() && !(row.cost = ReadAmount(cost)))
            refuse(QStringLiteral("成本不是数字"));
        if (!lower.isEmpty() && !(row.lower = ReadAmount(lower)))
            refuse(QStringLiteral("下限不是数字"));
        // Without both key columns mapped, every row is refused and the plan holds only skips.
        if (!mapped(kNumber) || !mapped(kName))
            refuse(QStringLiteral("没有对应“编号/条码”或“名称”的列"));
        // Recorded for refused rows too, so a later duplicate names the first line that used the
        // number or name.
        if (!number.isEmpty() && !lineOfNumber.contains(number))
            lineOfNumber.insert(number, row.line);
        if (!p.name.isEmpty() && !lineOfName.contains(p.name))
            lineOfName.insert(p.name, row.line);

        if (!row.problem.isEmpty()) {
            row.action = Row::Skip;
        } else if (exists && !updateExisting) {
            row.action = Row::Skip;
            row.problem = QStringLiteral("商品信息里已有这个编号，按选择跳过");
        } else {
            row.action = exists ? Row::Update : Row::Add;
            if (!categories.contains(p.category)) {
                categories.insert(p.category);
                plan.newCategories << p.category;
            }
        }
        (row.action == Row::Add ? plan.adds : row.action == Row::Update ? plan.updates : plan.skips) += 1;
        plan.rows.push_back(row);
    }
    return plan;
}

bool Apply(ShopStore& store, const Plan& plan, Progress& progress) {
    std::vector<Product> added, updated;
    for (const Row& row : plan.rows) {
        if (row.action == Row::Add)
            added.push_back(row.product);
        else if (row.action == Row::Update)
            updated.push_back(row.product);
    }
    // Nothing to add or update returns false without calling WriteMany.
    if (added.empty() && updated.empty())
        return false;
    // Handed to WriteMany as a callback and returns false at the first failed cost or limit write.
    auto ownFacts = [&] {
        for (const Row& row : plan.rows) {
            if (row.action == Row::Skip)
                continue;
            if (row.cost && !store.costs.SetCost(row.product.number, {row.cost, row.cost, std::nullopt}))
                return false;
            if (row.lower) {
                // Only the lower limit comes from the sheet. An upper limit below the new lower
                // one is dropped, e.g. upper 5 with lower 10 leaves no upper.
                StockLimits limits = store.takes.Limits(row.product.number).value_or(StockLimits{});
                limits.lower = row.lower;
                if (limits.upper && *limits.upper < *limits.lower)
                    limits.upper.reset();
                if (!store.takes.SetLimits(row.product.number, limits))
                    return false;
            }
        }
        return true;
    };
    // New categories, additions and updates go together, with stock moves logged under the import
    // reason.
    return ProductCatalogue::WriteMany(store, plan.newCategories, added, updated, StockLedger::Reason::kImport,
                                       ownFacts, progress);
}

QStringList RowHeaders() {
    return {QStringLiteral("行"),   QStringLiteral("结果"), QStringLiteral("编号"), QStringLiteral("名称"),
            QStringLiteral("分类"), QStringLiteral("单价"), QStringLiteral("库存"), QStringLiteral("成本"),
            QStringLiteral("下限"), QStringLiteral("说明")};
}

QStringList RowTexts(const Row& row) {
    const QString action = row.action == Row::Add      ? QStringLiteral("添加")
                           : row.action == Row::Update ? QStringLiteral("更新")
                                                       : QStringLiteral("跳过");
    const Product& p = row.product;
    // Same order as RowHeaders. Cost and lower stay blank when the sheet gave none.
    return {QString::number(row.line),
            action,
            p.number,
            p.name,
            p.category,
            p.price,
            p.stock,
            row.cost ? TextForms::numberText(*row.cost) : QString(),
            row.lower ? TextForms::numberText(*row.lower) : QString(),
            row.problem};
}

} // namespace ProductImport
