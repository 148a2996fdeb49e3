/*
 * Sorts a list by the column heading under the pointer. All the tests come before the first
 * change, so a click that returns 0 leaves borders, direction and order as they were.
 */
#include "functions/list_sort.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/window.h"

int f_list_sort(rt::DataWindow& dw, ListSortState& state, rt::Window* window) {
    if (dw.getclickedrow() > 0)
        return 0;
    const QString at = dw.getobjectatpointer();
    const int tab = at.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return 0;
    const QString object = at.left(tab);
    if (!object.endsWith(QLatin1String("_t"), Qt::CaseInsensitive))
        return 0;
    const QString column = object.left(object.size() - 2);
    if (dw.definition().columnNumber(column) == 0)
        return 0;
    if (window)
        window->setredraw(false);
    // Before the first sort no heading is lowered, so there is none to raise.
    if (!state.is_cur_text.isEmpty())
        dw.modify(state.is_cur_text + QStringLiteral("_t.Border=6"));
    dw.modify(column + QStringLiteral("_t.Border=5"));
    state.is_cur_text = column;
    // An empty direction counts as not " A", so the first sort is ascending.
    state.is_order =
        state.is_order == QLatin1String(" A") ? QStringLiteral(" D") : QStringLiteral(" A");
    state.is_sort = column + state.is_order;
    dw.setsort(state.is_sort);
    dw.sort();
    if (window)
        window->setredraw(true);
    return 1;
}
