/*
 * Drives the product half of the sales page: loading the tree and list, keyword search, and
 * copying a chosen product row into the entry panel. A keyword search that leaves exactly one row
 * selects it and goes through the keyboard choice, which fills the panel and then moves focus to
 * the quantity only when a row is current. ResetSalesEntry blanks the panel, the cart total, the
 * customer and the payment choice.
 */
#include "ProductBrowser.h"

#include "context/AppContext.h"
#include "products/ProductSearch.h"
#include "products/ProductTree.h"
#include "ui/ListControl.h"
#include "ui/TreeControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void ProductBrowser::LoadSalesBrowser(bool fillList) {
    ProductTree::Load(ctx_, *ui_.tree, *ui_.products, fillList);
    ui_.keyword->setFocus();
}

void ProductBrowser::OnTreeSelection(QTreeWidgetItem* item, bool byMouse) {
    if (byMouse && item)
        ProductTree::ListProductsOf(ctx_, *ui_.products, *item);
}

void ProductBrowser::SearchSalesProducts() {
    SearchProductList(ctx_, *ui_.keyword, *ui_.products);
}

void ProductBrowser::SearchFromKeyword() {
    SearchSalesProducts();
    // Zero or several matches are left for the user to pick from.
    if (ui_.products->rowCount() != 1)
        return;
    ui_.products->setCurrentRow(0);
    ChooseProductByKey();
}

void ProductBrowser::ChooseProductByKey() {
    OnProductListClick();
    // With no current row the click path has already reset the panel, so focus stays where it is.
    if (ui_.products->currentRow() < 0)
        return;
    ui_.quantity->setFocus();
    ui_.quantity->selectAll();
}

void ProductBrowser::ReturnToProductChoice() {
    ui_.code->setFocus();
    ui_.code->selectAll();
}

void ProductBrowser::OnProductListClick() {
    const int row = ui_.products->currentRow();
    if (row < 0) {
        ResetSalesEntry();
        return;
    }
    // Number, name and price are read from columns 1, 3 and 4 of the product list's row.
    ui_.number->setText(ui_.products->cell(row, 1));
    ui_.name->setText(ui_.products->cell(row, 3));
    ui_.price->setText(ui_.products->cell(row, 4)); // recomputes the amount
}

void ProductBrowser::ResetSalesEntry() {
    ui_.number->clear();
    ui_.name->clear();
    ui_.remark->clear();
    ui_.price->clear();
    ui_.quantity->setText(QStringLiteral("1"));
    ui_.amount->clear();
    // This also clears the checkout side (customer, total, payment), not only the entry panel.
    ui_.products->setCurrentRow(-1);
    ui_.customer->setCurrentIndex(-1);
    ui_.total->clear();
    ui_.totalCapitals->clear();
    // An exclusive group never lets the last radio go; lift it for the moment.
    ui_.payment->setExclusive(false);
    for (QRadioButton* radio : {ui_.onAccount, ui_.cash, ui_.prepaid})
        radio->setChecked(false);
    ui_.payment->setExclusive(true);
}
