#pragma once

#include "calendar/clockwindow.h"

class QTimer;

// Four analog clocks with the local time of the four cities. At most one exists; it
// repaints once a second and writes its place back into the settings when it closes.
class WorldClocksWindow : public ClockWindow {
    Q_OBJECT
public:
    explicit WorldClocksWindow(CalendarSettings& settings);
    // The face squares of the four clocks, in list order.
    static QRect FaceRect(int index);
    // Timer tick: repaints only when the second has changed; true when it did.
    bool Tick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer_;
    int lastSecond_ = 65535;
};

// Shows the window (a second command restores and focuses the same one); 1 when shown.
int OpenWorldClocks(CalendarSettings& settings);
void SetWorldClocksOnTop(bool onTop);
// Repaints the clocks after the settings changed; 0 when the window is closed.
int RefreshWorldClocks();
void CloseWorldClocksIfOpen();
WorldClocksWindow* WorldClocksIfOpen();
