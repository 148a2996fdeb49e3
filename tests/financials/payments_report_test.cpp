/*
 * Runs the payments report against seven stored payments and checks what it lists for a year, a
 * month or a day. Most tests open the window through openReport(), put text in the three period
 * fields with display(), then read back the chosen list, the rows, the message and the focus. The
 * parameterised suites cover the ways of closing, the accepted periods and the refused dates, each
 * on a freshly seeded fixture. The expected rows and totals all depend on the payments added in
 * SetUp(), so a change there reaches many tests.
 */
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "tests/financials/paymentsreporttest.h"

namespace {

class PaymentsReport : public PaymentsReportTest {
protected:
    void SetUp() override {
        // The base step comes first because it lifts the reservation references: no stay is stored
        // here, and the payments below name reservations that do not exist.
        PaymentsReportTest::SetUp();
        // Payments go in out of order, 7/2 before 7/1 and 28 April before 2 April, so a list in
        // insertion order would fail the ordering checks.
        addPayment(7, 2, {2009, 4, 28}, "50.00", "Visa");
        addPayment(7, 1, {2009, 4, 28}, "100.00");
        addPayment(3, 1, {2009, 4, 28}, "-20.00", "Refund");
        addPayment(9, 1, {2009, 4, 2}, "10.00");
        addPayment(9, 2, {2009, 12, 31}, "5.00");
        addPayment(4, 1, {2008, 2, 29}, "1.00");
        // The one payment on the day the report opens with, 2026/12/14. The opening test expects
        // reservation 5 alone, so another payment on that day would break it.
        addPayment(5, 1, {2026, 12, 14}, "75.00");
    }
};

TEST_F(PaymentsReport, OpensOnTodaysPaymentsOverTheDisabledHub) {
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_payments_report");
    EXPECT_EQ(w->windowTitle(), "Payments Report");
    EXPECT_EQ(w->controlNames().size(), 17);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(w->ii_month, 12);
    EXPECT_EQ(w->ii_day, 14);
    EXPECT_FALSE(w->ib_skip_date_input);
    EXPECT_EQ(fields(w), "2026 12 14");
    EXPECT_EQ(dataObject(w), "d_payments_report_day");
    EXPECT_EQ(column(w, "reservation_number"), QStringList{"5"});
    EXPECT_EQ(message(w), "");
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_EQ(rt::text(w->control("st_title")), "Payments Report");
    EXPECT_EQ(rt::backColor(w), rt::RGB(168, 168, 255));
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Esc, Right/Left, Up/Dn");
    EXPECT_EQ(rt::text(w->control("st_date")),
              "Enter Year, Month, Day,\nor leave blank as required");
    EXPECT_EQ(focusedField(w), "em_year");
    // Laid out 35 units further left and 70 wider than drawn.
    EXPECT_EQ(rt::unitGeometry(w->dw_datawindow()).width, 2433);
}

// The hub is opened directly rather than with openReport(), which would open the report itself.
// Here the window can only be in the registry because the button's Clicked event put it there.
TEST_F(PaymentsReport, TheHubsButtonOpensIt) {
    hub = rt::open("w_financials");
    ASSERT_NE(hub, nullptr);
    hub->triggerevent("pb_payments_report", rt::Event::Clicked);
    auto* w = dynamic_cast<w_payments_report*>(rt::WindowRegistry::instance("w_payments_report"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(fields(w), "2026 12 14");
}

// A failed read shows the database's box, then the period's no-payments text.
TEST_F(PaymentsReport, AFailedReadTellsTheDatabaseErrorThenNoPayments) {
    auto* w = openReport();
    // Renaming the table makes the next read fail while the window is already open, so opening is
    // not affected. The last line of the test gives the name back.
    exec("ALTER TABLE payments_tb RENAME TO payments_gone");
    messages.expect("");
    display(w, "2009", "", "");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(message(w), "There are no Payments for 2009");
    exec("ALTER TABLE payments_gone RENAME TO payments_tb");
}

TEST_F(PaymentsReport, OnlyThePeriodFieldsAreTabStopsYearFirst) {
    auto* w = openReport();
    QStringList order;
    for (const QString& name : w->controlNames())
        if (w->control(name)->focusPolicy() & Qt::TabFocus)
            order << name;
    // This list follows controlNames(), which yields the day first. It proves only which controls
    // take Tab; the two focus-chain checks below prove the order year, month, day.
    EXPECT_EQ(order, (QStringList{"em_day", "em_month", "em_year"}));
    EXPECT_EQ(w->control("em_year")->nextInFocusChain(), w->control("em_month"));
    EXPECT_EQ(w->control("em_month")->nextInFocusChain(), w->control("em_day"));
}

enum class Closing { ExitButton, XKey, EscKey, ControlMenu };
// Indexed by the value of Closing when the cases are named, so both lists must keep the same order
// and length.
const char* const kClosingNames[] = {"ExitButton", "XKey", "EscKey", "ControlMenu"};

class ClosingWays : public PaymentsReport, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingWays, EnableTheHubAndNameIt) {
    auto* w = openReport();
    switch (GetParam()) {
    case Closing::ExitButton:
        w->triggerevent("pb_close", rt::Event::Clicked);
        break;
    case Closing::XKey:
        pressKeys(w, {rt::keyLetter('X')});
        break;
    case Closing::EscKey:
        pressKeys(w, {rt::KeyEscape});
        break;
    case Closing::ControlMenu:
        // The qualified name picks Qt's own close(), which sends the window a close event without
        // going through the Exit button or a key.
        w->QWidget::close();
        break;
    }
    flush();
    // Whichever way was taken, the result must be the same: the report is gone from the registry,
    // the hub takes input again and the current window name is the hub's.
    EXPECT_EQ(rt::WindowRegistry::instance("w_payments_report"), nullptr);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWays,
                         ::testing::Values(Closing::ExitButton, Closing::XKey, Closing::EscKey,
                                           Closing::ControlMenu),
                         [](const ::testing::TestParamInfo<Closing>& i) {
                             return std::string(kClosingNames[int(i.param)]);
                         });

// One period as typed and what the report makes of it. The field order matters, since the cases
// below are filled in by position.
struct PeriodCase {
    const char* name;
    const char* year;
    const char* month;
    const char* day;
    const char* dataObject;
    const char* shown; // the fields after the display
    // The heading is not zero-padded: month 4 of 2009 is headed "2009/4" while the fields read
    // "2009 04 00". It is left empty in the cases without rows.
    const char* heading;
    const char* reservations; // listed, in order
    const char* noRows;       // st_message
};

class Periods : public PaymentsReport, public ::testing::WithParamInterface<PeriodCase> {};

// The deepest part filled in selects the list: a year alone, a year with a month, or all three. A
// day without a month does not count, so 2009 with day 15 gives the year list and the fields fall
// back to "2009 00 00".
TEST_P(Periods, ChooseTheListAndSayWhatIsMissing) {
    const PeriodCase& c = GetParam();
    auto* w = openReport();
    display(w, c.year, c.month, c.day);
    EXPECT_EQ(dataObject(w), c.dataObject);
    EXPECT_EQ(fields(w), c.shown);
    EXPECT_EQ(column(w, "reservation_number").join(' '), c.reservations);
    EXPECT_EQ(message(w), c.noRows);
    // Checked only where a heading is given, because computed() evaluates the field on row 1 and
    // an empty list has no such row.
    if (*c.heading) {
        EXPECT_EQ(computed(w, "period_c"), c.heading);
    }
    // After an accepted period the focus is back on the year, ready for the next entry.
    EXPECT_EQ(focusedField(w), "em_year");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Periods,
    ::testing::Values(PeriodCase{"AWholeYear", "2009", "", "", "d_payments_report_year",
                                 "2009 00 00", "2009", "9 3 7 7 9", ""},
                      PeriodCase{"AMonth", "2009", "4", "", "d_payments_report_month", "2009 04 00",
                                 "2009/4", "9 3 7 7", ""},
                      PeriodCase{"ADay", "2009", "04", "28", "d_payments_report_day", "2009 04 28",
                                 "2009/4/28", "3 7 7", ""},
                      PeriodCase{"ADayWithoutAMonthIsDropped", "2009", "", "15",
                                 "d_payments_report_year", "2009 00 00", "2009", "9 3 7 7 9", ""},
                      PeriodCase{"LeapDayInALeapYear", "2008", "2", "29", "d_payments_report_day",
                                 "2008 02 29", "2008/2/29", "4", ""},
                      PeriodCase{"TheFirstYearTaken", "2000", "12", "", "d_payments_report_month",
                                 "2000 12 00", "", "", "There are no Payments for 12/2000"},
                      PeriodCase{"NoPaymentsInAYear", "2007", "00", "00", "d_payments_report_year",
                                 "2007 00 00", "", "", "There are no Payments for 2007"},
                      PeriodCase{"NoPaymentsInAMonthSaysMonthFirst", "2009", "3", "",
                                 "d_payments_report_month", "2009 03 00", "", "",
                                 "There are no Payments for 03/2009"},
                      PeriodCase{"NoPaymentsOnADaySaysYearFirst", "2009", "4", "5",
                                 "d_payments_report_day", "2009 04 05", "", "",
                                 "There are no Payments for 2009/04/05"},
                      PeriodCase{"ThirtiethOfApril", "2009", "4", "30", "d_payments_report_day",
                                 "2009 04 30", "", "", "There are no Payments for 2009/04/30"}),
    [](const ::testing::TestParamInfo<PeriodCase>& i) { return std::string(i.param.name); });

// One date the report must reject. The box text is given without its "DATE ERROR: " title, which
// the test puts in front.
struct RefusedCase {
    const char* name;
    const char* year;
    const char* month;
    const char* day;
    const char* box;
    const char* focus;
    const char* shown;
};

class Refused : public PaymentsReport, public ::testing::WithParamInterface<RefusedCase> {};

// Only the first fault is told; the list of the day before stays and nothing is written.
TEST_P(Refused, ToldOnceWithTheFocusOnTheField) {
    const RefusedCase& c = GetParam();
    auto* w = openReport();
    display(w, "2009", "04", "28");
    // March 2009 has no payments, so this leaves the month list with 0 rows and a visible message.
    // Both matter below: the refusal must clear that message yet leave the list as it is.
    display(w, "2009", "03", "");
    ASSERT_EQ(message(w), "There are no Payments for 03/2009");
    messages.expect("DATE ERROR");
    display(w, c.year, c.month, c.day);
    EXPECT_EQ(messages.pending(), 0);
    // The log holds a single entry, so the two displays before raised no box and the refused one
    // raised exactly one, even for 1999/13/40 where all three parts are wrong.
    ASSERT_EQ(messages.log().size(), 1);
    EXPECT_EQ(messages.log().front(), QStringLiteral("DATE ERROR: ") + c.box);
    EXPECT_EQ(focusedField(w), c.focus);
    // The rejected values stay in the fields, padded with zeros: an empty year with month 4 and
    // day 5 reads "0000 04 05".
    EXPECT_EQ(fields(w), c.shown);
    EXPECT_EQ(message(w), "");
    // Each refused case would pick the year or day list, or the month list for 2009/13. Finding
    // the month list still empty shows that no new period was read.
    EXPECT_EQ(dataObject(w), "d_payments_report_month");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    EXPECT_FALSE(w->ib_skip_date_input);
}

// The cases fix the order of the checks, year before month before day, and the length of the
// month: April ends at 30, and February 2100 has 28 days because 2100 divides by 100 but not by
// 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(RefusedCase{"YearBefore2000", "1999", "", "", "Years begin at 2000",
                                  "em_year", "1999 00 00"},
                      RefusedCase{"EmptyYear", "", "4", "5", "Years begin at 2000", "em_year",
                                  "0000 04 05"},
                      RefusedCase{"MonthOver12", "2009", "13", "", "Month is incorrect", "em_month",
                                  "2009 13 00"},
                      RefusedCase{"OnlyTheYearWhenBothAreWrong", "1999", "13", "40",
                                  "Years begin at 2000", "em_year", "1999 13 40"},
                      RefusedCase{"ThirtyFirstOfApril", "2009", "4", "31", "Day is incorrect",
                                  "em_day", "2009 04 31"},
                      RefusedCase{"LeapDayInAPlainYear", "2009", "2", "29", "Day is incorrect",
                                  "em_day", "2009 02 29"},
                      RefusedCase{"CenturyYearsLeapOnlyBy400", "2100", "2", "29",
                                  "Day is incorrect", "em_day", "2100 02 29"}),
    [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Of the 2009 payments, reservation 9 on 2 April comes first, then on 28 April reservation 3 and
// both payments of 7, then 9 again on 31 December. The total is 10 - 20 + 100 + 50 + 5 = 145.00,
// so a refund lowers it.
TEST_F(PaymentsReport, RowsComeByDateReservationAndPaymentWithTheirTotal) {
    auto* w = openReport();
    display(w, "2009", "", "");
    EXPECT_EQ(column(w, "payment_no").join(' '), "1 1 1 2 2");
    // "Cash" is what addPayment() stores when no method is given, here for three of the five rows.
    EXPECT_EQ(column(w, "payment_method").join(','), "Cash,Refund,Cash,Visa,Cash");
    EXPECT_EQ(computed(w, "total_amount"), "145.00");
}

} // namespace
