/*
 * Checks how the payments report answers keys and clicks: Left and Right step the day, Up and Down
 * the highlighted row, Enter and letters run commands, and clicks sort the list or pick a row.
 * Tests open the report, often display a period, then act and compare the fields, the data object,
 * il_rownum or the message log. Many first type a year without displaying it, which tells the
 * period on display from the typed one. Expected boxes are registered before the action that
 * raises them.
 */
#include "tests/financials/paymentsreporttest.h"

#include <QTest>

namespace {

class PaymentsKeys : public PaymentsReportTest {};

// One key press and what the report then shows.
struct Step {
    char key;        // 'L' Left, 'R' Right; 0 ends the steps
    const char* box; // the DATE ERROR text, nullptr for none
    // Year, month and day as the fields show them, zero-padded and split by spaces.
    const char* fields;
};

// The clock is part of the case because a period without a month or day borrows the missing parts
// from today.
struct DayStepCase {
    const char* name;
    QDate today;
    const char* year; // the period displayed before the steps
    const char* month;
    const char* day;
    const char* startBox; // the period's own DATE ERROR, nullptr for none
    // Steps left out of an initializer are zeroed, so their key of 0 ends the loop early.
    Step steps[3];
};

class DaySteps : public PaymentsKeys, public ::testing::WithParamInterface<DayStepCase> {};

TEST_P(DaySteps, ListTheDayReachedOrTellWhyNot) {
    const DayStepCase& c = GetParam();
    fixClock(QDateTime(c.today, QTime(10, 0)));
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    if (c.startBox)
        messages.expect("DATE ERROR");
    display(w, c.year, c.month, c.day);
    for (const Step& s : c.steps) {
        if (!s.key)
            break;
        const std::string at = std::string(1, s.key) + " to " + s.fields;
        // Drops the starting period's box and those of earlier steps, so that the log size below
        // counts this step alone.
        messages.clear();
        if (s.box)
            messages.expect("DATE ERROR");
        // A day step starts from the period on display, never from what was typed.
        type(w, "2005", "", "");
        pressKeys(w, {s.key == 'L' ? rt::KeyLeftArrow : rt::KeyRightArrow});
        EXPECT_EQ(messages.pending(), 0) << at;
        if (s.box) {
            ASSERT_EQ(messages.log().size(), 1) << at;
            EXPECT_EQ(messages.log().front(), QStringLiteral("DATE ERROR: ") + s.box) << at;
        } else {
            EXPECT_TRUE(messages.log().isEmpty()) << at;
            EXPECT_EQ(dataObject(w), "d_payments_report_day") << at;
            // The report's heading has no leading zeros: fields of 2009 01 01 must match 2009/1/1,
            // hence the trip through toInt.
            const QStringList ymd = QString::fromLatin1(s.fields).split(' ');
            EXPECT_EQ(computed(w, "period_c"), QStringLiteral("%1/%2/%3")
                                                   .arg(ymd[0].toInt())
                                                   .arg(ymd[1].toInt())
                                                   .arg(ymd[2].toInt()))
                << at;
        }
        // Holds for a refused step too: the fields show the refused date, and the next step goes
        // on from it.
        EXPECT_EQ(fields(w), s.fields) << at;
        // The flag must be down again whether the day was listed or refused.
        EXPECT_FALSE(w->ib_skip_date_input) << at;
    }
}

// Today for the cases that give a full date, where the clock should make no difference.
const QDate kFixed(2026, 12, 14);

// A missing day or month comes from today: 2008 alone on 28 April 2009 steps Left to 2008 04 27.
// The borrowed day isn't cut to the month's length. February 2009 on the 30th steps Right to 1
// March, but Left to 29 February, which is refused, and a second Left reaches the 28th. Stepping
// back from 1 January 2000 is refused at 1999 12 31, and Right returns. From the refused month 13
// of 2009, Right goes to 1 January 2010, not to day 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, DaySteps,
    ::testing::Values(
        DayStepCase{"OnFromNewYearsEve",
                    kFixed,
                    "2008",
                    "12",
                    "31",
                    nullptr,
                    {{'R', nullptr, "2009 01 01"}, {'L', nullptr, "2008 12 31"}}},
        DayStepCase{"BackFromNewYearsDay",
                    kFixed,
                    "2009",
                    "1",
                    "1",
                    nullptr,
                    {{'L', nullptr, "2008 12 31"}, {'R', nullptr, "2009 01 01"}}},
        DayStepCase{"BackFromMarchInAPlainYear",
                    kFixed,
                    "2009",
                    "3",
                    "1",
                    nullptr,
                    {{'L', nullptr, "2009 02 28"}}},
        DayStepCase{"BackFromMarchInALeapYear",
                    kFixed,
                    "2008",
                    "3",
                    "1",
                    nullptr,
                    {{'L', nullptr, "2008 02 29"}}},
        DayStepCase{
            "OnToALeapDay", kFixed, "2008", "2", "28", nullptr, {{'R', nullptr, "2008 02 29"}}},
        DayStepCase{"CenturyYearsLeapOnlyBy400",
                    kFixed,
                    "2100",
                    "3",
                    "1",
                    nullptr,
                    {{'L', nullptr, "2100 02 28"}, {'R', nullptr, "2100 03 01"}}},
        DayStepCase{"BackPast2000IsRefusedAndOnComesBack",
                    kFixed,
                    "2000",
                    "1",
                    "1",
                    nullptr,
                    {{'L', "Years begin at 2000", "1999 12 31"}, {'R', nullptr, "2000 01 01"}}},
        DayStepCase{"AWholeYearStartsFromTodaysMonthAndDay",
                    QDate(2009, 4, 28),
                    "2008",
                    "",
                    "",
                    nullptr,
                    {{'L', nullptr, "2008 04 27"}}},
        DayStepCase{"AWholeYearOnFromTodaysMonthAndDay",
                    QDate(2009, 4, 28),
                    "2008",
                    "",
                    "",
                    nullptr,
                    {{'R', nullptr, "2008 04 29"}}},
        DayStepCase{"AWholeMonthOnFromTheThirtieth",
                    QDate(2009, 4, 30),
                    "2009",
                    "2",
                    "",
                    nullptr,
                    {{'R', nullptr, "2009 03 01"}}},
        DayStepCase{"AWholeMonthBackFromTheThirtieth",
                    QDate(2009, 4, 30),
                    "2009",
                    "2",
                    "",
                    nullptr,
                    {{'L', "Day is incorrect", "2009 02 29"}, {'L', nullptr, "2009 02 28"}}},
        DayStepCase{"OnFromARefusedMonth",
                    kFixed,
                    "2009",
                    "13",
                    "5",
                    "Month is incorrect",
                    {{'R', nullptr, "2010 01 01"}}}),
    [](const ::testing::TestParamInfo<DayStepCase>& i) { return std::string(i.param.name); });

TEST_F(PaymentsKeys, EnterAndDDisplayWhatWasTyped) {
    auto* w = openReport();
    for (int key : {int(rt::KeyEnter), rt::keyLetter('D')}) {
        type(w, "2005", "", "");
        pressKeys(w, {key});
        EXPECT_EQ(dataObject(w), "d_payments_report_year");
        EXPECT_EQ(message(w), "There are no Payments for 2005");
        // Puts another period on display, so the second key can't pass on the result the first one
        // left.
        display(w, "2009", "4", "28");
    }
}

TEST_F(PaymentsKeys, PIsTestedBeforeEAndAnUnlistedKeyOnlyCounts) {
    auto* w = openReport();
    pressKeys(w, {rt::keyLetter('E'), rt::keyLetter('P')});
    EXPECT_NE(rt::WindowRegistry::instance("w_print"), nullptr);
    // No export dialog was asked for: an unanswered one would fail the test.
    rt::close(rt::WindowRegistry::instance("w_print"));
    flush();
    // The print dialog was closed above, so a w_print found after these keys could only have come
    // from them. The fields must still show the day the report opened on.
    pressKeys(w, {'5'});
    pressKeys(w, {rt::KeyF1});
    EXPECT_EQ(rt::WindowRegistry::instance("w_print"), nullptr);
    EXPECT_EQ(fields(w), "2026 12 14");
}

struct RowStepCase {
    const char* name;
    int rows;
    // Written straight to il_rownum, which allows 0 for no row and numbers past the end.
    long from;
    int key;
    long to;
};

class RowSteps : public PaymentsKeys, public ::testing::WithParamInterface<RowStepCase> {};

// The payments are dated on the day the report opens on, so they are listed without displaying a
// period.
TEST_P(RowSteps, WrapAtBothEnds) {
    const RowStepCase& c = GetParam();
    for (int n = 1; n <= c.rows; ++n)
        addPayment(n, 1, {2026, 12, 14}, "10.00");
    auto* w = openReport();
    ASSERT_EQ(w->dw_datawindow()->rowcount(), c.rows);
    w->il_rownum = c.from;
    pressKeys(w, {c.key});
    EXPECT_EQ(w->il_rownum, c.to);
    // Checks each row, so a highlight left behind on the old row fails as well.
    for (long r = 1; r <= c.rows; ++r)
        EXPECT_EQ(w->dw_datawindow()->isselected(r), r == c.to) << r;
    // An empty list has no current row to compare; il_rownum simply keeps its value.
    if (c.rows > 0) {
        EXPECT_EQ(w->dw_datawindow()->getrow(), c.to);
    }
}

// With five rows, Down from 5 gives 1 and Up from 1 gives 5. A start outside the list goes to an
// end: from 0 or 9, Down takes row 1 and Up takes row 5. On an empty list, 3 stays 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSteps,
    ::testing::Values(RowStepCase{"DownInside", 5, 2, rt::KeyDownArrow, 3},
                      RowStepCase{"DownFromTheLastToTheFirst", 5, 5, rt::KeyDownArrow, 1},
                      RowStepCase{"UpFromTheFirstToTheLast", 5, 1, rt::KeyUpArrow, 5},
                      RowStepCase{"DownFromNoRow", 5, 0, rt::KeyDownArrow, 1},
                      RowStepCase{"UpFromNoRow", 5, 0, rt::KeyUpArrow, 5},
                      RowStepCase{"UpFromPastTheEndTakesTheLast", 5, 9, rt::KeyUpArrow, 5},
                      RowStepCase{"DownFromPastTheEndTakesTheFirst", 5, 9, rt::KeyDownArrow, 1},
                      RowStepCase{"NothingOnAnEmptyList", 0, 3, rt::KeyUpArrow, 3}),
    [](const ::testing::TestParamInfo<RowStepCase>& i) { return std::string(i.param.name); });

// Clicks on the list as the operator makes them.
class PaymentsClicks : public PaymentsKeys {
protected:
    // Each sort gives an order of its own, so a wrong column or direction shows. Ascending, the
    // reservations run 3 1 2 by date, 1 2 3 by amount and 2 3 1 by method; descending, each is
    // reversed.
    void SetUp() override {
        PaymentsKeys::SetUp();
        addPayment(3, 1, {2009, 4, 2}, "30.00", "Cash");
        addPayment(1, 1, {2009, 4, 9}, "-10.00", "Visa");
        addPayment(2, 1, {2009, 4, 28}, "20.00", "Amex");
    }
    w_payments_report* openMonth() {
        auto* w = openReport();
        display(w, "2009", "4", "");
        flush();
        return w;
    }
    // Row 0 is for objects outside the rows, such as headings. pointOf gives (-1, -1) for an
    // object it can't place; the ASSERT then leaves only this function, and the calling test goes
    // on. The pointer is moved there before the button is pressed.
    static void click(w_payments_report* w, const QString& object, long row = 0) {
        rt::DataWindow* dw = w->dw_datawindow();
        const QPoint at = dw->pointOf(object, row);
        ASSERT_NE(at, QPoint(-1, -1)) << object.toStdString();
        QTest::mouseMove(dw->viewport(), at);
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at);
    }
    // One digit for each heading, in the order date, amount, method: 5 for the heading sorted by,
    // 6 for the others. So 656 means the amount heading is lowered.
    static QString borders(w_payments_report* w) {
        QString out;
        for (const char* c : {"payment_date", "payment_amount", "payment_method"})
            out += w->dw_datawindow()->describe(QString::fromLatin1(c) + "_t.border");
        return out;
    }
};

struct SortCase {
    const char* name;
    const char* clicks[3];
    const char* reservations; // after the last click
    const char* sort;
    const char* borders; // of payment_date_t, payment_amount_t, payment_method_t
};

class HeadingClicks : public PaymentsClicks, public ::testing::WithParamInterface<SortCase> {};

TEST_P(HeadingClicks, SortInTurnAndLowerTheHeading) {
    const SortCase& c = GetParam();
    auto* w = openMonth();
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 3);
    // Sorting must leave this row number alone, even though another payment may then stand on row
    // 2.
    w->il_rownum = 2;
    for (const char* object : c.clicks)
        if (object) {
            // Typed but not displayed; the click has to throw it away.
            type(w, "2005", "", "");
            click(w, QString::fromLatin1(object));
            // The period on display comes back and the year field takes the focus.
            EXPECT_EQ(fields(w), "2009 04 00");
            EXPECT_EQ(focusedField(w), "em_year");
        }
    EXPECT_EQ(column(w, "reservation_number").join(' '), c.reservations);
    EXPECT_EQ(w->sort.is_sort, c.sort);
    EXPECT_EQ(borders(w), c.borders);
    EXPECT_EQ(w->il_rownum, 2);
}

// The direction turns with every click, whichever heading is hit: the first is A, the second D,
// the third A. So a first click on the method heading after one on the amount sorts descending.
// The sort name is the clicked object's name without its last two characters, which also turns
// title_1 into title. Clicks on the title or the total line are recorded and use up a turn, but
// leave the rows as they were and no heading lowered.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingClicks,
    ::testing::Values(
        SortCase{"FirstClickAscending", {"payment_amount_t"}, "1 2 3", "payment_amount A", "656"},
        SortCase{"SameHeadingTwiceDescending",
                 {"payment_amount_t", "payment_amount_t"},
                 "3 2 1",
                 "payment_amount D",
                 "656"},
        SortCase{"ThirdClickAscendingAgain",
                 {"payment_amount_t", "payment_amount_t", "payment_amount_t"},
                 "1 2 3",
                 "payment_amount A",
                 "656"},
        SortCase{"AnotherHeadingGoesOnAlternating",
                 {"payment_amount_t", "payment_method_t"},
                 "1 3 2",
                 "payment_method D",
                 "665"},
        SortCase{"TheDateHeadingSortsByTheDate",
                 {"payment_amount_t", "payment_date_t"},
                 "2 1 3",
                 "payment_date D",
                 "566"},
        SortCase{"TheTitleSortsNothing", {"title_1"}, "3 1 2", "title A", "666"},
        SortCase{"TheTotalLineSortsNothing",
                 {"payment_amount_t", "total_t"},
                 "1 2 3",
                 "total D",
                 "666"}),
    [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

TEST_F(PaymentsClicks, ARowClickHighlightsTheRowAndResetsTheFields) {
    auto* w = openMonth();
    type(w, "2005", "", "");
    click(w, "payment_method", 2);
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_TRUE(w->dw_datawindow()->isselected(2));
    EXPECT_FALSE(w->dw_datawindow()->isselected(1));
    EXPECT_EQ(fields(w), "2009 04 00");
    EXPECT_EQ(focusedField(w), "em_year");
    // A click on a row must not set a sort direction, unlike one on a heading.
    EXPECT_EQ(w->sort.is_order, "");
}

} // namespace

namespace {

// Keys typed into the period fields reach the key handler.
TEST_F(PaymentsKeys, TheArrowsTypedInAPeriodFieldStepTheDay) {
    auto* w = openReport();
    for (const char* name : {"em_year", "em_month", "em_day"}) {
        display(w, "2009", "4", "28");
        // Sent to the field itself, not to the window as pressKeys does. From the 28th, Left gives
        // the 27th and two Rights the 29th; each field starts again from the 28th.
        QTest::keyClick(w->control(name), Qt::Key_Left);
        EXPECT_EQ(fields(w), "2009 04 27") << name;
        QTest::keyClick(w->control(name), Qt::Key_Right);
        QTest::keyClick(w->control(name), Qt::Key_Right);
        EXPECT_EQ(fields(w), "2009 04 29") << name;
    }
}

} // namespace
