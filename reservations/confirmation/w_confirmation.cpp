/*
 * Shows one reservation's letter and routes the user to e-mail, printing or help. open() takes the
 * reservation number from the message parameter, wf_number_of_days() picks the letter's layout,
 * and retrieve() then fills it from the database through sqlca. The e-mail and print handlers pass
 * that same number on to the windows they open. While this window is up the reservation window is
 * disabled, and close() hands control back to it.
 */
#include "reservations/confirmation/w_confirmation.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/reservationwindowaccess.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reservations/confirmation/d_confirmation.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/letterheadprintdialog.h"
#include "utilities/printnotices.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};

// The four buttons share one row and size, so only x and tabOrder vary. Spacing comes from x
// alone: pb_email at 1257 ends at 1536, and pb_print starts at 1550.
constexpr rt::ControlDef button(const char* name, const char* text, int x, int tabOrder) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = 1936,
            .width = 279,
            .height = 132,
            .text = text,
            .font = kArial12,
            .tabOrder = tabOrder};
}

// st_company has no text here because open() fills it, and the d_confirmation class of
// dw_datawindow is only a start value that wf_number_of_days() sets again.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1445,
     .y = 1800,
     .width = 860,
     .height = 100,
     .tabOrder = 20,
     .className = "uo_color_select"},
    button("pb_email", "Email", 1257, 30),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1120,
     .y = 180,
     .width = 1417,
     .height = 100,
     .text = "Email Or Print Confirmation",
     .font = kArial12,
     .textColor = rt::RGB(255, 255, 255),
     .backColor = rt::RGB(0, 0, 196),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    button("pb_print", "&Print", 1550, 40),
    button("pb_help", "&Help", 1842, 50),
    button("pb_close", "E&xit", 2135, 60),
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1120,
     .y = 64,
     .width = 1417,
     .height = 100,
     .font = kArial12,
     .textColor = rt::RGB(255, 255, 255),
     .backColor = rt::RGB(128, 0, 0),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 165,
     .y = 332,
     .width = 3250,
     .height = 1424,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_confirmation"},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 1221,
     .y = 1908,
     .width = 1234,
     .height = 192,
     .backColor = rt::RGB(255, 255, 255),
     .enabled = false,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

w_confirmation::w_confirmation() {
    setWindowTitle(QStringLiteral("Reservation Confirmation"));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
}

void w_confirmation::create() {
    createControls(kControls);
    on(QStringLiteral("pb_email"), rt::Event::Clicked, [this] { pb_email_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
}

rt::DataWindow* w_confirmation::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

// Each kind of control has its own scaling helper, so a new label or button must be added to the
// matching name list. It runs before f_center_window(), which needs the final size.
void w_confirmation::wf_resize() {
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    f_resize_rectangle(control(QStringLiteral("r_2")));
    f_resize_datawindow(dw_datawindow());
    for (const char* pb : {"pb_email", "pb_print", "pb_help", "pb_close"})
        f_resize_picture_button(control(QString::fromLatin1(pb)));
}

void w_confirmation::open() {
    gs_current_window = QStringLiteral("w_confirmation");
    f_set_windowcolor(*this);
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    // Paired with close(), which enables the window again; both test the pointer, as this window
    // can also run without a reservation window.
    if (gw_reservations)
        gw_reservations->setWindowEnabled(false);
    // Kept in a member because pb_email_clicked() passes the whole structure on later. Without a
    // parameter the member keeps its initial values.
    if (auto* parm = rt::message.object<gstr_email_parms>())
        istr_email_parms = *parm;
    il_reservation_number = istr_email_parms.reservation_number;
    // Must come before retrieve(), so that the row is loaded into the layout that will be shown.
    wf_number_of_days();
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    dw->retrieve(il_reservation_number);
    // wf_resize() has already sized the control, but the layout inside it was set afterwards, so
    // its contents are scaled separately here.
    f_resize_dataobject(dw);
}

// The dates come from the reservation window, not from the letter's row, so this can run before
// anything is retrieved. Without that window both dates stay null QDates. The days_t text is set
// after the layout, since it belongs to the layout just chosen.
void w_confirmation::wf_number_of_days() {
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(f_letterhead_lines() > 0 ? QStringLiteral("d_confirmation_letterhead")
                                               : QStringLiteral("d_confirmation"));
    QDate arrival, departure;
    if (gw_reservations) {
        arrival = gw_reservations->idt_arrival_date;
        departure = gw_reservations->idt_departure_date;
    }
    dw->modify(QStringLiteral("days_t.text = ") + f_confirmation_days_text(arrival, departure));
}

void w_confirmation::pb_email_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    // No letter row reads as not "No": the e-mail window opens without the warning.
    const QString confirmed =
        dw->rowcount() > 0 ? dw->getitemstring(1, ConfirmationLetter::confirmed) : QString();
    // Only a warning: the e-mail window opens afterwards either way. The value is read from column
    // 15, which is the same in both layouts.
    if (confirmed == u"No")
        rt::MessageBox(QStringLiteral("CONFIRMATION"),
                       QStringLiteral("Reservation has NOT been Confirmed."));
    rt::open(QStringLiteral("w_send_email"), rt::Parm::of(istr_email_parms), this);
}

void w_confirmation::pb_print_clicked() {
    // Passes the letter control itself, already filled, together with the reservation number.
    istr_print_parms.datawindow = dw_datawindow();
    istr_print_parms.reservation_number = long(il_reservation_number);
    rt::openWithParm(QStringLiteral("w_print_confirmation"), rt::Parm::of(istr_print_parms), this);
}

void w_confirmation::pb_help_clicked() {
    f_run_help();
}

void w_confirmation::pb_close_clicked() {
    rt::close(this);
}

// Enter does the same as the Email button, including the warning for an unconfirmed reservation;
// the arguments are not used.
void w_confirmation::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        pb_email_clicked();
}

int w_confirmation::close() {
    if (gw_reservations) {
        gw_reservations->setWindowEnabled(true);
        gw_reservations->dw_1().setFocus();
        // Colours picked from here on belong to the reservation window again.
        gs_current_window = QStringLiteral("w_reservations");
    }
    return 0;
}

RT_REGISTER_WINDOW(w_confirmation);
