/*
 * Acts on the rows selected in the sales query list: it marks their payment state, deletes, edits,
 * takes back part of a sale and prints receipts. Each action first rebuilds a row's stored record
 * from its nine shown cells through RecordOfRow, and that record is what the ledger calls are
 * given. Every write goes to the ledger first. The list is changed only after that write reports
 * success. After a change to amounts, SalesQuery either recomputes the page totals or lists the
 * new record.
 */
#include "RecordMaintenance.h"

#include "ReturnDialog.h"
#include "SalesQuery.h"
#include "SalesRecordDialog.h"

#include "context/AppContext.h"
#include "context/ReceiptPrint.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"

#include "util/TextForms.h"
#include <algorithm>

// The cells are copied as text and never parsed, so the record carries exactly the texts shown.
// The Serial column is not part of it.
SaleRecord RecordMaintenance::RecordOfRow(int row) const {
    const ListControl& list = *ui_.list;
    SaleRecord r;
    r.date = list.cell(row, QueryColumn::Date);
    r.customer = list.cell(row, QueryColumn::Customer);
    r.number = list.cell(row, QueryColumn::Number);
    r.name = list.cell(row, QueryColumn::Name);
    r.price = list.cell(row, QueryColumn::Price);
    r.quantity = list.cell(row, QueryColumn::Quantity);
    r.amount = list.cell(row, QueryColumn::Amount);
    r.method = list.cell(row, QueryColumn::Method);
    r.remark = list.cell(row, QueryColumn::Remark);
    return r;
}

// state is the text written into the Method column. If any selected row holds a 代扣 record, the
// whole selection is refused before the ledger is touched.
void RecordMaintenance::MarkSelectedRecords(const QString& state) {
    ListControl& list = *ui_.list;
    const QList<int> selected = list.selectedRows();
    if (selected.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("请选中要标记的项目！"));
        return;
    }
    std::vector<SaleRecord> shown;
    shown.reserve(selected.size());
    for (int row : selected)
        shown.push_back(RecordOfRow(row));
    if (SalesLedger::HoldsPrepaid(shown)) {
        ctx_.prompter.warn(QStringLiteral("选中的项目中有代扣项目，代扣已抵扣充值金额，不可标记！"));
        return;
    }
    const SalesLedger::MarkResult result =
        SalesLedger::MarkRecords(ctx_.store, shown, state, WindowProgress::instance());
    if (!result.stored) {
        ctx_.prompter.error(QStringLiteral("标记失败，数据未改动！"));
        return;
    }
    // result.marked holds positions in shown, and shown was built in the order of selected, so
    // selected[index] is the list row of each marked record. Rows not in marked keep their old
    // state and icon.
    for (int index : result.marked) {
        list.setCell(selected[index], QueryColumn::Method, state);
        SalesQuery::ApplyStateIcon(list, selected[index]);
    }
}

// The state check reads currentRow before the single-selection check runs. Both checks must pass
// before anything is deleted.
void RecordMaintenance::DeleteSalesRecord() {
    ListControl& list = *ui_.list;
    const int row = list.currentRow();
    const QString state = list.cell(row, QueryColumn::Method);
    if (state == PaymentState::kPrepaid || state == PaymentState::kOnAccount) {
        ctx_.prompter.warn(QStringLiteral("记账或代扣项目不可删除！\r\n记账为未结算金额；代扣已抵扣充值金额！"));
        return;
    }
    if (list.selectedRows().size() != 1) {
        ctx_.prompter.warn(QStringLiteral("只能单条删除记录，请勿多选！"));
        return;
    }
    if (SalesLedger::DeleteRecord(ctx_.store, RecordOfRow(row), WindowProgress::instance())) {
        list.removeRow(row);
        ctx_.prompter.info(QStringLiteral("销售记录删除成功！"));
    } else {
        ctx_.prompter.error(QStringLiteral("销售记录删除失败，数据未改动，请稍后再试！"));
    }
    // This runs after a failed delete as well as a successful one. Only after removeRow do the
    // sums actually change.
    query_.RecomputePageTotals();
}

void RecordMaintenance::EditSalesRecord() {
    if (ui_.list->selectedRows().size() != 1) {
        ctx_.prompter.warn(QStringLiteral("只能单条修改记录，请勿多选！"));
        return;
    }
    // The dialog gets this object so it can rebuild the record with RecordOfRow. It also gets the
    // list and the row so it can write the edited cells back itself.
    SalesRecordDialog dialog(ctx_, *this, *ui_.list, ui_.list->selectedRows().first(), ui_.list->window());
    ctx_.prompter.runDialog(dialog);
    // Totals are recomputed only when the dialog wrote an edit. Cancelling, or confirming with
    // nothing changed, leaves them as they are.
    if (dialog.changed())
        query_.RecomputePageTotals();
}

void RecordMaintenance::ReturnSalesRecord() {
    if (ui_.list->selectedRows().size() != 1) {
        ctx_.prompter.warn(QStringLiteral("只能单条退货，请勿多选！"));
        return;
    }
    const SaleRecord sold = RecordOfRow(ui_.list->selectedRows().first());
    if (Returns::IsReturn(sold)) {
        ctx_.prompter.warn(QStringLiteral("这是一条退货记录，不能再退货！"));
        return;
    }
    // The store is asked how much of this sale can still be taken back. A result that
    // TextForms::isPositive rejects ends here, before the dialog opens.
    const double returnable = Returns::Returnable(ctx_.store, sold, WindowProgress::instance());
    if (!TextForms::isPositive(returnable)) {
        ctx_.prompter.warn(QStringLiteral("这条销售记录已无可退数量！"));
        return;
    }
    ReturnDialog dialog(ctx_, sold, returnable, ui_.list->window());
    if (ctx_.prompter.runDialog(dialog) != QDialog::Accepted)
        return;
    // The stored return becomes a new row at the end of the list, and ListStoredRecord redoes the
    // totals.
    query_.ListStoredRecord(dialog.stored());
}

void RecordMaintenance::PrintSelectedReceipts() {
    const QList<int> selected = ui_.list->selectedRows();
    if (selected.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("请选中要打印小票的项目！"));
        return;
    }
    // Records of one checkout share its date, customer and method; they print as one receipt, in list order.
    std::vector<Sale> sales;
    // Example: rows A (date d1, customer c1, method m), B (d2, c1, m) and C (d1, c1, m) give two
    // sales in first-seen order. The first is d1 with lines A then C, the second is d2 with B. The
    // search is linear over the sales found so far.
    for (int row : selected) {
        const SaleRecord r = RecordOfRow(row);
        auto same = [&](const Sale& s) { return s.date == r.date && s.customer == r.customer && s.method == r.method; };
        auto sale = std::find_if(sales.begin(), sales.end(), same);
        if (sale == sales.end())
            sale = sales.insert(sales.end(), Sale{r.date, r.customer, r.method, {}});
        sale->lines.push_back({r.number, r.name, r.price, r.quantity, r.amount, r.remark});
    }
    // Printing stops at the first receipt that fails, and the sales after it are not printed.
    for (const Sale& sale : sales)
        if (!ReceiptPrint::PrintSale(ctx_, sale))
            return;
}
