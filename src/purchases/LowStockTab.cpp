/*
 * Builds the low-stock tab and keeps items_ in step with its list. Load asks LowStock::List for
 * the items, with progress shown in the window, and writes one row per item in the same order, so
 * a list row index is an index into items_. OrderChosen turns the selected rows, or every row when
 * none is selected, into product and piece pairs and hands them to the StartDelivery callback.
 * Export writes the list as shown.
 */
#include "LowStockTab.h"

#include "context/AppContext.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list and the export share these titles, in the same order as the cells Load writes.
const QStringList kHeaders = {QStringLiteral("编号"),    QStringLiteral("名称"), QStringLiteral("分类"),
                              QStringLiteral("库存"),    QStringLiteral("下限"), QStringLiteral("上限"),
                              QStringLiteral("建议进货")};

// An absent limit or suggestion shows as empty text, not as zero.
QString figure(std::optional<double> value) {
    return value ? TextForms::numberText(*value) : QString();
}

} // namespace

LowStockTab::LowStockTab(AppContext& ctx, StartDelivery startDelivery, QWidget* parent)
    : QWidget(parent), ctx_(ctx), startDelivery_(std::move(startDelivery)) {
    list_ = new ListControl(QStringLiteral("超级列表框_库存预警"));
    // One width per header, in header order; the third field of each Column is true only for the
    // last one.
    const QList<int> widths = {110, 160, 90, 70, 70, 70, 80};
    QList<ListControl::Column> columns;
    for (int i = 0; i < kHeaders.size(); ++i)
        columns.push_back({kHeaders[i], widths[i], i == kHeaders.size() - 1});
    list_->setColumns(columns);
    refresh_ = Widgets::Button(QStringLiteral("按钮_刷新预警"), QStringLiteral("刷新"));
    order_ = Widgets::Button(QStringLiteral("按钮_预警进货"), QStringLiteral("生成进货单"));
    export_ = Widgets::Button(QStringLiteral("按钮_导出预警"), QStringLiteral("导出"));
    auto* hint = new QLabel(QStringLiteral("库存在下限或以下的商品；建议进货补到上限。选中几行只进这几种，不选则全部。"
                                           "上下限在“仓库管理”的商品信息里设置。"));
    hint->setWordWrap(true);
    auto* buttons = Widgets::Row({hint, refresh_, order_, export_});
    buttons->setStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(refresh_, &QPushButton::clicked, this, &LowStockTab::Load);
    connect(order_, &QPushButton::clicked, this, &LowStockTab::OrderChosen);
    connect(export_, &QPushButton::clicked, this, &LowStockTab::Export);
}

void LowStockTab::Load() {
    // items_ is replaced before the list is refilled. OrderChosen indexes items_ by list row, so
    // anything that reorders or filters list_ has to do the same to items_.
    items_ = LowStock::List(ctx_.store, WindowProgress::instance());
    list_->clearRows();
    for (const LowStock::Item& item : items_)
        list_->addRow({item.product.number, item.product.name, item.product.category, item.product.stock,
                       figure(item.limits.lower), figure(item.limits.upper), figure(item.toOrder)});
}

void LowStockTab::OrderChosen() {
    // Nothing selected means every row: five rows and no selection give rows 0 to 4.
    QList<int> rows = list_->selectedRows();
    if (rows.isEmpty())
        for (int r = 0; r < list_->rowCount(); ++r)
            rows << r;
    std::vector<std::pair<Product, double>> wanted;
    for (int r : rows) {
        const LowStock::Item& item = items_[size_t(r)];
        // Without an upper limit, one piece: the operator types how many.
        const double pieces = item.toOrder && *item.toOrder > 0 ? *item.toOrder : 1;
        // A suggestion of 12 gives 12 pieces; a missing suggestion or one of 0 or less gives 1.
        wanted.emplace_back(item.product, pieces);
    }
    // Every row adds exactly one pair, so this is empty only when the list has no rows.
    if (wanted.empty()) {
        ctx_.prompter.warn(QStringLiteral("没有需要补货的商品！"));
        return;
    }
    // Pairs go out in row order, and nothing in the tab changes here.
    startDelivery_(wanted);
}

void LowStockTab::Export() {
    if (list_->rowCount() == 0) {
        ctx_.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    ExportTable table;
    table.title = QStringLiteral("库存预警");
    table.headers = kHeaders;
    using K = ExportTable::Kind;
    // One kind per header in kHeaders: three text columns, then four number columns.
    table.kinds = {K::Text, K::Text, K::Text, K::Number, K::Number, K::Number, K::Number};
    table.rows = {list_->rowCount(), list_->columnCount(), [this](int r, int c) { return list_->cell(r, c); }};
    ExportTables(ctx_.prompter,
                 QStringLiteral("岚丰库存预警_%1.xlsx").arg(TextForms::dateTimeText(ctx_.clock.nowOle())), {table});
}
