/*
 * Tests the guest list and booking source reports, which share PeriodReportWindow and differ in
 * their data objects, controls and texts. A test adds stays, opens a report over the hub, types a
 * period into em_date and runs the display. The period is a month and a year in one field: month
 * 00 asks for a whole year and 00/0000 for all years. The checks cover which data object is
 * chosen, which rows come back, when a period is refused with a box, and when the no-rows text
 * shows. A refused period leaves the former list in place.
 */
#include "reports/guest_reports/booking_source_columns.h"
#include "reports/guest_reports/w_booking_source.h"
#include "reports/guest_reports/w_guest_list.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/ui/units.h"
#include "tests/reports/guestreportstest.h"

#include <QApplication>

namespace {

class PeriodReport : public GuestReportsTest {
protected:
    // Opens the hub first and keeps it in the fixture, so that a test can check that it is
    // disabled and later enabled again.
    PeriodReportWindow* openReport(const char* name) {
        hub = rt::open("w_guest_reports");
        EXPECT_NE(hub, nullptr);
        auto* w = dynamic_cast<PeriodReportWindow*>(rt::open(name));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString field(PeriodReportWindow* w) { return rt::text(w->control("em_date")); }
    // Calls the button's handler directly, so the list and the message can be checked as soon as
    // this returns.
    static void display(PeriodReportWindow* w, const QString& typed) {
        rt::setText(w->control("em_date"), typed);
        w->cb_display_clicked();
    }
    // Hidden text counts as no message. isVisibleTo() gives the right answer even while the window
    // itself is not on screen.
    static QString message(PeriodReportWindow* w) {
        QWidget* m = w->control("st_message");
        return m->isVisibleTo(w) ? rt::text(m) : QString();
    }
    // Reads the column as text whatever it holds, so a reservation number of 7 comes back as "7".
    // Rows count from 1.
    static QStringList column(PeriodReportWindow* w, const char* name) {
        QStringList out;
        for (long r = 1; r <= w->dw_datawindow()->rowcount(); ++r)
            out << w->dw_datawindow()->getitemstring(r, QString::fromLatin1(name));
        return out;
    }
    rt::Window* hub = nullptr;
};

TEST_F(PeriodReport, OpensOnTheWholeCurrentYearOverTheDisabledHub) {
    addStay({1, "Smith, Ann", {2026, 3, 1}, {2026, 3, 5}, {2026, 12, 20}});
    // Booked, begun and ended in 2025, so it must stay out of the list for 2026.
    addStay({2, "Jones, Bo", {2025, 3, 1}, {2025, 3, 5}, {2025, 3, 9}});
    auto* w = openReport("w_guest_list");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_guest_list");
    EXPECT_EQ(w->windowTitle(), "Guest List");
    EXPECT_EQ(w->controlNames().size(), 18);
    // Month 0 stands for the whole year and is written as 00 in the field.
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(field(w), "00/2026");
    EXPECT_EQ(w->dw_datawindow()->definition().name, "d_guest_list_year");
    EXPECT_EQ(column(w, "guest_name"), QStringList{"Smith, Ann"});
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Esc, Right/Left, Up/Dn");
    // Laid out 35 units further left and 70 wider than drawn.
    EXPECT_EQ(rt::unitGeometry(w->dw_datawindow()).width, 3471);
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_guest_reports");
}

TEST_F(PeriodReport, TheBookingSourceReportHasItsOwnControls) {
    auto* w = openReport("w_booking_source");
    EXPECT_EQ(w->windowTitle(), "Booking Source Report");
    EXPECT_EQ(w->controlNames().size(), 17);
    EXPECT_FALSE(w->controlNames().contains("pb_search"));
    EXPECT_FALSE(w->controlNames().contains("r_3"));
    EXPECT_EQ(rt::text(w->control("st_list")),
              "Enter 00 Month for Full Year Display\nand 00/0000 for List of All Years");
}

struct WriteCase {
    const char* name;
    int month, year;
    const char* shown;
};

class PeriodField : public PeriodReport, public ::testing::WithParamInterface<WriteCase> {};

// The month's digits followed by the year's read back as the same month and year.
TEST_P(PeriodField, ReadsBackWhatWasWritten) {
    auto* w = openReport("w_booking_source");
    // Sets the members directly and so passes by the checks of a display. That is how month 13 can
    // be written and read back unchanged.
    w->ii_month = GetParam().month;
    w->ii_year = GetParam().year;
    w->writePeriod();
    EXPECT_EQ(field(w), GetParam().shown);
    EXPECT_EQ(rt::MonthYear::month(field(w)), GetParam().month);
    EXPECT_EQ(rt::MonthYear::year(field(w)), GetParam().year);
}

INSTANTIATE_TEST_SUITE_P(Texts, PeriodField,
                         ::testing::Values(WriteCase{"WholeYear", 0, 2009, "00/2009"},
                                           WriteCase{"December", 12, 2009, "12/2009"},
                                           WriteCase{"AllYears", 0, 0, "00/0000"},
                                           WriteCase{"MonthTooHigh", 13, 2009, "13/2009"}),
                         [](const ::testing::TestParamInfo<WriteCase>& i) {
                             return std::string(i.param.name);
                         });

// The digits 5 and 2009 fill the field from the right, which puts the zero before the month.
TEST_F(PeriodReport, TheDetailCallsSlashedPeriodReadsBackToo) {
    auto* w = openReport("w_booking_source");
    rt::setText(w->control("em_date"), "5/2009");
    EXPECT_EQ(field(w), "05/2009");
}

struct CheckCase {
    const char* name;
    const char* typed;
    const char* box; // nullptr: none
    // The report opens on the year list, so a refused period still shows d_booking_source_year
    // here.
    const char* dataObject;
    // The typed values are kept even when the period is refused: 13/2009 leaves month 13 and year
    // 2009.
    int month, year;
    const char* shownAfter;
};

class PeriodChecks : public PeriodReport, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PeriodChecks, RejectOrChooseTheReport) {
    const CheckCase& c = GetParam();
    // The two bookings were made in March 2026 and January 2000, the two months asked for below.
    // An accepted period thus finds a row, and the message must be empty in each case.
    addStay({1, "Smith, Ann", {2026, 3, 1}, {2026, 3, 5}, {2026, 12, 20}});
    addStay({2, "Jones, Bo", {2000, 1, 15}, {2000, 3, 5}, {2000, 3, 9}});
    auto* w = openReport("w_booking_source");
    w->il_rownum = 1;
    // The box comes up during the display, so it has to be expected beforehand.
    if (c.box)
        messages.expect("DATE ERROR");
    display(w, c.typed);
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        // Stops the test when no box was logged, as front() needs an entry.
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(w->dw_datawindow()->definition().name, c.dataObject);
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(field(w), c.shownAfter);
    EXPECT_EQ(message(w), "");
}

// The month is checked before the year, so 13/1999 complains of the month. 2000 is the first year
// that passes, but a year of 0 passes too: with month 0 it means all years, and with month 5 it
// keeps the list on show. In that last case the digits 5 and 0 are written one after the other,
// and 50 fills the field from the right as 00/0050.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodChecks,
    ::testing::Values(
        CheckCase{"AllYears", "00/0000", nullptr, "d_booking_source_all", 0, 0, "00/0000"},
        CheckCase{"AMonth", "03/2026", nullptr, "d_booking_source_month", 3, 2026, "03/2026"},
        CheckCase{"FirstMonthThatPasses", "01/2000", nullptr, "d_booking_source_month", 1, 2000,
                  "01/2000"},
        CheckCase{"MonthTooHigh", "13/2009", "DATE ERROR: Month is incorrect",
                  "d_booking_source_year", 13, 2009, "13/2009"},
        CheckCase{"MonthTooHighBeforeAnEarlyYear", "13/1999", "DATE ERROR: Month is incorrect",
                  "d_booking_source_year", 13, 1999, "13/1999"},
        CheckCase{"EarlyYear", "00/1999", "DATE ERROR: Years begin at 2000",
                  "d_booking_source_year", 0, 1999, "00/1999"},
        CheckCase{"EarlyYearOfAMonth", "05/1999", "DATE ERROR: Years begin at 2000",
                  "d_booking_source_year", 5, 1999, "05/1999"},
        CheckCase{"AMonthWithoutAYearKeepsTheList", "05/0000", nullptr, "d_booking_source_year", 5,
                  0, "00/0050"}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST_F(PeriodReport, AMonthWithoutAYearIsRefusedAtTheNextDisplay) {
    addStay({1, "Smith, Ann", {2026, 3, 1}, {2026, 3, 5}, {2026, 12, 20}});
    auto* w = openReport("w_booking_source");
    display(w, "05/0000");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
    EXPECT_TRUE(w->dw_datawindow()->isselected(1));
    messages.expect("DATE ERROR");
    // Nothing is typed this time. The field now holds 00/0050, left by the display before, and is
    // read as month 0 of year 50, which lies before 2000.
    w->cb_display_clicked();
    ASSERT_EQ(messages.log().size(), 1);
    EXPECT_EQ(messages.log().front(), "DATE ERROR: Years begin at 2000");
    // The refusal leaves the row from the opening list in place.
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
}

struct NoRowsCase {
    const char* name;
    const char* window;
    const char* typed;
    const char* text;
};

class NoRows : public PeriodReport, public ::testing::WithParamInterface<NoRowsCase> {};

// No stay is added, so the list is empty for whatever period is typed. The text then names the
// period asked for: month and year, the year alone, or neither.
TEST_P(NoRows, SaysWhatWasNotFound) {
    auto* w = openReport(GetParam().window);
    display(w, GetParam().typed);
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    EXPECT_EQ(message(w), GetParam().text);
    // A widget can have the focus only in an active window. Where the platform does not activate
    // the window, the check passes without looking at the field.
    EXPECT_EQ(QApplication::focusWidget() == w->control("em_date") || !w->isActiveWindow(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NoRows,
    ::testing::Values(
        NoRowsCase{"GuestMonth", "w_guest_list", "03/2009",
                   "There are no Guest Details for March 2009"},
        NoRowsCase{"GuestYear", "w_guest_list", "00/2009", "There are no Guest Details for 2009"},
        NoRowsCase{"GuestAll", "w_guest_list", "00/0000", "There are no Guest Details"},
        NoRowsCase{"SourceMonth", "w_booking_source", "03/2009",
                   "There are no Booking Source Details for March 2009"},
        NoRowsCase{"SourceYear", "w_booking_source", "00/2009",
                   "There are no Booking Source Details for 2009"},
        NoRowsCase{"SourceAll", "w_booking_source", "00/0000",
                   "There are no Booking Source Details"}),
    [](const ::testing::TestParamInfo<NoRowsCase>& i) { return std::string(i.param.name); });

TEST_F(PeriodReport, AListWithRowsHidesTheNoRowsTextAndAnInputErrorToo) {
    addStay({1, "Smith, Ann", {2026, 3, 1}, {2026, 3, 5}, {2026, 12, 20}});
    auto* w = openReport("w_guest_list");
    display(w, "03/2009");
    // The text must be showing here, or the empty message after the refused period would prove
    // nothing.
    EXPECT_NE(message(w), "");
    messages.expect("DATE ERROR");
    display(w, "13/2009");
    EXPECT_EQ(message(w), "");
    display(w, "00/2009");
    EXPECT_NE(message(w), "");
    display(w, "00/2026");
    EXPECT_EQ(message(w), "");
}

// A failed read shows the database's box before the no-rows text.
TEST_F(PeriodReport, AFailedReadShowsTheDatabaseErrorThenTheNoRowsText) {
    // The report reads its list on opening, so it is opened while the table is still there.
    // Otherwise the read would fail before the box is expected.
    auto* w = openReport("w_guest_list");
    exec("ALTER TABLE reservations_tb RENAME TO reservations_gone");
    messages.expect("");
    display(w, "00/2026");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(message(w), "There are no Guest Details for 2026");
    // Puts the table back under its name for whatever runs after the test body.
    exec("ALTER TABLE reservations_gone RENAME TO reservations_tb");
}

TEST_F(PeriodReport, AStayOverNewYearIsInTheDecemberListAndTheNextYearsList) {
    // Booked and begun in 2025, with just the departure in 2026. The list for 2026 has it and the
    // list for 2025 does not, so a whole year goes by the departure, while the December list takes
    // the stay in through its days in December.
    addStay({1, "Smith, Ann", {2025, 11, 1}, {2025, 12, 28}, {2026, 1, 2}});
    auto* w = openReport("w_guest_list");
    display(w, "12/2025");
    EXPECT_EQ(column(w, "guest_name"), QStringList{"Smith, Ann"});
    display(w, "00/2026");
    EXPECT_EQ(column(w, "guest_name"), QStringList{"Smith, Ann"});
    display(w, "00/2025");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
}

TEST_F(PeriodReport, TheMonthsGuestsComeByNameAndEveryRowHasPhoneAndMail) {
    // Added in the reverse of name order, so the order checked below cannot come from the order of
    // entry.
    addStay({1, "Young, Cy", {2026, 1, 1}, {2026, 3, 1}, {2026, 3, 4}});
    addStay({2, "Adams, Di", {2026, 1, 1}, {2026, 3, 9}, {2026, 3, 12}});
    auto* w = openReport("w_guest_list");
    display(w, "03/2026");
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(column(w, "guest_name"), (QStringList{"Adams, Di", "Young, Cy"}));
    EXPECT_EQ(column(w, "phone_number"), (QStringList{"555-0101", "555-0101"}));
    EXPECT_EQ(column(w, "email_address").first(), "guest@example.com");
}

TEST_F(PeriodReport, ABookingIsFiledUnderTheMonthItWasMade) {
    // Made on 31 January for a stay in March: the January list must have it and the March list
    // must not.
    addStay({7, "Smith, Ann", {2026, 1, 31}, {2026, 3, 2}, {2026, 3, 5}});
    auto* w = openReport("w_booking_source");
    display(w, "01/2026");
    EXPECT_EQ(column(w, "reservation_number"), QStringList{"7"});
    display(w, "03/2026");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
}

// The columns have numbers as constants, shared by three data objects. If one of these had its
// columns in another order, code reading by number would get the wrong value from that list alone.
TEST_F(PeriodReport, TheReservationNumberIsTheSixthColumn) {
    for (const char* name :
         {"d_booking_source_month", "d_booking_source_year", "d_booking_source_all"}) {
        auto d = rt::DataObjects::find(QString::fromLatin1(name));
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(d->columnNumber("reservation_number"), BookingSource::reservation_number) << name;
        EXPECT_EQ(d->columnNumber("reservation_date"), BookingSource::reservation_date) << name;
    }
}

} // namespace
