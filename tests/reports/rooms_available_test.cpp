/*
 * Drives the w_rooms_available window and checks its list of free rooms, its rate and detail
 * panes, the period fields, the keys and the two room searches against seeded bookings. Work on
 * the window happens in a callback that runs while it is open; results needed afterwards are
 * captured by reference and checked once the opening call has returned. Each callback therefore
 * leaves the window closed when it ends. Bookings mostly go in before the window opens, because
 * opening already fills the list. The current window name and the enabled state of the opener are
 * shared with the surrounding windows, so some tests check that these come back.
 */
#include "functions/room_availability.h"
#include "reports/occupancy/w_rooms_available.h"
#include "reports/rooms_available_dataobjects.h"
#include "runtime/ui/units.h"
#include "tests/reports/occupancytest.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The day the tests expect the window to take as today. The period table spells it out as
// 12/14/2026, and the day before as 12/13/2026, so those strings have to move together with it.
const QDate kToday(2026, 12, 14);

// Yields null for a window of any other class, and callers use the result directly, so pass the
// window opened as w_rooms_available and not a dialog opened from it.
w_rooms_available* rooms(rt::Window* w) {
    return dynamic_cast<w_rooms_available*>(w);
}

// --- Opening and closing -----------------------------------------------------------------

struct OpenerCase {
    const char* name;
    // Goes into gb_reservation_call before opening, and also picks which of the two open windows
    // is watched as the opener.
    bool fromReservations;
    // Window name expected in gs_current_window once the window has closed.
    const char* opener;
};

// Serves both parameterised and plain tests. GetParam() has a value only in the TEST_P below; a
// TEST_F on this fixture must not call it.
class RoomsAvailableOpener : public OccupancyTest,
                             public ::testing::WithParamInterface<OpenerCase> {};

// Both possible openers are open in both cases, with w_reservations opened last. In the Frame case
// the name must still return to w_main, so the result has to follow gb_reservation_call and not
// simply the window opened most recently.
TEST_P(RoomsAvailableOpener, OpenerIsDisabledWhileOpenAndNamedAfterExit) {
    rt::Window* frame = rt::open(QStringLiteral("w_main"));
    rt::Window* reservations = rt::open(QStringLiteral("w_reservations"));
    rt::Window* opener = GetParam().fromReservations ? reservations : frame;
    gb_reservation_call = GetParam().fromReservations;
    bool disabled = false;
    QString nameWhileOpen;
    // The disabled opener and the window name can be seen only while the window is open, so they
    // are copied out here and checked after the call.
    openResponse("w_rooms_available", [&](rt::Window* w) {
        disabled = !opener->isEnabled();
        nameWhileOpen = gs_current_window;
        click(w, "cb_close");
    });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(nameWhileOpen, "w_rooms_available");
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_EQ(gs_current_window, GetParam().opener);
    // In the Reservations case the flag was true before opening, so this shows that the window's
    // run has reset it and a later opening does not inherit it.
    EXPECT_FALSE(gb_reservation_call);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomsAvailableOpener,
                         ::testing::Values(OpenerCase{"Frame", false, "w_main"},
                                           OpenerCase{"Reservations", true, "w_reservations"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The default period runs from today 14:00 to tomorrow 11:00. Room 101 overlaps it and drops out;
// room 103 is taken only from 14:00 tomorrow, three hours after the period ends, and stays. That
// leaves 102, 103 and 104, so row 1 is room 102 with its rate of 82.
TEST_F(RoomsAvailableOpener, OpensOnTodayToTomorrowWithTheFirstFreeRoomShown) {
    book(1, 101, kToday, kToday.addDays(1));            // over the period
    book(2, 103, kToday.addDays(1), kToday.addDays(3)); // arrives at 14:00 after 11:00
    openResponse("w_rooms_available", [&](rt::Window* w) {
        EXPECT_EQ(textOf(w, "em_arrival_date"), "12/14/2026");
        EXPECT_EQ(textOf(w, "em_departure_date"), "12/15/2026");
        EXPECT_EQ(textOf(w, "em_checkin_time"), "14:00");
        EXPECT_EQ(textOf(w, "em_checkout_time"), "11:00");
        EXPECT_EQ(textOf(w, "st_keys"), "Active Keys: Enter, Esc, D/C/H/X/R/F");
        w_rooms_available* r = rooms(w);
        EXPECT_EQ(listed(r->dw_list()), (QList<qint64>{102, 103, 104}));
        EXPECT_EQ(r->il_room_number, 102);
        EXPECT_EQ(r->dw_list()->getselectedrow(0), 1);
        ASSERT_EQ(r->dw_rates()->rowcount(), 1);
        EXPECT_EQ(r->dw_rates()->getitemdecimal(1, RoomsAvailableRates::room_rate),
                  rt::Decimal(82));
        EXPECT_EQ(r->dw_detail()->rowcount(), 1);
        EXPECT_EQ(r->idt_departure_date, kToday.addDays(1));
        click(w, "cb_close");
    });
}

// Real key events are used because setting the text would bypass the editing under test. With the
// cursor at 0, the digits 12202026 replace those of 12/14/2026 and step over the slashes, giving
// 12/20/2026; 1530 turns 14:00 into 15:30 in the same way.
TEST_F(RoomsAvailableOpener, ADateTypedAtTheStartOfItsFieldTakesThePlaceOfTheShownOne) {
    openResponse("w_rooms_available", [&](rt::Window* w) {
        auto* from = w->control<QLineEdit>(QStringLiteral("em_arrival_date"));
        auto* time = w->control<QLineEdit>(QStringLiteral("em_checkin_time"));
        from->setCursorPosition(0);
        QTest::keyClicks(from, QStringLiteral("12202026"));
        time->setCursorPosition(0);
        QTest::keyClicks(time, QStringLiteral("1530"));
        EXPECT_EQ(from->text(), "12/20/2026");
        EXPECT_EQ(time->text(), "15:30");
        click(w, "cb_close");
    });
}

// --- The period checks -------------------------------------------------------------------

struct PeriodCase {
    const char* name;
    const char* from;
    const char* checkin;
    const char* to;
    const char* checkout;
    const char* title; // nullptr: no message
    // Belongs with the title: both are set or both are null. The expected log entry is the title,
    // a colon, a space and this text.
    const char* message;
    // Field contents after the display button. They differ from the typed values where a check
    // corrects a field.
    const char *shownFrom, *shownCheckin, *shownTo, *shownCheckout;
    QList<qint64> rooms; // the list afterwards
};

class RoomsAvailablePeriod : public OccupancyTest,
                             public ::testing::WithParamInterface<PeriodCase> {};

// Room 104 is taken today and room 101 from the 20th to the 22nd, so the opening list is 101, 102,
// 103 while a period around the 21st gives 102, 103, 104. The two lists differ, which lets the
// final comparison tell a refused period from a displayed one.
TEST_P(RoomsAvailablePeriod, ChecksRunInOrderAndOnlyAPassingPeriodIsListed) {
    const PeriodCase& c = GetParam();
    book(1, 101, QDate(2026, 12, 20), QDate(2026, 12, 22));
    book(2, 104, kToday, kToday.addDays(1));
    openResponse("w_rooms_available", [&](rt::Window* w) {
        ASSERT_EQ(listed(rooms(w)->dw_list()), (QList<qint64>{101, 102, 103}));
        setTextOf(w, "em_arrival_date", QString::fromLatin1(c.from));
        setTextOf(w, "em_checkin_time", QString::fromLatin1(c.checkin));
        setTextOf(w, "em_departure_date", QString::fromLatin1(c.to));
        setTextOf(w, "em_checkout_time", QString::fromLatin1(c.checkout));
        if (c.title)
            messages.expect(QString::fromLatin1(c.title));
        // The log is compared as a whole after the click, so nothing from before the display may
        // remain in it.
        messages.clear();
        click(w, "cb_display");
        // Exact equality also demands that a refused period gives a single message, so checking
        // has to stop at the first failure.
        EXPECT_EQ(messages.log(), c.title ? QStringList{QStringLiteral("%1: %2").arg(
                                                QLatin1String(c.title), QLatin1String(c.message))}
                                          : QStringList());
        EXPECT_EQ(textOf(w, "em_arrival_date"), c.shownFrom);
        EXPECT_EQ(textOf(w, "em_checkin_time"), c.shownCheckin);
        EXPECT_EQ(textOf(w, "em_departure_date"), c.shownTo);
        EXPECT_EQ(textOf(w, "em_checkout_time"), c.shownCheckout);
        EXPECT_EQ(listed(rooms(w)->dw_list()), c.rooms);
        click(w, "cb_close");
    });
}

// A refused period leaves the list as it was on opening, so the refused cases share this value. It
// follows from the bookings made in the test body and must match the list asserted there.
const QList<qint64> kOpening{101, 102, 103};

// A wrong date stays as typed, but a wrong or blank time goes back to 14:00 or 11:00. A From Date
// before today sets both dates to today and keeps the times. A To Date of 12/18 before a From Date
// of 12/21 is moved to 12/21 silently; the times then decide: 09:00 to 10:00 passes, 15:00 to
// 10:00 is refused. Start equal to end is accepted, and at 12:00 today all four rooms are free
// because room 104 is taken only from 14:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomsAvailablePeriod,
    ::testing::Values(PeriodCase{"Accepted",
                                 "12/21/2026",
                                 "09:00",
                                 "12/23/2026",
                                 "10:00",
                                 nullptr,
                                 nullptr,
                                 "12/21/2026",
                                 "09:00",
                                 "12/23/2026",
                                 "10:00",
                                 {102, 103, 104}},
                      PeriodCase{"BadFromDate", "13/40/2026", "09:00", "12/23/2026", "10:00",
                                 "DATE ERROR", "From Date is incorrect", "13/40/2026", "09:00",
                                 "12/23/2026", "10:00", kOpening},
                      PeriodCase{"BadCheckIn", "12/21/2026", "25:00", "12/23/2026", "10:00",
                                 "TIME ERROR", "Check-In Time is incorrect", "12/21/2026", "14:00",
                                 "12/23/2026", "10:00", kOpening},
                      PeriodCase{"BadToDate", "12/21/2026", "09:00", "02/30/2027", "10:00",
                                 "DATE ERROR", "To Date is incorrect", "12/21/2026", "09:00",
                                 "02/30/2027", "10:00", kOpening},
                      PeriodCase{"BadCheckOut", "12/21/2026", "09:00", "12/23/2026", "",
                                 "TIME ERROR", "Check-Out Time is incorrect", "12/21/2026", "09:00",
                                 "12/23/2026", "11:00", kOpening},
                      PeriodCase{"FromYesterday", "12/13/2026", "09:00", "12/23/2026", "10:00",
                                 "DATE ERROR", "From Date is earlier than Today", "12/14/2026",
                                 "09:00", "12/14/2026", "10:00", kOpening},
                      PeriodCase{"ToBeforeFromIsMoved",
                                 "12/21/2026",
                                 "09:00",
                                 "12/18/2026",
                                 "10:00",
                                 nullptr,
                                 nullptr,
                                 "12/21/2026",
                                 "09:00",
                                 "12/21/2026",
                                 "10:00",
                                 {102, 103, 104}},
                      PeriodCase{"EndBeforeStart", "12/21/2026", "15:00", "12/18/2026", "10:00",
                                 "DATE ERROR", "To Date/Time is earlier than From Date/Time",
                                 "12/21/2026", "15:00", "12/21/2026", "10:00", kOpening},
                      PeriodCase{"StartEqualsEnd",
                                 "12/14/2026",
                                 "12:00",
                                 "12/14/2026",
                                 "12:00",
                                 nullptr,
                                 nullptr,
                                 "12/14/2026",
                                 "12:00",
                                 "12/14/2026",
                                 "12:00",
                                 {101, 102, 103, 104}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Keys --------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    // Keys held down together in one press, not typed one after another.
    std::vector<int> keys;
    bool displays;
    bool closes;
};

class RoomsAvailableKeys : public OccupancyTest, public ::testing::WithParamInterface<KeyCase> {};

// The button pressed is recognised by its effect: a changed list means display, a missing window
// means close. Both results are compared in each case, so a key that does something besides its
// own job fails too.
TEST_P(RoomsAvailableKeys, FirstHeldKeyOfTheTablePressesItsButton) {
    // The starting values are overwritten in the callback. If the callback never ran, closed would
    // stay true and the cases expecting an open window would fail.
    bool displayed = false, closed = true;
    openResponse("w_rooms_available", [&](rt::Window* w) {
        // A period in which room 101 is taken: only a display lists it without 101.
        book(1, 101, QDate(2026, 12, 20), QDate(2026, 12, 22));
        setTextOf(w, "em_arrival_date", QStringLiteral("12/20/2026"));
        setTextOf(w, "em_departure_date", QStringLiteral("12/21/2026"));
        press(w, GetParam().keys);
        // The booking came after opening, so the list still shows room 101 until it is retrieved
        // again. Changing the date fields alone must not make this true.
        displayed = listed(rooms(w)->dw_list()) == QList<qint64>{102, 103, 104};
        closed = !rt::isOpen(QStringLiteral("w_rooms_available"));
        // X and Esc have closed the window already; for the other keys it is still open and has to
        // be closed here.
        if (!closed)
            click(w, "cb_close");
    });
    EXPECT_EQ(displayed, GetParam().displays);
    EXPECT_EQ(closed, GetParam().closes);
}

// With D and C held together, D decides and the window just displays. Q is not among the active
// keys, so it neither displays nor closes.
INSTANTIATE_TEST_SUITE_P(Cases, RoomsAvailableKeys,
                         ::testing::Values(KeyCase{"Enter", {rt::KeyEnter}, true, false},
                                           KeyCase{"D", {rt::keyLetter('D')}, true, false},
                                           KeyCase{"DWithCalendarHeld",
                                                   {rt::keyLetter('D'), rt::keyLetter('C')},
                                                   true,
                                                   false},
                                           KeyCase{"X", {rt::keyLetter('X')}, false, true},
                                           KeyCase{"Esc", {rt::KeyEscape}, false, true},
                                           KeyCase{"OtherKey", {rt::keyLetter('Q')}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Two terminals -----------------------------------------------------------------------

TEST_F(RoomsAvailableOpener, AnotherTerminalMarkingMeanwhileLeavesThisListAlone) {
    // The two bookings make the periods distinguishable: today's list is 102, 103, 104, while the
    // other terminal's period from the 20th to the 21st would give 101, 103, 104. Marks shared
    // between connections would show up as that second list.
    book(1, 101, kToday, kToday.addDays(1));
    book(2, 102, QDate(2026, 12, 20), QDate(2026, 12, 22));
    rt::Transaction other;
    sameDatabase(other);
    // Has to be set before connect(), so that the second connection goes through the same connect
    // step as the main one.
    other.onConnect = sqlca.onConnect;
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    openResponse("w_rooms_available", [&](rt::Window* w) {
        w_rooms_available* r = rooms(w);
        int marked = 0;
        // Runs the other terminal's marking as the list's retrieval starts, the moment at which
        // shared marks would spoil the result. Returning 0 lets the retrieval go on.
        r->dw_list()->retrievestart = [&] {
            ++marked;
            f_mark_rooms_available(QDate(2026, 12, 20), QTime(14, 0), QDate(2026, 12, 21),
                                   QTime(11, 0), other);
            return 0;
        };
        click(w, "cb_display");
        // The handler holds a reference to the local counter, so it is removed before this
        // callback ends.
        r->dw_list()->retrievestart = nullptr;
        // Without this check the test would also pass if the handler had never run and no second
        // marking had taken place.
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(listed(r->dw_list()), (QList<qint64>{102, 103, 104}));
        click(w, "cb_close");
    });
    other.disconnect();
}

// --- The list pane -----------------------------------------------------------------------

TEST_F(RoomsAvailableOpener, ARowChosenShowsItsRoomAndADoubleClickEnlargesTheList) {
    // With no bookings all four rooms are listed, so row 3 is room 103 with its rate of 83. Moving
    // the row must change the room number, the rate pane and the highlight together.
    openResponse("w_rooms_available", [&](rt::Window* w) {
        w_rooms_available* r = rooms(w);
        r->dw_list()->setrow(3);
        EXPECT_EQ(r->il_room_number, 103);
        EXPECT_EQ(r->dw_rates()->getitemdecimal(1, RoomsAvailableRates::room_rate),
                  rt::Decimal(83));
        EXPECT_EQ(r->dw_list()->getselectedrow(0), 3);

        // Two toggles in a row: the first enlarges the list and hides the detail pane, the second
        // restores both. The hint names what the next double-click will do, not the present state.
        const struct {
            int height;
            bool detailShown;
            const char* hint;
        } steps[] = {{1620, false, "Double-Click any List Row for its Detail Display"},
                     {1148, true, "Double-Click a Left Panel Row for Larger List"}};
        for (const auto& s : steps) {
            r->toggleDisplay();
            EXPECT_EQ(rt::unitGeometry(r->dw_list()).height, s.height);
            EXPECT_EQ(rt::unitGeometry(r->dw_rates()).height, s.height);
            // Asks whether the pane would show within w, so the answer does not depend on the
            // window itself being on screen.
            EXPECT_EQ(r->dw_detail()->isVisibleTo(w), s.detailShown);
            EXPECT_EQ(textOf(w, "st_toggle_display"), s.hint);
        }
        click(w, "cb_close");
    });
}

// The rates pane: the rate clicked, or reached with the arrow keys, is the only one
// highlighted.
TEST_F(RoomsAvailableOpener, TheCurrentRateRowIsTheOnlyOneHighlighted) {
    // Adds two rates of 90 to the one room 101 already has. Three rows give the arrow keys room to
    // move both ways from the middle one.
    for (const char* season : {"Spring", "Summer"}) {
        ASSERT_EQ(listRateNames("Single", "One", QString::fromLatin1(season)), 0);
        exec(QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, "
                            "season_name, room_rate) VALUES (101, 'Single', 'One', ?, 90)"),
             {QString::fromLatin1(season)});
    }
    openResponse("w_rooms_available", [&](rt::Window* w) {
        w_rooms_available* r = rooms(w);
        rt::DataWindow* rates = r->dw_rates();
        ASSERT_EQ(r->il_room_number, 101);
        ASSERT_EQ(rates->rowcount(), 3);
        // getselectedrow(n) gives the next highlighted row after n, or 0 when there is none. With
        // just row 2 highlighted the calls return 2 and then 0, so the result is {2}; a leftover
        // highlight would add a second entry.
        const auto highlighted = [rates] {
            QList<long> rows;
            for (long row = rates->getselectedrow(0); row > 0; row = rates->getselectedrow(row))
                rows << row;
            return rows;
        };
        QTest::mouseClick(rates->viewport(), Qt::LeftButton, {},
                          rates->pointOf(QStringLiteral("room_rate_tb_room_rate"), 2));
        EXPECT_EQ(rates->getrow(), 2);
        EXPECT_EQ(highlighted(), QList<long>{2});
        QTest::keyClick(rates, Qt::Key_Down);
        EXPECT_EQ(rates->getrow(), 3);
        EXPECT_EQ(highlighted(), QList<long>{3});
        // Two steps up from row 3 reach row 1. Together with the click and the step down, this
        // shows that the old highlight goes away in both directions.
        QTest::keyClick(rates, Qt::Key_Up);
        QTest::keyClick(rates, Qt::Key_Up);
        EXPECT_EQ(highlighted(), QList<long>{1});
        // The list and the room shown stay as they were.
        EXPECT_EQ(r->il_room_number, 101);
        EXPECT_EQ(r->dw_list()->getselectedrow(0), 1);
        click(w, "cb_close");
    });
}

} // namespace

namespace {

// --- The room searches -------------------------------------------------------------------

struct SearchCase {
    const char* name;
    // Control name of the search button on w_rooms_available; the dialog it opens has a cb_search
    // of its own.
    const char* button;
    const char* typed;   // the room number typed; nullptr: the facilities dialog's defaults
    const char* message; // nullptr: found
    qint64 shown;        // room in the panes afterwards
};

class RoomsAvailableSearch : public OccupancyTest,
                             public ::testing::WithParamInterface<SearchCase> {};

// One hook serves two nested windows. It first runs for w_rooms_available and clicks the search
// button; that opens the dialog, and the hook is entered again for it before the click returns.
// The class name tells the two levels apart.
TEST_P(RoomsAvailableSearch, TheRoomFoundFillsThePanesAndTheWindowKeepsItsName) {
    const SearchCase& c = GetParam();
    // Gives room 103 a facility for the facilities search to find, while the booking below takes
    // room 102 out of the free list.
    exec(QStringLiteral("UPDATE rooms_tb SET tv = 'Y' WHERE room_number = 103"));
    book(1, 102, kToday, kToday.addDays(1));
    bool disabledMeanwhile = false;
    qint64 shown = 0;
    QStringList enabledAfter;
    rt::WindowRegistry::setResponseHook([&](rt::Window* w) {
        if (w->className() == QLatin1String("w_rooms_available")) {
            // Announced before the click, because the message comes up during the nested dialog,
            // before click() returns.
            if (c.message)
                messages.expect(QStringLiteral("SEARCH"));
            click(w, c.button);
            shown = rooms(w)->il_room_number;
            for (const char* b :
                 {"cb_room_search", "cb_facilities_search", "cb_display", "cb_calendar"})
                if (w->control(QString::fromLatin1(b))->isEnabled())
                    enabledAfter << QString::fromLatin1(b);
            EXPECT_EQ(gs_current_window, "w_rooms_available");
            click(w, "cb_close");
            return;
        }
        // Here w is the dialog, so the window underneath is fetched by name to see that its
        // buttons are disabled during the search.
        disabledMeanwhile = !rt::WindowRegistry::instance(QStringLiteral("w_rooms_available"))
                                 ->control(QStringLiteral("cb_display"))
                                 ->isEnabled();
        if (c.typed)
            rt::setText(w->control(QStringLiteral("sle_number")), QString::fromLatin1(c.typed));
        w->triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
        // The search may or may not have closed its dialog, so it is closed here only if still
        // open.
        if (w->isOpen())
            rt::close(w);
    });
    rt::open(QStringLiteral("w_rooms_available"));
    // The hook refers to locals of this test and has to be removed before they go out of scope.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_EQ(enabledAfter.size(), 4);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(messages.log(),
              c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
}

// Room 102 exists but is booked, so the search reports it as not on file and the panes stay on
// room 101, the first free one. The facilities search lands on 103, the room given the facility
// above.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomsAvailableSearch,
    ::testing::Values(SearchCase{"RoomListed", "cb_room_search", "104", nullptr, 104},
                      SearchCase{"RoomNotFree", "cb_room_search", "102",
                                 "SEARCH: Number is not on file", 101},
                      SearchCase{"Facilities", "cb_facilities_search", nullptr, nullptr, 103}),
    [](const auto& info) { return std::string(info.param.name); });

// A letter key typed into a date field is refused there and does not press the window's
// button for that letter either: the field has the keyboard.
TEST_F(RoomsAvailableOpener, ALetterTypedAfterAWholeDateIsRefused) {
    openResponse("w_rooms_available", [&](rt::Window* w) {
        auto* from = w->control<QLineEdit>(QStringLiteral("em_arrival_date"));
        from->setFocus();
        // The field is already full and the cursor is at its end, so the letter has neither a
        // valid place nor a digit to replace.
        from->setCursorPosition(int(from->text().size()));
        QTest::keyClick(from, Qt::Key_R);
        EXPECT_EQ(from->text(), "12/14/2026");
        // R is one of the window's active keys. If the refused key travelled on from the field to
        // the window, this search dialog would open.
        EXPECT_FALSE(rt::isOpen(QStringLiteral("w_searchrooms")));
        click(w, "cb_close");
    });
}

} // namespace
