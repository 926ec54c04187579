#pragma once

#include <QString>

// The text of a list's serial number n (1, 2, 3 …), made once and shared by
// every row that shows it, so numbering or renumbering a long list makes no
// new texts. For the window's thread only.
const QString& SerialText(int n);
