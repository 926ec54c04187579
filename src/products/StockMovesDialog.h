#pragma once

#include <QDialog>

class AppContext;
class ListControl;

// A product's stock ledger (库存流水): every movement with its date, why, the
// change, the stock after it and the sales record it came from; exportable
// like every list.
class StockMovesDialog : public QDialog {
public:
    StockMovesDialog(AppContext& ctx, const QString& number, const QString& name, QWidget* owner = nullptr);

    // Saves the rows as shown.
    void ExportStockMoves();

private:
    AppContext& ctx_;
    QString number_;
    QString name_;
    ListControl* list_ = nullptr;
};
