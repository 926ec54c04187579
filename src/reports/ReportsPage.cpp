/*
 * Builds the statistics page: a date range, the 统计 and 导出 buttons, and a tab widget holding four
 * sales tabs plus the three tabs that ProfitTabs appends. RunReports marks the ledger stale.
 * readSales then reads it at most once per run, either when a sales tab is shown or when
 * ProfitTabs asks for it through the callback, and fills all four sales tabs at once. Each show
 * method keeps the ReportView it displayed, so export writes what the current tab holds, with
 * ProfitTabs supplying the views for its own tabs.
 */
#include "ReportsPage.h"

#include "ProfitTabs.h"

#include "context/AppContext.h"
#include "domain/exports/CsvTableWriter.h"
#include "domain/exports/XlsxTableWriter.h"
#include "ui/BarChart.h"
#include "ui/EventPump.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/ReportList.h"
#include "ui/SaveFileDialog.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using TextForms::numberText;

namespace {

// The first tabs, made from the sales alone; the views after them read the own tables.
constexpr int kSalesTabs = 4;

// A view's columns with the page's widths; the filling column takes the rest of the width.
QList<ListControl::Column> columnsOf(const ReportView& view, const std::vector<int>& widths, int filling) {
    // widths is indexed by column, so it needs an entry for every header of the view; filling
    // marks the one column that stretches.
    QList<ListControl::Column> columns;
    for (int c = 0; c < view.headers.size(); ++c)
        columns.append({view.headers[c], widths[c], c == filling});
    return columns;
}

} // namespace

ReportsPage::ReportsPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("统计报表"));
    const QDate today = ctx_.clock.now().date();
    // The range starts on the first day of the current month and ends today.
    from_ = Widgets::DatePicker(QStringLiteral("日期框_报表起"), QDate(today.year(), today.month(), 1));
    to_ = Widgets::DatePicker(QStringLiteral("日期框_报表止"), today);
    auto* run = Widgets::Button(QStringLiteral("按钮_报表统计"), QStringLiteral("统计"));
    auto* exportView = Widgets::Button(QStringLiteral("按钮_报表导出"), QStringLiteral("导出"));

    // 销售汇总
    byDay_ = Widgets::Radio(QStringLiteral("单选框_按日"), QStringLiteral("按日"), true);
    byMonth_ = Widgets::Radio(QStringLiteral("单选框_按月"), QStringLiteral("按月"));
    summary_ = new ListControl(QStringLiteral("超级列表框_销售汇总"));
    summary_->setColumns(columnsOf(ReportViews::Summary({}, Reports::Period::Day), {110, 60, 80, 90, 90, 90, 90}, 0));
    summaryTotal_ = Widgets::NamedLabel(QStringLiteral("标签_汇总合计"));
    summaryTotal_->setWordWrap(true);
    chart_ = new BarChart(QStringLiteral("图表_销售汇总"));
    auto* summaryPage = new QWidget;
    auto* summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->addLayout(Widgets::Row({byDay_, byMonth_}));
    summaryLayout->addWidget(summary_, 3);
    summaryLayout->addWidget(summaryTotal_);
    summaryLayout->addWidget(chart_, 2);

    // 商品排行
    byAmount_ = Widgets::Radio(QStringLiteral("单选框_按金额"), QStringLiteral("按金额"), true);
    byQuantity_ = Widgets::Radio(QStringLiteral("单选框_按数量"), QStringLiteral("按数量"));
    ranking_ = new ListControl(QStringLiteral("超级列表框_商品排行"));
    ranking_->setColumns(columnsOf(ReportViews::Ranking({}), {50, 140, 150, 60, 80, 90}, 2));
    auto* rankingPage = new QWidget;
    auto* rankingLayout = new QVBoxLayout(rankingPage);
    rankingLayout->addLayout(Widgets::Row({byAmount_, byQuantity_}));
    rankingLayout->addWidget(ranking_, 1);

    // 客户欠款
    dues_ = new ListControl(QStringLiteral("超级列表框_客户欠款"));
    dues_->setColumns(columnsOf(ReportViews::Dues({}), {150, 90, 60, 90, 120}, 0));
    duesTotal_ = Widgets::NamedLabel(QStringLiteral("标签_欠款合计"));
    auto* duesPage = new QWidget;
    auto* duesLayout = new QVBoxLayout(duesPage);
    duesLayout->addWidget(
        new QLabel(QStringLiteral("记账未结的销售（含记账退货），不限日期；双击客户查看其未结记录。")));
    duesLayout->addWidget(dues_, 1);
    duesLayout->addWidget(duesTotal_);

    // 预存
    topUps_ = new ListControl(QStringLiteral("超级列表框_预存收入"));
    topUps_->setColumns(columnsOf(ReportViews::TopUps({}), {120, 120, 90, 120}, 3));
    balances_ = new ListControl(QStringLiteral("超级列表框_预存余额"));
    balances_->setColumns(columnsOf(ReportViews::Balances({}), {120, 90}, 0));
    prepaidTotal_ = Widgets::NamedLabel(QStringLiteral("标签_预存合计"));
    auto* prepaidPage = new QWidget;
    auto* prepaidLayout = new QVBoxLayout(prepaidPage);
    auto* prepaidLists = new QHBoxLayout;
    prepaidLists->addWidget(topUps_, 3);
    prepaidLists->addWidget(balances_, 2);
    prepaidLayout->addLayout(prepaidLists, 1);
    prepaidLayout->addWidget(prepaidTotal_);

    views_ = new QTabWidget;
    views_->setObjectName(QStringLiteral("选择夹_报表"));
    views_->addTab(summaryPage, QStringLiteral("销售汇总"));
    views_->addTab(rankingPage, QStringLiteral("商品排行"));
    views_->addTab(duesPage, QStringLiteral("客户欠款"));
    views_->addTab(prepaidPage, QStringLiteral("预存"));
    // Made after the four sales tabs are added, so its tabs start at index kSalesTabs.
    profitTabs_ = new ProfitTabs(*views_);
    connect(views_, &QTabWidget::currentChanged, this, [this](int tab) {
        // Before the first run a tab switch reads nothing. After it, switching to a sales tab
        // reads the ledger only if this run has not read it yet.
        if (ran_ && tab < kSalesTabs)
            readSales();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Widgets::Row({Widgets::Caption(QStringLiteral("起始日期：")), from_,
                                    Widgets::Caption(QStringLiteral("- 截止日期：")), to_, run, exportView}));
    layout->addWidget(views_, 1);

    auto* periods = new QButtonGroup(this);
    periods->addButton(byDay_);
    periods->addButton(byMonth_);
    auto* orders = new QButtonGroup(this);
    orders->addButton(byAmount_);
    orders->addButton(byQuantity_);
    connect(run, &QPushButton::clicked, this, [this] { RunReports(); });
    connect(exportView, &QPushButton::clicked, this, [this] { ExportCurrentView(); });
    // Connected to one button of each pair: the grouped pair toggles that button on any change, so
    // each switch redraws once.
    connect(byDay_, &QRadioButton::toggled, this, [this] { showSummary(); });
    connect(byAmount_, &QRadioButton::toggled, this, [this] { showRanking(); });
    connect(dues_, &ListControl::doubleClickedRow, this, [this] { ShowOpenRecordsOfDue(); });
}

void ReportsPage::EnterSection() {
    PumpEventsNow();
    // Sales may have been stored, returned or marked since: the views are read again.
    RunReports();
}

void ReportsPage::RunReports() {
    // A reversed range is refused with a warning, and the views on screen stay as they were.
    if (from_->date() > to_->date()) {
        ctx_.prompter.warn(QStringLiteral("起始日期不能晚于截止日期！"));
        return;
    }
    ran_ = true;
    // Clearing computed_ makes the next readSales read the ledger again instead of returning the
    // old one.
    computed_ = false;
    // On a profit tab the ledger is read only if that tab's view needs it, through the callback
    // that ProfitTabs calls.
    if (views_->currentIndex() < kSalesTabs)
        readSales();
    profitTabs_->Run(
        ctx_.store, [this]() -> const Reports::Ledger& { return readSales(); }, from_->date(), to_->date());
}

const Reports::Ledger& ReportsPage::readSales() {
    // The ledger is read once per run; later calls, including ProfitTabs' callback, get the same
    // object.
    if (computed_)
        return ledger_;
    ledger_ = Reports::ReadLedger(ctx_.store, WindowProgress::instance());
    computed_ = true;
    // The window repaints between the views.
    showSummary();
    PumpEvents();
    showRanking();
    PumpEvents();
    showDues();
    PumpEvents();
    showPrepaid();
    PumpEvents();
    return ledger_;
}

void ReportsPage::showSummary() {
    // A period switch before any run does nothing, because there is no ledger yet.
    if (!computed_)
        return;
    const Reports::Period period = byMonth_->isChecked() ? Reports::Period::Month : Reports::Period::Day;
    const std::vector<Reports::PeriodTotals> rows = Reports::Summary(ledger_, from_->date(), to_->date(), period);
    summaryView_ = ReportViews::Summary(rows, period);
    ReportList::ShowRows(*summary_, summaryView_);
    QStringList labels;
    std::vector<double> amounts;
    for (const Reports::PeriodTotals& r : rows) {
        // Chart labels follow the period: yyyy-MM for months, and month-day without leading zeros
        // for days. Amounts stay in step with the labels, one per row.
        labels << (period == Reports::Period::Month ? r.start.toString(QStringLiteral("yyyy-MM"))
                                                    : r.start.toString(QStringLiteral("M-d")));
        amounts.push_back(r.amount);
    }
    const Reports::PeriodTotals total = Reports::Total(rows);
    QString totals =
        QStringLiteral("合计：%1 笔，数量 %2，金额 %3 元；其中收款（已结）%4 元，记账未收 %5 元，预存代扣 %6 元。")
            .arg(total.records)
            .arg(numberText(total.quantity), numberText(total.amount), numberText(total.settled),
                 numberText(total.onAccount), numberText(total.prepaid));
    // Records without a readable date belong to no day: say so, or the totals would differ from the query page's.
    if (const int undated = Reports::Undated(ledger_); undated > 0)
        totals += QStringLiteral("另有 %1 条记录的日期无法识别（如“不详”或空白），不属于任何日期，未计入汇总和排行。")
                      .arg(undated);
    summaryTotal_->setText(totals);
    chart_->setData(labels, amounts);
}

void ReportsPage::showRanking() {
    if (!computed_)
        return;
    rankingView_ =
        ReportViews::Ranking(byQuantity_->isChecked() ? Reports::ByQuantity(ledger_, from_->date(), to_->date())
                                                      : Reports::ByAmount(ledger_, from_->date(), to_->date()));
    ReportList::ShowRows(*ranking_, rankingView_);
}

void ReportsPage::showDues() {
    // Dues take no dates: they come from the whole ledger, and the label's total is the sum of the
    // listed amounts owed.
    const std::vector<Reports::Due> dues = Reports::CustomerDues(ledger_);
    duesView_ = ReportViews::Dues(dues);
    ReportList::ShowRows(*dues_, duesView_);
    double owed = 0;
    for (const Reports::Due& d : dues)
        owed += d.owed;
    duesTotal_->setText(QStringLiteral("共 %1 位客户欠款，合计 %2 元。").arg(dues.size()).arg(numberText(owed)));
}

void ReportsPage::showPrepaid() {
    // Unlike the other sales tabs, this one reads the store itself, within the date range, rather
    // than the ledger.
    const Reports::Prepaid money =
        Reports::PrepaidMoney(ctx_.store, from_->date(), to_->date(), WindowProgress::instance());
    topUpsView_ = ReportViews::TopUps(money);
    ReportList::ShowRows(*topUps_, topUpsView_);
    balancesView_ = ReportViews::Balances(money);
    ReportList::ShowRows(*balances_, balancesView_);
    prepaidTotal_->setText(QStringLiteral("期间收到预存 %1 笔，合计 %2 元；%3 位客户尚有预存余额，合计 %4 元。")
                               .arg(money.topUps.size())
                               .arg(numberText(money.received))
                               .arg(money.balances.size())
                               .arg(numberText(money.outstanding)));
}

void ReportsPage::ShowOpenRecordsOfDue() {
    // Without a selected row no message is shown.
    const int row = dues_->currentRow();
    if (row < 0)
        return;
    // The text in column 0 of the dues list is the customer name the records are looked up by.
    const QString customer = dues_->cell(row, 0);
    // The sales on account, then the returns that credit them.
    QStringList sales, returns;
    // Each index points into ledger_.sales. A return goes to the second list, so it prints after
    // the sales under its own heading.
    for (size_t n : Reports::OnAccountRecordsOf(ledger_, customer)) {
        const Reports::Sale& s = ledger_.sales[n];
        (s.isReturn() ? returns : sales) << QStringLiteral("%1  %2  数量 %3  金额 %4 元")
                                                .arg(ledger_.dateText(n), ledger_.names[s.name], numberText(s.quantity),
                                                     numberText(s.amount));
    }
    // Lines are joined with CRLF; the returns block is added only when there are returns.
    QString text = QStringLiteral("%1 的未结记账记录：\r\n%2").arg(customer, sales.join(QStringLiteral("\r\n")));
    if (!returns.isEmpty())
        text += QStringLiteral("\r\n\r\n退货冲减：\r\n%1").arg(returns.join(QStringLiteral("\r\n")));
    ctx_.prompter.info(text);
}

void ReportsPage::ExportCurrentView() {
    // What the tab shows: the 预存 tab holds the top-ups and the balances.
    const std::vector<std::vector<const ReportView*>> tabs = {
        {&summaryView_}, {&rankingView_}, {&duesView_}, {&topUpsView_, &balancesView_}};
    const int tab = views_->currentIndex();
    // Indices past the four sales tabs go to ProfitTabs, which builds its view first if needed and
    // gives none for a tab it does not own.
    const std::vector<const ReportView*> views = tab < int(tabs.size()) ? tabs[size_t(tab)] : profitTabs_->ViewsOf(tab);
    QList<ExportTable> tables;
    // Views with no rows are skipped, so the 预存 tab may export one table or two.
    for (const ReportView* view : views)
        if (!view->rows.isEmpty())
            tables << view->table();
    // With no table holding rows there is nothing to write; views.front() below is reached only
    // when some view had rows.
    if (tables.isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("列表无内容！"));
        return;
    }
    // The proposed name is a workbook name made from the first view's title and the current date
    // and time.
    ExportTables(
        ctx_.prompter,
        QStringLiteral("岚丰%1_%2.xlsx").arg(views.front()->title, TextForms::dateTimeText(ctx_.clock.nowOle())),
        tables);
}
