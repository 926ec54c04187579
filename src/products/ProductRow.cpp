/*
 * Lays out the warehouse product list and writes Product records into its rows. append adds the
 * serial and number and then fills the rest, rewrite refills only the columns from category
 * onward, and sortModes gives each sortable column its mode.
 */
#include "ProductRow.h"

#include "ProductIcons.h"

#include "ui/ListControl.h"
#include "util/TextForms.h"

namespace ProductRow {

void setUpList(ListControl& list) {
    list.setColumns({{QStringLiteral("序号"), 50},
                     {QStringLiteral("商品编号"), 140},
                     {QStringLiteral("商品分类"), 90},
                     {QStringLiteral("商品名称"), 150, true},
                     {QStringLiteral("销售单价"), 80},
                     {QStringLiteral("负数销售"), 80},
                     {QStringLiteral("库存数量"), 80},
                     {QStringLiteral("商品备注"), 120, true}});
    // Image 0 is the unsupported icon and image 1 the supported one, and fillColumns picks the
    // index from the negative-sale flag.
    list.setImages({ProductIcons::negativeSaleIcon(false), ProductIcons::negativeSaleIcon(true)});
}

namespace {

void fillColumns(ListControl& list, int row, const Product& p) {
    bool negative = TextForms::isFlagSet(p.negative);
    list.setCell(row, 2, p.category);
    list.setCell(row, 3, p.name);
    list.setCell(row, 4, p.price);
    list.setCell(row, 5, negative ? kSupported : kUnsupported);
    list.setCellIcon(row, 5, negative ? 1 : 0);
    list.setCell(row, 6, p.stock);
    list.setCell(row, 7, p.remark);
}

} // namespace

int append(ListControl& list, const Product& product, const QString& serial) {
    int row = list.addRow({serial, product.number});
    fillColumns(list, row, product);
    return row;
}

void rewrite(ListControl& list, int row, const Product& product) {
    fillColumns(list, row, product);
}

const QMap<int, int>& sortModes() {
    // Price (4) and stock (6) take mode 0 and the text columns take mode 1, while serial (0) and
    // remark (7) have no entry.
    static const QMap<int, int> modes = {{1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 0}};
    return modes;
}

} // namespace ProductRow
