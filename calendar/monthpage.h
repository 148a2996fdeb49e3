#pragma once

#include "calendar/calendarsettings.h"

#include <QDate>
#include <QRect>
#include <QStringList>

class QPainter;

// The month page: title, weekday header and six week rows of seven 50-pixel day cells.
// Painting, the printed page and the right-click hit test share this geometry.
class MonthPage {
public:
    explicit MonthPage(const CalendarSettings& s);

    // Day number of the top-left cell (may be below 1); cell (r, c) holds first + 7r + c.
    int first() const { return first_; }
    int days() const { return days_; }
    int dayAt(int row, int col) const { return first_ + 7 * row + col; }
    bool inMonth(int day) const { return day >= 1 && day <= days_; }
    static QRect cellRect(int row, int col);

    struct Hit {
        int day = 0;
        int weekday = 0; // 0 Sunday
        int weekRow = 0; // 1..6
    };
    // The day cell under a point of the page, if any.
    bool hitTest(const QPoint& p, Hit* hit) const;
    // Where a day stands on the page.
    bool cellOfDay(int day, int* row, int* col) const;

    QString headerName(int col) const;
    // The day's texts in page order: fixed holidays, floating holidays, "Easter", monthly
    // events; at most 255 characters in all, the earlier texts first.
    QStringList dayTexts(int day) const;

    // Paints the page; `today` is highlighted when it lies in the shown month.
    void paint(QPainter& p, const QDate& today) const;
    static void drawMoonDot(QPainter& p, const QPoint& topLeft, bool open, bool large);

private:
    const CalendarSettings& s_;
    int first_;
    int days_;
};
