/*
 * Keeps the current row and the selected row of a list together: row 0 clears the whole selection
 * before one row is selected. Keyboard focus then goes to the list, while edited text is only
 * accepted into its item.
 */
#include "functions/row_helpers.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"

void f_highlight(rt::DataWindow& dw_name, long fl_rownum, int fi_column) {
    // Raised for the moves made here and lowered at the end; a return added in between would leave
    // it raised.
    gb_skipevent = true;
    const long row = fl_rownum < 1 ? 1 : fl_rownum;
    dw_name.scrolltorow(row);
    dw_name.selectrow(0, false);
    dw_name.selectrow(row, true);
    if (fi_column > 0)
        dw_name.setcolumn(fi_column);
    dw_name.setFocus();
    gb_skipevent = false;
}

void f_dw_constructor(rt::DataWindow& dw_name) {
    dw_name.settransobject(sqlca);
    dw_name.retrieve();
    dw_name.setrow(1);
    dw_name.selectrow(0, false);
    dw_name.selectrow(1, true);
    dw_name.setFocus();
}

void f_dw_rowfocuschanged(rt::DataWindow& dw_name) {
    // With none of these keys down the selection stays as it was.
    if (!rt::keydown(rt::KeyDownArrow) && !rt::keydown(rt::KeyUpArrow) &&
        !rt::keydown(rt::KeyTab) && !rt::keydown(rt::KeyLeftButton))
        return;
    const long ll_rownum = dw_name.getrow();
    dw_name.selectrow(0, false);
    dw_name.selectrow(ll_rownum, true);
    dw_name.setFocus();
}

void f_dw_itemchanged(rt::DataWindow& dw_name) {
    dw_name.accepttext();
}

void f_add(rt::DataWindow& dw_name) {
    dw_name.selectrow(0, false);
    // Row 0 appends, and the returned number locates the new row.
    const long ll_rownum = dw_name.insertrow(0);
    dw_name.scrolltorow(ll_rownum);
    dw_name.selectrow(ll_rownum, true);
    dw_name.setFocus();
}
