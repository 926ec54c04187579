/*
 * Stores, lists and removes parked carts through store.held, and turns a parked cart back into
 * sale lines. Each write sits in a TransactionGuard and is announced under xssj_held_cart only
 * once committed. Every entry calls store.OpenFile first and answers empty, zero or false when it
 * fails. TakeBack removes the cart before it reads the catalogue, then rebuilds the lines against
 * the current products and collects each difference as a message in changes.
 */
#include "domain/sales/HeldSales.h"

#include "domain/shop/RecordLists.h"
#include "domain/shop/ShopStore.h"
#include "util/TextForms.h"

#include <QHash>

namespace HeldSales {

using TextForms::numberText;
using TextForms::toNumber;

bool Park(ShopStore& store, const QString& customer, const QString& note, const std::vector<SaleLine>& lines,
          const QString& heldAt) {
    // Park never stores an empty cart.
    if (lines.empty() || !store.OpenFile())
        return false;
    HeldCart cart{0, heldAt, customer, note, {}};
    for (const SaleLine& l : lines)
        cart.lines.push_back({l.number, l.name, l.price, l.quantity, l.amount, l.remark});
    TransactionGuard transaction(store.db);
    // The && chain runs AddCart only after the transaction began, and commit only after AddCart
    // succeeded.
    const bool done = transaction.began() && store.held.AddCart(cart) && transaction.commit();
    if (done)
        store.AnnounceChange(QStringLiteral("xssj_held_cart"));
    return done;
}

int Count(ShopStore& store) {
    return store.OpenFile() ? store.held.Count() : 0;
}

std::vector<HeldCart> List(ShopStore& store) {
    if (!store.OpenFile())
        return {};
    return store.held.Carts();
}

TakenBack TakeBack(ShopStore& store, qint64 id) {
    TakenBack taken;
    if (!store.OpenFile())
        return taken;
    TransactionGuard transaction(store.db);
    // Reading and removing share one transaction; when no cart has the id, cart is empty and
    // taken.found stays false.
    const std::optional<HeldCart> cart = transaction.began() ? store.held.Cart(id) : std::nullopt;
    if (!cart || !store.held.RemoveCart(id) || !transaction.commit())
        return taken;
    store.AnnounceChange(QStringLiteral("xssj_held_cart"));
    taken.found = true;
    taken.customer = cart->customer;
    taken.note = cart->note;
    // The products of the lines as they stand now, in one walk of the catalogue.
    QHash<QString, std::optional<Product>> products;
    for (const HeldLine& held : cart->lines)
        products.insert(held.number, std::nullopt);
    RecordLists::ScanFirstProducts(store, RecordLists::AllProductFieldsAfterNumber(),
                                   [&](const QString& number, const RecordLists::StoredFields& f) {
                                       if (const auto it = products.find(number); it != products.end())
                                           *it = RecordLists::ProductOf(number, f);
                                   });
    QHash<QString, double> wanted; // by number, over the lines
    for (const HeldLine& held : cart->lines) {
        const std::optional<Product> product = products.value(held.number);
        if (!product) {
            taken.changes << QStringLiteral("“%1”已从商品信息里删除，没有取回").arg(held.name);
            continue;
        }
        SaleLine line{held.number, product->name, held.price, held.quantity, held.amount, held.remark};
        // Prices are compared as numbers, so 5 and 5.00 count as equal; a real change takes the
        // catalogue price and recomputes the amount, while an equal price keeps the parked amount
        // text.
        if (toNumber(product->price) != toNumber(held.price)) {
            taken.changes << QStringLiteral("“%1”的单价已从 %2 改为 %3").arg(product->name, held.price, product->price);
            line.price = product->price;
            line.amount = numberText(toNumber(line.price) * toNumber(line.quantity));
        }
        taken.lines.push_back(line);
        // Summed per number because one product can stand on several lines, and stock is checked
        // against the sum.
        wanted[held.number] += toNumber(held.quantity);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const std::optional<Product> product = products.value(it.key());
        // wanted only holds numbers whose product was found above, so product always has a value
        // here.
        const Product& p = *product;
        if (p.hasUnlimitedStock() || TextForms::isFlagSet(p.negative))
            continue;
        // Lines of 3 and 4 against a stock of 5 give one message, since 5 < 7, not one per line.
        if (const double stock = toNumber(p.stock); stock < it.value())
            taken.changes
                << QStringLiteral("“%1”库存只有 %2，少于取回的 %3").arg(p.name, p.stock, numberText(it.value()));
    }
    return taken;
}

bool Remove(ShopStore& store, qint64 id) {
    if (!store.OpenFile())
        return false;
    TransactionGuard transaction(store.db);
    const bool done = transaction.began() && store.held.RemoveCart(id) && transaction.commit();
    if (done)
        store.AnnounceChange(QStringLiteral("xssj_held_cart"));
    return done;
}

// Copied into SaleLines so the total comes from the same LinesTotal that Cart::total uses.
double TotalOf(const HeldCart& cart) {
    std::vector<SaleLine> lines;
    for (const HeldLine& l : cart.lines)
        lines.push_back({l.number, l.name, l.price, l.quantity, l.amount, l.remark});
    return LinesTotal(lines);
}

} // namespace HeldSales
