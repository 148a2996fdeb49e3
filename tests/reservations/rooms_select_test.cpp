/*
 * Drives the room selection window from opening to closing and checks what it hands back. A test
 * gives `select` the reservation's parameters and a callback per window name; the callback runs
 * while that window is open, works its controls and has to see it closed, after which `select`
 * returns the structure. What a test wants to know about the window is copied into locals inside
 * the callback, because the window is gone afterwards. Message boxes are announced through
 * `messages` before the step that raises them, and a pending count of zero shows that they came.
 */
#include "ancestor/help_program.h"
#include "reports/rooms_available_dataobjects.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "tests/reservations/launchrecorder.h"
#include "tests/reservations/roomselecttest.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {

const QDate kDec20(2026, 12, 20);
const QDate kDec23(2026, 12, 23);

// An existing reservation 7 in room 102 for the standard stay, with its stored rate.
gstr_room_parms existingStay(const char* type, const char* occupancy, const char* season,
                             const char* rate) {
    // Dates and times come from the standard stay; the lines below replace just what makes it a
    // stored reservation with a room and rate of its own.
    gstr_room_parms p = RoomSelectTest::newStay();
    p.reservation_number = 7;
    p.room_number = 102;
    p.add_flag = false;
    // A null pointer becomes a null QString, while "" becomes an empty one that is not null. The
    // customised-rate cases use both, so the two must stay distinct.
    p.rate_type = type ? QString::fromLatin1(type) : QString();
    p.occupancy = occupancy ? QString::fromLatin1(occupancy) : QString();
    p.season = season ? QString::fromLatin1(season) : QString();
    p.room_rate = rt::Decimal::fromString(QString::fromLatin1(rate));
    return p;
}

} // namespace

// The window reads columns by these constants, while the data objects define them by name. Moving
// a column without its constant would make the window read a neighbouring value, and this test is
// where that shows.
TEST(RoomPaneDataObjects, ColumnsStandWhereTheWindowReadsThem) {
    const auto rates = rt::DataObjects::find(QStringLiteral("d_rooms_available_rates"));
    const auto list = rt::DataObjects::find(QStringLiteral("d_rooms_available_list"));
    ASSERT_TRUE(rates && list);
    EXPECT_EQ(list->columnNumber(QStringLiteral("room_number")), RoomsAvailableList::room_number);
    EXPECT_EQ(list->columnNumber(QStringLiteral("location")), RoomsAvailableList::location);
    // The rate columns carry the table name as a prefix, unlike those of the room list; the clicks
    // on the rates pane further down use the same long names.
    const struct {
        const char* column;
        int number;
    } columns[] = {{"room_rate_tb_room_number", RoomsAvailableRates::room_number},
                   {"room_rate_tb_rate_type", RoomsAvailableRates::rate_type},
                   {"room_rate_tb_occupancy_type", RoomsAvailableRates::occupancy_type},
                   {"room_rate_tb_season_name", RoomsAvailableRates::season_name},
                   {"room_rate_tb_room_rate", RoomsAvailableRates::room_rate}};
    for (const auto& c : columns)
        EXPECT_EQ(rates->columnNumber(QString::fromLatin1(c.column)), c.number) << c.column;
}

// --- Opening: the customised-rate test ---------------------------------------------

struct CustomCase {
    const char* name;
    gstr_room_parms parms;
    // The value expected in the window's `ib_custom_parameters` once it has opened.
    bool custom;
};

class RoomSelectCustom : public RoomSelectTest, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(RoomSelectCustom, RateDetailsNotInTheRateTableAreCustomised) {
    // Starts as the opposite of the expected value, so the test fails if the callback never runs.
    bool custom = !GetParam().custom;
    select(GetParam().parms, {{"w_rooms_select", [&custom](rt::Window* w) {
                                   custom = rooms(w)->ib_custom_parameters;
                                   click(w, "cb_close");
                               }}});
    EXPECT_EQ(custom, GetParam().custom);
}

// Room 102 has a Single, One, Summer rate of 90.00. ExactRow repeats it and is not customised;
// OtherRate differs in the price alone, EmptySeason in the season alone, and either is enough. A
// new reservation brings no rate details and does not count as customised.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSelectCustom,
    ::testing::Values(
        CustomCase{"NewReservation", RoomSelectTest::newStay(), false},
        CustomCase{"ExactRow", existingStay("Single", "One", "Summer", "90.00"), false},
        CustomCase{"OtherRate", existingStay("Single", "One", "Summer", "85.00"), true},
        CustomCase{"EmptySeason", existingStay("Single", "One", "", "90.00"), true},
        CustomCase{"NullTexts", existingStay(nullptr, nullptr, nullptr, "90.00"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Opening: the stay shown ------------------------------------------------------------

TEST_F(RoomSelectTest, TimesShowOnTheTwelveHourClock) {
    // 14:05 checks the leading zero after the hour is reduced to 2, 09:05 the morning, and 12:00
    // that noon stays 12 with "pm" and does not turn into 00.
    const struct {
        QTime time;
        const char* shown;
    } cases[] = {{QTime(14, 5), "02:05 pm"}, {QTime(9, 5), "09:05 am"}, {QTime(12, 0), "12:00 pm"}};
    for (const auto& c : cases) {
        gstr_room_parms p = newStay();
        p.check_in_time = c.time;
        p.check_out_time = c.time;
        QString in, out, title;
        QStringList cut;
        select(p, {{"w_rooms_select", [&](rt::Window* w) {
                        in = rt::text(w->control("st_arrival_time"));
                        out = rt::text(w->control("st_departure_time"));
                        title = rt::text(w->control("st_title"));
                        // The whole time on one line of its box, "pm" included.
                        for (const char* name : {"st_arrival_time", "st_departure_time"}) {
                            // A control that is not a label is reported as cut too, so a changed
                            // control type cannot slip through. Otherwise the width of the text in
                            // the label's own font is held against the space inside its margins.
                            auto* box = qobject_cast<QLabel*>(w->control(name));
                            if (!box || QFontMetrics(box->font()).horizontalAdvance(box->text()) >
                                            box->contentsRect().width())
                                cut << QString::fromLatin1(name);
                        }
                        click(w, "cb_close");
                    }}});
        EXPECT_EQ(in, c.shown);
        EXPECT_EQ(out, c.shown);
        EXPECT_EQ(title, "Rooms Available and Vacant");
        EXPECT_TRUE(cut.isEmpty()) << c.shown << " is cut in " << cut.join(", ").toStdString();
    }
}

// --- Closing: what goes back -------------------------------------------------------------

struct CloseCase {
    const char* name;
    // Performs one way of closing on the open window, after room 103 has been clicked.
    std::function<void(rt::Window*)> closeIt;
    // The room expected back: the clicked one, 0 for none, or the one that was passed in.
    qint64 room;
    const char* rate;
};

class RoomSelectClose : public RoomSelectTest, public ::testing::WithParamInterface<CloseCase> {};

// The same choice is made in every case and then the window is closed in a different way, so
// differences in the result come from the closing alone. The test also follows `standin` and
// `gs_current_window`, which have to change while the window is open and be restored once it has
// closed.
TEST_P(RoomSelectClose, EachWayOfClosingHandsTheStructureBack) {
    bool disabledWhileOpen = false;
    QString nameWhileOpen;
    const gstr_room_parms in = existingStay("Single", "One", "Winter", "80.00");
    const auto back = select(in, {{"w_rooms_select", [&](rt::Window* w) {
                                       disabledWhileOpen = !standin.enabled;
                                       nameWhileOpen = gs_current_window;
                                       // Room 103's first rate: Double, Two, Summer.
                                       clickAt(*rooms(w)->dw_list(), "room_number", 3);
                                       GetParam().closeIt(w);
                                   }}});
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(nameWhileOpen, "w_rooms_select");
    EXPECT_TRUE(standin.enabled);
    EXPECT_EQ(gs_current_window, "w_reservations");
    ASSERT_TRUE(back);
    // Three results are possible: Accept Room and Enter give 103 at 120.00, Exit and Esc give room
    // 0 with the old 80.00, and the control menu leaves the structure as it came, with room 102.
    // Room 0 is thus how the caller learns that the operator backed out.
    EXPECT_EQ(back->room_number, GetParam().room);
    EXPECT_EQ(back->room_rate, rt::Decimal::fromString(QString::fromLatin1(GetParam().rate)));
    EXPECT_EQ(back->reservation_number, 7);
    EXPECT_EQ(back->arrival_date, kDec20);
    EXPECT_FALSE(back->add_flag);
}

// ControlMenu calls Qt's own close by its qualified name, the route that passes neither the Exit
// button nor the Esc key.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSelectClose,
    ::testing::Values(
        CloseCase{"AcceptRoom", [](rt::Window* w) { RoomSelectTest::click(w, "cb_accept"); }, 103,
                  "120.00"},
        CloseCase{"Enter", [](rt::Window* w) { RoomSelectTest::press(w, rt::KeyEnter); }, 103,
                  "120.00"},
        CloseCase{"Exit", [](rt::Window* w) { RoomSelectTest::click(w, "cb_close"); }, 0, "80.00"},
        CloseCase{"Esc", [](rt::Window* w) { RoomSelectTest::press(w, rt::KeyEscape); }, 0,
                  "80.00"},
        CloseCase{"ControlMenu", [](rt::Window* w) { w->QMainWindow::close(); }, 102, "80.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Free rooms and the reservation's own room ------------------------------------------

TEST_F(RoomSelectTest, OwnRoomAndRateAreHighlightedAndTouchingStaysBlock) {
    // Room 101 is left at the very moment this stay begins; 104 overlaps it; 102 is
    // reservation 7's own.
    addStay(8, 101, QDate(2026, 12, 18), QTime(11, 0), kDec20, QTime(14, 0));
    // This booking covers exactly the stay being edited. It does not block the room, because it
    // carries the same reservation number as the parameters.
    addStay(7, 102, kDec20, QTime(14, 0), kDec23, QTime(11, 0));
    // Lies wholly inside the stay, from the 21st to the 22nd, so neither of its ends coincides
    // with one of the stay's.
    addStay(10, 104, QDate(2026, 12, 21), QTime(14, 0), QDate(2026, 12, 22), QTime(11, 0));
    QList<qint64> listed;
    long highlighted = 0, rateRow = 0;
    QString rate2;
    select(existingStay("Single", "One", "Winter", "80.00"),
           {{"w_rooms_select", [&](rt::Window* w) {
                 listed = roomsListed(*rooms(w));
                 highlighted = selectedRow(*rooms(w)->dw_list());
                 rateRow = rooms(w)->il_rates_rownum;
                 rate2 = rooms(w)->id_room_rate2.toString();
                 click(w, "cb_close");
             }}});
    // Room 101 is missing although its guest leaves at 14:00 on the 20th, just as this stay
    // begins: equal moments count as occupied. Room 105 is listed although it has no rates, since
    // the list asks about bookings only.
    EXPECT_EQ(listed, (QList<qint64>{102, 103, 105}));
    // A row number, not a room: with 101 gone, the reservation's own room 102 is the first row.
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(rateRow, 3); // Double, then Single Summer, then Single Winter
    EXPECT_EQ(rate2, "80.00");
}

TEST_F(RoomSelectTest, ANewReservationStartsOnTheLowestFreeRoomWithNoRateChosen) {
    addStay(8, 101, kDec20, QTime(14, 0), kDec23, QTime(11, 0));
    // Announced before the window opens, because the message is raised inside `select`, by the
    // Accept Room click that has no rate to hand back.
    messages.expect("SELECT RATE");
    // The row starts at -1 because 0 is the expected answer; a callback that never ran would
    // otherwise look like a pass.
    long highlighted = 0, rateRow = -1;
    qint64 shown = 0;
    const auto back = select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                                              highlighted = selectedRow(*rooms(w)->dw_list());
                                              shown = rooms(w)->il_room_number;
                                              rateRow = rooms(w)->il_rates_rownum;
                                              click(w, "cb_accept");
                                              // The refused Accept Room must leave the window
                                              // open. The Exit click that follows is what ends
                                              // `select`, and hence room 0 comes back.
                                              EXPECT_TRUE(w->isOpen());
                                              click(w, "cb_close");
                                          }}});
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(shown, 102);
    EXPECT_EQ(rateRow, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->room_number, 0);
    EXPECT_EQ(messages.pending(), 0);
}

// Each room is booked from the 1st to the 31st, which covers the standard stay. The room number
// doubles as the reservation number, which keeps the five bookings distinct.
TEST_F(RoomSelectTest, EveryRoomBookedSaysSoTwiceAndAcceptDoesNothing) {
    for (qint64 room : {101, 102, 103, 104, 105})
        addStay(room, room, QDate(2026, 12, 1), QTime(14, 0), QDate(2026, 12, 31), QTime(11, 0));
    messages.expect("RETRIEVE");
    messages.expect("SEARCH");
    // Starts as true so that the later check for false proves the callback looked at the notice.
    bool noticeShown = true;
    select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                            noticeShown = w->control("st_message")->isVisible();
                            click(w, "cb_accept");
                            EXPECT_TRUE(w->isOpen());
                            click(w, "cb_close");
                        }}});
    EXPECT_FALSE(noticeShown);
    // The log holds exactly these two, in this order, so Accept Room added nothing on an empty
    // list. With rooms listed and no rate chosen, the same button answers with SELECT RATE.
    EXPECT_EQ(messages.log(),
              (QStringList{"RETRIEVE: No Data Available", "SEARCH: No Rows Available"}));
}

// An own room that another booking holds during the stay is not free: its rates show,
// but Accept Room does not hand it back.
TEST_F(RoomSelectTest, AnOwnRoomThatIsNotListedCannotBeAccepted) {
    // The stored stay ends on the 23rd. A case may pass a later departure, as when the operator
    // has changed the date but not yet saved it.
    addStay(7, 102, kDec20, QTime(14, 0), kDec23, QTime(11, 0));
    // The other booking runs from the 22nd to the 25th, so it overlaps both the stored stay to the
    // 23rd and the extended one to the 24th. Extending alone to the 24th meets just reservation
    // 7's own booking and keeps the room in the list.
    const struct {
        const char* name;
        QDate departure;
        bool otherBooking;
        bool listed;
    } cases[] = {{"ExtendedAlone", QDate(2026, 12, 24), false, true},
                 {"OverlappedByAnother", kDec23, true, false},
                 {"ExtendedIntoAnother", QDate(2026, 12, 24), true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the booking of the previous pass; without this the cases would depend on their
        // order.
        run(QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = 9"));
        if (c.otherBooking)
            addStay(9, 102, QDate(2026, 12, 22), QTime(14, 0), QDate(2026, 12, 25), QTime(11, 0));
        gstr_room_parms p = existingStay("Single", "One", "Winter", "80.00");
        p.departure_date = c.departure;
        // The message comes even though a rate row is chosen by then: what is refused is handing
        // back a room that is not in the list.
        if (!c.listed)
            messages.expect("SELECT RATE");
        long rateRow = 0;
        QList<qint64> listed;
        const auto back = select(p, {{"w_rooms_select", [&](rt::Window* w) {
                                          listed = roomsListed(*rooms(w));
                                          rateRow = rooms(w)->il_rates_rownum;
                                          click(w, "cb_accept");
                                          // When the room is listed, Accept Room has already
                                          // closed the window, and a further click must not be
                                          // sent to it.
                                          if (w->isOpen())
                                              click(w, "cb_close");
                                      }}});
        EXPECT_EQ(listed.contains(102), c.listed);
        // Not listed: the first rate of the shown room, chosen as the panes filled.
        EXPECT_EQ(rateRow, c.listed ? 3 : 1);
        ASSERT_TRUE(back);
        // Accepted, the own room comes back; refused, the window was left through Exit, which
        // gives 0.
        EXPECT_EQ(back->room_number, c.listed ? 102 : 0);
        EXPECT_EQ(messages.pending(), 0);
    }
}

// --- Moving through the rooms --------------------------------------------------------------

TEST_F(RoomSelectTest, AClickRetrievesTheRatesOnceAndChoosesTheFirst) {
    int retrievals = 0;
    long rateRow = 0;
    QString type2;
    select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                            rt::DataWindow& rates = *rooms(w)->dw_rates();
                            // Hooked in after the window has opened, so the retrieval done while
                            // opening is not counted and the total belongs to the click alone.
                            rates.retrieveend = [&retrievals](long) {
                                ++retrievals;
                            };
                            clickAt(*rooms(w)->dw_list(), "room_number", 3);
                            rateRow = rooms(w)->il_rates_rownum;
                            type2 = rooms(w)->is_rate_type2;
                            EXPECT_EQ(rooms(w)->il_room_number, 103);
                            EXPECT_EQ(selectedRow(*rooms(w)->dw_list()), 3);
                            EXPECT_EQ(selectedRow(rates), 1);
                            // The counter is taken off before Exit, so nothing that happens during
                            // closing can add to it.
                            rates.retrieveend = nullptr;
                            click(w, "cb_close");
                        }}});
    // A click both moves the row and is a click, so a window that retrieved on either event would
    // arrive at 2 here.
    EXPECT_EQ(retrievals, 1);
    EXPECT_EQ(rateRow, 1);
    EXPECT_EQ(type2, "Double");
}

TEST_F(RoomSelectTest, ARoomWithoutRatesShowsTheNoticeAndLeavesNoRateChosen) {
    messages.expect("SELECT RATE");
    select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                            w_rooms_select* r = rooms(w);
                            // Chooses a rate other than the first, so that the 0 expected after
                            // moving to room 105 is a real reset and not a value left from
                            // opening.
                            clickAt(*r->dw_rates(), "room_rate_tb_room_rate", 2);
                            EXPECT_EQ(r->il_rates_rownum, 2);
                            clickAt(*r->dw_list(), "room_number", 5);
                            EXPECT_TRUE(w->control("st_message")->isVisible());
                            EXPECT_EQ(rt::text(w->control("st_message")),
                                      "No Rates have been entered for Room 105");
                            EXPECT_EQ(r->dw_rates()->rowcount(), 0);
                            EXPECT_EQ(r->il_rates_rownum, 0);
                            // With no rate row chosen this raises the SELECT RATE message and the
                            // window stays open, so the callback can go on to another room.
                            click(w, "cb_accept");
                            EXPECT_TRUE(w->isOpen());
                            // Room 101 has rates, so moving there has to take the notice away
                            // again; it must not outlive the room it speaks of.
                            clickAt(*r->dw_list(), "room_number", 1);
                            EXPECT_FALSE(w->control("st_message")->isVisible());
                            click(w, "cb_close");
                        }}});
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(RoomSelectTest, HeadingClicksSortAscendingThenDescendingWhicheverHeading) {
    QList<QList<qint64>> orders;
    QStringList borders;
    select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                            rt::DataWindow& list = *rooms(w)->dw_list();
                            // The direction alternates with every click and does not belong to a
                            // heading. The first click sorts by room number ascending, the second
                            // by location descending although that heading was not used before,
                            // and the third by room number ascending again.
                            for (const char* h : {"room_number_t", "location_t", "room_number_t"}) {
                                clickAt(list, QString::fromLatin1(h), 0);
                                orders << roomsListed(*rooms(w));
                                // Joins the two border codes, room number first. The heading just
                                // clicked has 5 and the other 6, so "56" means that the room
                                // number was clicked last and "65" the location.
                                borders << list.describe("room_number_t.border").trimmed() +
                                               list.describe("location_t.border").trimmed();
                            }
                            // Row 0 means that sorting leaves no room chosen, so a row number from
                            // the old order is not applied to the new one.
                            EXPECT_EQ(rooms(w)->il_list_rownum, 0);
                            EXPECT_EQ(rooms(w)->istr_sort.is_sort, "room_number A");
                            click(w, "cb_close");
                        }}});
    // Locations: Garden, Harbour, Tower, Attic, Cellar.
    EXPECT_EQ(orders, (QList<QList<qint64>>{{101, 102, 103, 104, 105},
                                            {103, 102, 101, 105, 104},
                                            {101, 102, 103, 104, 105}}));
    EXPECT_EQ(borders, (QStringList{"56", "65", "56"}));
}

TEST_F(RoomSelectTest, ADoubleClickSwitchesBothListsBetweenNormalAndTall) {
    // The heights are the unscaled 1032 and 1688 times the factor, rounded to the nearest unit:
    // 1032 x 1.28 is 1320.96 and gives 1321, while 1688 x 0.80 is 1350.4 and gives 1350.
    const struct {
        const char* factor;
        int normal;
        int tall;
    } cases[] = {{"1.00", 1032, 1688}, {"1.28", 1321, 2161}, {"0.80", 826, 1350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        // Has to be set before `select`, since the first heights checked are those the window has
        // just after opening.
        gd_resize_factor = rt::Decimal::fromString(QString::fromLatin1(c.factor));
        select(newStay(), {{"w_rooms_select", [&](rt::Window* w) {
                                w_rooms_select* r = rooms(w);
                                const auto heights = [r] {
                                    return std::pair(rt::unitGeometry(r->dw_list()).height,
                                                     rt::unitGeometry(r->dw_rates()).height);
                                };
                                EXPECT_EQ(heights(), std::pair(c.normal, c.normal));
                                // The rates pane makes both lists tall and the room list brings
                                // both back, so either one switches the pair. The row passed does
                                // not matter: 0 works here and 2 below.
                                r->dw_rates()->doubleclicked(0, QString());
                                EXPECT_EQ(heights(), std::pair(c.tall, c.tall));
                                for (const char* hidden : {"dw_detail", "st_accept",
                                                           "st_doubleclick", "st_arrival_time"})
                                    EXPECT_FALSE(w->control(hidden)->isVisible()) << hidden;
                                // Not hidden with the others; the tall rates list simply lies over
                                // it, which the next test checks.
                                EXPECT_TRUE(w->control("st_departure_time")->isVisible());
                                r->dw_list()->doubleclicked(2, QString());
                                EXPECT_EQ(heights(), std::pair(c.normal, c.normal));
                                EXPECT_TRUE(w->control("dw_detail")->isVisible());
                                click(w, "cb_close");
                            }}});
    }
}

// What the window shows at a control's middle: the control itself, or what lies over it.
static QWidget* shownAt(rt::Window* w, const char* name) {
    QWidget* c = w->control(QString::fromLatin1(name));
    // The centre is taken in the parent's coordinates, which is what childAt on the parent
    // expects. childAt passes over hidden widgets and gives null where no child lies.
    return c->parentWidget()->childAt(c->geometry().center());
}

// childAt can return an inner widget, such as a list's viewport, so a descendant counts as the
// control itself. Null, for an empty spot, is never within anything.
static bool within(QWidget* shown, QWidget* control) {
    return shown && (shown == control || control->isAncestorOf(shown));
}

// A double-click makes the lists tall: they lie over the stay's dates, times and the colour
// bar below them, and the smaller display shows those again.
TEST_F(RoomSelectTest, TheTallListsLieOverTheControlsBelowThem) {
    select(
        newStay(),
        {{"w_rooms_select", [&](rt::Window* w) {
              w_rooms_select* r = rooms(w);
              // childAt depends on what is really visible and laid out, so the window is shown and
              // its events handled before the first look.
              w->show();
              QApplication::processEvents();
              // The controls are grouped by the list that grows over them: these two lie below the
              // rooms, the next four below the rates.
              const char* underRooms[] = {"st_2", "st_arrival_date"};
              const char* underRates[] = {"st_3", "st_departure_date", "st_departure_time", "uo_1"};
              // Sent to the viewport because that is the part of a scrolling view that receives
              // mouse events. This exercises the whole way from the mouse, where the test above
              // calls the handler directly.
              QTest::mouseDClick(r->dw_rates()->viewport(), Qt::LeftButton, {},
                                 r->dw_rates()->viewport()->rect().center());
              QApplication::processEvents();
              EXPECT_EQ(rt::unitGeometry(r->dw_rates()).height, 1688);
              for (const char* name : underRooms)
                  EXPECT_TRUE(within(shownAt(w, name), r->dw_list())) << name;
              for (const char* name : underRates)
                  EXPECT_TRUE(within(shownAt(w, name), r->dw_rates())) << name;
              QTest::mouseDClick(r->dw_rates()->viewport(), Qt::LeftButton, {},
                                 r->dw_rates()->viewport()->rect().center());
              QApplication::processEvents();
              EXPECT_EQ(rt::unitGeometry(r->dw_rates()).height, 1032);
              for (const char* name : underRates)
                  EXPECT_TRUE(within(shownAt(w, name), w->control(name))) << name;
              click(w, "cb_close");
          }}});
}

TEST_F(RoomSelectTest, RoomSearchMovesToTheRoomAndFacilitiesSearchGivesTheColourKeyBack) {
    QString afterSearch;
    select(newStay(),
           {{"w_rooms_select",
             [&](rt::Window* w) {
                 // The search window opens inside this click, and its own callback below runs to
                 // the end before the click returns. The lines after it therefore see the result
                 // of the search.
                 click(w, "cb_room_search");
                 // The search typed 104; with no bookings stored that is row 4, and its first rate
                 // is chosen just as after a click on the room.
                 EXPECT_EQ(rooms(w)->il_room_number, 104);
                 EXPECT_EQ(selectedRow(*rooms(w)->dw_list()), 4);
                 EXPECT_EQ(rooms(w)->il_rates_rownum, 1);
                 // This search is cancelled by its callback, which must still give the window its
                 // name in `gs_current_window` and its enabled buttons back.
                 click(w, "cb_facilities_search");
                 afterSearch = gs_current_window;
                 for (const char* b : {"cb_room_search", "cb_facilities_search", "cb_calendar"})
                     EXPECT_TRUE(w->control(b)->isEnabled()) << b;
                 click(w, "cb_close");
             }},
            {"w_searchnumber",
             [](rt::Window* w) {
                 // `w` is the search window here, so the buttons of the window behind it are
                 // reached through the registry.
                 for (const char* b : {"cb_room_search", "cb_facilities_search", "cb_calendar"})
                     EXPECT_FALSE(rt::WindowRegistry::instance("w_rooms_select")
                                      ->findChild<QWidget*>(b)
                                      ->isEnabled());
                 w->control<QLineEdit>("sle_number")->setText("104");
                 click(w, "cb_search");
             }},
            {"w_searchrooms", [](rt::Window* w) {
                 RoomSelectTest::click(w, "cb_cancel");
             }}});
    EXPECT_EQ(afterSearch, "w_rooms_select");
}

// --- Accept Room --------------------------------------------------------------------------

struct AcceptCase {
    const char* name;
    gstr_room_parms parms;
    int answer; // 0: no question expected
    // Whether Accept Room ends the window; false just for the answer that cancels. The type and
    // rate below are then not compared.
    bool closes;
    const char* type;
    const char* rate;
};

class RoomSelectAccept : public RoomSelectTest, public ::testing::WithParamInterface<AcceptCase> {};

// The same room and rate are chosen in every case, so the parameters passed in and the answer
// given decide the outcome. Expecting the question only where `answer` is set, and finding none
// pending afterwards, ties it to customised rates.
TEST_P(RoomSelectAccept, TheQuestionDecidesWhichRateDetailsGoBack) {
    const AcceptCase& c = GetParam();
    if (c.answer)
        messages.expect("RATE DETAILS", c.answer);
    bool open = false;
    const auto back =
        select(c.parms, {{"w_rooms_select", [&](rt::Window* w) {
                              // Room 103, Single, One, Winter.
                              clickAt(*rooms(w)->dw_list(), "room_number", 3);
                              clickAt(*rooms(w)->dw_rates(), "room_rate_tb_room_rate", 3);
                              click(w, "cb_accept");
                              // Noted straight after Accept Room, since the Exit click below would
                              // close the window in any case.
                              open = w->isOpen();
                              if (open)
                                  click(w, "cb_close");
                          }}});
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(open, !c.closes);
    ASSERT_TRUE(back);
    // After a cancelled question the test leaves through Exit, so the structure holds room 0 and
    // no rate worth comparing.
    if (!c.closes) {
        EXPECT_EQ(back->room_number, 0);
        return;
    }
    // The room changes to 103 for Yes and for No alike; the answer concerns the rate details
    // alone.
    EXPECT_EQ(back->room_number, 103);
    EXPECT_EQ(back->rate_type, c.type);
    EXPECT_EQ(back->room_rate, rt::Decimal::fromString(QString::fromLatin1(c.rate)));
}

// Room 102's Double, Two, Summer at 120.00 is a row of the rate table, so replacing it asks
// nothing. Weekly at 75.00 is not: answer 1 takes the chosen Single at 80.00, 2 keeps Weekly at
// 75.00 with the new room, and 3 returns to the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomSelectAccept,
    ::testing::Values(
        AcceptCase{"NewNoQuestion", RoomSelectTest::newStay(), 0, true, "Single", "80.00"},
        AcceptCase{"MatchingNoQuestion", existingStay("Double", "Two", "Summer", "120.00"), 0, true,
                   "Single", "80.00"},
        AcceptCase{"CustomYes", existingStay("Weekly", "One", "Summer", "75.00"), 1, true, "Single",
                   "80.00"},
        AcceptCase{"CustomNo", existingStay("Weekly", "One", "Summer", "75.00"), 2, true, "Weekly",
                   "75.00"},
        AcceptCase{"CustomCancel", existingStay("Weekly", "One", "Summer", "75.00"), 3, false, "",
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomSelectTest, ASpecialRateLeftFromAnEarlierSelectionIsDropped) {
    // Set as an earlier selection could have left them. Were the flag still heeded, 55 would come
    // back and not the 90.00 of the second rate of room 101, the room shown first.
    gb_special_rate = true;
    gd_room_rate = rt::Decimal(55);
    const auto back =
        select(newStay(), {{"w_rooms_select", [](rt::Window* w) {
                                clickAt(*rooms(w)->dw_rates(), "room_rate_tb_room_rate", 2);
                                click(w, "cb_accept");
                            }}});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->room_number, 101);
    EXPECT_EQ(back->room_rate, rt::Decimal::fromString("90.00"));
    EXPECT_FALSE(gb_special_rate);
}

TEST_F(RoomSelectTest, HelpAndCalendarStartTheirProgramsAndTheWindowStaysOpen) {
    QStringList started;
    // Setting a launcher returns the one in force before, kept here so that it can be put back.
    // Both replacements write to the same list, so the order of the two starts is checked as well.
    const rt::ProgramLauncher launcher =
        rt::setProgramLauncher([&started](const QString& program, const QStringList&) {
            started << QFileInfo(program).fileName();
            return true;
        });
    const rt::DesktopOpener opener = rt::setDesktopOpener([&started](const QUrl& url) {
        started << url.toLocalFile();
        return true;
    });
    select(newStay(), {{"w_rooms_select", [](rt::Window* w) {
                            click(w, "cb_help");
                            click(w, "cb_calendar");
                            EXPECT_TRUE(w->isOpen());
                            click(w, "cb_close");
                        }}});
    // Must happen before the test ends: the replacements refer to the local `started` and would
    // dangle if a later test used them.
    rt::setProgramLauncher(launcher);
    rt::setDesktopOpener(opener);
    QStringList expected;
    // Help opens its file only where that exists, so the expected list is one entry shorter on a
    // machine without it.
    if (QFile::exists(f_help_file()))
        expected << f_help_file();
    expected << QStringLiteral("lodvane-calendar");
    EXPECT_EQ(started, expected);
}

namespace {

// The controls Tab reaches from `start`, by name, in the order reached, once each.
QStringList tabCycle(QWidget* start, const QStringList& named, int presses = 40) {
    // The window must be active before this is called, or there may be no focus widget for the key
    // presses to go to.
    start->setFocus();
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The focus can rest on an inner part of a control, so the search climbs through the
        // parents and stops at the first one whose name was asked for. Stops at unnamed controls
        // are passed over.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (named.contains(w->objectName())) {
                // With 40 presses the focus may come round more than once; keeping the first visit
                // alone preserves the order.
                if (!reached.contains(w->objectName()))
                    reached << w->objectName();
                break;
            }
    }
    return reached;
}

} // namespace

// Tab runs through the panes and the buttons in their order; Alt with the underlined
// letter presses Help, Calendar and Exit.
TEST_F(RoomSelectTest, TabAndTheAccessKeysReachTheButtons) {
    LaunchRecorder recorder;
    bool closedByAltX = false;
    select(newStay(),
           {{"w_rooms_select", [&](rt::Window* w) {
                 activate(w);
                 const QStringList buttons = {"cb_room_search", "cb_facilities_search",
                                              "cb_accept",      "cb_calendar",
                                              "cb_help",        "cb_close"};
                 const QStringList reached = tabCycle(rooms(w)->dw_list(), buttons);
                 // Compares the order as well as the names, so the list above has to follow the
                 // tab order and not the layout.
                 EXPECT_EQ(reached, buttons);
                 for (const char* name : {"cb_calendar", "cb_help", "cb_close"})
                     EXPECT_TRUE(rt::text(w->control(name)).contains('&')) << name;
                 // An access key clicks its button the way a click looks: a moment later.
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
                 EXPECT_TRUE(input::waitFor([&recorder] { return !recorder.launched.empty(); }));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                 // Waits for at least two starts; the exact comparison after it then catches a key
                 // that started its program twice.
                 EXPECT_TRUE(input::waitFor([&recorder] { return recorder.launched.size() >= 2; }));
                 EXPECT_EQ(recorder.launched.size(), 2)
                     << recorder.launched.join(' ').toStdString();
                 // Alt+X takes the place of the usual Exit click, and `w` must not be touched
                 // after it.
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
                 // Closed, the window is gone: asked of the open windows, not of it.
                 closedByAltX =
                     input::waitFor([] { return !rt::isOpen(QStringLiteral("w_rooms_select")); });
             }}});
    EXPECT_TRUE(closedByAltX);
}

// The facilities search finds the first free room that has what was ticked, and the
// panes show it.
TEST_F(RoomSelectTest, TheFacilitiesSearchShowsTheRoomFound) {
    // Rooms 103 and 104 both get a TV but just 103 a shower, so a search that looked at the TV
    // alone could not be told from a right one by room 104, while 103 satisfies both.
    run(QStringLiteral("UPDATE rooms_tb SET tv = 'Y' WHERE room_number IN (103, 104)"));
    run(QStringLiteral("UPDATE rooms_tb SET bath_or_shower = 'Shower' WHERE room_number = 103"));
    qint64 shown = 0;
    long ratesShown = 0;
    select(newStay(),
           {{"w_rooms_select",
             [&](rt::Window* w) {
                 activate(w);
                 // The search window's callback runs within this click, so the room and its rates
                 // can be read directly afterwards.
                 QTest::mouseClick(w->control<QAbstractButton>("cb_facilities_search"),
                                   Qt::LeftButton);
                 shown = rooms(w)->il_room_number;
                 ratesShown = rooms(w)->dw_rates()->rowcount();
                 EXPECT_EQ(selectedRow(*rooms(w)->dw_list()), 3);
                 EXPECT_EQ(gs_current_window, "w_rooms_select");
                 click(w, "cb_close");
             }},
            {"w_searchrooms", [](rt::Window* w) {
                 // A shower instead of a bath; phone, TV and a single bed as offered.
                 QTest::mouseClick(w->control<QAbstractButton>("cbx_6"), Qt::LeftButton);
                 // A click toggles the box, so it is clicked only when ticked; an unconditional
                 // click could switch it on.
                 if (rt::isChecked(w->control("cbx_5")))
                     QTest::mouseClick(w->control<QAbstractButton>("cbx_5"), Qt::LeftButton);
                 QTest::mouseClick(w->control<QAbstractButton>("cb_search"), Qt::LeftButton);
             }}});
    EXPECT_EQ(shown, 103);
    // All three rates of room 103 are there, which shows that the search also refilled the rates
    // pane and did not merely move the row.
    EXPECT_EQ(ratesShown, 3);
}
