/*
 * Runs the saved-documents tab. Find fills the documents list for the chosen supplier and date
 * range, and each row keeps its purchase id as the row value. Chosen turns the selected row back
 * into a Purchase read from the store. Open, Reverse, PrintA4, PrintOnReceiptPrinter and PrintTags
 * all start from Chosen, so each acts on the selected row, and the action methods warn and stop
 * when there is none. supplierNames_ is rebuilt by each Find and read by SupplierName, so names in
 * rows and prints are those from the last Find.
 */
#include "DeliveryList.h"

#include "context/AppContext.h"
#include "context/ReceiptPrint.h"
#include "domain/purchases/PurchaseSlip.h"
#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/shop/ShopStore.h"
#include "domain/stock/ProductCatalogue.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/PriceTagDialog.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QDateEdit>

#include <cmath>

// The supplier names are gathered before the store file is checked. Both lists are emptied up
// front, so a failed open leaves no stale documents or lines on screen.
void DeliveryList::Find() {
    supplierNames_.clear();
    for (const Supplier& s : Suppliers::List(ctx_.store))
        supplierNames_.insert(s.id, s.name);
    ui_.documents->clearRows();
    ui_.documentLines->clearRows();
    if (!ctx_.store.OpenFile()) {
        ctx_.prompter.error(QStringLiteral("无法打开数据文件，请稍后再试！"));
        return;
    }
    // The filter's data is a supplier id. Zero or less means all suppliers and is passed as
    // nullopt; data that doesn't convert also reads as 0.
    const QVariant chosen = ui_.filterSupplier->currentData();
    const std::optional<qint64> supplier =
        chosen.toLongLong() > 0 ? std::optional<qint64>(chosen.toLongLong()) : std::nullopt;
    // Both bounds go to the query as ISO yyyy-MM-dd text.
    const std::vector<Purchase> found = ctx_.store.purchases.Purchases(supplier, ui_.from->date().toString(Qt::ISODate),
                                                                       ui_.to->date().toString(Qt::ISODate));
    for (const Purchase& p : found) {
        // One lookup per document decides whether ListRow marks it as already reversed.
        const std::optional<qint64> reversal = ctx_.store.purchases.ReversalOf(p.id);
        const int row =
            ui_.documents->addRow(PurchaseSlip::ListRow(p, SupplierName(p.supplierId), reversal.has_value()));
        // The purchase id kept here is what Chosen reads back to reload the whole document with
        // its lines.
        ui_.documents->setRowValue(row, p.id);
    }
}

// Gives nullopt when no row is selected or the store can't be opened. Otherwise it gives whatever
// PurchaseById returns for the row's id, so the document comes as stored now.
std::optional<Purchase> DeliveryList::Chosen() {
    const int row = ui_.documents->currentRow();
    if (row < 0 || !ctx_.store.OpenFile())
        return std::nullopt;
    return ctx_.store.purchases.PurchaseById(ui_.documents->rowValue(row));
}

void DeliveryList::Open(int row) {
    // The lines are cleared first, so a click on no row or a failed read leaves the lines list
    // empty rather than showing the previous document.
    ui_.documentLines->clearRows();
    if (row < 0)
        return;
    const std::optional<Purchase> doc = Chosen();
    if (!doc)
        return;
    for (const QStringList& cells : PurchaseSlip::LineRows(*doc))
        ui_.documentLines->addRow(cells);
}

void DeliveryList::Reverse() {
    const std::optional<Purchase> doc = Chosen();
    if (!doc) {
        ctx_.prompter.warn(QStringLiteral("请选择要冲销的单据！"));
        return;
    }
    // Nothing is written until the operator confirms with the number and total shown; declining
    // returns with the store untouched.
    const QString number = Purchases::DocumentNumber(*doc);
    if (!ctx_.prompter.ask(QStringLiteral("冲销单据 %1（%2 元）？\r\n冲销后库存、成本和应付款都恢复到这张单据之前，"
                                          "原单据保留。")
                               .arg(number, TextForms::moneyText(doc->total)),
                           QStringLiteral("冲销")))
        return;
    // The reversal is dated today by the app clock, not with the original document's date.
    const QString today = ctx_.clock.now().date().toString(Qt::ISODate);
    const Purchases::Result result = Purchases::Reverse(ctx_.store, doc->id, today);
    // Only Saved reruns Find, so the new reversal and the reversed mark appear. Each refusal
    // leaves the list as it is, and any outcome not named here gets the generic failure message.
    switch (result.outcome) {
    case Purchases::Result::Saved:
        ctx_.prompter.info(
            QStringLiteral("已冲销 %1，冲销单号 %2。").arg(number, Purchases::DocumentNumber(result.stored)));
        Find();
        return;
    case Purchases::Result::AlreadyReversed:
        ctx_.prompter.warn(QStringLiteral("单据 %1 已经冲销过了！").arg(number));
        return;
    case Purchases::Result::NotReversible:
        ctx_.prompter.warn(QStringLiteral("冲销单不能再冲销！"));
        return;
    case Purchases::Result::BeyondLargestAmount:
        ctx_.prompter.warn(QStringLiteral("冲销后库存数量超出范围，未冲销！"));
        return;
    default:
        ctx_.prompter.error(QStringLiteral("冲销失败，数据未改动，请稍后再试！"));
        return;
    }
}

void DeliveryList::PrintA4() {
    const std::optional<Purchase> doc = Chosen();
    if (!doc) {
        ctx_.prompter.warn(QStringLiteral("请选择要打印的单据！"));
        return;
    }
    PrintJob job;
    job.title = PurchaseSlip::Title(*doc);
    // The shop name comes from the receipt-print settings, loaded again on every print.
    job.html = PurchaseSlip::Html(*doc, SupplierName(doc->supplierId), ReceiptPrint::LoadSettings(ctx_).shopName);
    const QString problem = ctx_.prompter.printPages(job);
    if (!problem.isEmpty())
        ctx_.prompter.error(problem);
}

void DeliveryList::PrintOnReceiptPrinter() {
    const std::optional<Purchase> doc = Chosen();
    if (!doc) {
        ctx_.prompter.warn(QStringLiteral("请选择要打印的单据！"));
        return;
    }
    ReceiptPrint::PrintLines(
        ctx_, PurchaseSlip::ReceiptLines(*doc, SupplierName(doc->supplierId), ReceiptPrint::LoadSettings(ctx_)));
}

void DeliveryList::PrintTags() {
    const std::optional<Purchase> doc = Chosen();
    if (!doc) {
        ctx_.prompter.warn(QStringLiteral("请选择要打印价签的单据！"));
        return;
    }
    PriceTagDialog dialog(QStringLiteral("不填：每件一张"), ui_.documents->window());
    if (ctx_.prompter.runDialog(dialog) != QDialog::Accepted)
        return;
    std::vector<PriceTags::Tag> tags;
    for (const PurchaseLine& line : doc->lines) {
        // The price as it stands now: the delivery may have changed it.
        const std::optional<Product> product = ProductCatalogue::Find(ctx_.store, line.number);
        // A line whose product number no longer exists gives no tags and is skipped, not treated
        // as a failure.
        if (!product)
            continue;
        // With no count typed, the quantity less the tolerance is rounded up: 2.5 gives 3, and a
        // quantity just above 3 by less than the tolerance gives 3. A typed count is used for
        // every line alike, and a count of zero or less adds nothing.
        const int count = dialog.count().value_or(int(std::ceil(line.quantity - TextForms::kTolerance)));
        for (int n = 0; n < count; ++n)
            tags.push_back({product->number, product->name, product->price});
    }
    // Empty when the document has no lines, every product is gone, or every count came out zero or
    // less.
    if (tags.empty()) {
        ctx_.prompter.warn(QStringLiteral("单据里的商品已不在商品信息里，没有价签可打印。"));
        return;
    }
    const QString problem = ctx_.prompter.printPages(PriceTags::Job(tags, dialog.size()));
    if (!problem.isEmpty())
        ctx_.prompter.error(problem);
}

void DeliveryList::Export() {
    // Exports the rows as the list shows them, not a fresh query, so there is nothing to export
    // before a Find.
    if (ui_.documents->rowCount() == 0) {
        ctx_.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    ExportTable table;
    table.title = QStringLiteral("进货单");
    table.headers = PurchaseSlip::ListHeaders();
    table.kinds = PurchaseSlip::ListKinds();
    // Only the column at index 4 gets a sum in the export.
    table.summed = {4};
    // Rows are given as the list's row and column counts plus a reader of the shown cell text, so
    // the file matches the screen.
    table.rows = {ui_.documents->rowCount(), ui_.documents->columnCount(),
                  [this](int r, int c) { return ui_.documents->cell(r, c); }};
    ExportTables(ctx_.prompter, QStringLiteral("岚丰进货单_%1.xlsx").arg(TextForms::dateTimeText(ctx_.clock.nowOle())),
                 {table});
}
