#pragma once

#include "calendar/calendarsettings.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSystemTrayIcon>
#include <QWidget>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;

// The calendar's main window: one month at a time, with its menu bar, toolbar, keys and
// the day popup of a right click. Every command comes through DispatchCommand, after
// which the commands are enabled, greyed and checked afresh.
class MonthWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonthWindow(CalendarSettings& settings);

    // The keyboard: each key and the command it gives.
    static QList<std::pair<QKeySequence, int>> Keys();

    void DispatchCommand(int id);
    int UpdateCommandStates();
    int NextMonth();
    int PreviousMonth();
    int NextYear();
    int PreviousYear();
    int ThisMonth();
    // A right click at a point of the page: records the clicked day and opens the popup;
    // 0 when the point hits no day.
    int ShowDayPopup(const QPoint& pagePoint);
    // Records the clicked day without opening the popup; false when no day was hit.
    bool RecordClickedDay(const QPoint& pagePoint);
    // Another start asked for the window: shown normally, in front.
    void ShowFromOtherStart();
    // The first showing: minimized in the task bar with the Minimize option (also while
    // the tray icon is on), otherwise normal. After the Options sheet the start showed
    // (`afterSheet`) the clerk is at the program: it is shown normal, never minimized and
    // brought back at once, which a window manager animates while it drops the clerk's clicks.
    void ShowAtStart(bool afterSheet = false);
    // The desktop session ends: the same shut-down as a close, without a question, and
    // the settings saved.
    void EndSession();

    // The tray icon. The option acts only where the desktop has a tray; elsewhere the
    // window is never hidden where nobody could reach it.
    static bool TrayAvailable();
    bool TrayInUse() const;
    int TrayAddIcon(const QString& tip);
    int TrayRemoveIcon();
    int TraySetTipFromTitle();
    int ShowMonthInTrayTip();
    void OnTrayIcon(QSystemTrayIcon::ActivationReason reason);
    QSystemTrayIcon* trayIcon() const { return tray_; }

    QAction* action(int id) const { return actions_.value(id); }
    QMenu* dayPopup() const { return popup_; }
    QWidget* page() const { return page_; }
    QToolBar* toolBar() const { return toolBar_; }
    CalendarSettings& settings() { return s_; }

signals:
    // The window has shut down: the program's loop can end.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolbar();
    // The keys of the month, on the month window or a clock window: they act while that
    // window has the keyboard.
    void addKeys(QWidget* host);
    QAction* addCommand(QMenu* menu, int id, const QString& label);
    void enable(int id, bool on);
    void moved();
    int openOptions(int page);
    // While the tray icon is on, a minimized window goes into the tray.
    void hideIntoTrayLater();
    // Today's cell moves at midnight and when the system's clock is set.
    void scheduleMidnight();
    void dayChanged();
    void ShutdownMonthWindow();

    CalendarSettings& s_;
    QMenuBar* menuBar_;
    QToolBar* toolBar_;
    QWidget* page_;
    QMenu* popup_;
    QHash<int, QAction*> actions_;
    QHash<QObject*, int> tipIds_;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* midnight_;
    bool exiting_ = false;       // File, Exit: a close that ends the program
    bool keepMinimized_ = false; // the start's minimize stays in the task bar
    bool shutDown_ = false;
    bool askingToExit_ = false;      // the Exit question is up
    bool activateWhenShown_ = false; // the start's window takes the keyboard once it is up
};
