#pragma once

#include "domain/stock/LowStock.h"

#include <QWidget>

#include <functional>
#include <vector>

class AppContext;
class ListControl;
class QPushButton;

// The "库存预警" tab: the products at or below their lower stock limit with
// how many to order up to the upper one; the chosen ones (or all) start a
// delivery, and the list exports like every list.
class LowStockTab : public QWidget {
    Q_OBJECT

public:
    using StartDelivery = std::function<void(const std::vector<std::pair<Product, double>>& wanted)>;
    LowStockTab(AppContext& ctx, StartDelivery startDelivery, QWidget* parent = nullptr);

    void Load();
    void OrderChosen();
    void Export();

private:
    AppContext& ctx_;
    StartDelivery startDelivery_;
    std::vector<LowStock::Item> items_;
    ListControl* list_;
    QPushButton* refresh_;
    QPushButton* order_;
    QPushButton* export_;
};
