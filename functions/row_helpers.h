#pragma once

namespace rt {
class DataWindow;
}

// Shows a chosen row: current, the only one selected, scrolled into view, the cursor
// in `fi_column` when above 0, and the DataWindow focused; rows below 1 mean row 1.
void f_highlight(rt::DataWindow& dw_name, long fl_rownum, int fi_column);
// Binds the DataWindow to sqlca, retrieves all its rows and shows the first.
void f_dw_constructor(rt::DataWindow& dw_name);
// Selects the new current row when the operator moved to it by arrow, Tab or mouse.
void f_dw_rowfocuschanged(rt::DataWindow& dw_name);
// Takes the text being edited into the current item.
void f_dw_itemchanged(rt::DataWindow& dw_name);
// Appends an empty row and shows it.
void f_add(rt::DataWindow& dw_name);
