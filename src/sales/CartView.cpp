/*
 * Pairs the in-memory Cart with the cart list so that row i shows line i. Each change goes to the
 * Cart first, and showLine then writes the affected row; removals and reorders act on both. The
 * product list's stock column is kept lowered by what sits in the cart, and it is adjusted on add,
 * scan, restore, edit and delete. Totals come from the Cart rather than the list, so they match
 * what checkout stores.
 */
#include "CartView.h"

#include "CartLineDialog.h"
#include "ProductBrowser.h"

#include "context/AppContext.h"
#include "domain/stock/Stock.h"
#include "products/ProductRow.h"
#include "ui/ListControl.h"
#include "ui/ListSort.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using TextForms::numberText;
using TextForms::toNumber;

bool ListedStockAllows(const ListControl& products, int row, double quantity) {
    return Stock::Allows(products.cell(row, ProductListColumn::Stock),
                         products.cell(row, ProductListColumn::Negative) == ProductRow::kSupported, quantity);
}

// Every listed row with this number is changed, and Stock::Adjusted does the arithmetic on the
// text. A sale of 3 passes -3, and deleting that line passes +3.
void AdjustListedStock(ListControl& products, const QString& number, double delta) {
    for (int row = 0; row < products.rowCount(); ++row)
        if (products.cell(row, ProductListColumn::Number) == number)
            products.setCell(row, ProductListColumn::Stock,
                             Stock::Adjusted(products.cell(row, ProductListColumn::Stock), delta));
}

CartView::CartView(AppContext& ctx, const SalesControls& ui, ProductBrowser& browser)
    : ctx_(ctx), ui_(ui), browser_(browser) {}

void CartView::UpdateEntryAmount() {
    double amount = toNumber(ui_.price->text()) * toNumber(ui_.quantity->text());
    ui_.amount->setText(numberText(amount));
    ui_.amountCapitals->setText(MoneyToCapitals(toNumber(ui_.amount->text())));
}

void CartView::AddToCart() {
    const int productRow = ui_.products->currentRow();
    if (productRow < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择要销售的项目！"));
        return;
    }
    // A row highlighted with the arrow keys but never chosen leaves the panel empty: no line of nothing.
    if (ui_.number->text().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("请先选择要销售的商品！"));
        return;
    }
    const SaleLine line{ui_.number->text(),   ui_.name->text(),   ui_.price->text(),
                        ui_.quantity->text(), ui_.amount->text(), ui_.remark->text()};
    if (line.price.isEmpty() || line.quantity.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能为空！"));
        return;
    }
    const double quantity = toNumber(line.quantity);
    if (!TextForms::isPositive(toNumber(line.price)) || !TextForms::isPositive(quantity)) {
        ctx_.prompter.warn(QStringLiteral("单价或数量不能小于 0 ！"));
        return;
    }
    if (!cart_.amountFits(toNumber(line.price) * quantity)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    // The placement is looked up before the stock check, so the price-difference warning can
    // appear even when the stock then refuses the add.
    const Cart::Placement placement = cart_.placementOf(line.number, line.price);
    if (placement.priceDiffers)
        ctx_.prompter.warn(QStringLiteral("检测到购物车里已有该商品，但单价不同。已为你重新添加，请注意！"));
    if (!ListedStockAllows(*ui_.products, productRow, quantity)) {
        ctx_.prompter.warn(QStringLiteral("此商品库存数量不足，且不支持负数销售！"));
        return;
    }
    if (placement.mergeLine >= 0)
        ctx_.prompter.info(QStringLiteral("检测到购物车里已有该商品，已为您累计添加！"));

    // add returns the index of the line that took the quantity, either a merged line or a new last
    // one, and showLine rewrites or appends that row. Only the chosen product row's stock is
    // lowered here, whereas AdjustListedStock changes every row of the product.
    showLine(cart_.add(line));
    ui_.products->setCell(productRow, ProductListColumn::Stock,
                          Stock::Adjusted(ui_.products->cell(productRow, ProductListColumn::Stock), -quantity));

    CheckCartAgainstStock();
    browser_.ResetSalesEntry();
    UpdateCartTotal();
    browser_.ReturnToProductChoice();
}

Scan::Result CartView::AddScanned(const QString& code) {
    // A negative line index means nothing went into the cart, and the result is returned for the
    // caller to report. Otherwise one unit is taken off the product's shown stock.
    const Scan::Result result = Scan::IntoCart(ctx_.store, cart_, code);
    if (result.line < 0)
        return result;
    showLine(result.line);
    AdjustListedStock(*ui_.products, result.product.number, -1);
    UpdateCartTotal();
    return result;
}

void CartView::showLine(int index) {
    const SaleLine& line = cart_.line(index);
    ListControl& list = *ui_.cart;
    // A row is appended only when the index is one past the last row, which keeps rows and lines
    // at the same positions; the serial is set only then.
    if (index == list.rowCount())
        list.addRow({QString::number(index + 1)});
    list.setCell(index, Number, line.number);
    list.setCell(index, Name, line.name);
    list.setCell(index, Price, line.price);
    list.setCell(index, Quantity, line.quantity);
    list.setCell(index, Amount, line.amount);
    list.setCell(index, Remark, line.remark);
}

void CartView::CheckCartAgainstStock() {
    if (Stock::CoversCart(ctx_.store, cart_, WindowProgress::instance()))
        return;
    ctx_.prompter.warn(QStringLiteral("检测到购物车里项目数量与库存数据不同步。将为您清空购物车并自动刷新库存信息！"));
    ClearCart();
}

void CartView::ClearCart() {
    browser_.LoadSalesBrowser(false);
    ui_.products->clearRows();
    browser_.ResetSalesEntry();
    Emptied();
}

void CartView::Emptied() {
    cart_.clear();
    ui_.cart->clearRows();
}

// Each line goes through add, so a restored line can merge with one already there; showLine then
// rewrites the merged row.
void CartView::Restore(const std::vector<SaleLine>& lines) {
    for (const SaleLine& line : lines) {
        const int index = cart_.add(line);
        showLine(index);
        AdjustListedStock(*ui_.products, line.number, -toNumber(line.quantity));
    }
    UpdateCartTotal();
}

void CartView::DeleteCartLine() {
    const int line = ui_.cart->currentRow();
    if (line < 0)
        return;
    // The stock is given back, and the line is removed from the Cart and the list at the same
    // index before the serials are renumbered, so row i still shows line i.
    AdjustListedStock(*ui_.products, cart_.line(line).number, toNumber(cart_.line(line).quantity));
    cart_.removeLine(line);
    ui_.cart->removeRow(line);
    RenumberRows(*ui_.cart);
    UpdateCartTotal();
}

void CartView::UpdateCartTotal() {
    // Kept in double precision: the deduction at checkout is this very sum.
    const double total = cart_.total();
    ui_.total->setText(numberText(total));
    ui_.totalCapitals->setText(MoneyToCapitals(total));
}

void CartView::OnRightClick() {
    if (ui_.cart->currentRow() >= 0)
        ui_.cartMenu->popup(QCursor::pos());
}

void CartView::OnHeaderClick(int column) {
    // Columns 1, 2 and 6 get one sort mode and columns 3 to 5 the other; the serial column 0 has
    // no entry.
    static const QMap<int, int> modes = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 1}};
    // The lines follow the rows, so checkout stores them in the order shown.
    SortOnHeaderClick(*ui_.cart, column, modes, [this](const std::vector<int>& order) { cart_.reorder(order); });
}

void CartView::EditSelectedLine() {
    const int line = ui_.cart->currentRow();
    if (line < 0)
        return;
    CartLineDialog dialog(ctx_, cart_, line, *ui_.products, ui_.cart->window());
    ctx_.prompter.runDialog(dialog);
    // The row is rewritten from the Cart whether the dialog was confirmed or cancelled.
    showLine(line);
    UpdateCartTotal();
}
