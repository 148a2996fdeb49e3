#include "functions/help_program.h"
#include "runtime/ui/system.h"
#include "tests/financials/financialstest.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QUrl>

namespace {

using ReportHelp = FinancialsTest;

// Help pressed on a machine with nothing to show it (no browser): a box says that help
// could not be opened and where its file is; with a browser, the help shows and nothing
// is said.
TEST_F(ReportHelp, WithoutABrowserSaysSoAndWhereTheFileIs) {
    bool browser = false;
    QStringList asked;
    const rt::DesktopOpener previous = rt::setDesktopOpener([&](const QUrl& url) {
        asked << url.toLocalFile();
        return browser;
    });
    rt::Window* w = rt::open("w_income");
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    messages.expect("HELP");
    EXPECT_TRUE(input::click(w->control("pb_help")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Help could not be opened: no program to show it was "
                                        "found.\n\nThe help file is:\n" +
                                            f_help_file());
    browser = true;
    messages.clear();
    EXPECT_TRUE(input::click(w->control("pb_help")));
    EXPECT_TRUE(messages.shown().empty());
    rt::setDesktopOpener(previous);
    EXPECT_EQ(asked, QStringList({f_help_file(), f_help_file()}));
}

} // namespace
