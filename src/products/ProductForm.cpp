/*
 * Drives the product form of the warehouse page, between the product list and the stored
 * catalogue. Showing a row copies its cells into the edits and into shown_, and formRecord later
 * passes each edit with its shown_ text to KeptText when it builds a record. Adding and modifying
 * check the form, then the stock limits, then store the product through ProductCatalogue, save its
 * limits, update the list row and reset the form; deleting removes the row and renumbers the rest.
 * A number is either typed after the prefix or generated from the prefix and the current time.
 */
#include "ProductForm.h"

#include "ProductRow.h"

#include "context/AppContext.h"
#include "domain/stock/Costs.h"
#include "domain/stock/LowStock.h"
#include "domain/stock/ProductCatalogue.h"
#include "ui/EditBox.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"
#include "ui/Prompter.h"
#include "util/ChineseText.h"
#include "util/DateTimeFormat.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

ProductForm::ProductForm(AppContext& ctx, const WarehouseControls& ui) : ctx_(ctx), ui_(ui) {}

QString ProductForm::GenerateProductNumber(const QString& prefix) const {
    QString stamp = DateTimeFormat::FormatDateTime(ctx_.clock.nowOle(), 3, 0, 2);
    // The first two characters of the formatted time are dropped; with prefix "SP" the result is
    // "SP" followed by the twelve time digits.
    return prefix + DateTimeFormat::DropLeadingChars(stamp, 2);
}

void ProductForm::ResetProductForm() {
    shown_ = {};
    ui_.unlimited->setChecked(false);
    ui_.negativeSale->setChecked(false);
    ui_.list->setCurrentRow(-1);
    ui_.name->clear();
    ui_.remark->clear();
    ui_.price->clear();
    ui_.quantity->clear();
    ui_.costs->clear();
    ui_.lowerLimit->clear();
    ui_.upperLimit->clear();
    ui_.number->setEnabled(!ui_.autoNumber->isChecked());
    // ResetProductForm and ApplyNumberingMode call each other, but the row is set to -1 just
    // before this call, so ApplyNumberingMode skips its own reset branch and the calls end here.
    ApplyNumberingMode();
}

void ProductForm::ApplyNumberingMode() {
    // Switching the numbering mode while a listed product is shown clears the form first, so a new
    // number never lands on an existing product.
    if (ui_.list->currentRow() >= 0) {
        ResetProductForm();
        ui_.list->setCurrentRow(-1);
    }
    if (ui_.autoNumber->isChecked()) {
        ui_.number->setEnabled(false);
        ui_.number->setText(GenerateProductNumber(ui_.prefix->text()));
    } else {
        ui_.number->setEnabled(true);
        ui_.number->setText(ui_.prefix->text());
    }
}

void ProductForm::EnterWithAutomaticNumbering() {
    ui_.autoNumber->setChecked(true);
    ui_.number->setEnabled(false);
    ui_.number->setText(GenerateProductNumber(ui_.prefix->text()));
}

void ProductForm::OnPrefixChanged(const QString& prefix) {
    // With automatic numbering the generated number stays, and only a typed number follows the
    // prefix.
    if (!ui_.autoNumber->isChecked())
        ui_.number->setText(prefix);
}

void ProductForm::OnUnlimitedStockClicked(bool ticked) {
    if (ticked)
        ui_.quantity->setText(kUnlimitedStock);
    else
        ui_.quantity->clear();
}

void ProductForm::ShowSelectedProduct() {
    const int row = ui_.list->currentRow();
    if (row < 0) {
        ResetProductForm();
        return;
    }
    ListControl& list = *ui_.list;
    // The fields follow Product's order: number, category, name, price, the two flags left empty,
    // stock, then remark.
    shown_ = {list.cell(row, 1), list.cell(row, 2), list.cell(row, 3), list.cell(row, 4), {}, {},
              list.cell(row, 6), list.cell(row, 7)};
    ui_.number->setEnabled(false);
    ui_.number->setText(list.cell(row, 1));
    for (int i = 0; i < ui_.category->count(); ++i)
        if (ui_.category->itemText(i) == list.cell(row, 2))
            ui_.category->setCurrentIndex(i); // the last equal item wins
    ui_.name->setText(list.cell(row, 3));
    ui_.price->setText(list.cell(row, 4));
    ui_.remark->setText(list.cell(row, 7));
    // A row holding the unlimited-stock text also ticks the unlimited box.
    bool unlimited = list.cell(row, 6) == kUnlimitedStock;
    ui_.quantity->setText(unlimited ? kUnlimitedStock : list.cell(row, 6));
    ui_.unlimited->setChecked(unlimited);
    ui_.negativeSale->setChecked(list.cell(row, 5) == ProductRow::kSupported);
    showCosts(list.cell(row, 1));
    const StockLimits limits = LowStock::LimitsOf(ctx_.store, list.cell(row, 1));
    // A limit that is not set leaves its edit empty.
    ui_.lowerLimit->setText(limits.lower ? TextForms::numberText(*limits.lower) : QString());
    ui_.upperLimit->setText(limits.upper ? TextForms::numberText(*limits.upper) : QString());
}

bool ProductForm::limitsRefused() {
    StockLimits limits;
    // Only the outcome decides the result: UpperBelowLower gets its own message, and every outcome
    // other than Done gets the general one.
    switch (LowStock::CheckLimits(ui_.lowerLimit->text(), ui_.upperLimit->text(), limits)) {
    case LowStock::LimitsOutcome::Done:
        return false;
    case LowStock::LimitsOutcome::UpperBelowLower:
        ctx_.prompter.warn(QStringLiteral("库存上限不能小于库存下限！"));
        return true;
    default:
        ctx_.prompter.warn(QStringLiteral("库存下限和上限请填写不小于 0 的数字，不设可不填！"));
        return true;
    }
}

void ProductForm::saveLimits(const QString& number) {
    // This is called after the product is stored, so a refused limit is only reported and the
    // product record stays as saved.
    if (LowStock::SetLimits(ctx_.store, number, ui_.lowerLimit->text(), ui_.upperLimit->text()) !=
        LowStock::LimitsOutcome::Done)
        ctx_.prompter.error(QStringLiteral("库存上下限没有保存，请选中商品后再修改一次。"));
}

void ProductForm::showCosts(const QString& number) {
    // Set by goods in only: shown, never typed.
    const std::optional<ProductCost> cost = Costs::Of(ctx_.store, number);
    auto figure = [](std::optional<double> v) {
        return v ? TextForms::moneyText(*v) + QStringLiteral(" 元") : QStringLiteral("未知");
    };
    // Without an average cost the whole text reads 成本未知, even when a last price exists; with an
    // average, a missing last price shows as 未知.
    ui_.costs->setText(cost && cost->average
                           ? QStringLiteral("平均成本 %1，最近进价 %2").arg(figure(cost->average), figure(cost->last))
                           : QStringLiteral("成本未知"));
}

Product ProductForm::formRecord(const QString& number) const {
    return {number,
            ui_.category->currentText(),
            KeptText(*ui_.name, shown_.name),
            KeptText(*ui_.price, shown_.price),
            TextForms::flagText(ui_.unlimited->isChecked()),
            TextForms::flagText(ui_.negativeSale->isChecked()),
            KeptText(*ui_.quantity, shown_.stock),
            KeptText(*ui_.remark, shown_.remark)};
}

bool ProductForm::formIncomplete() {
    if (ui_.category->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择商品分类！"));
        return true;
    }
    if (TextForms::isBlank(ui_.name->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写商品名称！"));
        return true;
    }
    if (TextForms::isBlank(ui_.price->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写销售单价！"));
        return true;
    }
    if (TextForms::isBlank(ui_.quantity->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写库存数量！"));
        return true;
    }
    // The range check runs last, on the whole record built from the form, after every blank field
    // has been named.
    if (!ProductCatalogue::NumbersInRange(formRecord(ui_.number->text()))) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return true;
    }
    return false;
}

void ProductForm::AddProduct() {
    // Spaces around a new number would keep the scanner from ever finding it.
    const QString typedNumber = ui_.number->text().trimmed();
    if (TextForms::isBlank(typedNumber)) {
        ctx_.prompter.warn(QStringLiteral("请填写商品编号！"));
        return;
    }
    // A number for which IsAllChineseText holds is refused before the rest of the form is checked.
    if (ChineseText::IsAllChineseText(typedNumber)) {
        ctx_.prompter.warn(QStringLiteral("商品编号不能有汉字！"));
        return;
    }
    if (formIncomplete() || limitsRefused())
        return;
    // Kept so that the next product can be entered in the same category after the form is reset.
    const int chosenCategory = ui_.category->currentIndex();
    // The record is stored under the number that ProductCatalogue::StoredNumber gives, and the
    // limits are saved under that same number.
    Product product = formRecord(ProductCatalogue::StoredNumber(typedNumber));
    const ProductCatalogue::AddOutcome outcome = ProductCatalogue::Add(ctx_.store, product);
    if (outcome == ProductCatalogue::AddOutcome::Duplicate) {
        ctx_.prompter.warn(QStringLiteral("商品编号或名称已存在，请修改！"));
        return;
    }
    if (outcome == ProductCatalogue::AddOutcome::Failed) {
        // What was typed stays for another try.
        ctx_.prompter.error(QStringLiteral("添加商品信息失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    saveLimits(product.number);
    ctx_.prompter.info(QStringLiteral("添加商品信息成功！"));
    product.number = typedNumber; // the row shows the number as typed
    // The serial is the row count plus one, so with five rows listed the new row shows 6.
    ProductRow::append(*ui_.list, product, QString::number(ui_.list->rowCount() + 1));
    ResetProductForm();
    ui_.category->setCurrentIndex(chosenCategory);
}

void ProductForm::ModifyProduct() {
    const int row = ui_.list->currentRow();
    if (row < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要修改的商品项目！"));
        return;
    }
    if (formIncomplete() || limitsRefused())
        return;

    // The number edit is filled from the row and disabled, so the shown product's number is the
    // key that is modified.
    const Product product = formRecord(ui_.number->text());
    if (!ProductCatalogue::Modify(ctx_.store, product)) {
        ctx_.prompter.error(QStringLiteral("修改商品信息失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
    saveLimits(product.number);
    ctx_.prompter.info(QStringLiteral("修改商品信息成功！"));
    // Only the columns from category onward are rewritten, so the serial and number stay as
    // listed.
    ProductRow::rewrite(*ui_.list, row, product);
    ResetProductForm();
}

void ProductForm::DeleteProduct() {
    const int row = ui_.list->currentRow();
    if (row < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要删除的商品项目！"));
        return;
    }
    if (ProductCatalogue::Delete(ctx_.store, ui_.list->cell(row, 1))) {
        ctx_.prompter.info(QStringLiteral("删除商品信息成功"));
        ui_.list->removeRow(row);
        RenumberRows(*ui_.list);
    } else {
        ctx_.prompter.error(QStringLiteral("删除商品信息失败，数据未改动，请稍后再试！"));
    }
    // The form is reset whether or not the delete was stored.
    ResetProductForm();
}
