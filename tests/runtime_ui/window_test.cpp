/*
 * Opens small registered windows by class name and drives them with clicks, typed keys and close
 * calls, then checks what the runtime did with them. The sample classes record what happens to
 * them in plain members such as log and opens, and the tests read those back through a
 * dynamic_cast. Parameters reach a window's open handler through the shared rt::message. A
 * response window is worked from a hook that must be set before it is opened, because its value is
 * the result of the opening call itself. The window registry, the hook and openedType are shared
 * by the whole program, so a test sets what it needs before it opens anything.
 */
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/userinput.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

namespace {

using rt::ControlKind;
using rt::Event;

// A small window transcribed the way the layouts are written.
class w_ui_sample : public rt::Window {
public:
    // The first test walks this table and compares each row with the control made from it, so
    // positions and sizes can change here alone. Some values are repeated in that test as
    // literals: the title's text, font and colours, the "E&xit" caption, the tab order, and
    // st_title as the first row.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::StaticText,
         .name = "st_title",
         .x = 293,
         .y = 52,
         .width = 800,
         .height = 188,
         .text = "Lodvane",
         .font = {"Times New Roman", 26, rt::Bold | rt::Italic},
         .textColor = rt::RGB(255, 255, 255),
         .backColor = rt::RGB(0, 0, 196),
         .border = rt::Border::Box,
         .enabled = false},
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_user_id",
         .x = 617,
         .y = 420,
         .width = 562,
         .height = 108,
         .font = {"Arial", 14, rt::Bold},
         .tabOrder = 10},
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_password",
         .x = 617,
         .y = 532,
         .width = 562,
         .height = 108,
         .tabOrder = 20,
         .password = true},
        {.kind = ControlKind::CommandButton,
         .name = "cb_ok",
         .x = 384,
         .y = 744,
         .width = 247,
         .height = 108,
         .text = "&OK",
         .tabOrder = 30},
        {.kind = ControlKind::CommandButton,
         .name = "cb_close",
         .x = 645,
         .y = 744,
         .width = 274,
         .height = 108,
         .text = "E&xit",
         .tabOrder = 40},
        {.kind = ControlKind::CheckBox,
         .name = "cbx_hidden",
         .x = 10,
         .y = 10,
         .width = 300,
         .height = 72,
         .text = "Hidden",
         .visible = false,
         .checked = true},
        {.kind = ControlKind::Rectangle,
         .name = "r_rectangle",
         .x = 347,
         .y = 720,
         .width = 608,
         .height = 160,
         .backColor = rt::RGB(255, 255, 255),
         .lineColor = rt::RGB(128, 0, 128),
         .lineThickness = 12},
    };

    w_ui_sample() { setWindowTitle(QStringLiteral("Sample")); }

    // The base create runs first, then the controls are made from the table, then the handlers are
    // attached. The window's own rectangle is given in units, and the first test reads the same
    // four numbers back.
    void create() override {
        rt::Window::create();
        createControls(kControls);
        rt::setUnitGeometry(this, {5, 4, 1326, 1056});
        // The lambda calls a virtual method, so a descendant that overrides cb_ok_clicked gets the
        // click without attaching a handler of its own.
        on("cb_ok", Event::Clicked, [this] { cb_ok_clicked(); });
        on("sle_user_id", Event::Modified, [this] { log << "modified"; });
        // An event of the window itself, with no control name. The click handler posts it and a
        // test triggers it directly, both by this string.
        on("ue_later", [this] { log << "ue_later"; });
    }
    // Counts the runs and keeps the number that was in rt::message at that moment. If the window
    // is opened again while open, this does not run, so opens stays 1 and parmSeen keeps the first
    // number.
    void open() override {
        ++opens;
        parmSeen = rt::message.DoubleParm;
    }
    // The order of the log entries is what the tests check. "clicked" comes before the possible
    // throw and so proves that the handler started. "after post" comes before "ue_later" because
    // postevent only queues the event.
    virtual void cb_ok_clicked() {
        log << "clicked";
        if (throwOnClick)
            throw std::runtime_error("null object reference");
        postevent("ue_later");
        log << "after post";
    }

    QStringList log;
    int opens = 0;
    double parmSeen = 0;
    bool throwOnClick = false;
};
// The tests open the class by this name as a string, and one of them replaces the factory stored
// under it for a while.
RT_REGISTER_WINDOW(w_ui_sample);

// A descendant replaces one handler and extends open.
class w_ui_sample_child : public w_ui_sample {
public:
    // The base open is called explicitly and logs nothing, so one opening leaves opens at 1 and
    // only "child open" in the log.
    void open() override {
        w_ui_sample::open();
        log << "child open";
    }
    // The base method is not called, so a click logs neither "clicked" nor "after post", and no
    // ue_later is posted.
    void cb_ok_clicked() override { log << "child clicked"; }
};
RT_REGISTER_WINDOW(w_ui_sample_child);

// A response window: OK closes it with the typed text, Cancel without a value.
class w_ui_ask : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_answer",
         .width = 500,
         .height = 100,
         .tabOrder = 10},
        {.kind = ControlKind::CommandButton,
         .name = "cb_ok",
         .y = 200,
         .width = 300,
         .height = 100,
         .text = "OK",
         .tabOrder = 20},
    };
    w_ui_ask() : rt::Window(rt::WindowType::Response) {}
    void create() override {
        createControls(kControls);
        // The field is read when the button is clicked, not when the handler is attached, so the
        // value returned is whatever was typed last.
        on("cb_ok", Event::Clicked,
           [this] { rt::closeWithReturn(this, rt::text(control("sle_answer"))); });
    }
    // The added question mark proves that the parameter had arrived before the handler ran: "Name"
    // shows up in the field as "Name?".
    void open() override {
        rt::setText(control("sle_answer"), rt::message.StringParm + QStringLiteral("?"));
    }
};
RT_REGISTER_WINDOW(w_ui_ask);

// Closes itself from its open handler when asked nothing.
class w_ui_quick : public rt::Window {
public:
    w_ui_quick() : rt::Window(rt::WindowType::Response) {}
    // An empty parameter closes the window while it is still being opened. With a parameter such
    // as "ask" nothing happens here, and the window waits for a later close.
    void open() override {
        if (rt::message.StringParm.isEmpty())
            rt::closeWithReturn(this, QStringLiteral("nothing to ask"));
    }
};
RT_REGISTER_WINDOW(w_ui_quick);

// A response window whose close handler gives its value, however it is closed.
class w_ui_hands_back : public rt::Window {
public:
    w_ui_hands_back() : rt::Window(rt::WindowType::Response) {}
    // Returning 0 lets the close go on. The value is wrapped with Parm::of, so the opener finds it
    // as an object through objectAs<QString>() and not in the string member.
    int close() override {
        setCloseValue(rt::Parm::of(QStringLiteral("handed back")));
        return 0;
    }
};
RT_REGISTER_WINDOW(w_ui_hands_back);

// Refuses to close while allowClose is false: a close handler that returns 1 keeps the window
// open, and rt::close then answers -1. Tests that need the window gone, also by way of its parent,
// must set allowClose first.
class w_ui_refuses : public rt::Window {
public:
    int close() override { return allowClose ? 0 : 1; }
    bool allowClose = false;
};
RT_REGISTER_WINDOW(w_ui_refuses);

// Disables its opener while it works, as Select A Room and the agents window do; its
// type is chosen by the test.
rt::WindowType openedType = rt::WindowType::Main;
class w_ui_disables_opener : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_answer",
         .width = 500,
         .height = 100,
         .tabOrder = 10},
    };
    // The type is read from openedType during construction, so a test has to set that variable
    // before it calls rt::open.
    w_ui_disables_opener() : rt::Window(openedType) {}
    void create() override { createControls(kControls); }
    // Without an opener there is nothing to disable, hence the check. As this happens in the open
    // handler, the opener is already disabled when the test types into the new window.
    void open() override {
        if (parentWindow())
            parentWindow()->setEnabled(false);
    }
};
RT_REGISTER_WINDOW(w_ui_disables_opener);

} // namespace

using Windows = UiTest;

TEST_F(Windows, ControlsSitWhereTheTableSays) {
    // Before the first opening the lookup by name must find nothing, which shows that registering
    // a class does not create a window.
    auto* w = rt::find<w_ui_sample>(QStringLiteral("w_ui_sample"));
    EXPECT_EQ(w, nullptr);
    w = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->className(), "w_ui_sample");

    for (const rt::ControlDef& def : w_ui_sample::kControls) {
        SCOPED_TRACE(def.name);
        QWidget* c = w->control(QString::fromUtf8(def.name));
        ASSERT_NE(c, nullptr);
        // The rectangle is checked in both directions. The pixels must match each table number
        // converted on its own, and the units read back must be exactly those written, for the
        // title 293, 52, 800 and 188.
        EXPECT_EQ(c->geometry(),
                  QRect(rt::unitsToPixelsX(def.x), rt::unitsToPixelsY(def.y),
                        rt::unitsToPixelsX(def.width), rt::unitsToPixelsY(def.height)));
        EXPECT_EQ(rt::unitGeometry(c), (rt::UnitRect{def.x, def.y, def.width, def.height}));
        EXPECT_EQ(c->isEnabled(), def.enabled);
        // Qt calls a control visible only when its window is shown too, so this comparison works
        // only after the window has been opened. The hidden check box is the one row that expects
        // false.
        EXPECT_EQ(c->isVisible(), def.visible);
    }
    auto* title = w->control<QLabel>(QStringLiteral("st_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Lodvane");
    // QFontInfo reports the font really used, not the one asked for. The table asks for Times New
    // Roman, so this expects Liberation Serif to be installed and chosen in its place.
    EXPECT_EQ(QFontInfo(title->font()).family(), "Liberation Serif");
    // The table's size of 26 is reported as a negative number.
    EXPECT_EQ(rt::textSize(title), -26);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0, 0, 196));
    EXPECT_EQ(title->frameShape(), QFrame::Box);
    EXPECT_EQ(w->control<QLineEdit>(QStringLiteral("sle_password"))->echoMode(),
              QLineEdit::Password);
    EXPECT_EQ(w->control<QPushButton>(QStringLiteral("cb_close"))->text(), "E&xit");
    EXPECT_TRUE(rt::isChecked(w->control(QStringLiteral("cbx_hidden"))));
    // The typed lookup gives null both for a control of another class and for a name that does not
    // exist, so a caller can test the pointer in either case.
    EXPECT_EQ(w->control<QLabel>(QStringLiteral("sle_user_id")), nullptr) << "wrong type";
    EXPECT_EQ(w->control(QStringLiteral("cb_missing")), nullptr);
    EXPECT_EQ(w->controlNames().first(), "st_title");
    EXPECT_EQ(rt::unitGeometry(w), (rt::UnitRect{5, 4, 1326, 1056}));

    // Tab order follows the numbers; the first gets the focus.
    QWidget* user = w->control(QStringLiteral("sle_user_id"));
    // Qt's focus chain also contains widgets that never take the focus. Equality with the very
    // next entry therefore shows that nothing else stands between the fields numbered 10, 20 and
    // 30.
    EXPECT_EQ(user->nextInFocusChain(), w->control(QStringLiteral("sle_password")));
    EXPECT_EQ(w->control(QStringLiteral("sle_password"))->nextInFocusChain(),
              w->control(QStringLiteral("cb_ok")));
    EXPECT_EQ(w->focusWidget(), user);
}

TEST_F(Windows, AClickRunsItsHandlerAndAPostedEventRunsAfterIt) {
    auto* w = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample")));
    ASSERT_NE(w, nullptr);
    // The handler runs inside the click, so both of its entries are in the log before anything is
    // flushed. The posted event is missing until flush() lets the queue run.
    QTest::mouseClick(w->control(QStringLiteral("cb_ok")), Qt::LeftButton);
    EXPECT_EQ(w->log, QStringList({"clicked", "after post"}));
    flush();
    EXPECT_EQ(w->log, QStringList({"clicked", "after post", "ue_later"}));

    // triggerevent runs at once, inside the caller.
    w->log.clear();
    // This click handler posts ue_later once more, but the queue is not flushed again before the
    // log is compared. The "ue_later" found there comes from the direct trigger on the next line.
    EXPECT_EQ(w->triggerevent(QStringLiteral("cb_ok"), Event::Clicked), 1);
    EXPECT_EQ(w->triggerevent(QStringLiteral("ue_later")), 1);
    EXPECT_EQ(w->log, QStringList({"clicked", "after post", "ue_later"}));
    // With no handler attached the answer is -1, whether the event is triggered or posted. The
    // button cb_close does exist, so it is the missing handler that counts and not a missing
    // control.
    EXPECT_EQ(w->triggerevent(QStringLiteral("ue_nothing")), -1);
    EXPECT_EQ(w->postevent(QStringLiteral("cb_close"), Event::Clicked), -1);
}

TEST_F(Windows, EditingAFieldRaisesModifiedOnceWhenItIsLeft) {
    auto* w = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample")));
    auto* sle = w->control<QLineEdit>(QStringLiteral("sle_user_id"));
    QTest::keyClicks(sle, QStringLiteral("vxk"));
    EXPECT_TRUE(w->log.isEmpty());
    // The signal is emitted by hand in place of leaving the field. The first emit reports the
    // typed text, and the second finds no new edit and must add nothing to the log.
    emit sle->editingFinished();
    emit sle->editingFinished();
    EXPECT_EQ(w->log, QStringList({"modified"}));
    // Text set by a script is not a modification.
    rt::setText(sle, QStringLiteral("abc"));
    emit sle->editingFinished();
    EXPECT_EQ(w->log, QStringList({"modified"}));
}

TEST_F(Windows, ADescendantExtendsOpenAndReplacesAHandler) {
    auto* w = dynamic_cast<w_ui_sample_child*>(rt::open(QStringLiteral("w_ui_sample_child")));
    ASSERT_NE(w, nullptr);
    // The base open ran exactly once, by way of the descendant's own call to it.
    EXPECT_EQ(w->opens, 1);
    EXPECT_EQ(w->log, QStringList({"child open"}));
    w->control<QPushButton>(QStringLiteral("cb_ok"))->click();
    EXPECT_EQ(w->log, QStringList({"child open", "child clicked"}));
}

TEST_F(Windows, OpeningAnOpenClassActivatesItWithoutOpeningAgain) {
    auto* w = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample"), 7));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parmSeen, 7);
    // The second opening returns the same pointer, and its parameter 8 never reaches an open
    // handler, so parmSeen is still 7 below.
    EXPECT_EQ(rt::open(QStringLiteral("w_ui_sample"), 8), w);
    EXPECT_EQ(w->opens, 1);
    EXPECT_EQ(w->parmSeen, 7);
    EXPECT_EQ(rt::find<w_ui_sample>(QStringLiteral("w_ui_sample")), w);
    // A lookup with the wrong class gives null although a window of that name is open.
    EXPECT_EQ(rt::find<w_ui_ask>(QStringLiteral("w_ui_sample")), nullptr);

    // 1 means that the window was closed. The answer -1 stands both for a window already closed,
    // as below, and for one whose close handler refuses.
    EXPECT_EQ(rt::close(w), 1);
    EXPECT_EQ(rt::find<w_ui_sample>(QStringLiteral("w_ui_sample")), nullptr);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_sample")));
    EXPECT_EQ(rt::close(w), -1) << "closing twice does nothing";
    flush();
    auto* again = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->opens, 1) << "a new instance runs its open handler";
}

TEST_F(Windows, AnUnknownClassOpensNothingAndSaysNothing) {
    // The failure shows only in the result, as a null pointer or a null Parm. No message box
    // appears, so a caller has to check what it gets back.
    EXPECT_EQ(rt::open(QStringLiteral("w_no_such_window")), nullptr);
    EXPECT_TRUE(rt::openWithParm(QStringLiteral("w_no_such_window"), 1).isNull());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Windows, AResponseWindowReturnsItsValueToTheOpener) {
    // Empties the shared message, so that the StringParm checked at the end can only come from
    // this exchange.
    rt::message.clear();
    QString seenWhileOpen;
    // The hook plays the user while the window is open: it notes the text shown, types an answer
    // and clicks OK. It has to be in place first, because openWithParm comes back only with the
    // result.
    rt::WindowRegistry::setResponseHook([&seenWhileOpen](rt::Window* w) {
        auto* sle = w->control<QLineEdit>(QStringLiteral("sle_answer"));
        seenWhileOpen = sle->text();
        sle->setText(QStringLiteral("Smith"));
        w->control<QPushButton>(QStringLiteral("cb_ok"))->click();
    });
    // "Name" goes in, the open handler shows "Name?", the hook changes that to "Smith", and the OK
    // button returns it. The answer arrives twice, as the result of the call and in rt::message.
    const rt::Parm r = rt::openWithParm(QStringLiteral("w_ui_ask"), "Name");
    EXPECT_EQ(seenWhileOpen, "Name?");
    EXPECT_EQ(r.kind, rt::Parm::String);
    EXPECT_EQ(r.string, "Smith");
    EXPECT_EQ(rt::message.StringParm, "Smith");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_ask")));

    // Closed without a value: a null result.
    rt::WindowRegistry::setResponseHook([](rt::Window* w) { rt::close(w); });
    EXPECT_TRUE(rt::openWithParm(QStringLiteral("w_ui_ask"), "x").isNull());
}

TEST_F(Windows, AResponseWindowClosedByItsOpenHandlerReturnsItsValue) {
    // Needed for the second half, where the window does not close itself and something else has to
    // close it.
    rt::WindowRegistry::setResponseHook([](rt::Window* w) { rt::close(w); });
    // The empty string makes the open handler close the window with a value, and that value must
    // still reach the opener although the opening had not finished.
    const rt::Parm r = rt::openWithParm(QStringLiteral("w_ui_quick"), QString());
    EXPECT_EQ(r.kind, rt::Parm::String);
    EXPECT_EQ(r.string, "nothing to ask");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_quick")));
    // Left open, it returns what its later close gives (here nothing).
    EXPECT_TRUE(rt::openWithParm(QStringLiteral("w_ui_quick"), "ask").isNull());
}

TEST_F(Windows, ACloseHandlerGivesTheValueUnlessTheCloserGaveOne) {
    const struct {
        const char* name;
        // The control menu case calls QMainWindow::close by its full name, because a plain close()
        // on an rt::Window would run only the window's own handler and close nothing.
        std::function<void(rt::Window*)> closeIt;
        // Null marks the case where the closer gave its own value, which must win over the
        // handler's.
        const char* expected;
    } cases[] = {
        {"PlainClose", [](rt::Window* w) { rt::close(w); }, "handed back"},
        {"ControlMenu", [](rt::Window* w) { w->QMainWindow::close(); }, "handed back"},
        {"CloseWithReturn", [](rt::Window* w) { rt::closeWithReturn(w, "given"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::WindowRegistry::setResponseHook(c.closeIt);
        const rt::Parm r = rt::openWithParm(QStringLiteral("w_ui_hands_back"));
        rt::WindowRegistry::setResponseHook(nullptr);
        // The two kinds of value arrive in different places. The handler's was made with Parm::of
        // and is read as an object, while the text given to closeWithReturn is read from the
        // string member.
        if (c.expected) {
            ASSERT_NE(r.objectAs<QString>(), nullptr);
            EXPECT_EQ(*r.objectAs<QString>(), c.expected);
        } else {
            EXPECT_EQ(r.string, "given");
        }
    }
}

TEST_F(Windows, AnObjectParameterKeepsItsType) {
    // A type local to this test is enough, so a structure can be passed without being registered
    // anywhere.
    struct gstr_pair {
        QString name;
        int number;
    };
    rt::Parm p = rt::Parm::of(gstr_pair{QStringLiteral("guest_name"), 3});
    rt::message.set(p);
    ASSERT_NE(rt::message.object<gstr_pair>(), nullptr);
    EXPECT_EQ(rt::message.object<gstr_pair>()->name, "guest_name");
    // Asking for another type than the one stored gives null, not a converted value.
    EXPECT_EQ(rt::message.object<QString>(), nullptr);
}

// Disabled while a window it opened works, a window still closes as the program closes it:
// from code, and by the control menu's close that the program asks.
TEST_F(Windows, ADisabledWindowClosesAsTheProgramAsks) {
    for (const bool controlMenu : {false, true}) {
        // An open class is handed back and not opened again. If the first round left its window
        // open, the second would get that same disabled window here.
        rt::Window* w = rt::open(QStringLiteral("w_ui_sample"));
        ASSERT_NE(w, nullptr);
        w->setEnabled(false);
        if (controlMenu)
            w->QMainWindow::close();
        else
            EXPECT_EQ(rt::close(w), 1);
        EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_sample"))) << controlMenu;
        flush();
    }
}

TEST_F(Windows, ACloseHandlerCanRefuseToClose) {
    auto* w = dynamic_cast<w_ui_refuses*>(rt::open(QStringLiteral("w_ui_refuses")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rt::close(w), -1);
    w->QMainWindow::close(); // the control menu
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_ui_refuses")));
    // A refused close must leave the window on the screen too, not just in the list of open
    // windows.
    EXPECT_TRUE(w->isVisible());
    w->allowClose = true;
    w->QMainWindow::close();
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_refuses")));
}

TEST_F(Windows, AThrowingHandlerShowsABoxAndTheProgramGoesOn) {
    auto* w = dynamic_cast<w_ui_sample*>(rt::open(QStringLiteral("w_ui_sample")));
    w->throwOnClick = true;
    messages.expect(QStringLiteral("Application Error"));
    // The exception starts inside a Qt signal, which is no place for it to pass through. The
    // runtime has to catch it before click() returns, or the lines below are never reached.
    w->control<QPushButton>(QStringLiteral("cb_ok"))->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    // The box names the window, the control and the event in lower case, and also carries the text
    // of the exception.
    EXPECT_TRUE(messages.shown()[0].text.contains("w_ui_sample.cb_ok.clicked"));
    EXPECT_TRUE(messages.shown()[0].text.contains("null object reference"));
    EXPECT_EQ(w->log, QStringList({"clicked"})) << "the handler ended at the error";
    w->throwOnClick = false;
    // The same handler runs to its end after the error. The last entry is "after post" because the
    // posted ue_later has not been flushed.
    w->control<QPushButton>(QStringLiteral("cb_ok"))->click();
    EXPECT_EQ(w->log.last(), "after post");
}

TEST_F(Windows, APopupClosesWithItsParent) {
    rt::Window* parent = rt::open(QStringLiteral("w_ui_sample"));
    rt::Window* popup = rt::open(QStringLiteral("w_ui_refuses"), {}, parent);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parentWindow(), parent);
    // Without this the popup's close handler would refuse, and the test would no longer show a
    // plain closing together with the parent.
    dynamic_cast<w_ui_refuses*>(popup)->allowClose = true;
    rt::close(parent);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_refuses")));
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_sample")));
}

TEST_F(Windows, AWindowOpenedWithAParentStaysUsableWhileItsOpenerIsDisabled) {
    rt::Window* parent = rt::open(QStringLiteral("w_ui_sample"));
    rt::Window* child = rt::open(QStringLiteral("w_ui_refuses"), {}, parent);
    ASSERT_NE(child, nullptr);
    // Disabling a widget in Qt also disables its children. The opened window must stay out of that
    // and still name the opener as its parentWindow().
    parent->setEnabled(false);
    EXPECT_TRUE(child->isEnabled());
    EXPECT_FALSE(parent->isEnabled());
    EXPECT_EQ(child->parentWindow(), parent);
    dynamic_cast<w_ui_refuses*>(child)->allowClose = true;
    rt::close(parent);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_refuses"))) << "it still closes first";
}

// The window a response window was opened from has the keyboard again once it closes,
// with or without a window manager to hand it back.
TEST_F(Windows, AClosedResponseWindowGivesTheKeyboardBack) {
    rt::Window* opener = rt::open(QStringLiteral("w_ui_sample"));
    ASSERT_NE(opener, nullptr);
    // Activation comes from the window system some time after the call, so it is waited for and
    // not read at once.
    ASSERT_TRUE(input::waitFor([opener] { return opener->isActiveWindow(); }));
    bool askedHadIt = false;
    rt::WindowRegistry::setResponseHook([&askedHadIt](rt::Window* w) {
        // The response window must first have had the keyboard itself. Otherwise the last check
        // could pass simply because the opener never lost it.
        askedHadIt = input::waitFor([w] { return w->isActiveWindow(); });
        rt::close(w);
    });
    rt::openWithParm(QStringLiteral("w_ui_ask"), QStringLiteral("Name"), opener);
    EXPECT_TRUE(askedHadIt);
    EXPECT_TRUE(input::waitFor([opener] { return opener->isActiveWindow(); }));
}

struct OpenedType {
    const char* name;
    rt::WindowType type;
};

// Joins the usual window fixture with a parameter, so that the test below runs once for each
// window type listed.
class WindowsOverADisabledOpener : public Windows,
                                   public ::testing::WithParamInterface<OpenedType> {};

// Keys typed into the opened window reach its field although the opener is disabled.
TEST_P(WindowsOverADisabledOpener, TakeTypedKeys) {
    // Set before the opening, because the window's constructor reads it.
    openedType = GetParam().type;
    rt::Window* opener = rt::open(QStringLiteral("w_ui_sample"));
    ASSERT_NE(opener, nullptr);
    QString typed;
    bool enabled = false;
    // The same steps serve as the hook for a response window and as a direct call for the other
    // types. The results go to locals, so the checks at the end are shared.
    auto typeInto = [&typed, &enabled](rt::Window* w) {
        auto* field = w->control<QLineEdit>(QStringLiteral("sle_answer"));
        enabled = field->isEnabled();
        QTest::keyClicks(field, QStringLiteral("yes"));
        typed = field->text();
    };
    rt::WindowRegistry::setResponseHook(typeInto);
    rt::Window* opened = rt::open(QStringLiteral("w_ui_disables_opener"), {}, opener);
    // A response window has been typed into by the hook during rt::open, so the pointer is not
    // used for it. The other types are still open here and are typed into now.
    if (GetParam().type != rt::WindowType::Response) {
        ASSERT_NE(opened, nullptr);
        typeInto(opened);
    }
    // Confirms that the opened window really disabled its opener, without which the typed keys
    // would prove nothing.
    EXPECT_FALSE(opener->isEnabled());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(typed, "yes");
}

// The last argument makes each case's name part of the test name, as in TakeTypedKeys/Popup.
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Types, WindowsOverADisabledOpener,
                         ::testing::Values(OpenedType{"Main", rt::WindowType::Main},
                                           OpenedType{"Popup", rt::WindowType::Popup},
                                           OpenedType{"Response", rt::WindowType::Response},
                                           OpenedType{"MdiHelp", rt::WindowType::MdiHelp}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

TEST_F(Windows, AStandInWindowClassCanBeSwappedInAndTheRealOnePutBack) {
    const rt::WindowFactory real = rt::WindowRegistry::factory(QStringLiteral("w_ui_sample"));
    ASSERT_TRUE(real);
    // An unknown name gives an empty factory, which tests as false.
    EXPECT_FALSE(rt::WindowRegistry::factory(QStringLiteral("w_ui_unknown")));
    rt::WindowRegistry::add(QStringLiteral("w_ui_sample"),
                            []() -> rt::Window* { return new w_ui_sample_child(); });
    rt::Window* standIn = rt::open(QStringLiteral("w_ui_sample"));
    EXPECT_NE(dynamic_cast<w_ui_sample_child*>(standIn), nullptr);
    rt::close(standIn);
    rt::WindowRegistry::add(QStringLiteral("w_ui_sample"), real);
    rt::Window* again = rt::open(QStringLiteral("w_ui_sample"));
    EXPECT_EQ(dynamic_cast<w_ui_sample_child*>(again), nullptr);
    EXPECT_NE(dynamic_cast<w_ui_sample*>(again), nullptr);
    rt::close(again);
}

} // namespace
