#pragma once

#include <QMap>

#include <functional>
#include <vector>

class ListControl;

// Sorts the list's rows by one column in the given mode (0 numeric, 1 text,
// 2 date); the selected row stays selected and in view, images stay with the
// row positions. Returns the milliseconds it took.
// appliedOrder, when given, receives the former row of each row.
qint64 SortListByColumn(ListControl& list, int column, int mode, bool caseSensitive = true, bool ascending = true,
                        std::vector<int>* appliedOrder = nullptr);

// Rewrites column 0 ("序号") with 1, 2, 3 … from the top.
void RenumberRows(ListControl& list);

// The header-click handling the lists share: sorts when the column has a
// mode, then renumbers in any case. sorted, when given, is told the former
// row of each row after a sort (a list that shows data kept elsewhere puts
// that data in the same order).
void SortOnHeaderClick(ListControl& list, int column, const QMap<int, int>& modes,
                       const std::function<void(const std::vector<int>&)>& sorted = {});
