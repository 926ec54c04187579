#pragma once

#include "domain/receipts/Receipt.h"

#include <QByteArray>

// A receipt as the bytes a receipt printer takes (ESC/POS, text in GB18030):
// reset, Chinese characters on, the lines (the shop's name bold and double
// height, headings bold), a few lines fed, the cash drawer opened when asked,
// and the paper cut.
namespace EscPos {

// A line's text as the printer takes it. A character outside code page 936
// (an emoji, CJK Extension B) would go out as four GB18030 bytes, wider than
// the receipt's layout counted it: it prints as question marks of the width
// the layout gave it.
QByteArray Printed(const QString& text);

QByteArray Encode(const std::vector<Receipt::Line>& lines, bool kickDrawer);

} // namespace EscPos
