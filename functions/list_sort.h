#pragma once

#include <QString>

namespace rt {
class DataWindow;
class Window;
} // namespace rt

// What a list sorted by clicks on its column headings keeps between clicks.
struct ListSortState {
    QString is_cur_text; // the column sorted by last
    QString is_order;    // " A" or " D"; empty before the first sort
    QString is_sort;     // the criteria last given: column and direction
};

// Sorts the list by the column whose heading lies under the mouse pointer, a list
// column's heading being named after it with "_t". The direction alternates with every
// sort, whichever heading was clicked; the heading sorted by is lowered and the one
// sorted by before raised. The window's drawing is held while the list changes.
// Returns 1 when it sorted; 0 when the last click fell on a row or the pointer is on
// anything but a list column's heading.
int f_list_sort(rt::DataWindow& dw, ListSortState& state, rt::Window* window);
