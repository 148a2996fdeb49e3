/*
 * Lets the user write one e-mail and sends it when Send is clicked. open() resets the address,
 * subject and status line and scales the controls through shared global lists. The Send handler
 * then checks the address, checks the subject, gathers the message and hands it to
 * f_mail_one_message, stopping at the first step that fails. The window stays open after a send,
 * with its fields as they were, so the user can correct or repeat a message.
 */
#include "utilities/w_email_general.h"

#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/mail/mailsession.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"
#include "utilities/emailcheck.h"
#include "utilities/mail_window_controls.h"
#include "utilities/mailsend.h"

namespace {

using rt::ControlKind;
using namespace MailWindowControls;

constexpr long kLightYellow = rt::RGB(255, 255, 192);

// Tab order runs subject 10, address 20, message 30, colour bar 40, Send 50, Exit 60, receipt 70.
// Handlers and wf_resize() find the controls by these names, so a renamed control must be changed
// there too.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1294,
     .y = 1704,
     .width = 832,
     .height = 80,
     .tabOrder = 40,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 2153,
     .y = 1656,
     .width = 1079,
     .height = 176,
     .text = "Please make very sure your own email address is correct",
     .font = {"Arial", 10, rt::Bold},
     .backColor = kLightYellow,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    notice("st_agent_email_notice", "Agent Email Address Not in Table", 2546, rt::Border::None),
    notice("st_guest_email_notice", "Guest Email Address Not In Table", 553, rt::Border::None),
    {.kind = ControlKind::MultiLineEdit,
     .name = "mle_email_address",
     .x = 489,
     .y = 396,
     .width = 1344,
     .height = 92,
     .font = kSans9,
     .backColor = kLightYellow,
     .tabOrder = 20},
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 1230,
     .y = 132,
     .width = 1134,
     .height = 92,
     .font = kArial12,
     .textColor = rt::RGB(0, 0, 128),
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::MultiLineEdit,
     .name = "mle_msg",
     .x = 489,
     .y = 784,
     .width = 2624,
     .height = 624,
     .font = kSans9,
     .backColor = kWhite,
     .tabOrder = 30,
     .vScroll = true},
    {.kind = ControlKind::CheckBox,
     .name = "cbx_receipt_requested",
     .x = 2245,
     .y = 400,
     .width = 617,
     .height = 72,
     .text = "Request Receipt",
     .font = kSans9,
     .tabOrder = 70,
     .checked = true},
    {.kind = ControlKind::StaticText,
     .name = "st_status_bar",
     .x = 489,
     .y = 1504,
     .width = 2624,
     .height = 72,
     .font = kSans9,
     .backColor = kWhite,
     .border = rt::Border::Box,
     .enabled = false},
    {.kind = ControlKind::MultiLineEdit,
     .name = "mle_subject",
     .x = 489,
     .y = 592,
     .width = 2624,
     .height = 92,
     .font = kSans9,
     .backColor = kWhite,
     .tabOrder = 10},
    {.kind = ControlKind::CommandButton,
     .name = "cb_send_mail",
     .x = 411,
     .y = 1680,
     .width = 466,
     .height = 124,
     .text = "Send Email",
     .font = kArial12,
     .tabOrder = 50},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 887,
     .y = 1680,
     .width = 338,
     .height = 124,
     .text = "E&xit",
     .font = kArial12,
     .tabOrder = 60},
    groupBox("gb_body", "Type Message Here", 430, 712, 2743, 728),
    groupBox("gb_5", "Message Status", 430, 1444, 2743, 164),
    groupBox("gb_4", "", 1888, 324, 1280, 204),
    groupBox("gb_subject", "Subject", 430, 532, 2747, 176),
    groupBox("gb_1", "Send Message To This Email Address", 430, 324, 1531, 204),
    frame("r_1", 379, 1652, 887, 184, true),
    frame("r_2", 411, 304, 2779, 1320, true),
};

} // namespace

w_email_general::w_email_general() : rt::Window(rt::WindowType::Main) {
    setWindowTitle(QStringLiteral("Send Email"));
}

void w_email_general::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {0, 0, 3680, 2424});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    on(QStringLiteral("cb_send_mail"), rt::Event::Clicked, [this] { cb_send_mail_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    // Once the address is modified the focus goes to the subject, and from there to the message,
    // whatever the tab order says.
    on(QStringLiteral("mle_email_address"), rt::Event::Modified,
       [this] { control("mle_subject")->setFocus(); });
    on(QStringLiteral("mle_subject"), rt::Event::Modified,
       [this] { control("mle_msg")->setFocus(); });
}

void w_email_general::open() {
    // The colour bar stores a chosen colour under this name, so it must be set before the user can
    // click a swatch.
    gs_current_window = QStringLiteral("w_email_general");
    f_set_windowcolor(*this);
    wf_resize();
    f_center_window(*this);
    rt::setText(control("mle_email_address"), QString());
    rt::setText(control("mle_subject"), QString());
    rt::setText(control("st_status_bar"), QStringLiteral("Ready"));
    // Set explicitly because the subject, not the address, has the lowest tab order.
    control("mle_email_address")->setFocus();
    rt::setText(control("st_banner"), QStringLiteral("Send Email Message"));
}

// Registers the controls by kind in global lists and then scales from them. The lists are shared,
// so they are initialised first, filled next and used last; a new control that should scale here
// has to be added to its list. The colour bar uo_1 is left out because it scales itself when
// placed, and listing it would scale it a second time.
void w_email_general::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_banner", "st_status_bar", "st_message"});
    fill(go_rt, {"r_1", "r_2"});
    fill(go_cb, {"cb_send_mail", "cb_close"});
    fill(go_cx, {"cbx_receipt_requested"});
    fill(go_gb, {"gb_1", "gb_4", "gb_5", "gb_subject", "gb_body"});
    fill(go_mle, {"mle_email_address", "mle_subject", "mle_msg"});
    f_resize_window(this);
    f_resize_all_objects();
}

// Each rejected input shows a message, puts the focus on the field to correct and returns before a
// mail session is involved.
void w_email_general::cb_send_mail_clicked() {
    QWidget* address = control("mle_email_address");
    QWidget* subject = control("mle_subject");
    QWidget* status = control("st_status_bar");
    const QString ls_address = rt::text(address);
    // A missing address gets its own message. Any result other than AddressMissing and Ok falls to
    // the default and counts as not valid, so a result added to EmailCheck later would also block
    // the send until it gets its own case.
    switch (f_email_check_address(ls_address)) {
    case EmailCheck::AddressMissing:
        rt::MessageBox(QStringLiteral("EMAIL ADDRESS"), QStringLiteral("Email Address is Missing"),
                       rt::StopSign, rt::OK);
        address->setFocus();
        return;
    case EmailCheck::Ok:
        break;
    default:
        rt::MessageBox(QStringLiteral("EMAIL ADDRESS"),
                       QStringLiteral("Email Address is Not Valid"), rt::StopSign, rt::OK);
        address->setFocus();
        return;
    }
    const QString ls_subject = rt::text(subject);
    const EmailCheck subjectCheck = f_email_check_subject(ls_subject);
    // Tested before the empty subject, because this result ends the send while an empty one only
    // raises a question.
    if (subjectCheck == EmailCheck::SubjectNotValid) {
        rt::MessageBox(QStringLiteral("SUBJECT LINE"),
                       QStringLiteral("The Subject Line must be one line"), rt::StopSign, rt::OK);
        subject->setFocus();
        return;
    }
    // The && keeps the question from appearing unless the subject is empty. Answer 2 is the second
    // button, No, which returns to the subject; Yes goes on and sends with the subject empty.
    if (subjectCheck == EmailCheck::SubjectEmpty &&
        rt::MessageBox(QStringLiteral("SUBJECT LINE"),
                       QStringLiteral("Leave the Subject Line Empty?"), rt::Question,
                       rt::YesNo) == 2) {
        subject->setFocus();
        return;
    }
    rt::MailMessage message;
    message.receiptRequested = rt::isChecked(control("cbx_receipt_requested"));
    message.subject = ls_subject;
    message.noteText = rt::text(control("mle_msg"));
    // One recipient, whose second part stays empty. The check above saw the address as typed; the
    // spaces around it are removed only here, so the message carries the trimmed form.
    message.recipients = {{ls_address.trimmed(), {}}};
    // The status line is the only report of a failed step; the session ends on every path.
    MailSteps steps;
    // Hands over the st_status_bar control itself, so the sending steps can write their progress
    // into this window.
    steps.status = status;
    // The lambda captures nothing and works on the session it is given, so it does not depend on
    // this window.
    steps.logoff = [](rt::MailSession& session) {
        session.mailLogoff();
    };
    const std::optional<rt::MailReturnCode> sent = f_mail_one_message(message, steps);
    // An optional without a value also compares unequal to Success, so both a missing result and a
    // failure code leave here, and the closing message appears only after a successful send.
    if (sent != rt::MailReturnCode::Success)
        return;
    rt::MessageBox(QStringLiteral("EMAIL"),
                   QStringLiteral("Email Transmission Has Ended. \n\nLodvane does not "
                                  "automatically disconnect your Internet Connection. You may "
                                  "still be connected."),
                   rt::NoIcon, rt::OK);
}

RT_REGISTER_WINDOW(w_email_general);
