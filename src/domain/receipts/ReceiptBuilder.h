#pragma once

#include "domain/receipts/Receipt.h"

#include <vector>

namespace Receipt {

// Lays out lines across a receipt's columns: centred, left, right, a label
// and its value on one line, a rule.
class Builder {
public:
    explicit Builder(int columns) : columns_(columns) {}

    void centred(const QString& text, Line::Style style = Line::Plain) {
        for (const QString& piece : Wrap(text, columns_))
            lines_.push_back({QString((columns_ - Width(piece)) / 2, QLatin1Char(' ')) + piece, style});
    }
    void left(const QString& text) {
        for (const QString& piece : Wrap(text, columns_))
            lines_.push_back({piece});
    }
    void right(const QString& text) {
        for (const QString& piece : Wrap(text, columns_))
            lines_.push_back({QString(columns_ - Width(piece), QLatin1Char(' ')) + piece});
    }
    // A label on the left and its value on the right, on one line when both fit.
    void labelled(const QString& label, const QString& value) {
        const int gap = columns_ - Width(label) - Width(value);
        if (gap < 1) {
            left(label);
            right(value);
            return;
        }
        lines_.push_back({label + QString(gap, QLatin1Char(' ')) + value});
    }
    // "quantity × price = amount" aligned right; too wide, the amount goes on a line of its own.
    void item(const QString& product, const QString& equalsAmount) {
        const QString whole = product + QLatin1Char(' ') + equalsAmount;
        if (Width(whole) <= columns_) {
            right(whole);
            return;
        }
        right(product);
        right(equalsAmount);
    }
    void rule() { lines_.push_back({QString(columns_, QLatin1Char('-'))}); }

    std::vector<Line> lines() && { return std::move(lines_); }

private:
    const int columns_;
    std::vector<Line> lines_;
};

} // namespace Receipt
