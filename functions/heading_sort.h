#pragma once

#include "functions/list_sort.h"

namespace rt {
class DataWindow;
class Window;
} // namespace rt

// The heading-click sort of the report lists, whose headings are named after their
// column with "_t". A click on any object outside the rows counts as a heading click:
// the heading sorted by before is raised (border 6), the clicked one lowered (border 5),
// and the list is sorted by the column the object's name gives without its last two
// characters, in a direction that alternates with every such click, whichever object
// was clicked. An object that heads no column lowers nothing and sorts by nothing, but
// still turns the direction. The window's drawing is held while the list changes.
// Returns 1 when the last click fell on a row or the pointer is over no object (nothing
// sorted), 0 when the click was taken as a heading click.
int f_heading_sort(rt::DataWindow& dw, ListSortState& state, rt::Window* window);
