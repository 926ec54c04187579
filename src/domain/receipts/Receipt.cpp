/*
 * Lays out a sale as receipt lines a given number of columns wide, measuring width in code page
 * 936 bytes. Layout drives a Builder through the header, one name line and one figures line per
 * sale line, the totals and the footer. Wrap and Width are the measures the Builder relies on, and
 * a return is told by its lines' total being below zero.
 */
#include "domain/receipts/Receipt.h"
#include "domain/receipts/ReceiptBuilder.h"

#include "domain/sales/PaymentMethod.h"

#include "util/Gbk.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <cmath>

using TextForms::numberText;
using TextForms::toNumber;

namespace Receipt {

// ASCII counts 1 and a Chinese character 2. Example: "合计A" is 5 wide.
int Width(const QString& text) {
    return static_cast<int>(Gbk::fromUnicode(text).size());
}

QStringList Wrap(const QString& text, int columns) {
    QStringList pieces;
    QString piece;
    int used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the first plane is two UTF-16 units: never split them.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units - 1;
        const int width = Width(character);
        // A piece breaks only when it already holds something, so a character wider than the
        // columns still goes out alone. Example: at 4 columns, "ab中文" becomes "ab中" and "文".
        if (used + width > columns && !piece.isEmpty()) {
            pieces << piece;
            piece.clear();
            used = 0;
        }
        piece += character;
        used += width;
    }
    // Empty text still gives one empty piece, so a blank line is printed.
    if (!piece.isEmpty() || pieces.isEmpty())
        pieces << piece;
    return pieces;
}

bool IsReturn(const Sale& sale) {
    return TextForms::isNegative(LinesTotal(sale.lines));
}

namespace {

// Two stored states get printed labels; any other method prints as stored.
QString methodName(const QString& stored) {
    if (stored == PaymentState::kSettled)
        return QStringLiteral("现款");
    if (stored == PaymentState::kPrepaid)
        return QStringLiteral("代扣（预存）");
    return stored;
}

QString yuan(double amount) {
    return numberText(amount) + QStringLiteral(" 元");
}

} // namespace

std::vector<Line> Layout(const Content& content, const ReceiptSettings& settings) {
    const Sale& sale = content.sale;
    const bool isReturn = IsReturn(sale);
    Builder b(settings.columns());
    if (!settings.shopName.isEmpty())
        b.centred(settings.shopName, Line::Title);
    if (!settings.addressPhone.isEmpty())
        b.centred(settings.addressPhone);
    b.centred(isReturn ? QStringLiteral("退货单") : QStringLiteral("销售小票"), Line::Heading);
    b.rule();
    b.left(QStringLiteral("日期：") + sale.date);
    b.left(QStringLiteral("打印：") + content.printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    b.left(QStringLiteral("客户：") + sale.customer);
    b.rule();
    for (const SaleLine& line : sale.lines) {
        b.left(line.name);
        b.item(QStringLiteral("%1 × %2").arg(line.quantity, line.price), QStringLiteral("= ") + line.amount);
    }
    b.rule();
    const double total = LinesTotal(sale.lines);
    // The total is printed without its sign; the headings already tell a return from a sale.
    b.labelled(isReturn ? QStringLiteral("退款合计：") : QStringLiteral("合计："), yuan(std::fabs(total)));
    b.left(QStringLiteral("大写：") + MoneyToCapitals(std::fabs(total)));
    b.labelled(isReturn ? QStringLiteral("退款方式：") : QStringLiteral("付款方式："), methodName(sale.method));
    // The balance line appears only for prepaid sales and only when a balance was given.
    if (sale.method == PaymentState::kPrepaid && !content.balanceLeft.isEmpty())
        b.labelled(QStringLiteral("预存余额："), yuan(toNumber(content.balanceLeft)));
    if (!settings.footer.isEmpty()) {
        b.rule();
        b.centred(settings.footer);
    }
    return std::move(b).lines();
}

QString PlainText(const std::vector<Line>& lines) {
    QString text;
    for (const Line& line : lines)
        text += line.text + QLatin1Char('\n');
    return text;
}

} // namespace Receipt
