#include "tests/reports/occupancytest.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

class EscCloses : public OccupancyTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Esc as a person presses it: to the control that has the keyboard, else to the window.
    static void pressEsc(rt::Window* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(rt::text(w->control("st_keys")).contains("Esc"));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == w ? focused : w, Qt::Key_Escape);
        flush();
    }
};

// Every report whose key hint names Esc: Esc pressed as the report opens closes it, as Exit
// does.
TEST_P(EscCloses, TheReportWhoseKeyHintNamesIt) {
    const QString name = QString::fromLatin1(GetParam());
    if (name == QLatin1String("w_rooms_available")) {
        bool open = true;
        openResponse(GetParam(), [&open](rt::Window* w) {
            // A window that Esc closed may be gone once the events have run.
            const QPointer<rt::Window> shown(w);
            pressEsc(w);
            open = shown && shown->isOpen();
            if (open)
                rt::close(w);
        });
        EXPECT_FALSE(open);
        return;
    }
    rt::Window* w = rt::open(name);
    ASSERT_NE(w, nullptr);
    pressEsc(w);
    EXPECT_EQ(rt::WindowRegistry::instance(name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reports, EscCloses,
                         ::testing::Values("w_bookings", "w_checkout", "w_guest_list",
                                           "w_booking_source", "w_rooms_available",
                                           "w_housekeeping"),
                         [](const auto& i) { return std::string(i.param); });

} // namespace
