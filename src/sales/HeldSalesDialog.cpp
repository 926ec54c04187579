/*
 * Lists the parked carts from HeldSales and lets the operator take one back or delete it. carts_
 * holds the carts in row order, so the selected row indexes straight into it. Taking a cart back
 * records its id in chosen_ and accepts, leaving the restore to the caller. Deleting asks first,
 * removes the cart from the file and refills the list.
 */
#include "HeldSalesDialog.h"

#include "context/AppContext.h"
#include "domain/sales/HeldSales.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "ui/Widgets.h"
#include "util/TextForms.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

HeldSalesDialog::HeldSalesDialog(AppContext& ctx, QWidget* owner) : QDialog(owner), ctx_(ctx) {
    setWindowTitle(QStringLiteral("取单"));
    setObjectName(QStringLiteral("取单"));
    list_ = new ListControl(QStringLiteral("超级列表框_挂单"));
    list_->setColumns({{QStringLiteral("序号"), 45},
                       {QStringLiteral("挂单时间"), 140},
                       {QStringLiteral("购买客户"), 100},
                       {QStringLiteral("备注"), 160, true},
                       {QStringLiteral("行数"), 50},
                       {QStringLiteral("合计"), 70}});
    takeBack_ = Widgets::Button(QStringLiteral("按钮_取回挂单"), QStringLiteral("取回"));
    throwAway_ = Widgets::Button(QStringLiteral("按钮_删除挂单"), QStringLiteral("删除"));
    close_ = Widgets::Button(QStringLiteral("按钮_关闭挂单"), QStringLiteral("关闭"));
    // With auto-default off, focus alone does not make a button the dialog's default, so Enter
    // does not trigger a take-back or a delete.
    for (QPushButton* button : {takeBack_, throwAway_, close_})
        button->setAutoDefault(false);
    connect(takeBack_, &QPushButton::clicked, this, &HeldSalesDialog::takeBack);
    connect(throwAway_, &QPushButton::clicked, this, &HeldSalesDialog::throwAway);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &ListControl::doubleClickedRow, this, &HeldSalesDialog::takeBack);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {takeBack_, throwAway_, close_})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(640, 360);
    fill();
}

void HeldSalesDialog::fill() {
    carts_ = HeldSales::List(ctx_.store);
    list_->clearRows();
    int n = 0;
    for (const HeldCart& cart : carts_)
        list_->addRow({QString::number(++n), cart.heldAt, cart.customer, cart.note, QString::number(cart.lines.size()),
                       TextForms::numberText(HeldSales::TotalOf(cart))});
    // The first cart is selected so that a take-back works without a click; an empty list selects
    // nothing.
    if (!carts_.empty())
        list_->setCurrentRow(0);
}

void HeldSalesDialog::takeBack() {
    const int row = list_->currentRow();
    // The row is also checked against carts_, so a row without a matching cart cannot index past
    // the end.
    if (row < 0 || size_t(row) >= carts_.size()) {
        ctx_.prompter.warn(QStringLiteral("请先选中要取回的挂单！"));
        return;
    }
    chosen_ = carts_[size_t(row)].id;
    accept();
}

void HeldSalesDialog::throwAway() {
    const int row = list_->currentRow();
    if (row < 0 || size_t(row) >= carts_.size()) {
        ctx_.prompter.warn(QStringLiteral("请先选中要删除的挂单！"));
        return;
    }
    if (!ctx_.prompter.ask(QStringLiteral("删除这一单挂单？删除后不能恢复。"), QStringLiteral("删除挂单")))
        return;
    if (!HeldSales::Remove(ctx_.store, carts_[size_t(row)].id))
        ctx_.prompter.error(QStringLiteral("挂单没有删除（数据文件写不进去），请稍后再试。"));
    // The list is refilled whether or not the removal succeeded, so it shows what the file holds.
    fill();
}
