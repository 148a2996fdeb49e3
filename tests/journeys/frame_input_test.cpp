// The frame as a clerk works it on a real X display, with and without a window manager, as the
// X server gets keys and clicks: the window manager's close sent to the frame while
// Housekeeping, opened from it, works over it is refused as every other input there is, and the
// program goes on; a click on the bar's next menu, made while a program too busy to take its
// turn has not yet taken the item chosen in the menu open, opens that menu once the item's work
// is done. The program runs on the display in a process of its own, on a new data folder: this
// test program, run as FrameInputDesk.Child, which says what it shows.
#include "runtime/ui/application.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/menu.h"
#include "shell/w_main.h"
#include "tests/journeys/journey.h"
#include "tests/support/childlines.h"
#include "tests/support/xdisplay.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

const char* const kDesk = "LODVANE_FRAME_INPUT_DESK";
const QString kSaid = QStringLiteral("desk: ");
// Set in the frame before the clerk begins: Reset Default Window Colors takes it away.
constexpr long kOtherColour = rt::RGB(200, 40, 40);

QStringList words(const QString& s) {
    return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The program on the display, logged on at the frame. Besides its first lines (the frame's X
// window, its close box, where the bar's menus are, then "ready") it says as they
// come: "N keyboard WHO" as the keyboard moves (WHO a window's class, "menu", else "none"), "N
// open: CLASSES" as windows open and close, "N frame enabled" or "N frame disabled", "frame
// closes asked: K, open: CLASSES" for each close the window system asks of the frame, "menu
// TITLE open" with "item TEXT at X Y" for each of its items and "highlighted TEXT" for the one
// highlighted, Housekeeping's X window, "frame colour default" once the frame has
// its own colour again, and "ended" once the program has; N counts the changes.
class Desk : public ChildTest {
public:
    Desk() : ChildTest(kSaid) {}
    ~Desk() { tell("quit"); }
    bool start(const XDisplay& x) {
        return ChildTest::start(QStringLiteral("FrameInputDesk.Child"), x.childEnvironment(kDesk));
    }
    // The next line that begins with `start`, its count taken off; "" when none came. The
    // points and windows said on the way are kept.
    QString until(const QString& start) {
        for (QString said = next(); !said.isEmpty(); said = next()) {
            if (said.front().isDigit())
                said = said.section(QLatin1Char(' '), 1);
            if (const qsizetype at = said.indexOf(QLatin1String(" at ")); at > 0)
                points_.insert(said.left(at), words(said.mid(at + 4)));
            else if (said.startsWith(QLatin1String("frame id ")))
                frameId = said.mid(9).toUInt();
            else if (said.startsWith(QLatin1String("housekeeping id ")))
                housekeepingId = said.mid(16).toUInt();
            if (said.startsWith(start))
                return said;
        }
        return {};
    }
    bool reaches(const QString& start) { return !until(start).isEmpty(); }
    // The screen point that the line "`what` at X Y" named last.
    QStringList at(const QString& what) const { return points_.value(what); }

    unsigned frameId = 0;
    unsigned housekeepingId = 0;

private:
    QHash<QString, QStringList> points_;
};

class FrameInput : public ShellTest {
protected:
    bool tool(const QString& args) {
        const bool done = x.xdotool(words(args));
        EXPECT_TRUE(done) << x.why().toStdString();
        return done;
    }
    bool clickAt(const QStringList& at) {
        return at.size() == 2 && tool(QStringLiteral("mousemove %1 %2 click 1").arg(at[0], at[1]));
    }
    // The program started on the display, at the frame with the keyboard.
    void startAtTheFrame(bool windowManager) {
        ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
        if (windowManager) {
            ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
        }
        ASSERT_TRUE(desk.start(x));
        ASSERT_TRUE(desk.reaches(QStringLiteral("ready"))) << desk.log().toStdString();
    }

    XDisplay x;
    Desk desk;
};

struct CloseCase {
    const char* name;
    bool windowManager;
    bool closeBox; // with a window manager; else Alt+F4
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class DisabledFrame : public FrameInput, public testing::WithParamInterface<CloseCase> {};

// Housekeeping opened by the frame's key; the window manager's close sent to the frame is
// refused, both windows stay and the program goes on: Housekeeping closes as the window manager
// closes it, and the frame's Exit ends the program.
TEST_P(DisabledFrame, RefusesTheWindowManagersClose) {
    const CloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtTheFrame(c.windowManager));
    ASSERT_TRUE(tool(QStringLiteral("mousemove 0 0 key o")));
    ASSERT_TRUE(desk.reaches(QStringLiteral("frame disabled"))) << desk.log().toStdString();
    ASSERT_TRUE(desk.reaches(QStringLiteral("keyboard w_housekeeping")))
        << desk.log().toStdString();
    if (!c.windowManager) {
        ASSERT_TRUE(x.askToClose(desk.frameId)) << x.why().toStdString();
    } else {
        // Housekeeping covers the frame: the window manager's Alt+Tab brings it to the top, and
        // gives it the keyboard, where nothing takes a key.
        ASSERT_TRUE(tool(QStringLiteral("key alt+Tab")));
        ASSERT_TRUE(desk.reaches(QStringLiteral("keyboard w_main"))) << desk.log().toStdString();
        ASSERT_TRUE(c.closeBox ? clickAt(desk.at(QStringLiteral("frame close")))
                               : tool(QStringLiteral("key alt+F4")));
    }
    EXPECT_EQ(desk.until(QStringLiteral("frame closes asked: 1")),
              QStringLiteral("frame closes asked: 1, open: w_main w_housekeeping"))
        << desk.log().toStdString();
    // Housekeeping's close (sent as the window manager sends it: the frame is above it), and the
    // frame's Exit.
    ASSERT_TRUE(desk.housekeepingId) << desk.log().toStdString();
    ASSERT_TRUE(x.askToClose(desk.housekeepingId)) << x.why().toStdString();
    ASSERT_TRUE(desk.reaches(QStringLiteral("frame enabled"))) << desk.log().toStdString();
    ASSERT_TRUE(clickAt(desk.at(QStringLiteral("bar Action"))));
    ASSERT_TRUE(desk.reaches(QStringLiteral("menu Action open"))) << desk.log().toStdString();
    ASSERT_TRUE(desk.reaches(QStringLiteral("item Exit"))) << desk.log().toStdString();
    ASSERT_TRUE(clickAt(desk.at(QStringLiteral("item Exit"))));
    EXPECT_TRUE(desk.reaches(QStringLiteral("ended"))) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Display, DisabledFrame,
                         testing::Values(CloseCase{"WithoutAWindowManager", false, true},
                                         CloseCase{"CloseBox", true, true},
                                         CloseCase{"AltF4", true, false}),
                         [](const testing::TestParamInfo<CloseCase>& i) {
                             return std::string(i.param.name);
                         });

struct MenuCase {
    const char* name;
    bool windowManager;
    bool byReturn; // else the item clicked
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class NextMenu : public FrameInput, public testing::WithParamInterface<MenuCase> {};

// Help open, Reset Default Window Colors chosen and Action clicked at once, before the stopped
// program has its turn: once it has, the colours are reset and Action opens.
TEST_P(NextMenu, ClickedBeforeTheItemIsTakenOpens) {
    const MenuCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtTheFrame(c.windowManager));
    const QString item = QStringLiteral("Reset Default Window Colors");
    ASSERT_TRUE(clickAt(desk.at(QStringLiteral("bar Help"))));
    ASSERT_TRUE(desk.reaches(QStringLiteral("item ") + item)) << desk.log().toStdString();
    if (c.byReturn) {
        // From the last item up.
        ASSERT_TRUE(tool(QStringLiteral("key Up Up")));
        ASSERT_TRUE(desk.reaches(QStringLiteral("highlighted ") + item))
            << desk.log().toStdString();
    }
    desk.hold();
    const QStringList action = desk.at(QStringLiteral("bar Action"));
    ASSERT_TRUE(c.byReturn ? tool(QStringLiteral("key Return"))
                           : clickAt(desk.at(QStringLiteral("item ") + item)));
    ASSERT_TRUE(clickAt(action));
    desk.resume();
    EXPECT_TRUE(desk.reaches(QStringLiteral("frame colour default"))) << desk.log().toStdString();
    EXPECT_TRUE(desk.reaches(QStringLiteral("menu Action open"))) << desk.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Display, NextMenu,
                         testing::Values(MenuCase{"ClickedWithoutAWindowManager", false, false},
                                         MenuCase{"ClickedWithAWindowManager", true, false},
                                         MenuCase{"ReturnWithAWindowManager", true, true}),
                         [](const testing::TestParamInfo<MenuCase>& i) {
                             return std::string(i.param.name);
                         });

class FrameInputDesk : public ShellTest {};

QString pointOf(const QWidget* w, const QRect& r) {
    const QPoint p = w->mapToGlobal(r.center());
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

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

// The program as FrameInput starts it, logged on at the frame, which shows a colour of its own.
TEST_F(FrameInputDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by FrameInput's cases in a process of its own, on an X display";
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    ShownBoxes boxes;
    input::Attended attended;
    const QPointer<rt::Window> frameWindow = frame();
    rt::setBackColor(frameWindow, kOtherColour);
    ClosesAsked closes;
    frameWindow->installEventFilter(&closes);
    int changes = 0, closesSaid = 0;
    bool ready = false, housekeepingSaid = false;
    QHash<QString, QString> was;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        // A line for each change of what `what` is.
        const auto changed = [&](const QString& what, const QString& is) {
            if (was.value(what) != is)
                now << QStringLiteral("%1 %2").arg(++changes).arg(was[what] = is);
        };
        if (rt::Application::current() && rt::Application::current()->ended())
            return now << QStringLiteral("ended");
        QStringList open;
        for (rt::Window* w : rt::WindowRegistry::openWindows())
            open << w->className();
        const QString openNow = QStringLiteral("open: ") + open.join(QLatin1Char(' '));
        changed(QStringLiteral("open"), openNow);
        if (closes.count > closesSaid)
            now << QStringLiteral("frame closes asked: %1, %2")
                       .arg(closesSaid = closes.count)
                       .arg(openNow);
        if (!frameWindow || !open.contains(QStringLiteral("w_main")))
            return now;
        changed(QStringLiteral("enabled"), frameWindow->isEnabled()
                                               ? QStringLiteral("frame enabled")
                                               : QStringLiteral("frame disabled"));
        QWidget* active = QApplication::activeWindow();
        const bool keyboard = active && QGuiApplication::focusWindow() == active->windowHandle();
        auto* window = qobject_cast<rt::Window*>(active);
        changed(QStringLiteral("keyboard"),
                QStringLiteral("keyboard ") + (QApplication::activePopupWidget()
                                                   ? QStringLiteral("menu")
                                               : keyboard && window ? window->className()
                                                                    : QStringLiteral("none")));
        if (rt::backColor(frameWindow) == w_main::kFrameColor)
            now << QStringLiteral("frame colour default");
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            now << QStringLiteral("menu %1 open").arg(menu->title());
            for (QAction* a : menu->actions())
                now << QStringLiteral("item %1 at %2")
                           .arg(a->text(), pointOf(menu, menu->actionGeometry(a)));
            if (menu->activeAction())
                now << QStringLiteral("highlighted ") + menu->activeAction()->text();
        }
        rt::Window* housekeeping = rt::WindowRegistry::instance(QStringLiteral("w_housekeeping"));
        if (!housekeepingSaid && housekeeping && housekeeping->isActiveWindow()) {
            housekeepingSaid = true;
            now << QStringLiteral("housekeeping id %1").arg(housekeeping->winId());
        }
        if (!ready && keyboard && active == frameWindow) {
            ready = true;
            now << QStringLiteral("frame id %1").arg(frameWindow->winId());
            if (const QString at = closeBoxAt(frameWindow->windowHandle()); !at.isEmpty())
                now << QStringLiteral("frame close at ") + at;
            QMenuBar* bar = frameWindow->menu()->menuBar();
            for (QAction* a : bar->actions())
                now << QStringLiteral("bar %1 at %2")
                           .arg(a->text(), pointOf(bar, bar->actionGeometry(a)));
            now << QStringLiteral("ready");
        }
        return now;
    });
    desk.run();
}

} // namespace
