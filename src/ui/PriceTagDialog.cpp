/*
 * Builds the price tag dialog: a combo of the label sizes from PriceTags::Sizes and an integer box
 * for the count of each product. OK accepts and Cancel rejects. The caller reads size() and
 * count() once the dialog has run. The combo's items are added in the order of Sizes(), so a combo
 * index is also an index into that vector.
 */
#include "PriceTagDialog.h"

#include "EditBox.h"
#include "Widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PriceTagDialog::PriceTagDialog(const QString& blankMeans, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("打印价签"));
    setWindowTitle(QStringLiteral("打印价签"));
    size_ = new QComboBox;
    size_->setObjectName(QStringLiteral("组合框_价签尺寸"));
    // size() depends on this order matching Sizes().
    for (const PriceTags::Size& s : PriceTags::Sizes())
        size_->addItem(s.name);
    count_ = MakeEditBox(QStringLiteral("编辑框_价签张数"), EditMode::Integer);
    // The placeholder tells the user what a blank count stands for.
    count_->setPlaceholderText(blankMeans);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("价签尺寸："), size_);
    form->addRow(QStringLiteral("每种张数："), count_);
    auto* ok = Widgets::Button(QStringLiteral("按钮_价签确定"), QStringLiteral("预览并打印"));
    auto* cancel = Widgets::Button(QStringLiteral("按钮_价签取消"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

const PriceTags::Size& PriceTagDialog::size() const {
    // currentIndex is -1 when nothing is selected, and it is clamped to 0. Index 2 gives the 60 ×
    // 40 mm size.
    return PriceTags::Sizes()[size_t(std::max(0, size_->currentIndex()))];
}

std::optional<int> PriceTagDialog::count() const {
    bool number = false;
    // The text is trimmed first, so "12 " gives 12. Blank text, "0", "-3" or "abc" give no count.
    const int n = count_->text().trimmed().toInt(&number);
    return number && n > 0 ? std::optional<int>(n) : std::nullopt;
}
