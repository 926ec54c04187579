#pragma once

#include "Receipt.h"

#include <QByteArray>

// A receipt as the bytes a receipt printer takes (ESC/POS, text in GB18030):
// reset, Chinese characters on, the lines (the shop's name bold and double
// height, headings bold), a few lines fed, the cash drawer opened when asked,
// and the paper cut.
namespace EscPos {

QByteArray Encode(const std::vector<Receipt::Line>& lines, bool kickDrawer);

} // namespace EscPos
