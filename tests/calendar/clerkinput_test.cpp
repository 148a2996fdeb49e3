// The calendar program as a clerk drives it on a real X display, with and without a window
// manager: clicks and keys given by xdotool, queued while the program is stopped (as on a
// machine too busy to give it a turn) and read only afterwards. A menu item or button clicked
// twice acts once, keys typed as a dialog opens are the dialog's, a close answered No leaves
// the month window up, and each click on an arrow is a step. The program runs in a process of
// its own on a new data folder: this test program, run as CalendarDeskChild.Child, which starts the
// calendar as its main does and says where things are and what it shows.
#include "calendar/monthwindow.h"
#include "calendar/programmain.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"
#include "runtime/ui/system.h"
#include "tests/support/busycores.h"
#include "tests/support/childlines.h"
#include "tests/support/userinput.h"
#include "tests/support/xdisplay.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <csignal>
#include <iostream>
#include <map>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const char* const kDesk = "LODVANE_CALENDAR_DESK";
// A folder where the desk's settings file is kept between its starts: it starts on the one
// kept there, if any, and keeps its own there as it ends.
const char* const kKept = "LODVANE_CALENDAR_DESK_KEPT";
// The desk starts as the clerk starts the program: the month window is not handed the
// keyboard as after a click on it, and, when this says "minimized", the program starts
// minimized ("Minimize Program Icon at Startup"); "first" starts it on a new data folder,
// "setup" with "/setup" on its command line.
const char* const kStart = "LODVANE_CALENDAR_DESK_START";
const QString kSaid = QStringLiteral("calendar: ");

// What the clerk does, one step a line: "click NAME", "right NAME", "double NAME" and
// "four NAME" (clicks 150 ms apart), "hold" and "resume" (the program stopped meanwhile),
// "key KEYS", "type TEXT", "active TITLE" (wait for that window to have the keyboard),
// "closes N" (wait for the Nth close asked of the month window), "second" (a second start
// of the program), "note TITLE" and "same TITLE" (once TITLE has the keyboard, the windows'
// places as stored are noted, or are as noted), "ended" (the program, ended by the clerk,
// stored the places noted), "restart" (it starts again on what it stored). NAME is what the
// desk says it shows: bar:File, menu:Export..., tool:Next Month, button:Remove,
// row:New Year's Day, day:15, close.
struct DeskCase {
    const char* name;
    bool windowManager;
    const char* steps;
    const char* state; // what the desk shows once every click and key is read
};

void PrintTo(const DeskCase& c, std::ostream* os) {
    *os << c.name;
}

QString text(QString label) {
    label = label.section(QLatin1Char('\t'), 0, 0);
    label.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    return label.replace(QLatin1Char('\x01'), QLatin1Char('&')).trimmed();
}

QString middle(const QWidget* w, const QRect& r) {
    const QPoint p = w->mapToGlobal(r.center());
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

// The keys the X server has given the program that are the clerk's "all typed" mark (Pause,
// a key the calendar gives no meaning), counted as the program reads them: once the mark is
// read, so is every click and key given before it.
class MarksRead : public QAbstractNativeEventFilter {
public:
    MarksRead() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int first = setup->min_keycode, count = setup->max_keycode - first + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
        if (map) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int i = 0; i < count; ++i)
                if (syms[i * map->keysyms_per_keycode] == 0xff13) // XK_Pause
                    pause_ = i + first;
            free(map);
        }
        qApp->installNativeEventFilter(this);
    }
    ~MarksRead() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        auto* e = static_cast<xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_KEY_PRESS &&
            reinterpret_cast<xcb_key_press_event_t*>(e)->detail == pause_)
            ++count;
        return false;
    }
    int count = 0;

private:
    int pause_ = -1;
};

// The closes asked of the program's windows, and the titled windows shown, in order.
class Seen : public QObject {
public:
    Seen() { qApp->installEventFilter(this); }
    ~Seen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && qobject_cast<QWindow*>(watched) &&
            event->spontaneous())
            ++closes;
        if (event->type() == QEvent::WindowStateChange && qobject_cast<MonthWindow*>(watched) &&
            static_cast<QWidget*>(watched)->isMinimized())
            ++minimized;
        return false;
    }
    int closes = 0;
    int minimized = 0; // the times the month window was minimized
};

MonthWindow* monthWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MonthWindow*>(w))
            return m;
    return nullptr;
}

// The windows the clerk sees, but the month window, by title; the month shown; the names in
// the list of the sheet that is up.
QString state() {
    MonthWindow* month = monthWindow();
    QStringList titles;
    QStringList rows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == month || !w->isVisible() || w->windowTitle().trimmed().isEmpty() ||
            w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        titles << w->windowTitle().trimmed();
        for (QTreeWidget* list : w->findChildren<QTreeWidget*>())
            if (list->isVisible())
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    rows << list->topLevelItem(i)->text(1);
    }
    titles.sort();
    QString s = QStringLiteral("windows [%1]").arg(titles.join(QLatin1Char('|')));
    if (month) {
        const bool shown = month->windowHandle() && month->windowHandle()->isVisible();
        s += QStringLiteral(" month %1-%2 %3")
                 .arg(month->settings().ShownYear)
                 .arg(month->settings().ShownMonth + 1)
                 .arg(shown ? QStringLiteral("shown") : QStringLiteral("gone"));
    }
    if (month && month->settings().EuroWeek)
        s += QStringLiteral(" weeks from Monday");
    if (month && month->settings().TopMost)
        s += QStringLiteral(" on top");
    if (!rows.isEmpty())
        s += QStringLiteral(" rows [%1]").arg(rows.join(QLatin1Char('|')));
    return s;
}

// The windows' places as stored: each window's left and top.
QString placesStored(const CalendarSettings& s) {
    QStringList at;
    for (const WindowPlace& p : s.Places)
        at << QStringLiteral("%1 %2").arg(p.Left).arg(p.Top);
    return at.join(QLatin1Char('|'));
}

// Where each thing the clerk may click is, on the screen.
QStringList places() {
    QStringList at;
    const auto say = [&at](const QString& name, const QString& where) {
        at << QStringLiteral("at %1=%2").arg(name, where);
    };
    MonthWindow* month = monthWindow();
    if (month && month->isVisible()) {
        QMenuBar* bar = month->findChild<QMenuBar*>();
        for (QAction* a : bar->actions())
            say(QStringLiteral("bar:") + text(a->text()), middle(bar, bar->actionGeometry(a)));
        for (QAction* a : month->toolBar()->actions())
            if (QWidget* b = month->toolBar()->widgetForAction(a); b && !a->isSeparator())
                say(QStringLiteral("tool:") + text(a->text()), middle(b, b->rect()));
        // The 15th, a little inside its cell.
        QWidget* page = month->page();
        static QString fifteenth; // the month shown stays
        for (int y = 0; y < page->height() && fifteenth.isEmpty(); y += 4)
            for (int x = 0; x < page->width() && fifteenth.isEmpty(); x += 4)
                if (month->RecordClickedDay(QPoint(x, y)) && month->settings().ClickedDay == 15)
                    fifteenth = middle(page, QRect(x + 6, y + 6, 1, 1));
        if (!fifteenth.isEmpty())
            say(QStringLiteral("day:15"), fifteenth);
        if (const QString close = closeBoxAt(month->windowHandle()); !close.isEmpty())
            at << QStringLiteral("at close=") + close;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* menu = qobject_cast<QMenu*>(w))
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    say(QStringLiteral("menu:") + text(a->text()),
                        middle(menu, menu->actionGeometry(a)));
        if (w != month && w->isActiveWindow()) {
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible())
                    say(QStringLiteral("button:") + text(b->text()), middle(b, b->rect()));
            for (QTreeWidget* list : w->findChildren<QTreeWidget*>())
                if (list->isVisible())
                    for (int i = 0; i < list->topLevelItemCount(); ++i)
                        say(QStringLiteral("row:") + list->topLevelItem(i)->text(1),
                            middle(list->viewport(), list->visualItemRect(list->topLevelItem(i))));
        }
    }
    return at;
}

// The clerk at the desk: the program started on a display, driven by steps.
class DeskDriver : public CalendarTest {
protected:
    // What the desk said last, by kind.
    std::map<QString, QString> said;
    QStringList log;
    QProcess desk;

    bool next(int ms = 60000) {
        const QString line = nextSaid(desk, kSaid, log, ms);
        if (line.isEmpty())
            return false;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1String("at ")) && eq > 0)
            said[line.mid(3, eq - 3)] = line.mid(eq + 1);
        else
            said[line.section(QLatin1Char(' '), 0, 0)] = line.section(QLatin1Char(' '), 1);
        return true;
    }
    // Reads what the desk says until `holds`; false when it ended or kept silent too long.
    bool until(const std::function<bool()>& holds) {
        QElapsedTimer t;
        t.start();
        while (!holds())
            if (t.elapsed() > 120000 || !next())
                return false;
        return true;
    }
    QString where(const QString& name) {
        return until([&] { return said.count(name) > 0; }) ? said[name] : QString();
    }
    QString failure() const { return log.join(QLatin1Char('\n')).right(3000); }
    bool xdotool(XDisplay& x, const QString& args) {
        return x.xdotool(args.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    void stop(bool on) {
        if (desk.state() == QProcess::Running)
            ::kill(pid_t(desk.processId()), on ? SIGSTOP : SIGCONT);
    }
    // The desk started on the display, on the settings file kept from its last start if any,
    // and the month window up; `asStarted` (kStart): as the clerk starts it.
    void startDesk(XDisplay& x, const char* asStarted = nullptr) {
        QProcessEnvironment env = x.childEnvironment(kDesk);
        env.insert(QString::fromLatin1(kKept), kept_.path());
        if (asStarted)
            env.insert(QString::fromLatin1(kStart), QString::fromLatin1(asStarted));
        said.clear();
        marks_ = 0;
        ASSERT_TRUE(startChildTest(desk, QStringLiteral("CalendarDeskChild.Child"), env));
        ASSERT_TRUE(until([this] { return said.count("ready") > 0; })) << failure().toStdString();
    }
    void start(XDisplay& x, bool windowManager, const char* asStarted = nullptr) {
        ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
        if (windowManager) {
            ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
        }
        managed_ = windowManager;
        startDesk(x, asStarted);
    }
    // Once the window titled `title` has the keyboard, and, under a window manager, the window
    // manager has done handing it over: until then it may take the clerk's next click for
    // itself (on a busy machine it lags well behind the program).
    void settled(XDisplay& x, const QString& title) {
        ASSERT_TRUE(until([&] { return said["active"] == title; })) << title.toStdString() << "\n"
                                                                    << failure().toStdString();
        if (managed_) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.managedActiveWindow() == title; },
                                        int(input::kPatience * 1000)))
                << title.toStdString()
                << " as the window manager has it: " << x.managedActiveWindow().toStdString();
        }
    }
    // The clerk's steps, on a machine whose every core other work keeps busy.
    void play(XDisplay& x, const QString& all);
    // What the desk shows once all is read, as soon as it shows it; then it ends.
    void finish(const char* shows) {
        desk.write("state\n");
        const bool reached = until([&] { return said["state"] == QLatin1String(shows); });
        EXPECT_TRUE(reached) << "last: " << said["state"].toStdString() << "\n"
                             << failure().toStdString();
        desk.write("quit\n");
        if (!desk.waitForFinished(60000))
            desk.kill();
    }

private:
    int marks_ = 0;
    bool managed_ = false;
    QString noted_; // the places stored, as noted
    std::optional<BusyCores> busy_;
    QTemporaryDir kept_;
};

void DeskDriver::play(XDisplay& x, const QString& all) {
    if (!busy_)
        busy_.emplace();
    const QStringList steps = all.split(QLatin1Char(';'));
    const auto clicks = [](const QString& op) {
        return op == QLatin1String("click") || op == QLatin1String("right") ||
               op == QLatin1String("double") || op == QLatin1String("four");
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString op = steps[i].trimmed().section(QLatin1Char(' '), 0, 0);
        const QString arg = steps[i].trimmed().section(QLatin1Char(' '), 1);
        if (op == QLatin1String("hold")) {
            // Where the clicks go is known before the program stops.
            for (qsizetype j = i + 1;
                 j < steps.size() && !steps[j].contains(QLatin1String("resume")); ++j)
                if (const QString next = steps[j].trimmed();
                    clicks(next.section(QLatin1Char(' '), 0, 0))) {
                    ASSERT_FALSE(where(next.section(QLatin1Char(' '), 1)).isEmpty())
                        << next.toStdString() << "\n"
                        << failure().toStdString();
                }
            stop(true);
        } else if (op == QLatin1String("resume")) {
            // Every click and key is read once the mark typed after them is.
            ASSERT_TRUE(xdotool(x, QStringLiteral("key Pause")));
            ++marks_;
            stop(false);
            ASSERT_TRUE(until([&] { return said["marks"].toInt() >= marks_; }))
                << failure().toStdString();
        } else if (op == QLatin1String("key")) {
            ASSERT_TRUE(xdotool(x, QStringLiteral("key --delay 0 ") + arg));
        } else if (op == QLatin1String("typed")) {
            // Keys as a quick clerk types them, 12 ms apart.
            ASSERT_TRUE(xdotool(x, QStringLiteral("key --delay 12 ") + arg));
        } else if (op == QLatin1String("type")) {
            ASSERT_TRUE(x.xdotool(
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), arg}));
        } else if (op == QLatin1String("active")) {
            ASSERT_NO_FATAL_FAILURE(settled(x, arg));
        } else if (op == QLatin1String("closes")) {
            ASSERT_TRUE(until([&] { return said["closes"].toInt() >= arg.toInt(); }))
                << failure().toStdString();
        } else if (op == QLatin1String("note") || op == QLatin1String("same")) {
            // The windows' places as stored once the last closed and `arg` has the keyboard.
            ASSERT_NO_FATAL_FAILURE(settled(x, arg));
            said.erase(QStringLiteral("place"));
            desk.write("again\n");
            ASSERT_TRUE(until([&] { return said.count("place") > 0; })) << failure().toStdString();
            if (op == QLatin1String("note"))
                noted_ = said["place"];
            else
                EXPECT_EQ(said["place"].toStdString(), noted_.toStdString()) << i;
        } else if (op == QLatin1String("ended")) {
            // The program has been ended by the clerk: the places it stored as it ended.
            ASSERT_TRUE(until([&] { return said.count("ended") > 0; })) << failure().toStdString();
            EXPECT_EQ(said["ended"].toStdString(), noted_.toStdString()) << i;
            ASSERT_TRUE(desk.waitForFinished(60000)) << failure().toStdString();
        } else if (op == QLatin1String("restart")) {
            // Started again on what it stored.
            ASSERT_NO_FATAL_FAILURE(startDesk(x));
        } else if (op == QLatin1String("second")) {
            QProcessEnvironment env = x.environment();
            env.insert(QStringLiteral("LODVANE_HOME"), said["home"]);
            QProcess second;
            second.setProcessEnvironment(env);
            second.start(QStringLiteral(LODVANE_CALENDAR_PROGRAM), {});
            ASSERT_TRUE(second.waitForFinished(60000));
            EXPECT_EQ(second.exitCode(), 0);
        } else {
            const QString at = where(arg);
            ASSERT_FALSE(at.isEmpty()) << arg.toStdString() << "\n" << failure().toStdString();
            const char* clicks = op == QLatin1String("double")  ? "--repeat 2 --delay 150 1"
                                 : op == QLatin1String("four")  ? "--repeat 4 --delay 150 1"
                                 : op == QLatin1String("right") ? "3"
                                                                : "1";
            // A menu's items are where it shows them next.
            std::erase_if(said, [](const auto& kv) { return kv.first.startsWith("menu:"); });
            ASSERT_TRUE(xdotool(x, QStringLiteral("mousemove %1 click %2").arg(at, clicks)))
                << x.why().toStdString();
        }
    }
}

class CalendarDesk : public DeskDriver, public testing::WithParamInterface<DeskCase> {};

TEST_P(CalendarDesk, OneClickOneActionAndTheKeysGoWhereTheyWereTyped) {
    const DeskCase& c = GetParam();
    XDisplay x;
    ASSERT_NO_FATAL_FAILURE(start(x, c.windowManager));
    ASSERT_NO_FATAL_FAILURE(play(x, QString::fromUtf8(c.steps)));
    finish(c.state);
}

// Steps shared by the cases: the holidays sheet open on New Year's Day, removed with Enter,
// so that Remove keeps the keyboard and the row after it is selected.
#define AFTER_A_REMOVAL                                                                            \
    "key ctrl+e; active Holidays & Events; click row:New Year's Day; click button:Remove; "        \
    "active Remove Fixed Holiday; key Return; active Holidays & Events"
#define TWO_BOXES "Create a New Fixed Holiday"
// A holiday added by the sheet's Add and a name typed at 12 ms a key as the dialog opens, the
// sheet closed and the next month shown, then the month window waited for.
#define KEY_ONE "typed ctrl+e alt+a K e y space O n e Return Return Right; active Kalvenor; "
#define KEY_ONE_TWICE KEY_ONE KEY_ONE
// A Help menu item double clicked while the program is too busy to read the clicks.
#define HELP_ITEM_TWICE(item) "click bar:Help; hold; double menu:" item "; resume"

INSTANTIATE_TEST_SUITE_P(
    Display, CalendarDesk,
    testing::Values(
        DeskCase{"ExportDoubleClicked", false,
                 "click bar:File; hold; double menu:Export...; resume",
                 "windows [Export Calender Events] month 2026-12 shown"},
        DeskCase{"ExportDoubleClickedManaged", true,
                 "click bar:File; hold; double menu:Export...; resume",
                 "windows [Export Calender Events] month 2026-12 shown"},
        // Keys typed through a chain of dialogs at once: each reaches the dialog that is up
        // when it is read, the window behind only what comes after the chain.
        DeskCase{"ImportQuestionThenFileDialog", false,
                 "hold; key ctrl+i alt+y Escape Right; resume", "windows [] month 2027-1 shown"},
        DeskCase{"ImportQuestionThenFileDialogManaged", true,
                 "hold; key ctrl+i alt+y Escape Right; resume", "windows [] month 2027-1 shown"},
        DeskCase{"PrintThenItsFile", false,
                 "hold; key ctrl+p Return; type chain.pdf; key Return Right; resume",
                 "windows [] month 2027-1 shown"},
        DeskCase{"PrintThenItsFileManaged", true,
                 "hold; key ctrl+p Return; type chain.pdf; key Return Right; resume",
                 "windows [] month 2027-1 shown"},
        DeskCase{"HolidaysThenAddInOneBurst", false,
                 "hold; key ctrl+e alt+a; type Key One; key Return Return Right; resume",
                 "windows [] month 2027-1 shown"},
        DeskCase{"HolidaysThenAddInOneBurstManaged", true,
                 "hold; key ctrl+e alt+a; type Key One; key Return Return Right; resume",
                 "windows [] month 2027-1 shown"},
        DeskCase{"HolidaysThenAddAtSpeedManaged", true,
                 "key ctrl+e alt+a; type Key One; key Return",
                 "windows [Holidays & Events] month 2026-12 shown rows [New Year's Day|Groundhog "
                 "Day|New Year's Eve|Key One]"},
        DeskCase{"HolidaysAddNameTypedQuicklyTenTimesManaged", true,
                 KEY_ONE_TWICE KEY_ONE_TWICE KEY_ONE_TWICE KEY_ONE_TWICE KEY_ONE_TWICE "key ctrl+e",
                 "windows [Holidays & Events] month 2027-10 shown rows [New Year's Day|Groundhog "
                 "Day|New Year's Eve|Key One|Key One|Key One|Key One|Key One|Key One|Key One|Key "
                 "One|Key One|Key One]"},
        DeskCase{"HolidaysThenAddAtSpeed", false, "key ctrl+e alt+a; type Key One; key Return",
                 "windows [Holidays & Events] month 2026-12 shown rows [New Year's Day|Groundhog "
                 "Day|New Year's Eve|Key One]"},
        DeskCase{"DayAddDoubleClicked", false,
                 "right day:15; hold; double menu:Add a Holiday or Event...; resume",
                 "windows [" TWO_BOXES "] month 2026-12 shown"},
        DeskCase{"DayAddDoubleClickedManaged", true,
                 "right day:15; hold; double menu:Add a Holiday or Event...; resume",
                 "windows [" TWO_BOXES "] month 2026-12 shown"},
        DeskCase{"PrintDoubleClickedManaged", true,
                 "click bar:File; hold; double menu:Print...; resume",
                 "windows [Print A Monthly Calendar] month 2026-12 shown"},
        DeskCase{"HolidaysDoubleClicked", false,
                 "click bar:Edit; hold; double menu:Holidays & Events...; resume",
                 "windows [Holidays & Events] month 2026-12 shown rows [New Year's Day|Groundhog "
                 "Day|New Year's Eve]"},
        DeskCase{"CloseBoxDoubleClickedThenNoManaged", true,
                 "hold; double close; resume; closes 1; active Exit Kalvenor; key Escape; "
                 "second",
                 "windows [] month 2026-12 shown"},
        DeskCase{"HelpContentsDoubleClicked", false, "hold; double tool:Contents; resume",
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuContentsDoubleClicked", false, HELP_ITEM_TWICE("Contents"),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuContentsDoubleClickedManaged", true, HELP_ITEM_TWICE("Contents"),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuSearchDoubleClicked", false, HELP_ITEM_TWICE("Search..."),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuHowToUseHelpDoubleClicked", false, HELP_ITEM_TWICE("How to Use Help"),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuWebSiteDoubleClicked", false, HELP_ITEM_TWICE("Web Site..."),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"HelpMenuSendMailDoubleClicked", false,
                 HELP_ITEM_TWICE("Send E-Mail to Author..."),
                 "windows [] month 2026-12 shown opened 1"},
        DeskCase{"AlwaysOnTopDoubleClicked", false,
                 "click bar:View; hold; double menu:Always on Top; resume",
                 "windows [] month 2026-12 shown on top"},
        DeskCase{"AlwaysOnTopDoubleClickedManaged", true,
                 "click bar:View; hold; double menu:Always on Top; resume",
                 "windows [] month 2026-12 shown on top"},
        DeskCase{"NextMonthFourTimesAfterABox", false,
                 "key ctrl+i; active Import Kalvenor Events; key Escape; active Kalvenor; hold; "
                 "four tool:Next Month; resume",
                 "windows [] month 2027-4 shown"},
        DeskCase{"NextMonthFourTimesAfterABoxManaged", true,
                 "key ctrl+i; active Import Kalvenor Events; key Escape; active Kalvenor; hold; "
                 "four tool:Next Month; resume",
                 "windows [] month 2027-4 shown"},
        DeskCase{"NameTypedAfterARemoval", false,
                 AFTER_A_REMOVAL "; hold; key alt+a; type New Day; key Return; resume",
                 "windows [Holidays & Events] month 2026-12 shown rows [Groundhog Day|New Year's "
                 "Eve|New Day]"},
        DeskCase{"NameTypedAfterARemovalManaged", true,
                 AFTER_A_REMOVAL "; hold; key alt+a; type New Day; key Return; resume",
                 "windows [Holidays & Events] month 2026-12 shown rows [Groundhog Day|New Year's "
                 "Eve|New Day]"},
        DeskCase{"OptionsKeysTypedAsItOpens", false,
                 "hold; click tool:Options...; key alt+w Return; resume; active Kalvenor",
                 "windows [] month 2026-12 shown weeks from Monday"},
        DeskCase{"OptionsKeysTypedAsItOpensManaged", true,
                 "hold; click tool:Options...; key alt+w Return; resume; active Kalvenor",
                 "windows [] month 2026-12 shown weeks from Monday"},
        DeskCase{"OptionsKeepsItsPlaceManaged", true,
                 "click bar:File; click menu:Options...; active Kalvenor Properties; key Return; "
                 "note Kalvenor; click bar:File; click menu:Options...; active Kalvenor "
                 "Properties; key Return; same Kalvenor; click bar:File; click menu:Options...; "
                 "active Kalvenor Properties; key Return; same Kalvenor",
                 "windows [] month 2026-12 shown"},
        DeskCase{"GoToMonthClosedThenRight", false, "hold; key ctrl+g Escape Right; resume",
                 "windows [] month 2027-1 shown"},
        DeskCase{"GoToMonthClosedThenRightManaged", true, "hold; key ctrl+g Escape Right; resume",
                 "windows [] month 2027-1 shown"}),
    [](const testing::TestParamInfo<DeskCase>& i) { return std::string(i.param.name); });

// The month window has the keyboard at the program's start, with or without a window manager
// to give it, and also when started minimized where no window manager takes it off the
// screen: the first key the clerk types is the month's.
struct StartCase {
    const char* name;
    bool windowManager;
    const char* start;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarStart : public DeskDriver, public testing::WithParamInterface<StartCase> {};

TEST_P(CalendarStart, TheMonthWindowTakesTheKeyboard) {
    XDisplay x;
    ASSERT_NO_FATAL_FAILURE(start(x, GetParam().windowManager, GetParam().start));
    ASSERT_NO_FATAL_FAILURE(play(x, QStringLiteral("active Kalvenor; key Right")));
    finish("windows [] month 2027-1 shown");
}

INSTANTIATE_TEST_SUITE_P(Display, CalendarStart,
                         testing::Values(StartCase{"Unmanaged", false, "shown"},
                                         StartCase{"UnmanagedMinimized", false, "minimized"},
                                         StartCase{"Managed", true, "shown"}),
                         [](const testing::TestParamInfo<StartCase>& i) {
                             return std::string(i.param.name);
                         });

// A start that shows the Options sheet before the month window (the first start on a new data
// folder, a start with "/setup"): once the sheet is OKed, by Return or a click, the month
// window takes the clerk's keys and clicks, also a key and a click given at once. It comes up
// normal, though the first start's settings start the program minimized: a window minimized
// and brought back at once is animated back by the window manager, which drops the clicks
// given meanwhile and leaves the keyboard with itself.
struct SheetStartCase {
    const char* name;
    bool windowManager;
    const char* start;
    const char* ok; // how the sheet is OKed
};

void PrintTo(const SheetStartCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarSheetStart : public DeskDriver, public testing::WithParamInterface<SheetStartCase> {};

TEST_P(CalendarSheetStart, TheMonthWindowAnswersOnceTheSheetIsOKed) {
    const SheetStartCase& c = GetParam();
    XDisplay x;
    ASSERT_FALSE(x.start().isEmpty()) << x.why().toStdString();
    if (c.windowManager) {
        ASSERT_TRUE(x.manageWindows()) << x.why().toStdString();
    }
    QProcessEnvironment env = x.childEnvironment(kDesk);
    env.insert(QString::fromLatin1(kStart), QString::fromLatin1(c.start));
    ASSERT_TRUE(startChildTest(desk, QStringLiteral("CalendarDeskChild.Child"), env));
    ASSERT_TRUE(until([this] { return said["active"] == QLatin1String("Kalvenor Properties"); }))
        << failure().toStdString();
    ASSERT_NO_FATAL_FAILURE(play(x, QString::fromLatin1(c.ok) +
                                        QStringLiteral("; active Kalvenor; key Right; hold; key "
                                                       "Right; click tool:Next Month; resume")));
    finish("windows [] month 2027-3 shown");
    EXPECT_EQ(said["minimized"].toStdString(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Display, CalendarSheetStart,
    testing::Values(SheetStartCase{"FirstReturn", false, "first", "key Return"},
                    SheetStartCase{"FirstReturnManaged", true, "first", "key Return"},
                    SheetStartCase{"FirstClick", false, "first", "click button:OK"},
                    SheetStartCase{"FirstClickManaged", true, "first", "click button:OK"},
                    SheetStartCase{"SetupReturn", false, "setup", "key Return"},
                    SheetStartCase{"SetupClick", false, "setup", "click button:OK"},
                    SheetStartCase{"SetupClickManaged", true, "setup", "click button:OK"}),
    [](const testing::TestParamInfo<SheetStartCase>& i) { return std::string(i.param.name); });

// Each window opened by its key, closed and opened again ten times over the program's starts,
// and the program started again and again: every window comes back where it stood, its place
// stored each time as it was at first. Without a window manager the clocks close only as the
// program ends, so each start opens them once.
struct PlacesCase {
    const char* name;
    bool windowManager;
    int starts, openingsPerStart;
};

void PrintTo(const PlacesCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarPlaces : public DeskDriver, public testing::WithParamInterface<PlacesCase> {};

TEST_P(CalendarPlaces, EachWindowComesBackWhereItStood) {
    const PlacesCase& c = GetParam();
    QStringList steps{QStringLiteral("note Kalvenor")};
    for (int start = 0; start < c.starts; ++start) {
        if (start > 0)
            steps << QStringLiteral("restart") << QStringLiteral("same Kalvenor");
        for (int opening = 0; opening < c.openingsPerStart; ++opening) {
            steps << QStringLiteral("key ctrl+g; active Go To Month; key Return; same Kalvenor")
                  << QStringLiteral("key ctrl+e; active Holidays & Events; key Return; "
                                    "same Kalvenor");
            for (const char* clock : {"ctrl+w; active World Clocks", "ctrl+s; active Sun Clock"})
                steps << QStringLiteral("key ") + QLatin1String(clock) +
                             (c.windowManager ? QStringLiteral("; key alt+F4; same Kalvenor")
                                              : QString());
        }
        steps << QStringLiteral("key ctrl+q; active Exit Kalvenor; key Return; ended");
    }
    XDisplay x;
    ASSERT_NO_FATAL_FAILURE(start(x, c.windowManager));
    ASSERT_NO_FATAL_FAILURE(play(x, steps.join(QLatin1Char(';'))));
}

INSTANTIATE_TEST_SUITE_P(Display, CalendarPlaces,
                         testing::Values(PlacesCase{"Unmanaged", false, 10, 1},
                                         PlacesCase{"Managed", true, 5, 2}),
                         [](const testing::TestParamInfo<PlacesCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace

// The calendar as CalendarDesk starts it: started as its main starts it, on this test's data
// folder, its boxes shown; it says where things are, which window has the keyboard, and, when
// asked again, what it shows.
class CalendarDeskChild : public CalendarTest {};

TEST_F(CalendarDeskChild, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by CalendarDesk in a process of its own, on an X display";
    const QString kept =
        QDir(qEnvironmentVariable(kKept)).filePath(QFileInfo(settingsFile()).fileName());
    const QString asStarted = qEnvironmentVariable(kStart);
    if (asStarted == QLatin1String("first")) {
        QFile::remove(settingsFile());
    } else if (QFile::exists(kept)) {
        ASSERT_TRUE(QFile::copy(kept, settingsFile()));
    } else {
        // Three holidays; the Exit question asked; the windows where the clerk left them.
        settings->Minimize = qEnvironmentVariable(kStart) == QLatin1String("minimized") ? 1 : 0;
        settings->Confirm = 1;
        settings->FixedCount = 0;
        for (const auto& [day, month, name] : {std::tuple{1, 0, "New Year's Day"},
                                               {2, 1, "Groundhog Day"},
                                               {31, 11, "New Year's Eve"}})
            AppendFixedHoliday(*settings, FixedHoliday{day, month, 0, QString::fromUtf8(name)});
        for (const auto& [place, left, top] : {std::tuple{PlaceWindow, 300, 150},
                                               {PlaceGoTo, 350, 250},
                                               {PlaceEvents, 220, 180},
                                               {PlaceWorldClock, 90, 80},
                                               {PlaceSunClock, 560, 420}}) {
            settings->Places[place].Left = left;
            settings->Places[place].Top = top;
        }
        SaveSettings(*settings);
    }
    rt::SetMessageAnswerer(nullptr);
    input::Attended attended;
    int opened = 0;
    rt::setDesktopOpener([&opened](const QUrl&) {
        ++opened;
        return true;
    });
    const MarksRead marks;
    const Seen seen;
    std::map<QString, QString> last;
    QSet<QString> placesSaid;
    const bool unhelped = qEnvironmentVariableIsSet(kStart);
    const auto say = [](const QString& line) {
        std::cout << kSaid.toStdString() << line.toStdString() << std::endl;
    };
    // Each place as it changes, also back to one said before: a window manager takes a new
    // window into its frame before it puts the frame where the window stood, and the window
    // seems to be at the screen's corner meanwhile.
    const auto sayPlaces = [&](const QStringList& shown) {
        for (const QString& at : shown)
            if (!placesSaid.contains(at)) {
                const QString name = at.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
                placesSaid.removeIf([&name](const QString& a) { return a.startsWith(name); });
                placesSaid.insert(at);
                say(at);
            }
    };
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || QByteArray(buffer, int(n)).contains("quit")) {
            commands.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        // Said again, from now on, even when it has not changed.
        last.erase(QStringLiteral("state"));
        last.erase(QStringLiteral("place"));
    });
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        MonthWindow* month = monthWindow();
        if (!month || !month->isVisible()) {
            // The sheet a start shows before the month window: which window has the keyboard,
            // and where its buttons are.
            QWidget* active = QApplication::activeWindow();
            const QString title = active ? active->windowTitle().trimmed() : QString();
            if (last[QStringLiteral("active")] != title) {
                last[QStringLiteral("active")] = title;
                say(QStringLiteral("active ") + title);
            }
            sayPlaces(places());
            return;
        }
        // The clerk starts at the month window, as after a click on it.
        if (!month->isActiveWindow() && !last.count(QStringLiteral("ready")) && !unhelped) {
            month->activateWindow();
            return;
        }
        // Where things are, before the window that has the keyboard: once the driver has read
        // that a window has it, it has read where that window's things are.
        const QStringList shownPlaces = places();
        // A menu's items are told again each time it shows.
        if (!std::any_of(shownPlaces.begin(), shownPlaces.end(),
                         [](const QString& a) { return a.startsWith(QLatin1String("at menu:")); }))
            placesSaid.removeIf(
                [](const QString& a) { return a.startsWith(QLatin1String("at menu:")); });
        sayPlaces(shownPlaces);
        std::map<QString, QString> now{
            {QStringLiteral("ready"), QStringLiteral("1")},
            {QStringLiteral("home"), dataPath(QString())},
            {QStringLiteral("marks"), QString::number(marks.count)},
            {QStringLiteral("closes"), QString::number(seen.closes)},
            {QStringLiteral("minimized"), QString::number(seen.minimized)}};
        QWidget* active = QApplication::activeWindow();
        now[QStringLiteral("active")] = active ? active->windowTitle().trimmed() : QString();
        now[QStringLiteral("place")] = placesStored(month->settings());
        now[QStringLiteral("state")] =
            state() + (opened ? QStringLiteral(" opened %1").arg(opened) : QString());
        for (const auto& [kind, value] : now)
            if (!last.count(kind) || last[kind] != value) {
                last[kind] = value;
                say(kind + QLatin1Char(' ') + value);
            }
    });
    report.start(20);
    ProgramMain(*qApp, asStarted == QLatin1String("setup") ? QStringLiteral("/setup") : QString());
    // The places as the program stored them at its end.
    CalendarSettings stored;
    LoadSettings(stored);
    say(QStringLiteral("ended ") + placesStored(stored));
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(settingsFile(), kept));
}
