/*
 * Handles entry of a goods delivery or return. Scanned codes and keyword picks add lines to a
 * DeliveryDraft, while unknown codes wait aside until a product is created for them. The selected
 * line is edited through the count, pack size, cost and new price boxes. Every change to the draft
 * is followed by showLines or showUnknown, which rebuild the lists from the draft, so list rows
 * and draft indexes match. Save checks supplier, lines, unknown codes and costs, passes the draft
 * to Purchases::Save and turns each outcome into a message, clearing everything only on success.
 */
#include "DeliveryEntry.h"

#include "NewProductDialog.h"

#include "context/AppContext.h"
#include "domain/purchases/Suppliers.h"
#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/Costs.h"
#include "domain/stock/ProductCatalogue.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/ScanNote.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

using TextForms::numberText;

namespace {

// An absent value shows as empty text, which boxNumber reads back as no value.
QString figure(std::optional<double> value) {
    return value ? numberText(*value) : QString();
}

// A box's number: none when blank; false when it is no number in range.
bool boxNumber(const QLineEdit& box, std::optional<double>& value) {
    // The trimmed text is parsed. For example, " 12.5 " gives 12.5, while text that is not a
    // number, a non-finite result or a value IsAmountInRange refuses gives false. A blank box
    // gives true with no value.
    const QString text = box.text().trimmed();
    if (text.isEmpty()) {
        value.reset();
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number) || !IsAmountInRange(number))
        return false;
    value = number;
    return true;
}

} // namespace

void DeliveryEntry::note(const QString& text, bool refusal) {
    ScanNote::Show(*ui_.scanNote, text, refusal);
}

void DeliveryEntry::OnCodeEntered() {
    const QString code = ui_.code->text();
    if (code.trimmed().isEmpty())
        return;
    // When nothing is found, the unknown list keeps the StoredNumber form of the trimmed code, and
    // CreateProduct later passes that form to the new-product dialog.
    const std::optional<Product> product = ProductCatalogue::FindScanned(ctx_.store, code);
    if (!product) {
        const QString stored = ProductCatalogue::StoredNumber(code.trimmed());
        draft_.AddUnknown(stored);
        showUnknown();
        note(QStringLiteral("没有编号为“%1”的商品，已记在未知条码里，扫完后可新建。").arg(stored), true);
        QApplication::beep();
    } else {
        const std::optional<ProductCost> cost = Costs::Of(ctx_.store, product->number);
        // Comparing the line count before and after AddOne tells whether the scan merged into an
        // existing line or started a new one. A merge reports the running total; a new line
        // reports its last cost or asks for one.
        const size_t linesBefore = draft_.lines().size();
        const int line = draft_.AddOne(*product, cost ? cost->last : std::nullopt);
        showLines(line);
        const DeliveryDraft::Line& added = draft_.lines()[size_t(line)];
        if (draft_.lines().size() == linesBefore)
            note(QStringLiteral("已累计：%1，共 %2").arg(added.name, numberText(added.count)), false);
        else if (added.cost)
            note(QStringLiteral("已加入：%1，进价 %2 元").arg(added.name, numberText(*added.cost)), false);
        else
            note(QStringLiteral("已加入：%1，尚无进价，请填写").arg(added.name), false);
    }
    // Selecting the code lets the next scan replace it.
    ui_.code->selectAll();
}

void DeliveryEntry::OnKeywordEntered() {
    const QString keyword = ui_.keyword->text().trimmed();
    ui_.found->clearRows();
    if (keyword.isEmpty())
        return;
    // Matching here ignores case and covers only number and name.
    RecordLists::EachProduct(ctx_.store, [&](const Product& p) {
        if (p.number.contains(keyword, Qt::CaseInsensitive) || p.name.contains(keyword, Qt::CaseInsensitive))
            ui_.found->addRow({p.number, p.name, p.price, p.stock});
    });
    if (ui_.found->rowCount() == 0)
        note(QStringLiteral("没有找到含“%1”的商品。").arg(keyword), true);
}

void DeliveryEntry::AddFound(int row) {
    if (row < 0)
        return;
    // The product is looked up again by the number in column 0, because the found list may be
    // older than the catalogue.
    const std::optional<Product> product = ProductCatalogue::Find(ctx_.store, ui_.found->cell(row, 0));
    if (!product) {
        note(QStringLiteral("这个商品已不在商品信息里。"), true);
        return;
    }
    const std::optional<ProductCost> cost = Costs::Of(ctx_.store, product->number);
    // A new line starts with the last recorded purchase cost, if there is one.
    showLines(draft_.AddOne(*product, cost ? cost->last : std::nullopt));
}

void DeliveryEntry::AddProducts(const std::vector<std::pair<Product, double>>& wanted) {
    int last = -1;
    for (const auto& [product, pieces] : wanted) {
        const std::optional<ProductCost> cost = Costs::Of(ctx_.store, product.number);
        last = draft_.AddOne(product, cost ? cost->last : std::nullopt);
        DeliveryDraft::Line line = draft_.lines()[size_t(last)];
        // AddOne already counted one piece or one pack, so the rest is added in the line's unit.
        // For example, 30 pieces with pack size 6 add 30/6 − 1 = 4, giving 5 packs; without a pack
        // size, 30 pieces add 29.
        line.count += (line.packSize ? pieces / *line.packSize : pieces) - 1; // AddOne added one piece or pack
        draft_.SetLine(last, line);
    }
    // An empty request leaves last at -1, so showLines selects no row.
    showLines(last);
    note(QStringLiteral("已从库存预警加入 %1 种商品，请核对数量和进价。").arg(wanted.size()), false);
}

void DeliveryEntry::showLines(int current) {
    ui_.lines->clearRows();
    int n = 0;
    for (const DeliveryDraft::Line& line : draft_.lines()) {
        // With a pack size, count is the number of packs, and line.cost is the pack price shown in
        // brackets beside pieceCost().
        const QString pack = line.packSize
                                 ? QStringLiteral("%1 包 × %2").arg(numberText(line.count), numberText(*line.packSize))
                                 : QString();
        const QString cost =
            !line.cost      ? QStringLiteral("未填")
            : line.packSize ? QStringLiteral("%1（每包 %2）").arg(numberText(*line.pieceCost()), numberText(*line.cost))
                            : numberText(*line.cost);
        // The amount cell stays blank until a cost is filled.
        ui_.lines->addRow({QString::number(++n), line.number, line.name, numberText(line.pieces()), pack, cost,
                           line.cost ? TextForms::moneyText(line.amount()) : QString(),
                           line.newPrice.value_or(QString())});
    }
    ui_.total->setText(QStringLiteral("合计：%1 元").arg(TextForms::moneyText(draft_.Total())));
    // Only a non-negative row is selected, scrolled to and loaded into the edit boxes.
    if (current >= 0) {
        ui_.lines->setCurrentRow(current);
        ui_.lines->scrollToRow(current);
        ShowLine(current);
    }
}

void DeliveryEntry::showUnknown() {
    ui_.unknown->clearRows();
    for (const DeliveryDraft::Unknown& u : draft_.unknown())
        ui_.unknown->addRow({u.code, QString::number(u.scans)});
}

void DeliveryEntry::ShowLine(int row) {
    // Out-of-range rows are ignored, which also covers an empty draft.
    if (row < 0 || row >= int(draft_.lines().size()))
        return;
    const DeliveryDraft::Line& line = draft_.lines()[size_t(row)];
    ui_.count->setText(numberText(line.count));
    ui_.packSize->setText(figure(line.packSize));
    ui_.cost->setText(figure(line.cost));
    ui_.newPrice->setText(line.newPrice.value_or(QString()));
}

bool DeliveryEntry::readLine(DeliveryDraft::Line& line) {
    std::optional<double> count, packSize, cost;
    // Any unreadable box gets the shared out-of-range warning first. A blank count passes this
    // step and then fails the above-0 check.
    if (!boxNumber(*ui_.count, count) || !boxNumber(*ui_.packSize, packSize) || !boxNumber(*ui_.cost, cost)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return false;
    }
    if (!count || !TextForms::isPositive(*count)) {
        ctx_.prompter.warn(QStringLiteral("请填写大于 0 的数量！"));
        return false;
    }
    if (packSize && !TextForms::isPositive(*packSize)) {
        ctx_.prompter.warn(QStringLiteral("每包数量要大于 0！"));
        return false;
    }
    if (cost && TextForms::isNegative(*cost)) {
        ctx_.prompter.warn(QStringLiteral("进价不能小于 0！"));
        return false;
    }
    // The totals are checked too. For example, 5 packs of 6 at 12 per pack checks 30 pieces and 5
    // × 12 = 60.
    const double pieces = packSize ? *count * *packSize : *count;
    if (!IsAmountInRange(pieces) || (cost && !IsAmountInRange(*count * *cost))) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return false;
    }
    std::optional<QString> newPrice;
    if (!ui_.newPrice->text().trimmed().isEmpty()) {
        if (!Purchases::PriceReads(ui_.newPrice->text())) {
            ctx_.prompter.warn(kAmountOutOfRange);
            return false;
        }
        // Once PriceReads accepts it, the new price is kept as trimmed text rather than as a
        // number.
        newPrice = ui_.newPrice->text().trimmed();
    }
    // The line is written only after every check has passed, so a refused edit changes nothing.
    line.count = *count;
    line.packSize = packSize;
    line.cost = cost;
    line.newPrice = newPrice;
    return true;
}

void DeliveryEntry::SetLine() {
    const int row = ui_.lines->currentRow();
    if (row < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的明细！"));
        return;
    }
    // Edits a copy of the line and writes it back only when readLine accepts the boxes.
    DeliveryDraft::Line line = draft_.lines()[size_t(row)];
    if (!readLine(line))
        return;
    draft_.SetLine(row, line);
    showLines(row);
}

void DeliveryEntry::RemoveLine() {
    const int row = ui_.lines->currentRow();
    if (row < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要删除的明细！"));
        return;
    }
    draft_.RemoveLine(row);
    // After removal the list is rebuilt with no row selected.
    showLines();
}

void DeliveryEntry::CreateProduct() {
    // Uses the selected unknown code, or the first one when none is selected.
    const int row = ui_.unknown->currentRow() >= 0 ? ui_.unknown->currentRow() : 0;
    if (draft_.unknown().empty()) {
        ctx_.prompter.warn(QStringLiteral("没有要新建的未知条码。"));
        return;
    }
    const QString code = draft_.unknown()[size_t(row)].code;
    NewProductDialog dialog(ctx_, code, ui_.unknown->window());
    if (ctx_.prompter.runDialog(dialog) != QDialog::Accepted || !dialog.created())
        return;
    // Resolve turns the unknown code into a line for the new product with no cost yet, so the note
    // asks for one.
    const int line = draft_.Resolve(code, *dialog.created(), std::nullopt);
    showUnknown();
    showLines(line);
    note(QStringLiteral("已新建：%1，请填写进价").arg(dialog.created()->name), false);
}

void DeliveryEntry::Clear() {
    draft_.Clear();
    showLines();
    showUnknown();
    ui_.remark->clear();
    ui_.scanNote->clear();
}

void DeliveryEntry::Save() {
    const bool goodsBack = ui_.goodsBack->isChecked();
    if (ui_.supplier->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择供应商！"));
        return;
    }
    if (draft_.lines().empty()) {
        ctx_.prompter.warn(goodsBack ? QStringLiteral("退货单里还没有商品！") : QStringLiteral("进货单里还没有商品！"));
        return;
    }
    if (!draft_.unknown().empty()) {
        ctx_.prompter.warn(QStringLiteral("还有 %1 个未知条码，请先新建这些商品或删去！").arg(draft_.unknown().size()));
        return;
    }
    // The first line without a cost is selected and loaded so it can be filled at once. The
    // warning numbers it from 1.
    if (const std::optional<int> missing = draft_.FirstWithoutCost()) {
        ui_.lines->setCurrentRow(*missing);
        ShowLine(*missing);
        ctx_.prompter.warn(QStringLiteral("第 %1 行还没有进价，请填写！").arg(*missing + 1));
        return;
    }
    Purchases::Draft document;
    document.kind = goodsBack ? Purchases::Kind::kReturn : Purchases::Kind::kDelivery;
    // The supplier id comes from the combo item's data, not its text. The date is stored in ISO
    // yyyy-MM-dd form.
    document.supplierId = ui_.supplier->currentData().toLongLong();
    document.date = ui_.date->date().toString(Qt::ISODate);
    document.onCredit = ui_.onCredit->isChecked();
    document.remark = ui_.remark->text();
    document.lines = draft_.DraftLines();
    const Purchases::Result result = Purchases::Save(ctx_.store, document);
    // result.line counts from 0 and is negative when no line is at fault, in which case the prefix
    // is empty.
    const QString lineText = result.line >= 0 ? QStringLiteral("第 %1 行").arg(result.line + 1) : QString();
    switch (result.outcome) {
    case Purchases::Result::Saved:
        ctx_.prompter.info(QStringLiteral("%1已保存，单号 %2，合计 %3 元。")
                               .arg(goodsBack ? QStringLiteral("退货单") : QStringLiteral("进货单"),
                                    Purchases::DocumentNumber(result.stored),
                                    TextForms::moneyText(result.stored.total)));
        // Only a saved document clears the draft; every failure keeps it for correction.
        Clear();
        return;
    case Purchases::Result::NoLines:
    case Purchases::Result::BadLine:
        ctx_.prompter.warn(lineText + kAmountOutOfRange);
        break;
    case Purchases::Result::BadPrice:
        ctx_.prompter.warn(QStringLiteral("%1的新售价不是有效的数字！").arg(lineText));
        break;
    case Purchases::Result::NoSupplier:
        ctx_.prompter.warn(QStringLiteral("这个供应商已不存在，请重新选择！"));
        break;
    case Purchases::Result::UnknownProduct:
        ctx_.prompter.warn(QStringLiteral("%1的商品已不在商品信息里！").arg(lineText));
        break;
    case Purchases::Result::BeyondStock:
        ctx_.prompter.warn(QStringLiteral("%1退货数量超过库存，且该商品不支持负数销售！").arg(lineText));
        break;
    case Purchases::Result::BeyondLargestAmount:
        ctx_.prompter.warn(kAmountOutOfRange);
        break;
    // Any other outcome is reported as a failed write, and the draft stays as filled.
    default:
        ctx_.prompter.error(QStringLiteral("保存失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        break;
    }
    // When a failure names one line, that line is selected and loaded into the edit boxes.
    if (result.line >= 0) {
        ui_.lines->setCurrentRow(result.line);
        ShowLine(result.line);
    }
}
