/*
 * Tests how the four tab pages of the reservation window are switched, displayed and sized, and
 * how the window hands over to the charges and payments windows. The fixture stores three
 * reservations, registers a small charges window in place of the linked one and opens the
 * reservation window. Tests then either click real tabs, which runs the page switch, or select a
 * page directly and call the window's methods, which leaves out the switch and lets a single step
 * be checked. The last page shown is kept in ii_last_tabpage and decides what a click on the list
 * tab does. Globals such as gb_checkout, gd_datawindow and gs_dataobject carry state between the
 * windows.
 */
#include "display/f_set_resize_factor.h"
#include "reservations/d_reservations_detail.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/units.h"
#include "security/f_builtin_logon.h"
#include "tests/reservations/reservationstest.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using D = ReservationsDetail;
const QDate kToday(2026, 12, 14);

// arrival_date is column 4 and the one column given a tab order, so it is the one that can take
// the focus. The charges test relies on this when it expects getcolumn() to be 4.
RT_DATAOBJECT(d_test_charges_list) {
    rt::DataObjectDef d("d_test_charges_list");
    d.select("SELECT reservation_number, guest_name, room_number, arrival_date "
             "FROM reservations_tb ORDER BY reservation_number");
    d.column("reservation_number", rt::ColumnType::number()).at(10, 4, 200);
    d.column("guest_name", rt::ColumnType::text(35)).at(220, 4, 600);
    d.column("room_number", rt::ColumnType::number()).at(830, 4, 200);
    d.column("arrival_date", rt::ColumnType::date()).at(1040, 4, 300).tab(10);
    return d;
}

// The column is declared without protection and with a tab order, so a protect setting of Yes
// found later must have been made by the window that opened it.
RT_DATAOBJECT(d_test_charges_detail) {
    rt::DataObjectDef d("d_test_charges_detail");
    d.select("SELECT reservation_number FROM charges_tb WHERE reservation_number = ?");
    d.argument("reservation_number", rt::ColumnType::number());
    d.column("reservation_number", rt::ColumnType::number()).at(10, 10, 300).tab(10);
    return d;
}

// The charges window as the reservation window reaches it: its list of reservations
// and its detail.
class w_charges : public rt::Window {
public:
    void create() override {
        static constexpr rt::ControlDef controls[] = {
            {.kind = rt::ControlKind::DataWindow,
             .name = "dw_list",
             .width = 2000,
             .height = 800,
             .className = "d_test_charges_list"},
            {.kind = rt::ControlKind::DataWindow,
             .name = "dw_detail",
             .y = 900,
             .width = 2000,
             .height = 400,
             .className = "d_test_charges_detail"},
        };
        createControls(controls);
    }
    // Disables the reservation window while charges is open, which the charges test checks. The
    // list is filled here, before the reservation window looks for its row; dw_detail is left for
    // the opener to deal with.
    void open() override {
        if (gw_reservations)
            gw_reservations->setWindowEnabled(false);
        auto* list = control<rt::DataWindow>("dw_list");
        list->settransobject(sqlca);
        list->retrieve();
    }
};
class Pages : public ReservationsTest {
protected:
    // Reservation n arrives n days after kToday and stays two nights, so number 1 runs from 15 to
    // 17 December 2026. Each owes 10. The built-in logon is set so that the pages needing access
    // open unless a test changes the user.
    void SetUp() override {
        ReservationsTest::SetUp();
        // The stand-in serves this test only: the real charges window is linked in too.
        realCharges_ = rt::WindowRegistry::factory(QStringLiteral("w_charges"));
        // Must follow the line that fetches the existing factory, since adding under the same name
        // replaces it. It must also come before any tab click that opens the window.
        rt::WindowRegistry::add(QStringLiteral("w_charges"), [] { return new w_charges(); });
        gs_user_id = f_builtin_logon_id();
        gs_password = QString();
        const char* guests[] = {"Avery, Jo", "Brook, Lee", "Cole, Max"};
        for (qint64 n = 1; n <= 3; ++n)
            addReservation(n, QString::fromLatin1(guests[n - 1]), kToday.addDays(int(n)),
                           kToday.addDays(int(n) + 2), rt::Decimal(10));
        w = openWindow();
        ASSERT_NE(w, nullptr);
    }
    // Pages are numbered from 1 and tabRect counts from 0, hence page - 1. A click in the middle
    // of the tab goes through the widget's own mouse handling, so a disabled tab does not respond
    // as it would to selectTabPage. flush() then lets pending work finish before the caller
    // checks.
    void clickTab(int page) {
        QTabWidget* tab = w->control<QTabWidget>("tab_1");
        QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {},
                          tab->tabBar()->tabRect(page - 1).center());
        flush();
    }
    QList<bool> tabsEnabled() {
        QTabWidget* tab = w->control<QTabWidget>("tab_1");
        QList<bool> on;
        for (int i = 0; i < 4; ++i)
            on << tab->isTabEnabled(i);
        return on;
    }
    // The registry outlasts the test, so the factory saved in SetUp is put back after the base
    // class has finished its own teardown. Nothing is restored if none was registered.
    void TearDown() override {
        ReservationsTest::TearDown();
        if (realCharges_)
            rt::WindowRegistry::add(QStringLiteral("w_charges"), realCharges_);
    }
    QString textOf(const char* name) { return rt::text(w->control(name)); }
    w_reservations* w = nullptr;

private:
    rt::WindowFactory realCharges_;
};

// Controls of the list page that appear and disappear together: they are shown when the list has
// rows and hidden on an empty list or another page. The names are compared in this order.
const QStringList kGroup = {"st_sort",   "st_list_display", "st_doubleclick",  "uo_1",
                            "r_confirm", "cb_confirm",      "cb_statement",    "cb_checkout",
                            "r_search",  "cb_search",       "cb_guest_reports"};

struct DisplayCase {
    const char* name;
    // Pages count from 1: list, detail, charges, payments.
    int page;
    bool rows;
    bool add;
    bool checkout;
    // Expected.
    QList<bool> tabs;
    bool bar1, bar2, group;
    const char* banner; // "" hidden and empty
    long bannerBack;
};

// Tab states by page: the list leaves the four tabs open, the detail holds the operator on its own
// tab, and charges and payments lock the whole row.
const QList<bool> kAll{true, true, true, true};
const QList<bool> kDetailOnly{false, true, false, false};
const QList<bool> kNone{false, false, false, false};

// DetailNew sets both add and checkout and still expects the new-reservation banner, so adding
// takes precedence over checking out. The two list cases differ in the rows alone: an empty list
// keeps its button bar but loses the control group.
const DisplayCase kDisplays[] = {
    {"ListWithRows", 1, true, false, false, kAll, true, false, true, "", 0},
    {"ListWithoutRows", 1, false, false, false, kAll, true, false, false, "", 0},
    {"DetailNew", 2, true, true, true, kDetailOnly, false, true, false,
     "Detail Display - New Reservation", rt::RGB(247, 254, 207)},
    {"DetailCheckOut", 2, true, false, true, kDetailOnly, false, true, false,
     "Detail Display - Click SAVE to Check Out with full Auto-Payment", rt::RGB(255, 0, 0)},
    {"DetailCurrent", 2, true, false, false, kDetailOnly, false, true, false,
     "Detail Display - Current Reservation", rt::RGB(0, 0, 196)},
    {"Charges", 3, true, false, false, kNone, false, false, false, "", 0},
    {"Payments", 4, true, false, false, kNone, false, false, false, "", 0},
};

class PageDisplay : public Pages, public ::testing::WithParamInterface<DisplayCase> {};

} // namespace

// Sets up page and mode by hand and calls wf_set_controls directly, so the result depends on that
// method and not on the page switch. The controls are compared by their hidden state.
TEST_P(PageDisplay, ShowsTheControlsOfPageAndMode) {
    const DisplayCase& c = GetParam();
    if (!c.rows)
        w->dw_1().reset();
    // Time boxes switched on first: only the list page switches them off.
    w->ib_show_times = true;
    w->control("st_arrival_time")->setVisible(true);
    w->ib_add = c.add;
    gb_checkout = c.checkout;
    w->selectTabPage(c.page);
    w->wf_set_controls();
    // A second call must change nothing, which would catch a method that toggles controls instead
    // of setting them.
    w->wf_set_controls(); // twice gives the same display
    EXPECT_EQ(tabsEnabled(), c.tabs);
    EXPECT_EQ(!w->control("uo_buttons_1")->isHidden(), c.bar1);
    EXPECT_EQ(!w->control("uo_buttons_2")->isHidden(), c.bar2);
    EXPECT_EQ(visibleOf(*w, kGroup), c.group ? kGroup : QStringList());
    EXPECT_EQ(textOf("st_new"), QString::fromLatin1(c.banner));
    EXPECT_EQ(!w->control("st_new")->isHidden(), *c.banner != 0);
    EXPECT_EQ(w->ib_show_times, c.page != 1);
    EXPECT_EQ(w->control("st_arrival_time")->isHidden(), c.page == 1);
    // A banner goes with the detail page, and the two hint texts come and go with it. The message
    // depends on add alone: a checkout shows the same hint as a current reservation.
    if (*c.banner) {
        EXPECT_EQ(rt::backColor(w->control("st_new")), c.bannerBack);
        EXPECT_EQ(textOf("st_show_time"),
                  QStringLiteral("Right-Click Toggles AM / PM\nDisplay of Checking Times"));
        EXPECT_EQ(
            textOf("st_message"),
            c.add ? QStringLiteral("Set Dates, Select a Room, Enter Guest Details, and click SAVE")
                  : QStringLiteral("If changes are made, click\nSAVE to make them permanent"));
    } else {
        EXPECT_EQ(textOf("st_message"), QString());
        EXPECT_EQ(textOf("st_show_time"), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Reservations, PageDisplay, ::testing::ValuesIn(kDisplays),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) {
                             return std::string(info.param.name);
                         });

// The "LIST" reminder comes on a list tab click only when the list was already shown.
TEST_F(Pages, TheListReminderFollowsTheLastPageShown) {
    // The window opened on the list, so a first click on the list tab already counts as a repeat
    // and brings the message. After the detail, the return to the list brings none, because the
    // last page was 2; the count of one message below is still the first. The next click is a
    // repeat again.
    messages.expect(QStringLiteral("LIST"));
    clickTab(1);
    EXPECT_EQ(messages.pending(), 0);
    clickTab(2);
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(w->ii_last_tabpage, 2);
    EXPECT_EQ(w->il_reservation_number, 1);
    EXPECT_EQ(gs_dataobject, QStringLiteral("d_reservations_detail"));
    EXPECT_EQ(gd_datawindow, &w->dw_2());
    // Only Cancel or Save leave the detail: the script returns to the list.
    w->selectTabPage(1);
    // Set so that the return to the list can be seen to clear it. tab_1_clicked is called directly
    // because the list tab is disabled while the detail is shown, and a mouse click would not
    // reach it.
    gb_checkout = true;
    w->tab_1_clicked();
    EXPECT_FALSE(gb_checkout);
    EXPECT_EQ(w->ii_last_tabpage, 1);
    EXPECT_EQ(messages.shown().size(), 1u);
    messages.expect(QStringLiteral("LIST"));
    clickTab(1);
    EXPECT_EQ(messages.pending(), 0);
}

// The click lands on row 2 while reservation 1 is in hand, so the detail must follow the row
// clicked and not the number held before.
TEST_F(Pages, ADoubleClickShowsTheReservationInDetail) {
    rt::DataWindow& list = w->dw_1();
    const QPoint at = list.pointOf(QStringLiteral("guest_name"), 2);
    // Makes sure the row has a place on screen; otherwise the double-click would miss it and the
    // failure would appear further down.
    ASSERT_GE(at.x(), 0);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    flush();
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->dw_2().getitemstring(1, D::guest_name), QStringLiteral("Brook, Lee"));
    EXPECT_EQ(w->is_subtract_deposit, QStringLiteral("No"));
    EXPECT_EQ(rt::text(w->control("st_new")),
              QStringLiteral("Detail Display - Current Reservation"));
}

// Number 0 matches no stored reservation, so the detail comes back empty. The data object's name
// has been set by then, but the last page stays 1 and the list's button bar stays visible, because
// the switch stops before it changes the display.
TEST_F(Pages, ADetailThatIsNotThereLeavesTheWindowAsItWas) {
    w->il_reservation_number = 0;
    w->selectTabPage(2);
    w->tab_1_clicked();
    EXPECT_EQ(w->dw_2().rowcount(), 0);
    EXPECT_EQ(gs_dataobject, QStringLiteral("d_reservations_detail"));
    EXPECT_EQ(w->ii_last_tabpage, 1);
    EXPECT_FALSE(w->control("uo_buttons_1")->isHidden());
}

TEST_F(Pages, TheChargesTabOpensChargesAtTheReservation) {
    w->il_list_rownum = 3;
    // Reads row 3 into the window, so reservation 3 is in hand when the charges tab is clicked.
    ASSERT_EQ(w->wf_list_screen(), 0);
    clickTab(3);
    rt::Window* charges = rt::WindowRegistry::instance(QStringLiteral("w_charges"));
    ASSERT_NE(charges, nullptr);
    auto* list = charges->control<rt::DataWindow>("dw_list");
    // Row 3 is found from the top and nothing after it, so the charges list has moved to the
    // reservation in hand and selected it alone.
    EXPECT_EQ(list->getselectedrow(0), 3);
    EXPECT_EQ(list->getselectedrow(3), 0);
    EXPECT_EQ(list->getcolumn(), 4);
    auto* detail = charges->control<rt::DataWindow>("dw_detail");
    EXPECT_EQ(gd_datawindow, detail);
    // The substitute's detail uses another data object, so this name is assigned by the
    // reservation window and not read from the control.
    EXPECT_EQ(gs_dataobject, QStringLiteral("d_charges_detail"));
    EXPECT_EQ(detail->describe("reservation_number.protect").trimmed(), QStringLiteral("Yes"));
    EXPECT_EQ(w->selectedTabPage(), 3);
    EXPECT_EQ(w->ii_last_tabpage, 3);
    EXPECT_EQ(tabsEnabled(), kNone);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(gb_reservation_call);
}

// A charges window the user may not open, or a payments window that is not there: the
// list page stays in front with every tab usable.
TEST_F(Pages, ARefusedOrMissingPageWindowLeavesTheListUsable) {
    gs_user_id = QStringLiteral("clerk");
    gs_password = QStringLiteral("hash");
    messages.expect(QStringLiteral("ACCESS"));
    clickTab(3);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_charges")));
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(tabsEnabled(), kAll);
    EXPECT_FALSE(gb_reservation_call);

    // Access is restored so that the second half fails for the missing window and not for the
    // logon.
    gs_user_id = f_builtin_logon_id();
    gs_password = QString();
    // A payments window that cannot be made.
    const rt::WindowFactory payments = rt::WindowRegistry::factory(QStringLiteral("w_payments"));
    rt::WindowRegistry::add(QStringLiteral("w_payments"), []() -> rt::Window* { return nullptr; });
    // The factory gives null, so opening fails. The real one is registered again straight after
    // the click, before any check, so that later tests find it.
    clickTab(4);
    rt::WindowRegistry::add(QStringLiteral("w_payments"), payments);
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(tabsEnabled(), kAll);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->ii_last_tabpage, 1);
}

// Other windows work the reservation window through what it offers them alone.
TEST_F(Pages, OtherWindowsDriveItThroughItsPublicState) {
    ReservationWindowAccess& access = *gw_reservations;
    EXPECT_EQ(&access, static_cast<ReservationWindowAccess*>(w));
    access.setWindowEnabled(false);
    EXPECT_FALSE(w->isEnabled());
    access.setWindowEnabled(true);
    // An agent chosen in the agents window goes into the detail, is read, and the detail
    // page is shown without the page switch.
    access.dw_2().settransobject(sqlca);
    ASSERT_EQ(access.dw_2().retrieve(qint64(2)), 1);
    access.dw_2().setitem(1, D::agent_name, QStringLiteral("Coast Travel"));
    access.dw_2().setitem(1, D::commission_rate, rt::Decimal(8));
    access.dw_2().accepttext();
    access.selectTabPage(2);
    access.ii_last_tabpage = 2;
    EXPECT_EQ(access.wf_detail_screen(QStringLiteral("Read")), 0);
    access.wf_resize_tabpage(2);
    access.wf_set_controls();
    access.wf_deposit_position();
    EXPECT_EQ(access.is_agent_name, QStringLiteral("Coast Travel"));
    EXPECT_EQ(access.id_commission_rate, rt::Decimal(8));
    EXPECT_EQ(access.selectedTabPage(), 2);
    EXPECT_EQ(w->ii_last_tabpage, 2);
    EXPECT_EQ(messages.shown().size(), 0u);
    EXPECT_EQ(tabsEnabled(), kDetailOnly);
    // The charges window's new balance goes into the list's current row.
    access.id_balance_due = rt::Decimal(0);
    access.dw_1().setitem(1, D::reservation_number, qint64(1));
    // setCheckoutEnabled acts on the cb_checkout button, and checkoutEnabled reports the same
    // state back.
    access.setCheckoutEnabled(false);
    EXPECT_FALSE(w->control("cb_checkout")->isEnabled());
    access.setCheckoutEnabled(true);
    EXPECT_TRUE(access.checkoutEnabled());
    access.selectTabPage(1);
    access.wf_set_controls();
    // Selecting page 1 and refreshing the controls is enough to free the tabs that the detail page
    // had locked.
    EXPECT_EQ(tabsEnabled(), kAll);
}

// Sizes are in the runtime's units and scale with gd_resize_factor, which is read at each call. At
// factor 2 the detail page's tab goes from 3497 by 1680 to 6994 by 3360 and its top from 52 to
// 104, and the data window's zoom becomes 200.
TEST_F(Pages, TheTabTakesItsSizeForEachPage) {
    struct Case {
        const char* factor;
        int page;
        rt::UnitRect tab;
        rt::UnitRect detail;
    };
    // The order of the cases matters. The repeated one shows that sizes come from fixed values and
    // not from the current geometry, which would double again. The last, a page number outside 1
    // to 4, puts the top at 52 and keeps the width and height left by the case before it.
    const Case cases[] = {
        {"1", 1, {0, 52, 2542, 1760}, {}},
        {"1", 3, {0, 52, 2480, 1760}, {}},
        {"1", 4, {0, 52, 2480, 1760}, {}},
        {"1", 2, {0, 52, 3497, 1680}, {0, 0, 3461, 1556}},
        {"2", 2, {0, 104, 6994, 3360}, {0, 0, 6922, 3112}},
        {"2", 2, {0, 104, 6994, 3360}, {0, 0, 6922, 3112}}, // again: the same
        {"2", 5, {0, 52, 6994, 3360}, {}},
    };
    QWidget* tab = w->control("tab_1");
    for (const Case& c : cases) {
        gd_resize_factor = rt::Decimal::fromString(QString::fromLatin1(c.factor));
        w->wf_resize_tabpage(c.page);
        EXPECT_EQ(rt::unitGeometry(tab), c.tab) << c.factor << " page " << c.page;
        if (c.page == 2) {
            EXPECT_EQ(rt::unitGeometry(&w->dw_2()), c.detail) << c.factor;
            EXPECT_EQ(w->dw_2().zoom(), 100 * QString::fromLatin1(c.factor).toInt());
        }
        if (c.page == 1) {
            EXPECT_EQ(rt::unitGeometry(&w->dw_1()).x, 0);
        }
    }
}

// Check-in and check-out times shown on the right button in 12-hour form.
TEST_F(Pages, TheRightButtonShowsTheTimesInTwelveHourForm) {
    // A default QTime() stands for a time not entered. When shown is false, the texts are not
    // compared and arrival serves to label a failure.
    struct Case {
        QTime in, out;
        const char* arrival;
        const char* departure;
        bool shown;
    };
    // The edges of the 12-hour form: 00:15 is 12:15 am and 12:00 is 12:00 pm. Both times are
    // needed; with either one missing, the boxes stay hidden and the flag stays false.
    const Case cases[] = {{QTime(14, 0), QTime(10, 30), "02:00 pm", "10:30 am", true},
                          {QTime(0, 15), QTime(12, 0), "12:15 am", "12:00 pm", true},
                          {QTime(), QTime(12, 0), "", "", false},
                          {QTime(9, 0), QTime(), "09:00 am", "", false}};
    rt::DataWindow& dw = w->dw_2();
    ASSERT_EQ(dw.retrieve(qint64(1)), 1);
    for (const Case& c : cases) {
        dw.setitem(1, D::check_in_time, c.in);
        dw.setitem(1, D::check_out_time, c.out);
        // The right button toggles the display, so each case starts from hidden; otherwise the
        // press after a shown case would hide the boxes.
        w->ib_show_times = false;
        w->dw_2_rbuttondown();
        EXPECT_EQ(w->ib_show_times, c.shown) << c.arrival;
        EXPECT_EQ(!w->control("st_arrival_time")->isHidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(rt::text(w->control("st_arrival_time")), QString::fromLatin1(c.arrival));
            EXPECT_EQ(rt::text(w->control("st_departure_time")), QString::fromLatin1(c.departure));
        }
    }
    // On, then a new time typed and the focus moved: the box follows; a second press hides.
    dw.setitem(1, D::check_in_time, QTime(14, 0));
    dw.setitem(1, D::check_out_time, QTime(10, 30));
    w->ib_show_times = false;
    w->dw_2_rbuttondown();
    // Changing the value does not by itself have to update the box: the focus change that follows
    // rewrites it while the times are shown, and 16:05 becomes 04:05 pm.
    dw.setitem(1, D::check_in_time, QTime(16, 5));
    w->dw_2_itemfocuschanged();
    EXPECT_EQ(rt::text(w->control("st_arrival_time")), QStringLiteral("04:05 pm"));
    w->dw_2_rbuttondown();
    EXPECT_FALSE(w->ib_show_times);
    EXPECT_TRUE(w->control("st_departure_time")->isHidden());
}

// The confirmation flag takes either choice; a value that does not fit another field is
// refused with the runtime's message and changes neither that field nor the flag.
TEST_F(Pages, TheDetailTakesTheFlagAndRefusesUnfitValues) {
    // accepttext() moves the typed text into the current column and returns 1, or returns -1 and
    // leaves the stored value when the text does not fit. The flag is set to Yes first and read
    // again at the end, so a refusal elsewhere that disturbed it would be noticed.
    clickTab(2);
    rt::DataWindow& dw = w->dw_2();
    ASSERT_EQ(dw.rowcount(), 1);
    dw.setitem(1, D::confirmed, QStringLiteral("No"));
    dw.setitem(1, D::number_in_party, 2);
    dw.setitem(1, D::arrival_date, QDate(2026, 12, 15));
    dw.setcolumn(D::confirmed);
    dw.settext(QStringLiteral("Yes"));
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, D::confirmed), QStringLiteral("Yes"));
    struct Bad {
        int column;
        const char* text;
    };
    // A word for a number, a day that February does not have, and an hour and minute out of range.
    for (const Bad& b : {Bad{D::number_in_party, "two"}, Bad{D::arrival_date, "2026-02-30"},
                         Bad{D::check_in_time, "25:70"}}) {
        messages.expect(QStringLiteral("DataWindow Error"));
        dw.setcolumn(b.column);
        dw.settext(QString::fromLatin1(b.text));
        EXPECT_EQ(dw.accepttext(), -1) << b.text;
        EXPECT_EQ(messages.pending(), 0) << b.text;
        // Puts the stored value back into the edit and accepts it, so that the refused text is not
        // still pending when the next case changes the column.
        dw.settext(dw.getitemstring(1, b.column));
        dw.accepttext();
    }
    EXPECT_EQ(dw.getitemnumber(1, D::number_in_party), rt::Decimal(2));
    EXPECT_EQ(dw.getitemdate(1, D::arrival_date), QDate(2026, 12, 15));
    EXPECT_EQ(dw.getitemstring(1, D::confirmed), QStringLiteral("Yes"));
    // Texts stop at their limits: a longer one is refused and the name stays.
    messages.expect(QStringLiteral("DataWindow Error"));
    dw.setcolumn(D::guest_name);
    // The name holds 35 characters: 36 are refused whole and not cut to fit, and exactly 35 are
    // taken.
    dw.settext(QString(36, QLatin1Char('x')));
    EXPECT_EQ(dw.accepttext(), -1);
    EXPECT_EQ(dw.getitemstring(1, D::guest_name), QStringLiteral("Avery, Jo"));
    dw.settext(QString(35, QLatin1Char('x')));
    EXPECT_EQ(dw.accepttext(), 1);
    // An agent or a discount code outside its list is kept.
    dw.setcolumn(D::agent_name);
    dw.settext(QStringLiteral("Unlisted Agency"));
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, D::agent_name), QStringLiteral("Unlisted Agency"));
    dw.setcolumn(D::discount_code);
    dw.settext(QStringLiteral("NOPE"));
    EXPECT_EQ(dw.accepttext(), 1);
    EXPECT_EQ(dw.getitemstring(1, D::discount_code), QStringLiteral("NOPE"));
}

// Separate from Pages because that fixture opens the window in SetUp, before a test could change
// the resize factor.
class Scaled : public ReservationsTest {};

// The status texts scale themselves as the window is made.
TEST_F(Scaled, StatusTextsTakeTheResizeFactor) {
    // Set before openWindow(), as the controls checked here take the factor while the window is
    // being made. No call to a resize method follows, so the geometry and text size come from
    // creation alone.
    gd_resize_factor = rt::Decimal::fromString(QStringLiteral("1.28"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rt::unitGeometry(w->control("st_new")), (rt::UnitRect{88, 2232, 3084, 128}));
    EXPECT_EQ(rt::textSize(w->control("st_new")), -15);
    EXPECT_TRUE(w->control("st_arrival_time")->isHidden());
    // The list bar scales itself as it is placed.
    EXPECT_EQ(rt::unitGeometry(w->control("uo_buttons_1")), (rt::UnitRect{88, 2371, 2341, 241}));
}
