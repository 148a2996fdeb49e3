/*
 * Builds the button row of the detail page and turns its clicks into actions on the reservation
 * window it sits on, looked up as its parent at each use. Save and Select A Room are passed
 * straight on, while Cancel itself takes the window from the detail back to the list.
 * uof_get_agent_commissions() works the other way, from the database into the first row of the
 * detail. The controls exist once create() has run, and constructor() then scales them by name.
 */
#include "reservations/uo_bartab_2.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "functions/row_helpers.h"
#include "functions/run_calendar.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "utilities/uo_picture_button.h"

RT_REGISTER_USEROBJECT(uo_bartab_2);

namespace {

using D = ReservationsDetail;
using B = uo_picture_button;

constexpr rt::ControlDef kControls[] = {
    B::row("pb_cancel", "Cancel", 1358, 36, B::width, 40),
    B::row("pb_close", "Exit", 2034, 36, B::width, 60),
    B::row("pb_help", "Help", 1696, 36, B::width, 50),
    B::row("pb_update", "Save", 1019, 36, B::width, 30),
    B::row("pb_select", "Select A Room", 439, 36, 567, 20),
    B::row("pb_calendar", "Calendar", 37, 36, 389),
    {.kind = rt::ControlKind::Rectangle,
     .name = "r_blue",
     .x = 9,
     .y = 8,
     .width = 2382,
     .height = 164,
     .backColor = rt::RGB(255, 255, 255),
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

// The names constructor() scales as picture buttons. A button added to kControls must be added
// here as well, or it keeps its unscaled size.
const char* const kButtons[] = {"pb_calendar", "pb_select", "pb_update",
                                "pb_cancel",   "pb_help",   "pb_close"};

} // namespace

uo_bartab_2::uo_bartab_2(rt::Window* window, QWidget* parent) : rt::UserObject(window, parent) {}

void uo_bartab_2::create() {
    createControls(kControls);
    rt::setBackColor(this, rt::RGB(185, 200, 202));
    // The panel lies beneath the buttons.
    control(QStringLiteral("r_blue"))->lower();
    on(QStringLiteral("pb_cancel"), rt::Event::Clicked, [this] { pb_cancel_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_calendar"), rt::Event::Clicked, [this] { pb_calendar_clicked(); });
    on(QStringLiteral("pb_update"), rt::Event::Clicked, [this] {
        if (w_reservations* w = reservations())
            w->pb_update_clicked();
    });
    on(QStringLiteral("pb_select"), rt::Event::Clicked, [this] {
        if (w_reservations* w = reservations())
            w->pb_select_clicked();
    });
}

void uo_bartab_2::constructor() {
    f_resize_user_object(this);
    for (const char* name : kButtons)
        f_resize_picture_button(control(QString::fromLatin1(name)));
    f_resize_rectangle(control(QStringLiteral("r_blue")));
}

// Null when the bar sits on a window of another type; every caller then returns or skips its
// action.
w_reservations* uo_bartab_2::reservations() const {
    return dynamic_cast<w_reservations*>(parentWindow());
}

void uo_bartab_2::pb_cancel_clicked() {
    w_reservations* w = reservations();
    if (!w)
        return;
    const long ll_numrows = w->dw_1().rowcount();
    // Drawing stays off until the last line, so the operator sees one change from detail to list
    // and not each step. An early return added in between would have to turn it on again.
    w->setredraw(false);
    // Only while a reservation is being added does the detail hold a row to throw away; an
    // existing reservation's row is left in place.
    if (w->ib_add)
        w->dw_2().deleterow(0);
    w->ii_last_tabpage = 2;
    // The page has to be selected before wf_set_controls() runs, since that method decides from
    // the selected page what to show. Selecting it this way sends no signal from the tab control.
    w->selectTabPage(1);
    w->wf_resize_tabpage(1);
    // Cancelling also ends a check-out in progress; left set, the flag would give the next
    // reservation shown the red check-out banner.
    gb_checkout = false;
    w->wf_set_controls();
    w->ib_add = false;
    // Goes back to the list row the window had remembered before the detail was opened.
    f_highlight(w->dw_1(), long(w->il_list_rownum), 0);
    // With an empty list there is no row whose data could be shown.
    if (ll_numrows > 0)
        w->wf_list_screen();
    w->setredraw(true);
}

void uo_bartab_2::pb_close_clicked() {
    if (w_reservations* w = reservations())
        rt::close(w);
}

void uo_bartab_2::pb_help_clicked() {
    f_run_help();
    if (w_reservations* w = reservations())
        w->dw_2().setFocus();
}

void uo_bartab_2::pb_calendar_clicked() {
    shell_run_calendar();
}

void uo_bartab_2::uof_get_agent_commissions() {
    w_reservations* w = reservations();
    if (!w)
        return;
    rt::DataWindow& dw = w->dw_2();
    // The detail is one reservation's form, so row 1 is the row read here and written below.
    const QString ls_agent_name = dw.getitemstring(1, D::agent_name);
    // Without an agent the commission fields keep what they hold; they are not set to zero.
    if (ls_agent_name.isEmpty())
        return;
    QString ls_agent_name2;
    rt::Decimal percentage;
    rt::Decimal amount;
    sqlca.selectInto(QStringLiteral("SELECT name, commission_percentage, commission_amount FROM "
                                    "agents_tb WHERE name = ?"),
                     {ls_agent_name}, {&ls_agent_name2, {&percentage, 2}, {&amount, 2}});
    // The name read back tells whether the agent exists: it stays empty when no row was found, and
    // the detail is then left as it was.
    if (ls_agent_name2.isEmpty())
        return;
    // Nulls become 0 so that the test below can compare them. A null rate with an amount of 25 is
    // stored as 0 and 25; a null rate with a null amount brings up the message and changes nothing
    // in the detail.
    if (percentage.isNull())
        percentage = rt::Decimal(0);
    if (amount.isNull())
        amount = rt::Decimal(0);
    if (percentage == rt::Decimal(0) && amount == rt::Decimal(0)) {
        rt::MessageBox(QStringLiteral("AGENT DETAILS"),
                       QStringLiteral("Commission Rate or Amount for\nthis Agent have not been set "
                                      "up"));
        return;
    }
    dw.setitem(1, D::agent_name, ls_agent_name);
    dw.setitem(1, D::commission_rate, percentage);
    dw.setitem(1, D::commission_amount, amount);
    dw.accepttext();
}
