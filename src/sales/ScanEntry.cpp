/*
 * Handles Enter in the code box. The code goes to the cart's AddScanned, and the outcome becomes a
 * note beside the box. The note is marked as a refusal unless the product was added, merged, or
 * given a new line at another price. Every outcome except a plain add also beeps, and the code is
 * left selected so the next scan replaces it.
 */
#include "ScanEntry.h"

#include "CartView.h"

#include "ui/ScanNote.h"
#include "util/MoneyCapitals.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using Scan::Outcome;

QString ScanEntry::NoteFor(const Scan::Result& result, const QString& code, const QString& quantityNow) {
    const QString& name = result.product.name;
    switch (result.outcome) {
    case Outcome::Added:
        return QStringLiteral("已加入：%1，单价 %2 元").arg(name, result.product.price);
    case Outcome::Merged:
        // quantityNow is the merged line's quantity after this scan.
        return QStringLiteral("已累计：%1，共 %2").arg(name, quantityNow);
    case Outcome::AddedOtherPrice:
        return QStringLiteral("购物车里的%1单价不同，已另起一行").arg(name);
    case Outcome::Unknown:
        return QStringLiteral("没有编号为“%1”的商品！").arg(code.trimmed());
    case Outcome::NoPrice:
        return QStringLiteral("%1的单价不大于 0，请选中后手工录入！").arg(name);
    case Outcome::OutOfStock:
        return QStringLiteral("%1库存数量不足，且不支持负数销售！").arg(name);
    case Outcome::OutOfRange:
        return kAmountOutOfRange;
    }
    // Reached only for an outcome value outside the listed cases, which gives an empty note.
    return {};
}

bool ScanEntry::IsRefusal(Outcome outcome) {
    return outcome != Outcome::Added && outcome != Outcome::Merged && outcome != Outcome::AddedOtherPrice;
}

void ScanEntry::OnCodeEntered() {
    const QString code = ui_.code->text();
    // A blank or whitespace-only code is ignored, with no note or beep.
    if (code.trimmed().isEmpty())
        return;
    const Scan::Result result = cart_.AddScanned(code);
    // A negative line means no cart line was touched, so there is no quantity to show.
    const QString quantity = result.line >= 0 ? cart_.cart().line(result.line).quantity : QString();
    show(NoteFor(result, code, quantity), IsRefusal(result.outcome));
    // A plain add is heard in the scanner's own beep; anything else asks for a look.
    if (result.outcome != Outcome::Added)
        QApplication::beep();
    ui_.code->selectAll();
}

void ScanEntry::show(const QString& note, bool refusal) {
    ScanNote::Show(*ui_.scanNote, note, refusal);
}
