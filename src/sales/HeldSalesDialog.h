#pragma once

#include "store/HeldCartTables.h"

#include <QDialog>

#include <vector>

class AppContext;
class ListControl;
class QPushButton;

// 取单: the parked carts (when, for whom, the note, how many lines, the
// total), one to take back into the cart or to throw away. No button is the
// default one, so a scan's Enter landing here takes nothing back.
class HeldSalesDialog : public QDialog {
    Q_OBJECT

public:
    HeldSalesDialog(AppContext& ctx, QWidget* owner = nullptr);

    // The cart chosen to take back; 0 when none was.
    qint64 chosen() const { return chosen_; }

private:
    void fill();
    void takeBack();
    void throwAway();

    AppContext& ctx_;
    std::vector<HeldCart> carts_;
    qint64 chosen_ = 0;
    ListControl* list_;
    QPushButton* takeBack_;
    QPushButton* throwAway_;
    QPushButton* close_;
};
