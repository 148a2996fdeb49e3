#pragma once

#include "calendar/calendarsettings.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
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

    QAction* action(int id) const { return actions_.value(id); }
    QMenu* dayPopup() const { return popup_; }
    QWidget* page() const { return page_; }
    CalendarSettings& settings() { return s_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createMenus();
    void createToolbar();
    void createKeys();
    QAction* addCommand(QMenu* menu, int id, const QString& label);
    void enable(int id, bool on);
    void moved();
    void ShutdownMonthWindow();

    CalendarSettings& s_;
    QMenuBar* menuBar_;
    QToolBar* toolBar_;
    QWidget* page_;
    QMenu* popup_;
    QHash<int, QAction*> actions_;
};
