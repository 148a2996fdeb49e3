#include "ancestor/w_split_window_ancestor2.h"

#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::CommandButton,
     .name = "cb_search",
     .x = 338,
     .y = 1184,
     .width = 320,
     .height = 132,
     .text = "Search",
     .font = kArial12Bold,
     .tabOrder = 70},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1134,
     .y = 44,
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
     .x = 59,
     .y = 268,
     .width = 1614,
     .height = 856,
     .border = rt::Border::Lowered,
     .tabOrder = 20},
    {.kind = ControlKind::CommandButton,
     .name = "cb_update",
     .x = 1513,
     .y = 1184,
     .width = 325,
     .height = 132,
     .text = "Save",
     .font = kArial12Bold,
     .tabOrder = 70},
    {.kind = ControlKind::CommandButton,
     .name = "cb_delete",
     .x = 1207,
     .y = 1184,
     .width = 293,
     .height = 132,
     .text = "Delete",
     .font = kArial12Bold,
     .tabOrder = 60},
    {.kind = ControlKind::CommandButton,
     .name = "cb_add",
     .x = 923,
     .y = 1184,
     .width = 270,
     .height = 132,
     .text = "&Add",
     .font = kArial12Bold,
     .tabOrder = 50},
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1115,
     .y = 156,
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
     .x = 1678,
     .y = 268,
     .width = 1623,
     .height = 856,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 2153,
     .y = 1184,
     .width = 274,
     .height = 132,
     .text = "Exit",
     .font = kArial12Bold,
     .tabOrder = 40},
    {.kind = ControlKind::CommandButton,
     .name = "cb_help",
     .x = 1851,
     .y = 1184,
     .width = 288,
     .height = 132,
     .text = "Help",
     .font = kArial12Bold,
     .tabOrder = 30},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 311,
     .y = 1160,
     .width = 379,
     .height = 188,
     .backColor = 16777215,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 891,
     .y = 1160,
     .width = 1577,
     .height = 188,
     .backColor = 16777215,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

w_split_window_ancestor2::w_split_window_ancestor2() : SplitWindowBase(2, 1, 2) {
    rt::setUnitGeometry(this, {110, 412, 3401, 1560});
}

std::span<const rt::ControlDef> w_split_window_ancestor2::controlTable() const {
    return kControls;
}

void w_split_window_ancestor2::open() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    if (list->retrieve() > 0) {
        retrieveDetail(keyOf(1));
        highlight(1);
    }
    gd_datawindow = list;
}

void w_split_window_ancestor2::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    const long row = list->getrow();
    detail->accepttext();
    if (detail->getitemnumber(1, 2).isNull()) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Number Field is blank"));
        detail->setcolumn(2);
        detail->setFocus();
        return;
    }
    if (detail->getitem(1, 3).isNull()) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Name Field is blank"));
        detail->setcolumn(3);
        detail->setFocus();
        return;
    }
    detail->settransobject(sqlca);
    if (detail->rt::DataStore::update() != 1) {
        saveFailed();
        return;
    }
    sqlca.commit();
    // The list keeps the values it had; only the detail is read again.
    if (row >= 1) {
        highlight(row);
        retrieveDetail(keyOf(row));
    }
}

void w_split_window_ancestor2::cb_search_clicked() {}

RT_REGISTER_WINDOW(w_split_window_ancestor2);
