/*
 * Builds the main frame and leads from it to the working windows. Two tables drive it: one
 * describes the controls, the other ties ten buttons to a window and a letter key. create() adds
 * the controls to the inherited ones and connects them; open() scales the frame, loads the
 * company's settings into shared globals, posts the greeting and starts the clock's timer. After
 * that the frame only reacts: clicks and keys share the buttons' Clicked events, and each tick
 * rewrites the time.
 */
#include "shell/w_main.h"

#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/resize_arrays.h"
#include "functions/run_calendar.h"
#include "functions/shell_desktop.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "globals/schema/company.h"
#include "runtime/builtins.h"
#include "runtime/ui/application.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/picturebutton.h"
#include "runtime/ui/units.h"
#include "shell/f_connect.h"
#include "shell/f_open_guarded.h"
#include "shell/f_welcome_user.h"
#include "shell/m_mdi_menu.h"

#include <array>

RT_REGISTER_WINDOW(w_main);

namespace {

using rt::ControlDef;
using rt::ControlKind;

constexpr rt::FontDef kButtonFont{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kNavy = rt::RGB(0, 0, 128);
constexpr const char* kButton = "c:\\lodvane\\button.bmp";

// Gives the frame's buttons one height and font, so a table row states only what differs. The
// ampersand in the text marks the underlined letter, which for guarded buttons has to agree with
// the key in kGuarded: "Chec&kouts" uses K because C belongs to Charges, "H&ousekeeping" uses O
// because H is Help.
constexpr ControlDef button(const char* name, const char* text, int x, int y, int width,
                            const char* picture = kButton) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 230,
            .text = text,
            .font = kButtonFont,
            .picture = picture};
}

// The date and time panels along the bottom of the frame.
constexpr ControlDef panel(const char* name, int x, int width) {
    // Both panels share y 1960 and height 120, so they end at 2080, within the frame's 2400 units.
    // They start without text: open() writes the date and timer() the time.
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 1960,
            .width = width,
            .height = 120,
            .font = {"Arial", 14, rt::Bold},
            .textColor = kNavy,
            .backColor = kWhite,
            .border = rt::Border::Lowered,
            .enabled = false,
            .align = rt::Align::Center};
}

// Window buttons in two columns of five inside r_access; the utility block inside
// r_controls to their right, the colour bar under it, date and time along the bottom.
const ControlDef kControls[] = {
    {.kind = ControlKind::Rectangle,
     .name = "r_bar",
     .x = 0,
     .y = 0,
     .width = 3657,
     .height = 24,
     .backColor = kNavy,
     .lineColor = kNavy,
     .lineThickness = 4},
    {.kind = ControlKind::Picture,
     .name = "ole_title",
     .x = 110,
     .y = 64,
     .width = 3420,
     .height = 300,
     .picture = "title_panel.bmp"},
    {.kind = ControlKind::Picture,
     .name = "ole_lodvane",
     .x = 1010,
     .y = 96,
     .width = 1620,
     .height = 236,
     .picture = "lodvane_banner.bmp"},
    {.kind = ControlKind::Rectangle,
     .name = "r_access",
     .x = 110,
     .y = 420,
     .width = 2000,
     .height = 1460,
     .backColor = rt::Transparent,
     .lineColor = kNavy,
     .lineThickness = 8},
    {.kind = ControlKind::Rectangle,
     .name = "r_controls",
     .x = 2200,
     .y = 420,
     .width = 1330,
     .height = 620,
     .backColor = rt::Transparent,
     .lineColor = kNavy,
     .lineThickness = 8},
    button("pb_charges", "&Charges", 210, 480, 820),
    button("pb_payments", "&Payments", 210, 760, 820),
    button("pb_reservations", "&Reservations", 160, 1040, 920, "c:\\lodvane\\orange.bmp"),
    button("pb_financials", "&Financials", 210, 1320, 820),
    button("pb_inventory", "&Inventory", 210, 1600, 820),
    button("pb_setup", "&Setup", 1190, 480, 820),
    button("pb_bookings", "&Bookings", 1190, 760, 820),
    button("pb_checkouts", "Chec&kouts", 1140, 1040, 920, "c:\\lodvane\\cyan.bmp"),
    button("pb_housekeeping", "H&ousekeeping", 1190, 1320, 820),
    button("pb_available", "&Available", 1190, 1600, 820),
    button("pb_calendar", "Cale&ndar", 2260, 480, 580),
    button("pb_email", "&Email", 2880, 480, 580),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2454,
     .y = 1100,
     .width = 823,
     .height = 72,
     .className = "uo_color_select"},
    panel("st_date", 110, 1700),
    panel("st_time", 1900, 1630),
    // The greeting panel, over the upper buttons; hidden until the greeting shows.
    {.kind = ControlKind::PictureButton,
     .name = "pb_welcome",
     .x = 160,
     .y = 450,
     .width = 2960,
     .height = 600,
     .visible = false},
    {.kind = ControlKind::StaticText,
     .name = "st_welcome",
     .x = 160,
     .y = 490,
     .width = 2960,
     .height = 420,
     .font = {"Arial", 22, rt::Bold},
     .textColor = kNavy,
     .backColor = rt::Transparent,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_remove",
     .x = 160,
     .y = 940,
     .width = 2960,
     .height = 90,
     .text = "To remove click here, or use Menu/Help/Undisplay",
     .font = {"Arial", 14, rt::Plain},
     .textColor = kWhite,
     .backColor = kNavy,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
};

// One row joins a button, the window it opens and its letter. create() connects the click from it
// and key() reads the letter. A new button also needs an entry in kControls and in wf_resize(),
// and the array's size of 10 must grow with it: too small does not compile, too large leaves a row
// of null names.
struct GuardedButton {
    const char* button;
    const char* window;
    int key;
};

// The letter keys' order decides which button fires when several are held.
const std::array<GuardedButton, 10> kGuarded{{
    {"pb_setup", "w_setup", rt::keyLetter('S')},
    {"pb_inventory", "w_inventory", rt::keyLetter('I')},
    {"pb_reservations", "w_reservations", rt::keyLetter('R')},
    {"pb_charges", "w_charges", rt::keyLetter('C')},
    {"pb_payments", "w_payments", rt::keyLetter('P')},
    {"pb_available", "w_rooms_available", rt::keyLetter('A')},
    {"pb_bookings", "w_bookings", rt::keyLetter('B')},
    {"pb_checkouts", "w_checkout", rt::keyLetter('K')},
    {"pb_housekeeping", "w_housekeeping", rt::keyLetter('O')},
    {"pb_financials", "w_financials", rt::keyLetter('F')},
}};

} // namespace

w_main::w_main() {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setWindowTitle(QStringLiteral("Lodvane  -  Main Window") + f_read_only_mark());
    setWindowIcon(QIcon(rt::picturePath(QStringLiteral("c:\\lodvane\\lodvane.ico"))));
}

// The requested name is ignored, as the frame has a single menu.
rt::Menu* w_main::createMenu(const QString&) {
    return new m_mdi_menu;
}

void w_main::create() {
    // The ancestor goes first because pb_help and pb_close are its controls: the loop below looks
    // them up and uses the pointers straight away.
    w_mdi_window_ancestor::create();
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, kFrameColor);
    // The inherited Exit and Help buttons join the utility block, with the frame's picture.
    const std::pair<const char*, rt::UnitRect> inherited[] = {{"pb_help", {2260, 760, 580, 230}},
                                                              {"pb_close", {2880, 760, 580, 230}}};
    // Placed at y 760, x 2260 and 2880, these two fall directly under Calendar and Email, which
    // have the same columns and end at y 710. That leaves a gap of 50 units.
    for (const auto& [name, place] : inherited) {
        auto* pb = control<rt::PictureButton>(QString::fromLatin1(name));
        rt::setUnitGeometry(pb, place);
        pb->setPicture(QString::fromLatin1(kButton));
    }
    // Has to come before the on() and control() calls that follow, which find these controls by
    // name.
    createControls(kControls);
    // The window's name is copied into each lambda, so a handler does not depend on the loop's
    // variables when it is clicked later.
    for (const GuardedButton& b : kGuarded) {
        const QString window = QString::fromLatin1(b.window);
        on(QString::fromLatin1(b.button), rt::Event::Clicked, [window] { f_open_guarded(window); });
    }
    on(QStringLiteral("pb_calendar"), rt::Event::Clicked, [] { shell_run_calendar(); });
    on(QStringLiteral("pb_email"), rt::Event::Clicked,
       [] { rt::open(QStringLiteral("w_email_general")); });
    on(QStringLiteral("pb_welcome"), rt::Event::Clicked, [this] { wf_hide_welcome(); });
    on(QStringLiteral("st_welcome"), rt::Event::Clicked, [this] { wf_hide_welcome(); });
    // Ties the event name to the method; open() posts the event by this same name, so the two
    // strings must match.
    on(QStringLiteral("ue_welcome"), [this] { ue_welcome(); });
    // The greeting's texts lie on its panel: a click on them is a click on the panel.
    for (const char* name : {"st_welcome", "st_remove"})
        control(QString::fromLatin1(name))->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void w_main::open() {
    // Redrawing is held back until the controls are scaled and filled, so the steps between do not
    // show one by one. A return added before setredraw(true) would leave it switched off.
    setredraw(false);
    wf_resize();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_date")), f_todays_date());

    // No row yet leaves the globals as they were.
    sqlca.selectInto(
        QStringLiteral("SELECT welcome_flag, company_name, currency_sign, "
                       "checkin_time, checkout_time FROM company_tb"),
        {},
        {&gs_welcome, &gs_company_name, &gs_currency_sign, &gt_checkin_time, &gt_checkout_time});
    // Empty means there was no row or no stored choice, and the greeting defaults to on. The
    // commit is tried only if the update returned 0; a failure of either one rolls back, so no
    // half-finished transaction stays open on the shared connection.
    if (gs_welcome.isEmpty()) {
        gs_welcome = QStringLiteral("ON");
        // Only the flag's default: the welcome shows whether or not it is stored (and it
        // is not where the database may only be read).
        if (!sqlca.readOnly() &&
            (sqlca.execute(QStringLiteral("UPDATE company_tb SET welcome_flag = ?"),
                           {gs_welcome}) != 0 ||
             sqlca.commit() != 0))
            sqlca.rollback();
    }
    // The comparison is exact: any other stored text, "on" included, posts no greeting.
    if (gs_welcome == QLatin1String("ON"))
        postevent(QStringLiteral("ue_welcome"));

    // An interval a little under a second keeps the clock from skipping one. Ticks at 0.0, 0.9,
    // 1.8 and 2.7 show seconds 0, 0, 1 and 2, whereas a full second plus a small delay would now
    // and then jump over one.
    rt::timer(0.9, this);
    setredraw(true);

    // These come last, when the company globals have been read from the table.
    f_set_company_values();
    f_first_action();
}

void w_main::activate() {
    gs_current_window = QStringLiteral("w_main");
    f_set_windowcolor(*this);
}

// The first held letter found in kGuarded fires its button and ends the search, so with S and C
// both down Setup opens and Charges does not. Escape and H are looked at only when no guarded
// letter is down.
void w_main::key(int, int) {
    for (const GuardedButton& b : kGuarded) {
        if (rt::keydown(b.key)) {
            triggerevent(QString::fromLatin1(b.button), rt::Event::Clicked);
            return;
        }
    }
    if (rt::keydown(rt::KeyEscape))
        triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    else if (rt::keydown(rt::keyLetter('H')))
        triggerevent(QStringLiteral("pb_help"), rt::Event::Clicked);
}

void w_main::timer() {
    rt::setText(control(QStringLiteral("st_time")), wf_clock_text(rt::now()));
}

void w_main::ue_welcome() {
    f_welcome_user();
}

// The go_ arrays are shared, so they are prepared anew before this frame's controls go in, one
// array for each kind. Filling precedes f_resize_all_objects(), which is given no list of its own.
// The inherited pb_help and pb_close are listed along with the frame's own buttons.
void w_main::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_welcome", "st_date", "st_time", "st_remove"});
    fill(go_rt, {"r_bar", "r_controls", "r_access"});
    fill(go_oc, {"ole_title", "ole_lodvane"});
    fill(go_pb, {"pb_setup", "pb_inventory", "pb_reservations", "pb_charges", "pb_payments",
                 "pb_available", "pb_bookings", "pb_checkouts", "pb_housekeeping", "pb_financials",
                 "pb_welcome", "pb_calendar", "pb_help", "pb_email", "pb_close"});
    f_resize_window(this);
    f_resize_all_objects();
}

// Only hours above 12 are reduced, so noon stays 12: 00:05:09 gives "0:05:09 AM", 12:00:00 gives
// "12:00:00 PM" and 13:07:03 gives "1:07:03 PM".
QString w_main::wf_clock_text(const QTime& now) {
    const QString ls_suffix = now.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
    int li_hour = now.hour();
    if (li_hour > 12)
        li_hour -= 12;
    auto twoDigits = [](int v) {
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    // The first arg() fills %1 with the plain hour; the call with three strings then fills %2, %3
    // and %4 in that order.
    return QStringLiteral("%1:%2:%3 %4")
        .arg(li_hour)
        .arg(twoDigits(now.minute()), twoDigits(now.second()), ls_suffix);
}

// The panel and its two texts are separate controls, so all three are hidden together. gs_welcome
// is not changed, so a click removes the greeting only for now and the next open() may post it
// again.
void w_main::wf_hide_welcome() {
    for (const char* name : {"pb_welcome", "st_welcome", "st_remove"})
        control(QString::fromLatin1(name))->setVisible(false);
}
