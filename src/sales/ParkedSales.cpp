/*
 * Parks the cart in the store under the chosen customer, the trimmed note and the clock's time,
 * then empties the cart and clears the customer and note for the next sale. It takes a parked cart
 * back only into an empty cart: the cart is chosen in HeldSalesDialog, and its lines, customer and
 * note are restored. Both paths refresh the parked count through ShowCount. After a take-back,
 * that label is overwritten with the list of things to check when there are any.
 */
#include "ParkedSales.h"

#include "CartView.h"
#include "HeldSalesDialog.h"

#include "context/AppContext.h"
#include "domain/sales/HeldSales.h"
#include "ui/ListControl.h"
#include "ui/Prompter.h"
#include "util/TextForms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

ParkedSales::ParkedSales(AppContext& ctx, const SalesControls& ui, CartView& cart) : ctx_(ctx), ui_(ui), cart_(cart) {}

void ParkedSales::Park() {
    // An empty cart is refused before anything is written, so an empty parked cart is never
    // stored.
    if (cart_.cart().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("购物车里没有商品，不用挂单。"));
        return;
    }
    const QString heldAt = ctx_.clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The cart, note and customer are cleared only after Park reports success; on failure the sale
    // on screen is left as it was.
    if (!HeldSales::Park(ctx_.store, ui_.customer->currentText(), ui_.heldNote->text().trimmed(), cart_.cart().lines(),
                         heldAt)) {
        ctx_.prompter.error(QStringLiteral("挂单没有保存（数据文件写不进去），购物车保持原样。"));
        return;
    }
    cart_.ClearCart();
    ui_.heldNote->clear();
    ui_.customer->setCurrentIndex(-1);
    ShowCount();
    ui_.code->setFocus();
}

void ParkedSales::TakeBack() {
    // Taking back needs an empty cart, so a parked cart's lines never mix with or replace lines
    // already rung up.
    if (!cart_.cart().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("购物车里还有商品，请先结账或挂单，再取单。"));
        return;
    }
    if (HeldSales::Count(ctx_.store) == 0) {
        ctx_.prompter.info(QStringLiteral("没有挂起的单。"));
        ShowCount();
        return;
    }
    HeldSalesDialog dialog(ctx_, ui_.cart->window());
    ctx_.prompter.runDialog(dialog);
    // The count is shown again even when nothing was chosen, because carts may have been thrown
    // away in the dialog.
    ShowCount();
    if (dialog.chosen() == 0)
        return;
    const HeldSales::TakenBack taken = HeldSales::TakeBack(ctx_.store, dialog.chosen());
    // The chosen cart can be gone by the time it is taken, so found is checked before anything is
    // restored.
    if (!taken.found) {
        ctx_.prompter.warn(QStringLiteral("这一单已经取走或删除了。"));
        return;
    }
    cart_.Restore(taken.lines);
    QStringList said = taken.changes;
    // findText gives -1 for a name no longer in the list, and setting -1 leaves no customer
    // chosen; an empty saved name adds no note.
    const int customer = ui_.customer->findText(taken.customer);
    ui_.customer->setCurrentIndex(customer);
    if (customer < 0 && !taken.customer.isEmpty())
        said << QStringLiteral("客户“%1”已不在客户信息里，请重新选择").arg(taken.customer);
    ui_.heldNote->setText(taken.note);
    ShowCount();
    if (!said.isEmpty())
        ui_.heldInfo->setText(QStringLiteral("已取回，请核对：") + said.join(QStringLiteral("；")));
    ui_.code->setFocus();
}

void ParkedSales::ShowCount() {
    const int parked = HeldSales::Count(ctx_.store);
    ui_.heldInfo->setText(parked == 0 ? QString() : QStringLiteral("挂起 %1 单").arg(parked));
}
