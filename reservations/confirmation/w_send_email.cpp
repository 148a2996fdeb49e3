/*
 * Prepares the e-mail for a reservation's confirmation: recipients, subject, message and a preview
 * of the letter. open() fills the fields from the message parameter, ticks a recipient only when
 * the address passes usable(), and loads and zooms the preview. After that the check box and
 * address handlers keep the ticks in step with the addresses. The confirmation window is disabled
 * from open() until close().
 */
#include "reservations/confirmation/w_send_email.h"

#include "ancestor/help_program.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/reservationwindowaccess.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/dataobjectlayout.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/reportpainter.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/emailcheck.h"
#include "utilities/letterheadprintdialog.h"
#include "utilities/mail_window_controls.h"
#include "utilities/printnotices.h"

#include <QScrollBar>

namespace {

using rt::ControlKind;
using namespace MailWindowControls;

// The recipient boxes use the defaults, tabOrder 0 and unticked, and open() decides whether to
// tick them. The receipt box passes its own values and starts ticked.
constexpr rt::ControlDef box(const char* name, const char* text, int x, int y, int width,
                             int tabOrder = 0, bool checked = false) {
    return {.kind = ControlKind::CheckBox,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 72,
            .text = text,
            .font = kSans9,
            .tabOrder = tabOrder,
            .checked = checked};
}
constexpr rt::ControlDef edit(const char* name, int x, int y, int width, int height, int tabOrder,
                              bool vScroll = false) {
    return {.kind = ControlKind::MultiLineEdit,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .font = kSans9,
            .backColor = kWhite,
            .tabOrder = tabOrder,
            .vScroll = vScroll};
}
constexpr rt::ControlDef button(const char* name, const char* text, int x, int width,
                                int tabOrder) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 2024,
            .width = width,
            .height = 124,
            .text = text,
            .font = kArial12,
            .tabOrder = tabOrder};
}
// The caption of gb_1 heads three columns by its spacing alone: the guest address at x 457, the
// agent address at 1115 and the recipient boxes at 1801. Moving one of these means respacing the
// caption too.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1431,
     .y = 1900,
     .width = 860,
     .height = 80,
     .tabOrder = 70,
     .className = "uo_color_select"},
    notice("st_agent_email_notice", "Agent Email Address Unavailable", 2546, rt::Border::Box),
    notice("st_guest_email_notice", "Guest Email Address Unavailable", 553, rt::Border::Box),
    box("cbx_agent_email", "Send Email to Agent", 1801, 296, 686),
    box("cbx_guest_email", "Send Email to Guest", 1801, 228, 681),
    edit("mle_agent_address", 1115, 252, 640, 92, 20),
    edit("mle_guest_address", 457, 252, 635, 92, 10),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1221,
     .y = 32,
     .width = 1134,
     .height = 92,
     .text = "Send Confirmation Email",
     .font = kArial12,
     .textColor = kWhite,
     .backColor = rt::RGB(0, 0, 196),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    button("cb_help", "&Help", 1733, 338, 90),
    edit("mle_msg", 471, 624, 2647, 172, 50, true),
    box("cbx_receipt_requested", "Request Receipt", 2569, 256, 558, 30, true),
    {.kind = ControlKind::StaticText,
     .name = "st_status_bar",
     .x = 503,
     .y = 1760,
     .width = 2592,
     .height = 72,
     .font = kSans9,
     .backColor = kWhite,
     .border = rt::Border::Box,
     .enabled = false},
    edit("mle_subject", 462, 444, 2656, 92, 40),
    button("cb_send_mail", "Send Email", 1248, 466, 80),
    button("cb_close", "E&xit", 2089, 338, 100),
    {.kind = ControlKind::DataWindow,
     .name = "dw_1",
     .x = 421,
     .y = 912,
     .width = 2747,
     .height = 784,
     .border = rt::Border::Lowered,
     .tabOrder = 60,
     .className = "d_confirmation"},
    groupBox("gb_body", "Additional Message", 425, 564, 2743, 264),
    groupBox("gb_5", "Message Status", 425, 1700, 2743, 164),
    groupBox("gb_4", "Receipt Request", 2523, 176, 645, 204),
    groupBox("gb_3", "Sender / Recipient", 430, 832, 2738, 80),
    groupBox("gb_subject", "Subject", 421, 384, 2747, 176),
    groupBox("gb_1", " Guest Email Address    Agent Email Address           Recipients", 421, 176,
             2094, 204),
    frame("r_1", 1216, 1996, 1253, 184, false),
    frame("r_2", 398, 156, 2793, 1724, false),
};

// The opening's and the send's address rule (one usable address, "@" in it).
bool usable(const QString& address) {
    return f_email_check_address(address) == EmailCheck::Ok;
}

} // namespace

w_send_email::w_send_email() {
    setWindowTitle(QStringLiteral("Send Confirmation Email"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
}

// The control names are the link between kControls and these handlers, so renaming a control means
// changing it in both places, and in the lists of wf_resize() as well.
void w_send_email::create() {
    createControls(kControls);
    on(QStringLiteral("cb_send_mail"), rt::Event::Clicked, [this] { cb_send_mail_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [] { f_run_help(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    on(QStringLiteral("cbx_guest_email"), rt::Event::Clicked,
       [this] { cbx_guest_email_clicked(); });
    on(QStringLiteral("cbx_agent_email"), rt::Event::Clicked,
       [this] { cbx_agent_email_clicked(); });
    on(QStringLiteral("mle_guest_address"), rt::Event::Modified,
       [this] { mle_guest_address_modified(); });
    on(QStringLiteral("mle_agent_address"), rt::Event::Modified,
       [this] { mle_agent_address_modified(); });
}

rt::DataWindow* w_send_email::dw_1() const {
    return control<rt::DataWindow>(QStringLiteral("dw_1"));
}

// Scaling here goes through the shared go_ arrays, one for each kind of control. They are
// initialised first, then filled with this window's controls, and only then does
// f_resize_all_objects() work through them. A new control must be named in the list of its kind to
// be scaled this way.
void w_send_email::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_1", "st_guest_email_notice", "st_agent_email_notice", "st_status_bar"});
    fill(go_rt, {"r_1", "r_2"});
    fill(go_dw, {"dw_1"});
    fill(go_cb, {"cb_send_mail", "cb_help", "cb_close"});
    fill(go_cx, {"cbx_guest_email", "cbx_agent_email", "cbx_receipt_requested"});
    fill(go_mle, {"mle_guest_address", "mle_agent_address", "mle_subject", "mle_msg"});
    fill(go_gb, {"gb_1", "gb_3", "gb_4", "gb_5", "gb_subject", "gb_body"});
    f_resize_window(this);
    f_resize_all_objects();
}

void w_send_email::open() {
    gs_current_window = QStringLiteral("w_send_email");
    f_set_windowcolor(*this);
    // The registry may have no such window, hence the test. close() looks it up again in the same
    // way to enable it.
    if (rt::Window* confirmation = rt::WindowRegistry::instance(QStringLiteral("w_confirmation")))
        confirmation->setEnabled(false);
    wf_resize();
    f_center_window(*this);
    // Without a parameter the structure keeps its initial values, and the fields below are filled
    // from those.
    if (auto* parm = rt::message.object<gstr_email_parms>())
        istr_email_parms = *parm;
    is_guest_name = istr_email_parms.guest_name;
    is_company_name = istr_email_parms.company;
    is_guest_email = istr_email_parms.guest_email;
    is_agent_email = istr_email_parms.agent_email;
    il_reservation_number = istr_email_parms.reservation_number;
    rt::setText(control("mle_guest_address"), is_guest_email);
    rt::setText(control("mle_agent_address"), is_agent_email);
    // With the company "Hill Inn" the subject begins "Hill Inn - Reservation Confirmation for ",
    // followed by the guest name as f_invert_guestname() returns it. The user can still edit it.
    rt::setText(control("mle_subject"), is_company_name +
                                            QStringLiteral(" - Reservation Confirmation for ") +
                                            f_invert_guestname(is_guest_name));
    rt::setText(control("mle_msg"), QStringLiteral("Thank You for your Patronage."));
    rt::setText(control("st_status_bar"), QStringLiteral("Ready"));
    // The test reads the text back from the field, so the tick reflects what the user sees. For
    // each address either its box is ticked or its notice is shown, never both at opening.
    if (usable(rt::text(control("mle_guest_address"))))
        rt::setChecked(control("cbx_guest_email"), true);
    else
        control("st_guest_email_notice")->setVisible(true);
    if (usable(rt::text(control("mle_agent_address"))))
        rt::setChecked(control("cbx_agent_email"), true);
    else
        control("st_agent_email_notice")->setVisible(true);
    // The order matters: the layout must be in place before retrieve() loads the row, and
    // wf_fit_letter() measures that layout against the control size that wf_resize() has set.
    wf_number_of_days();
    dw_1()->settransobject(sqlca);
    dw_1()->retrieve(il_reservation_number);
    wf_fit_letter();
    control("mle_msg")->setFocus();
}

// The letter is laid out for its page, wider than the preview: the preview shows it whole
// across, zoomed down, and scrolls only down the page.
void w_send_email::wf_fit_letter() {
    rt::DataWindow* dw = dw_1();
    // The width is taken from the layout definition, not from the retrieved row, so the zoom comes
    // out the same even when no row was found.
    const rt::ReportLayout letter = rt::DataObjectLayout::build(dw->definition());
    const rt::ReportPainter p(dw->logicalDpiX(), dw->logicalDpiY(), dw->zoom());
    // The scroll bar's width is always set aside, using its size hint, so that the bar cannot
    // cover the letter's right edge when it appears.
    const int room = dw->contentsRect().width() - dw->verticalScrollBar()->sizeHint().width();
    // Measured in pixels at the current zoom, with one pixel to spare.
    const double wide = p.toPixelsX(letter.width) + 1;
    // Only ever shrinks; a letter that already fits keeps its zoom. With zoom 100, a room of 600
    // and a width of 801, the result is 74.9, cut to 74. Rounding down keeps the letter inside the
    // room, where rounding up could push it past the edge.
    if (wide > room)
        dw->setZoom(int(dw->zoom() * room / wide));
}

// Chooses the layout by the same rule as the confirmation window, so the preview matches the
// letter shown there. The stay dates are read from the reservation window and remain null QDates
// if it is not open. days_t is changed last, because setting the layout afterwards would replace
// it.
void w_send_email::wf_number_of_days() {
    dw_1()->setDataObject(f_letterhead_lines() > 0 ? QStringLiteral("d_confirmation_letterhead")
                                                   : QStringLiteral("d_confirmation"));
    QDate arrival, departure;
    if (gw_reservations) {
        arrival = gw_reservations->idt_arrival_date;
        departure = gw_reservations->idt_departure_date;
    }
    dw_1()->modify(QStringLiteral("days_t.text = ") + f_confirmation_days_text(arrival, departure));
}

// Unlike the confirmation window's close(), this resets gs_current_window whether or not the
// window it names was found.
int w_send_email::close() {
    if (rt::Window* confirmation = rt::WindowRegistry::instance(QStringLiteral("w_confirmation")))
        confirmation->setEnabled(true);
    // Colours picked from here on belong to the confirmation window again.
    gs_current_window = QStringLiteral("w_confirmation");
    return 0;
}

// Shared by both recipient boxes. It does not read the box's state, so the address is checked on
// ticking and on unticking alike. A bad address clears the box, reports why and moves the focus to
// the field; a good one leaves the box as the click set it and hides the notice.
void w_send_email::recipientClicked(const char* boxName, const char* addressName,
                                    const char* noticeName, const QString& who) {
    QWidget* address = control(QString::fromLatin1(addressName));
    QWidget* box = control(QString::fromLatin1(boxName));
    const QString text = rt::text(address);
    // Tested before usable() so that an empty field gets its own "Missing" message instead of "not
    // valid".
    if (text.isEmpty()) {
        rt::setChecked(box, false);
        rt::MessageBox(QStringLiteral("WARNING"), who + QStringLiteral(" Email Address Missing"));
        address->setFocus();
        return;
    }
    if (!usable(text)) {
        rt::setChecked(box, false);
        rt::MessageBox(QStringLiteral("ERROR"),
                       who + QStringLiteral(" Email Address is not valid"));
        address->setFocus();
        return;
    }
    control(QString::fromLatin1(noticeName))->setVisible(false);
}

void w_send_email::cbx_guest_email_clicked() {
    recipientClicked("cbx_guest_email", "mle_guest_address", "st_guest_email_notice",
                     QStringLiteral("Guest"));
}

void w_send_email::cbx_agent_email_clicked() {
    recipientClicked("cbx_agent_email", "mle_agent_address", "st_agent_email_notice",
                     QStringLiteral("Agent"));
}

// Editing ticks the box for any non-empty text and clears it for an empty field. The address is
// not validated here, so "abc" also ticks it, and the notice stays as it was. A click on the box
// runs the full check.
void w_send_email::mle_guest_address_modified() {
    rt::setChecked(control("cbx_guest_email"), !rt::text(control("mle_guest_address")).isEmpty());
}

void w_send_email::mle_agent_address_modified() {
    rt::setChecked(control("cbx_agent_email"), !rt::text(control("mle_agent_address")).isEmpty());
}

RT_REGISTER_WINDOW(w_send_email);
