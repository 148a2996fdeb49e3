/*
 * Tests how the booking source report follows a reservation through clicks, sorting, keys and
 * popups, and which letter keys work in it and in the guest list. The shared fixture seeds three
 * reservations and opens the report; the tests then act on its list and its period field. The
 * state followed most closely is the kept row number and the reservation number read from that
 * row, which can change separately. The period field and the current window name are checked as
 * well, since clicks and popups have to put them back.
 */
#include "reports/guest_reports/w_booking_source.h"
#include "reports/guest_reports/w_guest_list.h"
#include "reports/guest_reports/w_reservations_detail2.h"
#include "runtime/ui/userobject.h"
#include "tests/reports/guestreportstest.h"

#include <QPushButton>
#include <QTest>

namespace {

// The booking source report of 2026 with three reservations, made on three days.
class Tracking : public GuestReportsTest {
protected:
    // The first date of a stay is the day it was made, and the list opens in that order: 10, 30,
    // 20. By guest name the order is 10, 20, 30, so a sort by name is visible. The base set-up has
    // to run before the stays are added.
    void SetUp() override {
        GuestReportsTest::SetUp();
        addStay({30, "Young, Cy", {2026, 2, 1}, {2026, 3, 1}, {2026, 3, 4}, "Email"});
        addStay({10, "Adams, Di", {2026, 1, 5}, {2026, 3, 9}, {2026, 3, 12}, "Newspaper"});
        addStay({20, "Kerr, Ed", {2026, 3, 7}, {2026, 4, 9}, {2026, 4, 12}, "Agent", "Acme"});
        rt::open("w_guest_reports");
        w = dynamic_cast<w_booking_source*>(rt::open("w_booking_source"));
        ASSERT_NE(w, nullptr);
        // Mouse tests click at positions in the viewport, so the window gets a real size and is
        // shown before any are looked up.
        w->resize(1000, 700);
        w->show();
        dw = w->dw_datawindow();
    }
    // Row 0 addresses the headings, whose object names end in _t. A position of (-1, -1) means
    // there is nothing to click; the assertion then leaves this helper only, and the calling test
    // goes on with the failure recorded.
    void click(const QString& object, long row) {
        const QPoint at = dw->pointOf(object, row);
        ASSERT_NE(at, QPoint(-1, -1)) << object.toStdString();
        QTest::mouseMove(dw->viewport(), at);
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads the rows in their present order, counted from 1, so comparing the result checks
    // sorting as well as content.
    QStringList numbers() const {
        QStringList out;
        for (long r = 1; r <= dw->rowcount(); ++r)
            out << dw->getitemstring(r, "reservation_number");
        return out;
    }
    w_booking_source* w = nullptr;
    rt::DataWindow* dw = nullptr;
};

// The period typed but never displayed, 07/2001, is discarded by the click and the field shows
// 00/2026 again, the period the list belongs to. Row 2 is reservation 30 in the opening order.
TEST_F(Tracking, ARowClickTracksItsReservationAndGivesThePeriodTheFocus) {
    EXPECT_EQ(numbers(), (QStringList{"10", "30", "20"}));
    rt::setText(w->control("em_date"), "07/2001");
    click("guest_name", 2);
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 30);
    EXPECT_TRUE(dw->isselected(2));
    EXPECT_FALSE(dw->isselected(1));
    EXPECT_EQ(rt::text(w->control("em_date")), "00/2026");
}

// The row number is kept, not the reservation. Row 3 holds 20 before the sort; by name the order
// is 10, 20, 30, so the same row 3 now gives 30. A second click on the same heading reverses the
// order, and a click on another heading starts ascending.
TEST_F(Tracking, HeadingClicksSortAndTheKeptRowIsReadInTheNewOrder) {
    click("guest_name", 3);
    EXPECT_EQ(w->il_reservation_number, 20);
    click("guest_name_t", 0);
    EXPECT_EQ(w->sort.is_sort, "guest_name A");
    EXPECT_EQ(numbers(), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(w->il_rownum, 3);
    EXPECT_EQ(w->il_reservation_number, 30);
    click("guest_name_t", 0);
    EXPECT_EQ(numbers(), (QStringList{"30", "20", "10"}));
    EXPECT_EQ(dw->describe("guest_name_t.border"), "5");
    click("agent_name_t", 0);
    EXPECT_EQ(w->sort.is_sort, "agent_name A");
    // Border 5 marks the heading sorted by; the earlier one has to change to 6 when another
    // heading takes over.
    EXPECT_EQ(dw->describe("guest_name_t.border"), "6");
    EXPECT_EQ(dw->describe("agent_name_t.border"), "5");
}

struct KeptCase {
    const char* name;
    long kept;
};

class KeptRow : public Tracking, public ::testing::WithParamInterface<KeptCase> {};

// No row that the list does not have is read after a heading click.
TEST_P(KeptRow, AHeadingClickWithoutAKeptRowLeavesTheNumber) {
    // No seeded reservation has the number 77, so any read from the list would replace it visibly.
    w->il_reservation_number = 77;
    w->il_rownum = GetParam().kept;
    click("season_t", 0);
    EXPECT_EQ(w->il_rownum, GetParam().kept);
    EXPECT_EQ(w->il_reservation_number, 77);
}

// The list has three rows: 0 stands for no row yet, and 4 is the first number past the end.
INSTANTIATE_TEST_SUITE_P(Rows, KeptRow,
                         ::testing::Values(KeptCase{"NoRow", 0}, KeptCase{"PastTheEnd", 4}),
                         [](const ::testing::TestParamInfo<KeptCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Tracking, ADoubleClickShowsTheTrackedReservationAndNamesTheReportAgain) {
    click("guest_name", 3);
    long shown = 0;
    QString named;
    // The popup is open only while this hook runs, so its contents and the window name are
    // recorded here, and the hook closes it so that the double-click can return.
    rt::WindowRegistry::setResponseHook([&](rt::Window* popup) {
        auto* detail = dynamic_cast<w_reservations_detail2*>(popup);
        ASSERT_NE(detail, nullptr);
        shown = detail->il_reservation_number;
        named = gs_current_window;
        EXPECT_EQ(detail->dw_datawindow()->rowcount(), 1);
        rt::close(popup);
    });
    rt::setText(w->control("em_date"), "07/2001");
    // Calls the handler directly, so it relies on the reservation tracked by the earlier click on
    // row 3, number 20.
    w->dw_datawindow_doubleclicked();
    EXPECT_EQ(shown, 20);
    EXPECT_EQ(named, "w_reservations_detail2");
    EXPECT_EQ(gs_current_window, "w_booking_source");
    EXPECT_EQ(rt::text(w->control("em_date")), "00/2026");
}

TEST_F(Tracking, AfterPrintTheColourBarStoresUnderTheReportsName) {
    w->triggerevent("pb_print", rt::Event::Clicked);
    // The print window is still open after the button's event has returned, so it is looked up and
    // closed here instead of in a response hook.
    rt::Window* print = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(gs_current_window, "w_print");
    print->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    EXPECT_EQ(gs_current_window, "w_booking_source");
    w->control<rt::UserObject>("uo_1")->control<QPushButton>("pb_2")->click();
    long stored = 0;
    // Counts by the report's name: a colour stored under w_print would leave this at 0.
    EXPECT_EQ(sqlca.selectInto("SELECT COUNT(*) FROM color_tb WHERE window_name = ?",
                               {QStringLiteral("w_booking_source")}, {&stored}),
              0);
    sqlca.commit();
    EXPECT_EQ(stored, 1);
}

struct StepCase {
    const char* name;
    const char* typed; // nullptr: as opened
    std::vector<int> keys;
    const char* shown;
    int month, year;
    // Full text of the last message expected; nullptr means that no message may appear.
    const char* box;
};

class MonthKeys : public Tracking, public ::testing::WithParamInterface<StepCase> {};

// A typed period is displayed first so that the report takes it over. It is then typed again, so
// that the step starts from exactly this text whatever the display made of it, and the log is
// cleared so that only messages from the key press count. The display may itself raise DATE ERROR,
// as 13/2009 is no valid month, hence the allowance.
TEST_P(MonthKeys, StepAndDisplay) {
    const StepCase& c = GetParam();
    if (c.typed) {
        messages.allow("DATE ERROR");
        rt::setText(w->control("em_date"), c.typed);
        w->cb_display_clicked();
        messages.clear();
        rt::setText(w->control("em_date"), c.typed);
    }
    if (c.box)
        messages.expect("DATE ERROR");
    press(w, c.keys);
    EXPECT_EQ(rt::text(w->control("em_date")), c.shown);
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    if (c.box) {
        ASSERT_FALSE(messages.log().isEmpty());
        EXPECT_EQ(messages.log().last(), QString::fromLatin1(c.box));
    } else {
        EXPECT_TRUE(messages.log().isEmpty());
    }
}

// The period as opened steps as if from December 2026: right gives 01/2027, left 11/2026. A whole
// year such as 00/2009 steps right to 01/2010. Month 13 goes left to 12 of the same year and right
// to January of the next. Stepping left from 01/2000 still moves to 12/1999 and then reports the
// error; the step is not undone. Enter held with the right arrow wins, so 03/2026 stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, MonthKeys,
    ::testing::Values(
        StepCase{"FirstRight", nullptr, {rt::KeyRightArrow}, "01/2027", 1, 2027, nullptr},
        StepCase{"FirstLeft", nullptr, {rt::KeyLeftArrow}, "11/2026", 11, 2026, nullptr},
        StepCase{"RightFromDecember", "12/2009", {rt::KeyRightArrow}, "01/2010", 1, 2010, nullptr},
        StepCase{"LeftFromJanuary", "01/2010", {rt::KeyLeftArrow}, "12/2009", 12, 2009, nullptr},
        StepCase{
            "RightFromAWholeYear", "00/2009", {rt::KeyRightArrow}, "01/2010", 1, 2010, nullptr},
        StepCase{"RightFromAllYears", "00/0000", {rt::KeyRightArrow}, "01/2027", 1, 2027, nullptr},
        StepCase{"RightFromThirteen", "13/2009", {rt::KeyRightArrow}, "01/2010", 1, 2010, nullptr},
        StepCase{"LeftFromThirteen", "13/2009", {rt::KeyLeftArrow}, "12/2009", 12, 2009, nullptr},
        StepCase{"LeftFromJanuary2000",
                 "01/2000",
                 {rt::KeyLeftArrow},
                 "12/1999",
                 12,
                 1999,
                 "DATE ERROR: Years begin at 2000"},
        StepCase{"EnterHeldWithRightOnlyDisplays",
                 "03/2026",
                 {rt::KeyRightArrow, rt::KeyEnter},
                 "03/2026",
                 3,
                 2026,
                 nullptr}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

struct RowCase {
    const char* name;
    // Kept row before the key; 0 means that no row has been chosen.
    long from;
    int key;
    long to;
};

class RowKeys : public Tracking, public ::testing::WithParamInterface<RowCase> {};

// Sets the kept row directly, without a click, so the step has to work from that number alone and
// highlight the row it reaches.
TEST_P(RowKeys, StepTheHighlightAndWrap) {
    w->il_rownum = GetParam().from;
    press(w, {GetParam().key});
    EXPECT_EQ(w->il_rownum, GetParam().to);
    EXPECT_TRUE(dw->isselected(GetParam().to));
}

// With three rows, down from 3 wraps to 1 and up from 1 wraps to 3. Starting from no row, down
// enters at the first row and up at the last.
INSTANTIATE_TEST_SUITE_P(Keys, RowKeys,
                         ::testing::Values(RowCase{"DownFromTheLast", 3, rt::KeyDownArrow, 1},
                                           RowCase{"UpFromTheFirst", 1, rt::KeyUpArrow, 3},
                                           RowCase{"DownFromNoRow", 0, rt::KeyDownArrow, 1},
                                           RowCase{"UpFromNoRow", 0, rt::KeyUpArrow, 3},
                                           RowCase{"DownInside", 1, rt::KeyDownArrow, 2}),
                         [](const ::testing::TestParamInfo<RowCase>& i) {
                             return std::string(i.param.name);
                         });

// The arrows typed in the period field and in the list reach the key handler.
TEST_F(Tracking, ArrowsInTheFieldAndTheListReachTheKeyHandler) {
    // Real key events go to the focused widget here, unlike press() in the tests above. A field or
    // list that kept the arrows for itself would fail only this test.
    QWidget* field = w->control("em_date");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(rt::text(field), "01/2027");
    // The step has moved the period to 01/2027, in which no seeded reservation was made. The whole
    // of 2026 is displayed again so that the list has its three rows for the wrap from 3 to 1.
    rt::setText(field, "00/2026");
    w->cb_display_clicked();
    w->il_rownum = 3;
    dw->setFocus();
    QTest::keyClick(dw, Qt::Key_Down);
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_TRUE(dw->isselected(1));
}

TEST_F(Tracking, UpAndDownOnAnEmptyListChangeNothing) {
    rt::setText(w->control("em_date"), "03/2009");
    w->cb_display_clicked();
    // No reservation was made in 03/2009, so there is no row to step or wrap to. The number is set
    // after the display, so that the value compared is the one the keys started from.
    w->il_rownum = 2;
    press(w, {rt::KeyDownArrow});
    press(w, {rt::KeyUpArrow});
    EXPECT_EQ(w->il_rownum, 2);
}

struct LetterCase {
    const char* name;
    const char* window;
    int key;
    const char* opens; // "closed": the report closes; "": nothing
};

// Builds on the plain report fixture and not on Tracking, because the window differs from case to
// case and no reservations are needed.
class Letters : public GuestReportsTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(Letters, PressTheirButtons) {
    const LetterCase& c = GetParam();
    rt::open("w_guest_reports");
    rt::Window* w = rt::open(c.window);
    ASSERT_NE(w, nullptr);
    QString responded;
    // Records any response window that opens and closes it at once, so that the key press can
    // return.
    rt::WindowRegistry::setResponseHook([&responded](rt::Window* r) {
        responded = r->className();
        rt::close(r);
    });
    press(w, {c.key});
    flush();
    const QString opens = QString::fromLatin1(c.opens);
    // All three effects are checked in each case, so a key must cause its own and neither of the
    // others. For an empty string the window stays open, w_print is absent and no response window
    // has appeared.
    EXPECT_EQ(rt::WindowRegistry::instance(c.window) == nullptr, opens == "closed");
    EXPECT_EQ(rt::WindowRegistry::instance("w_print") != nullptr, opens == "w_print");
    EXPECT_EQ(responded, opens == "w_searchname" ? opens : QString());
}

// S opens the name search in the guest list but must do nothing in the booking source report, so
// the letters belong to the individual window.
INSTANTIATE_TEST_SUITE_P(
    Keys, Letters,
    ::testing::Values(
        LetterCase{"PrintsInTheGuestList", "w_guest_list", rt::keyLetter('P'), "w_print"},
        LetterCase{"SearchesInTheGuestList", "w_guest_list", rt::keyLetter('S'), "w_searchname"},
        LetterCase{"SDoesNothingInBookingSource", "w_booking_source", rt::keyLetter('S'), ""},
        LetterCase{"XCloses", "w_booking_source", rt::keyLetter('X'), "closed"},
        LetterCase{"EscCloses", "w_guest_list", rt::KeyEscape, "closed"}),
    [](const ::testing::TestParamInfo<LetterCase>& i) { return std::string(i.param.name); });

} // namespace
