/*
 * Checks the splash window's place, its single instance, the ways it closes, and the picture size
 * lookup behind it. ShowSplash opens the window and SplashWindow gives access to it, turning null
 * once it has closed. That state is shared by the whole program, so the fixture closes the window
 * after each test and the next one starts without any.
 */
#include "calendar/optionssheet.h"
#include "calendar/util/splash.h"
#include "calendartest.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

class Splash : public CalendarTest {
protected:
    void TearDown() override {
        CloseSplash();
        // No event loop runs between tests, so widgets waiting for deferred deletion are freed by
        // hand here, while the base fixture is still set up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CalendarTest::TearDown();
    }
};

TEST_F(Splash, StandsCentredAtItsPicturesSizeAndOpensOnce) {
    ASSERT_EQ(RegisterSplashClass(), 1);
    ASSERT_EQ(ShowSplash(), 1);
    SplashBox* first = SplashWindow();
    ASSERT_NE(first, nullptr);
    // The middle of a 1024 by 768 screen: (1024 - 470) / 2 = 277 and (768 - 180) / 2 = 294.
    EXPECT_EQ(first->geometry(), QRect(277, 294, 470, 180));
    EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ShowSplash(), 1);
    EXPECT_EQ(SplashWindow(), first) << "About twice: the one window";
    const QImage shown = first->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(470, 180));
    EXPECT_NE(shown.pixel(10, 10), shown.pixel(80, 90)) << "the picture is drawn";
}

TEST_F(Splash, APictureLargerThanTheScreenStartsAtItsEdge) {
    // Centring would put the window at (400 - 470) / 2 = -35 and (150 - 180) / 2 = -15; both are
    // held at 0 so that its top left corner stays visible.
    gCalendar.ScreenRect = QRect(0, 0, 400, 150);
    ASSERT_EQ(ShowSplash(), 1);
    EXPECT_EQ(SplashWindow()->pos(), QPoint(0, 0));
}

struct CloseCase {
    const char* name;
    std::function<void(QWidget*)> act;
    bool closes;
};
class SplashCloses : public Splash, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SplashCloses, OnALeftClickOrAKey) {
    ASSERT_EQ(ShowSplash(), 1);
    GetParam().act(SplashWindow());
    EXPECT_EQ(SplashWindow() == nullptr, GetParam().closes);
}

// The right button and a key pressed with Alt leave the window standing, so a handler that took
// every click or key would fail here.
INSTANTIATE_TEST_SUITE_P(
    Calendar, SplashCloses,
    ::testing::Values(
        CloseCase{"leftClick", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }, true},
        CloseCase{"rightClick", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); }, false},
        CloseCase{"key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, true},
        CloseCase{"altKey", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F, Qt::AltModifier); },
                  false},
        CloseCase{"closeRequest", [](QWidget* w) { w->close(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splash, OpeningTheOptionsSheetClosesIt) {
    ASSERT_EQ(ShowSplash(), 1);
    // Starts as true so that the test fails if the timer's action never runs.
    bool splashDuringSheet = true;
    QTimer::singleShot(0, [&splashDuringSheet] {
        splashDuringSheet = SplashWindow() != nullptr;
        // The sheet has to be dismissed from here, since OpenOptionsSheet below returns only after
        // that.
        if (QWidget* sheet = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(sheet)->reject();
    });
    OpenOptionsSheet(nullptr, *settings, OptionsSheet::SettingsPage);
    EXPECT_FALSE(splashDuringSheet);
}

TEST_F(Splash, AnUnknownPictureIsReported) {
    QRect r(1, 2, 3, 4);
    messages.expect("Error");
    EXPECT_EQ(PicSize(4242, r), 0);
    // On failure the caller's rectangle keeps its values; on success, as below, it is replaced by
    // one at the origin with the picture's size.
    EXPECT_EQ(r, QRect(1, 2, 3, 4));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("PicSize(LoadBitmap)\n\nError detected"))
        << messages.shown()[0].text.toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains("(ID:4242)"));
    QRect title;
    EXPECT_EQ(PicSize(1000, title), 1);
    EXPECT_EQ(title, QRect(0, 0, 470, 180));
}
