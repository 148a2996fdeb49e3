/*
 * Keeps the booking agents in a list with one of them in a form beside it, and can hand the chosen
 * agent to the reservation window. Picking a row runs showAgent(), which records the agent in
 * is_name and loads the form; cb_add_clicked() sets ib_add and picking from the list clears it.
 * gb_reservation_call decides which window open() disables and where close() goes back to. On a
 * reservation call close() runs returnToReservation(), which takes the agent from handBack() and
 * writes its name, rate and commission into the reservation.
 */
#include "controls/w_agents.h"

#include "ancestor/help_program.h"
#include "controls/agents_columns.h"
#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/recalculation.h"
#include "functions/reservationwindowaccess.h"
#include "functions/row_helpers.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

#include <QLabel>

using namespace SetupWindows;
using namespace AgentsDetail;

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial11Bold{"Arial", 11, rt::Bold};

const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1019,
     .y = 172,
     .width = 1591,
     .height = 100,
     .text = "Set Up Booking Agents",
     .font = kArial12Bold,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 2290,
     .y = 1556,
     .width = 1161,
     .height = 240,
     .text = "Data entered here are used to calculate and / or report Booking Agency "
             "Commissions.",
     .font = kArial11Bold,
     .backColor = rt::RGB(252, 255, 225),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 2290,
     .y = 1304,
     .width = 1161,
     .height = 188,
     .text = "Enter either a Commission % or a Commision Amount, but not both.",
     .font = kArial11Bold,
     .backColor = kPaleBlue,
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2464,
     .y = 1924,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
};

} // namespace

w_agents::w_agents() {
    setWindowType(rt::WindowType::Popup);
    setWindowTitle(QStringLiteral("Set Up Booking Agents"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, kLightBlue);
}

void w_agents::layout(Layout& rows) {
    rows["dw_list"].className = "d_agents_list";
    rows["dw_detail"].className = "d_agents_detail";
    place(rows["st_company"], 1019, 56, 1591, 100);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = kDarkBlue;
    place(rows["dw_list"], 105, 320, 2039, 1508);
    place(rows["dw_detail"], 2199, 320, 1326, 900);
    // cb_search has a frame of its own, 110 to 499 across, with the button from 142 to 462 inside
    // it; the other five buttons share r_rectangle.
    place(rows["r_1"], 110, 1876, 389, 184);
    place(rows["cb_search"], 142, 1900, 320, 132);
    place(rows["r_rectangle"], 571, 1876, 1568, 184);
    rows.placeButtons(1900, {{"cb_add", 599, 50},
                             {"cb_delete", 882, 60},
                             {"cb_update", 1189, 70},
                             {"cb_help", 1527, 30},
                             {"cb_close", 1829, 40}});
    rows["cb_search"].tabOrder = 90;
    rows["dw_list"].tabOrder = 20;
    rows["dw_detail"].tabOrder = 10;
}

void w_agents::create() {
    w_split_window_ancestor::create();
    createControls(kOwnControls);
    // Sent to the back so that the frames do not cover the buttons standing on them.
    for (const char* r : {"r_1", "r_rectangle"})
        control(QString::fromLatin1(r))->lower();
    rt::DataWindow* detail = dw_detail();
    detail->itemchanged = [this](long, const QString& column, const QString& data) {
        std::optional<QString> typed;
        // A name being typed is not yet in the row, so it is passed on; for another column
        // checkItem() reads the name from the row. The 0 returned does not depend on the check,
        // which only warns and moves the cursor.
        if (dw_detail()->definition().columnNumber(column) == name)
            typed = data;
        checkItem(typed);
        return 0;
    };
    // Save and Delete tell the form's failures in their own words, with the database's.
    detail->dberror = [this](long, const QString& text, const QString&, rt::Buffer, long) {
        dbError_ = text;
        return 1;
    };
}

void w_agents::open() {
    if (gb_reservation_call) {
        if (gw_reservations)
            gw_reservations->setWindowEnabled(false);
    } else {
        enableWindow(QStringLiteral("w_setup"), false);
    }
    gs_current_window = QStringLiteral("w_agents");
    f_set_windowcolor(*this);
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    // With no agent to list, is_name stays null and the form is left unloaded.
    if (list->retrieve() > 0) {
        is_name = list->getitemstring(1, 1);
        retrieveAgent(is_name);
        f_highlight(*list, 1, 0);
    }
    gd_datawindow = list;
    // Makes dw_list_rowfocuschanged() ignore any change of row that the resizing brings about. The
    // flag must be cleared again afterwards, or moving through the list would no longer load the
    // form.
    gb_skipevent = true;
    f_resize_datawindow(list);
    f_resize_datawindow(dw_detail());
    f_resize_dataobject(list);
    gb_skipevent = false;
}

void w_agents::wf_resize() {
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3", "st_company"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    for (const char* r : {"r_1", "r_rectangle"})
        f_resize_rectangle(control(QString::fromLatin1(r)));
    for (const char* cb : {"cb_add", "cb_delete", "cb_update", "cb_help", "cb_close", "cb_search"})
        f_resize_command_button(control(QString::fromLatin1(cb)));
}

void w_agents::retrieveAgent(const QString& agent) {
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve({rt::Value(agent)});
}

// Rows count from 1, and both callers here pass on only a row above 0. Column 1 of the list has to
// be the agent's name, as that is the key the form is loaded by.
void w_agents::showAgent(long row) {
    f_highlight(*dw_list(), row, 0);
    is_name = dw_list()->getitemstring(row, 1);
    retrieveAgent(is_name);
}

void w_agents::dw_list_clicked(long row) {
    if (row > 0)
        showAgent(row);
    ib_add = false;
}

void w_agents::dw_list_rowfocuschanged() {
    if (gb_skipevent)
        return;
    const long row = dw_list()->getrow();
    if (row > 0)
        showAgent(row);
    ib_add = false;
}

void w_agents::cb_search_clicked() {
    istr_searchname.datawindow = dw_list();
    istr_searchname.namefield = QStringLiteral("name");
    QWidget* search = control(QStringLiteral("cb_search"));
    // Disabled for the length of the call, so the button cannot start a second search meanwhile.
    search->setEnabled(false);
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
    search->setEnabled(true);
}

// Empties the form and gives it one new row with both commissions at 0 rather than null. is_name
// is not touched here, so it goes on naming the agent shown before, which handBack() falls back on
// while ib_add is true.
void w_agents::cb_add_clicked() {
    ib_add = true;
    rt::DataWindow* detail = dw_detail();
    detail->reset();
    detail->insertrow(0);
    detail->setitem(1, commission_percentage, rt::Decimal(0));
    detail->setitem(1, agents_tb_commission_amount, rt::Decimal(0));
    detail->accepttext();
    detail->setFocus();
    detail->setcolumn(name);
}

void w_agents::checkItem(const std::optional<QString>& typedName) {
    rt::DataWindow* detail = dw_detail();
    // An empty typed name becomes null, so a name just cleared and a row that never had one meet
    // the same test below.
    const QString ls_name = typedName ? (typedName->isEmpty() ? QString() : *typedName)
                                      : detail->getitemstring(1, name);
    auto toName = [detail] {
        detail->setcolumn(name);
        detail->setFocus();
    };
    // Reached for a change in any column, not just the name: typing a commission into a new row
    // that has no name yet brings this message too.
    if (ls_name.isNull()) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"), QStringLiteral("Agent Name is Required."));
        toName();
        return;
    }
    // A stored agent would find its own row in the count below, so the duplicate test is for new
    // agents only.
    if (!ib_add)
        return;
    long ll_count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM agents_tb WHERE name = ?"), {ls_name},
                     {&ll_count});
    if (ll_count > 0) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"), QStringLiteral("Agent ") + ls_name +
                                                          QStringLiteral(" already exists in "
                                                                         "Table."));
        toName();
    }
}

// Only tells and moves the cursor to the column at fault; it returns nothing, so the caller has to
// stop by itself.
void w_agents::refuse(const QString& title, const QString& text, int column) {
    rt::MessageBox(title, text);
    dw_detail()->setcolumn(column);
    dw_detail()->setFocus();
}

void w_agents::cb_close_clicked() {
    // The message box is the last condition, so it appears only on a reservation call where both
    // names are known and differ. With agent A in the reservation, closing on B asks; closing on
    // A, or with no agent in the reservation, does not. 2 is the second button, No: the list's
    // current row is loaded again and the window stays open.
    if (gb_reservation_call && gw_reservations && !is_name.isNull() &&
        !gw_reservations->is_agent_name.isNull() && is_name != gw_reservations->is_agent_name &&
        rt::MessageBox(QStringLiteral("WARNING"),
                       QStringLiteral("You have selected ") + is_name +
                           QStringLiteral("\ninstead of ") + gw_reservations->is_agent_name +
                           QStringLiteral("\nand are returning to the Reservations\nWindow with "
                                          "its details\n\nDo you wish to proceed?"),
                       rt::Question, rt::YesNo) == 2) {
        dw_list_rowfocuschanged();
        return;
    }
    rt::close(this);
}

void w_agents::cb_help_clicked() {
    f_run_help();
    dw_list()->setFocus();
}

// The form comes first, so a commission changed there but not saved goes along: with is_name A, 10
// in the form and 8 stored, the result is 10. If the name in the form no longer equals is_name,
// the stored 8 is read instead.
std::optional<w_agents::HandBack> w_agents::handBack() const {
    rt::DataWindow* detail = dw_detail();
    auto orZero = [](const rt::Decimal& d) {
        return d.isNull() ? rt::Decimal(0) : d;
    };
    // The form holds the agent named by is_name: its items as they stand.
    if (!ib_add && detail->rowcount() > 0 && detail->getitemstring(1, name) == is_name)
        return HandBack{is_name, orZero(detail->getitemdecimal(1, commission_percentage)),
                        orZero(detail->getitemdecimal(1, agents_tb_commission_amount))};
    // A new agent not saved, or none shown: the agent last shown, as stored, if it is.
    if (is_name.isEmpty())
        return std::nullopt;
    // Held as rt::Value so that a NULL column can be received; orZero then makes it 0. If the read
    // fails there is no agent to hand back, rather than one with zero commissions.
    rt::Value rate, amount;
    if (sqlca.selectInto(QStringLiteral("SELECT commission_percentage, commission_amount FROM "
                                        "agents_tb WHERE name = ?"),
                         {is_name}, {&rate, &amount}) != 0)
        return std::nullopt;
    return HandBack{is_name, orZero(rate.toDecimal()), orZero(amount.toDecimal())};
}

void w_agents::returnToReservation() {
    const std::optional<HandBack> agent = handBack();
    // Cleared even when there is no reservation window to go back to; left set, the next opening
    // from w_setup would be taken for a reservation call.
    gb_reservation_call = false;
    gs_current_window = QStringLiteral("w_reservations");
    gs_dataobject = QStringLiteral("d_reservations_detail");
    ReservationWindowAccess* w = gw_reservations;
    if (!w)
        return;
    w->setWindowEnabled(true);
    w->selectTabPage(2);
    w->ii_last_tabpage = 2;
    // Without an agent the reservation keeps its name, rate and commission as they are, but its
    // screen is still refreshed below.
    if (agent) {
        rt::DataWindow& dw2 = w->dw_2();
        dw2.setitem(1, QStringLiteral("agent_name"), agent->name);
        dw2.setitem(1, QStringLiteral("commission_rate"), agent->rate);
        // The reservation's commission, as its save works it out: a percentage agent's
        // share of this stay's rent.
        dw2.setitem(1, QStringLiteral("commission_amount"),
                    f_commission_amount(dw2.getitemdecimal(1, QStringLiteral("room_rent")),
                                        agent->rate, agent->amount));
        dw2.accepttext();
    }
    w->wf_detail_screen(QStringLiteral("Read"));
    w->wf_resize_tabpage(2);
    w->wf_set_controls();
    w->wf_deposit_position();
}

int w_agents::close() {
    // The flag has to be read here, before returnToReservation() clears it. The other branch
    // undoes the disabling of w_setup done in open().
    if (gb_reservation_call) {
        returnToReservation();
    } else {
        enableWindow(QStringLiteral("w_setup"), true);
        gs_current_window = QStringLiteral("w_setup");
    }
    return 0;
}

RT_REGISTER_WINDOW(w_agents);
