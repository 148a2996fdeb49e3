/*
 * Edits the rows of one table in a single DataWindow, with buttons to add, delete and save.
 * create() builds the controls, hooks up the events and finally runs dw_datawindow_constructor, so
 * the data is prepared before open() fills in the company name. Edits go into the DataWindow's
 * buffer as they are made and reach the database through f_update when Save is pressed. The
 * handlers are virtual, so a descendant can replace a single step.
 */
#include "ancestor/w_main_window_ancestor.h"

#include "ancestor/help_program.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

// Tab order differs from screen order: from the DataWindow, Tab goes to Help, Exit, Add, Delete
// and Save, while the buttons stand as Add, Delete, Save, Help, Exit.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 855,
     .y = 24,
     .width = 1463,
     .height = 92,
     .font = kArial12Bold,
     .textColor = 128,
     .backColor = 27189758,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::CommandButton,
     .name = "cb_update",
     .x = 1371,
     .y = 1536,
     .width = 325,
     .height = 132,
     .text = "Save",
     .font = kArial12Bold,
     .tabOrder = 60},
    {.kind = ControlKind::CommandButton,
     .name = "cb_delete",
     .x = 1065,
     .y = 1536,
     .width = 293,
     .height = 132,
     .text = "Delete",
     .font = kArial12Bold,
     .tabOrder = 50},
    {.kind = ControlKind::CommandButton,
     .name = "cb_add",
     .x = 781,
     .y = 1536,
     .width = 270,
     .height = 132,
     .text = "&Add",
     .font = kArial12Bold,
     .tabOrder = 40},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 69,
     .y = 156,
     .width = 3017,
     .height = 1312,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 2011,
     .y = 1536,
     .width = 274,
     .height = 132,
     .text = "Exit",
     .font = kArial12Bold,
     .tabOrder = 30},
    {.kind = ControlKind::CommandButton,
     .name = "cb_help",
     .x = 1709,
     .y = 1536,
     .width = 288,
     .height = 132,
     .text = "Help",
     .font = kArial12Bold,
     .tabOrder = 20},
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 754,
     .y = 1512,
     .width = 1559,
     .height = 184,
     .backColor = 16777215,
     .lineColor = 16711680,
     .lineThickness = 12},
};

} // namespace

w_main_window_ancestor::w_main_window_ancestor() {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, 12632256);
    rt::setUnitGeometry(this, {0, 0, 3186, 1908});
}

// A descendant names its data object in layout(), so that call must come before createControls.
// The events are hooked up before the constructor step, so any that step raises already reach
// their handlers.
void w_main_window_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    rt::DataWindow* dw = dw_datawindow();
    // The virtual handler returns nothing, so an override cannot influence the result: each edit
    // is answered with 0.
    dw->itemchanged = [this](long, const QString&, const QString&) {
        dw_datawindow_itemchanged();
        return 0;
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { cb_delete_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    // The control's constructor event: it runs as the window is created, before open.
    dw_datawindow_constructor();
}

rt::DataWindow* w_main_window_ancestor::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_main_window_ancestor::dw_datawindow_constructor() {
    f_dw_constructor(*dw_datawindow());
}

void w_main_window_ancestor::open() {
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
}

int w_main_window_ancestor::close() {
    return 0;
}

void w_main_window_ancestor::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    // Noted before the save, so that the highlight can go back to the user's row afterwards. It is
    // 0 when there is no current row, and then nothing is highlighted.
    const long row = dw->getrow();
    // Brings text still being typed into the buffer; without it f_update would miss the last
    // field.
    dw->accepttext();
    f_update(*dw);
    if (row > 0)
        f_highlight(*dw, row, 1);
}

void w_main_window_ancestor::cb_delete_clicked() {
    f_delete(*dw_datawindow());
}

void w_main_window_ancestor::cb_add_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    // Row 0 means all rows here, so old highlights are cleared before the new row is added.
    dw->selectrow(0, false);
    // Inserting at 0 appends: with 7 rows the new one is row 8, and that number is used to scroll
    // to it.
    const long row = dw->insertrow(0);
    dw->scrolltorow(row);
    dw->setFocus();
    dw->setcolumn(1);
}

void w_main_window_ancestor::dw_datawindow_itemchanged() {
    dw_datawindow()->accepttext();
}

void w_main_window_ancestor::dw_datawindow_rowfocuschanged() {
    f_dw_rowfocuschanged(*dw_datawindow());
}

void w_main_window_ancestor::cb_close_clicked() {
    // Neither this nor close() calls f_update, so saving is left to the Save button.
    rt::close(this);
}

void w_main_window_ancestor::cb_help_clicked() {
    f_run_help();
    dw_datawindow()->setFocus();
}

RT_REGISTER_WINDOW(w_main_window_ancestor);
