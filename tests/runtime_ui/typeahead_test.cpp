#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/typeahead.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/childlines.h"
#include "tests/support/userinput.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

// Letters and digits a window's key handler heard, in order.
QString heard(int code) {
    return code >= rt::Key0 && code < rt::KeyA + 26 ? QString(QChar(code)) : QString();
}

// What the window opened by O does once it has shown.
enum class Then { Nothing, ShowsANote, Closes, NeverGetsTheKeyboard };
Then then = Then::Nothing;
// The note it shows, a window of its own (a message).
QLineEdit* note = nullptr;

// The window below: O opens the next one, P the one with buttons; every other key it hears
// is noted.
class w_ta_below : public rt::Window {
public:
    void key(int code, int) override {
        if (rt::keydown(rt::keyLetter('O')))
            rt::open(QStringLiteral("w_ta_opened"));
        else if (rt::keydown(rt::keyLetter('P')))
            rt::open(QStringLiteral("w_ta_buttons"));
        else
            keys += heard(code);
    }
    QString keys;
};
RT_REGISTER_WINDOW(w_ta_below);

// Times the window system came to hand the keyboard to a window that never gets it.
int refused = 0;

// Stands for a window system that never hands the window the keyboard.
class NoKeyboard : public QObject {
public:
    explicit NoKeyboard(QWidget* w) : QObject(w), window_(w) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != window_ || e->type() != QEvent::WindowActivate)
            return false;
        ++refused;
        return true;
    }

private:
    QWidget* window_;
};

class w_ta_opened : public rt::Window {
public:
    void create() override {
        on(QStringLiteral("ue_close"), [this] { rt::close(this); });
        // Posted, so that it goes before the filter that keeps the keys.
        on(QStringLiteral("ue_no_keyboard"),
           [this] { qApp->installEventFilter(new NoKeyboard(this)); });
        on(QStringLiteral("ue_note"), [] {
            note->show();
            QApplication::setActiveWindow(note);
        });
    }
    void open() override {
        if (then == Then::ShowsANote)
            postevent(QStringLiteral("ue_note"));
        else if (then == Then::Closes)
            postevent(QStringLiteral("ue_close"));
        else if (then == Then::NeverGetsTheKeyboard)
            postevent(QStringLiteral("ue_no_keyboard"));
    }
    void key(int code, int) override { keys += heard(code); }
    QString keys;
};
RT_REGISTER_WINDOW(w_ta_opened);

// Save makes way for Delete in its place and puts the keyboard on the name; the window system
// never hands the window the keyboard, so that what is typed ahead, and a click behind it,
// waits for the click.
class w_ta_buttons : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = rt::ControlKind::CommandButton,
         .name = "cb_save",
         .x = 40,
         .y = 20,
         .width = 260,
         .height = 120,
         .text = "Save",
         .tabOrder = 10},
        {.kind = rt::ControlKind::CommandButton,
         .name = "cb_delete",
         .x = 40,
         .y = 20,
         .width = 260,
         .height = 120,
         .text = "Delete",
         .tabOrder = 20,
         .visible = false},
        {.kind = rt::ControlKind::SingleLineEdit,
         .name = "sle_name",
         .y = 200,
         .width = 600,
         .height = 100,
         .tabOrder = 30},
    };
    void create() override {
        createControls(kControls);
        on(QStringLiteral("cb_save"), rt::Event::Clicked, [this] {
            ++saves;
            control(QStringLiteral("cb_save"))->hide();
            control(QStringLiteral("cb_delete"))->show();
            control(QStringLiteral("sle_name"))->setFocus();
        });
        on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { ++deletes; });
        on(QStringLiteral("ue_no_keyboard"),
           [this] { qApp->installEventFilter(new NoKeyboard(this)); });
        resize(700, 400);
    }
    void open() override { postevent(QStringLiteral("ue_no_keyboard")); }
    int saves = 0;
    int deletes = 0;
};
RT_REGISTER_WINDOW(w_ta_buttons);

class TypeAheadTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        then = Then::Nothing;
        refused = 0;
        below = static_cast<w_ta_below*>(rt::open(QStringLiteral("w_ta_below")));
        ASSERT_NE(below, nullptr);
        ASSERT_TRUE(input::waitFor([this] { return below->isActiveWindow(); }));
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        UiTest::TearDown();
    }
    static w_ta_opened* opened() {
        return static_cast<w_ta_opened*>(
            rt::WindowRegistry::instance(QStringLiteral("w_ta_opened")));
    }
    // Typed ahead at the window below: it has the keyboard, though none of its controls.
    bool typeAhead(const char* keys) {
        return input::typeAhead(QString::fromLatin1(keys), [this] { return below; });
    }
    w_ta_below* below = nullptr;
};

// Keys typed after the key that opens a window, before it has the keyboard, are its own
// once it has it, in the order typed.
TEST_F(TypeAheadTest, KeysTypedAheadReachTheOpenedWindowInOrder) {
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    ASSERT_TRUE(input::waitFor([] { return opened()->isActiveWindow(); }));
    input::settle();
    EXPECT_EQ(opened()->keys, "12AB");
    EXPECT_EQ(below->keys, "");
}

// A window shown after the opened one that takes the keyboard first (a message) takes the
// keys typed ahead.
TEST_F(TypeAheadTest, AWindowShownAfterItThatTakesTheKeyboardFirstTakesThem) {
    QLineEdit shown;
    note = &shown;
    then = Then::ShowsANote;
    ASSERT_TRUE(typeAhead("O12ab"));
    input::settle();
    EXPECT_EQ(shown.text(), "12ab");
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->keys, "");
    EXPECT_EQ(below->keys, "");
    note = nullptr;
}

// With no window manager a window is handed the keyboard only once it has shown: the
// window below, shown before the opened one and handed the keyboard after the keys were
// typed, leaves them to the opened window.
TEST_F(TypeAheadTest, TheWindowBelowHandedTheKeyboardLateLeavesThemWaiting) {
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(input::waitFor([&elsewhere] { return elsewhere.isActiveWindow(); }));
    below->activateWindow();
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    ASSERT_TRUE(input::waitFor([] { return opened()->isActiveWindow(); }));
    input::settle();
    EXPECT_EQ(opened()->keys, "12AB");
    EXPECT_EQ(below->keys, "");
    EXPECT_EQ(elsewhere.text(), "");
}

// The opened window closes before it has the keyboard: the keys typed for it go to the
// window below, in order, as they would with no window on its way.
TEST_F(TypeAheadTest, AWindowClosedBeforeItHasTheKeyboardLeavesTheKeysToTheOneBelow) {
    then = Then::Closes;
    ASSERT_TRUE(typeAhead("O12AB"));
    input::settle();
    EXPECT_EQ(opened(), nullptr);
    EXPECT_EQ(below->keys, "12AB");
    ASSERT_TRUE(typeAhead("C"));
    EXPECT_EQ(below->keys, "12ABC");
}

// A window the window system never hands the keyboard keeps the keys for it, whatever the
// wait: none is dropped, and none goes to the window below. The clerk's click on it gives
// them, in order, before the click acts.
TEST_F(TypeAheadTest, AWindowNeverGivenTheKeyboardGetsThemWhenClicked) {
    then = Then::NeverGetsTheKeyboard;
    ASSERT_TRUE(typeAhead("O12AB"));
    ASSERT_NE(opened(), nullptr);
    // However long it takes: the window system has come to hand it the keyboard by then.
    ASSERT_TRUE(input::waitFor([] { return refused > 0; }));
    EXPECT_EQ(opened()->keys, "");
    EXPECT_EQ(below->keys, "");
    ASSERT_TRUE(input::click(opened()));
    EXPECT_EQ(opened()->keys, "12AB");
    EXPECT_EQ(below->keys, "");
}

// A double click held behind keys typed ahead is one press when it is given, and its second
// click, refused, leaves the keyboard where the first click's handler put it.
TEST_F(TypeAheadTest, AHeldDoubleClickIsOnePressAndLeavesTheKeyboardWhereTheFirstPutIt) {
    ASSERT_TRUE(typeAhead("P12"));
    auto* w =
        static_cast<w_ta_buttons*>(rt::WindowRegistry::instance(QStringLiteral("w_ta_buttons")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(input::waitFor([] { return refused > 0; }));
    input::clicksStamped(w->control(QStringLiteral("cb_save")), {0, 150});
    ASSERT_TRUE(input::waitFor([w] { return w->saves > 0; }));
    input::settle();
    EXPECT_EQ(w->saves, 1);
    EXPECT_EQ(w->deletes, 0);
    QWidget* keyboard = w->focusWidget();
    EXPECT_EQ((keyboard ? keyboard->objectName() : QString()).toStdString(), "sle_name");
}

} // namespace

// On an X display, as the X server gets keys from a keyboard: a window's response window
// closes and at once a message shows over the window (as after a Save's options, a refused
// Save's message); OK and what is typed next go, in order, to the window's field, with or
// without a window manager, and with one that is slow to hand the window the keyboard
// back. The windows run in a process of their own on the display: this test program, run
// as TypedAfterABoxDesk.Child, which says what has the keyboard and what the field holds.
namespace {

const char* const kBoxDesk = "LODVANE_TYPED_AFTER_A_BOX_DESK";
const QString kDeskSays = QStringLiteral("desk: ");

class w_ta_front : public rt::Window {
public:
    void create() override {
        resize(420, 200);
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 300, 30);
        on(QStringLiteral("ue_ask"), [] {
            rt::openResponse(QStringLiteral("w_ta_ask"));
            rt::MessageBox(QStringLiteral("Type It Again"), QStringLiteral("Type it again."));
        });
    }
    void open() override { field->setFocus(); }
    QLineEdit* field = nullptr;
};
RT_REGISTER_WINDOW(w_ta_front);

// Enter closes it.
class w_ta_ask : public rt::Window {
public:
    w_ta_ask() : rt::Window(rt::WindowType::Response) { resize(300, 120); }
    void key(int, int) override {
        if (rt::keydown(rt::KeyEnter))
            rt::close(this);
    }
};
RT_REGISTER_WINDOW(w_ta_ask);

struct BoxKeys {
    const char* name;
    bool windowManager;
    bool held; // the window manager stopped while OK and the keys are typed
};

void PrintTo(const BoxKeys& k, std::ostream* os) {
    *os << k.name;
}

class TypedAfterABox : public UiTest, public testing::WithParamInterface<BoxKeys> {};

TEST_P(TypedAfterABox, ReachesTheWindowsField) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (GetParam().windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kDeskSays);
    ASSERT_TRUE(
        desk.start(QStringLiteral("TypedAfterABoxDesk.Child"), x.childEnvironment(kBoxDesk)));
    ASSERT_TRUE(desk.says(QStringLiteral("ask: active"))) << desk.log().toStdString();
    // Keys that reach no window are lost rather than given to the one under the pointer.
    ASSERT_TRUE(x.xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}))
        << x.why().toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
        << x.why().toStdString();
    ASSERT_TRUE(desk.says(QStringLiteral("box: Type It Again"))) << desk.log().toStdString();
    if (GetParam().held)
        x.holdWindowManager();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                           QStringLiteral("Return"), QStringLiteral("x"), QStringLiteral("y")}))
        << x.why().toStdString();
    x.resumeWindowManager();
    EXPECT_TRUE(desk.says(QStringLiteral("field: xy"))) << desk.log().toStdString();
    desk.tell("quit");
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAfterABox,
                         testing::Values(BoxKeys{"WithoutAWindowManager", false, false},
                                         BoxKeys{"WithAWindowManager", true, false},
                                         BoxKeys{"WithAWindowManagerHeld", true, true}),
                         [](const testing::TestParamInfo<BoxKeys>& i) {
                             return std::string(i.param.name);
                         });

class TypedAfterABoxDesk : public UiTest {};

// The windows as TypedAfterABox starts them: it says which has the keyboard and what the
// field holds, each time that changes, until told to quit.
TEST_F(TypedAfterABoxDesk, Child) {
    if (!qEnvironmentVariableIsSet(kBoxDesk))
        GTEST_SKIP() << "run by TypedAfterABox in a process of its own, on an X display";
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    input::Attended attended;
    auto* front = static_cast<w_ta_front*>(rt::open(QStringLiteral("w_ta_front")));
    ASSERT_NE(front, nullptr);
    bool asked = false;
    ChildSays desk(kDeskSays, [&asked, front] {
        QStringList now;
        if (front->isActiveWindow() && !asked) {
            asked = true;
            front->postevent(QStringLiteral("ue_ask"));
        }
        if (rt::Window* ask = rt::WindowRegistry::instance(QStringLiteral("w_ta_ask")))
            if (ask->isActiveWindow())
                now << QStringLiteral("ask: active");
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isActiveWindow())
            now << QStringLiteral("box: ") + box->windowTitle();
        if (!front->field->text().isEmpty())
            now << QStringLiteral("field: ") + front->field->text();
        return now;
    });
    desk.run();
    rt::SetMessageAnswerer(scripted);
}

} // namespace

// On an X display, as the X server gets keys from a keyboard: a window closed by Escape
// whose opener has closed meanwhile (nothing to return to), alone or with a message shown
// as it closes (a box with no owner) answered by Enter. The keyboard ends on the window the
// clerk sees, with or without a window manager, and what is typed next reaches its field.
// The windows run in a process of their own on the display: this test program, run as
// NothingToReturnToDesk.Child, which says what has the keyboard and what the field holds.
namespace {

const char* const kReturnDesk = "LODVANE_NOTHING_TO_RETURN_TO_DESK";
const char* const kBox = "LODVANE_NOTHING_TO_RETURN_TO_BOX";

// The window the last one is opened from; it closes while the last is open.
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
    ChildTest desk(kDeskSays);
    QProcessEnvironment env = x.childEnvironment(kReturnDesk);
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
        // The front window may have had the keyboard a moment as the last one closed, before
        // the box took it: what is typed after Enter shows where the keyboard ends.
        ASSERT_TRUE(desk.says(QStringLiteral("box: Closed"), 8000)) << desk.log().toStdString();
        ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
            << x.why().toStdString();
    } else {
        ASSERT_TRUE(desk.says(QStringLiteral("front: active"), 8000)) << desk.log().toStdString();
    }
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
    if (!qEnvironmentVariableIsSet(kReturnDesk))
        GTEST_SKIP() << "run by NothingToReturnTo in a process of its own, on an X display";
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    input::Attended attended;
    auto* front = static_cast<w_ta_front*>(rt::open(QStringLiteral("w_ta_front")));
    ASSERT_NE(front, nullptr);
    int step = 0;
    ChildSays desk(kDeskSays, [&step, front] {
        QStringList now;
        QWidget* active = QApplication::activeWindow();
        const bool keyboard = active && QGuiApplication::focusWindow() == active->windowHandle();
        auto* w = keyboard ? qobject_cast<rt::Window*>(active) : nullptr;
        const QString has = w ? w->className() : QString();
        if (step == 0 && has == QLatin1String("w_ta_front") && ++step)
            rt::open(QStringLiteral("w_rt_opener"));
        else if (step == 1 && has == QLatin1String("w_rt_opener") && ++step)
            rt::open(QStringLiteral("w_rt_last"));
        else if (step == 2 && has == QLatin1String("w_rt_last") && ++step)
            rt::close(rt::WindowRegistry::instance(QStringLiteral("w_rt_opener")));
        if (step == 3 && has == QLatin1String("w_rt_last"))
            now << QStringLiteral("last: active");
        if (step == 3 && has == QLatin1String("w_ta_front"))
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

namespace {

const char* const kTimerDesk = "LODVANE_BOX_ASKED_TIMER_DESK";

class BoxAsked : public UiTest {};

// What the window system gave before a box is read as the box is asked for, on an X display
// (elsewhere nothing is read ahead); a timer of the program that is due meanwhile waits until
// the handler that asked has let the event loop run again.
TEST_F(BoxAsked, RunsNoTimerInsideTheHandlerThatAskedForIt) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    ChildTest desk(kDeskSays);
    ASSERT_TRUE(desk.start(QStringLiteral("BoxAskedDesk.Child"), x.childEnvironment(kTimerDesk)));
    EXPECT_EQ(desk.next().toStdString(), "timer after the handler") << desk.log().toStdString();
    desk.tell("quit");
}

class BoxAskedDesk : public UiTest {};

TEST_F(BoxAskedDesk, Child) {
    if (!qEnvironmentVariableIsSet(kTimerDesk))
        GTEST_SKIP() << "run by BoxAsked in a process of its own, on an X display";
    auto* front = static_cast<w_ta_front*>(rt::open(QStringLiteral("w_ta_front")));
    ASSERT_NE(front, nullptr);
    QString when;
    QTimer due;
    due.setSingleShot(true);
    bool inside = false;
    QObject::connect(&due, &QTimer::timeout, [&] {
        when = inside ? QStringLiteral("timer inside the handler")
                      : QStringLiteral("timer after the handler");
    });
    QWidget box;
    ChildSays desk(kDeskSays, [&] {
        QStringList now;
        if (!front->isActiveWindow() && when.isEmpty())
            return now;
        if (!inside && !due.isActive() && when.isEmpty()) {
            // A handler that asks for a box while a timer is due.
            inside = true;
            due.start(0);
            rt::TypeAhead::asking(&box, front);
            rt::TypeAhead::answered();
            inside = false;
        }
        if (!when.isEmpty())
            now << when;
        return now;
    });
    desk.run();
}

} // namespace
