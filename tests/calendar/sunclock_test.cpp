/*
 * Runs the sun clock window through the month window's commands, from opening to closing, with the
 * program's clock held at a known instant. The expected picture is computed beside it with
 * SunPositionAt and ShadeMap, so this checks that the window uses the right time and map, while
 * the arithmetic has its own tests.
 */
#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/sunclockwindow.h"
#include "calendar/sunmath.h"
#include "calendartest.h"

#include <QCoreApplication>
#include <QEvent>

class SunClockWindows : public CalendarTest {
protected:
    void TearDown() override {
        CloseSunClockIfOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CalendarTest::TearDown();
    }
};

TEST_F(SunClockWindows, TheCommandOpensOneWindowShadedForTheClocksInstant) {
    gCalendar.CenterDialogs = false;
    // Far outside the screen, to show that a stored place is pulled back into view: (954, 698) is
    // 70 pixels in from the right and bottom edges of a 1024 by 768 screen.
    settings->Places[PlaceSunClock].Left = 5000;
    settings->Places[PlaceSunClock].Top = 5000;
    const QDateTime at(QDate(2000, 6, 21), QTime(12, 0), Qt::UTC);
    // The clock is set in local time, but the conversion keeps the instant, so the seconds used
    // for the expected shading agree in any time zone.
    fixClock(at.toLocalTime());
    MonthWindow window(*settings);
    window.DispatchCommand(CmdSunClock);
    SunClockWindow* clock = SunClockIfOpen();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->windowTitle(), "Sun Clock");
    EXPECT_EQ(clock->geometry().topLeft(), QPoint(954, 698));
    EXPECT_FALSE(clock->windowFlags() & Qt::WindowStaysOnTopHint);
    window.DispatchCommand(CmdSunClock);
    EXPECT_EQ(SunClockIfOpen(), clock) << "no second window";

    QImage expected = SunClockWindow::WorldMap();
    EXPECT_EQ(clock->picture(), expected) << "the plain map until the first paint";
    // grab() makes the window paint, and the shading is done then. The plain map must therefore be
    // compared before this line and the shaded one after it.
    const QPixmap shown = clock->grab();
    ShadeMap(expected, SunPositionAt(at.toSecsSinceEpoch()));
    EXPECT_FALSE(clock->recomputePending());
    EXPECT_EQ(clock->picture(), expected);
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32).pixel(0, 100),
              expected.pixel(0, 100));
    // Night over the Pacific at noon UTC: darker than the plain map there.
    EXPECT_LT(qRed(clock->picture().pixel(0, 100)), qRed(SunClockWindow::WorldMap().pixel(0, 100)));

    // The command reaches the clock that is already open, not just windows opened later.
    window.DispatchCommand(CmdTopMost);
    EXPECT_TRUE(clock->windowFlags() & Qt::WindowStaysOnTopHint);
    CloseSunClockIfOpen();
    EXPECT_NE(settings->Places[PlaceSunClock].Left, 5000) << "its place is kept on closing";
}
