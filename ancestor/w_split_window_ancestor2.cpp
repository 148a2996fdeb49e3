/*
 * Reuses the one-number window's control table, altered and with a banner added, for a window
 * whose rows need two numbers to identify them. The altered table is built on first use and then
 * shared by all windows of this class. Opening fills the list and puts it in the global
 * gd_datawindow; Save tests two detail columns for null, writes the detail and shows the current
 * list row again.
 */
#include "ancestor/w_split_window_ancestor2.h"

#include "ancestor/w_split_window_ancestor.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

#include <algorithm>
#include <cstring>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

// The one-number class's layout with the banner under the company label and the
// company label, Search and the two frames placed anew.
std::vector<rt::ControlDef> controls() {
    // The source table is const, so the edits below change the rows held by this Layout and leave
    // the one-number window as it was.
    Layout rows(w_split_window_ancestor::kControls);
    rt::ControlDef& company = rows["st_company"];
    company.x = 1134;
    company.y = 44;
    company.width = 983;
    company.textColor = rt::RGB(128, 0, 0);
    rows["cb_search"].x = 338;
    rows["cb_search"].tabOrder = 70;
    // Assigning a whole row replaces its every field, so whatever is not named here falls back to
    // its default instead of keeping the inherited value. The frame runs from x 311 to 311 + 379 =
    // 690, around Search at 338 to 658.
    rows["r_1"] = {.kind = ControlKind::Rectangle,
                   .name = "r_1",
                   .x = 311,
                   .y = 1160,
                   .width = 379,
                   .height = 188,
                   .backColor = 16777215,
                   .lineColor = rt::RGB(255, 0, 0),
                   .lineThickness = 12};
    rows["r_rectangle"] = {.kind = ControlKind::Rectangle,
                           .name = "r_rectangle",
                           .x = 891,
                           .y = 1160,
                           .width = 1577,
                           .height = 188,
                           .backColor = 16777215,
                           .lineColor = rt::RGB(0, 0, 255),
                           .lineThickness = 12};
    std::vector<rt::ControlDef> table(rows.rows().begin(), rows.rows().end());
    const rt::ControlDef banner{.kind = ControlKind::StaticText,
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
                                .align = rt::Align::Center};
    // The banner goes in by position: cb_add has index 5 in the shared table, so the banner takes
    // index 6, ahead of dw_detail, and the table grows to 12 rows. The shared table must keep its
    // cb_add row for this.
    auto afterAdd = std::find_if(table.begin(), table.end(), [](const rt::ControlDef& d) {
        return std::strcmp(d.name, "cb_add") == 0;
    });
    table.insert(afterAdd + 1, banner);
    return table;
}

} // namespace

w_split_window_ancestor2::w_split_window_ancestor2() : ListDetailWindow(2, 1, 2) {
    rt::setUnitGeometry(this, {110, 412, 3401, 1560});
}

std::span<const rt::ControlDef> w_split_window_ancestor2::controlTable() const {
    // Static because the returned span only points at the rows; a local vector would be gone by
    // the time the caller read them.
    static const std::vector<rt::ControlDef> table = controls();
    return table;
}

void w_split_window_ancestor2::open() {
    retrieveList();
    gd_datawindow = dw_list();
}

void w_split_window_ancestor2::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    // May be 0 when no row is current; the record is then still written, but the detail is not
    // shown again.
    const long row = list->getrow();
    detail->accepttext();
    // Only null is refused here, so a number of 0 passes. Accepting the typed text first matters,
    // since the test reads the buffer.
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
    if (!writeDetail())
        return;
    // The list keeps the values it had; only the detail is read again.
    if (row >= 1)
        showRow(row);
}

void w_split_window_ancestor2::cb_search_clicked() {}

RT_REGISTER_WINDOW(w_split_window_ancestor2);
