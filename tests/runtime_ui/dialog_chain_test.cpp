#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/typeahead.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/childlines.h"
#include "tests/support/userinput.h"
#include "tests/support/xdisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

// A handler that asks for a chain of dialogs: an export's file dialog, then "already
// exists" for the file chosen. The keys typed through it follow the clerk from dialog to
// dialog, and the window whose handler waits never ends under it.
namespace {

const char* const kChainDesk = "LODVANE_DIALOG_CHAIN_DESK";
const char* const kChainPrinter = "LODVANE_DIALOG_CHAIN_PRINTER";
const QString kSays = QStringLiteral("desk: ");

// F2 exports over e.xlsx, F3 asks the print dialog for old.pdf (Qt's, on a printer that prints
// to that file, when $LODVANE_DIALOG_CHAIN_PRINTER is set; else the one for PDF files); Escape
// closes the window; what else is typed goes to its field.
class w_chain_front : public rt::Window {
public:
    void create() override {
        resize(420, 200);
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 300, 30);
    }
    void open() override { field->setFocus(); }
    void key(int code, int) override {
        if (code == rt::KeyEscape) {
            rt::close(this);
        } else if (code == rt::KeyF1 + 1) {
            QString path, name;
            asked = rt::GetFileSaveName(
                QStringLiteral("Export"), path, name, QStringLiteral("xlsx"),
                QStringLiteral("Excel Files (*.xlsx),*.xlsx"), {QStringLiteral("xlsx")});
        } else if (code == rt::KeyF1 + 2) {
            rt::PrintChoice choice;
            asked = rt::PrinterSettings::printDialog(this, QStringLiteral("old"), choice);
        }
    }
    QLineEdit* field = nullptr;
    int asked = -9;
};
RT_REGISTER_WINDOW(w_chain_front);

struct Typed {
    const char* name;
    const char* answer; // the key typed for the question, right after the file's name
    int asked;          // what the export's ask returns
    bool windowManager;
    bool stopped; // the program stopped while every key is typed
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << t.name;
}

class KeysThroughAChain : public UiTest, public testing::WithParamInterface<Typed> {};

TEST_P(KeysThroughAChain, GoToTheDialogUpWhenEachIsRead) {
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (GetParam().windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    ChildTest desk(kSays);
    ASSERT_TRUE(
        desk.start(QStringLiteral("KeysThroughAChainDesk.Child"), x.childEnvironment(kChainDesk)));
    ASSERT_TRUE(desk.says(QStringLiteral("front: active"))) << desk.log().toStdString();
    if (GetParam().stopped)
        desk.hold();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("12"),
                           QStringLiteral("F2")}))
        << x.why().toStdString();
    if (!GetParam().stopped) {
        ASSERT_TRUE(desk.says(QStringLiteral("file dialog: active"))) << desk.log().toStdString();
    }
    ASSERT_TRUE(x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"),
                           QStringLiteral("e.xlsx")}))
        << x.why().toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("12"),
                           QStringLiteral("Return"), QString::fromLatin1(GetParam().answer)}))
        << x.why().toStdString();
    if (GetParam().stopped)
        desk.resume();
    ASSERT_TRUE(desk.says(QStringLiteral("asked: %1").arg(GetParam().asked)))
        << desk.log().toStdString();
    // The window behind takes what is typed after the chain, its field untouched by the keys
    // of the chain.
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("z")})) << x.why().toStdString();
    EXPECT_TRUE(desk.says(QStringLiteral("field: z"))) << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_TRUE(desk.ended()) << desk.log().toStdString();
    EXPECT_FALSE(desk.log().contains(QStringLiteral("front: closed"))) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Export, KeysThroughAChain,
                         testing::Values(Typed{"EscapeStopped", "Escape", 0, false, true},
                                         Typed{"EscapeStoppedManaged", "Escape", 0, true, true},
                                         Typed{"EscapeAtSpeedManaged", "Escape", 0, true, false},
                                         Typed{"NoStopped", "n", 0, false, true},
                                         Typed{"NoAtSpeedManaged", "n", 0, true, false},
                                         Typed{"YesStoppedManaged", "y", 1, true, true},
                                         Typed{"YesAtSpeed", "y", 1, false, false}),
                         [](const testing::TestParamInfo<Typed>& i) {
                             return std::string(i.param.name);
                         });

class KeysThroughAChainDesk : public UiTest {};

// The window as KeysThroughAChain starts it, with e.xlsx already in the data folder; it says
// which window has the keyboard, what the export's ask returned and what the field holds.
TEST_F(KeysThroughAChainDesk, Child) {
    if (!qEnvironmentVariableIsSet(kChainDesk))
        GTEST_SKIP() << "run by KeysThroughAChain in a process of its own, on an X display";
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    const rt::FileDialogAnswerer files = rt::SetFileDialogAnswerer(nullptr);
    input::Attended attended;
    for (const char* name : {"e.xlsx", "old.pdf"}) {
        QFile existing(rt::dataFile(QString::fromLatin1(name)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    if (qEnvironmentVariableIsSet(kChainPrinter)) {
        // A printer whose jobs go to old.pdf: Qt's print dialog asks before it is replaced.
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(rt::dataFile(QStringLiteral("old.pdf")));
        rt::PrinterSettings::setPrinter(std::move(printer));
    }
    QPointer<w_chain_front> front =
        static_cast<w_chain_front*>(rt::open(QStringLiteral("w_chain_front")));
    ASSERT_NE(front, nullptr);
    ChildSays desk(kSays, [&front] {
        QStringList now;
        if (!front || !front->isOpen())
            return QStringList{QStringLiteral("front: closed")};
        QWidget* active = QApplication::activeWindow();
        const bool keyboard = active && QGuiApplication::focusWindow() == active->windowHandle();
        if (keyboard && active == front)
            now << QStringLiteral("front: active");
        if (keyboard && qobject_cast<QFileDialog*>(active))
            now << QStringLiteral("file dialog: active");
        if (keyboard && qobject_cast<QPrintDialog*>(active))
            now << QStringLiteral("print dialog: active");
        if (front->asked != -9)
            now << QStringLiteral("asked: %1").arg(front->asked);
        if (!front->field->text().isEmpty())
            now << QStringLiteral("field: ") + front->field->text();
        return now;
    });
    desk.run();
    rt::PrinterSettings::setPrinter(nullptr);
    rt::SetFileDialogAnswerer(files);
    rt::SetMessageAnswerer(scripted);
}

struct Question {
    const char* name;
    bool qtsDialog;   // Qt's print dialog, whose own question asks; else the one for PDF files
    const char* keys; // typed after F3, at 12 ms a key
    int asked;        // what the print dialog returns
    bool windowManager;
    bool stopped; // the program stopped while every key is typed
};

void PrintTo(const Question& q, std::ostream* os) {
    *os << q.name;
}

class KeysAfterAQuestionInADialog : public UiTest, public testing::WithParamInterface<Question> {};

// Return asks whether old.pdf is to be replaced: No goes back to the print dialog, which takes
// the Escape typed after it; Yes prints. The key typed next is the window's.
TEST_P(KeysAfterAQuestionInADialog, GoToTheDialogUpNext) {
    const Question& q = GetParam();
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (q.windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    QProcessEnvironment env = x.childEnvironment(kChainDesk);
    if (q.qtsDialog)
        env.insert(QString::fromLatin1(kChainPrinter), QStringLiteral("1"));
    ChildTest desk(kSays);
    ASSERT_TRUE(desk.start(QStringLiteral("KeysThroughAChainDesk.Child"), env));
    ASSERT_TRUE(desk.says(QStringLiteral("front: active"))) << desk.log().toStdString();
    if (q.stopped)
        desk.hold();
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("12"),
                     QStringLiteral("F3")};
    keys += QString::fromLatin1(q.keys).split(QLatin1Char(' '));
    ASSERT_TRUE(x.xdotool(keys)) << x.why().toStdString();
    if (q.stopped)
        desk.resume();
    ASSERT_TRUE(desk.says(QStringLiteral("asked: %1").arg(q.asked))) << desk.log().toStdString();
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("z")})) << x.why().toStdString();
    EXPECT_TRUE(desk.says(QStringLiteral("field: z"))) << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_TRUE(desk.ended()) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Print, KeysAfterAQuestionInADialog,
    testing::Values(
        Question{"QtsNoThenEscapeStopped", true, "Return n Escape", -1, false, true},
        Question{"QtsNoThenEscapeAtSpeedManaged", true, "Return n Escape", -1, true, false},
        Question{"QtsYesStoppedManaged", true, "Return y", 1, true, true},
        Question{"PdfNoThenEscapeStopped", false, "Return n Escape", -1, false, true},
        Question{"PdfNoThenEscapeStoppedManaged", false, "Return n Escape", -1, true, true},
        Question{"PdfYesAtSpeed", false, "Return y", 1, false, false}),
    [](const testing::TestParamInfo<Question>& i) { return std::string(i.param.name); });

// A window whose handler waits in a box refuses to close until the handler returns, however
// the close is asked: its code still runs.
class w_chain_waits : public rt::Window {
public:
    void create() override {
        resize(300, 120);
        on(QStringLiteral("ue_ask"), [this] {
            answer = rt::MessageBox(QStringLiteral("Replace"), QStringLiteral("Replace it?"),
                                    rt::Question, rt::YesNo, 2);
            // Still this window's own: its members are there to write.
            after = isOpen();
        });
    }
    int answer = 0;
    bool after = false;
};
RT_REGISTER_WINDOW(w_chain_waits);

class WaitingWindow : public UiTest {};

TEST_F(WaitingWindow, IsNotClosedUnderItsHandler) {
    const rt::MessageAnswerer scripted = rt::SetMessageAnswerer(nullptr);
    input::Attended attended;
    QPointer<w_chain_waits> w =
        static_cast<w_chain_waits*>(rt::open(QStringLiteral("w_chain_waits")));
    ASSERT_NE(w, nullptr);
    int closedMeanwhile = 0;
    bool closeBox = true;
    input::whenDialog(QStringLiteral("Replace"), [&](QWidget* box) {
        closedMeanwhile = rt::close(w);
        // The close box asks the same.
        closeBox = w && static_cast<QWidget*>(w.data())->close();
        static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    w->postevent(QStringLiteral("ue_ask"));
    ASSERT_TRUE(input::waitFor([&w] { return w && w->answer != 0; }));
    EXPECT_EQ(closedMeanwhile, -1);
    EXPECT_FALSE(closeBox);
    EXPECT_EQ(w->answer, 2);
    EXPECT_TRUE(w->after);
    // Once the handler has returned, the window closes as asked.
    EXPECT_EQ(rt::close(w), 1);
    rt::SetMessageAnswerer(scripted);
}

} // namespace
