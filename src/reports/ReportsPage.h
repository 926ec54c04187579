#pragma once

#include "domain/reports/ReportViews.h"

#include <QWidget>

#include <vector>

class AppContext;
class BarChart;
class ListControl;
class ProfitTabs;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;

// The "统计报表" page: for a date range (this month at first), the sales per
// day or month split by method with a bar chart, the products ranked, what
// each customer owes on account, and the prepaid money received and left;
// each view exports like the query list.
class ReportsPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportsPage(AppContext& ctx, QWidget* parent = nullptr);

    // The toolbar's entry steps: the views computed again when the file may have changed.
    void EnterSection();
    // "统计": the view on screen computed now, the others when shown; the
    // sales are read once, by the first view that needs them.
    void RunReports();
    void ExportCurrentView();
    // Double-click on a customer who owes: that customer's open records.
    void ShowOpenRecordsOfDue();

private:
    // The sales, read if not yet since 统计, with the four views made from them alone.
    const Reports::Ledger& readSales();
    void showSummary();
    void showRanking();
    void showDues();
    void showPrepaid();

    AppContext& ctx_;
    Reports::Ledger ledger_;
    // What the lists show, kept for the exports.
    ReportView summaryView_, rankingView_, duesView_, topUpsView_, balancesView_;
    bool computed_ = false; // the sales read since 统计
    bool ran_ = false;
    QDateEdit* from_;
    QDateEdit* to_;
    QTabWidget* views_;
    QRadioButton* byDay_;
    QRadioButton* byMonth_;
    ListControl* summary_;
    QLabel* summaryTotal_;
    BarChart* chart_;
    QRadioButton* byAmount_;
    QRadioButton* byQuantity_;
    ListControl* ranking_;
    ListControl* dues_;
    QLabel* duesTotal_;
    ListControl* topUps_;
    ListControl* balances_;
    QLabel* prepaidTotal_;
    ProfitTabs* profitTabs_;
};
