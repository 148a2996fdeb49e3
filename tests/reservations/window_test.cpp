/*
 * Drives the reservations window with simulated keys, clicks and direct handler calls, then
 * compares its list, its current-row fields and the program-wide variables with expected values.
 * Tests that need rows add them before calling openWindow(), because the list is read as the
 * window opens. From then on il_list_rownum, the highlighted row and the guest fields have to
 * agree after a move, a sort or a filter. The later tests turn to focus order and to painted
 * pixels and colours, so they show the window before they measure it.
 */
#include "reservations/d_reservations_list.h"
#include "runtime/ui/units.h"
#include "tests/reservations/reservationstest.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

// A fixed day rather than the clock's, so that stays counted from it are the same on every run.
const QDate kToday(2026, 12, 14);

// Compared as a whole list, so order counts as well as membership: a control that is missing,
// extra or out of place fails the opening test.
const QStringList kListGroup = {"st_sort",   "st_list_display", "st_doubleclick",  "uo_1",
                                "r_confirm", "cb_confirm",      "cb_statement",    "cb_checkout",
                                "r_search",  "cb_search",       "cb_guest_reports"};

class ReservationWindow : public ReservationsTest {
protected:
    // Five guests, listed by name: Avery 1, Brook 2, Cole 3, Dunn 4, Ellis 5.
    void addFive() {
        // The two arrays pair up by index and follow neither name nor number order, so a list that
        // comes out as Avery to Ellis must have been sorted. Arrival follows the insertion order,
        // which makes Dunn the first to arrive though fourth by name.
        const char* guests[] = {"Dunn, Pat", "Avery, Jo", "Ellis, Sam", "Brook, Lee", "Cole, Max"};
        const qint64 numbers[] = {4, 1, 5, 2, 3};
        // Reservation 3 (Cole) gets a balance of 0 and the others 10, which gives the check-out
        // tests a row of each kind.
        for (int i = 0; i < 5; ++i)
            addReservation(numbers[i], QString::fromLatin1(guests[i]), kToday.addDays(i),
                           kToday.addDays(i + 2), rt::Decimal(numbers[i] == 3 ? 0 : 10));
    }
    // Asks the list itself for its first highlighted row, so a highlight that lags behind
    // il_list_rownum shows up as a difference.
    long highlighted(w_reservations* w) { return w->dw_1().getselectedrow(0); }
};

} // namespace

TEST_F(ReservationWindow, OpensInPlaceOfTheFrameOnTheFirstReservation) {
    addFive();
    // The frame has to be open beforehand, or the later check that it has gone would prove
    // nothing.
    ASSERT_NE(rt::open(QStringLiteral("w_main")), nullptr);
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gw_reservations, w);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_main")));
    EXPECT_EQ(gs_current_window, QStringLiteral("w_reservations"));
    EXPECT_EQ(gs_dataobject, QStringLiteral("d_reservations_list"));
    EXPECT_EQ(gd_datawindow, &w->dw_1());
    EXPECT_FALSE(gb_reservation_call);
    EXPECT_FALSE(gb_skipevent);
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(w->ii_last_tabpage, 1);
    EXPECT_FALSE(w->ib_add);
    EXPECT_TRUE(w->ib_filter);
    EXPECT_FALSE(w->ib_specs_saved);
    EXPECT_EQ(rt::text(w->control("st_list_display")),
              QStringLiteral(" Right-Click List Panel for Unpaid List"));
    EXPECT_EQ(w->dw_1().rowcount(), 5);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->is_guest_name, QStringLiteral("Avery, Jo"));
    EXPECT_EQ(highlighted(w), 1);
    EXPECT_EQ(visibleOf(*w, kListGroup), kListGroup);
    // isHidden() reports the control's own hidden flag. isVisible() would also be false merely
    // because a parent window is not on screen.
    EXPECT_TRUE(w->control("st_arrival_time")->isHidden());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Main Reservations Window"));

    ASSERT_EQ(rt::close(w), 1);
    flush();
    EXPECT_EQ(gw_reservations, nullptr);
    EXPECT_EQ(gs_current_window, QStringLiteral("w_main"));
    // Looked up again by name: the frame opened at the start was closed when the reservations
    // window took its place, so an earlier pointer could not be used here.
    rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isEnabled());
}

TEST_F(ReservationWindow, AnEmptyTableOpensOnTheListWithoutItsButtons) {
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    // Rows count from 1, so 0 means that no row is current.
    EXPECT_EQ(w->il_list_rownum, 0);
    EXPECT_EQ(w->il_reservation_number, 0);
    EXPECT_TRUE(visibleOf(*w, kListGroup).isEmpty());
    EXPECT_FALSE(w->control("uo_buttons_1")->isHidden());
    EXPECT_TRUE(w->control("uo_buttons_2")->isHidden());
    // Keys and tabs do nothing on an empty list.
    QTest::keyClick(&w->dw_1(), Qt::Key_Down);
    // The page is chosen first and the click handler then run by hand. ii_last_tabpage staying at
    // 1 shows that the move was not accepted, and no message is shown for it.
    w->selectTabPage(2);
    w->tab_1_clicked();
    EXPECT_EQ(w->ii_last_tabpage, 1);
    EXPECT_EQ(messages.shown().size(), 0u);
}

// Up and Down pressed in the list move once per press and wrap round at its ends.
TEST_F(ReservationWindow, ArrowKeysWrapRoundTheList) {
    addFive();
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& list = w->dw_1();
    list.setFocus();
    // Opening leaves row 1 current, so Up wraps to row 5 and the next Down wraps back to 1. Two
    // more presses reach row 3, and a press handled twice would overshoot these numbers.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(w->il_list_rownum, 5);
    EXPECT_EQ(w->is_guest_name, QStringLiteral("Ellis, Sam"));
    EXPECT_EQ(highlighted(w), 5);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(w->il_list_rownum, 1);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(w->il_list_rownum, 3);
    EXPECT_EQ(list.getrow(), 3);
    // Cole owes nothing: no check-out; Dunn owes 10.
    EXPECT_FALSE(w->checkoutEnabled());
    // Shift does not change the step: the move is from row 3 to row 4, one row as with the plain
    // key.
    QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w->il_list_rownum, 4);
    EXPECT_TRUE(w->checkoutEnabled());
    // The flag must be down again once a key has been handled.
    EXPECT_FALSE(gb_skipevent);
    // The detail keeps its own arrows.
    w->dw_2().setFocus();
    QTest::keyClick(&w->dw_2(), Qt::Key_Down);
    EXPECT_EQ(w->il_list_rownum, 4);
}

// A filter that leaves fewer rows than the current row number: the arrows start from
// the last row left, and a read outside the list changes nothing.
TEST_F(ReservationWindow, RowsPastAFilterAreNeverRead) {
    addFive();
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& list = w->dw_1();
    // Only the field is set here. wf_list_screen() then reads that row into the guest fields and
    // returns 0, while a row outside the list gives 1.
    w->il_list_rownum = 5;
    ASSERT_EQ(w->wf_list_screen(), 0);
    // Keeps Avery (1) and Brook (2), so two rows remain while il_list_rownum still says 5. The
    // failed read must leave Ellis in the guest fields rather than blank them.
    list.setfilter(QStringLiteral("balance_due > 0 and reservation_number < 3"));
    list.filter();
    ASSERT_EQ(list.rowcount(), 2);
    EXPECT_EQ(w->wf_list_screen(), 1);
    EXPECT_EQ(w->is_guest_name, QStringLiteral("Ellis, Sam"));
    list.setFocus();
    // Counting from the stale 5 would give row 4, which no longer exists. Starting from the last
    // row left, 2, Up gives row 1.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->is_guest_name, QStringLiteral("Avery, Jo"));
    EXPECT_EQ(highlighted(w), 1);
    EXPECT_FALSE(gb_skipevent);
}

TEST_F(ReservationWindow, RightClickSwitchesBetweenUnpaidAndCompleteLists) {
    addReservation(1, "Paid, Al", kToday, kToday.addDays(1), rt::Decimal(0));
    // One cent is the smallest amount owed, so it tests the edge of the unpaid filter. The
    // balances on either side of it are zero and negative.
    addReservation(2, "Owing, Bea", kToday, kToday.addDays(1), rt::Decimal::fromString("0.01"));
    addReservation(3, "Over, Cy", kToday, kToday.addDays(1), rt::Decimal(-5));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& list = w->dw_1();
    ASSERT_EQ(list.rowcount(), 3);
    // Al (row 3 by name) is highlighted; the unpaid list keeps Bea alone.
    w->il_list_rownum = 3;
    ASSERT_EQ(w->wf_list_screen(), 0);
    // Switched off beforehand so that finding it on later can only come from reading Bea's row.
    w->setCheckoutEnabled(false);
    list.rbuttondown(1, QString());
    EXPECT_EQ(list.rowcount(), 1);
    EXPECT_FALSE(w->ib_filter);
    // The label names the list that the next right-click brings, not the one on display: it offers
    // the complete list while the unpaid one is showing.
    EXPECT_EQ(rt::text(w->control("st_list_display")),
              QStringLiteral(" Right-Click List Panel for Complete List"));
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->is_guest_name, QStringLiteral("Owing, Bea"));
    EXPECT_EQ(highlighted(w), 1);
    EXPECT_TRUE(w->checkoutEnabled()); // Bea owes: the button follows the row read
    list.rbuttondown(1, QString());
    // Bea and Al come back but Cy does not, so this list is shorter than the three rows shown on
    // opening, before any filter was set.
    EXPECT_EQ(list.rowcount(), 2); // the overpaid reservation is in neither list
    EXPECT_TRUE(w->ib_filter);
    EXPECT_EQ(rt::text(w->control("st_list_display")),
              QStringLiteral(" Right-Click List Panel for Unpaid List"));
}

TEST_F(ReservationWindow, ClicksChooseRowsAndSetCheckOutByTheBalance) {
    struct Case {
        const char* balance;
        bool checkout;
    };
    // Any balance other than zero enables check-out, an overpaid one included. The guests' names
    // sort in the order of this array, so list row r matches cases[r - 1].
    const Case cases[] = {{"0.00", false}, {"0.01", true}, {"-5.00", true}};
    qint64 n = 0;
    for (const Case& c : cases) {
        ++n;
        addReservation(n, QStringLiteral("Guest %1").arg(n), kToday, kToday.addDays(1),
                       rt::Decimal::fromString(QString::fromLatin1(c.balance)));
    }
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& list = w->dw_1();
    // Runs from the bottom up because row 1 is already current after opening. Each click therefore
    // has to change the row.
    for (long row = 3; row >= 1; --row) {
        const QPoint at = list.pointOf(QStringLiteral("guest_name"), row);
        ASSERT_GE(at.x(), 0);
        // Raised before every click, so that finding it false afterwards shows the click itself
        // cleared it.
        w->ib_add = true;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(w->il_list_rownum, row);
        EXPECT_EQ(highlighted(w), row);
        EXPECT_EQ(w->checkoutEnabled(), cases[row - 1].checkout) << cases[row - 1].balance;
    }
}

TEST_F(ReservationWindow, HeadingClicksSortAlternatelyWithArrivalSecond) {
    // Two guests share a name, so only the arrival date can settle their order: reservation 2
    // arrives four days before reservation 1 and must come first.
    addReservation(1, "Same, Guest", kToday.addDays(5), kToday.addDays(6), rt::Decimal(20));
    addReservation(2, "Same, Guest", kToday.addDays(1), kToday.addDays(2), rt::Decimal(30));
    addReservation(3, "Other, Guest", kToday.addDays(3), kToday.addDays(4), rt::Decimal(10));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& list = w->dw_1();
    auto order = [&list] {
        QList<qint64> numbers;
        for (long r = 1; r <= list.rowcount(); ++r)
            numbers << list.getitemnumber(r, ReservationsList::reservation_number).toLongLong();
        return numbers;
    };
    // Row 0 stands for the heading band. The assertion leaves only this lambda when it fails, so
    // the lambda must return nothing and the test body carries on.
    auto clickHeading = [&list](const char* heading) {
        const QPoint at = list.pointOf(QString::fromLatin1(heading), 0);
        ASSERT_GE(at.x(), 0) << heading;
        QTest::mouseMove(list.viewport(), at);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    };
    clickHeading("guest_name_t");
    EXPECT_EQ(w->is_sort, QStringLiteral("guest_name A, arrival_date A"));
    EXPECT_EQ(order(), QList<qint64>({3, 2, 1}));
    EXPECT_EQ(list.describe("guest_name_t.border").trimmed(), QStringLiteral("5"));
    // The direction alternates from click to click even when the heading changes: the first click
    // sorted upwards, so this one sorts downwards, giving balances 30, 20, 10.
    clickHeading("balance_due_t");
    EXPECT_EQ(w->is_sort, QStringLiteral("balance_due D, arrival_date A"));
    EXPECT_EQ(order(), QList<qint64>({2, 1, 3}));
    // The border marks the heading sorted by, so the earlier heading must give up its mark when
    // another takes over.
    EXPECT_EQ(list.describe("guest_name_t.border").trimmed(), QStringLiteral("6"));
    EXPECT_EQ(list.describe("balance_due_t.border").trimmed(), QStringLiteral("5"));
    EXPECT_EQ(w->il_list_rownum, 1);
    // The current row number is still 1 but another reservation now stands there, so the window
    // has to read the row again after sorting.
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(highlighted(w), 1);
}

// A refresh adds to the rows held, so it resets the list first.
TEST_F(ReservationWindow, ARetrievalAddsToTheRowsHeld) {
    for (qint64 n = 1; n <= 12; ++n)
        addReservation(n, QStringLiteral("Guest %1").arg(n, 2, 10, QLatin1Char('0')), kToday,
                       kToday.addDays(1));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_1().rowcount(), 12);
    // Without a reset the same 12 reservations are appended to those already held, making 24 rows.
    w->dw_1().retrieve();
    EXPECT_EQ(w->dw_1().rowcount(), 24);
    w->dw_1().reset();
    w->dw_1().retrieve();
    EXPECT_EQ(w->dw_1().rowcount(), 12);
}

// Tab from the list reaches the five guest buttons in their order, and Space on the
// focused Search button opens the name search.
TEST_F(ReservationWindow, TabReachesTheGuestButtonsInTheirOrder) {
    addFive();
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->show();
    // A widget gets keyboard focus only in an active window; without one, focusWidget() could be
    // null in the loops below.
    activate(w);
    w->dw_1().setFocus();
    QStringList reached;
    // The limit of 40 presses ends the loop if a button cannot be reached. Each key goes to
    // whichever widget has focus at that moment, and widgets that are not cb_ buttons are passed
    // over.
    for (int i = 0; i < 40 && reached.size() < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (name.startsWith(QLatin1String("cb_")) && !reached.contains(name))
            reached << name;
    }
    // In the order of the chain, wherever Tab started in it.
    const int first = int(reached.indexOf("cb_search"));
    ASSERT_GE(first, 0);
    // Rotates the list to begin at Search. Had Tab met statement, checkout, guest_reports, search,
    // confirm, first would be 3, and the last two names would move to the front.
    const QStringList inOrder = reached.mid(first) + reached.mid(0, first);
    EXPECT_EQ(inOrder, (QStringList{"cb_search", "cb_confirm", "cb_statement", "cb_checkout",
                                    "cb_guest_reports"}));
    for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != "cb_search"; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    bool searched = false;
    // Set before Space is pressed, because the search window opens during that key press. The hook
    // notes its class and closes it, so no user is needed.
    rt::WindowRegistry::setResponseHook([&searched](rt::Window* search) {
        searched = search->className() == QLatin1String("w_searchname");
        rt::close(search);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The hook holds a reference to the local variable searched, so it must be removed before the
    // test returns.
    rt::WindowRegistry::setResponseHook({});
    EXPECT_TRUE(searched);
}

TEST_F(ReservationWindow, EachPageTabCarriesAPictureOfItsOwn) {
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    auto* tab = w->control<QTabWidget>("tab_1");
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->count(), 4);
    for (int i = 0; i < tab->count(); ++i) {
        const QIcon icon = tab->tabIcon(i);
        EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << i;
        // Each picture is compared only with those before it, which covers every pair once: six
        // comparisons for four tabs. They are turned into images because QPixmap has no comparison
        // by content.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(icon.pixmap(16, 16).toImage(), tab->tabIcon(j).pixmap(16, 16).toImage())
                << i << " " << j;
    }
}

// The check-in and check-out time boxes: a blue frame round dark red text on white.
TEST_F(ReservationWindow, TheTimeBoxesHaveABlueFrameRoundDarkRedText) {
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->show();
    for (const char* name : {"st_arrival_time", "st_departure_time"}) {
        QWidget* box = w->control(name);
        rt::setText(box, QStringLiteral("12:00 PM"));
        // The box must be made visible and given text before it is grabbed, or there would be no
        // dark red to find.
        box->setVisible(true);
        const QImage shot = box->grab().toImage();
        // The side edges are sampled at half height, away from the corners, and the white at a
        // point just inside the frame.
        const int middle = shot.height() / 2;
        EXPECT_EQ(QColor(shot.pixel(0, middle)), QColor(0, 0, 255)) << name;
        EXPECT_EQ(QColor(shot.pixel(shot.width() - 1, middle)), QColor(0, 0, 255)) << name;
        EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(255, 255, 255)) << name;
        bool darkRed = false;
        // One pixel of the exact colour is enough, since smoothing blends the edges of letters
        // with the white. The outermost pixels are left out because they belong to the frame.
        for (int x = 1; x < shot.width() - 1 && !darkRed; ++x)
            for (int y = 1; y < shot.height() - 1 && !darkRed; ++y)
                darkRed = QColor(shot.pixel(x, y)) == QColor(128, 0, 0);
        EXPECT_TRUE(darkRed) << name;
    }
}

// The detail's conditional colours: an unconfirmed stay in red; a deposit to subtract in
// red, with its hint on red.
struct ColourCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* name;
    const char* confirmed; // nullptr: null
    const char* subtract;
    QColor confirmedColour, subtractColour, hintBackground;
};

// Adds the parameter to a fixture that is already a Google Test class. Deriving from TestWithParam
// instead would bring in a second Test base.
class DetailColours : public ReservationWindow, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(DetailColours, FollowTheConfirmationAndTheDepositChoice) {
    const ColourCase& c = GetParam();
    addReservation(1, QStringLiteral("Avery, Jo"), kToday, kToday.addDays(2));
    // Has no WHERE clause, so it changes every row; the one reservation just added is all it
    // should meet. It runs before the window opens so that the detail reads the changed values.
    run(QStringLiteral("UPDATE reservations_tb SET confirmed = ?, subtract_deposit = ?"),
        {c.confirmed ? rt::Value(QString::fromLatin1(c.confirmed)) : rt::Value(),
         c.subtract ? rt::Value(QString::fromLatin1(c.subtract)) : rt::Value()});
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->show();
    rt::DataWindow& list = w->dw_1();
    // Stamped a double-click interval after the clicks before it (QTest's clock is one for all
    // the tests a process runs): a double click of its own, not the rest of the last test's.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.pointOf("guest_name", 1),
                       QTest::mouseDoubleClickInterval);
    ASSERT_EQ(w->selectedTabPage(), 2);
    QMap<QString, const rt::DrawItem*> shown;
    // Must outlive the map, which keeps pointers to the items inside this page. For the same
    // reason the loop below takes each item by reference: the address of a copy would be dead
    // after its turn.
    const rt::ReportPage page = w->dw_2().shownPage();
    for (const rt::DrawItem& item : page.items)
        shown.insert(item.name, &item);
    // These checks must stop the test, since [] on a missing name would insert a null pointer that
    // the comparisons below then follow.
    ASSERT_TRUE(shown.contains("confirmed"));
    ASSERT_TRUE(shown.contains("subtract_deposit"));
    ASSERT_TRUE(shown.contains("zero_deposit_t"));
    EXPECT_EQ(shown["confirmed"]->colour, c.confirmedColour);
    EXPECT_EQ(shown["subtract_deposit"]->colour, c.subtractColour);
    EXPECT_EQ(shown["zero_deposit_t"]->background, c.hintBackground);
}

const QColor kRed(255, 0, 0), kBlack(0, 0, 0), kLabelBlue(0, 0, 196);

// Neighbouring cases isolate one field: the first two differ only in confirmed, which turns that
// text from red to black. Confirmed and DepositSubtracted differ only in subtract, which changes
// both the choice's text and the hint's background to red.
INSTANTIATE_TEST_SUITE_P(
    Values, DetailColours,
    ::testing::Values(ColourCase{"Unconfirmed", "No", "No", kRed, kBlack, kLabelBlue},
                      ColourCase{"Confirmed", "Yes", "No", kBlack, kBlack, kLabelBlue},
                      ColourCase{"LeftEmpty", "", "", kBlack, kRed, kRed},
                      ColourCase{"DepositSubtracted", "Yes", "Yes", kBlack, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });
