/*
 * Keeps the till's sale lines in memory and edits them as texts: quantities and amounts are read
 * with toNumber, combined as doubles and written back with numberText, so each figure stays a text
 * as SaleLine holds it. add asks placementOf where a product goes, then either appends or merges.
 * addQuantity, changeLine, removeLine and reorder act on a line index that the caller must keep
 * below size(), since none of them checks it. total and amountFits read the same lines through
 * LinesTotal.
 */
#include "domain/sales/Cart.h"

#include "util/MoneyCapitals.h"
#include "util/TextForms.h"

using TextForms::numberText;
using TextForms::toNumber;

double Cart::total() const {
    return LinesTotal(lines_);
}

Cart::Placement Cart::placementOf(const QString& number, const QString& price) const {
    for (int i = 0; i < size(); ++i) {
        if (lines_[i].number != number)
            continue;
        if (lines_[i].price == price)
            return {i, false};
        // Returning here rather than continuing means only the first line of a number is compared:
        // with lines A at 5 and A at 6, adding A at 6 gives {-1, true}.
        return {-1, true};
    }
    return {};
}

double Cart::quantityOf(const QString& number, int leaving) const {
    double quantity = 0;
    for (int i = 0; i < size(); ++i)
        if (i != leaving && lines_[i].number == number)
            quantity += toNumber(lines_[i].quantity);
    return quantity;
}

bool Cart::amountFits(double amount, int replacing) const {
    // With replacing, that line's current amount comes out first: a line of 100 edited to 120 in a
    // cart of 300 checks 200 + 120 = 320, not 420.
    const double others = replacing < 0 ? total() : total() - toNumber(lines_[replacing].amount);
    return IsAmountInRange(amount) && IsAmountInRange(others + amount);
}

int Cart::add(const SaleLine& line) {
    const int merge = placementOf(line.number, line.price).mergeLine;
    if (merge < 0) {
        lines_.push_back(line);
        return size() - 1;
    }
    SaleLine& into = lines_[merge];
    into.quantity = numberText(toNumber(into.quantity) + toNumber(line.quantity));
    into.amount = numberText(toNumber(into.amount) + toNumber(line.amount));
    into.remark = into.remark + QLatin1Char(' ') + line.remark;
    return merge;
}

void Cart::addQuantity(int index, const QString& quantity) {
    SaleLine& l = lines_[index];
    l.quantity = numberText(toNumber(l.quantity) + toNumber(quantity));
    // As a merged line of this quantity adds up: through the added amount's text.
    const QString added = numberText(toNumber(l.price) * toNumber(quantity));
    l.amount = numberText(toNumber(l.amount) + toNumber(added));
}

void Cart::changeLine(int index, const QString& price, const QString& quantity, const QString& remark) {
    SaleLine& l = lines_[index];
    l.price = price;
    l.quantity = quantity;
    l.amount = numberText(toNumber(price) * toNumber(quantity));
    l.remark = remark;
}

void Cart::removeLine(int index) {
    lines_.erase(lines_.begin() + index);
}

void Cart::reorder(const std::vector<int>& order) {
    std::vector<SaleLine> sorted;
    sorted.reserve(order.size());
    for (int from : order)
        sorted.push_back(std::move(lines_[from]));
    lines_ = std::move(sorted);
}
