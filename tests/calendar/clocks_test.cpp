/*
 * Checks the world clocks from their arithmetic up to the window itself. The parameterised tables
 * come first and pin the plain functions: a city's local time and weekday, the hour hand's angle,
 * points on a face and the position a window opens at. The fixture tests then build the real
 * window, either through the month window's command or directly, and look at its place,
 * stay-on-top flag, repainting and room for text. The window opened by the command is one shared
 * instance that outlives the call, so the fixture closes it and runs pending deletions after each
 * test.
 */
#include "calendar/clockmath.h"
#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/worldclockswindow.h"
#include "calendartest.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

namespace {
QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}
} // namespace

// One city, one UTC instant and the expected texts. In the city's initialiser the numbers after
// the name are offset hours, offset minutes, 1 for east or 0 for west, and 1 for daylight time,
// which adds an hour. New York's 5, 0, 0, 1 turns 03:30 into 03:30 - 5 h + 1 h = 23:30 on the day
// before.
struct CityCase {
    const char* name;
    WorldClockCity city;
    QDateTime utc;
    bool seconds;
    QString text;
    QString weekday;
};
class CityTimes : public ::testing::TestWithParam<CityCase> {};

TEST_P(CityTimes, GiveTheCitysTimeAndWeekday) {
    const CityCase& c = GetParam();
    const CityTime t = CityLocalTime(c.city, c.utc);
    // A second of -1 leaves the seconds out of the text, so a row without them expects "12:05 AM".
    EXPECT_EQ(ClockTimeText(t, c.seconds ? t.second : -1), c.text);
    EXPECT_EQ(ClockWeekdayName(t.weekday), c.weekday);
}

// The rows sit on the edges: the hour after midnight and after noon, both written as 12, and the
// last second of a day. New York also crosses a year's end, so Saturday 1 January 2000 becomes
// Friday. St. John's shows that the minutes take the same sign as the hours: 12:00 less 3 h 30 min
// is 08:30, while adding the minutes would give 09:30. The closing lambda supplies the test names,
// which googletest needs unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Calendar, CityTimes,
                         ::testing::Values(CityCase{"fiveAfterMidnight",
                                                    {"London", 0, 0, 1, 0},
                                                    Utc(2026, 12, 14, 0, 5),
                                                    false,
                                                    "12:05 AM",
                                                    "Monday"},
                                           CityCase{"fiveAfterNoon",
                                                    {"London", 0, 0, 1, 0},
                                                    Utc(2026, 12, 14, 12, 5),
                                                    false,
                                                    "12:05 PM",
                                                    "Monday"},
                                           CityCase{"lastSecondOfTheDay",
                                                    {"London", 0, 0, 0, 0},
                                                    Utc(2026, 12, 14, 23, 59, 59),
                                                    true,
                                                    "11:59:59 PM",
                                                    "Monday"},
                                           CityCase{"westWithDstIsThePreviousDay",
                                                    {"New York", 5, 0, 0, 1},
                                                    Utc(2000, 1, 1, 3, 30),
                                                    false,
                                                    "11:30 PM",
                                                    "Friday"},
                                           CityCase{"eastWithHalfHour",
                                                    {"Delhi", 5, 30, 1, 0},
                                                    Utc(2026, 12, 14, 12, 0),
                                                    false,
                                                    "05:30 PM",
                                                    "Monday"},
                                           CityCase{"westZeroWithDstIsAnHourLater",
                                                    {"Reykjavik", 0, 0, 0, 1},
                                                    Utc(2026, 12, 14, 12, 0),
                                                    false,
                                                    "01:00 PM",
                                                    "Monday"},
                                           CityCase{"eastOneWithDstIsTwoHoursLater",
                                                    {"Paris", 1, 0, 1, 1},
                                                    Utc(2026, 12, 14, 12, 0),
                                                    false,
                                                    "02:00 PM",
                                                    "Monday"},
                                           CityCase{"westMinutesCountWest",
                                                    {"St. John's", 3, 30, 0, 0},
                                                    Utc(2026, 12, 14, 12, 0),
                                                    false,
                                                    "08:30 AM",
                                                    "Monday"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    int hour, minute, angle;
};
class HourHands : public ::testing::TestWithParam<AngleCase> {};

TEST_P(HourHands, PointBetweenTheHoursByTheMinutes) {
    const AngleCase& c = GetParam();
    EXPECT_EQ(HourHandAngle(c.hour, c.minute), c.angle);
}

// The hand moves 30 degrees an hour plus half a degree a minute, with the half cut off: 12:59
// gives 360 + 29 = 389 and 6:01 stays at 180. Twelve counts as 360 and is not folded back to 0, so
// callers must accept angles above a full turn.
INSTANTIATE_TEST_SUITE_P(Calendar, HourHands,
                         ::testing::Values(AngleCase{"halfPastThree", 3, 30, 105},
                                           AngleCase{"oneMinuteToOne", 12, 59, 389},
                                           AngleCase{"twelveSharp", 12, 0, 360},
                                           AngleCase{"sixOhOne", 6, 1, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero degrees points straight up and angles grow clockwise. Since y grows downward on the screen,
// a length of 36 at 0 degrees takes y from 62 to 26.
TEST(ClockFace, HandsAndTicksCutTowardTheCentre) {
    const QPoint centre(57, 62);
    EXPECT_EQ(ClockPoint(centre, 0, 36), QPoint(57, 26));
    // The single-precision pi puts 90 degrees a hair past the quarter: 30.99... cuts to 30.
    EXPECT_EQ(ClockPoint(centre, 90, 31), QPoint(87, 62));
    // 105 degrees at 17.5: x 16.9 and y -4.5 cut toward zero.
    EXPECT_EQ(ClockPoint(centre, 105, 17.5), QPoint(73, 66));
    // The factor is the single-precision pi divided by 180. A double-precision pi differs from the
    // eighth significant digit on, far outside what EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), 180 * 0.017453293005625408);
}

struct PositionCase {
    const char* name;
    bool center;
    int left, top;
    QPoint at;
};
class ClockPositions : public ::testing::TestWithParam<PositionCase> {};

// A saved place beyond the screen is pulled back so that 70 pixels remain in each direction: 1024
// - 70 = 954 and 768 - 70 = 698. With center set, the saved place is ignored and the window opens
// at (150, 75).
TEST_P(ClockPositions, StayOnTheScreenOrOpenAtTheFixedPoint) {
    const PositionCase& c = GetParam();
    WindowPlace place;
    place.Left = c.left;
    place.Top = c.top;
    EXPECT_EQ(ClockWindowPosition(place, c.center, QRect(0, 0, 1024, 768)), c.at);
}

INSTANTIATE_TEST_SUITE_P(Calendar, ClockPositions,
                         ::testing::Values(PositionCase{"offScreen", false, 5000, 5000, {954, 698}},
                                           PositionCase{"onScreen", false, 300, 200, {300, 200}},
                                           PositionCase{"notRetained", true, 300, 200, {150, 75}}),
                         [](const auto& info) { return std::string(info.param.name); });

class WorldClocks : public CalendarTest {
protected:
    void TearDown() override {
        CloseWorldClocksIfOpen();
        // Deferred deletions normally wait for an event loop, and none runs here. Sending them by
        // hand destroys a closed window before the base fixture takes down what the window may
        // still use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CalendarTest::TearDown();
    }
};

TEST_F(WorldClocks, TheCommandOpensOneWindowThatFollowsAlwaysOnTopAndKeepsItsPlace) {
    // With centring off the saved place counts, and 5000 lies far enough out to force the pull
    // back onto the screen. The expected (954, 698) assumes a test screen of 1024 by 768.
    gCalendar.CenterDialogs = false;
    settings->Places[PlaceWorldClock].Left = 5000;
    settings->Places[PlaceWorldClock].Top = 5000;
    settings->TopMost = 1;
    MonthWindow window(*settings);
    window.DispatchCommand(CmdWorldClocks);
    WorldClocksWindow* clocks = WorldClocksIfOpen();
    ASSERT_NE(clocks, nullptr);
    EXPECT_EQ(clocks->windowTitle(), "World Clocks");
    EXPECT_EQ(clocks->geometry().topLeft(), QPoint(954, 698));
    EXPECT_TRUE(clocks->windowFlags() & Qt::WindowStaysOnTopHint);
    window.DispatchCommand(CmdWorldClocks);
    EXPECT_EQ(WorldClocksIfOpen(), clocks) << "no second window";

    // The setting started at 1, so this command switches it off. The window already open must lose
    // the flag too, without being opened again.
    window.DispatchCommand(CmdTopMost);
    EXPECT_FALSE(clocks->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(settings->Places[PlaceWorldClock].Show, 0);

    clocks->move(200, 100);
    CloseWorldClocksIfOpen();
    // Compared with the window's geometry and not with 200 and 100, because move() places the
    // frame while geometry() leaves the frame out. The pointer is read after the close, which
    // relies on the window's deletion being deferred.
    EXPECT_EQ(settings->Places[PlaceWorldClock].Left, clocks->geometry().left());
    EXPECT_EQ(settings->Places[PlaceWorldClock].Top, clocks->geometry().top());
    EXPECT_NE(settings->Places[PlaceWorldClock].Left, 5000);
}

TEST_F(WorldClocks, TheTimerRepaintsOnlyWhenTheSecondChanges) {
    // The clock is fixed, so two ticks in a row see the same second however slowly the test runs.
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    WorldClocksWindow clocks(*settings);
    EXPECT_TRUE(clocks.Tick()) << "the first tick always repaints";
    EXPECT_FALSE(clocks.Tick());
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 1)));
    EXPECT_TRUE(clocks.Tick());
    EXPECT_EQ(RefreshWorldClocks(), 0) << "a window not opened by the command is not the one";
}

// Each default city's name, the longest time text and weekday fit across a face.
TEST_F(WorldClocks, TheNamesTimesAndWeekdaysFitAcrossTheirFaces) {
    WorldClocksWindow clocks(*settings);
    const QFontMetrics fm(clocks.font());
    QStringList texts{"12:59:59 PM", "Wednesday"};
    for (const WorldClockCity& city : settings->Cities)
        texts << city.Location;
    // Proves that the default cities were loaded; with an empty list the loop below would measure
    // just the two fixed texts.
    EXPECT_TRUE(texts.contains("San Francisco"));
    for (const QString& text : texts)
        EXPECT_LE(fm.horizontalAdvance(text), WorldClocksWindow::FaceRect(3).width())
            << text.toStdString();
}
