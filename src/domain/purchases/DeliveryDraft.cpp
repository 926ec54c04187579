/*
 * Keeps a goods document's lines and unmatched scanned codes in two vectors, merging repeat scans
 * by product number or by code. Resolve moves an unknown code's scan count onto a product line
 * through AddOne, and DraftLines turns the lines into rows to store.
 */
#include "domain/purchases/DeliveryDraft.h"

#include <algorithm>

std::optional<double> DeliveryDraft::Line::pieceCost() const {
    if (!cost)
        return std::nullopt;
    // On a pack line the cost is a pack's, so a pack costing 24 with packSize 12 gives 2 per
    // piece.
    return packSize ? *cost / *packSize : *cost;
}

int DeliveryDraft::AddOne(const Product& product, std::optional<double> lastCost) {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].number == product.number) {
            lines_[i].count += 1;
            return int(i);
        }
    lines_.push_back({product.number, product.name, product.price, 1, std::nullopt, lastCost, std::nullopt});
    return int(lines_.size()) - 1;
}

void DeliveryDraft::AddUnknown(const QString& code) {
    for (Unknown& u : unknown_)
        if (u.code == code) {
            ++u.scans;
            return;
        }
    unknown_.push_back({code, 1});
}

int DeliveryDraft::Resolve(const QString& code, const Product& product, std::optional<double> lastCost) {
    const auto found = std::find_if(unknown_.begin(), unknown_.end(), [&](const Unknown& u) { return u.code == code; });
    // A code never recorded still counts as one scan. With 3 scans AddOne runs three times, so a
    // new line ends with count 3.
    const int scans = found == unknown_.end() ? 1 : found->scans;
    if (found != unknown_.end())
        unknown_.erase(found);
    int line = -1;
    for (int i = 0; i < scans; ++i)
        line = AddOne(product, lastCost);
    return line;
}

void DeliveryDraft::Clear() {
    lines_.clear();
    unknown_.clear();
}

std::optional<int> DeliveryDraft::FirstWithoutCost() const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].cost)
            return int(i);
    return std::nullopt;
}

double DeliveryDraft::Total() const {
    double total = 0;
    for (const Line& line : lines_)
        total += line.amount();
    return total;
}

std::vector<Purchases::DraftLine> DeliveryDraft::DraftLines() const {
    std::vector<Purchases::DraftLine> out;
    for (const Line& line : lines_) {
        Purchases::DraftLine d{line.number,  line.name,    line.pieces(), line.amount(),
                               std::nullopt, std::nullopt, line.newPrice};
        // Pack size and pack cost are stored only for a pack line. Quantity is already in pieces,
        // and amount is count × cost.
        if (line.packSize) {
            d.packSize = line.packSize;
            d.packCost = line.cost;
        }
        out.push_back(d);
    }
    return out;
}
