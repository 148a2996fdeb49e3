/*
 * Drives the special rate window through the room selection with typed keys and clicks, and checks
 * what it shows, averages and hands back. The common path is special(): it fills the detail row,
 * gives select() one handler for each of the two windows and presses Special Rate, so the test's
 * own handler works in the second window before control returns to the first. Tests that need
 * another starting point call select() themselves. Expected messages are announced before the step
 * that raises them. Results leave the handlers through captured locals and through globals such as
 * gb_special_rate.
 */
#include "reports/rooms_available_dataobjects.h"
#include "runtime/builtins.h"
#include "tests/reservations/roomselecttest.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

const QDate kDec20(2026, 12, 20);

// Types into a field as the operator does, after emptying it.
void type(rt::Window* w, const QString& field, const QString& text) {
    // The ASSERT leaves only this helper when the field is missing; the calling test carries on
    // with its next statement.
    auto* e = w->control<QLineEdit>(field);
    ASSERT_NE(e, nullptr) << field.toStdString();
    e->setFocus();
    // Selecting everything first lets one Backspace empty the field whatever its length. With an
    // empty text nothing is typed afterwards, so the field stays empty.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Sent key by key, so the field's mask sees each character, as the mask test needs.
    QTest::keyClicks(e, text);
}

} // namespace

class SpecialRateTest : public RoomSelectTest {
public:
    // The room selection for a new reservation of `days` days (room 101 shown, its
    // Double rate current), with the detail row's dates and rate; `drive` works in the
    // special rate window after Special Rate.
    std::optional<gstr_room_parms> special(qint64 days, const Drive& drive,
                                           const Drive& afterwards = {}) {
        setDetail(rt::Decimal(101), kDec20, kDec20.addDays(days), rt::Decimal::fromString("1250"));
        gstr_room_parms p = newStay();
        // A negative number of days would put the departure before the arrival; it is held at the
        // arrival day instead.
        p.departure_date = kDec20.addDays(std::max<qint64>(days, 0));
        return select(p, {{"w_rooms_select",
                           [&](rt::Window* w) {
                               // Makes the first rate row current. Special Rate needs a row with a
                               // room, as ARateRowWithoutARoomIsRefused shows.
                               clickAt(*rooms(w)->dw_rates(), "room_rate_tb_room_rate", 1);
                               click(w, "cb_special_rate");
                               // By now the special rate window has been dealt with, so this
                               // second step sees what it left behind.
                               if (afterwards)
                                   afterwards(w);
                               // The second step may already have closed the window, for instance
                               // through cb_accept.
                               if (w->isOpen())
                                   click(w, "cb_close");
                           }},
                          {"w_special_rate", drive}});
    }
    // Gives null for a window of another class; the tests use the result unchecked, so call it
    // only inside the w_special_rate handler.
    static w_special_rate* rate(rt::Window* w) { return dynamic_cast<w_special_rate*>(w); }
    static QString shown(rt::Window* w, const char* name) { return rt::text(w->control(name)); }
};

TEST_F(SpecialRateTest, OnlyAStayOfMoreThanOneDayOpensTheWindow) {
    const struct {
        const char* name;
        qint64 days;
        bool datesMissing;
        bool opens;
    } cases[] = {{"NoDays", 0, false, false},
                 {"OneDay", 1, false, false},
                 {"TwoDays", 2, false, true},
                 {"DatesMissing", 5, true, false}};
    // Each case fixes the detail row and whether the window opens. One day is refused and two are
    // accepted, which pins the limit from both sides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.opens)
            messages.expect("SPECIAL RATE");
        bool opened = false;
        setDetail(rt::Decimal(101), kDec20, kDec20.addDays(c.days), rt::Decimal(90));
        // Replaces the row just set. The case has five days, enough to open the window, so only
        // the missing dates can cause the refusal.
        if (c.datesMissing)
            setDetail(rt::Decimal(101), QDate(), QDate(), rt::Decimal(90));
        gstr_room_parms p = newStay();
        select(p, {{"w_rooms_select",
                    [&](rt::Window* w) {
                        click(w, "cb_special_rate");
                        // A refusal leaves the operator in the room selection, which is then
                        // closed by hand.
                        EXPECT_TRUE(w->isOpen());
                        click(w, "cb_close");
                    }},
                   {"w_special_rate", [&opened](rt::Window* w) {
                        opened = true;
                        click(w, "cb_cancel");
                    }}});
        // The second handler runs only if the window opens, so the flag tells both outcomes apart.
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(messages.pending(), 0);
    }
}

TEST_F(SpecialRateTest, ARateRowWithoutARoomIsRefused) {
    messages.expect("ROOM NUMBER");
    // Three days would be enough to open the window, so the refusal can come only from the missing
    // room.
    setDetail(rt::Decimal(105), kDec20, kDec20.addDays(3), rt::Decimal(90));
    bool opened = false;
    select(newStay(), {{"w_rooms_select",
                        [&](rt::Window* w) {
                            // Room 105 has no rate row to make current.
                            clickAt(*rooms(w)->dw_list(), "room_number", 5);
                            click(w, "cb_special_rate");
                            // With no current rate row the global room number stays at zero.
                            EXPECT_EQ(gl_room_number, 0);
                            click(w, "cb_close");
                        }},
                       {"w_special_rate", [&opened](rt::Window*) {
                            opened = true;
                        }}});
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(SpecialRateTest, OpensWithTheDetailsRoomRateAndDays) {
    special(5, [](rt::Window* w) {
        EXPECT_EQ(gs_current_window, "w_special_rate");
        // The two trailing blanks belong to the expected text.
        EXPECT_EQ(shown(w, "st_room_number"), "101  ");
        EXPECT_EQ(shown(w, "em_rate_1"), "1,250.00");
        EXPECT_EQ(shown(w, "st_days_total"), "5");
        EXPECT_EQ(rate(w)->il_days_stay, 5);
        click(w, "cb_cancel");
    });
    // Cancel must not leave the flag that announces a special rate to the room selection.
    EXPECT_FALSE(gb_special_rate);
}

// --- Calculate --------------------------------------------------------------------------

struct CalcCase {
    const char* name;
    qint64 stay;
    // Typed on all four lines in every case; an empty string clears the field.
    const char* days[4];
    // An empty string is not the same as nullptr: it clears the rate that the window had filled
    // in.
    const char* rates[4];      // nullptr: left as the window opened it
    const char* message;       // "" when the run completes
    const char* average;       // shown
    const char* ratesAfter[4]; // as typed; emptied where the run empties them
};

class SpecialRateCalculate : public SpecialRateTest,
                             public ::testing::WithParamInterface<CalcCase> {};

TEST_P(SpecialRateCalculate, LinesAreCheckedAndAveragedByTheirDays) {
    const CalcCase& c = GetParam();
    // The message is written as title, colon, text. Only the part before the first colon is
    // announced, such as DAYS STAY ERROR; the whole message is compared at the end.
    if (*c.message)
        messages.expect(QString::fromLatin1(c.message).section(':', 0, 0));
    special(c.stay, [&c](rt::Window* w) {
        for (int i = 0; i < 4; ++i) {
            type(w, QStringLiteral("em_days_%1").arg(i + 1), QString::fromLatin1(c.days[i]));
            if (c.rates[i])
                type(w, QStringLiteral("em_rate_%1").arg(i + 1), QString::fromLatin1(c.rates[i]));
        }
        click(w, "cb_calculate");
        // Stays empty when Calculate stops with a message.
        EXPECT_EQ(shown(w, "st_rate_average"), c.average);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown(w, QStringLiteral("em_rate_%1").arg(i + 1).toLatin1().constData()),
                      c.ratesAfter[i])
                << "line " << i + 1;
        click(w, "cb_cancel");
    });
    // Reading the first log entry needs at least one message, so the ASSERT stops the test before
    // an empty log is read.
    if (*c.message) {
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.log().first(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialRateCalculate,
    ::testing::Values(
        CalcCase{"TwoRatesUnroundedAverage",
                 3,
                 {"2", "1", "", ""},
                 {"100", "90", nullptr, nullptr},
                 "",
                 "96.67",
                 {"100", "90", "", ""}},
        CalcCase{
            "LineOneAsOpened", 3, {"3", "", "", ""}, {}, "", "1,250.00", {"1,250.00", "", "", ""}},
        CalcCase{"OnlyLineThree",
                 3,
                 {"", "", "3", ""},
                 {nullptr, "70", "80", nullptr},
                 "",
                 "80.00",
                 {"", "", "80", ""}},
        CalcCase{"NoDays",
                 3,
                 {"", "", "", ""},
                 {nullptr, "70", "80", nullptr},
                 "DAYS STAY ERROR: No data in Days column.",
                 "",
                 {"1,250.00", "", "", ""}},
        CalcCase{"OneDayShort",
                 3,
                 {"1", "1", "", ""},
                 {nullptr, "70", nullptr, nullptr},
                 "DAYS STAY ERROR: Sum of the Days is not equal to the 3 days\nbetween the "
                 "arrival and departure dates.\n\nYou need to add more days / rates, or "
                 "change\nthe number of days for this rate to 3.",
                 "",
                 {"1,250.00", "70", "", ""}},
        CalcCase{"MissingRatesNameTheFirstLine",
                 4,
                 {"1", "1", "", "2"},
                 {nullptr, "", nullptr, ""},
                 "DATA INPUT: Missing rate in line 2",
                 "",
                 {"1,250.00", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialRateTest, MasksRefuseLettersAndExtraDigits) {
    special(3, [](rt::Window* w) {
        type(w, "em_days_1", "1a23456");
        // The letter is dropped and the sixth digit, 6, finds no room.
        EXPECT_EQ(shown(w, "em_days_1"), "12345");
        type(w, "em_rate_2", "1234567.891");
        // Six whole digits and two decimals are kept. Comparing as a decimal leaves any grouping
        // marks in the shown text out of it.
        EXPECT_EQ(rt::dec(shown(w, "em_rate_2")), rt::Decimal::fromString("123456.89"));
        click(w, "cb_cancel");
    });
}

// Five-digit days add up past a 16-bit whole number.
TEST_F(SpecialRateTest, LongStaysAddUpWithoutWrapping) {
    special(80000, [](rt::Window* w) {
        type(w, "em_days_1", "40000");
        type(w, "em_days_2", "40000");
        type(w, "em_rate_2", "100");
        click(w, "cb_calculate");
        EXPECT_EQ(rate(w)->ii_days_total, 80000);
        EXPECT_EQ(shown(w, "st_rate_average"), "675.00");
        click(w, "cb_cancel");
    });
}

// --- Save, Cancel, Accept ------------------------------------------------------------------

TEST_F(SpecialRateTest, SaveHandsTheAverageToTheRateListAndAcceptHandsItBackOnce) {
    messages.expect("SAVE");
    rt::Decimal average, shownInList;
    const auto back = special(
        3,
        [&average](rt::Window* w) {
            type(w, "em_days_1", "2");
            type(w, "em_rate_1", "100");
            type(w, "em_days_2", "1");
            type(w, "em_rate_2", "90");
            click(w, "cb_calculate");
            // Copied while the window is still open; the comparison comes after it has closed.
            average = rate(w)->id_rate_average;
            // Enter saves here in place of a click on cb_save, and the window closes itself.
            RoomSelectTest::press(w, rt::KeyEnter);
            EXPECT_FALSE(w->isOpen());
        },
        [&shownInList](rt::Window* w) {
            EXPECT_TRUE(gb_special_rate);
            EXPECT_EQ(gs_current_window, "w_rooms_select");
            // The list already carries the new rate before Accept is pressed.
            shownInList = rooms(w)->dw_rates()->getitemdecimal(1, RoomsAvailableRates::room_rate);
            click(w, "cb_accept");
        });
    // 290 / 3 has no end in decimals. The list shows it rounded to 96.67, while Accept returns the
    // unrounded value, so the two must be compared separately.
    EXPECT_EQ(average, rt::Decimal(290) / rt::Decimal(3));
    EXPECT_NE(average, average.round(2));
    EXPECT_EQ(shownInList, average.round(2));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->room_number, 101);
    EXPECT_EQ(back->room_rate, average);
    // Accept uses up the special rate: flag and global rate are reset, so the next selection does
    // not inherit them.
    EXPECT_FALSE(gb_special_rate);
    EXPECT_EQ(gd_room_rate, rt::Decimal(0));
    // A stored rate above 100 that was overwritten by the average of 96.67 would drop out of this
    // count.
    EXPECT_EQ(count(QStringLiteral("room_rate_tb WHERE room_rate > 100")), 4);
}

// Save refuses an average that does not belong to the fields as they stand, and keeps
// the window open with what was typed.
TEST_F(SpecialRateTest, SaveRefusesWithoutACalculateOfTheFieldsAsTheyStand) {
    const struct {
        const char* name;
        std::function<void(rt::Window*)> before;
        const char* days; // line 1 as left for the operator
    } cases[] = {
        {"NoCalculate", [](rt::Window*) {}, ""},
        {"EditedAfterCalculate",
         [](rt::Window* w) {
             type(w, "em_days_1", "3");
             click(w, "cb_calculate");
             type(w, "em_rate_1", "900");
         },
         "3"},
        {"StoppedAtAMissingRate",
         [](rt::Window* w) {
             type(w, "em_days_1", "3");
             click(w, "cb_calculate");
             type(w, "em_days_1", "2");
             type(w, "em_days_2", "1");
             click(w, "cb_calculate");
         },
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is read by its last entry, so each case starts with an empty one.
        messages.clear();
        // Only the missing-rate case raises this message, so it is allowed and not demanded.
        messages.allow("DATA INPUT");
        messages.expect("SAVE");
        bool stayedOpen = false;
        QString days;
        special(3, [&](rt::Window* w) {
            c.before(w);
            click(w, "cb_save");
            // Window state and field are read before Cancel closes the window.
            stayedOpen = w->isOpen();
            days = shown(w, "em_days_1");
            click(w, "cb_cancel");
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(messages.log().last(), "SAVE: Results have not been saved");
        EXPECT_FALSE(gb_special_rate);
        EXPECT_EQ(days, c.days);
    }
}

// Tab goes line by line through the days and rates, then Calculate, Save and Cancel;
// Alt+S saves.
TEST_F(SpecialRateTest, TabGoesLineByLineAndAltSSaves) {
    messages.expect("SAVE");
    QStringList reached;
    bool savedByAltS = false;
    special(3, [&](rt::Window* w) {
        activate(w);
        const QStringList order = {"em_days_1",    "em_rate_1", "em_days_2", "em_rate_2",
                                   "em_days_3",    "em_rate_3", "em_days_4", "em_rate_4",
                                   "cb_calculate", "cb_save",   "cb_cancel", "pb_title"};
        w->control("em_days_1")->setFocus();
        reached << QApplication::focusWidget()->objectName();
        // Thirty presses are more than the twelve listed stops, which leaves room for other
        // widgets in the tab chain. Only the first visit to a listed control is recorded, so going
        // round again does not disturb the order.
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            if (order.contains(name) && !reached.contains(name))
                reached << name;
        }
        EXPECT_EQ(reached, order);
        // Three days match the stay, so Calculate completes and Alt+S has an average to save.
        type(w, "em_days_1", "3");
        type(w, "em_rate_1", "95");
        QTest::mouseClick(w->control<QAbstractButton>("cb_calculate"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // Closed, the window is gone: asked of the open windows, not of it.
        savedByAltS = input::waitFor([] { return !rt::isOpen(QStringLiteral("w_special_rate")); });
    });
    EXPECT_TRUE(savedByAltS);
}
