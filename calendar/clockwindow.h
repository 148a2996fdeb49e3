#pragma once

#include "calendar/calendarsettings.h"

#include <QWidget>

// What the two clock windows share: a fixed-size top-level window without a maximise
// box, opened at its remembered place (kept on the screen), stacked on top while its
// place's Show flag is set, and writing its place back when it closes.
class ClockWindow : public QWidget {
    Q_OBJECT
public:
    void SetOnTop(bool onTop);

protected:
    ClockWindow(CalendarSettings& settings, PlaceId place, const QString& className,
                const QString& title, QSize size);
    void closeEvent(QCloseEvent* event) override;

    CalendarSettings& s_;

private:
    PlaceId place_;
};

// Shows the window (restored and focused when it is already open).
void ShowClockWindow(QWidget* window);
