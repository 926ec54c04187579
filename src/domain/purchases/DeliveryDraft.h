#pragma once

#include "domain/purchases/Purchases.h"
#include "domain/shop/Records.h"

#include <QString>

#include <optional>
#include <vector>

// A goods document being entered, before it is saved: lines by scan (one
// piece more of the product each time) or by hand, by the piece or by the
// pack, and the codes scanned that no product has yet, with how many times
// each was scanned, until the operator creates those products.
class DeliveryDraft {
public:
    struct Line {
        QString number;
        QString name;
        QString salePrice;              // the product's 单价 when it was added
        double count = 0;               // pieces, or packs when packSize is set
        std::optional<double> packSize; // pieces in a pack
        std::optional<double> cost;     // a piece's cost, or a pack's when packSize is set; none until given
        std::optional<QString> newPrice;

        double pieces() const { return packSize ? count * *packSize : count; }
        double amount() const { return cost ? count * *cost : 0; }
        std::optional<double> pieceCost() const;
    };
    struct Unknown {
        QString code;
        int scans = 0;
    };

    // One more piece of the product: on the line with its number (a pack line
    // gains a pack), else a new line costed at lastCost. The line's index.
    int AddOne(const Product& product, std::optional<double> lastCost);
    void AddUnknown(const QString& code);
    // The code's product now exists: its scans become a line. The line's index.
    int Resolve(const QString& code, const Product& product, std::optional<double> lastCost);

    void SetLine(int index, const Line& line) { lines_[size_t(index)] = line; }
    void RemoveLine(int index) { lines_.erase(lines_.begin() + index); }
    void Clear();

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Unknown>& unknown() const { return unknown_; }
    // The first line with no cost given, if any.
    std::optional<int> FirstWithoutCost() const;
    double Total() const;

    // The lines as the document stores them.
    std::vector<Purchases::DraftLine> DraftLines() const;

private:
    std::vector<Line> lines_;
    std::vector<Unknown> unknown_;
};
