// The first visible sheet of an .xlsx workbook as texts, read with minizip
// and Qt's XML stream reader: shared strings (rich text runs joined, phonetic
// guides left out), inline strings, formula results, booleans, numbers (a
// whole number as its digits, so a barcode typed as a number stays a barcode)
// and dates by their cell style.

#include "domain/imports/ProductImport.h"
#include "domain/imports/ZipArchive.h"
#include "util/OleDate.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace ProductImport {

namespace {

constexpr qint64 kLargestPart = 64LL * 1024 * 1024; // a 20,000-product sheet is a few MB of XML
constexpr int kWidest = 1000;                       // columns read; the fields are seven
constexpr int kLongest = 1'000'000;                 // rows read

const QString kOldExcel = QStringLiteral("这是旧版 Excel（.xls）文件或加了密码的工作簿，无法直接读取。请在 Excel "
                                         "里去掉密码、另存为 .xlsx 或 CSV 后再导入。");
const QString kNotWorkbook =
    QStringLiteral("这不是 Excel 工作簿（.xlsx），文件可能已损坏或只是改了扩展名，请在 Excel 里重新保存后再导入。");
const QString kTooLarge =
    QStringLiteral("工作簿里的表格解压后超过 64 "
                   "MB，不像是商品表格（也可能是恶意构造的压缩文件），没有导入。请只保留商品那张表后再导入。");

// Maps a failed read to the message shown. Only a part over the size cap gets the too-large
// message; a missing or damaged part reads as not a workbook.
QString partProblem(ZipArchive::Outcome outcome) {
    return outcome == ZipArchive::Outcome::kTooLarge ? kTooLarge : kNotWorkbook;
}

// A part's path inside the archive from a relationship's target, relative to
// the folder of the part that names it.
QString resolve(const QString& folder, const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    // Walks the target's pieces over the folder's pieces. With folder "xl",
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../docProps/app.xml" becomes
    // "docProps/app.xml". A ".." above the root is dropped.
    QStringList parts = folder.isEmpty() ? QStringList() : folder.split(u'/');
    for (const QString& piece : target.split(u'/')) {
        if (piece == QStringLiteral("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != QStringLiteral(".") && !piece.isEmpty()) {
            parts << piece;
        }
    }
    return parts.join(u'/');
}

// What readWorkbook finds: the sheet to read and where the shared strings and styles live. The two
// default paths stand when the relationships name no such parts.
struct Workbook {
    QString sheetPath, sharedStringsPath = QStringLiteral("xl/sharedStrings.xml"),
                       stylesPath = QStringLiteral("xl/styles.xml");
    bool from1904 = false;
};

// The first visible sheet's relationship id from workbook.xml, its path from the relationships.
bool readWorkbook(ZipArchive& zip, Workbook& book, QString& problem) {
    const ZipArchive::Part workbook = zip.read(QStringLiteral("xl/workbook.xml"), kLargestPart);
    const ZipArchive::Part rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), kLargestPart);
    // Both parts are read before either is checked. When both fail, the workbook's outcome decides
    // the message.
    if (workbook.outcome != ZipArchive::Outcome::kRead || rels.outcome != ZipArchive::Outcome::kRead) {
        problem = partProblem(workbook.outcome != ZipArchive::Outcome::kRead ? workbook.outcome : rels.outcome);
        return false;
    }
    QString firstSheet, firstVisible;
    QXmlStreamReader xml(workbook.bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString value = xml.attributes().value(QLatin1String("date1904")).toString();
            // This flag changes how numberCellText turns a date cell's serial number into a day.
            book.from1904 = value == QLatin1String("1") || value == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            // The id is matched by its local name alone, so it is found whatever prefix its
            // namespace carries.
            for (const QXmlStreamAttribute& a : xml.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            if (firstSheet.isEmpty())
                firstSheet = id;
            // A sheet with any state attribute is passed over as hidden. When every sheet has one,
            // the first sheet is read instead.
            if (firstVisible.isEmpty() && xml.attributes().value(QLatin1String("state")).isEmpty())
                firstVisible = id;
        }
    }
    if (xml.hasError() || firstSheet.isEmpty()) {
        problem = kNotWorkbook;
        return false;
    }
    const QString wanted = firstVisible.isEmpty() ? firstSheet : firstVisible;
    QXmlStreamReader relations(rels.bytes);
    while (!relations.atEnd()) {
        if (relations.readNext() != QXmlStreamReader::StartElement || relations.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = relations.attributes();
        const QString target = resolve(QStringLiteral("xl"), a.value(QLatin1String("Target")).toString());
        const QStringView type = a.value(QLatin1String("Type"));
        // The wanted id is checked first, so the sheet's relationship is never taken for shared
        // strings or styles.
        if (a.value(QLatin1String("Id")) == wanted)
            book.sheetPath = target;
        else if (type.endsWith(QLatin1String("/sharedStrings")))
            book.sharedStringsPath = target;
        else if (type.endsWith(QLatin1String("/styles")))
            book.stylesPath = target;
    }
    if (relations.hasError() || book.sheetPath.isEmpty()) {
        problem = kNotWorkbook;
        return false;
    }
    return true;
}

// The text of an <si> or <is>: its <t>, or its runs' <t> joined; <rPh> (phonetic guides) left out.
QString richText(QXmlStreamReader& xml) {
    // Kept so the loop stops at this element's own end tag, <si> or <is>, leaving the reader just
    // past it for the caller.
    const QString element = xml.name().toString();
    QString text;
    // Depth of <rPh> nesting. Any <t> met while it is above zero belongs to a phonetic guide and
    // is skipped.
    int phonetic = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

bool readSharedStrings(ZipArchive& zip, const QString& path, QStringList& strings, QString& problem) {
    const ZipArchive::Part part = zip.read(path, kLargestPart);
    // A missing part is not an error. The list stays empty, and any shared-string cell then reads
    // as empty text.
    if (part.outcome == ZipArchive::Outcome::kMissing)
        return true; // a workbook of numbers only
    if (part.outcome != ZipArchive::Outcome::kRead) {
        problem = partProblem(part.outcome);
        return false;
    }
    QXmlStreamReader xml(part.bytes);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << richText(xml);
    if (xml.hasError()) {
        problem = kNotWorkbook;
        return false;
    }
    return true;
}

bool isDateFormatCode(QString code) {
    // Quoted literals, bracketed parts and escaped characters are removed first. So [Red]0.00, or
    // a quoted unit before 0, is left with no letter and counts as a number.
    code.remove(QRegularExpression(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.)"))); // literals, colours, locales
    // Any y, d, h or s, or an m not right after 0 or #, marks a date or time. So yyyy-mm-dd is a
    // date and #,##0.00 is not.
    return code.contains(QRegularExpression(QStringLiteral("[yYdD]|(?<![0#])[mM]|[hH]|[sS]")));
}

// For each cell style, whether it shows a date.
QList<bool> readDateStyles(ZipArchive& zip, const QString& path) {
    QList<bool> dates;
    const ZipArchive::Part part = zip.read(path, kLargestPart);
    if (part.outcome != ZipArchive::Outcome::kRead)
        return dates; // numbers shown as numbers
    QSet<int> dateFormats;
    // Built-in format ids counted as dates. Custom formats whose code reads as a date are added
    // below.
    for (int id : {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33,
                   34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58})
        dateFormats.insert(id);
    // Only an <xf> inside <cellXfs> is a cell style. A cell's s attribute indexes this list, so
    // one entry is pushed per <xf>, in order. A custom <numFmt> counts only when it comes before
    // <cellXfs>.
    bool inCellFormats = false;
    QXmlStreamReader xml(part.bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                if (isDateFormatCode(a.value(QLatin1String("formatCode")).toString()))
                    dateFormats.insert(a.value(QLatin1String("numFmtId")).toInt());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
                dates << dateFormats.contains(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = false;
        }
    }
    return dates;
}

QString numberCellText(double value, bool date, bool from1904) {
    // NaN and infinity give empty text.
    if (!std::isfinite(value))
        return QString();
    if (date) {
        OleDate::Fields f;
        // A 1904-system serial is moved by 1462 days before toFields reads it. When toFields
        // fails, the value falls through and is shown as a plain number.
        if (OleDate::toFields(from1904 ? value + 1462 : value, f)) {
            const QString day = QStringLiteral("%1-%2-%3")
                                    .arg(f.year, 4, 10, QLatin1Char('0'))
                                    .arg(f.month, 2, 10, QLatin1Char('0'))
                                    .arg(f.day, 2, 10, QLatin1Char('0'));
            // A whole-day serial gives just YYYY-MM-DD; a fraction of a day adds the time.
            if (f.hour == 0 && f.minute == 0 && f.second == 0)
                return day;
            return day + QStringLiteral(" %1:%2:%3")
                             .arg(f.hour, 2, 10, QLatin1Char('0'))
                             .arg(f.minute, 2, 10, QLatin1Char('0'))
                             .arg(f.second, 2, 10, QLatin1Char('0'));
        }
    }
    // A whole number below 1e15 in size is printed through qint64 as its bare digits, e.g.
    // 123456789012 gives "123456789012". Other values get up to 15 significant digits, so
    // 0.30000000000000004 gives "0.3".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// "BC12" → 54 (columns from 0); -1 when the reference names no column.
int columnOf(QStringView reference) {
    // Letters are read until the first non-letter. "BC12" gives B = 2, then 2 × 26 + 3 for C = 55,
    // minus one = 54. More than three letters gives -1.
    int column = 0, letters = 0;
    for (QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Turns one <c> element into text. It holds references to the shared strings and date styles,
// which ReadXlsx keeps alive for its whole loop.
struct CellReader {
    const QStringList& strings;
    const QList<bool>& dateStyles;
    bool from1904;

    QString text(QXmlStreamReader& xml) const {
        // Attributes are read before any readNext, which moves the reader off the <c> start tag. A
        // missing s attribute reads as style 0.
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView type = a.value(QLatin1String("t"));
        const int style = a.value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        // Reads up to the cell's own </c>, so the caller's loop resumes after the cell. A
        // self-closing <c/> ends at once with no value.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    value = richText(xml);
                    hasValue = true;
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // A cell with neither <v> nor <is> is empty text, whatever its type.
        if (!hasValue)
            return QString();
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            // A shared-string index that is not a number, or lies outside the list, gives empty
            // text.
            return ok && index >= 0 && index < strings.size() ? strings[index] : QString();
        }
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || type == QLatin1String("e"))
            return value;
        if (type == QLatin1String("d")) // an ISO date written as text
            return value.left(10);
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value with no type that does not parse as a number is kept as its text.
        if (!ok)
            return value;
        // The number becomes a date only when its style index is inside the list and marked as a
        // date.
        const bool date = style >= 0 && style < dateStyles.size() && dateStyles[style];
        return numberCellText(number, date, from1904);
    }
};

} // namespace

Read ReadXlsx(const QByteArray& bytes, Progress& progress) {
    Read read;
    if (bytes.startsWith("\xD0\xCF\x11\xE0")) { // the compound file of .xls and of a workbook with a password
        read.problem = kOldExcel;
        return read;
    }
    ZipArchive zip(bytes);
    Workbook book;
    if (!zip.isOpen()) {
        read.problem = kNotWorkbook;
        return read;
    }
    // The order matters. The workbook gives the paths, and the shared strings and date styles must
    // be loaded before any cell can be turned into text.
    if (!readWorkbook(zip, book, read.problem))
        return read;
    QStringList strings;
    if (!readSharedStrings(zip, book.sharedStringsPath, strings, read.problem))
        return read;
    // Styles that cannot be read give an empty list, so numbers are shown as numbers instead of
    // failing the import.
    const QList<bool> dateStyles = readDateStyles(zip, book.stylesPath);

    ProgressScope scope(progress, 0);
    // Progress steps once for each chunk the archive inflates, then once every 4096 XML tokens
    // below.
    const ZipArchive::Part sheetPart = zip.read(book.sheetPath, kLargestPart, [&](qint64) { scope.step(0); });
    if (sheetPart.outcome != ZipArchive::Outcome::kRead) {
        read.problem = partProblem(sheetPart.outcome);
        return read;
    }
    const CellReader cells{strings, dateStyles, book.from1904};
    QList<QStringList> rows;
    QXmlStreamReader xml(sheetPart.bytes);
    QStringList row;
    bool inRow = false;
    int tokens = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if ((++tokens & 0xFFF) == 0)
            scope.step(0);
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("row")) {
                inRow = true;
                row.clear();
            } else if (inRow && xml.name() == QLatin1String("c")) {
                const int reference = columnOf(xml.attributes().value(QLatin1String("r")));
                // A cell with no usable reference takes the next position in the row.
                const int column = reference >= 0 ? reference : int(row.size());
                const QString text = cells.text(xml);
                // A column at or past kWidest is dropped, but its text was still read, so the
                // reader has moved past the cell. A gap, such as cells A and D, is filled with
                // empty texts; a repeated column overwrites the earlier cell.
                if (column < kWidest) {
                    while (row.size() < column)
                        row << QString();
                    if (column < row.size())
                        row[column] = text;
                    else
                        row << text;
                }
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row")) {
            inRow = false;
            rows << row;
            // The check runs after the row is added, so the 1,000,001st row stops the import.
            if (rows.size() > kLongest) {
                read.problem = QStringLiteral("表格超过一百万行，不像是商品表格，没有导入。");
                return read;
            }
        }
    }
    if (xml.hasError()) {
        read.problem = kNotWorkbook;
        return read;
    }
    read.encoding = QStringLiteral("Excel 工作簿");
    return SheetOfRows(std::move(rows), std::move(read));
}

} // namespace ProductImport
