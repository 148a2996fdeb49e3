// A window's life has one gate, and a box's answer is the clerk's: on a real X display, a
// window whose handler asks (a question, a file dialog) is not ended by the window manager's
// close that comes right behind the click; a box's letter answers it before the next key is
// read; a print's progress box stops the print at its Cancel. The program runs on the display
// in a process of its own: this test program, run as GateDesk.Child, which says what it shows
// and what its handlers got.
#include "runtime/datafolder.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/filedialog.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/childlines.h"
#include "tests/support/printers.h"
#include "tests/support/userinput.h"
#include "tests/support/xdisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWindow>
#include <iostream>
#include <unistd.h>

namespace {

const char* const kGateDesk = "LODVANE_GATE_DESK";
const char* const kGateAsks = "LODVANE_GATE_ASKS";
const char* const kGateWorks = "LODVANE_GATE_WORKS";
const QString kSays = QStringLiteral("desk: ");
const QByteArray kBefore = "the file as it stood before\n";
// Enough pages that a print goes on for a while on any machine.
constexpr int kPages = 20000;

QStringList words(const QString& s) {
    return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What the window's handler got, kept past the window's end.
struct Got {
    int asked = -9;
    int after = -1;
    QString failure;
} got;

// Blocks until "go" comes on the input, which nothing else reads meanwhile.
void untilGo() {
    QByteArray told;
    char c = 0;
    while (!told.contains("go") && ::read(STDIN_FILENO, &c, 1) == 1)
        told += c;
}

// Its button, and F2, ask what $LODVANE_GATE_ASKS names: a question ("box"), an export's
// file dialog over e.xlsx ("file"), a long print to old.pdf ("print", a box telling when it
// did not go out); with $LODVANE_GATE_WORKS set, the handler works first, reading no input,
// until told "go". F3 disables it, as a window it opened would. Escape closes it; what else is
// typed goes to its field.
class w_gate_front : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = rt::ControlKind::CommandButton,
         .name = "cb_ask",
         .x = 40,
         .y = 20,
         .width = 300,
         .height = 120,
         .text = "Ask",
         .tabOrder = 10},
        {.kind = rt::ControlKind::SingleLineEdit,
         .name = "sle_field",
         .x = 40,
         .y = 200,
         .width = 600,
         .height = 100,
         .tabOrder = 20},
    };
    void create() override {
        createControls(kControls);
        on(QStringLiteral("cb_ask"), rt::Event::Clicked, [this] { ask(); });
        resize(460, 220);
        setWindowTitle(QStringLiteral("Gate"));
    }
    void open() override { control(QStringLiteral("sle_field"))->setFocus(); }
    void key(int code, int) override {
        if (code == rt::KeyEscape)
            rt::close(this);
        else if (code == rt::KeyF1 + 1)
            ask();
        else if (code == rt::KeyF1 + 2)
            setEnabled(false);
    }
    void ask() {
        if (qEnvironmentVariableIsSet(kGateWorks)) {
            std::cout << kSays.toStdString() << "working" << std::endl;
            untilGo();
        }
        const QString asks = qEnvironmentVariable(kGateAsks);
        if (asks == QLatin1String("box")) {
            got.asked = rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Delete it?"),
                                       rt::Question, rt::YesNo, 1);
        } else if (asks == QLatin1String("file")) {
            QString path, name;
            got.asked = rt::GetFileSaveName(
                QStringLiteral("Export"), path, name, QStringLiteral("xlsx"),
                QStringLiteral("Excel Files (*.xlsx),*.xlsx"), {QStringLiteral("xlsx")});
        } else {
            got.asked = printStays(rt::dataFile(QStringLiteral("old.pdf")), kPages, true);
            got.failure = rt::ReportPrinter::failure();
            // Then told in a box, as the print dialogs tell it.
            if (got.asked != 1)
                rt::MessageBox(QStringLiteral("PRINT"),
                               rt::ReportPrinter::cancelled() ? QStringLiteral("Print Cancelled")
                                                              : QStringLiteral("Print Failed"),
                               rt::Exclamation);
        }
        // Still this window's own: its members are there to write.
        got.after = isOpen() ? 1 : 0;
    }
};
RT_REGISTER_WINDOW(w_gate_front);

// The middle of `w` on the screen, as xdotool's mousemove takes it.
QStringList middleOf(const QWidget* w) {
    const QPoint p = w->mapToGlobal(w->rect().center());
    return {QString::number(p.x()), QString::number(p.y())};
}

class GateDesk : public UiTest {};

// Counts the window system's closes asked of a window, refused or not.
class ClosesAsked : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && event->spontaneous())
            ++count;
        return false;
    }
};

// The window as the cases start it, with e.xlsx and old.pdf in the data folder; it says its X
// window, where its button and close box are, which window has the keyboard, the boxes it
// shows, what its handler got, whether it is disabled, the window system's closes asked of it,
// and what the field holds.
TEST_F(GateDesk, Child) {
    if (!qEnvironmentVariableIsSet(kGateDesk))
        GTEST_SKIP() << "run by the gate's cases in a process of its own, on an X display";
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    const rt::FileDialogAnswerer files = rt::SetFileDialogAnswerer(nullptr);
    input::Attended attended;
    for (const char* name : {"e.xlsx", "old.pdf"}) {
        QFile f(rt::dataFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kBefore);
    }
    QPointer<w_gate_front> front =
        static_cast<w_gate_front*>(rt::open(QStringLiteral("w_gate_front")));
    ASSERT_NE(front, nullptr);
    ClosesAsked closes;
    front->installEventFilter(&closes);
    ChildSays desk(kSays, [&front, &closes] {
        QStringList now;
        if (closes.count > 0)
            now << QStringLiteral("closes asked: %1, front %2")
                       .arg(closes.count)
                       .arg(front && front->isOpen() ? QStringLiteral("open")
                                                     : QStringLiteral("closed"));
        if (got.after >= 0)
            now << QStringLiteral("asked: %1, open after: %2").arg(got.asked).arg(got.after);
        if (!got.failure.isEmpty())
            now << QStringLiteral("failure: ") + got.failure;
        if (!front || !front->isOpen())
            return now << QStringLiteral("front: closed");
        now << QStringLiteral("front: open") << QStringLiteral("front id %1").arg(front->winId());
        if (!front->isEnabled())
            now << QStringLiteral("front: disabled");
        QWidget* active = QApplication::activeWindow();
        const bool keyboard = active && QGuiApplication::focusWindow() == active->windowHandle();
        if (keyboard && active == front) {
            now << QStringLiteral("front: active");
            if (got.after >= 0)
                now << QStringLiteral("front: active after the answer");
            now << QStringLiteral("ask at ") +
                       middleOf(front->control(QStringLiteral("cb_ask"))).join(QLatin1Char(' '));
            if (const QString at = closeBoxAt(front->windowHandle()); !at.isEmpty())
                now << QStringLiteral("close at ") + at;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(w))
                now << QStringLiteral("box: ") + box->windowTitle();
            else if (qobject_cast<QFileDialog*>(w))
                now << QStringLiteral("box: file dialog");
            // Once a few pages are out the box is laid out where the clerk sees it.
            else if (auto* progress = qobject_cast<QProgressDialog*>(w);
                     progress && progress->value() > 2 && progress->windowHandle() &&
                     progress->windowHandle()->isExposed())
                if (auto* cancel = progress->findChild<QAbstractButton*>())
                    now << QStringLiteral("printing, cancel at ") +
                               middleOf(cancel).join(QLatin1Char(' '));
        }
        const QString typed = rt::text(front->control(QStringLiteral("sle_field")));
        if (!typed.isEmpty())
            now << QStringLiteral("field: ") + typed;
        return now;
    });
    desk.run();
    QFile old(rt::dataFile(QStringLiteral("old.pdf")));
    const bool kept = old.open(QIODevice::ReadOnly) && old.readAll() == kBefore;
    const QStringList there = QDir(rt::dataFolder()).entryList(QDir::Files | QDir::Hidden);
    std::cout << kSays.toStdString() << "old.pdf " << (kept ? "kept" : "changed") << ", "
              << there.filter(QStringLiteral("old.pdf")).size() << " by its name" << std::endl;
    rt::SetFileDialogAnswerer(files);
    rt::SetMessageAnswerer(scripted);
}

// Starts the desk on a display, with a window manager or without; the button's and the close
// box's places once the window has the keyboard.
class GateTest : public UiTest {
protected:
    bool startDesk(const char* asks, bool windowManager, bool works = false) {
        if (x.start().isEmpty()) {
            ADD_FAILURE() << x.why().toStdString();
            return false;
        }
        if (windowManager && !x.manageWindows()) {
            ADD_FAILURE() << x.why().toStdString();
            return false;
        }
        QProcessEnvironment env = x.childEnvironment(kGateDesk);
        env.insert(QString::fromLatin1(kGateAsks), QString::fromLatin1(asks));
        if (works)
            env.insert(QString::fromLatin1(kGateWorks), QStringLiteral("1"));
        if (!desk.start(QStringLiteral("GateDesk.Child"), env))
            return false;
        for (QString said = desk.next(); !said.isEmpty(); said = desk.next()) {
            if (said.startsWith(QLatin1String("ask at ")))
                button = words(said.mid(7));
            else if (said.startsWith(QLatin1String("close at ")))
                closeBox = words(said.mid(9));
            else if (said.startsWith(QLatin1String("front id ")))
                id = said.mid(9).toUInt();
            if (id && button.size() == 2 && (!windowManager || closeBox.size() == 2))
                return true;
        }
        ADD_FAILURE() << desk.log().toStdString();
        return false;
    }
    bool tool(const QString& args) {
        const bool done = x.xdotool(words(args));
        EXPECT_TRUE(done) << x.why().toStdString();
        return done;
    }
    bool clickAt(const QStringList& at) {
        return tool(QStringLiteral("mousemove %1 %2 click 1").arg(at[0], at[1]));
    }
    void ending() {
        desk.tell("quit");
        EXPECT_TRUE(desk.ended()) << desk.log().toStdString();
    }

    XDisplay x;
    ChildTest desk{kSays};
    QStringList button, closeBox;
    unsigned id = 0; // the window's, on the X display
};

struct CloseCase {
    const char* name;
    const char* asks;
    bool closeBox; // else Alt+F4
    // Else the handler works a while before it asks, and the close comes meanwhile: it is read
    // as the handler asks.
    bool stopped;
    const char* answer;
    int asked;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowManagersClose : public GateTest, public testing::WithParamInterface<CloseCase> {};

// The click asks; the window manager's close right behind it is refused, as the question would
// refuse it: the question comes, its answer is the handler's, and the window closes only when
// asked again once the handler has returned.
TEST_P(WindowManagersClose, RightAfterAClickThatAsksEndsNothing) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(startDesk(c.asks, true, !c.stopped));
    if (c.stopped)
        desk.hold();
    ASSERT_TRUE(clickAt(button));
    if (!c.stopped) {
        ASSERT_TRUE(desk.says(QStringLiteral("working"))) << desk.log().toStdString();
    }
    if (c.closeBox) {
        ASSERT_TRUE(clickAt(closeBox));
    } else {
        ASSERT_TRUE(tool(QStringLiteral("key alt+F4")));
    }
    if (c.stopped) {
        desk.resume();
    } else {
        // The window manager deals with what it is sent in turn: once it has given the window
        // the size asked after the close, it has sent the close, which the program reads as the
        // handler asks.
        ASSERT_TRUE(tool(QStringLiteral("windowsize --sync %1 480 240").arg(id)));
        desk.tell("go");
    }
    const QString box = c.asks == QLatin1String("box") ? QStringLiteral("box: DELETE")
                                                       : QStringLiteral("box: file dialog");
    ASSERT_TRUE(desk.says(box)) << desk.log().toStdString();
    ASSERT_TRUE(tool(QStringLiteral("key ") + QLatin1String(c.answer)));
    ASSERT_TRUE(desk.says(QStringLiteral("asked: %1, open after: 1").arg(c.asked)))
        << desk.log().toStdString();
    // Once the handler has returned, and the window has the keyboard again, it closes as
    // asked. (Escape: on a loaded machine the window manager may have given up waiting for
    // the stopped program's answer to its close, and asks the clerk itself at the next.)
    ASSERT_TRUE(desk.says(QStringLiteral("front: active after the answer")))
        << desk.log().toStdString();
    ASSERT_TRUE(tool(QStringLiteral("key Escape")));
    EXPECT_TRUE(desk.says(QStringLiteral("front: closed"))) << desk.log().toStdString();
    ending();
}

INSTANTIATE_TEST_SUITE_P(
    Gate, WindowManagersClose,
    testing::Values(CloseCase{"AltF4Stopped", "box", false, true, "n", 2},
                    CloseCase{"AltF4AtSpeed", "box", false, false, "n", 2},
                    CloseCase{"CloseBoxStopped", "box", true, true, "y", 1},
                    CloseCase{"CloseBoxAtSpeed", "box", true, false, "n", 2},
                    CloseCase{"FileDialogAltF4Stopped", "file", false, true, "Escape", 0},
                    CloseCase{"FileDialogCloseBoxAtSpeed", "file", true, false, "Escape", 0}),
    [](const testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

struct DisabledCase {
    const char* name;
    bool windowManager;
    bool closeBox; // with a window manager; else Alt+F4
};

void PrintTo(const DisabledCase& c, std::ostream* os) {
    *os << c.name;
}

class DisabledWindow : public GateTest, public testing::WithParamInterface<DisabledCase> {};

// A disabled window refuses the window manager's close as it refuses every other input.
TEST_P(DisabledWindow, RefusesTheWindowManagersClose) {
    const DisabledCase& c = GetParam();
    ASSERT_TRUE(startDesk("box", c.windowManager));
    ASSERT_TRUE(tool(QStringLiteral("key F3")));
    ASSERT_TRUE(desk.says(QStringLiteral("front: disabled"))) << desk.log().toStdString();
    if (!c.windowManager) {
        ASSERT_TRUE(x.askToClose(id)) << x.why().toStdString();
    } else if (c.closeBox) {
        ASSERT_TRUE(clickAt(closeBox));
    } else {
        ASSERT_TRUE(tool(QStringLiteral("key alt+F4")));
    }
    EXPECT_EQ(desk.nextStarting(QStringLiteral("closes asked: 1")),
              QStringLiteral("closes asked: 1, front open"))
        << desk.log().toStdString();
    ending();
}

INSTANTIATE_TEST_SUITE_P(Gate, DisabledWindow,
                         testing::Values(DisabledCase{"WithoutAWindowManager", false, true},
                                         DisabledCase{"CloseBox", true, true},
                                         DisabledCase{"AltF4", true, false}),
                         [](const testing::TestParamInfo<DisabledCase>& i) {
                             return std::string(i.param.name);
                         });

struct LetterCase {
    const char* name;
    const char* keys; // typed at once after F2, which asks "Delete it?" (Yes its default)
    int asked;
    // The key after the answer goes on to the window: Escape closes it, else the field gets
    // it (Return nothing), then z.
    bool closes;
    const char* field;
    bool windowManager;
    bool stopped;
};

void PrintTo(const LetterCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxLetter : public GateTest, public testing::WithParamInterface<LetterCase> {};

// A box's letter presses its button at once: the key typed next never decides the answer, and
// goes on to the window behind.
TEST_P(BoxLetter, AnswersBeforeTheNextKeyIsRead) {
    const LetterCase& c = GetParam();
    ASSERT_TRUE(startDesk("box", c.windowManager));
    if (c.stopped)
        desk.hold();
    ASSERT_TRUE(tool(QStringLiteral("key --delay 12 F2 ") + QLatin1String(c.keys)));
    if (c.stopped)
        desk.resume();
    ASSERT_TRUE(desk.says(QStringLiteral("asked: %1, open after: 1").arg(c.asked)))
        << desk.log().toStdString();
    if (c.closes) {
        EXPECT_TRUE(desk.says(QStringLiteral("front: closed"))) << desk.log().toStdString();
    } else {
        ASSERT_TRUE(tool(QStringLiteral("key z")));
        EXPECT_TRUE(desk.says(QStringLiteral("field: ") + QLatin1String(c.field)))
            << desk.log().toStdString();
    }
    ending();
}

INSTANTIATE_TEST_SUITE_P(
    Gate, BoxLetter,
    testing::Values(LetterCase{"NThenReturnStopped", "n Return", 2, false, "z", false, true},
                    LetterCase{"NThenReturnAtSpeedManaged", "n Return", 2, false, "z", true, false},
                    LetterCase{"NThenSpaceStoppedManaged", "n space", 2, false, " z", true, true},
                    LetterCase{"YThenEscapeStopped", "y Escape", 1, true, "", false, true},
                    LetterCase{"YThenEscapeAtSpeedManaged", "y Escape", 1, true, "", true, false}),
    [](const testing::TestParamInfo<LetterCase>& i) { return std::string(i.param.name); });

struct CancelCase {
    const char* name;
    // "click", "move" (the mouse moved over the box, then a click), "escape", and "space" or
    // "return" typed to the box's Cancel, which has the keyboard
    const char* how;
    const char* typed; // keys typed for the window behind while the pages go out, before the Cancel
    bool stopped;      // the desk stopped meanwhile: it reads the keys and the Cancel at once
    bool windowManager;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintCancel : public GateTest, public testing::WithParamInterface<CancelCase> {};

// The printing box takes its Cancel while the pages go out, also behind keys typed for the
// window behind: the print stops, the file that stood there is kept with nothing beside it,
// and the clerk is told. The keys typed meanwhile reach the window behind once the box that
// tells it is answered, in order.
TEST_P(PrintCancel, StopsThePrintAndKeepsTheFile) {
    const CancelCase& c = GetParam();
    ASSERT_TRUE(startDesk("print", c.windowManager));
    ASSERT_TRUE(tool(QStringLiteral("key F2")));
    QStringList cancel;
    while (cancel.isEmpty()) {
        const QString said = desk.next();
        ASSERT_FALSE(said.isEmpty()) << desk.log().toStdString();
        if (said.startsWith(QLatin1String("printing, cancel at ")))
            cancel = words(said.mid(20));
    }
    if (c.stopped)
        desk.hold();
    const QString typed = QString::fromLatin1(c.typed);
    if (!typed.isEmpty()) {
        ASSERT_TRUE(tool(QStringLiteral("key --delay 12 ") + typed));
    }
    const QString how = QString::fromLatin1(c.how);
    if (how == QLatin1String("escape")) {
        ASSERT_TRUE(tool(QStringLiteral("key Escape")));
    } else if (how == QLatin1String("space") || how == QLatin1String("return")) {
        ASSERT_TRUE(tool(QStringLiteral("key ") + (how == QLatin1String("space")
                                                       ? QStringLiteral("space")
                                                       : QStringLiteral("Return"))));
    } else {
        if (how == QLatin1String("move")) {
            for (int dx : {-30, 30, -10})
                ASSERT_TRUE(tool(QStringLiteral("mousemove %1 %2")
                                     .arg(cancel[0].toInt() + dx)
                                     .arg(cancel[1].toInt() - 20)));
        }
        ASSERT_TRUE(clickAt(cancel));
    }
    if (c.stopped)
        desk.resume();
    // The box that tells it takes none of the keys typed during the print.
    ASSERT_TRUE(desk.says(QStringLiteral("box: PRINT"))) << desk.log().toStdString();
    ASSERT_TRUE(tool(QStringLiteral("key Return")));
    ASSERT_TRUE(desk.says(QStringLiteral("asked: -1, open after: 1"))) << desk.log().toStdString();
    // The window behind takes the keys again, after those typed during the print.
    ASSERT_TRUE(tool(QStringLiteral("key z")));
    EXPECT_TRUE(
        desk.says(QStringLiteral("field: ") + words(typed).join(QString()) + QStringLiteral("z")))
        << desk.log().toStdString();
    // Told, naming the file kept.
    EXPECT_TRUE(desk.log().contains(QLatin1String("failure: The print was cancelled: nothing was "
                                                  "written to ")) &&
                desk.log().contains(QLatin1String("old.pdf.")))
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_TRUE(desk.says(QStringLiteral("old.pdf kept, 1 by its name")))
        << desk.log().toStdString();
    EXPECT_TRUE(desk.ended()) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Gate, PrintCancel,
    testing::Values(CancelCase{"Click", "click", "x", true, false},
                    CancelCase{"ClickManaged", "click", "x", true, true},
                    CancelCase{"MouseMovedThenClick", "move", "x", true, false},
                    CancelCase{"Escape", "escape", "", false, false},
                    CancelCase{"EscapeManaged", "escape", "", false, true},
                    CancelCase{"Space", "space", "", false, false},
                    CancelCase{"SpaceManaged", "space", "", false, true},
                    CancelCase{"ReturnStopped", "return", "", true, false},
                    CancelCase{"ReturnManaged", "return", "", false, true},
                    CancelCase{"KeysTypedThenClick", "click", "a b c", false, false},
                    CancelCase{"KeysTypedThenEscapeManaged", "escape", "a b c", false, true}),
    [](const testing::TestParamInfo<CancelCase>& i) { return std::string(i.param.name); });

} // namespace
