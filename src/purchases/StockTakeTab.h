#pragma once

#include "domain/stock/StockTakes.h"

#include <QWidget>

#include <optional>

class AppContext;
class ListControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The "盘点" tab: starting a count (everything, a category, or what is
// scanned), counting by scans (one more each, feedback beside the box) or by
// typing, and applying, voiding, printing or exporting a count; the counts
// kept are chosen from a list.
class StockTakeTab : public QWidget {
    Q_OBJECT

public:
    explicit StockTakeTab(AppContext& ctx, QWidget* parent = nullptr);

    // The categories and the counts read again.
    void Load();
    // The count shown and counted into.
    void ShowTake(qint64 id) { show(id); }

    void Start();
    void OnCodeEntered();
    void SetTypedCount();
    void Apply();
    void Void();
    void Print();
    void Export();

private:
    void show(std::optional<qint64> id);
    void showTotals();
    void note(const QString& text, bool refusal);
    bool counting() const;
    bool uncountedAsZero() const;
    // The line's row shown again after a count; a new line is added below.
    void showLine(const StockTakeLine& line, bool added);

    AppContext& ctx_;
    std::optional<StockTake> take_;
    StockTakes::CostOf costOf_;
    QComboBox* scope_;
    QLineEdit* remark_;
    QPushButton* start_;
    QComboBox* takes_;
    QLineEdit* code_;
    QLabel* scanNote_;
    ListControl* lines_;
    QLineEdit* counted_;
    QPushButton* setCounted_;
    QRadioButton* leaveUncounted_;
    QRadioButton* zeroUncounted_;
    QLabel* totals_;
    QPushButton* apply_;
    QPushButton* void_;
    QPushButton* print_;
    QPushButton* export_;
};
