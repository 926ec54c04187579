// Goods in and out, without a window: the moving average cost, what a
// delivery, a return to the supplier and a reversal do to stock, cost and what
// is owed, the cost kept with each sales record, and that a refused document
// stores nothing.

#include "support/RawSqlite.h"
#include "support/StoreFixture.h"

#include "domain/purchases/Purchases.h"
#include "domain/purchases/Suppliers.h"
#include "domain/sales/Returns.h"
#include "domain/sales/SalesLedger.h"
#include "domain/stock/Costs.h"
#include "domain/stock/ProductCatalogue.h"
#include "domain/stock/StockLedger.h"
#include "util/TextForms.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using Purchases::Draft;
using Purchases::DraftLine;
using Purchases::Result;

namespace {

// These are the same day in two forms: the sales form used by checkouts and returns, and the
// dashed form used by purchase documents and payments.
const QString kSaleDate = QStringLiteral("2024年3月1日");
const QString kDay = QStringLiteral("2024-03-01");

// Every product costs 5. The sixth field, taken from negative, decides whether stock may go below
// zero: with "真", returnToSupplier saves a return beyond the stock.
Product product(const QString& number, const QString& stock, const QString& negative = QStringLiteral("假")) {
    return {number,
            QStringLiteral("水果"),
            QStringLiteral("品") + number,
            QStringLiteral("5"),
            QStringLiteral("假"),
            negative,
            stock,
            QString()};
}

// The amount is 5 times the quantity through TextForms, so "8" gives "40".
Sale saleOf(const QString& number, const QString& quantity) {
    const QString amount = TextForms::numberText(5 * TextForms::toNumber(quantity));
    return {kSaleDate,
            QStringLiteral("李四"),
            QStringLiteral("已结"),
            {{number, QStringLiteral("品") + number, QStringLiteral("5"), quantity, amount, QString()}}};
}

// A quantity and its whole amount, so line("B2", 24, 60) costs 2.5 a piece.
DraftLine line(const QString& number, double quantity, double amount) {
    return {number, QStringLiteral("品") + number, quantity, amount, std::nullopt, std::nullopt, std::nullopt};
}

// A test shop: products A1 (stock 10) and B2 (stock 0), one supplier.
struct Shop {
    // fixture is declared before store, so it is built before the store reference binds to it.
    StoreFixture fixture;
    ShopStore& store = fixture.store;
    // This is set in the constructor from the id Suppliers::Add fills in.
    qint64 supplier = 0;

    // A1 starts with ten pieces of unknown cost and B2 starts empty.
    Shop() {
        ProductCatalogue::Add(store, product("A1", "10"));
        ProductCatalogue::Add(store, product("B2", "0"));
        Supplier s{0, QStringLiteral("光明批发"), QStringLiteral("王"), QStringLiteral("123"), {}, {}, false};
        Suppliers::Add(store, s);
        supplier = s.id;
    }

    // Dated kDay. It is paid now and is a delivery unless told otherwise.
    Result deliver(std::vector<DraftLine> lines, bool onCredit = false,
                   const QString& kind = Purchases::Kind::kDelivery) {
        Draft draft;
        draft.kind = kind;
        draft.supplierId = supplier;
        draft.date = kDay;
        draft.onCredit = onCredit;
        draft.lines = std::move(lines);
        return Purchases::Save(store, draft);
    }

    // This dereferences Find's result, so it is only used for products that exist.
    QString stock(const QString& number) { return ProductCatalogue::Find(store, number)->stock; }
    // The store file is opened before its costs are read directly. A product with no cost gives an
    // empty ProductCost, which figure shows as unknown.
    ProductCost cost(const QString& number) {
        store.OpenFile();
        return store.costs.Cost(number).value_or(ProductCost{});
    }
    double owed() { return Suppliers::OwedTo(store, supplier); }
    // Purchase documents are counted with raw SQL on the database file, not through the store.
    int documents() {
        return RawSqlite::rows(fixture.databasePath(), "SELECT count(*) FROM xssj_purchase")[0][0].toInt();
    }
};

// Costs are compared as text, so 3.0 reads as "3" and a missing value reads as "未知".
QString figure(std::optional<double> v) {
    return v ? TextForms::numberText(*v) : QStringLiteral("未知");
}

} // namespace

class TestPurchases : public QObject {
    Q_OBJECT

private slots:
    void movingAverage_data() {
        QTest::addColumn<QString>("average"); // before ("未知": none)
        QTest::addColumn<QString>("stock");   // before ("-": unlimited)
        QTest::addColumn<double>("quantity"); // signed: below zero goes back to the supplier
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("last");
        // With no average before, the goods set both figures: 8 for 4 is 2.
        QTest::newRow("the first goods set it") << "未知"
                                                << "10" << 4.0 << 8.0 << "2"
                                                << "2";
        // 10 pieces at 2 make 20, plus 40 for 10 more makes 60 over 20, which is 3. The last cost
        // is this delivery's 40 / 10 = 4.
        QTest::newRow("weighted by the stock") << "2"
                                               << "10" << 10.0 << 40.0 << "3"
                                               << "4";
        // With no stock before, with stock below zero, and with unlimited stock alike, the old
        // average is dropped for the delivery's 25 / 5 = 5.
        QTest::newRow("no stock before: their cost") << "2"
                                                     << "0" << 5.0 << 25.0 << "5"
                                                     << "5";
        QTest::newRow("stock below zero: their cost") << "2"
                                                      << "-3" << 5.0 << 25.0 << "5"
                                                      << "5";
        QTest::newRow("unlimited stock: their cost") << "2"
                                                     << "-" << 5.0 << 25.0 << "5"
                                                     << "5";
        // 24 pieces for 60 is 2.5 each, the same as 12 for 30.
        QTest::newRow("a pack of 12 for 30") << "未知"
                                             << "0" << 24.0 << 60.0 << "2.5"
                                             << "2.5";
        // 20 at 3 is 60. Less 10 returned for 40 leaves 20 over 10, which is 2. A return leaves
        // the last cost at 4.
        QTest::newRow("back to the supplier, some left") << "3"
                                                         << "20" << -10.0 << -40.0 << "2"
                                                         << "4";
        // Nothing is left to divide by, so the average stays 3.
        QTest::newRow("back to the supplier, none left") << "3"
                                                         << "10" << -10.0 << -40.0 << "3"
                                                         << "4";
        // A return cannot set an unknown average, and the last cost stays 4.
        QTest::newRow("back with no cost known") << "未知"
                                                 << "10" << -2.0 << -8.0 << "未知"
                                                 << "4";
    }
    void movingAverage() {
        QFETCH(QString, average);
        QFETCH(QString, stock);
        QFETCH(double, quantity);
        QFETCH(double, amount);
        QFETCH(QString, after);
        QFETCH(QString, last);
        ProductCost before;
        if (average != QStringLiteral("未知"))
            before.average = average.toDouble();
        // Every row starts with a last cost of 4. Only a delivery with no known average resets it,
        // so that delivery sets both figures alone.
        before.last = 4;
        if (average == QStringLiteral("未知") && quantity > 0)
            before.last.reset();
        // "-" becomes no stock figure at all, which After treats as unlimited stock.
        const std::optional<double> stockBefore =
            stock == QStringLiteral("-") ? std::nullopt : std::optional<double>(stock.toDouble());
        // After works only from the cost and stock before and the signed quantity and amount. No
        // store is involved.
        const ProductCost now = Costs::After(before, stockBefore, quantity, amount);
        QCOMPARE(figure(now.average), after);
        QCOMPARE(figure(now.last), last);
    }

    // A delivery raises the stock through the ledger, sets the cost and, on credit, what is owed.
    void deliveryRaisesStockCostAndOwed_data() {
        QTest::addColumn<bool>("onCredit");
        QTest::addColumn<double>("owed");
        // On credit, the document's whole total is owed: 30 + 6 = 36.
        QTest::newRow("on credit") << true << 36.0;
        QTest::newRow("paid now") << false << 0.0;
    }
    void deliveryRaisesStockCostAndOwed() {
        QFETCH(bool, onCredit);
        QFETCH(double, owed);
        Shop shop;
        const Result saved = shop.deliver({line("A1", 10, 30), line("B2", 2, 6)}, onCredit);
        QCOMPARE(saved.outcome, Result::Saved);
        // This is the first document in a fresh store, numbered with the delivery prefix. Returns
        // use "TH", as checked in returnToSupplier.
        QCOMPARE(Purchases::DocumentNumber(saved.stored), QStringLiteral("JH000001"));
        QCOMPARE(saved.stored.total, 36.0);
        // 10 before plus 10 delivered.
        QCOMPARE(shop.stock("A1"), QStringLiteral("20"));
        QCOMPARE(shop.stock("B2"), QStringLiteral("2"));
        // A1 had 10 pieces of unknown cost: the average is the delivery's.
        QCOMPARE(figure(shop.cost("A1").average), QStringLiteral("3"));
        QCOMPARE(figure(shop.cost("A1").last), QStringLiteral("3"));
        QCOMPARE(shop.owed(), owed);
        shop.store.OpenFile();
        // The document's last stock move for A1 is the delivery of 10. The stored line keeps that
        // move's id in moveId.
        const std::vector<StockMove> moves = StockLedger::MovesOf(shop.store, "A1");
        QCOMPARE(moves.back().reason, QStringLiteral("进货"));
        QCOMPARE(figure(moves.back().change), QStringLiteral("10"));
        QCOMPARE(saved.stored.lines[0].moveId, std::optional<qint64>(moves.back().id));
        verifyLedgerAddsUp(shop.store);
    }

    void packLineKeepsBothForms() {
        Shop shop;
        DraftLine pack = line("B2", 24, 60);
        // Pack size and pack cost are kept beside the per-piece amount, and the unit cost still
        // comes from 60 / 24 = 2.5.
        pack.packSize = 12;
        pack.packCost = 30;
        QCOMPARE(shop.deliver({pack}).outcome, Result::Saved);
        shop.store.OpenFile();
        // The first document saved in a fresh store has id 1.
        const Purchase stored = *shop.store.purchases.PurchaseById(1);
        QCOMPARE(stored.lines[0].packSize, std::optional<double>(12));
        QCOMPARE(stored.lines[0].packCost, std::optional<double>(30));
        QCOMPARE(stored.lines[0].unitCost(), 2.5);
        QCOMPARE(figure(shop.cost("B2").average), QStringLiteral("2.5"));
    }

    void refusedDocumentStoresNothing_data() {
        QTest::addColumn<std::vector<DraftLine>>("lines");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("line");
        const double inf = std::numeric_limits<double>::infinity();
        // A line of -1 means the refusal is about the whole document. Otherwise it is the
        // zero-based index of the refused line.
        QTest::newRow("no lines") << std::vector<DraftLine>{} << int(Result::NoLines) << -1;
        QTest::newRow("unknown product on the second line")
            << std::vector<DraftLine>{line("A1", 1, 1), line("ZZ", 1, 1)} << int(Result::UnknownProduct) << 1;
        QTest::newRow("no quantity") << std::vector<DraftLine>{line("A1", 0, 1)} << int(Result::BadLine) << 0;
        QTest::newRow("a negative cost") << std::vector<DraftLine>{line("A1", 1, -1)} << int(Result::BadLine) << 0;
        QTest::newRow("an infinite quantity")
            << std::vector<DraftLine>{line("A1", inf, 1)} << int(Result::BadLine) << 0;
        QTest::newRow("NaN cost") << std::vector<DraftLine>{line("A1", 1, std::nan(""))} << int(Result::BadLine) << 0;
        // A quantity of 1e13 is refused on its own line. The next row's 9999999999999 passes that
        // check and is refused only because A1's 10 in stock would take the total past the largest
        // amount.
        QTest::newRow("beyond the largest amount")
            << std::vector<DraftLine>{line("A1", 1e13, 1)} << int(Result::BadLine) << 0;
        QTest::newRow("stock would pass the largest amount")
            << std::vector<DraftLine>{line("A1", 9999999999999.0, 1)} << int(Result::BeyondLargestAmount) << -1;
        // A price that is not a number is refused at its line before anything is stored.
        DraftLine price = line("A1", 1, 1);
        price.newPrice = QStringLiteral("abc");
        QTest::newRow("a sale price that is no number") << std::vector<DraftLine>{price} << int(Result::BadPrice) << 0;
    }
    // Each refused draft is saved on credit, so a partly stored document would show as stock, a
    // document, something owed, a cost, a stock move or a changed price.
    void refusedDocumentStoresNothing() {
        QFETCH(std::vector<DraftLine>, lines);
        QFETCH(int, outcome);
        QFETCH(int, line);
        Shop shop;
        // Moves are counted after the shop is set up, so only moves written by the refused
        // document could change the count.
        const QString before =
            RawSqlite::rows(shop.fixture.databasePath(), "SELECT count(*) FROM xssj_stock_move")[0][0];
        const Result result = shop.deliver(lines, true);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.line, line);
        QCOMPARE(shop.stock("A1"), QStringLiteral("10"));
        QCOMPARE(shop.documents(), 0);
        QCOMPARE(shop.owed(), 0.0);
        QVERIFY(!shop.cost("A1").average);
        QCOMPARE(RawSqlite::rows(shop.fixture.databasePath(), "SELECT count(*) FROM xssj_stock_move")[0][0], before);
        QCOMPARE(ProductCatalogue::Find(shop.store, "A1")->price, QStringLiteral("5"));
    }

    void salePriceChangedFromTheLine() {
        Shop shop;
        DraftLine priced = line("A1", 1, 3);
        // The new price is stored exactly as typed, trailing zero included, and the goods still
        // come in.
        priced.newPrice = QStringLiteral("6.50");
        QCOMPARE(shop.deliver({priced}).outcome, Result::Saved);
        QCOMPARE(ProductCatalogue::Find(shop.store, "A1")->price, QStringLiteral("6.50"));
        QCOMPARE(shop.stock("A1"), QStringLiteral("11"));
    }

    // A return to the supplier lowers the stock and what is owed, and is refused beyond the stock.
    void returnToSupplier_data() {
        QTest::addColumn<QString>("negative");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<double>("owed");
        // 10 of unknown cost, then 10 delivered for 40 on credit; returned at 3 a piece.
        QTest::newRow("within the stock") << "假" << 5.0 << int(Result::Saved) << "15" << 25.0;
        // 20 back at 3 is 60, more than the 40 owed, so what is owed goes to −20.
        QTest::newRow("all of it") << "假" << 20.0 << int(Result::Saved) << "0" << -20.0;
        // 21 is more than the 20 in stock, and nothing changes.
        QTest::newRow("beyond the stock") << "假" << 21.0 << int(Result::BeyondStock) << "20" << 40.0;
        // With "真", the return goes through: 20 − 21 = −1 in stock and 40 − 63 = −23 owed.
        QTest::newRow("beyond, sold below zero") << "真" << 21.0 << int(Result::Saved) << "-1" << -23.0;
    }
    void returnToSupplier() {
        QFETCH(QString, negative);
        QFETCH(double, quantity);
        QFETCH(int, outcome);
        QFETCH(QString, stock);
        QFETCH(double, owed);
        Shop shop;
        // A separate product is added so that its negative flag can come from the row.
        ProductCatalogue::Add(shop.store, product("N9", "10", negative));
        QCOMPARE(shop.deliver({line("N9", 10, 40)}, true).outcome, Result::Saved);
        const Result back = shop.deliver({line("N9", quantity, quantity * 3)}, true, Purchases::Kind::kReturn);
        QCOMPARE(int(back.outcome), outcome);
        QCOMPARE(shop.stock("N9"), stock);
        QCOMPARE(shop.owed(), owed);
        if (back.outcome == Result::Saved) {
            // A saved return to the supplier is numbered with "TH" and writes its own reason on
            // the stock move.
            QCOMPARE(Purchases::DocumentNumber(back.stored).left(2), QStringLiteral("TH"));
            shop.store.OpenFile();
            QCOMPARE(StockLedger::MovesOf(shop.store, "N9").back().reason, QStringLiteral("进货退货"));
        }
        verifyLedgerAddsUp(shop.store);
    }

    // A reversal undoes the document: the stock, the costs (exactly, when
    // nothing changed them since) and what it put on credit.
    void reversalUndoesTheDocument_data() {
        QTest::addColumn<bool>("laterDelivery");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("last");
        // Reversing the only later document puts the costs back to those of the first delivery of
        // 10 for 20: 2 and 2.
        QTest::newRow("nothing since: costs put back") << false << "2"
                                                       << "2";
        // 10 at 2, +10 at 4 (3 over 20), +10 at 6 (4 over 30); less 10 at 4: 4 over 20, the last still 6.
        QTest::newRow("a later delivery: taken off by the formula") << true << "4"
                                                                    << "6";
    }
    void reversalUndoesTheDocument() {
        QFETCH(bool, laterDelivery);
        QFETCH(QString, average);
        QFETCH(QString, last);
        Shop shop;
        QCOMPARE(shop.deliver({line("B2", 10, 20)}).outcome, Result::Saved); // stock 10, avg 2
        const Result twice = shop.deliver({line("B2", 10, 40)}, true);       // stock 20, avg 3
        QCOMPARE(twice.outcome, Result::Saved);
        if (laterDelivery)
            QCOMPARE(shop.deliver({line("B2", 10, 60)}).outcome, Result::Saved); // stock 30, avg 4
        // Only the second document was on credit, so 40 is owed.
        QCOMPARE(shop.owed(), 40.0);
        const Result reversed = Purchases::Reverse(shop.store, twice.stored.id, kDay);
        QCOMPARE(reversed.outcome, Result::Saved);
        // The reversal is a document of its own. It points at the one it reverses and runs in
        // direction −1.
        QCOMPARE(reversed.stored.reversesId, std::optional<qint64>(twice.stored.id));
        QCOMPARE(reversed.stored.direction, -1);
        QCOMPARE(shop.stock("B2"), laterDelivery ? QStringLiteral("20") : QStringLiteral("10"));
        QCOMPARE(figure(shop.cost("B2").average), average);
        QCOMPARE(figure(shop.cost("B2").last), last);
        // The 40 put on credit is taken off again.
        QCOMPARE(shop.owed(), 0.0);
        shop.store.OpenFile();
        QCOMPARE(StockLedger::MovesOf(shop.store, "B2").back().reason, QStringLiteral("冲销"));
        // These checks run after the successful reversal. A document cannot be reversed twice, a
        // reversal cannot be reversed, and an unknown id is not found.
        QCOMPARE(Purchases::Reverse(shop.store, twice.stored.id, kDay).outcome, Result::AlreadyReversed);
        QCOMPARE(Purchases::Reverse(shop.store, reversed.stored.id, kDay).outcome, Result::NotReversible);
        QCOMPARE(Purchases::Reverse(shop.store, 99, kDay).outcome, Result::NotFound);
        verifyLedgerAddsUp(shop.store);
    }

    void reversalMayTakeTheStockBelowZero() {
        Shop shop;
        // 10 come in, 8 are sold and 2 are left. B2 may not go below zero, yet reversing the 10
        // takes it to −8. A return to the supplier beyond the stock would be refused instead.
        const Result wrong = shop.deliver({line("B2", 10, 10)});
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("B2", "8")).outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(Purchases::Reverse(shop.store, wrong.stored.id, kDay).outcome, Result::Saved);
        QCOMPARE(shop.stock("B2"), QStringLiteral("-8"));
    }

    // Each sales record keeps the average as it stood; a return takes back its record's cost.
    void saleAndReturnKeepTheirCost() {
        Shop shop;
        // A1's ten pieces have no cost yet, so this first record's cost is unknown. 9 are left.
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "1")).outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(shop.deliver({line("A1", 9, 36)}).outcome, Result::Saved); // stock 18, avg 4 (the 9 before unknown)
        // Two are sold at the average of 4, which leaves 16.
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "2")).outcome, SalesLedger::CheckoutResult::Done);
        QCOMPARE(shop.deliver({line("A1", 16, 112)}).outcome, Result::Saved); // (16×4 + 112) / 32 = 5.5
        QCOMPARE(figure(shop.cost("A1").average), QStringLiteral("5.5"));
        // Rebuilding the same sale finds the second checkout's record. One piece of it comes back
        // as a third record at that record's cost.
        const SaleRecord sold = saleOf("A1", "2").records().front();
        QCOMPARE(Returns::TakeBack(shop.store, sold, 1, kSaleDate).outcome, Returns::Result::Done);
        QCOMPARE(SalesLedger::Checkout(shop.store, saleOf("A1", "1")).outcome, SalesLedger::CheckoutResult::Done);
        // rowid, number, unit cost: unknown before any goods, 4 at the second sale,
        // the return at its record's 4 (not today's 5.5), the last sale at 5.5.
        QCOMPARE(RawSqlite::rows(shop.fixture.databasePath(),
                                 "SELECT sale_rowid, product_number, coalesce(unit_cost, '未知') FROM xssj_sale_cost "
                                 "ORDER BY sale_rowid"),
                 (QList<QStringList>{{"1", "A1", "未知"}, {"2", "A1", "4.0"}, {"3", "A1", "4.0"}, {"4", "A1", "5.5"}}));
        // A deleted record's cost goes with it.
        QVERIFY(SalesLedger::DeleteRecord(shop.store, sold));
        // The deleted record's row is gone from the cost table.
        QCOMPARE(
            RawSqlite::rows(shop.fixture.databasePath(), "SELECT count(*) FROM xssj_sale_cost WHERE sale_rowid = 2"),
            QList<QStringList>{{"0"}});
    }

    void suppliersAndPayments() {
        Shop shop;
        // The name differs only by surrounding spaces, so it counts as the existing supplier.
        Supplier same{0, QStringLiteral(" 光明批发 "), {}, {}, {}, {}, false};
        QCOMPARE(Suppliers::Add(shop.store, same), Suppliers::Outcome::Duplicate);
        // A name of only a full-width space counts as empty.
        Supplier blank{0, QStringLiteral("　"), {}, {}, {}, {}, false};
        QCOMPARE(Suppliers::Add(shop.store, blank), Suppliers::Outcome::EmptyName);
        Supplier other{0, QStringLiteral("东风"), {}, {}, {}, {}, false};
        QCOMPARE(Suppliers::Add(shop.store, other), Suppliers::Outcome::Done);
        // A supplier with no documents can be deleted.
        QCOMPARE(Suppliers::Delete(shop.store, other.id), Suppliers::Outcome::Done);

        QCOMPARE(shop.deliver({line("A1", 10, 100)}, true).outcome, Result::Saved);
        // Once a supplier has a document, it cannot be deleted, only hidden. Hidden suppliers are
        // listed only when List is asked to include them.
        QCOMPARE(Suppliers::Delete(shop.store, shop.supplier), Suppliers::Outcome::HasDocuments);
        QCOMPARE(Suppliers::SetHidden(shop.store, shop.supplier, true), Suppliers::Outcome::Done);
        QCOMPARE(Suppliers::List(shop.store, false).size(), size_t(0));
        QCOMPARE(Suppliers::List(shop.store, true).size(), size_t(1));

        // Zero, negative, infinite and too-large amounts are all refused, and none of them is
        // stored, as the single payment below confirms.
        for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(), 1e14}) {
            SupplierPayment refused{0, shop.supplier, kDay, {}, bad, {}};
            QCOMPARE(Suppliers::Pay(shop.store, refused), Suppliers::Outcome::BadAmount);
        }
        SupplierPayment paid{0, shop.supplier, kDay, {}, 30, QStringLiteral("现金")};
        // 100 owed less 30 paid.
        QCOMPARE(Suppliers::Pay(shop.store, paid), Suppliers::Outcome::Done);
        QCOMPARE(shop.owed(), 70.0);
        // Returning 5 for 20 on credit lowers what is owed from 70 to 50.
        QCOMPARE(shop.deliver({line("A1", 5, 20)}, true, Purchases::Kind::kReturn).outcome, Result::Saved);
        QCOMPARE(shop.owed(), 50.0);
        QCOMPARE(Suppliers::PaymentsOf(shop.store, shop.supplier).size(), size_t(1));
    }

    // Two processes saving deliveries of one product at once: every one lands in the stock.
    void twoProcessesDeliverTheSameProduct() {
        Shop shop;
        // The store's own connection is closed before the two processes open the same database
        // file.
        shop.store.CloseAll();
        QTemporaryDir signal;
        // Both racers wait for this file to appear. Creating it starts them together.
        const QString go = signal.filePath(QStringLiteral("go"));
        QProcess racers[2];
        for (QProcess& racer : racers) {
            // The racer program's path is fixed when the test is built. Each racer gets the
            // database, the signal file, the supplier and a count of 5.
            racer.start(QStringLiteral(XSSJ_DELIVERY_RACER),
                        {shop.fixture.databasePath(), go, QString::number(shop.supplier), QStringLiteral("5")});
            // Each racer must print "ready" within 20 seconds, so both are waiting before the
            // signal file is created.
            QVERIFY(racer.waitForReadyRead(20000));
            QCOMPARE(racer.readLine().trimmed(), QByteArray("ready"));
        }
        QFile(go).open(QIODevice::WriteOnly);
        for (QProcess& racer : racers) {
            QVERIFY(racer.waitForFinished(60000));
            // Each racer must finish and report all 5 of its documents saved.
            QCOMPARE(racer.readAll().trimmed(), QByteArray("5"));
        }
        // The totals hold only if no save was lost: ten documents, 100 pieces on top of A1's 10,
        // 200 owed, and an average of 2.
        QCOMPARE(shop.stock("A1"), QStringLiteral("110"));
        QCOMPARE(shop.documents(), 10);
        QCOMPARE(shop.owed(), 200.0);
        QCOMPARE(figure(shop.cost("A1").average), QStringLiteral("2"));
        verifyLedgerAddsUp(shop.store);
    }
};

QTEST_GUILESS_MAIN(TestPurchases)
#include "tst_purchases.moc"
