/*
 * Turns a stock take into what the operator sees: its slip number, its entry in the list, table
 * rows, a totals sentence and an HTML page. LineRow shows the recorded difference and cost for an
 * applied count and figures worked out now for an open one. Html takes rows and totals already
 * built, so the same rows can serve both printing and export. Each text taken from the take, the
 * rows, the totals and the shop name goes through escaped before entering the HTML.
 */
#include "domain/stock/StockTakeSlip.h"

#include "util/TextForms.h"

#include <cmath>

namespace StockTakeSlip {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

QString Number(const StockTake& take) {
    // Id 12 gives "PD000012"; the id is padded to six digits, never cut.
    return QStringLiteral("PD%1").arg(take.id, 6, 10, QLatin1Char('0'));
}

QString ListText(const StockTake& take) {
    // left(16) keeps the date and the minutes of the start time.
    return QStringLiteral("%1 %2 %3 %4").arg(Number(take), take.startedAt.left(16), take.scope, take.state);
}

QStringList LineHeaders() {
    return {QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("名称"),
            QStringLiteral("分类"), QStringLiteral("账面"), QStringLiteral("实盘"),
            QStringLiteral("差异"), QStringLiteral("成本"), QStringLiteral("差异金额")};
}

std::vector<ExportTable::Kind> LineKinds() {
    using K = ExportTable::Kind;
    return {K::Number, K::Text, K::Text, K::Text, K::Number, K::Number, K::Number, K::Number, K::Number};
}

QStringList LineRow(const StockTake& take, const StockTakeLine& line, bool uncountedAsZero,
                    const StockTakes::CostOf& costOf) {
    using TextForms::numberText;
    const bool applied = take.state == StockTakes::State::kApplied;
    // Once applied, the recorded change and unit cost are shown, so later cost changes do not
    // alter the slip.
    const std::optional<double> difference = applied ? line.change : StockTakes::DifferenceOf(line, uncountedAsZero);
    const std::optional<double> cost = applied ? line.unitCost : costOf(line.number);
    QString counted = line.counted ? numberText(*line.counted) : QStringLiteral("未盘");
    // A line with no count can still have a difference when uncounted lines count as zero or a
    // change is recorded.
    if (!line.counted && difference)
        counted = QStringLiteral("未盘（按 0）");
    QString value;
    // Difference -2 at cost 3.5 shows the money text of -7; no or near-zero difference leaves the
    // cell empty.
    if (difference && std::fabs(*difference) > 1e-9)
        value = cost ? TextForms::moneyText(*difference * *cost) : QStringLiteral("成本未知");
    return {QString::number(line.lineNo),
            line.number,
            line.name,
            line.category,
            numberText(line.expected),
            counted,
            difference ? numberText(*difference) : QString(),
            cost ? numberText(*cost) : QString(),
            value};
}

QList<QStringList> LineRows(const StockTake& take, bool uncountedAsZero, const StockTakes::CostOf& costOf) {
    QList<QStringList> rows;
    for (const StockTakeLine& line : take.lines)
        rows << LineRow(take, line, uncountedAsZero, costOf);
    return rows;
}

QString TotalsText(const StockTakes::Totals& t) {
    QString text = QStringLiteral("共 %1 种商品，已盘 %2 种；盘盈 %3 件 %4 元，盘亏 %5 件 %6 元")
                       .arg(t.lines)
                       .arg(t.counted)
                       .arg(TextForms::numberText(t.gain), TextForms::moneyText(t.gainValue),
                            TextForms::numberText(t.loss), TextForms::moneyText(t.lossValue));
    // Lines without a cost are counted apart because their value is left out of the sums.
    if (t.uncosted > 0)
        text += QStringLiteral("（另有 %1 种成本未知，未计金额）").arg(t.uncosted);
    return text + QStringLiteral("。");
}

QString Html(const StockTake& take, const QList<QStringList>& rows, const QString& totals, const QString& shopName) {
    QString html = QStringLiteral("<html><body style=\"font-size:10pt\">");
    if (!shopName.isEmpty())
        html += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(escaped(shopName));
    html += QStringLiteral("<h3 align=\"center\">盘点单 %1</h3>").arg(Number(take));
    html += QStringLiteral("<p>范围：%1　　开始：%2　　状态：%3%4</p>")
                .arg(escaped(take.scope), escaped(take.startedAt), escaped(take.state),
                     take.appliedAt.isEmpty() ? QString() : QStringLiteral("（%1）").arg(escaped(take.appliedAt)));
    if (!take.remark.isEmpty())
        html += QStringLiteral("<p>备注：%1</p>").arg(escaped(take.remark));
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const QString& h : LineHeaders())
        html += QStringLiteral("<th>%1</th>").arg(h);
    html += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        // The figure columns, from the fifth on, are right aligned.
        for (int c = 0; c < row.size(); ++c)
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(c >= 4 ? QStringLiteral(" align=\"right\"") : QString(), escaped(row[c]));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>%1</p></body></html>").arg(escaped(totals));
    return html;
}

} // namespace StockTakeSlip
