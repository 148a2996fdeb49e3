/*
 * Builds its controls from a fixed table and adds opening, Save, Search and a record check to what
 * ListDetailWindow provides for the list and the detail. Opening fills the list and puts it in the
 * global gd_datawindow. Save writes the detail before it retrieves the list again, then loads the
 * detail from the refreshed list. The control table is public because the two-number window starts
 * its own layout from it, so a change made here can show there too.
 */
#include "ancestor/w_split_window_ancestor.h"

#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"
#include "utilities/gstr_searchname.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

} // namespace

// Rows are found by name: open asks for st_company, Search for cb_search, and the two-number class
// also edits r_1 and r_rectangle and inserts after cb_add, so a renamed row breaks those lookups.
// The header fixes the size at 11 and has to change with the number of rows. The blue frame spans
// x 896 to 896 + 1568 = 2464, around the buttons from Add at 923 to the end of Exit at 2153 + 274
// = 2427.
const rt::ControlDef w_split_window_ancestor::kControls[] = {
    {.kind = ControlKind::CommandButton,
     .name = "cb_search",
     .x = 329,
     .y = 1184,
     .width = 320,
     .height = 132,
     .text = "Search",
     .font = kArial12Bold,
     .tabOrder = 80},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 873,
     .y = 84,
     .width = 1591,
     .height = 92,
     .font = kArial12Bold,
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
     .x = 297,
     .y = 1160,
     .width = 389,
     .height = 184,
     .backColor = 16777215,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 896,
     .y = 1160,
     .width = 1568,
     .height = 184,
     .backColor = 16777215,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

w_split_window_ancestor::w_split_window_ancestor() : ListDetailWindow(1, 0, 1) {
    rt::setUnitGeometry(this, {123, 488, 3401, 1560});
}

std::span<const rt::ControlDef> w_split_window_ancestor::controlTable() const {
    return kControls;
}

void w_split_window_ancestor::open() {
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    // A result of 0 or less leaves no list row to take a key from, so the detail is asked for
    // number 1 instead.
    if (retrieveList() <= 0)
        retrieveDetail({rt::Value(1)});
    gd_datawindow = dw_list();
}

void w_split_window_ancestor::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    // With no rows or a single one the row is taken as 1 without asking which is current; with
    // five rows and the third current it is 3.
    const long row = list->rowcount() > 1 ? list->getrow() : 1;
    // Text still being typed reaches the detail's buffer only once it is accepted, so this has to
    // come before writeDetail.
    dw_detail()->accepttext();
    if (!writeDetail())
        return;
    list->settransobject(sqlca);
    if (list->retrieve() < 1)
        return;
    // The key comes from the list as just retrieved, which is why the retrieve must come first.
    retrieveDetail(keyOf(row));
    highlight(row);
}

void w_split_window_ancestor::cb_search_clicked() {
    QWidget* search = control(QStringLiteral("cb_search"));
    // Disabled until the call returns, so that a second click meanwhile cannot start another
    // search.
    search->setEnabled(false);
    // The dialog searches the list by the names in its first text column.
    gstr_searchname parm;
    parm.datawindow = dw_list();
    // If the list has no text column, namefield keeps its initial value.
    for (const rt::ColumnDef& column : dw_list()->definition().columns)
        if (column.type.kind == rt::ColumnType::Text) {
            parm.namefield = column.name;
            break;
        }
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(parm), this);
    search->setEnabled(true);
}

int w_split_window_ancestor::wf_check_company_detail() {
    rt::DataWindow* detail = dw_detail();
    // Returns the 0 that the whole check answers with, so a failed test can end in one return
    // statement.
    auto fail = [detail](int column) {
        detail->setcolumn(column);
        detail->setFocus();
        return 0;
    };
    // Null, zero and negative numbers all fail, though the message speaks of a blank field.
    auto positive = [detail](int column) {
        const rt::Decimal n = detail->getitemnumber(1, column);
        return !n.isNull() && n > rt::Decimal(0);
    };
    if (!positive(1)) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Company Number Field is blank"));
        return fail(1);
    }
    if (detail->getitemstring(1, 2).isEmpty()) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Company Name Field is blank"));
        return fail(2);
    }
    if (!positive(3)) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Accounting Year Field is blank"));
        return fail(3);
    }
    if (!positive(4)) {
        rt::MessageBox(QStringLiteral("ERROR"), QStringLiteral("Accounting Period Field is blank"));
        return fail(4);
    }
    // A tax percentage of exactly 0 is asked about; null or any other value passes.
    auto zeroAccepted = [detail](int column, const QString& question) {
        // With 0 in column 15, Yes returns 1 and the check moves on to column 16; No makes column
        // 15 current and the whole check returns 0.
        const rt::Decimal n = detail->getitemnumber(1, column);
        if (n.isNull() || n != rt::Decimal(0))
            return true;
        return rt::MessageBox(QStringLiteral("INPUT"), question, rt::Question, rt::YesNo) == 1;
    };
    if (!zeroAccepted(15, QStringLiteral("Leave Federal Sales Tax % at Zero?")))
        return fail(15);
    if (!zeroAccepted(16, QStringLiteral("Leave State/Prov Sales Tax % at Zero?")))
        return fail(16);
    return 1;
}

RT_REGISTER_WINDOW(w_split_window_ancestor);
