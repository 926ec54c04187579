#pragma once

#include "domain/shop/Records.h"

#include <QDialog>

#include <optional>

class AppContext;
class QComboBox;
class QLineEdit;

// The short form for a code scanned during goods in that no product has: the
// number is the scan, the operator gives name, category and sale price; the
// product is added with no stock (the document brings it in).
class NewProductDialog : public QDialog {
    Q_OBJECT

public:
    NewProductDialog(AppContext& ctx, const QString& number, QWidget* owner = nullptr);

    // 确定: the product added, or the form stays open with the reason told.
    void Create();
    const std::optional<Product>& created() const { return created_; }

private:
    AppContext& ctx_;
    QLineEdit* number_;
    QLineEdit* name_;
    QComboBox* category_;
    QLineEdit* price_;
    std::optional<Product> created_;
};
