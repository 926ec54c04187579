#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "domain/shop/Records.h"

class ListControl;

namespace ProductRow {

inline const QString kSupported = QStringLiteral("支持");
inline const QString kUnsupported = QStringLiteral("不支持");

// The eight columns, with the images 0 (不支持) and 1 (支持) of column 5.
void setUpList(ListControl& list);
// Appends a warehouse row; column 0 holds serial.
int append(ListControl& list, const Product& product, const QString& serial);
// Rewrites columns 2 to 7 of a row.
void rewrite(ListControl& list, int row, const Product& product);

// Header-click modes of the product lists: text, text, text, numeric, text, numeric.
const QMap<int, int>& sortModes();

} // namespace ProductRow
