// On an X display, as the X server gets keys from a keyboard: a window closed by Escape
// whose opener has closed meanwhile (nothing to return to), alone or with a message shown
// as it closes (a box with no owner) answered by Enter. The keyboard ends on the window the
// clerk sees, with or without a window manager, and what is typed next reaches its field.
// The windows run in a process of their own on the display: this test program, run as
// NothingToReturnToDesk.Child, which says what has the keyboard and what the field holds.
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/childlines.h"
#include "tests/support/userinput.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const char* const kDesk = "LODVANE_NOTHING_TO_RETURN_TO_DESK";
const char* const kBox = "LODVANE_NOTHING_TO_RETURN_TO_BOX";
const QString kSaid = QStringLiteral("desk: ");

class w_rt_front : public rt::Window {
public:
    void create() override {
        resize(420, 200);
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 300, 30);
    }
    void open() override { field->setFocus(); }
    QLineEdit* field = nullptr;
};
RT_REGISTER_WINDOW(w_rt_front);

// Opens the last window, then closes.
class w_rt_opener : public rt::Window {
public:
    void create() override { resize(300, 120); }
};
RT_REGISTER_WINDOW(w_rt_opener);

// Escape closes it, and, when asked, a message shows as it goes.
class w_rt_last : public rt::Window {
public:
    void create() override { resize(300, 120); }
    void key(int, int) override {
        if (!rt::keydown(rt::KeyEscape))
            return;
        rt::close(this);
        if (qEnvironmentVariableIsSet(kBox))
            rt::MessageBox(QStringLiteral("Closed"), QStringLiteral("Closed."));
    }
};
RT_REGISTER_WINDOW(w_rt_last);

struct ClosedOnto {
    const char* name;
    bool windowManager;
    bool box;
};

void PrintTo(const ClosedOnto& c, std::ostream* os) {
    *os << c.name;
}

class NothingToReturnTo : public UiTest, public testing::WithParamInterface<ClosedOnto> {};

TEST_P(NothingToReturnTo, TheWindowSeenTakesTheKeys) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (GetParam().windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kSaid);
    QProcessEnvironment env = x.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kDesk), QStringLiteral("1"));
    if (GetParam().box)
        env.insert(QString::fromLatin1(kBox), QStringLiteral("1"));
    ASSERT_TRUE(desk.start(QStringLiteral("NothingToReturnToDesk.Child"), env));
    ASSERT_TRUE(desk.says(QStringLiteral("last: active"))) << desk.log().toStdString();
    // Keys that reach no window are lost rather than given to the one under the pointer.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        << x.why().toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}))
        << x.why().toStdString();
    if (GetParam().box) {
        ASSERT_TRUE(desk.says(QStringLiteral("box: Closed"), 8000)) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
            << x.why().toStdString();
    }
    ASSERT_TRUE(desk.says(QStringLiteral("front: active"), 8000)) << desk.log().toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("x"), QStringLiteral("y")}))
        << x.why().toStdString();
    EXPECT_TRUE(desk.says(QStringLiteral("field: xy"), 8000)) << desk.log().toStdString();
    desk.tell("quit");
}

INSTANTIATE_TEST_SUITE_P(Closing, NothingToReturnTo,
                         testing::Values(ClosedOnto{"WithoutAWindowManager", false, false},
                                         ClosedOnto{"WithAWindowManager", true, false},
                                         ClosedOnto{"ABoxWithoutAWindowManager", false, true},
                                         ClosedOnto{"ABoxWithAWindowManager", true, true}),
                         [](const testing::TestParamInfo<ClosedOnto>& i) {
                             return std::string(i.param.name);
                         });

class NothingToReturnToDesk : public UiTest {};

// The windows as NothingToReturnTo starts them: the front window opens the opener, the
// opener the last window, then the opener closes; it says which has the keyboard (as the
// window system gave it) and what the field holds, until told to quit.
TEST_F(NothingToReturnToDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by NothingToReturnTo in a process of its own, on an X display";
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    input::Attended attended;
    auto* front = static_cast<w_rt_front*>(rt::open(QStringLiteral("w_rt_front")));
    ASSERT_NE(front, nullptr);
    int step = 0;
    ChildSays desk(kSaid, [&step, front] {
        QStringList now;
        QWidget* active = QApplication::activeWindow();
        const bool keyboard = active && QGuiApplication::focusWindow() == active->windowHandle();
        auto* w = keyboard ? qobject_cast<rt::Window*>(active) : nullptr;
        const QString has = w ? w->className() : QString();
        if (step == 0 && has == QLatin1String("w_rt_front") && ++step)
            rt::open(QStringLiteral("w_rt_opener"));
        else if (step == 1 && has == QLatin1String("w_rt_opener") && ++step)
            rt::open(QStringLiteral("w_rt_last"));
        else if (step == 2 && has == QLatin1String("w_rt_last") && ++step)
            rt::close(rt::WindowRegistry::instance(QStringLiteral("w_rt_opener")));
        if (step == 3 && has == QLatin1String("w_rt_last"))
            now << QStringLiteral("last: active");
        if (step == 3 && has == QLatin1String("w_rt_front"))
            now << QStringLiteral("front: active");
        auto* box = qobject_cast<QMessageBox*>(active);
        if (box && keyboard)
            now << QStringLiteral("box: ") + box->windowTitle();
        if (!front->field->text().isEmpty())
            now << QStringLiteral("field: ") + front->field->text();
        return now;
    });
    desk.run();
    rt::SetMessageAnswerer(scripted);
}

} // namespace
