#pragma once

#include "PriceTags.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;

// How to print price tags: the label size, and how many of each product
// (blank: what the caller counts, a piece received or one each).
class PriceTagDialog : public QDialog {
    Q_OBJECT

public:
    explicit PriceTagDialog(const QString& blankMeans, QWidget* owner = nullptr);

    const PriceTags::Size& size() const;
    // The count typed; none when the box was left blank.
    std::optional<int> count() const;

private:
    QComboBox* size_;
    QLineEdit* count_;
};
