#pragma once

#include "domain/reports/ReportViews.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class ListControl;
class QLabel;
class QRadioButton;
class QTabWidget;
class ShopStore;

// The reports page's views of what the shop earns and holds: 毛利 (by day,
// month, product or category), 进货汇总 (by supplier or product, with what is
// owed) and 库存金额 (the stock at cost, the products of unknown cost apart).
class ProfitTabs : public QObject {
    Q_OBJECT

public:
    // Adds its three tabs to views.
    explicit ProfitTabs(QTabWidget& views);

    // The tab on screen shows its view now, the others when they are shown:
    // each reads what it needs then (sales gives the sales, read once).
    void Run(ShopStore& store, std::function<const Reports::Ledger&()> sales, QDate from, QDate to);

    // The views a tab shows (none for another page's tab), made if not yet.
    std::vector<const ReportView*> ViewsOf(int tab);

private:
    void showTab(int tab);
    void showProfit();
    void showGoods();
    void showValue();

    QTabWidget& views_;
    int firstTab_ = 0;
    ShopStore* store_ = nullptr;
    std::function<const Reports::Ledger&()> sales_;
    // Read when a view first needs them after Run.
    std::optional<std::vector<std::optional<double>>> unitCosts_;
    std::optional<QHash<QString, QString>> categories_;
    bool profitShown_ = false, goodsShown_ = false, valueShown_ = false;
    QDate from_, to_;
    ReportView profitView_, goodsView_, valueView_, uncostedView_;
    QRadioButton* byDay_;
    QRadioButton* byMonth_;
    QRadioButton* byProduct_;
    QRadioButton* byCategory_;
    ListControl* profit_;
    QLabel* profitTotal_;
    QRadioButton* bySupplier_;
    QRadioButton* byGoods_;
    ListControl* goods_;
    ListControl* value_;
    ListControl* uncosted_;
    QLabel* valueTotal_;
};
