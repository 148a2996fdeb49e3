#pragma once

#include "calendar/clockwindow.h"

#include <QImage>

class QTimer;

// The world map with the night side darkened for the current instant. The picture is
// recomputed every 200 seconds (or when asked) and otherwise repainted as it stands.
class SunClockWindow : public ClockWindow {
    Q_OBJECT
public:
    explicit SunClockWindow(CalendarSettings& settings);
    // The plain map, drawn once from coarse outlines of the continents.
    static QImage WorldMap();
    void RequestRecompute();
    bool recomputePending() const { return recompute_; }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* timer_;
    QImage picture_;
    bool recompute_ = true;
};

int OpenSunClock(CalendarSettings& settings);
void SetSunClockOnTop(bool onTop);
void CloseSunClockIfOpen();
SunClockWindow* SunClockIfOpen();
