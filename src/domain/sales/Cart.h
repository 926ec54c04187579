#pragma once

#include "domain/shop/Records.h"

#include <vector>

// The lines of one sale before checkout. It lives only in memory: nothing is
// stored until checkout turns it into a Sale.
class Cart {
public:
    const std::vector<SaleLine>& lines() const { return lines_; }
    const SaleLine& line(int index) const { return lines_[index]; }
    int size() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }

    // The exact sum of the line amounts, as checkout charges it.
    double total() const;

    // Where a product at a price goes: the first line with the same number
    // decides. The same price text merges into it; another price makes a new
    // line (priceDiffers), even when a later line has the price.
    struct Placement {
        int mergeLine = -1;
        bool priceDiffers = false;
    };
    Placement placementOf(const QString& number, const QString& price) const;

    // The quantity the lines of a product take, but for one line (-1: none left out).
    double quantityOf(const QString& number, int leaving = -1) const;

    // Whether a line of this amount, and the cart total with it, stay within
    // the largest amount; replacing names the line whose amount it replaces.
    bool amountFits(double amount, int replacing = -1) const;

    // Adds the line where placementOf puts it: merged (quantities and amounts
    // added through their texts, remarks joined with a space) or appended.
    // Returns the index of the line that holds it.
    int add(const SaleLine& line);
    // Adds quantity to a line, the amount at the line's price; the remark stays.
    void addQuantity(int index, const QString& quantity);
    // A line edited: new price, quantity and remark; the amount follows.
    void changeLine(int index, const QString& price, const QString& quantity, const QString& remark);
    void removeLine(int index);
    void clear() { lines_.clear(); }
    // Puts the lines in a new order: order[i] is the index of the line that becomes line i.
    void reorder(const std::vector<int>& order);

private:
    std::vector<SaleLine> lines_;
};
