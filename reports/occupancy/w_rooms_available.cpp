/*
 * Lets the operator enter a period and see which rooms are free in it, with the rates and details
 * of the room chosen. Each display checks the four date and time fields, has
 * f_mark_rooms_available() mark the rooms, and then retrieves the list, which reads those marks;
 * the marking has to come first. The number of the chosen row goes into il_room_number, and the
 * rate and detail panes are retrieved from that member. A click or row change in the list repeats
 * just this last step. Opening the window disables its opener, and closing it enables the opener
 * again.
 */
#include "reports/occupancy/w_rooms_available.h"

#include "ancestor/help_program.h"
#include "display/control_builders.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/resize_arrays.h"
#include "functions/room_availability.h"
#include "functions/row_helpers.h"
#include "functions/run_calendar.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kPaleLilac = rt::RGB(217, 217, 255);

// Takes the geometry before the text, as the other rows of the table do, whereas ctl::button()
// wants the text second.
constexpr rt::ControlDef button(const char* name, int x, int y, int width, int height,
                                const char* text, int tab) {
    return ctl::button(name, text, x, y, width, height, kArial12, tab);
}

// A hint box whose text the open handler sets.
constexpr rt::ControlDef hint(const char* name, int x, int y, int width, int height,
                              const char* text = "") {
    return ctl::text(name, x, y, width, height, text, kArial10, 0, kPaleLilac,
                     rt::Border::ShadowBox);
}

// The height of 100 matches that of field(), so a label and its boxes form one row. The rows start
// at 1904 and 2008, which leaves 4 units between them, and a label from 951 with width 613 ends at
// 1564, 4 units before the date field at 1568.
constexpr rt::ControlDef label(const char* name, int x, int y, int width, const char* text,
                               long textColor, long backColor, rt::Align align) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 100,
            .text = text,
            .font = kArial12,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = align};
}

// The date fields take the runtime's default date form.
constexpr rt::ControlDef field(const char* name, int x, int y, int width, int tab,
                               const char* mask) {
    return {.kind = ControlKind::EditMask,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 100,
            .font = kArial12,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .align = rt::Align::Center,
            .mask = mask};
}

// Positions are in window units, before scaling. The names are looked up as text by the handlers,
// by kKeys, by wf_resize() and by RoomPanes, so a renamed control has to be changed there too. The
// tab number in a row sets the tab order, not its place in the table: dw_list has 10 and cb_close
// 130.
constexpr rt::ControlDef kControls[] = {
    field("em_checkout_time", 2025, 2008, 261, 80, "hh:mm"),
    field("em_checkin_time", 2025, 1904, 261, 50, "hh:mm"),
    hint("st_keys", 2021, 1592, 709, 140),
    hint("st_4", 2021, 1420, 709, 140),
    ctl::dataWindow("dw_rates", 1193, 240, 2354, 1124, 20, "d_rooms_available_rates"),
    hint("st_toggle_display", 2661, 48, 782, 148),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2519,
     .y = 1800,
     .width = 832,
     .height = 80,
     .tabOrder = 40,
     .className = "uo_color_select"},
    button("cb_facilities_search", 2816, 1584, 681, 132, "&Facilities Search", 90),
    button("cb_close", 3296, 1944, 192, 120, "E&xit", 130),
    hint("st_available_message", 105, 1896, 841, 220,
         "The Rooms in this Window are available within the Time-Period entered here:"),
    label("st_2", 951, 1904, 613, " From Date/Time:", kWhite, kDarkBlue, rt::Align::Left),
    label("st_3", 951, 2008, 613, " To Date/Time:", kWhite, kDarkBlue, rt::Align::Left),
    button("cb_display", 2377, 1944, 311, 120, "&Display", 100),
    button("cb_help", 3072, 1944, 215, 120, "&Help", 120),
    button("cb_calendar", 2697, 1944, 366, 120, "&Calendar", 110),
    field("em_arrival_date", 1568, 1904, 457, 60, "mm/dd/yyyy"),
    field("em_departure_date", 1568, 2008, 457, 70, "mm/dd/yyyy"),
    button("cb_room_search", 2816, 1444, 681, 132, "&Room Search", 80),
    label("st_1", 1856, 72, 709, "Rooms Available", 0, rt::RGB(236, 251, 249), rt::Align::Center),
    ctl::dataWindow("dw_detail", 96, 1416, 1883, 440, 30, "d_rooms_select_detail"),
    label("st_company", 192, 72, 1591, "", kWhite, kDarkBlue, rt::Align::Center),
    ctl::frame("r_1", 2779, 1416, 754, 332, rt::RGB(255, 0, 0)),
    ctl::frame("r_2", 2336, 1912, 1198, 188, rt::RGB(0, 0, 255)),
    ctl::dataWindow("dw_list", 87, 240, 1024, 1124, 10, "d_rooms_available_list"),
};

// The window's keys, first held key wins.
constexpr struct {
    int key;
    const char* button;
} kKeys[] = {{rt::KeyEnter, "cb_display"},           {rt::keyLetter('D'), "cb_display"},
             {rt::keyLetter('C'), "cb_calendar"},    {rt::keyLetter('H'), "cb_help"},
             {rt::keyLetter('R'), "cb_room_search"}, {rt::keyLetter('F'), "cb_facilities_search"},
             {rt::keyLetter('X'), "cb_close"},       {rt::KeyEscape, "cb_close"}};

// Off while a room search is open.
constexpr const char* kSearchesOff[] = {"cb_room_search", "cb_facilities_search", "cb_display",
                                        "cb_calendar"};
// The tall lists run from 240 to 240 + 1620 = 1860, past the tops of these three at 1416, 1420 and
// 1800, so they would overlap.
constexpr const char* kHiddenWhenTall[] = {"dw_detail", "st_4", "uo_1"};
// Used by open() and again by toggleDisplay(), so the hint reads the same at the start and after a
// return to the normal list.
constexpr const char* kNormalHint = "Double-Click a Left Panel Row for Larger List";

} // namespace

w_rooms_available::w_rooms_available() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Display Rooms Available"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // With no close button in the title bar, the window offers cb_close and its keys as the way
    // out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

// RoomPanes::connect() calls dw_list() and dw_rates() on the window by these names, so they must
// stay public.
rt::DataWindow* w_rooms_available::dw_list() const {
    return panes_.list();
}
rt::DataWindow* w_rooms_available::dw_rates() const {
    return panes_.rates();
}
rt::DataWindow* w_rooms_available::dw_detail() const {
    return panes_.detail();
}

void w_rooms_available::create() {
    rt::Window::create();
    createControls(kControls);
    // The frames go behind the buttons that they surround. Stacking is set after createControls(),
    // because the controls must exist first.
    for (const char* r : {"r_1", "r_2"})
        control(QString::fromLatin1(r))->lower();
    dw_list()->raise();

    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    // The click has moved the focus to the button, so it is put back on the From Date field, ready
    // for the next period.
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        focusArrival();
    });
    on(QStringLiteral("cb_calendar"), rt::Event::Clicked, [this] {
        shell_run_calendar();
        focusArrival();
    });
    on(QStringLiteral("cb_room_search"), rt::Event::Clicked, [this] {
        // The search parameter is a member of the window; roomSearch() sets its list and number
        // field anew at each call.
        panes_.roomSearch(istr_searchnumber, kSearchesOff);
        searchDone();
    });
    on(QStringLiteral("cb_facilities_search"), rt::Event::Clicked, [this] {
        panes_.facilitiesSearch(kSearchesOff);
        searchDone();
    });
    // Comes after createControls(), since it sets the handlers directly on the two list controls.
    RoomPanes::connect(this);
}

// Fills the fields, runs one display through the handler of cb_display, and then marks and lists
// the rooms once more for the default period. The second pass does not depend on how far the
// handler got, as it can return early.
void w_rooms_available::open() {
    gs_current_window = QStringLiteral("w_rooms_available");
    f_set_windowcolor(*this);
    rt::setText(control(QStringLiteral("st_toggle_display")), QString::fromLatin1(kNormalHint));
    // The flag stays set while the window is open, because close() reads it again to find the same
    // opener.
    const QString opener =
        gb_reservation_call ? QStringLiteral("w_reservations") : QStringLiteral("w_main");
    if (rt::Window* w = rt::WindowRegistry::instance(opener))
        w->setEnabled(false);
    // Scaling comes before centring, which needs the final size.
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Click on a List Column Header to Sort"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys: Enter, Esc, D/C/H/X/R/F"));

    const QDate today = rt::today();
    rt::setText(control(QStringLiteral("em_arrival_date")), rt::string(today, {}));
    // QDate carries over the end of a month, so a window opened on the 31st proposes the 31st to
    // the 1st.
    rt::setText(control(QStringLiteral("em_departure_date")), rt::string(today.addDays(1), {}));
    rt::setText(control(QStringLiteral("em_checkin_time")),
                rt::string(gt_checkin_time, QStringLiteral("hh:mm")));
    rt::setText(control(QStringLiteral("em_checkout_time")),
                rt::string(gt_checkout_time, QStringLiteral("hh:mm")));
    // The handler reads the period back from the controls, so all four fields must be filled
    // before this.
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);

    // The period the window opened with, whatever the display made of the fields.
    idt_arrival_date = today;
    idt_departure_date = today.addDays(1);
    itm_checkin_time = gt_checkin_time;
    itm_checkout_time = gt_checkout_time;
    {
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        f_mark_rooms_available(idt_arrival_date, itm_checkin_time, idt_departure_date,
                               itm_checkout_time);
        rt::setPointer(before);
    }
    // Rows count from 1. Both -1 for a failed read and 0 for no free room skip this block, as
    // there is no first row to take a number from.
    if (retrieveList() >= 1) {
        il_room_number = panes_.roomAt(1);
        retrievePanes();
    }
    // wf_resize() hands over only dw_detail of the three panes, so the two lists are scaled here.
    panes_.resizeLists();
    f_highlight(*dw_list(), 1, 0);
    focusArrival();
    gd_datawindow = dw_list();
}

// Undoes what open() did to the opener. The flag is cleared once it has been used; otherwise a
// later opening from the main window would disable and enable the reservation window instead.
int w_rooms_available::close() {
    QString opener = QStringLiteral("w_main");
    if (gb_reservation_call) {
        gb_reservation_call = false;
        opener = QStringLiteral("w_reservations");
    }
    if (rt::Window* w = rt::WindowRegistry::instance(opener))
        w->setEnabled(true);
    gs_current_window = opener;
    return 0;
}

// Ignores its arguments and asks for the state of each key in the table. The return after the
// first match keeps two held keys from pressing two buttons.
void w_rooms_available::key(int, int) {
    for (const auto& k : kKeys) {
        if (rt::keydown(k.key)) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
            return;
        }
    }
}

// Sorts the control names by kind into the shared resize arrays and then scales the window and
// what the arrays hold. The arrays are initialised first, and filled before f_resize_all_objects()
// runs. A control that is not named here is not handed to that function; dw_list and dw_rates are
// left to RoomPanes::resizeLists().
void w_rooms_available::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_company", "st_1", "st_2", "st_3", "st_4", "st_toggle_display",
                 "st_available_message", "st_keys"});
    fill(go_rt, {"r_1", "r_2"});
    fill(go_dw, {"dw_detail"});
    fill(go_cb, {"cb_room_search", "cb_facilities_search", "cb_display", "cb_calendar", "cb_help",
                 "cb_close"});
    fill(go_em, {"em_arrival_date", "em_departure_date", "em_checkin_time", "em_checkout_time"});
    f_resize_window(this);
    f_resize_all_objects();
}

void w_rooms_available::wf_list_sort() {
    // The sort state is kept in a member, so it lasts from one header click to the next.
    f_list_sort(*dw_list(), istr_sort, this);
}

void w_rooms_available::searchDone() {
    // The dialog names itself for the colour bar; a colour picked next is this window's.
    gs_current_window = QStringLiteral("w_rooms_available");
}

void w_rooms_available::focusArrival() {
    control(QStringLiteral("em_arrival_date"))->setFocus();
}

long w_rooms_available::retrieveList() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    // Only a negative result is a failure; a read that finds no free room goes on and returns 0.
    if (rows < 0) {
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("Unable to retrieve data"));
        return -1;
    }
    return list->rowcount();
}

// Both queries take il_room_number as their argument, so callers set it first.
void w_rooms_available::retrievePanes() {
    dw_rates()->settransobject(sqlca);
    dw_rates()->retrieve(rt::Value(il_room_number));
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(rt::Value(il_room_number));
}

// Checks the fields in the order From Date, Check-In Time, To Date, Check-Out Time and stops at
// the first bad one, with a message and the focus on it. Each member is set as soon as its own
// field passes, so a stop at To Date leaves the first two already changed.
void w_rooms_available::cb_display_clicked() {
    // A database that can no longer be read is told once; the rooms shown stay.
    if (!rt::mayRead())
        return;
    const auto fieldText = [this](const char* name) {
        return rt::text(control(QString::fromLatin1(name)));
    };
    // Returns nothing, so that a failed check can report and leave the handler in one return
    // statement.
    const auto fail = [this](const char* title, const char* text, const char* focus) {
        rt::MessageBox(QString::fromLatin1(title), QString::fromLatin1(text));
        control(QString::fromLatin1(focus))->setFocus();
    };
    const QString arrival = fieldText("em_arrival_date");
    if (!rt::isdate(arrival))
        return fail("DATE ERROR", "From Date is incorrect", "em_arrival_date");
    idt_arrival_date = rt::date(arrival);

    const QString checkin = fieldText("em_checkin_time");
    // A bad time is replaced by the last accepted one: with 14:00 accepted and 25:10 typed, the
    // field shows 14:00 again. A bad date stays in its field to be corrected.
    if (!rt::istime(checkin)) {
        rt::setText(control(QStringLiteral("em_checkin_time")),
                    rt::string(itm_checkin_time, QStringLiteral("hh:mm")));
        return fail("TIME ERROR", "Check-In Time is incorrect", "em_checkin_time");
    }
    itm_checkin_time = rt::time(checkin);

    const QString departure = fieldText("em_departure_date");
    if (!rt::isdate(departure))
        return fail("DATE ERROR", "To Date is incorrect", "em_departure_date");
    idt_departure_date = rt::date(departure);

    const QString checkout = fieldText("em_checkout_time");
    if (!rt::istime(checkout)) {
        rt::setText(control(QStringLiteral("em_checkout_time")),
                    rt::string(itm_checkout_time, QStringLiteral("hh:mm")));
        return fail("TIME ERROR", "Check-Out Time is incorrect", "em_checkout_time");
    }
    itm_checkout_time = rt::time(checkout);

    const QDate today = rt::today();
    // Both dates go back to today, whatever To Date was: on the 10th, a period from the 8th to the
    // 12th becomes the 10th to the 10th. Nothing is marked or listed until the next display.
    if (idt_arrival_date < today) {
        rt::MessageBox(QStringLiteral("DATE ERROR"),
                       QStringLiteral("From Date is earlier than Today"));
        idt_arrival_date = today;
        idt_departure_date = today;
        rt::setText(control(QStringLiteral("em_arrival_date")), rt::string(today, {}));
        rt::setText(control(QStringLiteral("em_departure_date")), rt::string(today, {}));
        focusArrival();
        return;
    }
    // A To Date before the From Date is moved up to it without a message: the 12th to the 9th
    // becomes the 12th to the 12th. This precedes the next check, which then has only the times to
    // compare on that day.
    if (rt::daysafter(idt_arrival_date, idt_departure_date) < 0) {
        idt_departure_date = idt_arrival_date;
        rt::setText(control(QStringLiteral("em_departure_date")),
                    rt::string(idt_departure_date, {}));
    }
    // Date and time are compared together. From the 12th 14:00 to the 12th 11:00 is refused, while
    // the 13th 11:00 passes; two equal moments pass too, as the test is strict.
    if (QDateTime(idt_departure_date, itm_checkout_time) <
        QDateTime(idt_arrival_date, itm_checkin_time)) {
        // The member already holds the time just typed, so this only writes it back in hh:mm form.
        rt::setText(control(QStringLiteral("em_checkout_time")),
                    rt::string(itm_checkout_time, QStringLiteral("hh:mm")));
        return fail("DATE ERROR", "To Date/Time is earlier than From Date/Time",
                    "em_checkout_time");
    }

    {
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        f_mark_rooms_available(idt_arrival_date, itm_checkin_time, idt_departure_date,
                               itm_checkout_time);
        rt::setPointer(before);
    }
    const long rows = retrieveList();
    // retrieveList() has already shown its message, so only the focus is left to set.
    if (rows < 0) {
        focusArrival();
        return;
    }
    if (rows < 1)
        return;
    il_room_number = panes_.roomAt(1);
    retrievePanes();
    f_highlight(*dw_list(), 1, 0);
    focusArrival();
}

// Expects a row of at least 1. The number is stored before retrievePanes(), which reads it.
void w_rooms_available::showRow(long row) {
    il_room_number = panes_.roomAt(row);
    retrievePanes();
    f_highlight(*dw_list(), row, 0);
}

void w_rooms_available::dw_list_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // Row 0 means that the click hit no row, and it is taken as a click on a column header.
    if (list->getclickedrow() == 0)
        wf_list_sort();
    // Row 1 first; a clicked row becomes current afterwards and is shown then.
    showRow(1);
}

// At a screen factor of 1 the lists start at 1124. That is not above 1149, so the first
// double-click makes them 1620; the next finds 1620 above 1149 and sets 1148, which again counts
// as normal. tallAbove must therefore stay between the two heights.
void w_rooms_available::toggleDisplay() {
    panes_.toggleTall({.normalHeight = 1148,
                       .tallHeight = 1620,
                       .tallAbove = 1149,
                       .hiddenWhenTall = kHiddenWhenTall,
                       .hint = "st_toggle_display",
                       .normalText = kNormalHint,
                       .tallText = "Double-Click any List Row for its Detail Display"});
}

// The rate row clicked, or made current by a key, becomes the only one highlighted.
void w_rooms_available::dw_rates_clicked() {
    highlightRate(dw_rates()->getclickedrow());
}

void w_rooms_available::dw_rates_rowfocuschanged() {
    highlightRate(dw_rates()->getrow());
}

// Row 0, from a click outside the rows or with no current row, changes nothing, so the earlier
// highlight stays.
void w_rooms_available::highlightRate(long row) {
    rt::DataWindow* rates = dw_rates();
    if (rates->rowcount() >= 1 && row >= 1)
        f_highlight(*rates, row, 0);
}

void w_rooms_available::dw_list_rowfocuschanged() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // Without a current row there is no room number to read, and the panes keep what they show.
    const long row = list->getrow();
    if (row >= 1)
        showRow(row);
}

RT_REGISTER_WINDOW(w_rooms_available);
