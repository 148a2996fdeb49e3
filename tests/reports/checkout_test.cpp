/*
 * Puts the Checkout report window through opening, displaying a period, keys, searches, printing
 * and the detail pop-up. Opening first brings the reservation balances up to date and goes no
 * further if that fails; otherwise it lists the departures of the current year. addDepartures()
 * supplies the rows, display() sets the period, and searchThrough() answers a search window by way
 * of the response hook. Pop-ups change gs_current_window and the period field is rewritten after
 * them, so tests check that the report is itself again once they close.
 */
#include "reports/occupancy/month_report_columns.h"
#include "reports/occupancy/w_checkout.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/units.h"
#include "tests/reports/monthreporttest.h"

namespace {

class CheckoutTest : public MonthReportTest {
protected:
    // Departures of 2008 and April 2009, and one of May 2009.
    void addDepartures() {
        // The only stay of 2008. The display cases show that year first, so a refused period must
        // leave exactly this one listed.
        add({1, 101, {2008, 6, 1}, {2008, 6, 3}, "Green, Al"});
        // Reservations 2 and 3 leave on the same day, and the lower room leaves later. Since 9:30
        // comes before 12:00, the list gives 3 before 2: the time ranks ahead of the room.
        add({2,
             102,
             {2009, 4, 1},
             {2009, 4, 10},
             "Smith, Ann",
             "Yes",
             "100.00",
             "0.00",
             QTime(12, 0)});
        add({3,
             103,
             {2009, 4, 2},
             {2009, 4, 10},
             "Smart, Bo",
             "Yes",
             "100.00",
             "0.00",
             QTime(9, 30)});
        add({4, 104, {2009, 4, 20}, {2009, 4, 22}, "Young, Di"});
        // Leaves in May under a name that begins like those of two April guests, so a search can
        // show whether it keeps to the month on display.
        add({5, 101, {2009, 5, 1}, {2009, 5, 10}, "Smx, Cy"});
    }
    static MonthReportWindow* open() { return openReport("w_checkout"); }
    // Opens the search the button (or key) opens, types `typed` and presses Search.
    static QString searchThrough(MonthReportWindow* w, const std::vector<int>& keys,
                                 const char* entry, const QString& typed) {
        // Stays empty when the keys open no response window.
        QString opened;
        // The lambda refers to opened, entry and typed, which end with this call. It is therefore
        // removed before the return; a later response window would otherwise run it on variables
        // that are gone.
        rt::WindowRegistry::setResponseHook([&](rt::Window* s) {
            opened = s->className();
            // The control is looked up in the search window s. Its date field is called em_date
            // like the report's own, which is not touched here.
            rt::setText(s->control(QString::fromLatin1(entry)), typed);
            s->triggerevent("cb_search", rt::Event::Clicked);
        });
        press(w, keys);
        rt::WindowRegistry::setResponseHook(nullptr);
        return opened;
    }
};

TEST_F(CheckoutTest, ColumnNumbersMatchTheReports) {
    // One set of Checkout numbers serves both data objects, and getitemnumber() is called with
    // such a number. A column moved in just one of them would make it fetch another value.
    for (const char* name : {"d_checkout_year", "d_checkout_month"}) {
        const rt::DataObjectDef& d = *rt::DataObjects::find(QString::fromLatin1(name));
        EXPECT_EQ(d.columnNumber("departure_date"), Checkout::departure_date);
        EXPECT_EQ(d.columnNumber("room_number"), Checkout::room_number);
        EXPECT_EQ(d.columnNumber("guest_name"), Checkout::guest_name);
        EXPECT_EQ(d.columnNumber("reservation_number"), Checkout::reservation_number);
        EXPECT_EQ(d.columnNumber("balance_due"), Checkout::balance_due);
        EXPECT_EQ(d.columnNumber("check_out_time"), Checkout::check_out_time);
        EXPECT_EQ(d.columnNumber("inverted_guest_name"), Checkout::inverted_guest_name);
    }
}

// --- Opening and closing -----------------------------------------------------------------

struct CallerCase {
    // The bookings tests have a struct of this name with other fields; the unnamed namespaces keep
    // the two types apart.
    const char* name;
    bool flag;
    const char* caller;
};

class CheckoutCaller : public CheckoutTest, public ::testing::WithParamInterface<CallerCase> {};

TEST_P(CheckoutCaller, RecalculatesThenOpensOnTheWholeCurrentYear) {
    // The balance of 999.00 is out of date on purpose, for the opening to replace.
    add({1, 101, {2026, 3, 1}, {2026, 3, 5}, "Smith, Ann", "Yes", "100.00", "999.00"});
    add({2, 102, {2025, 3, 1}, {2025, 3, 5}});
    rt::Window* caller = rt::open(QString::fromLatin1(GetParam().caller));
    // Set before open(), which has picked and disabled the caller by the time it returns.
    gb_reservation_call = GetParam().flag;
    MonthReportWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(gs_current_window, "w_checkout");
    EXPECT_EQ(w->windowTitle(), "Checkout Report");
    EXPECT_EQ(w->controlNames().size(), 20);
    EXPECT_EQ(rt::text(w->control("st_4")),
              "Checkouts are arranged by\nDeparture Date and Room Number");
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Esc, Right/Left, Up/Dn");
    EXPECT_EQ(field(w), "00/2026");
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_checkout_year");
    EXPECT_EQ(reservations(w), QList<qint64>{1});
    // The stale balance was brought up to date before the list was read.
    EXPECT_NE(w->dw_datawindow()->getitemnumber(1, Checkout::balance_due),
              rt::Decimal::fromString("999.00"));
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(gs_current_window, GetParam().caller);
    EXPECT_FALSE(gb_reservation_call);
}

INSTANTIATE_TEST_SUITE_P(Callers, CheckoutCaller,
                         ::testing::Values(CallerCase{"Frame", false, "w_main"},
                                           CallerCase{"ReservationMenu", true, "w_reservations"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, AFailedRecalculationStopsTheOpenWithAnEmptyList) {
    // This row exists from the start, so the empty list after opening means that the read was
    // skipped, not that there was nothing to find.
    add({1, 101, {2026, 3, 1}, {2026, 3, 5}});
    // Makes the database turn down updates of the table, which the recalculation needs. It is
    // committed so that it is in force before the window opens.
    ASSERT_EQ(refuseWrites("no_totals", "UPDATE", "reservations_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::Window* frame = rt::open("w_main");
    // Two boxes in this order: the general SQL error first, then the window's own message about
    // the reservation table.
    messages.expect("WARNING! - SQL ERROR on");
    messages.expect("UPDATE ERROR");
    MonthReportWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 2);
    EXPECT_EQ(messages.log().back(), "UPDATE ERROR: Reservation Table Update Error");
    // The window stays open despite the failure, with its caller disabled as usual. What is
    // missing is what follows the recalculation: the period, the list and the placing on the
    // screen.
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(field(w), "");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    EXPECT_EQ(rt::unitGeometry(w).x, 5); // neither scaled nor centred
    // The refusal is lifted and committed again, so it does not outlast this test.
    ASSERT_EQ(dropRefusal("no_totals", "reservations_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    display(w, "00/2026"); // the operator can still display a period
    EXPECT_EQ(reservations(w), QList<qint64>{1});
}

// --- Display -----------------------------------------------------------------------------

struct DisplayCase {
    const char* name;
    const char* typed;
    // Full text of the expected box, or nullptr when the period is accepted.
    const char* box;
    const char* dataObject;
    const char* shownAfter;
    QList<qint64> rows;
    const char* message;
};

class CheckoutDisplay : public CheckoutTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(CheckoutDisplay, ChecksThePeriodThenListsItsDepartures) {
    const DisplayCase& c = GetParam();
    addDepartures();
    MonthReportWindow* w = open();
    // Moves the window off the current year. After a refusal reservation 1 must still be listed,
    // and 13/2009 ends up as 13/2008 because the month check stops before the typed year is
    // stored.
    display(w, "00/2008");
    if (c.box)
        messages.expect("DATE ERROR");
    display(w, QString::fromLatin1(c.typed));
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(w->dw_datawindow()->dataobject(), QString::fromLatin1(c.dataObject));
    // 06/1999 and a blank year pass the month check, so their year is stored before it is refused:
    // the field shows 1999 or 0000 above the list of 2008.
    EXPECT_EQ(field(w), QString::fromLatin1(c.shownAfter));
    EXPECT_EQ(reservations(w), c.rows);
    EXPECT_EQ(message(w), QString::fromLatin1(c.message));
}

// Two blanks for the month count as 0 and list the whole year. June 2009 brings the notice
// although 2009 has four departures, so it goes by the rows of the period shown.
INSTANTIATE_TEST_SUITE_P(
    Periods, CheckoutDisplay,
    ::testing::Values(
        // Same day: the earlier check-out time first.
        DisplayCase{"Year", "00/2009", nullptr, "d_checkout_year", "00/2009", {3, 2, 4, 5}, ""},
        DisplayCase{"April", "04/2009", nullptr, "d_checkout_month", "04/2009", {3, 2, 4}, ""},
        DisplayCase{
            "BlankMonth", "  /2009", nullptr, "d_checkout_year", "00/2009", {3, 2, 4, 5}, ""},
        DisplayCase{"MonthTooHigh",
                    "13/2009",
                    "DATE ERROR: Month is incorrect",
                    "d_checkout_year",
                    "13/2008",
                    {1},
                    ""},
        DisplayCase{"EarlyYear",
                    "06/1999",
                    "DATE ERROR: Years begin at 2000",
                    "d_checkout_year",
                    "06/1999",
                    {1},
                    ""},
        DisplayCase{"BlankYear",
                    "06/",
                    "DATE ERROR: Years begin at 2000",
                    "d_checkout_year",
                    "06/0000",
                    {1},
                    ""},
        DisplayCase{"EmptyYear",
                    "00/2031",
                    nullptr,
                    "d_checkout_year",
                    "00/2031",
                    {},
                    "There are no Checkouts for 2031"},
        DisplayCase{"EmptyMonth",
                    "06/2031",
                    nullptr,
                    "d_checkout_month",
                    "06/2031",
                    {},
                    "There are no Checkouts for June 2031"},
        DisplayCase{"EmptyMonthOfABusyYear",
                    "06/2009",
                    nullptr,
                    "d_checkout_month",
                    "06/2009",
                    {},
                    "There are no Checkouts for June 2009"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, AFailedReadShowsTheDatabaseBoxAndNoNotice) {
    MonthReportWindow* w = open();
    // Renamed only after open(), whose recalculation and first list need the table.
    exec("ALTER TABLE reservations_tb RENAME TO reservations_gone");
    messages.expect("");
    display(w, "04/2026");
    EXPECT_EQ(messages.pending(), 0);
    // The database box is the only report of the failure; the notice would wrongly claim that
    // April has no checkouts.
    EXPECT_EQ(message(w), "");
    exec("ALTER TABLE reservations_gone RENAME TO reservations_tb");
}

TEST_F(CheckoutTest, TheFirstDepartureOfThisMonthIsHighlightedWhateverItsDay) {
    // Today is the 14th of December 2026.
    add({1, 101, {2026, 11, 1}, {2026, 11, 20}});
    // Already gone on the 14th and still the row highlighted in the year's list, because only the
    // month of departure counts.
    add({2, 102, {2026, 12, 1}, {2026, 12, 3}});
    add({3, 103, {2026, 12, 15}, {2026, 12, 20}});
    MonthReportWindow* w = open();
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(selectedRow(w), 2);
    // A highlight chooses nothing. The number stays 0 until an arrow key, a click or a search
    // takes a row.
    EXPECT_EQ(w->il_reservation_number, 0);
    display(w, "12/2026");
    // The same reservation was row 2 in the year's list and is row 1 here, so the row is found
    // anew in the December list.
    EXPECT_EQ(w->il_rownum, 1);
    // The extra parentheses are needed: the macro would take the comma between the braces as the
    // start of another argument.
    EXPECT_EQ(reservations(w), (QList<qint64>{2, 3}));
    EXPECT_EQ(w->il_reservation_number, 0);
    display(w, "11/2026");
    EXPECT_EQ(selectedRow(w), 1);
}

TEST_F(CheckoutTest, PrintsTheScheduleTitleOfTheMonthOrTheYear) {
    addDepartures();
    MonthReportWindow* w = open();
    display(w, "04/2009");
    const QString month = print(w);
    // The title drops the leading zero that the period field shows.
    EXPECT_TRUE(month.contains("Checkout Schedule For 4/2009")) << month.toStdString();
    EXPECT_TRUE(month.contains("Page 1 of 1")) << month.toStdString();
    EXPECT_TRUE(month.contains("Bo Smart")) << month.toStdString();
    // This guest leaves in May and must be missing here; the print of the whole year below
    // includes the name.
    EXPECT_FALSE(month.contains("Cy Smx")) << month.toStdString();
    display(w, "00/2009");
    const QString year = print(w);
    EXPECT_TRUE(year.contains("Checkout Schedule For 2009")) << year.toStdString();
    EXPECT_TRUE(year.contains("Cy Smx")) << year.toStdString();
}

// --- Keys and searches -------------------------------------------------------------------

struct KeyCase {
    const char* name;
    // Held together. Their order in this list does not decide which one acts.
    std::vector<int> keys;
    const char* dialog; // the search opened, or ""
    const char* after;  // the period shown afterwards
};

class CheckoutKeys : public CheckoutTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CheckoutKeys, TheFirstKeyHeldActs) {
    const KeyCase& c = GetParam();
    addDepartures();
    MonthReportWindow* w = open();
    display(w, "04/2009");
    // Makes the outcome readable from one field: 07/2009 if the typed period was displayed,
    // 04/2009 if a search wrote back the one on show, 03/2009 if Left stepped from April.
    rt::setText(w->control("em_date"), "07/2009"); // typed, not yet displayed
    QString opened;
    // Cancels whichever search opens, so no hit can affect what is checked afterwards.
    rt::WindowRegistry::setResponseHook([&opened](rt::Window* s) {
        opened = s->className();
        s->triggerevent("cb_cancel", rt::Event::Clicked);
    });
    press(w, c.keys);
    // Removed while opened still exists, since the hook holds a reference to it.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
    EXPECT_EQ(field(w), QString::fromLatin1(c.after));
}

// The window has its own order of keys: Enter goes before N and Left before Esc, although the
// other key is listed first in both cases.
INSTANTIATE_TEST_SUITE_P(
    Keys, CheckoutKeys,
    ::testing::Values(
        KeyCase{"SDisplaysTheTypedPeriod", {rt::keyLetter('S')}, "", "07/2009"},
        KeyCase{"DSearchesByDay", {rt::keyLetter('D')}, "w_search_date", "04/2009"},
        KeyCase{"NSearchesByName", {rt::keyLetter('N')}, "w_searchname", "04/2009"},
        KeyCase{"LeftStepsFromTheMonthShown", {rt::KeyLeftArrow}, "", "03/2009"},
        KeyCase{"LeftBeforeEsc", {rt::KeyEscape, rt::KeyLeftArrow}, "", "03/2009"},
        KeyCase{"EnterBeforeTheLetters", {rt::keyLetter('N'), rt::KeyEnter}, "", "07/2009"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DaySearchCase {
    const char* name;
    const char* period;
    const char* typed;
    bool printedFirst; // the print dialog opened first names itself the current window
    long row;          // selected afterwards
    // Empty when the day is found, unlike the nullptr used in the display cases.
    const char* box;
};

class CheckoutDaySearch : public CheckoutTest,
                          public ::testing::WithParamInterface<DaySearchCase> {};

TEST_P(CheckoutDaySearch, SearchesTheDepartureDatesShown) {
    const DaySearchCase& c = GetParam();
    addDepartures();
    MonthReportWindow* w = open();
    display(w, QString::fromLatin1(c.period));
    // The dialog leaves its own name in gs_current_window. The date search must work on this
    // report even so, which is why the dialog is opened and closed first.
    if (c.printedFirst) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        ASSERT_EQ(gs_current_window, "w_print");
        rt::close(rt::WindowRegistry::instance("w_print"));
        flush();
    }
    // Looks at the first character, because the cases without a box hold an empty text and not a
    // null pointer.
    if (*c.box)
        messages.expect("SEARCH");
    EXPECT_EQ(searchThrough(w, {rt::keyLetter('D')}, "em_date", QString::fromLatin1(c.typed)),
              "w_search_date");
    EXPECT_EQ(messages.pending(), 0);
    if (*c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    // April lists 3, 2, 4, so the 22nd is row 3. The whole year adds reservation 5, so 10 May is
    // row 4. Looking for 10 May in April finds nothing, and the highlight stays on row 1.
    EXPECT_EQ(selectedRow(w), c.row);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(field(w), QString::fromLatin1(c.period));
}

INSTANTIATE_TEST_SUITE_P(
    Days, CheckoutDaySearch,
    ::testing::Values(DaySearchCase{"AprilTheTwentySecond", "04/2009", "04/22", false, 3, ""},
                      DaySearchCase{"AfterThePrintDialog", "00/2009", "05/10", true, 4, ""},
                      DaySearchCase{"MayIsFilteredOutOfApril", "04/2009", "05/10", false, 1,
                                    "SEARCH: No Rows found for this Date"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, NameSearchFindsTheLongestLeadingPartInAnyCase) {
    addDepartures();
    MonthReportWindow* w = open();
    display(w, "04/2009");
    EXPECT_EQ(searchThrough(w, {rt::keyLetter('N')}, "sle_name", "smx"), "w_searchname");
    // Smx departs in May: in April the first guest beginning with Sm is taken.
    EXPECT_EQ(selectedRow(w), 1);
    EXPECT_EQ(reservations(w).first(), 3);
    display(w, "00/2009");
    EXPECT_EQ(searchThrough(w, {rt::keyLetter('N')}, "sle_name", "smx"), "w_searchname");
    // The year's list contains Smx itself, so the full match in row 4 beats the shorter ones in
    // rows 1 and 2.
    EXPECT_EQ(selectedRow(w), 4);
    EXPECT_EQ(w->il_reservation_number, 5);
    EXPECT_EQ(field(w), "00/2009");
}

TEST_F(CheckoutTest, AfterTheDetailPopUpTheWindowNamesItselfAgain) {
    addDepartures();
    MonthReportWindow* w = open();
    display(w, "04/2009");
    // Down moves from row 1 to row 2, which is reservation 2 because April is listed as 3, 2, 4.
    press(w, {rt::KeyDownArrow});
    long shown = -1;
    rt::WindowRegistry::setResponseHook([&shown](rt::Window* detail) {
        // Read from the report while the detail window is still open. The registry returns a plain
        // window, and the cast reaches the report's own fields.
        shown = dynamic_cast<MonthReportWindow*>(rt::WindowRegistry::instance("w_checkout"))
                    ->il_reservation_number;
        rt::close(detail);
    });
    // The handler is called directly with no click before it, so the reservation shown is the one
    // the arrow key took.
    w->dw_datawindow_doubleclicked();
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(gs_current_window, "w_checkout");
    EXPECT_EQ(field(w), "04/2009");
}

} // namespace
