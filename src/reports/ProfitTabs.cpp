/*
 * Builds and fills the reports page's three cost-based tabs: 毛利, 进货汇总 and 库存金额, each a ListControl
 * with radio choices or a totals label. Run stores the store, the sales callback and the dates,
 * drops what was read and marks every tab unshown. Only the tab on screen is then computed; the
 * others are computed the first time they are switched to or exported. Unit costs are read once
 * per Run, and categories only when the category view first needs them; both are kept until the
 * next Run.
 */
#include "ProfitTabs.h"
#include <QElapsedTimer>
#include <cstdio>

#include "ui/EventPump.h"
#include "ui/ListControl.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a list with its lookup name and takes the columns from a view with no rows, so the headers
// exist before any Run.
ListControl* list(const QString& name, const ReportView& empty) {
    auto* l = new ListControl(name);
    l->setColumns(ReportList::Columns(empty));
    return l;
}

// The 毛利 view has a name column by product only: the columns follow the view.
void showRows(ListControl& list, const ReportView& view) {
    // Only a change in column count resets the columns. Switching from 按日 to 按商品 adds the name
    // column, so setColumns runs; switching from 按日 to 按月 keeps the count.
    if (list.columnCount() != view.headers.size())
        list.setColumns(ReportList::Columns(view));
    ReportList::ShowRows(list, view);
}

} // namespace

ProfitTabs::ProfitTabs(QTabWidget& views) : QObject(&views), views_(views) {
    byDay_ = Widgets::Radio(QStringLiteral("单选框_毛利按日"), QStringLiteral("按日"), true);
    byMonth_ = Widgets::Radio(QStringLiteral("单选框_毛利按月"), QStringLiteral("按月"));
    byProduct_ = Widgets::Radio(QStringLiteral("单选框_毛利按商品"), QStringLiteral("按商品"));
    byCategory_ = Widgets::Radio(QStringLiteral("单选框_毛利按分类"), QStringLiteral("按分类"));
    profit_ = list(QStringLiteral("超级列表框_毛利"), ReportViews::Profits({}, Profit::By::Day));
    profitTotal_ = Widgets::NamedLabel(QStringLiteral("标签_毛利合计"));
    profitTotal_->setWordWrap(true);
    auto* profitPage = new QWidget;
    auto* profitLayout = new QVBoxLayout(profitPage);
    profitLayout->addLayout(Widgets::Row({byDay_, byMonth_, byProduct_, byCategory_}));
    profitLayout->addWidget(profit_, 1);
    profitLayout->addWidget(profitTotal_);

    bySupplier_ = Widgets::Radio(QStringLiteral("单选框_进货按供应商"), QStringLiteral("按供应商"), true);
    byGoods_ = Widgets::Radio(QStringLiteral("单选框_进货按商品"), QStringLiteral("按商品"));
    goods_ = list(QStringLiteral("超级列表框_进货汇总"), ReportViews::Goods({}, true));
    auto* goodsPage = new QWidget;
    auto* goodsLayout = new QVBoxLayout(goodsPage);
    goodsLayout->addLayout(Widgets::Row({bySupplier_, byGoods_}));
    goodsLayout->addWidget(goods_, 1);
    goodsLayout->addWidget(
        new QLabel(QStringLiteral("净进货 = 进货 − 退货给供应商 − 冲销；应付为当前余额，不限日期。")));

    value_ = list(QStringLiteral("超级列表框_库存金额"), ReportViews::StockValue({}));
    uncosted_ = list(QStringLiteral("超级列表框_成本未知商品"), ReportViews::Uncosted({}));
    valueTotal_ = Widgets::NamedLabel(QStringLiteral("标签_库存金额合计"));
    valueTotal_->setWordWrap(true);
    auto* valuePage = new QWidget;
    auto* valueLayout = new QVBoxLayout(valuePage);
    auto* lists = new QHBoxLayout;
    lists->addWidget(value_, 1);
    lists->addWidget(uncosted_, 1);
    valueLayout->addLayout(lists, 1);
    valueLayout->addWidget(valueTotal_);

    // Taken before the tabs are added, so indices firstTab_, +1 and +2 are 毛利, 进货汇总 and 库存金额,
    // whatever tabs the owner added first.
    firstTab_ = views.count();
    views.addTab(profitPage, QStringLiteral("毛利"));
    views.addTab(goodsPage, QStringLiteral("进货汇总"));
    views.addTab(valuePage, QStringLiteral("库存金额"));

    auto* periods = new QButtonGroup(this);
    for (QRadioButton* r : {byDay_, byMonth_, byProduct_, byCategory_}) {
        periods->addButton(r);
        // toggled fires for the button turned off as well as the one turned on; checking on gives
        // one showProfit per switch.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showProfit();
        });
    }
    auto* goodsOrder = new QButtonGroup(this);
    goodsOrder->addButton(bySupplier_);
    goodsOrder->addButton(byGoods_);
    // Only bySupplier_ is connected: with the two buttons grouped, any change between them toggles
    // it once, in either direction.
    connect(bySupplier_, &QRadioButton::toggled, this, [this] { showGoods(); });
    connect(&views, &QTabWidget::currentChanged, this, &ProfitTabs::showTab);
}

void ProfitTabs::Run(ShopStore& store, std::function<const Reports::Ledger&()> sales, QDate from, QDate to) {
    store_ = &store;
    sales_ = std::move(sales);
    from_ = from;
    to_ = to;
    // Costs and categories are dropped so the next view that needs them reads them again from the
    // store.
    unitCosts_.reset();
    categories_.reset();
    profitShown_ = goodsShown_ = valueShown_ = false;
    // Only the visible tab is computed now; showTab ignores indices outside this object's three
    // tabs.
    showTab(views_.currentIndex());
}

void ProfitTabs::showTab(int tab) {
    // Each tab is built at most once per Run; later switches to it show what was already made.
    switch (tab - firstTab_) {
    case 0:
        if (!profitShown_)
            showProfit();
        break;
    case 1:
        if (!goodsShown_)
            showGoods();
        break;
    case 2:
        if (!valueShown_)
            showValue();
        break;
    default:
        break;
    }
}

void ProfitTabs::showProfit() {
    // sales_ is empty until the first Run, so a radio toggle before then shows nothing.
    if (!sales_)
        return;
    const Reports::Ledger& ledger = sales_();
    const Profit::By by = byMonth_->isChecked()      ? Profit::By::Month
                          : byProduct_->isChecked()  ? Profit::By::Product
                          : byCategory_->isChecked() ? Profit::By::Category
                                                     : Profit::By::Day;
    // Each read is a step of its own, the window repainting between them.
    if (!unitCosts_) {
        QElapsedTimer t;
        t.start();
        unitCosts_ = Profit::UnitCosts(*store_, ledger, WindowProgress::instance());
        fprintf(stderr, "unit %lld\n", t.elapsed());
        PumpEventsNow();
    }
    // Categories are read only for the category view; the other views pass the empty noCategories
    // map instead.
    if (by == Profit::By::Category && !categories_) {
        QElapsedTimer t;
        t.start();
        categories_ = Profit::CategoriesOf(*store_, WindowProgress::instance());
        fprintf(stderr, "cats %lld\n", t.elapsed());
        PumpEventsNow();
    }
    static const QHash<QString, QString> noCategories;
    const std::vector<Profit::Row> rows =
        Profit::Of(ledger, *unitCosts_, from_, to_, by, categories_ ? *categories_ : noCategories);
    profitShown_ = true;
    profitView_ = ReportViews::Profits(rows, by);
    showRows(*profit_, profitView_);
    const Profit::Row total = Profit::Total(rows);
    QString text = QStringLiteral("销售额 %1 元，其中成本已知的 %2 元，成本 %3 元，毛利 %4 元")
                       .arg(TextForms::moneyText(total.amount), TextForms::moneyText(total.costed),
                            TextForms::moneyText(total.cost), TextForms::moneyText(total.profit()));
    // The margin is profit over the costed sales only: costed 200 and profit 50 give 25.0%. A
    // costed amount within 1e-7 of zero skips the margin, which avoids dividing by zero.
    if (std::abs(total.costed) > 1e-7)
        text += QStringLiteral("（毛利率 %1%）").arg(QString::number(total.profit() / total.costed * 100, 'f', 1));
    text += QStringLiteral("。");
    // Sales of unknown cost are counted and summed on their own, outside the cost and the profit.
    if (total.unknown > 0)
        text += QStringLiteral("另有 %1 笔销售成本未知（%2 元），未计入毛利。")
                    .arg(total.unknown)
                    .arg(TextForms::moneyText(total.unknownAmount));
    profitTotal_->setText(text);
}

void ProfitTabs::showGoods() {
    // Before any Run there is no store to read.
    if (!store_)
        return;
    goodsShown_ = true;
    const bool bySupplier = bySupplier_->isChecked();
    goodsView_ = ReportViews::Goods(bySupplier ? GoodsReports::BySupplier(*store_, from_, to_)
                                               : GoodsReports::ByProduct(*store_, from_, to_),
                                    bySupplier);
    showRows(*goods_, goodsView_);
}

void ProfitTabs::showValue() {
    if (!store_)
        return;
    valueShown_ = true;
    QElapsedTimer t;
    t.start();
    const GoodsReports::StockValue value = GoodsReports::ValueOfStock(*store_, WindowProgress::instance());
    fprintf(stderr, "value %lld\n", t.elapsed());
    valueView_ = ReportViews::StockValue(value);
    uncostedView_ = ReportViews::Uncosted(value);
    showRows(*value_, valueView_);
    showRows(*uncosted_, uncostedView_);
    // The stock total sums the category values only; uncosted products are listed but add nothing
    // to it.
    double total = 0;
    for (const GoodsReports::CategoryValue& c : value.categories)
        total += c.value;
    valueTotal_->setText(QStringLiteral("库存按平均成本合计 %1 元；另有 %2 种商品成本未知，未计入（见右侧列表）。")
                             .arg(TextForms::moneyText(total))
                             .arg(value.uncosted.size()));
}

std::vector<const ReportView*> ProfitTabs::ViewsOf(int tab) {
    // Shows the tab first, so a view not yet built in this Run is computed before its pointers are
    // handed out. An index outside the three tabs gives no views.
    showTab(tab);
    switch (tab - firstTab_) {
    case 0:
        return {&profitView_};
    case 1:
        return {&goodsView_};
    case 2:
        return {&valueView_, &uncostedView_};
    default:
        return {};
    }
}
