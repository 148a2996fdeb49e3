/*
 * Drives the commissions report window over seeded agents and stays, and checks what it lists,
 * what it says and how it takes keys. Most tests seed the tables, open the report, put a period
 * such as 03/2009 in its date field, call Display and read back the rows, the notice, or the
 * period and row number that the window keeps. Month 00 stands for a whole year and switches the
 * same DataWindow to the year layout. A refused period raises a message box, which a test
 * announces through messages.expect before the step that raises it. The parameter tables cover
 * periods with no rows, refused periods and steps by key.
 */
#include "reports/guest_reports/w_reservations_detail2.h"
#include "runtime/ui/system.h"
#include "runtime/ui/userobject.h"
#include "tests/financials/commissionstest.h"

#include <QPushButton>

namespace {

class Commissions : public CommissionsTest {};

// Gives each listed row as agent|reservation, so that one comparison checks content and order
// together. Rows count from 1, and the number goes through an integer so that reservation 7 reads
// "Sunway Travel|7" with no decimals.
QStringList rows(rt::DataWindow* dw) {
    QStringList out;
    for (long r = 1; r <= dw->rowcount(); ++r)
        out << dw->getitemstring(r, w_commissions::kAgentName) + QLatin1Char('|') +
                   QString::number(
                       dw->getitemnumber(r, w_commissions::kReservationNumber).toLongLong());
    return out;
}

// rows() reads by these fixed numbers whichever layout is loaded, so a column moved in just one of
// the two layouts would make it read the wrong field. Nothing is retrieved here: setting the data
// object is enough to have its definition.
TEST_F(Commissions, TheNamedColumnsAreWhereBothReportsKeepThem) {
    for (const char* name : {"d_commissions_month", "d_commissions_year"}) {
        rt::DataWindow dw;
        dw.setDataObject(QString::fromLatin1(name));
        const rt::DataObjectDef& d = dw.definition();
        EXPECT_EQ(d.columnNumber("reservations_tb_agent_name"), w_commissions::kAgentName);
        EXPECT_EQ(d.columnNumber("reservations_tb_reservation_number"),
                  w_commissions::kReservationNumber);
        EXPECT_EQ(d.columnNumber("reservations_tb_departure_date"), w_commissions::kDepartureDate);
        EXPECT_EQ(d.columnNumber("cmonth"), 10) << name;
    }
}

TEST_F(Commissions, OpensOnTheWholeCurrentYearAndGivesTheHubBack) {
    rt::Window* hub = rt::open("w_financials");
    agent("Sunway Travel", "UK", "Leeds");
    // The stays lie on both sides of a month boundary. Row 2, departing on 1 December, is the
    // expected choice when the present date falls in December 2026; in November it would be row 1.
    booked(1, "Sunway Travel", {2026, 11, 3}, "100.00", "10.00");
    booked(2, "Sunway Travel", {2026, 12, 1}, "100.00", "10.00");
    booked(3, "Sunway Travel", {2026, 12, 20}, "100.00", "10.00");
    pressKeys(hub, {rt::keyLetter('C')});
    auto* w = dynamic_cast<w_commissions*>(rt::WindowRegistry::instance("w_commissions"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_commissions");
    EXPECT_EQ(rt::backColor(w), rt::RGB(164, 164, 255));
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_commissions_year");
    EXPECT_EQ(rt::text(w->em_date()), "00/2026");
    // The first row departing in the present month is chosen.
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->is_agent_name, "Sunway Travel");
    pressKeys(w, {rt::KeyEscape});
    // Lets queued events and deferred deletes run, so that the registry and the hub are checked
    // after the closing has finished.
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_commissions"), nullptr);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

TEST_F(Commissions, AMonthListsTheAgentsCommissionsWithItsTotal) {
    seed();
    auto* w = openReport();
    display(w, "03/2009");
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->dataobject(), "d_commissions_month");
    // By agent, then reservation: no agent, nothing owed or an agent not on file leave
    // a stay out. An agent's name spelled otherwise sorts on its own.
    EXPECT_EQ(rows(dw), QStringList({"Atlas Tours|3", "Sunway Travel|7", "sunway travel|5"}));
    EXPECT_EQ(dw->evaluateField("month_year", 1).toString(), "3/2009");
    EXPECT_EQ(dw->evaluateField("month_label", 1).toString(), "Mar / 2009");
    // 20.00 + 30.00 + 15.00, for reservations 3, 7 and 5. The field is evaluated on row 1 but sums
    // the whole list.
    EXPECT_EQ(dw->evaluateField("total_commission", 1).toDecimal().toString(), "65.00");
    EXPECT_EQ(message(w), "");
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(rt::text(w->em_date()), "03/2009");
    // The whole year: by agent, then departure, closing with the final total.
    display(w, "00/2009");
    EXPECT_EQ(dw->dataobject(), "d_commissions_year");
    // Reservation 3 comes before 2 because it departs on 9 March and 2 on 1 July; sorted by
    // number, 2 would lead.
    EXPECT_EQ(rows(dw), QStringList({"Atlas Tours|3", "Atlas Tours|2", "Sunway Travel|7",
                                     "sunway travel|5"}));
    EXPECT_EQ(dw->evaluateField("month_year", 1).toString(), "2009");
    // The 65.00 of March plus the 12.50 of reservation 2 in July.
    EXPECT_EQ(dw->evaluateField("total_commission", 1).toDecimal().toString(), "77.50");
    EXPECT_EQ(dw->describe("closing_t.text"), "Final");
}

TEST_F(Commissions, EachMonthIsLabelledByItsShortName) {
    // One stay in each month gives each display below a row 1 on which to evaluate the label.
    agent("Sunway Travel", "UK", "Leeds");
    for (int m = 1; m <= 12; ++m)
        booked(m, "Sunway Travel", {2009, m, 10}, "100.00", "10.00");
    auto* w = openReport();
    const char* const labels[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        display(w, rt::MonthYear::text(m, 2009));
        // Months count from 1 and labels from 0: month 3 takes labels[2], "Mar".
        EXPECT_EQ(w->dw_datawindow()->evaluateField("month_label", 1).toString(),
                  QString::fromLatin1(labels[m - 1]) + " / 2009");
    }
}

// A period without commissions and the exact notice it must bring. GoogleTest builds the test's
// name from name, so it must be unique within its list and hold only letters, digits and
// underscores.
struct EmptyCase {
    const char* name;
    const char* typed;
    const char* text;
};

class CommissionsEmpty : public Commissions, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(CommissionsEmpty, SaysWhatIsMissing) {
    seed();
    auto* w = openReport();
    // The seeded commissions that count depart in March and July 2009, so May 2009 and the whole
    // of 2010 both come out empty.
    display(w, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    EXPECT_EQ(message(w), GetParam().text);
    // The next period with rows hides the notice.
    display(w, "03/2009");
    EXPECT_EQ(message(w), "");
}

INSTANTIATE_TEST_SUITE_P(
    Periods, CommissionsEmpty,
    ::testing::Values(EmptyCase{"AMonth", "05/2009", "There are no Commissions for May 2009"},
                      EmptyCase{"AYear", "00/2010", "There are no Commissions for 2010"}),
    [](const ::testing::TestParamInfo<EmptyCase>& i) { return std::string(i.param.name); });

// A period the report must refuse, the box text without its title, and the month and year the
// window holds afterwards. A null shown skips the check of the date field.
struct RefusedCase {
    const char* name;
    const char* typed;
    const char* box;
    int month, year;
    const char* shown;
};

class CommissionsRefused : public Commissions, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CommissionsRefused, KeepsTheReportAndShowsWhatWasRead) {
    seed();
    auto* w = openReport();
    // A good report is loaded first so that there is something to keep: the three rows of March
    // must outlast the refusal.
    display(w, "03/2009");
    const RefusedCase& c = GetParam();
    // Announced ahead, because the box comes up inside the Display call that follows.
    messages.expect("DATE ERROR");
    display(w, QString::fromLatin1(c.typed));
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("DATE ERROR: ") + c.box});
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_commissions_month");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 3);
    // These fields follow what was read, not the report still on screen. For 13/2010 the month is
    // refused before the year is taken, so the year stays 2009 from the earlier display and the
    // date field reads 13/2009.
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    if (c.shown) {
        EXPECT_EQ(rt::text(w->em_date()), c.shown);
    }
}

// The month is tested before the year: 13/1999 has both wrong, yet only the month is reported and
// 2009 stays. In 05/1999 the month passes, so 1999 is stored and then refused.
INSTANTIATE_TEST_SUITE_P(
    Periods, CommissionsRefused,
    ::testing::Values(RefusedCase{"Month13", "13/2010", "Month is incorrect", 13, 2009, "13/2009"},
                      RefusedCase{"BothWrong", "13/1999", "Month is incorrect", 13, 2009,
                                  "13/2009"},
                      RefusedCase{"Year1999", "05/1999", "Years begin at 2000", 5, 1999, "05/1999"},
                      RefusedCase{"Empty", "", "Years begin at 2000", 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Displays typed, holds keys together, then expects the month and year. The list of keys must not
// be empty, since its first entry is handed to the window.
struct StepCase {
    const char* name;
    const char* typed;
    std::vector<int> keys;
    int month, year;
    const char* box; // the last key's refusal, if any
};

class CommissionsMonthKeys : public Commissions, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CommissionsMonthKeys, StepFromThePeriodLastRead) {
    seed();
    auto* w = openReport();
    const StepCase& c = GetParam();
    // A period starting with 15 is refused by Display itself, before a key goes down, so that box
    // needs an announcement of its own. RefusedMonthLeft raises two boxes in all, one here and one
    // for the step.
    if (QString::fromLatin1(c.typed).startsWith("15"))
        messages.expect("DATE ERROR");
    display(w, QString::fromLatin1(c.typed));
    if (*c.box)
        messages.expect("DATE ERROR");
    // The keys held down together, one key press.
    for (int k : c.keys)
        rt::KeyTracker::install()->press(k);
    // Only the first key is passed on; the window can learn of the others from KeyTracker alone,
    // so they must still be held during this call.
    w->key(c.keys.front(), 0);
    rt::KeyTracker::install()->releaseAll();
    EXPECT_EQ(messages.pending(), 0);
    if (*c.box) {
        // The log may also hold the box from Display, so the key's own box is the last entry.
        EXPECT_EQ(messages.log().last(), QStringLiteral("DATE ERROR: ") + c.box);
    }
    // A refused step still moves the stored period: left from 01/2000 leaves 12/1999 both here and
    // in the date field.
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(rt::text(w->em_date()), rt::MonthYear::text(c.month, c.year));
    // Display chose row 1 of three. Had Down acted as well, row 2 would be chosen now.
    if (c.keys.size() > 1) {
        EXPECT_EQ(w->il_rownum, 1);
    }
}

// Month 00 steps as if it stood just before January: from 00/2010, right gives 1/2010 and left
// gives 12/2009. After the refused 15/2009 the year is still 2026 from the opening, so left gives
// 14/2026, which is refused again, while right goes past 12 and rolls over to 1/2027, which is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommissionsMonthKeys,
    ::testing::Values(
        StepCase{"MarchLeft", "03/2009", {rt::KeyLeftArrow}, 2, 2009, ""},
        StepCase{"MarchRight", "03/2009", {rt::KeyRightArrow}, 4, 2009, ""},
        StepCase{"JanuaryLeft", "01/2010", {rt::KeyLeftArrow}, 12, 2009, ""},
        StepCase{"DecemberRight", "12/2009", {rt::KeyRightArrow}, 1, 2010, ""},
        StepCase{"WholeYearRight", "00/2010", {rt::KeyRightArrow}, 1, 2010, ""},
        StepCase{"WholeYearLeft", "00/2010", {rt::KeyLeftArrow}, 12, 2009, ""},
        StepCase{"January2000Left", "01/2000", {rt::KeyLeftArrow}, 12, 1999, "Years begin at 2000"},
        StepCase{"RefusedMonthLeft", "15/2009", {rt::KeyLeftArrow}, 14, 2026, "Month is incorrect"},
        StepCase{"RefusedMonthRight", "15/2009", {rt::KeyRightArrow}, 1, 2027, ""},
        // Enter wins over Down: the period is displayed, the row kept.
        StepCase{"EnterBeforeDown", "03/2009", {rt::KeyEnter, rt::KeyDownArrow}, 3, 2009, ""}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(Commissions, UpAndDownWrapAroundTheList) {
    // With one agent and departures on 1 to 5 March, reservation n stands in row n, so the row
    // number and the reservation number can be checked against the same figure.
    agent("Sunway Travel", "UK", "Leeds");
    for (long n = 1; n <= 5; ++n)
        booked(n, "Sunway Travel", {2009, 3, int(n)}, "100.00", "10.00");
    auto* w = openReport();
    display(w, "03/2009");
    ASSERT_EQ(w->il_rownum, 1);
    pressKeys(w, {rt::KeyUpArrow});
    EXPECT_EQ(w->il_rownum, 5);
    EXPECT_EQ(w->il_reservation_number, 5);
    EXPECT_EQ(w->dw_datawindow()->getrow(), 5);
    pressKeys(w, {rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, 1);
    // A row kept past the end of the list counts as the last row.
    w->il_rownum = 7;
    pressKeys(w, {rt::KeyUpArrow});
    // Of five rows, the kept 7 is taken as 5, and Up then moves to 4.
    EXPECT_EQ(w->il_rownum, 4);
    // Shift with Down acts as Down; letters start nothing.
    pressKeys(w, {rt::KeyShift, rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 5);
    pressKeys(w, {rt::keyLetter('P')});
    EXPECT_EQ(rt::WindowRegistry::instance("w_print"), nullptr);
    // An empty list: Up and Down do nothing.
    display(w, "05/2009");
    w->il_rownum = 3;
    pressKeys(w, {rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 3);
}

TEST_F(Commissions, ADoubleClickShowsTheChosenReservationAndNamesTheReportAgain) {
    seed();
    auto* w = openReport();
    display(w, "03/2009");
    // Moves from row 1, reservation 3 of Atlas Tours, to row 2, reservation 7 of Sunway Travel.
    pressKeys(w, {rt::KeyDownArrow});
    // Still -1 if the detail window never opens, so the check for 7 fails in that case.
    long shown = -1;
    // The hook gets the popup while the double click is still being handled, and must close it. A
    // failed assertion in here leaves the lambda only, not the test.
    rt::WindowRegistry::setResponseHook([&](rt::Window* popup) {
        auto* detail = dynamic_cast<w_reservations_detail2*>(popup);
        ASSERT_NE(detail, nullptr);
        shown = detail->il_reservation_number;
        EXPECT_EQ(gs_current_window, "w_reservations_detail2");
        rt::close(popup);
    });
    w->dw_datawindow_doubleclicked();
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(gs_current_window, "w_commissions");
    EXPECT_EQ(rt::text(w->em_date()), "03/2009");
}

TEST_F(Commissions, AfterPrintTheFirstRowIsChosenAndAColourIsTheReportsOwn) {
    seed();
    auto* w = openReport();
    display(w, "03/2009");
    pressKeys(w, {rt::KeyDownArrow});
    // Typed but not displayed. Print must put back the period on screen, so the field reads
    // 03/2009 again below.
    rt::setText(w->em_date(), "07/2009");
    w->triggerevent("pb_print", rt::Event::Clicked);
    rt::Window* print = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(w->dw_datawindow()->getrow(), 1);
    EXPECT_EQ(rt::text(w->em_date()), "03/2009");
    print->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    // The colour is picked after the print dialog has closed. It must be stored under the report's
    // name, although the dialog was the last window to open.
    w->control<rt::UserObject>("uo_1")->control<QPushButton>("pb_2")->click();
    EXPECT_EQ(colours("w_commissions"), 1);
    EXPECT_EQ(colours("w_print"), 0);
}

TEST_F(Commissions, AYearLoadsUnderTheHourglass) {
    seed();
    auto* w = openReport();
    rt::DataWindow* dw = w->dw_datawindow();
    std::vector<rt::Pointer> seen;
    // A copy of the handler already in place, which the probe calls so that the row change is
    // still handled as usual.
    const auto taken = dw->rowfocuschanged;
    dw->rowfocuschanged = [&seen, taken](long row) {
        // setPointer returns the pointer it replaces, so setting Arrow is a way to read the
        // current one; the next line puts it back at once.
        const rt::Pointer now = rt::setPointer(rt::Pointer::Arrow);
        rt::setPointer(now);
        seen.push_back(now);
        taken(row);
    };
    display(w, "00/2009");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), rt::Pointer::HourGlass);
    // Read in the same way: the hourglass must be gone by the time Display returns.
    const rt::Pointer after = rt::setPointer(rt::Pointer::Arrow);
    EXPECT_EQ(after, rt::Pointer::Arrow);
}

} // namespace
