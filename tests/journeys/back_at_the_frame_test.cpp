// Windows closed onto the frame by a clerk on a real X display, with and without a window
// manager, as the X server gets keys and clicks: the set-up hub's Exit clicked or typed, the
// box that asks for the missing room rates answered No by a click or by Escape, a report
// closed by Escape. Each time the keyboard ends on the frame, its next key opens what the
// frame's key opens, and no key kept while the windows changed reaches a window opened
// later. The program runs on the display in a process of its own, on a new data folder: this
// test program, run as BackAtTheFrameDesk.Child, which says what has the keyboard and each
// window it opens.
#include "tests/journeys/journey.h"
#include "tests/support/busycores.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char* const kDesk = "LODVANE_BACK_AT_THE_FRAME_DESK";
const QString kSaid = QStringLiteral("desk: ");

// How a round closes the set-up hub and answers its box.
struct Closing {
    bool exitByMouse; // else X, the hub's key for Exit
    bool noByMouse;   // else Escape
};

struct FrameCase {
    const char* name;
    bool windowManager;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

// The program on the display. Its lines: "N keyboard WHO [X Y]" as the keyboard moves (WHO
// a window's class, "box:TITLE", "keeper" for the program's hidden window, or "none"; X Y the
// screen point of the button clicked next there), and "N opened CLASS" for every window
// opened; N counts them.
class Desk : public ChildTest {
public:
    Desk() : ChildTest(kSaid) {}
    ~Desk() { tell("quit"); }
    bool start(const XDisplay& x) {
        return ChildTest::start(QStringLiteral("BackAtTheFrameDesk.Child"),
                                x.childEnvironment(kDesk));
    }
    // Whether the keyboard comes to `who` within `waitMs`; the point it names in `at`.
    bool keyboardOn(const QString& who, QStringList* at = nullptr, qint64 waitMs = kWaitMs) {
        QElapsedTimer t;
        t.start();
        for (qint64 left = waitMs; left > 0; left = waitMs - t.elapsed()) {
            const QStringList said = next(int(left)).split(QLatin1Char(' '));
            if (said.size() < 3)
                return false;
            if (said[1] == QLatin1String("opened"))
                opened << said[2];
            else if (said[1] == QLatin1String("keyboard") && said[2] == who) {
                if (at)
                    *at = said.mid(3);
                return true;
            }
        }
        return false;
    }
    QStringList opened;

private:
    static constexpr int kWaitMs = 60000;
};

QStringList keys(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

QStringList clickAt(const QStringList& at) {
    // Then away, so that no key reaches a window for being under the pointer.
    return QStringList{QStringLiteral("mousemove")} + at + keys("click 1 mousemove --sync 0 0");
}

class BackAtTheFrame : public ShellTest, public testing::WithParamInterface<FrameCase> {
protected:
    // The program started on the display, its FIRST LOGON answered and the manager logged on
    // by keys, until the frame has the keyboard.
    void logOnAtTheFrame(XDisplay& x, Desk& desk) {
        ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
        if (GetParam().windowManager) {
            ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
        }
        ASSERT_TRUE(desk.start(x));
        ASSERT_TRUE(desk.says(QStringLiteral("box: FIRST LOGON"), 60000))
            << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(keys("mousemove 0 0 key Return"))) << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_logon"))) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(keys("key --delay 20 v x k Tab k f w Return")))
            << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_main"))) << desk.log().toStdString();
    }
};

TEST_P(BackAtTheFrame, TheFramesNextKeyOpensItsWindow) {
    XDisplay x;
    Desk desk;
    ASSERT_NO_FATAL_FAILURE(logOnAtTheFrame(x, desk));

    const Closing rounds[] = {{true, true}, {false, false}, {false, true}, {true, false}};
    for (const Closing& round : rounds) {
        SCOPED_TRACE(testing::Message() << "Exit by " << (round.exitByMouse ? "mouse" : "key")
                                        << ", No by " << (round.noByMouse ? "mouse" : "key"));
        QStringList at;
        ASSERT_TRUE(x.xdotool(keys("key s"))) << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_setup"), &at)) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(round.exitByMouse ? clickAt(at) : keys("key x")))
            << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("box:ROOM_RATES"), &at))
            << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(round.noByMouse ? clickAt(at) : keys("key Escape")))
            << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_main"))) << desk.log().toStdString();
        // The frame's O: Housekeeping, closed again by Escape.
        ASSERT_TRUE(x.xdotool(keys("key o"))) << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_housekeeping"))) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(keys("key Escape"))) << x.why().toStdString();
        ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_main"))) << desk.log().toStdString();
    }
    EXPECT_EQ(desk.opened.join(QLatin1Char(' ')).toStdString(),
              "w_main w_setup w_housekeeping w_setup w_housekeeping w_setup "
              "w_housekeeping w_setup w_housekeeping");
}

// On a machine whose every core other processes keep busy, X (Exit), Escape (No) and R are
// typed before the program has its turn: the box that X brings takes the Escape, the frame
// takes the R once the hub and its box have gone, and opens Reservations, and nothing else.
TEST_P(BackAtTheFrame, KeysTypedAheadOnABusyMachineOpenTheFramesWindow) {
    XDisplay x;
    Desk desk;
    ASSERT_NO_FATAL_FAILURE(logOnAtTheFrame(x, desk));
    ASSERT_TRUE(x.xdotool(keys("key s"))) << x.why().toStdString();
    ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_setup"))) << desk.log().toStdString();
    const BusyCores busy;
    desk.hold();
    ASSERT_TRUE(x.xdotool(keys("key --delay 40 x Escape r"))) << x.why().toStdString();
    desk.resume();
    ASSERT_TRUE(desk.keyboardOn(QStringLiteral("w_reservations"), nullptr, 120000))
        << desk.log().toStdString();
    EXPECT_EQ(desk.opened.join(QLatin1Char(' ')).toStdString(), "w_main w_setup w_reservations");
}

INSTANTIATE_TEST_SUITE_P(Display, BackAtTheFrame,
                         testing::Values(FrameCase{"WithoutAWindowManager", false},
                                         FrameCase{"WithAWindowManager", true}),
                         [](const testing::TestParamInfo<FrameCase>& i) {
                             return std::string(i.param.name);
                         });

class BackAtTheFrameDesk : public ShellTest {};

// The screen point of a button's middle, as " X Y" ("" without the button).
QString middleOf(const QWidget* button) {
    if (!button)
        return {};
    const QPoint p = button->mapToGlobal(button->rect().center());
    return QStringLiteral(" %1 %2").arg(p.x()).arg(p.y());
}

// What has the keyboard, as the program knows it and as the window system gave it.
QString keyboard() {
    QWindow* focus = QGuiApplication::focusWindow();
    QWidget* active = QApplication::activeWindow();
    if (!focus)
        return QStringLiteral("none");
    if (!active || active->windowHandle() != focus)
        return QStringLiteral("keeper");
    if (auto* box = qobject_cast<QMessageBox*>(active))
        return QStringLiteral("box:") +
               box->windowTitle().replace(QLatin1Char(' '), QLatin1Char('_')) +
               middleOf(box->button(QMessageBox::No));
    auto* w = qobject_cast<rt::Window*>(active);
    if (!w)
        return QStringLiteral("none");
    if (w->className() == QLatin1String("w_setup"))
        return w->className() + middleOf(w->control(QStringLiteral("cb_close")));
    return w->className();
}

// The program as BackAtTheFrame starts it, on a hotel with a room that still needs its
// rates; it says what has the keyboard and what opens, until told to quit.
TEST_F(BackAtTheFrameDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by BackAtTheFrame in a process of its own, on an X display";
    ShownBoxes boxes;
    input::Attended attended;
    int changes = 0;
    QString had;
    QStringList open;
    bool rated = false;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        for (rt::Window* w : rt::WindowRegistry::openWindows())
            if (!open.contains(w->className())) {
                open << w->className();
                now << QStringLiteral("%1 opened %2").arg(++changes).arg(w->className());
            }
        open.removeIf([](const QString& c) { return !rt::WindowRegistry::instance(c); });
        if (frame() && !rated) {
            rated = true;
            EXPECT_EQ(listRateNames("Rack", "Single", "High"), 0);
            EXPECT_EQ(sqlca.execute("INSERT INTO room_rate_tb (room_number, rate_type, "
                                    "occupancy_type, season_name) VALUES (101, 'Rack', "
                                    "'Single', 'High')"),
                      0);
            EXPECT_EQ(sqlca.commit(), 0);
        }
        const QString has = keyboard();
        if (has != had) {
            had = has;
            now << QStringLiteral("%1 keyboard %2").arg(++changes).arg(has);
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow() && box->windowTitle() == QLatin1String("FIRST LOGON"))
            now << QStringLiteral("box: FIRST LOGON");
        return now;
    });
    start();
    desk.run();
}

} // namespace
