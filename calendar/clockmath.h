#pragma once

#include "calendar/calendarsettings.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>

// The arithmetic of the clock faces, kept apart from painting so it can be checked alone.

struct CityTime {
    int hour = 12; // 1..12
    int minute = 0;
    int second = 0;
    bool pm = false;
    int weekday = 0; // 0 = Sunday
    bool operator==(const CityTime&) const = default;
};

// The time of a city at a UTC instant. The user's DST flag is the only daylight-saving
// input: it moves the city one hour later on either side of Greenwich.
CityTime CityLocalTime(const WorldClockCity& city, const QDateTime& utc);
// The same at the program clock's current instant.
CityTime CityLocalTime(const WorldClockCity& city);

// Whole degrees to radians, with the single-precision pi the faces were drawn with.
double DegreesToRadians(int degrees);
// Hand angles in whole degrees, clockwise from 12 o'clock.
int HourHandAngle(int hour, int minute);
int MinuteHandAngle(int minute);
// The point at `degrees` and `radius` from `centre`, each coordinate cut toward zero.
QPoint ClockPoint(QPoint centre, int degrees, double radius);

// "hh:mm AM" or "hh:mm:ss PM"; second < 0 leaves the seconds out.
QString ClockTimeText(const CityTime& t, int second);
QString ClockWeekdayName(int weekday);

// Where a clock window opens: (150, 75) while windows are not retained, else the saved
// top-left kept at least 70 pixels inside the screen's right and bottom edges.
QPoint ClockWindowPosition(const WindowPlace& place, bool centerDialogs, const QRect& screen);
