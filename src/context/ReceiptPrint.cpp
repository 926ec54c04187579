/*
 * Sends receipts to the printer through the prompter, using the settings kept in this computer's
 * INI file. A stored sale is laid out by Receipt::Layout with the time of printing and, for a
 * prepaid sale, the customer's current balance. Ready-made lines skip the layout step. A failed
 * print is told to the operator and returns false.
 */
#include "ReceiptPrint.h"

#include "AppContext.h"

#include "domain/customers/PrepaidAccounts.h"
#include "domain/receipts/Receipt.h"
#include "domain/sales/PaymentMethod.h"
#include "store/Tables.h"
#include "ui/Prompter.h"
#include "ui/ReceiptPrinter.h"

#include <QSettings>

namespace ReceiptPrint {

namespace {

// Opens the customers table only for this lookup and closes it afterwards. A customer that is not
// found gives an empty balance, which the receipt receives as it is.
QString balanceOf(AppContext& ctx, const QString& customer) {
    SqliteTable& customers = ctx.store.customersTable;
    ctx.store.OpenTable(customers, Tables::kCustomers);
    const QString balance =
        PrepaidAccounts::FindCustomer(customers, customer) ? PrepaidAccounts::Balance(customers) : QString();
    customers.Close();
    return balance;
}

bool printLaidOut(AppContext& ctx, const std::vector<Receipt::Line>& lines, const ReceiptSettings& settings,
                  bool preview) {
    // An empty text from the prompter means the print went through; any other text is the reason
    // it did not.
    const QString problem = ctx.prompter.printReceipt({lines, settings, preview});
    if (problem.isEmpty())
        return true;
    ctx.prompter.warn(QStringLiteral("小票未能打印：%1").arg(problem));
    return false;
}

bool print(AppContext& ctx, const Sale& sale, const ReceiptSettings& settings, const QString& balance, bool preview) {
    // The receipt carries the moment it is printed, not a time stored with the sale.
    const Receipt::Content content{sale, ctx.clock.now(), balance};
    return printLaidOut(ctx, Receipt::Layout(content, settings), settings, preview);
}

} // namespace

ReceiptSettings LoadSettings(const AppContext& ctx) {
    // Settings are read from the file anew on every print, so a saved change applies to the next
    // receipt.
    QSettings file(ctx.machineSettingsFile, QSettings::IniFormat);
    return ReceiptSettings::Load(file);
}

bool SaveSettings(const AppContext& ctx, const ReceiptSettings& settings) {
    {
        QSettings file(ctx.machineSettingsFile, QSettings::IniFormat);
        settings.Save(file);
        // A file that could not be read (FormatError) is written anew: only a failed write is a failure.
        if (file.status() == QSettings::AccessError)
            return false;
    }
    // The write is confirmed by reading the file back and comparing it with what was meant to be
    // saved. The inner scope destroys the QSettings first, so its writes are flushed before this
    // read.
    return LoadSettings(ctx) == settings;
}

bool PrintSale(AppContext& ctx, const Sale& sale, bool preview) {
    // Only a prepaid sale looks up a balance; every other payment method prints without one.
    const QString balance = sale.method == PaymentState::kPrepaid ? balanceOf(ctx, sale.customer) : QString();
    return print(ctx, sale, LoadSettings(ctx), balance, preview);
}

bool PrintLines(AppContext& ctx, const std::vector<Receipt::Line>& lines) {
    return printLaidOut(ctx, lines, LoadSettings(ctx), false);
}

bool PrintTestPage(AppContext& ctx, const ReceiptSettings& settings, bool preview) {
    const SaleLine line{QStringLiteral("TEST"), QStringLiteral("打印测试（这一行很长，用来看换行是否正确）"),
                        QStringLiteral("1.5"),  QStringLiteral("2"),
                        QStringLiteral("3"),    QString()};
    // The made-up sale is dated today in the long Chinese form, goes to a walk-in customer and is
    // settled, so no balance is looked up.
    const Sale sale{ctx.clock.now().date().toString(QStringLiteral("yyyy年M月d日")),
                    QStringLiteral("散客"),
                    PaymentState::kSettled,
                    {line}};
    return print(ctx, sale, settings, QString(), preview);
}

} // namespace ReceiptPrint
