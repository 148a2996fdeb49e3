// Keys a clerk types from the first moment, on a real X display, as the X server gets them
// from a keyboard: with a window manager held (its process stopped) while the keys are typed,
// so that every window they open waits to be put on the screen and handed the keyboard, the
// slowest a window manager can be; and on a machine whose every core other processes keep
// busy, with and without a window manager, where the program reads each key long after it
// was typed. The program runs on the display in a process of its own, on a new data folder:
// this test program, run as TypedAtStartDesk.Child, which says what its windows show.
#include "runtime/ui/controlfactory.h"
#include "tests/journeys/journey.h"
#include "tests/support/busycores.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const char* const kDesk = "LODVANE_TYPED_AT_START_DESK";
const QString kSaid = QStringLiteral("desk: ");

// The program on the display, in a process of its own.
class Desk : public ChildTest {
public:
    Desk() : ChildTest(kSaid) {}
    ~Desk() { tell("quit"); }
    bool start(const XDisplay& x) {
        return ChildTest::start(QStringLiteral("TypedAtStartDesk.Child"),
                                x.childEnvironment(kDesk));
    }
};

QStringList keys(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

struct StartKeys {
    const char* name;
    // From the Return that answers FIRST LOGON; else once the logon has the keyboard, and
    // the month once the logon has gone.
    bool fromTheFirstBox;
    bool windowManager;
    bool held; // the window manager stopped while the keys are typed, and for a while after
    // Every core kept busy by other processes, and the program given no turn while the keys
    // are typed.
    bool busy;
};

void PrintTo(const StartKeys& k, std::ostream* os) {
    *os << k.name;
}

class TypedAtStart : public ShellTest, public testing::WithParamInterface<StartKeys> {};

// Return on FIRST LOGON, the manager's ID, Tab, password and Enter, F and I, the month and
// Enter: November's income shows, whatever window was on its way to the keyboard as each
// key was typed.
TEST_P(TypedAtStart, TheMonthTypedShowsItsIncome) {
    const StartKeys& k = GetParam();
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (k.windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    Desk desk;
    ASSERT_TRUE(desk.start(x));
    ASSERT_TRUE(desk.says(QStringLiteral("box: FIRST LOGON"), 60000)) << desk.log().toStdString();
    std::unique_ptr<BusyCores> busy;
    if (k.busy)
        busy = std::make_unique<BusyCores>();
    // Keys that reach no window are lost rather than given to the one under the pointer.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        << x.why().toStdString();
    const QStringList fast = {QStringLiteral("key"), QStringLiteral("--delay"),
                              QString::fromLatin1(k.busy ? "40" : "20")};
    const QStringList logon = keys("v x k Tab k f w Return");
    const QStringList month = keys("f i 1 1 slash 2 0 2 5 Return");
    if (k.fromTheFirstBox) {
        if (k.held)
            x.holdWindowManager();
        if (k.busy)
            desk.hold();
        ASSERT_TRUE(x.xdotool(fast + QStringList{QStringLiteral("Return")} + logon + month))
            << x.why().toStdString();
        desk.resume();
    } else {
        ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
            << x.why().toStdString();
        ASSERT_TRUE(desk.says(QStringLiteral("logon: active"))) << desk.log().toStdString();
        if (k.held)
            x.holdWindowManager();
        ASSERT_TRUE(x.xdotool(fast + logon)) << x.why().toStdString();
        ASSERT_TRUE(desk.says(QStringLiteral("logon: closed"))) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(fast + month)) << x.why().toStdString();
    }
    // The window manager stays held until the program has read every key: each window the
    // keys open is still waiting to be put on the screen as the last key is read.
    if (k.held) {
        const int typed = int(1 + logon.size() + month.size());
        EXPECT_TRUE(desk.says(QStringLiteral("keys read: %1").arg(typed)))
            << desk.log().toStdString();
    }
    x.resumeWindowManager();
    EXPECT_TRUE(
        desk.says(QStringLiteral("income: 11/2025 | There is no Income for November 2025"), 120000))
        << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedAtStart,
    testing::Values(StartKeys{"FromTheFirstLogonBox", true, true, true, false},
                    StartKeys{"AfterTheLogonHasGone", false, true, true, false},
                    StartKeys{"OnABusyMachine", true, true, false, true},
                    StartKeys{"OnABusyMachineWithoutAWindowManager", true, false, false, true}),
    [](const testing::TestParamInfo<StartKeys>& i) { return std::string(i.param.name); });

class TypedAtStartDesk : public ShellTest {};

// The program as TypedAtStart starts it: it says how many keys it has read, which box or
// window has the keyboard and what the income window shows, each time that changes, until
// told to quit.
TEST_F(TypedAtStartDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by TypedAtStart in a process of its own, on an X display";
    ShownBoxes boxes;
    input::Attended attended;
    bool logonSeen = false;
    const KeysRead keysRead;
    ChildSays desk(kSaid, [&logonSeen, &keysRead] {
        QStringList now{QStringLiteral("keys read: %1").arg(keysRead.count())};
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow())
            now << QStringLiteral("box: ") + box->windowTitle();
        if (rt::Window* w = logon()) {
            logonSeen = true;
            if (w->isActiveWindow())
                now << QStringLiteral("logon: active");
        } else if (logonSeen) {
            now << QStringLiteral("logon: closed");
        }
        if (rt::Window* income = rt::WindowRegistry::instance(QStringLiteral("w_income"))) {
            const QWidget* message = income->control(QStringLiteral("st_message"));
            now << QStringLiteral("income: %1 | %2")
                       .arg(income->control<QLineEdit>(QStringLiteral("em_date"))->text(),
                            message->isVisible() ? rt::text(message) : QString());
        }
        return now;
    });
    start();
    desk.run();
}

} // namespace
