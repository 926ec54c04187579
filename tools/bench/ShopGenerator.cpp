/*
 * Fills a shop file with a fixed-seed history, then adds deliveries and costs on top of it.
 * GenerateShop writes categories, products, customers, top-ups and sales in one transaction,
 * reopening a single SqliteTable cursor on each table in turn. GenerateGoodsIn must run after
 * that, because it starts from the sales ledger. It rebuilds each product's place and price from
 * its number, using the same arithmetic as the sales loop, so its costs line up with the stored
 * sales. Both functions seed std::mt19937 with constants, so each run yields the same data.
 */
#include "ShopGenerator.h"

#include "BenchShop.h"

#include "domain/reports/Reports.h"
#include "domain/shop/Records.h"
#include "domain/shop/ShopStore.h"
#include "store/SqliteDB.h"
#include "store/Tables.h"
#include "util/OleDate.h"
#include "util/TextForms.h"

#include <random>

bool GenerateShop(SqliteDB& db, const ShopSize& size) {
    // std::mt19937's sequence is fixed by the standard, so this seed gives the same shop on every
    // platform.
    std::mt19937 random(20241211);
    TransactionGuard transaction(db);
    // Nothing is written when the transaction cannot begin.
    if (!transaction.began())
        return false;
    SqliteTable t;
    using TextForms::numberText;

    t.Open(Tables::kProductCategories, db);
    for (int c = 0; c < size.productCategories; ++c)
        appendPlainRecord(t, {QStringLiteral("分类%1").arg(c)});
    t.Open(Tables::kProducts, db);
    for (int p = 0; p < size.products; ++p) {
        // Places 0, 97, 194 and so on are unlimited, and their stock text is "*999999*" instead of
        // 100000 to 100999.
        const bool unlimited = p % 97 == 0;
        // Braced initialisers are evaluated left to right, so the two random() draws here happen
        // in a fixed order. The price is 1 + (0..8999)/100.0, giving 1.00 to 90.99.
        appendRecord(t, Product{QStringLiteral("LFXS-%1").arg(240000000000LL + p),
                                QStringLiteral("分类%1").arg(p % size.productCategories),
                                QStringLiteral("商品%1").arg(p), numberText(1 + random() % 9000 / 100.0),
                                TextForms::flagText(unlimited), TextForms::flagText(p % 13 == 0),
                                unlimited ? QStringLiteral("*999999*") : QString::number(100000 + random() % 1000),
                                p % 5 == 0 ? QStringLiteral("进口") : QString()});
    }
    t.Open(Tables::kCustomerCategories, db);
    for (int c = 0; c < size.customerCategories; ++c)
        appendPlainRecord(t, {QStringLiteral("客户分类%1").arg(c)});
    t.Open(Tables::kCustomers, db);
    // Odd-numbered customers get the true flag. A phone is 138 followed by 10000000 + c, so
    // customer 7 gets 13810000007.
    for (int c = 0; c < size.customers; ++c)
        appendRecord(t, Customer{QStringLiteral("客户%1").arg(c),
                                 QStringLiteral("客户分类%1").arg(c % size.customerCategories),
                                 TextForms::flagText(c % 2 == 1), QStringLiteral("138%1").arg(10000000 + c),
                                 QStringLiteral("地址%1").arg(c), QStringLiteral("1000000"), QStringLiteral("1000000"),
                                 QString()});
    // Dates are OLE day numbers counted from 2022-01-01. Records are spread evenly over 1095 days;
    // 20,000 top-ups step about 0.055 days apart.
    const double start = OleDate::fromQDateTime(QDateTime(QDate(2022, 1, 1), QTime()));
    t.Open(Tables::kTopUps, db);
    for (int i = 0; i < size.topUps; ++i)
        appendRecord(t, TopUp{TextForms::dateText(start + i * 1095.0 / size.topUps),
                              QStringLiteral("客户%1").arg((random() % (size.customers / 2)) * 2 + 1),
                              QStringLiteral("500"), QStringLiteral("现金")});
    t.Open(Tables::kSales, db);
    const QString methods[] = {QStringLiteral("已结"), QStringLiteral("记账"), QStringLiteral("代扣")};
    for (int i = 0; i < size.sales; ++i) {
        const int product = static_cast<int>(random() % size.products);
        // The sale price comes from the place, not from the product's stored price. Place 12345
        // gives 12345 % 9000 = 3345, so the price is 34.45.
        const double price = 1 + product % 9000 / 100.0;
        const int quantity = 1 + static_cast<int>(random() % 5);
        appendRecord(t, SaleRecord{TextForms::dateText(start + i * 1095.0 / size.sales),
                                   QStringLiteral("客户%1").arg(random() % size.customers),
                                   QStringLiteral("LFXS-%1").arg(240000000000LL + product),
                                   QStringLiteral("商品%1").arg(product), numberText(price), QString::number(quantity),
                                   numberText(price * quantity),
                                   random() % 10 == 0 ? QStringLiteral("送货上门") : QString(), methods[random() % 3]});
    }
    // The cursor is closed before the commit.
    t.Close();
    return transaction.commit();
}

bool GenerateGoodsIn(ShopStore& store) {
    // The ledger is read before the transaction opens. Its numbers list supplies every product
    // used below.
    const Reports::Ledger ledger = Reports::ReadLedger(store);
    TransactionGuard transaction(store.db);
    if (!transaction.began())
        return false;
    // Numbers are LFXS-<240000000000 + the product's place>; a product's price is 1 + place % 9000 / 100.
    auto placeOf = [](const QString& number) { return number.mid(5).toLongLong() - 240000000000LL; };
    // Places divisible by 11 have no cost. Any other place costs 70% of its price: place 12 gives
    // 1.12 × 0.7 = 0.784.
    auto costOf = [&](const QString& number) -> std::optional<double> {
        const qint64 place = placeOf(number);
        if (place % 11 == 0)
            return std::nullopt;
        return (1 + place % 9000 / 100.0) * 0.7;
    };
    std::mt19937 random(20261213);
    for (int s = 0; s < 20; ++s) {
        Supplier supplier{0, QStringLiteral("供应商%1").arg(s), {}, {}, {}, {}, false};
        if (!store.purchases.AddSupplier(supplier))
            return false;
    }
    const QDate first(2022, 1, 1);
    for (int d = 0; d < 1500; ++d) {
        // Integer division maps 1500 deliveries onto 1095 days, so some days get two. d = 1 maps
        // to day 0 and d = 2 to day 1.
        const QString date = first.addDays(d * 1095 / 1500).toString(Qt::ISODate);
        Purchase delivery;
        delivery.kind = QStringLiteral("进货");
        delivery.supplierId = 1 + qint64(random() % 20);
        delivery.date = date;
        delivery.savedAt = date + QStringLiteral(" 09:00:00");
        delivery.onCredit = d % 3 == 0;
        for (int l = 0; l < 20; ++l) {
            PurchaseLine line;
            line.lineNo = l + 1;
            line.number = ledger.numbers[qsizetype(random() % ledger.numbers.size())];
            line.name = QStringLiteral("商品%1").arg(placeOf(line.number));
            line.quantity = double(1 + random() % 50);
            // A line for a product with no cost is valued at 1.0 per unit.
            line.amount = line.quantity * costOf(line.number).value_or(1.0);
            delivery.total += line.amount;
            delivery.lines.push_back(line);
        }
        // The lines are added after the purchase, using the delivery.id that AddPurchase leaves.
        if (!store.purchases.AddPurchase(delivery))
            return false;
        for (PurchaseLine& line : delivery.lines)
            if (!store.purchases.AddLine(delivery.id, line))
                return false;
    }
    // The average and last cost are both set to the same value. The third part stays empty.
    for (const QString& number : ledger.numbers)
        if (const std::optional<double> cost = costOf(number))
            if (!store.costs.SetCost(number, {cost, cost, std::nullopt}))
                return false;
    // ledger.sales and ledger.rowids run in parallel. sales[i].number is an index into
    // ledger.numbers, and every eleventh product gets an empty sale cost.
    for (size_t i = 0; i < ledger.sales.size(); ++i) {
        const QString& number = ledger.numbers[ledger.sales[i].number];
        if (!store.costs.SetSaleCost(ledger.rowids[i], {number, costOf(number)}))
            return false;
    }
    return transaction.commit();
}
