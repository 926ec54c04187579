/*
 * Builds the texts a goods document is shown and printed with: list rows, line rows, an HTML page
 * for A4 and lines for the receipt printer. Html and ReceiptLines share Title, packText and
 * payment. Html draws its table from LineHeaders and LineRows, so a column added to one must be
 * added to the other.
 */
#include "domain/purchases/PurchaseSlip.h"

#include "domain/purchases/Purchases.h"
#include "domain/receipts/ReceiptBuilder.h"

#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

using TextForms::numberText;

namespace PurchaseSlip {

namespace {

QString packText(const PurchaseLine& line) {
    // Empty unless both pack size and pack cost are known. With quantity 24, packSize 12 and
    // packCost 30, the packs are 24 / 12 = 2.
    if (!line.packSize || !line.packCost)
        return {};
    return QStringLiteral("%1 包 × %2，每包 %3")
        .arg(numberText(line.quantity / *line.packSize), numberText(*line.packSize), numberText(*line.packCost));
}

QString payment(const Purchase& p) {
    return p.onCredit ? QStringLiteral("欠款") : QStringLiteral("现付");
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

QStringList ListHeaders() {
    return {QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("类型"), QStringLiteral("供应商"),
            QStringLiteral("金额"), QStringLiteral("付款"), QStringLiteral("冲销"), QStringLiteral("备注")};
}

std::vector<ExportTable::Kind> ListKinds() {
    using K = ExportTable::Kind;
    // One kind per ListHeaders column, in the same order.
    return {K::Text, K::Date, K::Text, K::Text, K::Number, K::Text, K::Text, K::Text};
}

QStringList ListRow(const Purchase& p, const QString& supplier, bool reversed) {
    return {Purchases::DocumentNumber(p),
            p.date,
            p.kind,
            supplier,
            TextForms::moneyText(p.total),
            payment(p),
            reversed ? QStringLiteral("已冲销") : QString(),
            p.remark};
}

QStringList LineHeaders() {
    return {QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量"),
            QStringLiteral("进价"), QStringLiteral("金额"), QStringLiteral("包装")};
}

QList<QStringList> LineRows(const Purchase& p) {
    QList<QStringList> rows;
    for (const PurchaseLine& l : p.lines)
        rows << QStringList{
            QString::number(l.lineNo),      l.number,   l.name, numberText(l.quantity), numberText(l.unitCost()),
            TextForms::moneyText(l.amount), packText(l)};
    return rows;
}

QString Title(const Purchase& p) {
    return QStringLiteral("%1单 %2").arg(p.kind, Purchases::DocumentNumber(p));
}

QString Html(const Purchase& p, const QString& supplier, const QString& shopName) {
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\">");
    // Every text from the document or the operator is escaped; the headers and payment words are
    // fixed strings.
    if (!shopName.isEmpty())
        html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(escaped(shopName));
    html += QStringLiteral("<h3 align=\"center\">%1</h3>").arg(escaped(Title(p)));
    html +=
        QStringLiteral("<p>供应商：%1　　日期：%2　　付款：%3</p>").arg(escaped(supplier), escaped(p.date), payment(p));
    if (!p.remark.isEmpty())
        html += QStringLiteral("<p>备注：%1</p>").arg(escaped(p.remark));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const QString& h : LineHeaders())
        html += QStringLiteral("<th>%1</th>").arg(h);
    html += QStringLiteral("</tr>");
    for (const QStringList& row : LineRows(p)) {
        html += QStringLiteral("<tr>");
        // Columns 3 to 5 (quantity, unit cost and amount) are right-aligned; these indexes follow
        // LineHeaders.
        for (int c = 0; c < row.size(); ++c)
            html +=
                QStringLiteral("<td%1>%2</td>")
                    .arg(c == 3 || c == 4 || c == 5 ? QStringLiteral(" align=\"right\"") : QString(), escaped(row[c]));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>合计：%1 元　　大写：%2</p>")
                .arg(TextForms::moneyText(p.total), MoneyToCapitals(p.total));
    html += QStringLiteral("<p>保存时间：%1</p></body></html>").arg(escaped(p.savedAt));
    return html;
}

std::vector<Receipt::Line> ReceiptLines(const Purchase& p, const QString& supplier, const ReceiptSettings& settings) {
    Receipt::Builder b(settings.columns());
    if (!settings.shopName.isEmpty())
        b.centred(settings.shopName, Receipt::Line::Title);
    b.centred(Title(p), Receipt::Line::Heading);
    b.rule();
    b.left(QStringLiteral("供应商：") + supplier);
    b.left(QStringLiteral("日期：") + p.date);
    b.rule();
    for (const PurchaseLine& l : p.lines) {
        b.left(l.name);
        // The pack line is printed only for lines bought by the pack.
        if (const QString pack = packText(l); !pack.isEmpty())
            b.right(pack);
        // Each item pairs quantity × unit cost with the stored amount, which is shown as saved and
        // not recomputed here.
        b.item(QStringLiteral("%1 × %2").arg(numberText(l.quantity), numberText(l.unitCost())),
               QStringLiteral("= ") + TextForms::moneyText(l.amount));
    }
    b.rule();
    b.labelled(QStringLiteral("合计："), TextForms::moneyText(p.total) + QStringLiteral(" 元"));
    b.labelled(QStringLiteral("付款："), payment(p));
    if (!p.remark.isEmpty())
        b.left(QStringLiteral("备注：") + p.remark);
    // The builder is moved from here, so it is not used after its lines are taken.
    return std::move(b).lines();
}

} // namespace PurchaseSlip
