/*
 * Opens each setup window by name, presses its Help button and checks that the manual is handed to
 * the desktop and that the keyboard focus ends on the window's list. A replacement desktop opener
 * records the path, so no viewer starts during the run.
 */
#include "controls/w_rate_parameters.h"
#include "controls/w_rooms.h"
#include "runtime/ui/system.h"
#include "tests/controls/controlstest.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

namespace {

struct HelpCase {
    const char* window;
    const char* parameter;
    const char* focused; // the control that has the focus afterwards
};

class SetupHelp : public ControlsTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(SetupHelp, HelpShowsTheManualAndFocusesTheList) {
    const HelpCase& c = GetParam();
    QStringList opened;
    const rt::DesktopOpener previous = rt::setDesktopOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    rt::Window* w = rt::open(QString::fromUtf8(c.window), QString::fromUtf8(c.parameter));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    // Focus starts on Close, so finding it on the list at the end proves that Help moved it.
    w->control("cb_close")->setFocus();
    press(w, "cb_help");
    rt::setDesktopOpener(previous);
    // The manual may be absent where the tests run. Then nothing is opened, yet the focus still
    // moves and no message appears.
    EXPECT_EQ(opened, QFile::exists(f_help_file()) ? QStringList{f_help_file()} : QStringList{});
    EXPECT_TRUE(w->control(c.focused)->hasFocus());
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, SetupHelp,
                         ::testing::Values(HelpCase{"w_credit_card", "", "dw_datawindow"},
                                           HelpCase{"w_discounts", "", "dw_datawindow"},
                                           HelpCase{"w_service", "", "dw_datawindow"},
                                           HelpCase{"w_rate_parameters", "", "dw_rate_type"},
                                           HelpCase{"w_room_rates", "Setup Normal Call",
                                                    "dw_datawindow"},
                                           HelpCase{"w_rooms", "", "dw_list"}),
                         [](const auto& info) { return std::string(info.param.window); });

} // namespace
