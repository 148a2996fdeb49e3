#include "ancestor/w_two_table_ancestor.h"

#include "ancestor/list_key.h"
#include "functions/row_helpers.h"
#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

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

w_two_table_ancestor::w_two_table_ancestor() {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, rt::RGB(192, 192, 192));
}

void w_two_table_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    rt::setUnitGeometry(this, {5, 4, 3657, 2412});
    dw_list()->rowfocuschanged = [this](long) {
        dw_list_rowfocuschanged();
    };
    dw_list()->clicked = [this](long row, const QString&) {
        dw_list_clicked(row);
    };
    dw_detail()->itemchanged = [this](long, const QString&, const QString&) {
        dw_detail_itemchanged();
        return 0;
    };
    on(QStringLiteral("cb_search"), rt::Event::Clicked, [this] { cb_search_clicked(); });
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { cb_delete_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

rt::DataWindow* w_two_table_ancestor::dw_list() const {
    return control<rt::DataWindow>(QStringLiteral("dw_list"));
}

rt::DataWindow* w_two_table_ancestor::dw_detail() const {
    return control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

std::vector<rt::Value> w_two_table_ancestor::keyOf(long row) const {
    return listKey(dw_list(), row, 3);
}

void w_two_table_ancestor::open() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    if (list->retrieve() <= 0)
        return;
    const std::vector<rt::Value> key = keyOf(1);
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(key);
    f_highlight(*list, 1, 1);
}

int w_two_table_ancestor::close() {
    return 0;
}

void w_two_table_ancestor::showRow(long row) {
    f_highlight(*dw_list(), row, 1);
    const std::vector<rt::Value> key = keyOf(row);
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(key);
}

void w_two_table_ancestor::dw_list_rowfocuschanged() {
    const long row = dw_list()->getrow();
    if (row >= 1)
        showRow(row);
}

void w_two_table_ancestor::dw_list_clicked(long row) {
    if (row >= 1)
        showRow(row);
}

void w_two_table_ancestor::dw_detail_itemchanged() {
    dw_detail()->accepttext();
}

void w_two_table_ancestor::cb_close_clicked() {
    rt::close(this);
}

RT_REGISTER_WINDOW(w_two_table_ancestor);
