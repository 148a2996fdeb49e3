// Keys a clerk types from the first moment, on a real X display with a window manager, as
// the X server gets them from a keyboard. The window manager is held (its process stopped)
// while the keys are typed: every window they open waits to be put on the screen and handed
// the keyboard, the slowest a window manager can be. The program runs on the display in a
// process of its own, on a new data folder: this test program, run as TypedAtStartDesk.Child,
// which says what its windows show.
#include "runtime/ui/controlfactory.h"
#include "tests/journeys/journey.h"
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
};

void PrintTo(const StartKeys& k, std::ostream* os) {
    *os << k.name;
}

class TypedAtStart : public ShellTest, public testing::WithParamInterface<StartKeys> {};

// Return on FIRST LOGON, the manager's ID, Tab, password and Enter, F and I, the month and
// Enter: November's income shows, whatever window was on its way to the keyboard as each
// key was typed.
TEST_P(TypedAtStart, TheMonthTypedShowsItsIncome) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    Desk desk;
    ASSERT_TRUE(desk.start(x));
    ASSERT_TRUE(desk.says(QStringLiteral("box: FIRST LOGON"), 60000)) << desk.log().toStdString();
    // Keys that reach no window are lost rather than given to the one under the pointer.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        << x.why().toStdString();
    const QStringList fast = {QStringLiteral("key"), QStringLiteral("--delay"),
                              QStringLiteral("20")};
    const QStringList logon = keys("v x k Tab k f w Return");
    const QStringList month = keys("f i 1 1 slash 2 0 2 5 Return");
    if (GetParam().fromTheFirstBox) {
        x.holdWindowManager();
        ASSERT_TRUE(x.xdotool(fast + QStringList{QStringLiteral("Return")} + logon + month))
            << x.why().toStdString();
    } else {
        ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
            << x.why().toStdString();
        ASSERT_TRUE(desk.says(QStringLiteral("logon: active"))) << desk.log().toStdString();
        x.holdWindowManager();
        ASSERT_TRUE(x.xdotool(fast + logon)) << x.why().toStdString();
        ASSERT_TRUE(desk.says(QStringLiteral("logon: closed"))) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool(fast + month)) << x.why().toStdString();
    }
    x.resumeWindowManager();
    EXPECT_TRUE(desk.says(QStringLiteral("income: 11/2025 | There is no Income for November 2025")))
        << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAtStart,
                         testing::Values(StartKeys{"FromTheFirstLogonBox", true},
                                         StartKeys{"AfterTheLogonHasGone", false}),
                         [](const testing::TestParamInfo<StartKeys>& i) {
                             return std::string(i.param.name);
                         });

class TypedAtStartDesk : public ShellTest {};

// The program as TypedAtStart starts it: it says which box or window has the keyboard and
// what the income window shows, each time that changes, until told to quit.
TEST_F(TypedAtStartDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by TypedAtStart in a process of its own, on an X display";
    ShownBoxes boxes;
    input::Attended attended;
    bool logonSeen = false;
    ChildSays desk(kSaid, [&logonSeen] {
        QStringList now;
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
