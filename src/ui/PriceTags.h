#pragma once

#include "Prompter.h"

#include <QString>

#include <vector>

// Price tags (价签) for a label printer, one tag a page: the product's name,
// its price, its number as a barcode that scans back to it, and the number.
namespace PriceTags {

struct Tag {
    QString number;
    QString name;
    QString price;
};

// The label sizes offered, in millimetres.
struct Size {
    QString name;
    double widthMm;
    double heightMm;
};
const std::vector<Size>& Sizes();

PrintJob Job(const std::vector<Tag>& tags, const Size& size);

} // namespace PriceTags
