#pragma once

#include "domain/reports/ReportViews.h"

#include <QDate>
#include <QObject>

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

    // Computes every view from the sales read once and the own tables.
    void Run(ShopStore& store, const Reports::Ledger& ledger, QDate from, QDate to);

    // The views a tab shows (none for another page's tab).
    std::vector<const ReportView*> ViewsOf(int tab) const;

private:
    void showProfit();
    void showGoods();

    int firstTab_ = 0;
    ShopStore* store_ = nullptr;
    const Reports::Ledger* ledger_ = nullptr;
    std::vector<std::optional<double>> unitCosts_;
    QHash<QString, QString> categories_;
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
