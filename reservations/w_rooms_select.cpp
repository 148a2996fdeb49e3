/*
 * Runs the window in which a free room and one of its rates are picked for a reservation's stay.
 * create() turns a table of control definitions into widgets, open() takes over the stay sent by
 * the opener, fills the lists and marks the room in hand, and close() hands the structure back. In
 * between, the fields ending in 2 hold the rate last picked, and Accept Room copies them into that
 * structure. A special rate travels separately, through globals that open() clears and Accept Room
 * reads.
 */
#include "reservations/w_rooms_select.h"

#include "ancestor/help_program.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/reservationwindowaccess.h"
#include "functions/resize_arrays.h"
#include "functions/run_calendar.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reports/rooms_available_dataobjects.h"
#include "reservations/d_reservations_detail.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial11{"Arial", 11, rt::Bold};
constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial14{"Arial", 14, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kMaroon = rt::RGB(128, 0, 0);

constexpr rt::ControlDef button(const char* name, int x, const char* text, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1924,
            .width = width,
            .height = 132,
            .text = text,
            .font = kArial12,
            .tabOrder = tab};
}

// A boxed date or time of the stay.
constexpr rt::ControlDef stay(const char* name, int x, int width) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 1748,
            .width = width,
            .height = 96,
            .font = kArial12,
            .textColor = kMaroon,
            .backColor = kWhite,
            .border = rt::Border::Box,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef label(const char* name, int x, int y, int width, int height,
                               const char* text, long textColor, long backColor) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = kArial12,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// Surrounds a group of bottom buttons, which span 1924 to 2056 inside the frame's 1892 to 2092.
// r_2, for example, runs from 1440 to 2610 and so encloses cb_accept, starting at 1472, and
// cb_special_rate, ending at 2573.
constexpr rt::ControlDef frame(const char* name, int x, int width, long line, long fill) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 1892,
            .width = width,
            .height = 200,
            .backColor = fill,
            .lineColor = line,
            .lineThickness = 12};
}

// For a DataWindow className carries the name of its data object, whereas for uo_1 in the table
// below it carries a class name.
constexpr rt::ControlDef list(const char* name, int x, int width, int height, int tab,
                              const char* dataobject) {
    return {.kind = ControlKind::DataWindow,
            .name = name,
            .x = x,
            .y = 184,
            .width = width,
            .height = height,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .className = dataobject};
}

// The names are the keys by which create(), open(), wf_resize() and the pane handlers find a
// control, so a rename has to be made there too. st_message starts hidden; retrieveRates() shows
// it over the rate list when a room has no rates.
constexpr rt::ControlDef kControls[] = {
    button("cb_special_rate", 2066, "Special Rate", 507, 60),
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 1321,
     .y = 676,
     .width = 2089,
     .height = 120,
     .font = kArial14,
     .textColor = kWhite,
     .backColor = rt::RGB(255, 0, 0),
     .border = rt::Border::Raised,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_doubleclick",
     .x = 2341,
     .y = 1480,
     .width = 1134,
     .height = 224,
     .font = kArial11,
     .textColor = 0,
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    list("dw_list", 87, 1024, 1032, 10, "d_rooms_available_list"),
    list("dw_rates", 1193, 2354, 1032, 20, "d_rooms_available_rates"),
    stay("st_departure_time", 2254, 347),
    stay("st_arrival_time", 1019, 343),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2656,
     .y = 1756,
     .width = 832,
     .height = 80,
     .tabOrder = 100,
     .className = "uo_color_select"},
    stay("st_departure_date", 1838, 402),
    stay("st_arrival_date", 603, 402),
    button("cb_accept", 1472, "Accept Room", 581, 60),
    {.kind = ControlKind::StaticText,
     .name = "st_accept",
     .x = 2341,
     .y = 1232,
     .width = 1134,
     .height = 228, // its three lines, and the shadow box's frame
     .font = kArial11,
     .textColor = kWhite,
     .backColor = rt::RGB(0, 0, 166),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    button("cb_facilities_search", 722, "Facilities Search", 658, 50),
    button("cb_close", 3269, "E&xit", 192, 90),
    label("st_2", 142, 1748, 453, 96, " Start Date", kWhite, kDarkBlue),
    label("st_3", 1376, 1748, 453, 96, "End Date", kWhite, kDarkBlue),
    button("cb_help", 3045, "&Help", 215, 80),
    button("cb_calendar", 2670, "&Calendar", 366, 70),
    button("cb_room_search", 160, "Room Search", 553, 40),
    label("st_title", 1824, 52, 1591, 100, "", 0, rt::RGB(236, 251, 249)),
    {.kind = ControlKind::DataWindow,
     .name = "dw_detail",
     .x = 142,
     .y = 1264,
     .width = 1883,
     .height = 440,
     .border = rt::Border::Lowered,
     .tabOrder = 30,
     .className = "d_rooms_select_detail"},
    label("st_company", 201, 52, 1591, 100, "", kWhite, kDarkBlue),
    frame("r_1", 128, 1289, kMaroon, kWhite),
    frame("r_9", 2633, 864, rt::RGB(0, 0, 255), kWhite),
    frame("r_2", 1440, 1170, rt::RGB(255, 0, 0), rt::RGB(252, 255, 225)),
};

// Null strings stay null in the query, so that they match no row.
rt::Value textValue(const QString& s) {
    return s.isNull() ? rt::Value() : rt::Value(s);
}

} // namespace

// Sets up the bare window; the controls come in create() and the data in open(). Being a Response
// window, it holds up its opener, which reads the value set by close() once the opening call
// returns.
w_rooms_select::w_rooms_select() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Select From Rooms Available"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* w_rooms_select::dw_list() const {
    return panes_.list();
}
rt::DataWindow* w_rooms_select::dw_rates() const {
    return panes_.rates();
}
rt::DataWindow* w_rooms_select::dw_detail() const {
    return panes_.detail();
}

void w_rooms_select::create() {
    rt::Window::create();
    createControls(kControls);
    // The rectangles come last in the table, and Qt stacks later siblings on top, so without this
    // they would cover the buttons they surround.
    for (const char* r : {"r_1", "r_9", "r_2"})
        control(QString::fromLatin1(r))->lower();
    // The enlarged rate list lies over the stay's End Date, its time and the colour bar;
    // the no-rates notice over the rate list, and the room list over everything.
    control(QStringLiteral("dw_rates"))->raise();
    control(QStringLiteral("st_message"))->raise();
    control(QStringLiteral("dw_list"))->raise();

    on(QStringLiteral("cb_accept"), rt::Event::Clicked, [this] { cb_accept_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
    on(QStringLiteral("cb_special_rate"), rt::Event::Clicked,
       [this] { cb_special_rate_clicked(); });
    on(QStringLiteral("cb_room_search"), rt::Event::Clicked, [this] { cb_room_search_clicked(); });
    on(QStringLiteral("cb_facilities_search"), rt::Event::Clicked,
       [this] { cb_facilities_search_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [] { f_run_help(); });
    on(QStringLiteral("cb_calendar"), rt::Event::Clicked, [] { shell_run_calendar(); });
    RoomPanes::connect(this);
}

void w_rooms_select::open() {
    // The reservations window stays disabled while this one is up; close() is the counterpart that
    // has to enable it again.
    if (gw_reservations)
        gw_reservations->setWindowEnabled(false);
    // Set before f_set_windowcolor(), because the colour goes by the window named here.
    gs_current_window = QStringLiteral("w_rooms_select");
    f_set_windowcolor(*this);
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_title")), QStringLiteral("Rooms Available and Vacant"));
    rt::setText(control(QStringLiteral("st_accept")),
                QStringLiteral("Select a Rate and click\nACCEPT ROOM\nto return to Reservations."));
    rt::setText(control(QStringLiteral("st_doubleclick")),
                QStringLiteral("Double-Click any Row above\nfor larger or smaller display."));

    if (const gstr_room_parms* parm = rt::message.object<gstr_room_parms>())
        istr_room_parms = *parm;
    // Copies the stay into this window's own fields, on which the code below works.
    // istr_room_parms stays as sent until Accept Room or Exit changes it, so closing the window
    // another way gives it back unaltered.
    f_take_room_parms(*this, istr_room_parms);
    ib_add = istr_room_parms.add_flag;

    // Rate details that are not a row of the rate table were typed in the reservation.
    const auto empty = [](const QString& s) {
        // Null does not count as empty: a null rate type goes on to the query, matches no row and
        // is taken for a customised rate.
        return !s.isNull() && s.isEmpty();
    };
    // With all three details empty no rate has been filled in yet, so a new choice has nothing to
    // overwrite.
    if (empty(is_rate_type) && empty(is_occupancy) && empty(is_season)) {
        ib_custom_parameters = false;
    } else {
        // Asks whether the exact combination, price included, is in the rate table. If the room's
        // stored rate is 80 and an existing reservation has 75, the count is 0 and Accept Room
        // will ask before replacing the 75.
        long ll_count = 0;
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM room_rate_tb WHERE room_number = ? "
                                        "AND rate_type = ? AND occupancy_type = ? "
                                        "AND season_name = ? AND room_rate = ?"),
                         {il_room_number, textValue(is_rate_type), textValue(is_occupancy),
                          textValue(is_season),
                          id_room_rate.isNull() ? rt::Value() : rt::Value(id_room_rate)},
                         {&ll_count});
        sqlca.commit();
        ib_custom_parameters = ll_count == 0;
    }

    rt::setText(control(QStringLiteral("st_arrival_date")), rt::string(idt_arrival_date, {}));
    rt::setText(control(QStringLiteral("st_departure_date")), rt::string(idt_departure_date, {}));
    rt::setText(control(QStringLiteral("st_arrival_time")),
                rt::string(itm_check_in_time, QStringLiteral("hh:mm am/pm")));
    rt::setText(control(QStringLiteral("st_departure_time")),
                rt::string(itm_check_out_time, QStringLiteral("hh:mm am/pm")));
    ib_exit = false;
    gd_datawindow = dw_list();

    // dw_list and dw_rates are not among wf_resize()'s groups; they are sized here, before they
    // are filled.
    panes_.resizeLists();

    // A special rate saved in an earlier selection that was left without Accept Room
    // belongs to that selection only.
    gb_special_rate = false;
    gd_room_rate = rt::Decimal(0);

    // Has to come first: wf_find_reserved_room() searches the rows retrieved here and, for a new
    // reservation, looks for the room picked here.
    wf_display();
    wf_find_reserved_room();
}

// Sets a return value whichever way the window was left. Room number 0 is the sign to stop:
// pb_select_clicked() returns on it without taking over a room or rate.
int w_rooms_select::close() {
    if (gw_reservations)
        gw_reservations->setWindowEnabled(true);
    gs_current_window = QStringLiteral("w_reservations");
    if (ib_exit)
        istr_room_parms.room_number = 0;
    setCloseValue(rt::Parm::of(istr_room_parms));
    return 0;
}

// Goes through the buttons' Clicked events, so that a key and a mouse click take the same path.
void w_rooms_select::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        triggerevent(QStringLiteral("cb_accept"), rt::Event::Clicked);
    else if (rt::keydown(rt::KeyEscape))
        triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
}

// Groups the controls by kind into arrays declared outside this class, from which the resize
// works. A new control that is to scale with the window must be named here.
void w_rooms_select::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_company", "st_title", "st_accept", "st_doubleclick", "st_2", "st_3",
                 "st_arrival_date", "st_departure_date", "st_arrival_time", "st_departure_time",
                 "st_message"});
    fill(go_rt, {"r_1", "r_2", "r_9"});
    fill(go_dw, {"dw_detail"});
    fill(go_cb, {"cb_room_search", "cb_facilities_search", "cb_accept", "cb_calendar", "cb_help",
                 "cb_close", "cb_special_rate"});
    f_resize_window(this);
    f_resize_all_objects();
}

// ib_exit must be set before closing, because close() reads it to tell Exit from the other ways
// out.
void w_rooms_select::cb_close_clicked() {
    ib_exit = true;
    rt::close(this);
}

// Checks that a rate is chosen, settles whether it replaces customised details, fills
// istr_room_parms and closes. Each early return leaves the window open and that structure
// untouched.
void w_rooms_select::cb_accept_clicked() {
    const long ll_numrows = dw_list()->rowcount();
    if (ll_numrows < 1)
        return;
    // Only a rate of a room the free-room list holds can be handed back.
    if (il_rates_rownum < 1 || !listed(il_room_number2)) {
        rt::MessageBox(QStringLiteral("SELECT RATE"), QStringLiteral("No Rate has been selected."));
        return;
    }
    // Taken over before the question, so the room changes even when the operator answers No and
    // keeps the old rate details.
    il_room_number = il_room_number2;
    bool replace = true;
    if (ib_custom_parameters && !ib_add) {
        const int li_reply = rt::MessageBox(
            QStringLiteral("RATE DETAILS"),
            QStringLiteral("Customized changes have been made to the Rate Details in the "
                           "Reservations window. Would you like to replace them with the Rate "
                           "Details from this window?"),
            rt::Question, rt::YesNoCancel, 1);
        // Yes is 1, No is 2 and Cancel is 3. After No, the rate type, occupancy, season and price
        // remain those that came in with the reservation.
        if (li_reply == 3)
            return;
        replace = li_reply == 1;
    }
    if (replace) {
        il_room_number = il_room_number2;
        is_rate_type = is_rate_type2;
        is_occupancy = is_occupancy2;
        is_season = is_season2;
        id_room_rate = id_room_rate2;
    }
    istr_room_parms.room_number = il_room_number;
    istr_room_parms.rate_type = is_rate_type;
    istr_room_parms.occupancy = is_occupancy;
    istr_room_parms.season = is_season;
    // A special rate sets the price whatever was answered above, while type, occupancy and season
    // still follow the answer. Flag and amount are then cleared so that they are not used twice.
    if (gb_special_rate) {
        istr_room_parms.room_rate = gd_room_rate;
        gd_room_rate = rt::Decimal(0);
        gb_special_rate = false;
    } else {
        istr_room_parms.room_rate = id_room_rate;
    }
    rt::close(this);
}

// Reads the dates from the reservation's own row, not from idt_arrival_date and
// idt_departure_date. Without a row in dw_2 both stay invalid and the stay counts as one day.
void w_rooms_select::cb_special_rate_clicked() {
    QDate ldt_arrival_date, ldt_departure_date;
    if (gw_reservations && gw_reservations->dw_2().rowcount() > 0) {
        ldt_arrival_date = gw_reservations->dw_2().getitemdate(1, ReservationsDetail::arrival_date);
        ldt_departure_date =
            gw_reservations->dw_2().getitemdate(1, ReservationsDetail::departure_date);
    }
    // A stay without both dates counts as one day.
    const qint64 ll_days_stay = ldt_arrival_date.isValid() && ldt_departure_date.isValid()
                                    ? rt::daysafter(ldt_arrival_date, ldt_departure_date)
                                    : 1;
    // Arriving on the 3rd and leaving on the 4th makes 1 day and is refused; leaving on the 5th
    // makes 2 and passes. A departure before the arrival gives a negative count and is refused
    // too.
    if (ll_days_stay <= 1) {
        rt::MessageBox(QStringLiteral("SPECIAL RATE"),
                       QStringLiteral("The Special Rate calculation is only available\nif the "
                                      "number of days stay is more than 1."));
        return;
    }
    rt::DataWindow* rates = dw_rates();
    il_rates_rownum = rates->getrow();
    const rt::Decimal room =
        rates->getitemnumber(il_rates_rownum, RoomsAvailableRates::room_number);
    // A null room number becomes 0, which the check further down answers with a request to pick a
    // room.
    il_room_number2 = room.isNull() ? 0 : room.truncate(0).toLongLong();
    id_room_rate2 = rates->getitemdecimal(il_rates_rownum, RoomsAvailableRates::room_rate);
    // w_special_rate is opened with an empty parameter, so the row, room and starting price are
    // put in globals beforehand.
    gl_rates_rownum = il_rates_rownum;
    gl_room_number = long(il_room_number2);
    gd_room_rate = id_room_rate2;
    if (gl_room_number == 0) {
        rt::MessageBox(QStringLiteral("ROOM NUMBER"),
                       QStringLiteral("Room Number not selected.\nPlease click on a Room Number."));
        return;
    }
    // Drops an earlier special rate before the window opens again; if no new one is saved there,
    // Accept Room uses the ordinary price.
    gb_special_rate = false;
    rt::openWithParm(QStringLiteral("w_special_rate"), {}, this);
    // The special rate window puts its own name there for its colour.
    gs_current_window = QStringLiteral("w_rooms_select");
}

RT_REGISTER_WINDOW(w_rooms_select);
