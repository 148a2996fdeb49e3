/*
 * Shows a read-only style of report in one DataWindow, with a zoom that can be typed, clicked or
 * held down on the arrow keys. open() starts a timer, retrieves the rows and sets the zoom to 100.
 * On each tick timer() checks the arrow keys and triggers the same button events as the mouse, so
 * each zoom change by button or key ends in zoomStep. The text in em_zoom is the only record of
 * the current zoom that this class keeps.
 */
#include "ancestor/w_report_ancestor.h"

#include "ancestor/help_program.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial8Bold{"Arial", 8, rt::Bold};
constexpr long kBlue = 16711680;
constexpr long kPurple = 8388736;
constexpr long kWhite = 16777215;

// r_1 surrounds the zoom controls and r_2 the four command buttons, so they have to move together.
// r_1 runs from 2085 to 3063 and its controls from 2112 to 3036, 27 units in from each side.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::PictureButton,
     .name = "pb_less",
     .x = 2112,
     .y = 1996,
     .width = 334,
     .height = 120,
     .text = "< Less",
     .font = kArial12Bold,
     .tabOrder = 70,
     .steps = true},
    {.kind = ControlKind::EditMask,
     .name = "em_zoom",
     .x = 2464,
     .y = 2008,
     .width = 219,
     .height = 96,
     .font = kArial12Bold,
     .textColor = kBlue,
     .border = rt::Border::Lowered,
     .tabOrder = 60,
     .align = rt::Align::Center,
     .mask = "###"},
    {.kind = ControlKind::PictureButton,
     .name = "pb_more",
     .x = 2702,
     .y = 1996,
     .width = 334,
     .height = 120,
     .text = "More >",
     .font = kArial12Bold,
     .tabOrder = 50,
     .steps = true},
    {.kind = ControlKind::PictureButton,
     .name = "pb_print",
     .x = 78,
     .y = 1996,
     .width = 352,
     .height = 120,
     .text = "&Print",
     .font = kArial12Bold,
     .tabOrder = 20},
    {.kind = ControlKind::PictureButton,
     .name = "pb_export",
     .x = 448,
     .y = 1996,
     .width = 352,
     .height = 120,
     .text = "&Export",
     .font = kArial12Bold,
     .tabOrder = 30},
    {.kind = ControlKind::PictureButton,
     .name = "pb_help",
     .x = 818,
     .y = 1996,
     .width = 352,
     .height = 120,
     .text = "&Help",
     .font = kArial12Bold,
     .tabOrder = 40},
    {.kind = ControlKind::PictureButton,
     .name = "pb_close",
     .x = 1188,
     .y = 1996,
     .width = 352,
     .height = 120,
     .text = "E&xit",
     .font = kArial12Bold,
     .tabOrder = 80},
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 3090,
     .y = 1972,
     .width = 494,
     .height = 76,
     .text = "Zoom %",
     .font = kArial12Bold,
     .textColor = rt::WindowText,
     .enabled = false},
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 3090,
     .y = 2060,
     .width = 540,
     .height = 128, // two lines, as the statement window has it
     .text = "Mouse, or Hold Down Arrows",
     .font = kArial8Bold,
     .textColor = rt::WindowText,
     .enabled = false},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1093,
     .y = 24,
     .width = 1463,
     .height = 92,
     .font = kArial12Bold,
     .textColor = 128,
     .backColor = 27189758,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 37,
     .y = 140,
     .width = 3566,
     .height = 1780,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 2085,
     .y = 1972,
     .width = 978,
     .height = 168,
     .backColor = kWhite,
     .lineColor = kPurple,
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 55,
     .y = 1972,
     .width = 1509,
     .height = 168,
     .backColor = kWhite,
     .lineColor = kBlue,
     .lineThickness = 12},
};

} // namespace

w_report_ancestor::w_report_ancestor() {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, 12632256);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
}

// layout() changes the rows before any control exists. em_zoom_constructor comes last because it
// looks up em_zoom by name, which works only after createControls.
void w_report_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    rt::DataWindow* dw = dw_datawindow();
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    on(QStringLiteral("pb_less"), rt::Event::Clicked, [this] { pb_less_clicked(); });
    on(QStringLiteral("pb_more"), rt::Event::Clicked, [this] { pb_more_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    em_zoom_constructor();
}

rt::DataWindow* w_report_ancestor::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_report_ancestor::open() {
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    // A tick every tenth of a second allows up to ten zoom steps a second while an arrow is held,
    // or about 50 percentage points.
    rt::timer(0.1, this);
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    // Retrieves without arguments, so a descendant whose data object needs some has to override
    // open(). With no rows it stops after the message, and em_zoom keeps the 100 it was given in
    // create().
    if (dw->retrieve() < 1) {
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("No Records in Table"),
                       rt::Exclamation, rt::OK);
        return;
    }
    dw->setZoom(100);
    rt::setText(control(QStringLiteral("em_zoom")), QStringLiteral("100"));
    f_highlight(*dw, 1, 0);
}

int w_report_ancestor::close() {
    return 0;
}

void w_report_ancestor::timer() {
    // One step a tick; the right arrow wins when both are held.
    if (rt::keydown(rt::KeyRightArrow))
        triggerevent(QStringLiteral("pb_more"), rt::Event::Clicked);
    else if (rt::keydown(rt::KeyLeftArrow))
        triggerevent(QStringLiteral("pb_less"), rt::Event::Clicked);
}

void w_report_ancestor::em_zoom_constructor() {
    rt::setText(control(QStringLiteral("em_zoom")), QStringLiteral("100"));
}

// Starts from the text in the box and not from a stored value, so a typed zoom takes effect with
// the next step: type 80, press More, and both the box and the report go to 85.
void w_report_ancestor::zoomStep(int by) {
    QWidget* em = control(QStringLiteral("em_zoom"));
    bool ok = false;
    // Empty text, or text that is no short integer, counts as 0. More then gives 5, while Less
    // gives -5, which is raised to kZoomLow.
    int zoom = rt::text(em).trimmed().toShort(&ok);
    if (!ok)
        zoom = 0;
    zoom += by;
    // Each button bounds only its own side: a typed 300 steps down from 300.
    if (by < 0 && zoom < kZoomLow)
        zoom = kZoomLow;
    // The same typed 300 is brought down to kZoomHigh at once when More is pressed.
    if (by > 0 && zoom > kZoomHigh)
        zoom = kZoomHigh;
    // The bounded value is written back, because the next step reads it from here.
    rt::setText(em, QString::number(zoom));
    dw_datawindow()->setZoom(zoom);
}

void w_report_ancestor::pb_less_clicked() {
    zoomStep(-5);
}

void w_report_ancestor::pb_more_clicked() {
    zoomStep(5);
}

// create() has already wired the Print button to this method, so a descendant that prints only has
// to override it.
void w_report_ancestor::pb_print_clicked() {}

void w_report_ancestor::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void w_report_ancestor::pb_help_clicked() {
    f_run_help();
}

void w_report_ancestor::pb_close_clicked() {
    rt::close(this);
}

void w_report_ancestor::dw_datawindow_rowfocuschanged() {
    // The row is asked for again because create() drops the event's argument. It is below 1 when
    // there is no current row, and the highlight is then left alone.
    const long row = dw_datawindow()->getrow();
    if (row >= 1)
        f_highlight(*dw_datawindow(), row, 0);
}

// A click outside the rows, such as on a heading, comes with row 0 and must not reach f_highlight.
void w_report_ancestor::dw_datawindow_clicked(long row) {
    if (row >= 1)
        f_highlight(*dw_datawindow(), row, 0);
}

RT_REGISTER_WINDOW(w_report_ancestor);
