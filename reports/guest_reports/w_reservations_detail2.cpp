/*
 * Shows one reservation in a modal window. create() builds the controls from a table and wires
 * both ways of closing; open() then scales and centres the window, takes the reservation number
 * from the shared message object and retrieves that record. Scaling goes through global arrays
 * that wf_resize() fills with this window's controls.
 */
#include "reports/guest_reports/w_reservations_detail2.h"

#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"

#include <cmath>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1280,
     .y = 76,
     .width = 1070,
     .height = 112,
     .text = "Reservation Detail",
     .font = kArial12Bold,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::CommandButton,
     .name = "cb_1",
     .x = 1710,
     .y = 1920,
     .width = 279,
     .height = 132,
     .text = "OK",
     .font = kArial12Bold,
     .tabOrder = 20},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 475,
     .y = 1936,
     .width = 832,
     .height = 80,
     .tabOrder = 20,
     .className = "uo_color_select"},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 91,
     .y = 292,
     .width = 3451,
     .height = 1560,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_reservations_detail2"},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 1678,
     .y = 1896,
     .width = 352,
     .height = 184,
     .backColor = rt::RGB(255, 255, 255),
     .enabled = false,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

w_reservations_detail2::w_reservations_detail2() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Reservation Detail"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

// Looks the control up by name on each call, so it is usable only after create() has made the
// controls.
rt::DataWindow* w_reservations_detail2::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_reservations_detail2::create() {
    rt::Window::create();
    createControls(kControls);
    // The white frame (x 1678 to 2030, y 1896 to 2080) encloses the OK button and comes later in
    // the table, so without this stacking it could cover the button.
    control(QStringLiteral("r_1"))->lower();
    control(QStringLiteral("cb_1"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    on(QStringLiteral("cb_1"), rt::Event::Clicked, [this] { rt::close(this); });
    dw->doubleclicked = [this](long, const QString&) {
        rt::close(this);
    };
}

void w_reservations_detail2::open() {
    // Resizing comes before centring, since the centred position depends on the final size.
    wf_resize();
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_reservations_detail2");
    f_set_windowcolor(*this);
    // The number arrives as a double: 1042.0 becomes 1042, and a fraction would be cut off, not
    // rounded.
    il_reservation_number = long(std::trunc(rt::message.DoubleParm));
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    dw->retrieve(il_reservation_number);
}

// The arrays are global, so they are reset before slot 1 of each is filled, and filled before the
// resize calls that work on them.
void w_reservations_detail2::wf_resize() {
    f_init_resize_arrays();
    go_st[1] = control(QStringLiteral("st_1"));
    go_rt[1] = control(QStringLiteral("r_1"));
    go_dw[1] = dw_datawindow();
    go_cb[1] = control(QStringLiteral("cb_1"));
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_reservations_detail2);
