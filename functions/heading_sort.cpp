/*
 * Sorts a report list by the object under the pointer, taking its name up to the tab and keeping
 * column and direction in the caller's ListSortState.
 */
#include "functions/heading_sort.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/window.h"

int f_heading_sort(rt::DataWindow& dw, ListSortState& state, rt::Window* window) {
    if (dw.getclickedrow() > 0)
        return 1;
    const QString at = dw.getobjectatpointer();
    const qsizetype tab = at.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return 1;
    if (window)
        window->setredraw(false);
    // "amount_t" followed by a tab has the tab at 8, so 6 characters remain: "amount". The lower
    // bound of 0 covers names shorter than two characters.
    const QString column = at.left(std::max<qsizetype>(0, tab - 2));
    dw.modify(state.is_cur_text + QStringLiteral("_t.Border=6"));
    dw.modify(column + QStringLiteral("_t.Border=5"));
    state.is_cur_text = column;
    state.is_order =
        state.is_order == QLatin1String(" A") ? QStringLiteral(" D") : QStringLiteral(" A");
    state.is_sort = column + state.is_order;
    // A name that heads no column leaves the rows in the order they stand.
    if (dw.definition().columnNumber(column) > 0) {
        dw.setsort(state.is_sort);
        dw.sort();
    }
    if (window)
        window->setredraw(true);
    return 0;
}
