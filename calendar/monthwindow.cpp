/*
 * Runs the calendar's main window and the page inside it. Menu entries, toolbar buttons and the
 * day popup share one set of actions kept by command id, and the keys look up the same actions
 * before they call DispatchCommand. A command changes the shared settings or opens a dialog, and
 * the page is then repainted straight from those settings. A timer set for midnight and a clock
 * watcher bring a new day onto the page. A close either hides into the tray or, once the exit
 * question is passed, goes through ShutdownMonthWindow, which notes the window's place before it
 * emits ended().
 */
#include "calendar/monthwindow.h"

#include "calendar/calendarprogram.h"
#include "calendar/celladds.h"
#include "calendar/clockchangewatcher.h"
#include "calendar/commands.h"
#include "calendar/eventsfile.h"
#include "calendar/gotomonthdialog.h"
#include "calendar/holidayssheet.h"
#include "calendar/monthpage.h"
#include "calendar/monthprinter.h"
#include "calendar/optionssheet.h"
#include "calendar/printmonthdialog.h"
#include "calendar/settingsstore.h"
#include "calendar/sunclockwindow.h"
#include "calendar/util/help.h"
#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"
#include "calendar/util/splash.h"
#include "calendar/util/supportmail.h"
#include "calendar/util/website.h"
#include "calendar/util/windowplace.h"
#include "calendar/worldclockswindow.h"
#include "runtime/builtins.h"
#include "runtime/ui/onepress.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The page under the menu bar: paints the shown month and takes the right clicks.
class PageWidget : public QWidget {
public:
    // The window's layout takes its size from its contents, so this fixed size also decides the
    // size of the whole window. The toolbar lies over the top 28 pixels of it.
    PageWidget(MonthWindow* window, CalendarSettings& s) : QWidget(window), w_(window), s_(s) {
        setFixedSize(400, 410);
    }

protected:
    // A new MonthPage is built from the live settings at each paint and nothing is cached, so a
    // change of month needs only an update() of the page. The tray tip is brought along here for
    // the same reason.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        MonthPage(s_).paint(p, rt::today());
        w_->ShowMonthInTrayTip();
    }
    // The position is in the page's own coordinates, which is what the hit test takes; other
    // buttons do nothing here.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton)
            w_->ShowDayPopup(e->position().toPoint());
    }

private:
    MonthWindow* w_;
    CalendarSettings& s_;
};

} // namespace

// The order matters: the page is the toolbar's parent, the toolbar and UpdateCommandStates use
// actions that createMenus registers, and the first UpdateCommandStates compares the shown month
// with today, so that month must be set before it.
MonthWindow::MonthWindow(CalendarSettings& settings)
    : QWidget(nullptr), s_(settings), menuBar_(new QMenuBar(this)), toolBar_(nullptr),
      page_(nullptr), popup_(nullptr), midnight_(new QTimer(this)) {
    setObjectName(QStringLiteral("CalendarAppClass"));
    setWindowTitle(GetString(1000));
    // With CustomizeWindowHint only the hints named here are given, so there is no maximize button
    // on a window that cannot be resized. Qt::Widget is zero and adds nothing when the window is
    // not to stay on top.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint |
                   (s_.TopMost ? Qt::WindowStaysOnTopHint : Qt::Widget));
    page_ = new PageWidget(this, s_);
    // The icon starts with the title as its tip; the first paint of the page replaces it with the
    // month.
    if (s_.TaskTray) {
        TrayAddIcon(QString());
        TraySetTipFromTitle();
    }
    createMenus();
    createToolbar();
    addKeys(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(page_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The start shows today's month, whatever month the settings held before. ShownMonth counts
    // from 0 while QDate counts from 1, so May is stored as 4.
    const QDate today = rt::today();
    s_.ShownYear = today.year();
    s_.ShownMonth = today.month() - 1;
    s_.ShownDay = today.day();
    PutWindowArea(this, QPoint(s_.Places[PlaceWindow].Left, s_.Places[PlaceWindow].Top));
    UpdateCommandStates();

    // The timer fires once and dayChanged starts it again, because the wait until the next
    // midnight is worked out anew each time.
    midnight_->setSingleShot(true);
    connect(midnight_, &QTimer::timeout, this, &MonthWindow::dayChanged);
    scheduleMidnight();
    auto* clock = new ClockChangeWatcher(this);
    connect(clock, &ClockChangeWatcher::clockChanged, this, &MonthWindow::dayChanged);
    // Both signals can come in one run; EndSession does its work for the first and returns at once
    // for the second.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MonthWindow::EndSession);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MonthWindow::EndSession);
    // A close the window system asks for while the Exit question is up (a close box clicked
    // twice) is the same close: Qt would take the window off the screen for it.
    winId();
    // windowHandle() is null until a native window exists, which the winId() call above forces.
    // The filter would otherwise have nothing to be installed on.
    windowHandle()->installEventFilter(this);
}

// Makes the action and files it under its id, which is how the toolbar, the keys and enable() find
// it. An id must be added once, since a second action would replace the first in the table. The
// action starts greyed and stays so until UpdateCommandStates runs. With a null menu it is
// registered but put nowhere.
QAction* MonthWindow::addCommand(QMenu* menu, int id, const QString& label) {
    auto* a = new QAction(label, this);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, id] { DispatchCommand(id); });
    actions_.insert(id, a);
    if (menu)
        menu->addAction(a);
    return a;
}

// The text after a tab in a label is only shown, it binds no key. The working keys are those in
// Keys(), so a changed key has to be changed in both places. A double ampersand shows as one.
void MonthWindow::createMenus() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    addCommand(file, CmdImport, QStringLiteral(" &Import...\tCtrl+I"));
    addCommand(file, CmdExport, QStringLiteral(" &Export...\tCtrl+X"));
    file->addSeparator();
    addCommand(file, CmdPrint, QStringLiteral(" &Print...\tCtrl+P"));
    addCommand(file, CmdPrinterSetup, QStringLiteral(" Printer &Setup..."));
    file->addSeparator();
    addCommand(file, CmdOptions, QStringLiteral(" Op&tions..."));
    file->addSeparator();
    addCommand(file, CmdExit, QStringLiteral(" E&xit\tCtrl+Q"));

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    addCommand(edit, CmdHolidays, QStringLiteral(" Holidays && &Events...\tCtrl+E"));
    addCommand(edit, CmdFloatingHolidays, QStringLiteral(" &Floating Holidays...\tCtrl+F"));
    addCommand(edit, CmdMonthlyEvents, QStringLiteral(" &Monthly Events...\tCtrl+M"));
    edit->addSeparator();
    addCommand(edit, CmdSetWorldClocks, QStringLiteral(" &Set World Clocks..."));

    QMenu* view = menuBar_->addMenu(QStringLiteral("&View"));
    addCommand(view, CmdPreviousMonth, QStringLiteral(" &Previous Month\t   <--"));
    addCommand(view, CmdNextMonth, QStringLiteral(" &Next Month\t   -->"));
    view->addSeparator();
    addCommand(view, CmdPreviousYear, QStringLiteral(" P&revious Year\tPgDn"));
    addCommand(view, CmdNextYear, QStringLiteral(" Next &Year\tPgUp"));
    view->addSeparator();
    addCommand(view, CmdThisMonth, QStringLiteral(" &This Month\tHome"));
    addCommand(view, CmdGoToMonth, QStringLiteral(" &Go To Month...\tCtrl+G"));
    view->addSeparator();
    addCommand(view, CmdWorldClocks, QStringLiteral(" &World Clocks...\tCtrl+W"));
    addCommand(view, CmdSunClock, QStringLiteral(" &Sun Clock...\tCtrl+S"));
    view->addSeparator();
    addCommand(view, CmdMinimize, QStringLiteral(" &Minimize\tCtrl+Y"));
    // A click flips the mark by itself, but UpdateCommandStates sets it again from TopMost after
    // the command, so the setting decides what is shown.
    addCommand(view, CmdTopMost, QStringLiteral(" &Always on Top\tCtrl+T"))->setCheckable(true);

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    addCommand(help, CmdHelpContents, QStringLiteral(" &Contents\tF1"));
    addCommand(help, CmdHelpSearch, QStringLiteral(" &Search..."));
    addCommand(help, CmdHowToUseHelp, QStringLiteral(" &How to Use Help"));
    help->addSeparator();
    addCommand(help, CmdSetup, QStringLiteral(" Set&up..."));
    addCommand(help, CmdVersion, QStringLiteral(" &Version..."));
    help->addSeparator();
    addCommand(help, CmdWebSite, QStringLiteral(" &Web Site..."));
    help->addSeparator();
    addCommand(help, CmdSendMail, QStringLiteral(" Send &E-Mail to Author..."));
    addCommand(help, CmdAbout, QStringLiteral(" &About Kalvenor..."));

    // The states also depend on today's date and on the list counts, so they are worked out again
    // just before a menu opens. The day popup is not in this list because ShowDayPopup does the
    // same for it.
    for (QMenu* m : {file, edit, view, help})
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });

    popup_ = new QMenu(this);
    addCommand(popup_, CmdAddFixed, QStringLiteral("Add a Holiday or &Event..."));
    addCommand(popup_, CmdAddFloating, QStringLiteral("Add a &Floating Holiday..."));
    addCommand(popup_, CmdAddMonthly, QStringLiteral("Add a &Monthly Event..."));
    popup_->addSeparator();
    addCommand(popup_, CmdCancelPopup, QStringLiteral("&Cancel"));
}

// The toolbar is a child of the page and stands outside the window's layout, hence the fixed
// geometry. It shows the menus' own actions, so greying and the check mark need no second update
// here.
void MonthWindow::createToolbar() {
    toolBar_ = new QToolBar(page_);
    toolBar_->setObjectName(QStringLiteral("1002"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setGeometry(0, 0, 400, 28);
    // All 22 entries fit the page's width.
    toolBar_->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                                           "QToolButton { padding: 1px; margin: 0px; }"));
    QStyle* st = style();
    // One toolbar entry. An id of 0 makes a separator and leaves the other two fields unused;
    // `tip` is the number of a text for GetString.
    struct Button {
        int id;
        QStyle::StandardPixmap icon;
        int tip;
    };
    const Button buttons[] = {
        {0, {}, 0},
        {CmdPreviousYear, QStyle::SP_MediaSeekBackward, 1328},
        {CmdPreviousMonth, QStyle::SP_ArrowLeft, 1322},
        {0, {}, 0},
        {CmdNextMonth, QStyle::SP_ArrowRight, 1323},
        {CmdNextYear, QStyle::SP_MediaSeekForward, 1327},
        {0, {}, 0},
        {CmdThisMonth, QStyle::SP_DirHomeIcon, 1344},
        {CmdGoToMonth, QStyle::SP_FileDialogContentsView, 1320},
        {0, {}, 0},
        {CmdHolidays, QStyle::SP_FileDialogDetailedView, 1222},
        {0, {}, 0},
        {CmdPrint, QStyle::SP_DialogSaveButton, 1121},
        {0, {}, 0},
        {CmdWorldClocks, QStyle::SP_BrowserReload, 1242},
        {CmdSunClock, QStyle::SP_DesktopIcon, 1359},
        {0, {}, 0},
        {CmdTopMost, QStyle::SP_TitleBarShadeButton, 1399},
        {CmdOptions, QStyle::SP_FileDialogInfoView, 1133},
        {0, {}, 0},
        {CmdHelpContents, QStyle::SP_DialogHelpButton, 1901},
        {CmdAbout, QStyle::SP_MessageBoxInformation, 1999},
    };
    for (const Button& b : buttons) {
        if (!b.id) {
            toolBar_->addSeparator();
            continue;
        }
        // The action is used without a null check, so an id in the table above must already have
        // been added by createMenus. The icon is set on the shared action, so the menu entry
        // carries it too.
        QAction* a = actions_.value(b.id);
        a->setIcon(st->standardIcon(b.icon));
        toolBar_->addAction(a);
        // The tip is looked up at each request, so a changed Tips option counts at once.
        QWidget* button = toolBar_->widgetForAction(a);
        // The button is the key because the tip request reaches eventFilter with the button, not
        // the action, as the watched object.
        tipIds_.insert(button, b.tip);
        button->installEventFilter(this);
        if (auto* tool = qobject_cast<QToolButton*>(button))
            tool->setAutoRaise(s_.FlatStyle != 0);
        // Each click on an arrow is one step, however quick.
        if (b.id == CmdPreviousYear || b.id == CmdPreviousMonth || b.id == CmdNextMonth ||
            b.id == CmdNextYear)
            rt::OnePress::setStepping(button);
    }
}

// Watches two kinds of object: the native window, for its first exposure and for closes, and the
// toolbar buttons, for their tips. Returning true ends an event here; the exposure is only noticed
// and goes on to its window.
bool MonthWindow::eventFilter(QObject* watched, QEvent* event) {
    // The start's window takes the keyboard once it is on the screen: also when started
    // minimized where no window manager takes it off the screen.
    if (event->type() == QEvent::Expose && activateWhenShown_ && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        // Cleared first, so this happens for one exposure only. When some window of the program is
        // already active, a dialog for example, the keyboard stays there.
        activateWhenShown_ = false;
        if (!QApplication::activeWindow())
            activateWindow();
    }
    // closeEvent refuses a second close as well, but that guards the widget only. Returning true
    // here keeps the event from reaching the native window at all.
    if (event->type() == QEvent::Close && askingToExit_ && watched == windowHandle()) {
        event->ignore();
        return true;
    }
    // The event is used up in both branches. Passed on, it would let Qt show the button's default
    // tip, made from the action's label, even with Tips off.
    if (event->type() == QEvent::ToolTip && tipIds_.contains(watched)) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (s_.Tips)
            QToolTip::showText(help->globalPos(), GetString(tipIds_.value(watched)),
                               static_cast<QWidget*>(watched));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Left and Right step by a month, Up and Down by a year, with Up and PgUp going forward. The
// keypad has rows of its own because Qt reports its keys with KeypadModifier. A key may stand here
// only once: two shortcuts with the same key in one window are ambiguous, and Qt then does not
// emit activated().
QList<std::pair<QKeySequence, int>> MonthWindow::Keys() {
    // The keys follow the menu's labels: Ctrl+F floating holidays, Ctrl+M monthly events,
    // Ctrl+P print.
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_E), CmdHolidays},
        {QKeySequence(Qt::Key_Return), CmdHolidays},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Enter), CmdHolidays},
        {QKeySequence(Qt::CTRL | Qt::Key_F), CmdFloatingHolidays},
        {QKeySequence(Qt::CTRL | Qt::Key_M), CmdMonthlyEvents},
        {QKeySequence(Qt::CTRL | Qt::Key_P), CmdPrint},
        {QKeySequence(Qt::CTRL | Qt::Key_G), CmdGoToMonth},
        {QKeySequence(Qt::CTRL | Qt::Key_I), CmdImport},
        {QKeySequence(Qt::CTRL | Qt::Key_X), CmdExport},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), CmdExit},
        {QKeySequence(Qt::CTRL | Qt::Key_S), CmdSunClock},
        {QKeySequence(Qt::CTRL | Qt::Key_W), CmdWorldClocks},
        {QKeySequence(Qt::CTRL | Qt::Key_T), CmdTopMost},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), CmdMinimize},
        {QKeySequence(Qt::Key_F1), CmdHelpContents},
        {QKeySequence(Qt::Key_Left), CmdPreviousMonth},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_4), CmdPreviousMonth},
        {QKeySequence(Qt::Key_Right), CmdNextMonth},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_6), CmdNextMonth},
        {QKeySequence(Qt::Key_Up), CmdNextYear},
        {QKeySequence(Qt::Key_PageUp), CmdNextYear},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_8), CmdNextYear},
        {QKeySequence(Qt::Key_Down), CmdPreviousYear},
        {QKeySequence(Qt::Key_PageDown), CmdPreviousYear},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_2), CmdPreviousYear},
        {QKeySequence(Qt::Key_Home), CmdThisMonth},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_7), CmdThisMonth},
    };
}

// Callers may pass a clock window that is not open, so null is accepted. The property marks a
// window that already has its keys; a clock command runs this each time, and a second set would
// make each key ambiguous.
void MonthWindow::addKeys(QWidget* host) {
    if (!host || host->property("monthKeys").toBool())
        return;
    host->setProperty("monthKeys", true);
    for (const auto& [key, command] : Keys()) {
        // Each window's own: a dialog, its lists and a menu keep their keys (Up in a
        // list moves the list), and the clocks pass theirs to the month.
        auto* sc = new QShortcut(key, host);
        sc->setContext(Qt::WindowShortcut);
        // The lambda captures a plain copy, since a structured binding cannot be captured in
        // C++17.
        const int id = command;
        connect(sc, &QShortcut::activated, this, [this, id] {
            // These shortcuts are not tied to the actions, so Qt does not hold them back for a
            // greyed command. The states are refreshed first and then checked by hand: PgUp in the
            // last year does nothing.
            UpdateCommandStates();
            if (QAction* a = actions_.value(id); a && a->isEnabled())
                DispatchCommand(id);
        });
    }
}

// An id without an action is passed over silently.
void MonthWindow::enable(int id, bool on) {
    if (QAction* a = actions_.value(id))
        a->setEnabled(on);
}

// Works out each state afresh from the settings, today's date and the help file, so it can be
// called at any time once the actions exist. The first group is always available; the commands
// after it have a condition. The result is always 1.
int MonthWindow::UpdateCommandStates() {
    for (int id : {CmdImport,        CmdExport,    CmdPrint,          CmdPrinterSetup,
                   CmdOptions,       CmdExit,      CmdSetWorldClocks, CmdFloatingHolidays,
                   CmdMonthlyEvents, CmdMinimize,  CmdHowToUseHelp,   CmdSetup,
                   CmdVersion,       CmdWebSite,   CmdSendMail,       CmdHolidays,
                   CmdPreviousMonth, CmdNextMonth, CmdGoToMonth,      CmdWorldClocks,
                   CmdSunClock,      CmdAbout,     CmdTopMost,        CmdCancelPopup})
        enable(id, true);
    // The year commands are greyed at the ends of the range. The month commands stay enabled
    // there, and PreviousMonth and NextMonth refuse the step themselves.
    enable(CmdPreviousYear, s_.ShownYear > kFirstYear);
    enable(CmdNextYear, s_.ShownYear < kLastYear);
    const QDate today = rt::today();
    // Greyed only while today's month is the one shown. In May 2004 month() gives 5, so it is grey
    // with ShownYear 2004 and ShownMonth 4.
    enable(CmdThisMonth, s_.ShownYear != today.year() || s_.ShownMonth != today.month() - 1);
    // setChecked does not emit triggered, so setting the mark here cannot run the command again.
    // The action must exist, as the lookup is not checked.
    actions_.value(CmdTopMost)->setChecked(s_.TopMost != 0);
    enable(CmdHelpContents, !gCalendar.helpFile.isEmpty());
    enable(CmdHelpSearch, !gCalendar.helpFile.isEmpty());
    // The three lists fill up separately, so a full one greys only its own Add command.
    enable(CmdAddFixed, s_.FixedCount < kListCapacity);
    enable(CmdAddFloating, s_.FloatingCount < kListCapacity);
    enable(CmdAddMonthly, s_.MonthlyCount < kListCapacity);
    return 1;
}

// Only asks for a repaint, which comes later from the event loop. The command states are left to
// the caller; DispatchCommand refreshes them at its end.
void MonthWindow::moved() {
    page_->update();
}

// Past December the month goes back to 0 and the year up by one, so month 11 of 2004 becomes month
// 0 of 2005. In December of kLastYear nothing changes and MessageSound() supplies the result.
int MonthWindow::NextMonth() {
    if (s_.ShownMonth < 11)
        ++s_.ShownMonth;
    else if (s_.ShownYear < kLastYear) {
        s_.ShownMonth = 0;
        ++s_.ShownYear;
    } else
        return MessageSound();
    moved();
    return 1;
}

// The mirror of NextMonth: from month 0 it goes to month 11 of the year before, and January of
// kFirstYear is the end.
int MonthWindow::PreviousMonth() {
    if (s_.ShownMonth > 0)
        --s_.ShownMonth;
    else if (s_.ShownYear > kFirstYear) {
        s_.ShownMonth = 11;
        --s_.ShownYear;
    } else
        return MessageSound();
    moved();
    return 1;
}

// The limit is tested here as well as in UpdateCommandStates, because the method is public and can
// be called without going through the greyed command.
int MonthWindow::NextYear() {
    if (s_.ShownYear >= kLastYear)
        return MessageSound();
    ++s_.ShownYear;
    moved();
    return 1;
}

int MonthWindow::PreviousYear() {
    if (s_.ShownYear <= kFirstYear)
        return MessageSound();
    --s_.ShownYear;
    moved();
    return 1;
}

// Sets ShownDay too, which the month and year steps leave as it was.
int MonthWindow::ThisMonth() {
    const QDate today = rt::today();
    s_.ShownYear = today.year();
    s_.ShownMonth = today.month() - 1;
    s_.ShownDay = today.day();
    moved();
    return 1;
}

// An id without a case changes nothing but still gets the refresh at the end. The cases leave with
// break, not return, since a return would skip that refresh and keep the greying from before the
// command.
void MonthWindow::DispatchCommand(int id) {
    switch (id) {
    case CmdImport:
        ImportEvents(this, s_);
        page_->update();
        break;
    case CmdExport:
        ExportEvents(this, s_);
        break;
    case CmdExit:
        // The flag tells closeEvent that this close is meant to end the program and not to hide
        // into the tray. It is taken back afterwards because the user may answer no, and the close
        // box must then hide the window again.
        exiting_ = true;
        close();
        exiting_ = false;
        break;
    case CmdHolidays:
        EditHolidaysAndEvents(page_, s_, 0);
        break;
    case CmdFloatingHolidays:
        EditHolidaysAndEvents(page_, s_, 1);
        break;
    case CmdMonthlyEvents:
        EditHolidaysAndEvents(page_, s_, 2);
        break;
    case CmdPreviousMonth:
        PreviousMonth();
        break;
    case CmdNextMonth:
        NextMonth();
        break;
    case CmdNextYear:
        NextYear();
        break;
    case CmdPreviousYear:
        PreviousYear();
        break;
    case CmdThisMonth:
        ThisMonth();
        break;
    case CmdMinimize:
        // Also when the window is already minimized but still shown (a start minimized
        // where no window manager iconifies it).
        showMinimized();
        // An already minimized window gets no change of state, so changeEvent would not send it to
        // the tray; hence the direct call.
        hideIntoTrayLater();
        break;
    case CmdTopMost: {
        // The two clock windows follow the month window: they get the same setting, both in their
        // saved places and in the windows themselves.
        s_.TopMost = s_.TopMost ? 0 : 1;
        s_.Places[PlaceWorldClock].Show = s_.TopMost;
        s_.Places[PlaceSunClock].Show = s_.TopMost;
        SetWorldClocksOnTop(s_.TopMost != 0);
        SetSunClockOnTop(s_.TopMost != 0);
        // Qt hides a window whose flags are changed, so its visibility is noted first and restored
        // after. A window hidden in the tray stays hidden.
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, s_.TopMost != 0);
        if (visible)
            show();
        break;
    }
    case CmdOptions:
        openOptions(OptionsSheet::SettingsPage);
        break;
    case CmdSetWorldClocks:
        openOptions(OptionsSheet::ClocksPage);
        break;
    case CmdSetup:
        openOptions(OptionsSheet::ExplorerSetupPage);
        break;
    case CmdVersion:
        openOptions(OptionsSheet::VersionInfoPage);
        break;
    case CmdHelpContents:
    case CmdHelpSearch:
    case CmdHowToUseHelp:
        UserHelp(this, id);
        break;
    case CmdWebSite:
        OpenWebSite(this);
        break;
    case CmdSendMail:
        SendSupportMail(this);
        break;
    case CmdAbout:
        ShowSplash();
        break;
    case CmdWorldClocks:
        s_.Places[PlaceWorldClock].Show = s_.TopMost;
        OpenWorldClocks(s_);
        // The clock window exists only after the call above, so its keys are added here. When it
        // was already open and has them, addKeys returns at once.
        addKeys(WorldClocksIfOpen());
        break;
    case CmdSunClock:
        s_.Places[PlaceSunClock].Show = s_.TopMost;
        OpenSunClock(s_);
        addKeys(SunClockIfOpen());
        break;
    case CmdGoToMonth:
        if (GoToMonth(this, s_))
            page_->update();
        break;
    case CmdPrint:
        PrintMonthCommand(this, s_);
        break;
    case CmdPrinterSetup:
        PrinterSetup(this);
        break;
    case CmdAddFixed:
        // The three Add commands stand in the day popup, which opens only after RecordClickedDay
        // has put the clicked cell into the settings passed here.
        AddFixedHolidayAtCell(page_, s_);
        break;
    case CmdAddFloating:
        AddFloatingHolidayAtCell(page_, s_);
        break;
    case CmdAddMonthly:
        AddMonthlyEventAtCell(page_, s_);
        break;
    default:
        break;
    }
    UpdateCommandStates();
}

// A miss leaves the three Clicked fields at the last day that was hit, so callers have to look at
// the result before using them.
bool MonthWindow::RecordClickedDay(const QPoint& pagePoint) {
    MonthPage::Hit hit;
    if (!MonthPage(s_).hitTest(pagePoint, &hit))
        return false;
    s_.ClickedDay = hit.day;
    s_.ClickedWeekday = hit.weekday;
    s_.ClickedWeekRow = hit.weekRow;
    return true;
}

// popup() returns at once and does not wait for a choice, so 1 means that the menu was opened. The
// choice arrives later through DispatchCommand.
int MonthWindow::ShowDayPopup(const QPoint& pagePoint) {
    if (!RecordClickedDay(pagePoint))
        return 0;
    UpdateCommandStates();
    popup_->popup(page_->mapToGlobal(pagePoint + QPoint(10, 0)));
    return 1;
}

int MonthWindow::openOptions(int page) {
    // Taken before the sheet runs, since OK overwrites the settings and the old value could not be
    // compared any more. The icon is touched only when the option really changed.
    const int tray = s_.TaskTray;
    const int applied = OpenOptionsSheet(this, s_, page);
    if (applied && tray != s_.TaskTray) {
        TrayRemoveIcon();
        if (s_.TaskTray) {
            TrayAddIcon(QString());
            TraySetTipFromTitle();
        }
    }
    page_->update();
    return applied;
}

// The extra millisecond puts the timer just past midnight: at 23:59:59.000 the wait is 1001 ms.
// The upper limit matters on a day of 25 hours, where the timer may fire an hour early; dayChanged
// then simply starts it again for the rest.
void MonthWindow::scheduleMidnight() {
    const QDateTime now = rt::Clock::now();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    midnight_->start(int(std::clamp<qint64>(now.msecsTo(midnight) + 1, 1, 24 * 3600 * 1000)));
}

// Serves the timer and a changed system clock alike. Starting the timer again replaces a wait that
// was reckoned from the old time. The shown month stays; only today's mark and the This Month
// command can change.
void MonthWindow::dayChanged() {
    page_->update();
    UpdateCommandStates();
    scheduleMidnight();
}

bool MonthWindow::TrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// The option alone is not enough: it may be on where the desktop has no tray. Then tray_ is null
// and the window must not be hidden, as there would be no icon to bring it back.
bool MonthWindow::TrayInUse() const {
    return s_.TaskTray && tray_;
}

// An icon that is already there counts as success and keeps its present tip; 0 means that the
// desktop has no tray.
int MonthWindow::TrayAddIcon(const QString& tip) {
    if (tray_)
        return 1;
    if (!TrayAvailable())
        return 0;
    tray_ = new QSystemTrayIcon(CalendarIcon(1001), this);
    tray_->setToolTip(tip);
    connect(tray_, &QSystemTrayIcon::activated, this, &MonthWindow::OnTrayIcon);
    tray_->show();
    return 1;
}

// The pointer is cleared after the delete because TrayInUse and the tip methods test it. A second
// call finds null and returns 0.
int MonthWindow::TrayRemoveIcon() {
    if (!tray_)
        return 0;
    tray_->hide();
    delete tray_;
    tray_ = nullptr;
    return 1;
}

// The result follows the option, not the icon: 1 also comes back when the option is on but no icon
// exists.
int MonthWindow::TraySetTipFromTitle() {
    if (!s_.TaskTray)
        return 0;
    if (tray_)
        tray_->setToolTip(windowTitle().left(63));
    return 1;
}

int MonthWindow::ShowMonthInTrayTip() {
    if (!s_.TaskTray)
        return 0;
    const QString tip =
        QStringLiteral("%1 - %2").arg(s_.MonthNames[size_t(s_.ShownMonth % 12)]).arg(s_.ShownYear);
    // Runs at each paint, so the icon is touched only when the text differs. The cut text is
    // compared, because a longer one would never equal the stored tip and would be set again each
    // time.
    if (tray_ && tray_->toolTip() != tip.left(63))
        tray_->setToolTip(tip.left(63));
    return 1;
}

// Trigger, the plain click, brings the window back and to the front; Context, the right click,
// hides it. Other reasons are ignored.
void MonthWindow::OnTrayIcon(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        if (isMinimized() || isHidden())
            showNormal();
        raise();
        activateWindow();
        page_->repaint();
    } else if (reason == QSystemTrayIcon::Context) {
        if (isVisible())
            hide();
    }
}

void MonthWindow::hideIntoTrayLater() {
    if (!TrayInUse())
        return;
    // The hiding waits for the next turn of the event loop, so the change of state is finished
    // first. Both conditions are tested again there, since the window may have been restored or
    // the icon removed meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (isMinimized() && TrayInUse())
            hide();
    });
}

void MonthWindow::ShowAtStart(bool afterSheet) {
    // Set before the window is shown, as the exposure that eventFilter waits for can only follow
    // the showing.
    activateWhenShown_ = true;
    if (!s_.Minimize || afterSheet) {
        show();
        // With or without a window manager to give it, keys typed at the start are the month's.
        activateWindow();
        return;
    }
    // Holds changeEvent back while the window is minimized here, so that a start with the tray
    // icon on still leaves the window in the task bar.
    keepMinimized_ = true;
    showMinimized();
    keepMinimized_ = false;
}

// After an ordinary close shutDown_ is already set and nothing happens here. The shut-down must
// come before the saving, because it writes the window's place into the settings.
void MonthWindow::EndSession() {
    if (shutDown_)
        return;
    ShutdownMonthWindow();
    SaveSettings(s_);
}

void MonthWindow::ShowFromOtherStart() {
    // show() alone would leave a minimized window minimized, so that case needs showNormal().
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    MessageSound();
}

// The flag is set first, so an EndSession that follows from ended() returns at once. The signal
// goes last, when the clock windows and the tray icon are gone and the place is recorded, since
// its receiver may end the program's loop.
void MonthWindow::ShutdownMonthWindow() {
    shutDown_ = true;
    GetWindowPlace(this, s_.Places[PlaceWindow]);
    CloseSplash();
    CloseWorldClocksIfOpen();
    CloseSunClockIfOpen();
    TrayRemoveIcon();
    emit ended();
}

void MonthWindow::closeEvent(QCloseEvent* event) {
    // The close box hides into the tray; only File, Exit ends the program then.
    if (!exiting_ && TrayInUse()) {
        hide();
        event->ignore();
        return;
    }
    // The question runs while events still arrive, so a second close can come in before the first
    // is answered. It is dropped, or a second question would open on top.
    if (askingToExit_) {
        event->ignore();
        return;
    }
    askingToExit_ = true;
    const bool exit = ConfirmExit(this, s_.Confirm);
    askingToExit_ = false;
    if (!exit) {
        event->ignore();
        return;
    }
    ShutdownMonthWindow();
    event->accept();
}

// A restored window repaints its page. A minimized one goes on to the tray, unless ShowAtStart is
// doing the minimizing.
void MonthWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        if (!isMinimized())
            page_->update();
        else if (!keepMinimized_)
            hideIntoTrayLater();
    }
    QWidget::changeEvent(event);
}
