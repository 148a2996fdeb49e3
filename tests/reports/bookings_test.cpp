/*
 * Puts the Bookings report window through what an operator does with it: opening, displaying a
 * period, stepping with keys, clicking rows, searching, printing and closing. Where a test needs
 * rows it adds them before open(), because opening already lists the current year. The window
 * holds its period in ii_month and ii_year, its row in il_rownum and the chosen reservation in
 * il_reservation_number, and the tests pin down when these move together and when they do not. The
 * globals gs_current_window and gb_reservation_call tie it to the window it was opened from.
 * Expected boxes are queued in messages before the step that raises them.
 */
#include "reports/occupancy/month_report_columns.h"
#include "reports/occupancy/w_bookings.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/message.h"
#include "tests/reports/monthreporttest.h"

namespace {

class BookingsTest : public MonthReportTest {
protected:
    // Four bookings of 2009: two arriving on 3 May (rooms 102 and 101), one on 20 May
    // unconfirmed and owing a refund, one over the new year.
    void addYear2009() {
        // Reservations 1 and 2 arrive on one day with the higher room added first, so a list
        // sorted by arrival date and room gives 2 before 1. The two amounts feed the printed
        // totals: 300 + 200 + 80 + 240 = 820 and 50 + 0 - 20 + 240 = 270 for the year.
        add({1, 102, {2009, 5, 3}, {2009, 5, 6}, "Smith, Ann", "Yes", "300.00", "50.00"});
        add({2, 101, {2009, 5, 3}, {2009, 5, 6}, "Jones, Bo", "Yes", "200.00", "0.00"});
        add({3, 103, {2009, 5, 20}, {2009, 5, 21}, "Young, Di", "No", "80.00", "-20.00"});
        // A stay counts by its arrival, so this one belongs to December 2009 and is absent from
        // 2010.
        add({4, 104, {2009, 12, 30}, {2010, 1, 2}, "Brown, Cy", "Yes", "240.00", "240.00"});
    }
    static MonthReportWindow* open() { return openReport("w_bookings"); }
};

TEST_F(BookingsTest, ColumnNumbersMatchTheReports) {
    // The window swaps between these two data objects as the period changes, while Bookings holds
    // a single set of column numbers. A column inserted in only one of them would make a number
    // point at the wrong column there.
    for (const char* name : {"d_bookings_year", "d_bookings_month"}) {
        const rt::DataObjectDef& d = *rt::DataObjects::find(QString::fromLatin1(name));
        EXPECT_EQ(d.columnNumber("arrival_date"), Bookings::arrival_date);
        EXPECT_EQ(d.columnNumber("reservation_number"), Bookings::reservation_number);
        EXPECT_EQ(d.columnNumber("guest_name"), Bookings::guest_name);
        EXPECT_EQ(d.columnNumber("reservations_tb_inverted_guest_name"),
                  Bookings::reservations_tb_inverted_guest_name);
        // A column appended at the end leaves the numbers above intact, so the count is what
        // reveals it.
        EXPECT_EQ(int(d.columns.size()), 13);
    }
}

// --- Opening and closing -----------------------------------------------------------------

struct CallerCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and use only
    // letters, digits and underscores.
    const char* name;
    bool flag;
    // Together with flag this decides the caller: w_reservations needs both to be true, and the
    // other three combinations give w_main.
    bool reservationWindowOpen;
    const char* caller; // disabled while open, named after
};

// WithParamInterface adds the parameter to a fixture that already has its testing base;
// TestWithParam would bring in a second one.
class BookingsCaller : public BookingsTest, public ::testing::WithParamInterface<CallerCase> {};

TEST_P(BookingsCaller, DisablesItsCallerAndOpensOnTheWholeCurrentYear) {
    const CallerCase& c = GetParam();
    // One arrival this year and one last year: the list {1} further down shows that the window
    // opens on 2026 alone.
    add({1, 101, {2026, 3, 1}, {2026, 3, 5}});
    add({2, 101, {2025, 3, 1}, {2025, 3, 5}});
    rt::Window* frame = rt::open("w_main");
    rt::Window* reservationsWindow = c.reservationWindowOpen ? rt::open("w_reservations") : nullptr;
    // Looked up before the report opens, so one of the two windows opened above must carry this
    // name.
    rt::Window* caller = rt::WindowRegistry::instance(QString::fromLatin1(c.caller));
    // Has to be set before open(), because the caller is already chosen and disabled when open()
    // returns.
    gb_reservation_call = c.flag;
    MonthReportWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(caller->isEnabled());
    // Only the caller is disabled. With w_reservations open but the flag false, the frame is the
    // caller and w_reservations stays usable.
    if (reservationsWindow && caller != reservationsWindow) {
        EXPECT_TRUE(reservationsWindow->isEnabled());
    }
    if (caller != frame) {
        EXPECT_TRUE(frame->isEnabled());
    }
    EXPECT_EQ(gs_current_window, "w_bookings");
    EXPECT_EQ(w->windowTitle(), "Bookings Report");
    EXPECT_EQ(w->controlNames().size(), 19);
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_EQ(rt::text(w->control("st_4")),
              "Bookings are arranged by\nArrival Date and Room Number");
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Esc, Right/Left, Up/Dn");
    // Month 0 stands for the whole year: it goes with d_bookings_year and appears in the field as
    // 00.
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(field(w), "00/2026");
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_bookings_year");
    EXPECT_EQ(reservations(w), QList<qint64>{1});
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(gs_current_window, c.caller);
    // Were the flag left set, the next opening from the frame would take an open w_reservations
    // for its caller.
    EXPECT_FALSE(gb_reservation_call);
}

INSTANTIATE_TEST_SUITE_P(
    Callers, BookingsCaller,
    ::testing::Values(CallerCase{"Frame", false, false, "w_main"},
                      CallerCase{"ReservationMenu", true, true, "w_reservations"},
                      CallerCase{"FrameWhileReservationWindowOpen", false, true, "w_main"},
                      CallerCase{"FlagWithoutReservationWindow", true, false, "w_main"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Display -----------------------------------------------------------------------------

struct DisplayCase {
    const char* name;
    const char* typed;
    const char* box; // nullptr: none
    const char* dataObject;
    // The period the window holds afterwards. After a refusal it can differ from the period of the
    // rows on show.
    int month, year;
    const char* shownAfter;
    // Reservation numbers in the order listed, so the sorting is checked along with the selection.
    QList<qint64> rows;
    const char* message;
};

class BookingsDisplay : public BookingsTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(BookingsDisplay, ChecksThePeriodThenListsItsBookings) {
    const DisplayCase& c = GetParam();
    addYear2009();
    // The row listed on opening. A refused period must leave this {5} and d_bookings_year in
    // place.
    add({5, 101, {2026, 3, 1}, {2026, 3, 5}});
    MonthReportWindow* w = open();
    // The box comes up during display(), so it is announced first; pending() back at 0 shows that
    // it appeared.
    if (c.box)
        messages.expect("DATE ERROR");
    display(w, QString::fromLatin1(c.typed));
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        // ASSERT rather than EXPECT, since front() must not be reached with an empty log.
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(w->dw_datawindow()->dataobject(), QString::fromLatin1(c.dataObject));
    // A refused period still changes the numbers. 13/1999 stops at the month, so 13 joins the old
    // year as 13/2026. 05/1999 passes the month check, so 5 and 1999 are both kept although the
    // 2026 list stays.
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(field(w), QString::fromLatin1(c.shownAfter));
    EXPECT_EQ(reservations(w), c.rows);
    EXPECT_EQ(message(w), QString::fromLatin1(c.message));
}

// The slash may be missing: 52009 is read as month 5 of 2009. A year left blank becomes 0, is
// shown as 0000 and is refused like 1999, whereas 9999 is accepted and merely finds no rows.
INSTANTIATE_TEST_SUITE_P(
    Periods, BookingsDisplay,
    ::testing::Values(
        DisplayCase{
            "Year", "00/2009", nullptr, "d_bookings_year", 0, 2009, "00/2009", {2, 1, 3, 4}, ""},
        DisplayCase{
            "May", "05/2009", nullptr, "d_bookings_month", 5, 2009, "05/2009", {2, 1, 3}, ""},
        DisplayCase{"WrittenMonthWithoutLeadingZero",
                    "52009",
                    nullptr,
                    "d_bookings_month",
                    5,
                    2009,
                    "05/2009",
                    {2, 1, 3},
                    ""},
        DisplayCase{"NewYearStayInDecember",
                    "12/2009",
                    nullptr,
                    "d_bookings_month",
                    12,
                    2009,
                    "12/2009",
                    {4},
                    ""},
        DisplayCase{"NewYearStayNotInTheNextYear",
                    "00/2010",
                    nullptr,
                    "d_bookings_year",
                    0,
                    2010,
                    "00/2010",
                    {},
                    "There are no Bookings for 2010"},
        DisplayCase{"MonthTooHighBeforeAnEarlyYear",
                    "13/1999",
                    "DATE ERROR: Month is incorrect",
                    "d_bookings_year",
                    13,
                    2026,
                    "13/2026",
                    {5},
                    ""},
        DisplayCase{"EarlyYear",
                    "05/1999",
                    "DATE ERROR: Years begin at 2000",
                    "d_bookings_year",
                    5,
                    1999,
                    "05/1999",
                    {5},
                    ""},
        DisplayCase{"BlankYear",
                    "05/",
                    "DATE ERROR: Years begin at 2000",
                    "d_bookings_year",
                    5,
                    0,
                    "05/0000",
                    {5},
                    ""},
        DisplayCase{"FarYear",
                    "00/9999",
                    nullptr,
                    "d_bookings_year",
                    0,
                    9999,
                    "00/9999",
                    {},
                    "There are no Bookings for 9999"},
        DisplayCase{"EmptyMonthOfABookedYear",
                    "06/2009",
                    nullptr,
                    "d_bookings_month",
                    6,
                    2009,
                    "06/2009",
                    {},
                    "There are no Bookings for June 2009"},
        DisplayCase{"MonthOfAnEmptyYear",
                    "03/2031",
                    nullptr,
                    "d_bookings_month",
                    3,
                    2031,
                    "03/2031",
                    {},
                    "There are no Bookings for March 2031"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookingsTest, AFailedReadShowsTheDatabaseBoxAndNoNotice) {
    MonthReportWindow* w = open();
    // The window is already open, so the missing table makes only the read inside display() fail.
    exec("ALTER TABLE reservations_tb RENAME TO reservations_gone");
    messages.expect("");
    display(w, "00/2026");
    EXPECT_EQ(messages.pending(), 0);
    // A failed read says nothing about whether the period has bookings, so the notice for an empty
    // period must stay away.
    EXPECT_EQ(message(w), "");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    exec("ALTER TABLE reservations_gone RENAME TO reservations_tb");
}

TEST_F(BookingsTest, TheFirstArrivalOfThisMonthIsHighlighted) {
    // Today is 14 December 2026. A stay arriving on the last of November does not count.
    for (qint64 n = 1; n <= 4; ++n)
        add({n, 100 + n, {2026, 11, 30}, {2026, 12, 3}});
    // The four November stays take rows 1 to 4, which makes this first December arrival row 5. The
    // stay added next arrives in 2027 and is not in the 2026 list.
    add({5, 101, {2026, 12, 20}, {2026, 12, 22}});
    add({6, 101, {2027, 1, 2}, {2027, 1, 5}});
    MonthReportWindow* w = open();
    // A marker: displaying a period moves the highlight but chooses no reservation, so 77 must
    // survive.
    w->il_reservation_number = 77;
    display(w, "00/2026");
    EXPECT_EQ(w->il_rownum, 5);
    EXPECT_EQ(selectedRow(w), 5);
    EXPECT_EQ(w->il_reservation_number, 77);
    display(w, "11/2026"); // another month: row 1
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(selectedRow(w), 1);
    display(w, "06/2026"); // empty: the row is kept, nothing highlighted
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(selectedRow(w), 0);
}

TEST_F(BookingsTest, PrintsTitleTotalsAndEachRepeatedValueOnce) {
    addYear2009();
    MonthReportWindow* w = open();
    display(w, "05/2009");
    const QString text = print(w);
    EXPECT_TRUE(text.contains("Guest Bookings 5/2009")) << text.toStdString();
    // 300 + 200 + 80 = 580 and 50 + 0 - 20 = 30: the refund lowers the total, and its own row
    // prints it in brackets.
    EXPECT_TRUE(text.contains("May / 2009 Total 580.00 30.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("(20.00)")) << text.toStdString();
    // Added as "Smith, Ann" but printed with the first name in front.
    EXPECT_TRUE(text.contains("Ann Smith")) << text.toStdString();
    // Two arrivals and two departures on one day: each date printed once.
    EXPECT_EQ(text.count("5/3/2009") + text.count("05/03/2009") + text.count("2009-05-03"), 1)
        << text.toStdString();
    display(w, "00/2009");
    const QString year = print(w);
    EXPECT_TRUE(year.contains("Guest Bookings 2009")) << year.toStdString();
    EXPECT_TRUE(year.contains("Final Total 820.00 270.00")) << year.toStdString();
}

// --- Keys --------------------------------------------------------------------------------

struct MonthKeyCase {
    const char* name;
    const char* shown; // displayed first
    // More than one entry means keys held together in a single press.
    std::vector<int> keys;
    const char* after;
};

class BookingsMonthKeys : public BookingsTest,
                          public ::testing::WithParamInterface<MonthKeyCase> {};

TEST_P(BookingsMonthKeys, StepTheDisplayedMonth) {
    const MonthKeyCase& c = GetParam();
    MonthReportWindow* w = open();
    display(w, QString::fromLatin1(c.shown));
    // A step displays the new month at once, so going back from January 2000 runs into the year
    // check. The field shows 12/1999 all the same, as it does for a typed early year.
    if (QString::fromLatin1(c.after).endsWith(QLatin1String("1999")))
        messages.expect("DATE ERROR");
    press(w, c.keys);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(field(w), QString::fromLatin1(c.after));
}

// From month 0, Left leads to December of the year before and Right to January of the same year.
// With Enter and Left held together Enter acts, and the month does not step.
INSTANTIATE_TEST_SUITE_P(
    Keys, BookingsMonthKeys,
    ::testing::Values(
        MonthKeyCase{"LeftFromTheWholeYear", "00/2026", {rt::KeyLeftArrow}, "12/2025"},
        MonthKeyCase{"RightFromTheWholeYear", "00/2026", {rt::KeyRightArrow}, "01/2026"},
        MonthKeyCase{"LeftFromJanuary", "01/2026", {rt::KeyLeftArrow}, "12/2025"},
        MonthKeyCase{"RightFromDecember", "12/2025", {rt::KeyRightArrow}, "01/2026"},
        MonthKeyCase{"LeftFromJanuary2000", "01/2000", {rt::KeyLeftArrow}, "12/1999"},
        MonthKeyCase{
            "EnterBeforeTheArrows", "03/2026", {rt::KeyEnter, rt::KeyLeftArrow}, "03/2026"},
        MonthKeyCase{"DisplaysTheTypedPeriodFirst", "00/2026", {rt::keyLetter('D')}, "00/2026"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookingsTest, UpAndDownWrapAndTakeTheReservation) {
    add({11, 101, {2026, 3, 1}, {2026, 3, 5}});
    add({12, 102, {2026, 4, 1}, {2026, 4, 5}});
    add({13, 103, {2026, 5, 1}, {2026, 5, 5}});
    MonthReportWindow* w = open();
    // No arrival falls in December, the current month, so the highlight starts on the first row.
    ASSERT_EQ(w->il_rownum, 1);
    const struct {
        int key;
        long row;
        long reservation;
    } steps[] = {{rt::KeyUpArrow, 3, 13}, {rt::KeyDownArrow, 1, 11}, {rt::KeyDownArrow, 2, 12}};
    // Each step goes on from the row the last one left: Up from 1 wraps to 3, Down from 3 wraps to
    // 1, and Down again reaches 2.
    for (const auto& s : steps) {
        press(w, {s.key});
        EXPECT_EQ(w->il_rownum, s.row);
        EXPECT_EQ(selectedRow(w), s.row);
        // An arrow key takes the reservation of its row, which the highlight set by display() does
        // not.
        EXPECT_EQ(w->il_reservation_number, s.reservation);
    }
    // June is empty, so Down has no row to move to, and row 2 and reservation 12 remain from the
    // earlier list.
    display(w, "06/2026");
    press(w, {rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 12);
}

TEST_F(BookingsTest, ARowClickTakesItsReservationAndWritesThePeriodBack) {
    add({11, 101, {2026, 3, 1}, {2026, 3, 5}});
    add({12, 102, {2026, 4, 1}, {2026, 4, 5}});
    MonthReportWindow* w = open();
    rt::setText(w->control("em_date"), "07/2031"); // typed, not displayed
    // The click rewrites the field from the period on show, so the 07/2031 that was never
    // displayed gives way to 00/2026.
    click(w, "reservation_number", 2);
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 12);
    EXPECT_EQ(field(w), "00/2026");
    // The click moves the focus to the period field. That can be seen only in an active window, so
    // an inactive one passes.
    EXPECT_EQ(QApplication::focusWidget() == w->control("em_date") || !w->isActiveWindow(), true);
    // A click on a heading keeps the highlight and the reservation.
    click(w, "arrival_date_t", 0);
    // A heading counts as row 0. That goes into il_rownum while the highlight stays on row 2, and
    // the next Down leads to row 1.
    EXPECT_EQ(w->il_rownum, 0);
    EXPECT_EQ(w->il_reservation_number, 12);
    EXPECT_EQ(selectedRow(w), 2);
    press(w, {rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, 11);
}

TEST_F(BookingsTest, ADoubleClickShowsTheReservationChosenLast) {
    add({11, 101, {2026, 3, 1}, {2026, 3, 5}});
    add({12, 102, {2026, 4, 1}, {2026, 4, 5}});
    MonthReportWindow* w = open();
    // No reservation has this number, so the 0 expected first can only have been set by the hook.
    qint64 shown = -1;
    // The hook receives the response window that the double-click opens, and closes it itself
    // because no operator is there to do so.
    rt::WindowRegistry::setResponseHook([&shown](rt::Window* detail) {
        EXPECT_EQ(detail->className(), "w_reservations_detail2");
        EXPECT_EQ(gs_current_window, "w_reservations_detail2");
        // The chosen reservation travels to the detail window in DoubleParm, a floating-point
        // field, and is turned back into a whole number here.
        shown = qint64(rt::message.DoubleParm);
        rt::close(detail);
    });
    click(w, "arrival_date_t", 0, true); // nothing chosen yet: reservation 0
    EXPECT_EQ(shown, 0);
    click(w, "reservation_number", 2); // a double-click's first click
    click(w, "reservation_number", 2, true);
    EXPECT_EQ(shown, 12);
    // The detail window had made itself the current one; the report takes the name back
    // afterwards.
    EXPECT_EQ(gs_current_window, "w_bookings");
    EXPECT_EQ(field(w), "00/2026"); // "0/2026" written, read back alike
    EXPECT_EQ(rt::MonthYear::year(field(w)), 2026);
}

TEST_F(BookingsTest, SearchLooksInTheGuestNameOfTheMonthShown) {
    add({11, 101, {2026, 3, 1}, {2026, 3, 5}, "Jones, Al"});
    add({12, 102, {2026, 3, 2}, {2026, 3, 5}, "Smith, Ann"});
    add({13, 103, {2026, 3, 3}, {2026, 3, 5}, "Smart, Bo"});
    add({14, 104, {2026, 4, 2}, {2026, 4, 5}, "Smx, Cy"});
    MonthReportWindow* w = open();
    display(w, "03/2026");
    // Plays the operator in the search window: it types a name in lower case and presses Search.
    rt::WindowRegistry::setResponseHook([](rt::Window* s) {
        rt::setText(s->control("sle_name"), "smx");
        s->triggerevent("cb_search", rt::Event::Clicked);
    });
    press(w, {rt::keyLetter('S')});
    // Smx of April is filtered out: the longest match of the month is Sm.
    EXPECT_EQ(w->dw_datawindow()->getrow(), 2);
    // Smith and Smart share the two letters that match, and the row listed earlier is taken.
    EXPECT_EQ(selectedRow(w), 2);
    // A hit also takes the reservation of its row, as a click does.
    EXPECT_EQ(w->il_reservation_number, 12);
}

} // namespace

namespace {

struct PeriodCase {
    const char* name;
    int month, year;
};

class BookingsPeriodField : public BookingsTest,
                            public ::testing::WithParamInterface<PeriodCase> {};

// Written as the month's digits and the year's, or with "/" after a detail pop-up, the
// field gives back the month and year written.
TEST_P(BookingsPeriodField, ReadsBackWhatWasWritten) {
    MonthReportWindow* w = open();
    // Runs from 0, the whole year, to 13, which a refused period can leave in ii_month.
    for (int month = 0; month <= 13; ++month) {
        w->ii_month = month;
        // The numbers are set directly and not through display(), so years that it would refuse
        // can be written too.
        w->ii_year = GetParam().year;
        w->writePeriod();
        EXPECT_EQ(rt::MonthYear::month(field(w)), month) << field(w).toStdString();
        EXPECT_EQ(rt::MonthYear::year(field(w)), GetParam().year) << field(w).toStdString();
        // The second form has no padding, as in 5/2009 for May, and must still be read as 5 and
        // 2009.
        rt::setText(w->control("em_date"),
                    QString::number(month) + QLatin1Char('/') + QString::number(GetParam().year));
        EXPECT_EQ(rt::MonthYear::month(field(w)), month) << field(w).toStdString();
        EXPECT_EQ(rt::MonthYear::year(field(w)), GetParam().year) << field(w).toStdString();
    }
}

// 1999 and 2000 lie on either side of the earliest year accepted, and 0 is what a blank year
// leaves behind.
INSTANTIATE_TEST_SUITE_P(Years, BookingsPeriodField,
                         ::testing::Values(PeriodCase{"Zero", 0, 0}, PeriodCase{"Y1999", 0, 1999},
                                           PeriodCase{"Y2000", 0, 2000},
                                           PeriodCase{"Y2009", 0, 2009}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
