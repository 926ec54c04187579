/*
 * Builds the import dialog around a sheet that has already been read. Each field gets one box
 * offering "not imported" (data -1) or each sheet column (data is the column's index), preset from
 * the guessed columns. Any change to a box or to the update option reruns Preview, which asks
 * ProductImport for a fresh plan from columns() and lists its rows. Import hands that same plan to
 * ProductImport::Apply, and once it succeeds it locks every choice and enables the export of the
 * listed result.
 */
#include "ImportDialog.h"

#include "context/AppContext.h"
#include "ui/ExportReport.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "ui/WindowProgress.h"
#include "util/TextForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ImportDialog::ImportDialog(AppContext& ctx, const ProductImport::Sheet& sheet, const QString& source, QWidget* owner)
    : QDialog(owner), ctx_(ctx), sheet_(sheet) {
    setWindowTitle(QStringLiteral("导入商品"));
    setObjectName(QStringLiteral("导入商品"));
    const std::vector<int> guessed = ProductImport::GuessColumns(sheet_.headers);
    const QStringList names = ProductImport::FieldNames();
    const QStringList objectNames = {QStringLiteral("组合框_导入编号"), QStringLiteral("组合框_导入名称"),
                                     QStringLiteral("组合框_导入分类"), QStringLiteral("组合框_导入单价"),
                                     QStringLiteral("组合框_导入库存"), QStringLiteral("组合框_导入成本"),
                                     QStringLiteral("组合框_导入下限")};
    auto* mapping = new QGridLayout;
    // objectNames and names are indexed by f, so each needs at least kFieldCount entries.
    for (int f = 0; f < ProductImport::kFieldCount; ++f) {
        auto* box = new QComboBox;
        box->setObjectName(objectNames[f]);
        box->addItem(QStringLiteral("（不导入）"), -1);
        for (int c = 0; c < sheet_.headers.size(); ++c)
            box->addItem(QStringLiteral("第 %1 列：%2").arg(c + 1).arg(sheet_.headers[c]), c);
        // A guess of -1 selects the first item, "（不导入）", and any other guess is a column index
        // that selects that column's item.
        box->setCurrentIndex(box->findData(guessed[size_t(f)]));
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::Preview);
        fields_.push_back(box);
        // Each grid row holds four label and box pairs; field 5, for example, goes to row 1 with
        // its label in column 2 and its box in column 3.
        mapping->addWidget(new QLabel(names[f] + QStringLiteral("：")), f / 4, (f % 4) * 2);
        mapping->addWidget(box, f / 4, (f % 4) * 2 + 1);
    }
    updateExisting_ = Widgets::CheckBox(QStringLiteral("选择框_更新已有商品"),
                                        QStringLiteral("编号已在商品信息里的：更新（不勾选则跳过）"));
    connect(updateExisting_, &QCheckBox::toggled, this, &ImportDialog::Preview);
    rows_ = new ListControl(QStringLiteral("超级列表框_导入预览"));
    QList<ListControl::Column> columns;
    const QStringList headers = ProductImport::RowHeaders();
    const QList<int> widths = {40, 50, 120, 150, 80, 60, 60, 60, 60, 200};
    for (int i = 0; i < headers.size(); ++i)
        columns.push_back({headers[i], widths.value(i, 80), i == headers.size() - 1});
    rows_->setColumns(columns);
    summary_ = Widgets::NamedLabel(QStringLiteral("标签_导入统计"));
    summary_->setWordWrap(true);
    import_ = Widgets::Button(QStringLiteral("按钮_确定导入"), QStringLiteral("确定导入"));
    export_ = Widgets::Button(QStringLiteral("按钮_导出导入结果"), QStringLiteral("导出结果"));
    export_->setEnabled(false);
    close_ = Widgets::Button(QStringLiteral("按钮_关闭导入"), QStringLiteral("关闭"));
    connect(import_, &QPushButton::clicked, this, &ImportDialog::Import);
    connect(export_, &QPushButton::clicked, this, &ImportDialog::ExportResult);
    // Closing reports Accepted once an import has been stored, so the owner can tell whether the
    // catalogue changed.
    connect(close_, &QPushButton::clicked, this, [this] { done(imported_ ? Accepted : Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("文件：%1（%2 行商品）。选择每一项对应表格的哪一列：").arg(source).arg(sheet_.rows.size())));
    layout->addLayout(mapping);
    layout->addWidget(updateExisting_);
    layout->addWidget(rows_, 1);
    auto* foot = Widgets::Row({summary_, import_, export_, close_});
    foot->setStretch(0, 1);
    layout->addLayout(foot);
    resize(900, 560);
    Preview();
}

std::vector<int> ImportDialog::columns() const {
    std::vector<int> chosen;
    for (const QComboBox* box : fields_)
        chosen.push_back(box->currentData().toInt());
    return chosen;
}

void ImportDialog::Preview() {
    // After an import the list shows what was stored, and recomputing would replace that result
    // with a new plan.
    if (imported_)
        return;
    plan_ =
        ProductImport::Preview(ctx_.store, sheet_, columns(), updateExisting_->isChecked(), WindowProgress::instance());
    rows_->clearRows();
    rows_->reserveRows(int(plan_.rows.size()));
    for (const ProductImport::Row& row : plan_.rows)
        rows_->addRow(ProductImport::RowTexts(row));
    QString text =
        QStringLiteral("将添加 %1 种，更新 %2 种，跳过 %3 行").arg(plan_.adds).arg(plan_.updates).arg(plan_.skips);
    if (!plan_.newCategories.isEmpty())
        text += QStringLiteral("；新建分类：%1").arg(plan_.newCategories.join(QStringLiteral("、")));
    summary_->setText(text + QStringLiteral("。确定之前什么都不会保存。"));
    // Only a plan that adds or updates something can be imported.
    import_->setEnabled(plan_.adds + plan_.updates > 0);
}

void ImportDialog::Import() {
    if (plan_.adds + plan_.updates == 0) {
        ctx_.prompter.warn(QStringLiteral("没有可导入的商品！"));
        return;
    }
    // On failure the choices stay open, so the same plan or another one can be tried again.
    if (!ProductImport::Apply(ctx_.store, plan_, WindowProgress::instance())) {
        ctx_.prompter.error(QStringLiteral("导入失败，商品信息没有任何改动，请重试。"));
        return;
    }
    imported_ = true;
    for (QComboBox* box : fields_)
        box->setEnabled(false);
    updateExisting_->setEnabled(false);
    import_->setEnabled(false);
    export_->setEnabled(true);
    summary_->setText(QStringLiteral("已导入：添加 %1 种，更新 %2 种，跳过 %3 行。")
                          .arg(plan_.adds)
                          .arg(plan_.updates)
                          .arg(plan_.skips));
}

void ImportDialog::ExportResult() {
    ExportTable table;
    table.title = QStringLiteral("导入结果");
    table.headers = ProductImport::RowHeaders();
    // The export reads each cell from the list as it is shown, so it holds the imported rows.
    table.rows = {rows_->rowCount(), rows_->columnCount(), [this](int r, int c) { return rows_->cell(r, c); }};
    ExportTables(ctx_.prompter,
                 QStringLiteral("岚丰导入结果_%1.xlsx").arg(TextForms::dateTimeText(ctx_.clock.nowOle())), {table});
}
