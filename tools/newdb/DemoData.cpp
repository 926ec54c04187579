/*
 * Fills a new shop's database with a repeatable demo shop. Products and customers are first built
 * in memory. Then, inside one transaction, it writes the categories, the top-ups and four weeks of
 * sales, and writes products and customers last, so their stock and balances already reflect those
 * sales. Any table that fails to open, or any row that fails to append, returns false before
 * commit is reached.
 */
#include "DemoData.h"

#include "domain/sales/PaymentMethod.h"
#include "domain/shop/NewShop.h"
#include "domain/shop/Records.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <QMap>

#include <random>

namespace {

using TextForms::flagText;
using TextForms::numberText;

// The products with the stock counted while the demo's sales are made.
struct Stocked {
    Product product;
    // Kept as a number while sales subtract from it, and turned into text only when the products
    // are written.
    double stock;
};

// The customers with the money counted while top-ups and sales are made.
struct Account {
    Customer customer;
    // toppedUp only grows and becomes the customer's paidIn. balance is topped up and then lowered
    // by prepaid sales, and becomes the customer's left.
    double toppedUp = 0, balance = 0;
};

// The stock field of the product is left empty here and filled from the counted stock just before
// the products are written.
Stocked stocked(const char* number, const char* category, const char* name, const char* price, bool unlimited,
                bool negativeAllowed, double stock, const char* remark) {
    return {{number, category, name, price, flagText(unlimited), flagText(negativeAllowed), QString(), remark}, stock};
}

QList<Stocked> demoProducts() {
    return {
        stocked("LF240301090000", "饮料", "农夫山泉550ml", "2", false, false, 240, "整箱24瓶"),
        stocked("LF240301090001", "饮料", "可口可乐330ml", "3.5", false, false, 120, ""),
        stocked("LF240301090002", "饮料", "康师傅冰红茶", "3", false, false, 96, ""),
        stocked("LF240301090003", "粮油", "东北大米5kg", "45", false, false, 30, "新米"),
        stocked("LF240301090004", "粮油", "金龙鱼调和油5L", "69.9", false, false, 18, ""),
        stocked("LF240301090005", "粮油", "散装大米", "2.6", false, true, 50, "按斤卖，可先售后补货"),
        stocked("LF240301090006", "文具", "A4打印纸", "25", false, false, 40, "每包500张"),
        stocked("LF240301090007", "文具", "中性笔（黑）", "1.5", false, false, 300, ""),
        stocked("LF240301090008", "服务", "送货上门", "5", true, false, 0, "不限次数"),
        stocked("LF240301090009", "零食", "旺旺雪饼", "12.50", false, false, 35, ""),
    };
}

Account account(const char* name, const char* category, bool prepaid, const char* phone, const char* address,
                const char* remark) {
    return {{name, category, flagText(prepaid), phone, address, QString(), QString(), remark}};
}

QList<Account> demoCustomers() {
    return {
        account("散客", "默认", false, "", "", ""), // the new shop's walk-in customer, stored already
        account("张三", "老顾客", true, "13800138000", "东街12号", ""),
        account("李四", "老顾客", true, "13900139000", "西街8号", "常买粮油"),
        account("王五小卖部", "批发", false, "0755-1234567", "南门市场3号", "月底结账"),
        account("赵六食堂", "批发", true, "13700137000", "工业园食堂", ""),
    };
}

} // namespace

bool FillDemoData(SqliteDB& db, const QDateTime& today) {
    // A fixed seed means that the same today always gives the same top-up days, sales lines and
    // payment states.
    std::mt19937 random(20240301);
    QList<Stocked> products = demoProducts();
    QList<Account> customers = demoCustomers();
    // Dates are OLE day numbers, so subtracting a whole number moves back that many days.
    const double todayOle = OleDate::datePart(OleDate::fromQDateTime(today));

    TransactionGuard transaction(db);
    if (!transaction.began())
        return false;
    SqliteTable table;

    if (!table.Open(Tables::kProductCategories, db))
        return false;
    for (const char* c : {"饮料", "粮油", "文具", "零食", "服务"})
        if (!appendPlainRecord(table, {QString::fromUtf8(c)}))
            return false;

    if (!table.Open(Tables::kCustomerCategories, db))
        return false;
    for (const char* c : {"零售", "老顾客", "批发"})
        if (!appendPlainRecord(table, {QString::fromUtf8(c)}))
            return false;

    // Top-ups over the last six weeks for the customers who pay from a balance.
    if (!table.Open(Tables::kTopUps, db))
        return false;
    for (Account& c : customers) {
        if (!TextForms::isFlagSet(c.customer.prepaid))
            continue;
        for (double amount : {500.0, 300.0}) {
            // With random() % 10 between 0 and 9, the 500 top-up lands 42 to 33 days ago and the
            // 300 top-up lands 28 to 19 days ago, so both come before most of the sales.
            double day = todayOle - 42 + static_cast<int>(random() % 10) + (amount < 400 ? 14 : 0);
            c.toppedUp += amount;
            c.balance += amount;
            if (!appendRecord(table, TopUp{TextForms::dateText(day), c.customer.name, numberText(amount),
                                           QStringLiteral("现金预存")}))
                return false;
        }
    }

    // Four weeks of sales, a few lines a day, in all three payment states.
    if (!table.Open(Tables::kSales, db))
        return false;
    // Counting down from 27 to 0 gives 28 days, oldest first, so stock and balances are drawn down
    // in date order.
    for (int dayOffset = 27; dayOffset >= 0; --dayOffset) {
        double day = todayOle - dayOffset;
        // Between 1 and 4 lines a day; lines that the stock rule skips leave some days with fewer.
        int lines = 1 + static_cast<int>(random() % 4);
        for (int l = 0; l < lines; ++l) {
            Account& customer = customers[random() % customers.size()];
            Stocked& product = products[random() % products.size()];
            const bool unlimited = TextForms::isFlagSet(product.product.unlimited);
            double quantity = 1 + static_cast<int>(random() % 5);
            // As at the till: no sale takes a product below zero unless it may go there.
            if (!unlimited && !TextForms::isFlagSet(product.product.negative) && product.stock < quantity)
                continue;
            // The price text times the quantity, e.g. 3.5 × 4 = 14 for four colas.
            double amount = TextForms::toNumber(product.product.price) * quantity;
            QString method = PaymentState::kSettled;
            // A sale is paid from the balance only if the balance stays above zero, and then only
            // about half the time. For example, a balance of 500 and a sale of 69.9 × 5 = 349.5
            // leaves 150.5, so that sale qualifies.
            if (TextForms::isFlagSet(customer.customer.prepaid) && customer.balance - amount > 0 && random() % 2 == 0) {
                method = PaymentState::kPrepaid;
                customer.balance -= amount;
            } else if (customer.customer.category == QStringLiteral("批发")) {
                // Wholesale customers who do not pay from a balance settle sales older than 14
                // days and owe for the recent ones, so unpaid debts show up.
                method = dayOffset > 14 ? PaymentState::kSettled : PaymentState::kOnAccount;
            }
            // Unlimited products keep 0 in memory and are written with kUnlimitedStock instead.
            if (!unlimited)
                product.stock -= quantity;
            const Product& p = product.product;
            if (!appendRecord(table, SaleRecord{TextForms::dateText(day), customer.customer.name, p.number, p.name,
                                                p.price, numberText(quantity), numberText(amount), QString(), method}))
                return false;
        }
    }

    // Written after the sales, so each product's stock is what remains. 散装大米 may end below zero.
    if (!table.Open(Tables::kProducts, db))
        return false;
    for (Stocked& p : products) {
        p.product.stock = TextForms::isFlagSet(p.product.unlimited) ? kUnlimitedStock : numberText(p.stock);
        if (!appendRecord(table, p.product))
            return false;
    }

    if (!table.Open(Tables::kCustomers, db))
        return false;
    for (Account& c : customers) {
        // The walk-in customer is skipped, since the new shop has already stored it.
        if (c.customer.name == NewShop::kWalkInCustomer)
            continue;
        c.customer.paidIn = numberText(c.toppedUp);
        c.customer.left = numberText(c.balance);
        if (!appendRecord(table, c.customer))
            return false;
    }
    table.Close();
    return transaction.commit();
}
