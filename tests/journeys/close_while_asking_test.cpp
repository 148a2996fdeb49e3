// The window manager's close (the close box, Alt+F4) right behind a click whose handler asks a
// question or opens a dialog, in every kind of window that waits so, on a real X display under
// openbox: the close is refused as the box would refuse it, the question comes and its answer
// is acted on as given, the window is still there, and it closes when asked again once the
// handler has returned. The close comes while the program has no turn (its process stopped,
// the click and the close read only afterwards) or a few milliseconds after the click as it
// runs. The program runs on the display in a process of its own: this test program, run as
// CloseWhileAskingDesk.Child (close_while_asking_desk_test.cpp).
#include "tests/journeys/one_click.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

namespace {

using namespace one_click;

struct CloseCase {
    const char* name;
    const char* window; // the desk's set-up, by name
    bool closeBox;      // else Alt+F4
    bool stopped;       // else the close a few milliseconds after the click, as the program runs
    const char* box;    // the start of the box or dialog that the answer is typed to
    const char* answer; // xdotool's keys
    const char* typed = ""; // keys typed after the click, before the close
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseWhileAsking : public ShellTest, public testing::WithParamInterface<CloseCase> {
protected:
    bool tool(const QStringList& args) {
        const bool done = x.xdotool(args);
        EXPECT_TRUE(done) << x.why().toStdString();
        return done;
    }
    XDisplay x;
    ChildTest desk{kSaid};
};

TEST_P(CloseWhileAsking, IsRefusedAndTheAnswerStands) {
    const CloseCase& c = GetParam();
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    QProcessEnvironment env = x.childEnvironment(kDesk);
    env.insert(QString::fromLatin1(kCase), QString::fromLatin1(c.window));
    ASSERT_TRUE(desk.start(QStringLiteral("CloseWhileAskingDesk.Child"), env));
    QStringList button, closeBox;
    QString state, last;
    for (QString said = desk.next(); said != QLatin1String("ready"); said = desk.next()) {
        ASSERT_FALSE(said.isEmpty()) << desk.log().toStdString();
        if (said.startsWith(QLatin1String("click at ")))
            button = words(said.mid(9));
        else if (said.startsWith(QLatin1String("close at ")))
            closeBox = words(said.mid(9));
        else if (said.startsWith(QLatin1String("expect state ")))
            state = said.mid(13);
        else if (said.startsWith(QLatin1String("last ")))
            last = said.mid(5);
    }
    ASSERT_EQ(button.size(), 2) << desk.log().toStdString();
    ASSERT_EQ(closeBox.size(), 2) << desk.log().toStdString();
    // The click, what is typed after it and the close in one go: at speed the close comes a
    // millisecond or two after the click, before the box the click asks for is up.
    QStringList clerk = QStringList{QStringLiteral("mousemove")} + button + words("click 1");
    if (*c.typed)
        clerk << words(QStringLiteral("key --delay 12 ") + QLatin1String(c.typed));
    if (c.closeBox)
        clerk << QStringLiteral("mousemove") << closeBox << words("click 1");
    else
        clerk << words("key alt+F4");
    if (c.stopped)
        desk.hold();
    ASSERT_TRUE(tool(clerk));
    if (c.stopped)
        desk.resume();
    // The question comes all the same, and is answered.
    ASSERT_FALSE(desk.nextStarting(QStringLiteral("box: ") + QLatin1String(c.box)).isEmpty())
        << desk.log().toStdString();
    ASSERT_TRUE(tool(words(QStringLiteral("key --delay 12 ") + QLatin1String(c.answer))));
    // The answer acted on, the window still there (or closed by its own handler, as answered).
    ASSERT_TRUE(desk.says(QStringLiteral("state: ") + state)) << desk.log().toStdString();
    // Asked again once the handler has returned, the window closes. On a loaded machine the
    // window manager at times sends no close for the first Alt+F4 after one the program
    // refused (the program sees none): the clerk presses it again.
    if (last != QLatin1String("none")) {
        ASSERT_TRUE(desk.says(QStringLiteral("active: ") + last)) << desk.log().toStdString();
        bool gone = false;
        for (int tries = 0; tries < 3 && !gone; ++tries) {
            ASSERT_TRUE(tool(words("key alt+F4")));
            gone = desk.says(QStringLiteral("gone: ") + last, 20000);
        }
        EXPECT_TRUE(gone) << desk.log().toStdString();
    }
    // Nothing failed in the program meanwhile, and it ends as asked.
    EXPECT_FALSE(desk.log().contains(QLatin1String("Failure"))) << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_TRUE(desk.ended()) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Display, CloseWhileAsking,
    testing::Values(
        CloseCase{"ReservationDeleteCloseBoxStopped", "reservationdelete", true, true, "DELETE|",
                  "n"},
        CloseCase{"ReservationDeleteAltF4Stopped", "reservationdelete", false, true, "DELETE|",
                  "n"},
        CloseCase{"ReservationDeleteAltF4AtSpeed", "reservationdelete", false, false, "DELETE|",
                  "n"},
        CloseCase{"DetailSaveAltF4Stopped", "detailsave", false, true, "window w_save_reservation",
                  "alt+c"},
        CloseCase{"DetailSaveCloseBoxAtSpeed", "detailsave", true, false,
                  "window w_save_reservation", "alt+c"},
        CloseCase{"ExportCloseBoxStopped", "export", true, true, "file dialog", "Escape"},
        CloseCase{"ExportCloseBoxAtSpeed", "export", true, false, "file dialog",
                  "e period x l s x Return n"},
        // The close behind the file's name, before "already exists" asks.
        CloseCase{"ExportAlreadyExistsAltF4Stopped", "export", false, true, "Select File|", "n",
                  "e period x l s x Return"},
        CloseCase{"PrintAltF4Stopped", "print", false, true, "Print", "Escape"},
        CloseCase{"PrintCloseBoxAtSpeed", "print", true, false, "Print", "Escape"},
        CloseCase{"PrintSetupCloseBoxStopped", "printsetup", true, true, "Print Setup", "Escape"},
        CloseCase{"PrintSetupAltF4AtSpeed", "printsetup", false, false, "Print Setup", "Escape"},
        CloseCase{"PurgeAltF4Stopped", "purge", false, true, "PURGE WARNING|", "n"},
        CloseCase{"PurgeCloseBoxAtSpeed", "purge", true, false, "PURGE WARNING|", "n"},
        CloseCase{"SetUpExitCloseBoxStopped", "setupexit", true, true, "ROOM RATES|", "n"},
        CloseCase{"SetUpExitAltF4AtSpeed", "setupexit", false, false, "ROOM RATES|", "n"}),
    [](const testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

} // namespace
