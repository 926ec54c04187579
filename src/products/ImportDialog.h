#pragma once

#include "domain/imports/ProductImport.h"

#include <QDialog>

#include <vector>

class AppContext;
class ListControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Importing products from a sheet already read: each field's column (guessed
// from the headers, changed here), whether numbers the catalogue holds are
// updated or skipped, and every row as it will be stored with its problem.
// 确定导入 stores it all in one transaction; the list then shows what was
// added, updated and skipped, and exports.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    ImportDialog(AppContext& ctx, const ProductImport::Sheet& sheet, const QString& source, QWidget* owner = nullptr);

    void Preview();
    void Import();
    void ExportResult();
    bool imported() const { return imported_; }

private:
    std::vector<int> columns() const;

    AppContext& ctx_;
    ProductImport::Sheet sheet_;
    ProductImport::Plan plan_;
    bool imported_ = false;
    std::vector<QComboBox*> fields_;
    QCheckBox* updateExisting_;
    ListControl* rows_;
    QLabel* summary_;
    QPushButton* import_;
    QPushButton* export_;
    QPushButton* close_;
};
