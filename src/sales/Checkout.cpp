/*
 * Turns the cart and the chosen customer, payment method and date into a Sale, and hands it to
 * SalesLedger::Checkout, which stores it or reports why not. FillCustomerChoice must run first. It
 * fills the customer box and a parallel list of prepaid flags, which OnCustomerPicked reads by
 * index to enable or clear the 代扣 option. Only a stored sale empties the cart and becomes the sale
 * kept for reprinting.
 */
#include "Checkout.h"

#include "CartView.h"
#include "ProductBrowser.h"

#include "context/AppContext.h"
#include "context/ReceiptPrint.h"
#include "domain/sales/PaymentMethod.h"
#include "domain/sales/SalesLedger.h"
#include "domain/shop/RecordLists.h"
#include "store/Tables.h"
#include "ui/Prompter.h"
#include "ui/WindowProgress.h"
#include "util/MoneyCapitals.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

Checkout::Checkout(AppContext& ctx, const SalesControls& ui, CartView& cart, ProductBrowser& browser)
    : ctx_(ctx), ui_(ui), cart_(cart), browser_(browser) {}

void Checkout::FillCustomerChoice() {
    ui_.customer->clear();
    prepaidFlags_.clear();
    const int count = RecordLists::Count(ctx_.store, Tables::kCustomers);
    if (ui_.customerCount)
        ui_.customerCount->setText(QString::number(count));
    RecordLists::EachCustomer(
        ctx_.store,
        [&](const Customer& c) {
            ui_.customer->addItem(c.name);
            // One flag is added per combo item, in the same order, so an item's index finds its
            // flag.
            prepaidFlags_ << TextForms::flagText(TextForms::isFlagSet(c.prepaid));
        },
        WindowProgress::instance());
    // No customer is preselected, and checkout refuses until one is picked.
    ui_.customer->setCurrentIndex(-1);
}

void Checkout::OnCustomerPicked(int index) {
    if (TextForms::isFlagSet(prepaidFlags_.value(index))) {
        ui_.prepaid->setEnabled(true);
        return;
    }
    ui_.prepaid->setEnabled(false);
    if (ui_.prepaid->isChecked()) {
        // An exclusive button group does not let its checked button be unchecked, so exclusivity
        // is lifted for the uncheck and then restored.
        ui_.payment->setExclusive(false);
        ui_.prepaid->setChecked(false);
        ui_.payment->setExclusive(true);
    }
}

void Checkout::RunCheckout() {
    if (cart_.cart().isEmpty()) {
        ctx_.prompter.warn(QStringLiteral("购物车无商品信息！"));
        return;
    }
    if (ui_.customer->currentIndex() < 0) {
        ctx_.prompter.warn(QStringLiteral("请选择购买商品的客户！"));
        return;
    }
    std::optional<PaymentMethod> method;
    if (ui_.cash->isChecked())
        method = PaymentMethod::Cash;
    else if (ui_.onAccount->isChecked())
        method = PaymentMethod::OnAccount;
    else if (ui_.prepaid->isChecked())
        method = PaymentMethod::Prepaid;
    else {
        ctx_.prompter.warn(QStringLiteral("请选择结账方式！"));
        return;
    }

    // The date edit's value is converted to an OLE date and stored as text. The lines are the
    // Cart's lines in their current order.
    const Sale sale{TextForms::dateText(OleDate::fromQDateTime(ui_.date->dateTime())), ui_.customer->currentText(),
                    storedText(*method), cart_.cart().lines()};
    const SalesLedger::CheckoutResult result = SalesLedger::Checkout(ctx_.store, sale, WindowProgress::instance());
    switch (result.outcome) {
    case SalesLedger::CheckoutResult::CustomerMissing:
        ctx_.prompter.warn(QStringLiteral("未找到该客户的资料，请重新选择购买客户！"));
        return;
    case SalesLedger::CheckoutResult::BalanceShort:
        ctx_.prompter.warn(QStringLiteral("用户代扣金额不足，请联系客户充值！\r\n%1 余额：%2")
                               .arg(sale.customer, result.storedBalance));
        return;
    case SalesLedger::CheckoutResult::BeyondLargestAmount:
        // Nothing was stored; the cart stays.
        ctx_.prompter.warn(kAmountOutOfRange);
        return;
    case SalesLedger::CheckoutResult::Failed:
        // Nothing was stored; the cart stays for another try.
        ctx_.prompter.error(QStringLiteral("出现紧急问题，请联系开发人员！"));
        return;
    case SalesLedger::CheckoutResult::Done:
        break;
    }
    // This is reached only on Done; every other outcome returns with the cart kept. The
    // automatic-print setting is read at each checkout.
    lastSale_ = sale;
    if (ReceiptPrint::LoadSettings(ctx_).autoPrint)
        ReceiptPrint::PrintSale(ctx_, sale);
    ctx_.prompter.info(QStringLiteral("商品销售录入成功！"));
    browser_.ResetSalesEntry();
    cart_.Emptied();
    browser_.ReturnToProductChoice();
}

void Checkout::ReprintLastReceipt() {
    // Only a sale stored during this run can be reprinted, because lastSale_ is held in memory and
    // not read from the file.
    if (!lastSale_) {
        ctx_.prompter.warn(QStringLiteral("还没有销售录入，没有可重打的小票！"));
        return;
    }
    ReceiptPrint::PrintSale(ctx_, *lastSale_);
}
