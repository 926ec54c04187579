/*
 * Shows one product's stock ledger as a six-column list, filled once in the constructor from the
 * StockLedger entries, and exports those rows to a spreadsheet. Each row holds a serial, the time
 * and reason of the movement, its change, the stock after it and the sale behind it. The export
 * reuses kHeaders and reads its cells straight from the list, so it always matches what is shown.
 */
#include "StockMovesDialog.h"

#include "context/AppContext.h"
#include "domain/stock/StockLedger.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "util/TextForms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QStringList kHeaders{QStringLiteral("序号"), QStringLiteral("时间"), QStringLiteral("原因"),
                           QStringLiteral("变动"), QStringLiteral("结存"), QStringLiteral("单据")};

// An absent value becomes an empty cell rather than a number.
QString figure(std::optional<double> value) {
    return value ? TextForms::numberText(*value) : QString();
}

// Where the movement came from, in the operator's words.
QString source(const StockLedger::Entry& entry) {
    // A movement whose sale is still present shows that sale's date and customer, then
    // price×quantity. A movement that names a sale row id without a found sale gets the
    // deleted-record note. Any other movement leaves the cell empty.
    if (entry.sale)
        return QStringLiteral("%1 %2 %3×%4")
            .arg(entry.sale->date, entry.sale->customer, entry.sale->price, entry.sale->quantity);
    if (entry.move.saleRowid)
        return QStringLiteral("（销售记录已删除）");
    return {};
}

} // namespace

StockMovesDialog::StockMovesDialog(AppContext& ctx, const QString& number, const QString& name, QWidget* owner)
    : QDialog(owner), ctx_(ctx), number_(number), name_(name) {
    setWindowTitle(QStringLiteral("库存流水 - %1 %2").arg(number, name));
    setObjectName(QStringLiteral("库存流水"));
    list_ = new ListControl(QStringLiteral("超级列表框_库存流水"));
    list_->setColumns({{kHeaders[0], 50},
                       {kHeaders[1], 150},
                       {kHeaders[2], 80},
                       {kHeaders[3], 80},
                       {kHeaders[4], 80},
                       {kHeaders[5], 240}});
    const std::vector<StockLedger::Entry> entries = StockLedger::EntriesOf(ctx.store, number);
    list_->reserveRows(int(entries.size()));
    int row = 0;
    for (const StockLedger::Entry& e : entries) {
        // Unlimited stock has a change but no figure after it.
        list_->addRow(
            {QString::number(++row), e.move.at, e.move.reason, figure(e.move.change), figure(e.move.after), source(e)});
    }
    auto* exportMoves = Widgets::Button(QStringLiteral("按钮_导出流水"), QStringLiteral("导出"));
    auto* close = Widgets::Button(QStringLiteral("按钮_关闭流水"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportMoves);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(760, 420);
    connect(exportMoves, &QPushButton::clicked, this, [this] { ExportStockMoves(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void StockMovesDialog::ExportStockMoves() {
    // An empty ledger exports nothing and only warns.
    if (list_->rowCount() == 0) {
        ctx_.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    ExportTable table;
    table.title = QStringLiteral("库存流水 %1 %2").arg(number_, name_);
    table.headers = kHeaders;
    // Kinds pair with kHeaders one to one: serial, change and balance are numeric columns, and the
    // other three are text. The file name adds the product number and the current time, so
    // repeated exports get distinct names.
    table.kinds = {ExportTable::Kind::Number, ExportTable::Kind::Text,   ExportTable::Kind::Text,
                   ExportTable::Kind::Number, ExportTable::Kind::Number, ExportTable::Kind::Text};
    table.rows = {list_->rowCount(), list_->columnCount(), [this](int r, int c) { return list_->cell(r, c); }};
    ExportTables(ctx_.prompter,
                 QStringLiteral("岚丰库存流水_%1_%2.xlsx").arg(number_, TextForms::dateTimeText(ctx_.clock.nowOle())),
                 {table});
}
