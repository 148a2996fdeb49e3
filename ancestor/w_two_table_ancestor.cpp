/*
 * Places a list above a detail, fills the list on opening and offers descendants a test to run
 * before they delete a detail row. That test relies on the global gd_datawindow to tell which of
 * the two panels the user is working in. Reading the list and the detail is left to
 * ListDetailWindow, while the button actions are left to descendants.
 */
#include "ancestor/w_two_table_ancestor.h"

#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

// The panels are stacked at the same x and width: the list covers y 268 to 268 + 884 = 1152, and
// the detail starts 36 lower at 1188 and ends at 1816, clear of the buttons at 1928. Making the
// list taller therefore means moving the detail down as well. The blue frame runs from x 1321 to
// 2898, around Add at 1353 to the end of Exit at 2583 + 274 = 2857.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::CommandButton,
     .name = "cb_search",
     .x = 768,
     .y = 1928,
     .width = 320,
     .height = 132,
     .text = "Search",
     .font = kArial12Bold,
     .tabOrder = 70},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1317,
     .y = 36,
     .width = 983,
     .height = 92,
     .font = kArial12Bold,
     .textColor = rt::RGB(128, 0, 0),
     .backColor = rt::RGB(254, 225, 158),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_list",
     .x = 101,
     .y = 268,
     .width = 3406,
     .height = 884,
     .border = rt::Border::Lowered,
     .tabOrder = 20},
    {.kind = ControlKind::CommandButton,
     .name = "cb_update",
     .x = 1943,
     .y = 1928,
     .width = 325,
     .height = 132,
     .text = "Save",
     .font = kArial12Bold,
     .tabOrder = 70},
    {.kind = ControlKind::CommandButton,
     .name = "cb_delete",
     .x = 1637,
     .y = 1928,
     .width = 293,
     .height = 132,
     .text = "Delete",
     .font = kArial12Bold,
     .tabOrder = 60},
    {.kind = ControlKind::CommandButton,
     .name = "cb_add",
     .x = 1353,
     .y = 1928,
     .width = 270,
     .height = 132,
     .text = "&Add",
     .font = kArial12Bold,
     .tabOrder = 50},
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1298,
     .y = 144,
     .width = 1019,
     .height = 96,
     .text = "Maintain and Update Table",
     .font = kArial12Bold,
     .textColor = rt::WindowText,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_detail",
     .x = 101,
     .y = 1188,
     .width = 3406,
     .height = 628,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 2583,
     .y = 1928,
     .width = 274,
     .height = 132,
     .text = "Exit",
     .font = kArial12Bold,
     .tabOrder = 40},
    {.kind = ControlKind::CommandButton,
     .name = "cb_help",
     .x = 2281,
     .y = 1928,
     .width = 288,
     .height = 132,
     .text = "Help",
     .font = kArial12Bold,
     .tabOrder = 30},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 741,
     .y = 1904,
     .width = 379,
     .height = 188,
     .backColor = 16777215,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 1321,
     .y = 1904,
     .width = 1577,
     .height = 188,
     .backColor = 16777215,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

w_two_table_ancestor::w_two_table_ancestor() : ListDetailWindow(3, 1, 1) {
    rt::setUnitGeometry(this, {5, 4, 3657, 2412});
}

std::span<const rt::ControlDef> w_two_table_ancestor::controlTable() const {
    // The span points at the constant table, which lives as long as the program, so nothing is
    // copied or owned here.
    return kControls;
}

void w_two_table_ancestor::open() {
    // The result is not tested, so an empty list gets no substitute key as it does in the
    // one-number split window.
    retrieveList();
}

// The tests run from the cheapest to the one that concerns the database, and the first refusal
// ends them. With the list in focus and listRow 4, the user sees the message, row 4 is highlighted
// again and the caller gets false, so it must not delete. Nothing is deleted here even when the
// answer is true.
bool w_two_table_ancestor::detailRowToDelete(long listRow) {
    rt::DataWindow* list = dw_list();
    if (gd_datawindow == list) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("The Focus is now on the Top Panel. \nClick a Lower Panel "
                                      "Row to Delete"));
        f_highlight(*list, listRow, 0);
        return false;
    }
    rt::DataWindow* detail = dw_detail();
    if (detail->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("There are No Detail Rows to Delete"));
        // With no detail rows to work on, the list becomes the active panel. Another Delete then
        // stops at the first test, unless gd_datawindow has been set to something else in between.
        gd_datawindow = list;
        f_highlight(*list, listRow, 0);
        return false;
    }
    // Takes in the text being typed before the caller touches the row; this happens even if the
    // read test below then answers false.
    detail->accepttext();
    // Nor while the database can no longer be read: one box says so, the rows stay shown.
    return rt::mayRead();
}

RT_REGISTER_WINDOW(w_two_table_ancestor);
