#pragma once

#include "domain/shop/Records.h"

#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;

// "退货" for one sales record: the record as sold, what is left to take
// back, and the quantity to take back now (all of it at first). "确定退货"
// stores the return and closes; a refused quantity keeps the dialog open with
// what was typed.
class ReturnDialog : public QDialog {
    Q_OBJECT

public:
    ReturnDialog(AppContext& ctx, const SaleRecord& sold, double returnable, QWidget* owner);

    void Confirm();
    // The return as stored, once confirmed.
    const SaleRecord& stored() const { return stored_; }

private:
    void updateAmount();

    AppContext& ctx_;
    const SaleRecord sold_;
    const double returnable_;
    SaleRecord stored_;
    QLineEdit* quantity_;
    QLabel* amount_;
};
