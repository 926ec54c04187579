/*
 * Builds the new-product form and, on 确定, checks it and adds the product. The number box is
 * read-only and filled from the caller's code, and the category list is loaded once from the
 * stored product categories. Create checks the fields in order and adds through
 * ProductCatalogue::Add. Only on success does it store the product in created_ and accept, so a
 * caller reads created() after the dialog returns Accepted. On any refusal the dialog stays open
 * with what was typed kept.
 */
#include "NewProductDialog.h"

#include "context/AppContext.h"
#include "domain/shop/RecordLists.h"
#include "domain/stock/ProductCatalogue.h"
#include "store/Tables.h"
#include "ui/EditBox.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "util/ChineseText.h"
#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

NewProductDialog::NewProductDialog(AppContext& ctx, const QString& number, QWidget* owner) : QDialog(owner), ctx_(ctx) {
    setObjectName(QStringLiteral("新建商品"));
    setWindowTitle(QStringLiteral("新建商品"));
    number_ = MakeEditBox(QStringLiteral("编辑框_新商品编号"), EditMode::ReadOnly);
    number_->setText(number);
    name_ = MakeEditBox(QStringLiteral("编辑框_新商品名称"));
    category_ = new QComboBox;
    category_->setObjectName(QStringLiteral("组合框_新商品分类"));
    // Categories are read only when the form is built. With none stored the combo stays empty, and
    // Create refuses for want of a category.
    RecordLists::EachCategory(ctx.store, Tables::kProductCategories,
                              [&](const QString& name) { category_->addItem(name); });
    price_ = MakeEditBox(QStringLiteral("编辑框_新商品单价"), EditMode::Decimal);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("编号："), number_);
    form->addRow(QStringLiteral("名称："), name_);
    form->addRow(QStringLiteral("分类："), category_);
    form->addRow(QStringLiteral("单价："), price_);
    auto* ok = Widgets::Button(QStringLiteral("按钮_新商品确定"), QStringLiteral("确定"));
    auto* cancel = Widgets::Button(QStringLiteral("按钮_新商品取消"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &NewProductDialog::Create);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void NewProductDialog::Create() {
    // Checks stop at the first failure, so the operator sees one reason at a time and fixes them
    // in this order.
    if (ChineseText::IsAllChineseText(number_->text())) {
        ctx_.prompter.warn(QStringLiteral("商品编号不能有汉字！"));
        return;
    }
    if (category_->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择商品分类！"));
        return;
    }
    if (TextForms::isBlank(name_->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写商品名称！"));
        return;
    }
    if (TextForms::isBlank(price_->text())) {
        ctx_.prompter.warn(QStringLiteral("请填写销售单价！"));
        return;
    }
    // The number is trimmed and passed through StoredNumber, and the price is kept as typed text.
    // The fields after the price are the same fixed values for every product made here.
    const Product product{ProductCatalogue::StoredNumber(number_->text().trimmed()),
                          category_->currentText(),
                          name_->text(),
                          price_->text(),
                          TextForms::flagText(false),
                          TextForms::flagText(false),
                          QStringLiteral("0"),
                          QString()};
    // Out-of-range values are refused before any write, leaving the form open.
    if (!ProductCatalogue::NumbersInRange(product)) {
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    }
    // created_ is set only on Added, so created() stays empty after a cancel, a duplicate or a
    // failed write.
    switch (ProductCatalogue::Add(ctx_.store, product)) {
    case ProductCatalogue::AddOutcome::Added:
        created_ = product;
        accept();
        return;
    case ProductCatalogue::AddOutcome::Duplicate:
        ctx_.prompter.warn(QStringLiteral("商品编号或名称已存在，请修改！"));
        return;
    case ProductCatalogue::AddOutcome::Failed:
        ctx_.prompter.error(QStringLiteral("添加商品信息失败，数据未能写入！\r\n已填写的内容已保留，可稍后再试。"));
        return;
    }
}
