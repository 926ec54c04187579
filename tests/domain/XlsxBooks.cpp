// Workbooks for the reader's tests, made part by part: what Excel and
// LibreOffice write, and what only looks like it.

#include "XlsxBooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

namespace XlsxBooks {

// A zip of the parts, written by minizip's own writer (deflated, or stored).
QByteArray zipOf(const Parts& parts, bool deflate) {
    // QTemporaryDir deletes the folder and the zip when it goes out of scope, which happens only
    // after the return expression has read the file, so the bytes are taken while the file still
    // exists.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.zip"));
    // APPEND_STATUS_CREATE starts a new archive at the path; the file name is passed in the local
    // 8-bit encoding that QFile::encodeName gives.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        // With deflate, method Z_DEFLATED at level 1; otherwise method 0 at level 0, which stores
        // the bytes as they are. The last argument asks minizip for zip64 fields. Part names go in
        // as UTF-8, and the list order becomes the order inside the archive.
        zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                              deflate ? Z_DEFLATED : 0, deflate ? 1 : 0, 1);
        zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    // zipClose writes the central directory; without it a reader cannot list the parts.
    zipClose(zip, nullptr);
    QFile file(path);
    // A file that cannot be opened gives an empty QByteArray rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One sheet, whose r:id rId1 leads through kRelations to worksheets/sheet1.xml, the part that
// bookOf fills with sheetOf.
const QByteArray kWorkbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="商品" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// Targets are relative to xl/, so they resolve to the part names that bookOf uses.
const QByteArray kRelations = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";

// Style 1 shows a built-in date, style 2 a custom date with a literal, style 3 a plain number with a colour.
const QByteArray kStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/><numFmt numFmtId="165" formatCode="[Red]0.00"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>
</styleSheet>)";

// Shared strings 0 to 5 in order. Entry 3 is rich text in two runs plus an rPh run; kExpected
// reads it as "可口可乐 ", with the runs joined, the preserved trailing space kept and the rPh text
// left out. Entry 5 is digits stored as text.
const QByteArray kStrings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="6" uniqueCount="6">
<si><t>条码</t></si><si><t>名称</t></si><si><t>单价</t></si>
<si><r><rPr><b/></rPr><t>可</t></r><r><t xml:space="preserve">口可乐 </t></r><rPh sb="0" eb="1"><t>ke</t></rPh></si>
<si><t>进货日期</t></si><si><t>6902</t></si>
</sst>)";

// Wraps raw row XML in a worksheet's sheetData, so a test can give only the rows.
QByteArray sheetOf(const QByteArray& rows) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// Row 1 is a header from shared strings 0, 1, 2 and 4. There is no row 3. C2 uses style 3, D2
// style 1 and D4 style 2. C4 is a formula whose cached value is used. Row 5 skips B and D and adds
// a boolean in E.
const QByteArray kRows =
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>4</v></c></row>
<row r="2"><c r="A2"><v>6901234567890</v></c><c r="B2" t="s"><v>3</v></c><c r="C2" s="3"><v>3.5</v></c><c r="D2" s="1"><v>46000</v></c></row>
<row r="4"><c r="A4" t="s"><v>5</v></c><c r="B4" t="inlineStr"><is><t>雪碧</t></is></c><c r="C4" t="str"><f>2*3</f><v>6</v></c><c r="D4" s="2"><v>46000.5</v></c></row>
<row r="5"><c r="A5" t="inlineStr"><is><t>6903</t></is></c><c r="C5"><v>0.30000000000000004</v></c><c r="E5" t="b"><v>1</v></c></row>)";

// "[Content_Types].xml" holds only an empty Types element; the other five parts are the constants
// above plus the sheet built from rows.
Parts bookOf(const QByteArray& rows) {
    return {{"[Content_Types].xml", "<Types/>"},        {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kRelations}, {"xl/styles.xml", kStyles},
            {"xl/sharedStrings.xml", kStrings},         {"xl/worksheets/sheet1.xml", sheetOf(rows)}};
}

// Every part with that name gets the bytes. When no part has that name, the list comes back
// unchanged, and no new part is added.
Parts replaced(Parts parts, const QString& name, const QByteArray& bytes) {
    for (auto& part : parts)
        if (part.first == name)
            part.second = bytes;
    return parts;
}

// Removes all parts with that name; an unknown name leaves the list as it was.
Parts without(Parts parts, const QString& name) {
    parts.removeIf([&](const auto& part) { return part.first == name; });
    return parts;
}

// Serial 46000 reads as 2025-12-09, and 46000.5 adds half a day, giving 12:00:00.
// 0.30000000000000004 shows as "0.3". Row 5 has five cells because of E5, with B5 and D5 as empty
// texts, and the missing row 3 gives no row at all.
const QList<QStringList> kExpected = {{"6901234567890", "可口可乐 ", "3.5", "2025-12-09"},
                                      {"6902", "雪碧", "6", "2025-12-09 12:00:00"},
                                      {"6903", "", "0.3", "", "TRUE"}};

} // namespace XlsxBooks
