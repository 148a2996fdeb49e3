/*
 * Lays out one month as a grid, answers which day lies where, gathers each day's texts and paints
 * the page on screen. The constructor reduces the month to two numbers, the day number of the
 * top-left cell and the month's length, and the cell lookups work from these. The settings are
 * held by reference, so they must outlive the page. The two numbers are not recomputed, so a
 * change of month or week start needs a new MonthPage.
 */
#include "calendar/monthpage.h"

#include "calendar/util/datemath.h"
#include "calendar/util/messages.h"
#include "runtime/ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {
constexpr int kDayTextLength = 255;
} // namespace

MonthPage::MonthPage(const CalendarSettings& s) : s_(s) {
    // A month starting on Wednesday (weekday 3) gives 1 - 3 = -2, which puts day 1 in column 3.
    // With Monday first this becomes -1 and column 2. A Sunday start gives 1, which must turn into
    // -5 so that day 1 falls in the last column, not before the grid.
    first_ = 1 - DayOfWeek(1, s.ShownMonth + 1, s.ShownYear);
    if (s.EuroWeek)
        first_ = first_ == 1 ? -5 : first_ + 1;
    days_ = DaysInMonth(s.ShownMonth + 1, s.ShownYear);
}

// Cells are 50 pixels wide on a 54-pixel pitch; the 4-pixel gap leaves room for the shadow that
// paint() draws.
QRect MonthPage::cellRect(int row, int col) {
    return QRect(12 + 54 * col, 80 + 54 * row, 50, 50);
}

bool MonthPage::hitTest(const QPoint& p, Hit* hit) const {
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const int d = dayAt(r, c);
            // Points in the gaps or on cells outside the month match nothing, and hit is then left
            // untouched.
            if (!inMonth(d) || !cellRect(r, c).contains(p))
                continue;
            hit->day = d;
            hit->weekRow = r + 1;
            hit->weekday = s_.EuroWeek ? (c == 6 ? 0 : c + 1) : c;
            return true;
        }
    return false;
}

bool MonthPage::cellOfDay(int day, int* row, int* col) const {
    // Past this test day - first_ cannot be negative, as first_ is at most 1. The largest case, 31
    // - (-5) = 36, gives row 5, column 1, so six rows are enough.
    if (!inMonth(day))
        return false;
    *row = (day - first_) / 7;
    *col = (day - first_) % 7;
    return true;
}

QString MonthPage::headerName(int col) const {
    const int index = s_.EuroWeek ? (col == 6 ? 0 : col + 1) : col;
    return s_.WeekdayNames[size_t(index)];
}

QStringList MonthPage::dayTexts(int d) const {
    QStringList texts;
    int used = 0;
    auto add = [&](const QString& name) {
        // Each text after the first costs one more character for the line break that joins it. A
        // text that does not fit is skipped whole, and a later, shorter one may still get in:
        // after 200 characters, one of 60 is dropped but one of 54 fills the 255 exactly.
        const int need = int(name.size()) + (texts.isEmpty() ? 0 : 1);
        if (used + need > kDayTextLength)
            return;
        texts << name;
        used += need;
    };
    const int m = s_.ShownMonth, y = s_.ShownYear;
    for (int i = 0; i < s_.FixedCount && i < kListCapacity; ++i)
        if (FixedHolidayFalls(s_.Fixed[size_t(i)], d, m, y))
            add(s_.Fixed[size_t(i)].Event);
    for (int i = 0; i < s_.FloatingCount && i < kListCapacity; ++i)
        if (FloatingHolidayFalls(s_.Floating[size_t(i)], d, m, y))
            add(s_.Floating[size_t(i)].Event);
    int ed = 0, em = 0;
    EasterDate(y, &ed, &em);
    // EasterDate counts months from 1, ShownMonth from 0.
    if (em == m + 1 && ed == d)
        add(QStringLiteral("Easter"));
    for (int i = 0; i < s_.MonthlyCount && i < kListCapacity; ++i)
        if (MonthlyEventFalls(s_.Monthly[size_t(i)], d, m, y))
            add(s_.Monthly[size_t(i)].Event);
    return texts;
}

// An open circle is filled with the brush the caller has set, so callers set the cell's colour
// first.
void MonthPage::drawMoonDot(QPainter& p, const QPoint& topLeft, bool open, bool large) {
    p.save();
    p.setPen(QPen(Qt::black, 1));
    if (!open)
        p.setBrush(Qt::black);
    const int side = large ? 50 : 5;
    p.drawEllipse(QRect(topLeft, QSize(side, side)));
    p.restore();
}

void MonthPage::paint(QPainter& p, const QDate& today) const {
    const QPalette pal = QApplication::palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor ink = pal.color(QPalette::WindowText);
    p.fillRect(QRect(0, 0, 400, 410), face);
    p.setPen(ink);

    const QString title =
        FormatText(QStringLiteral("%s - %d"), {s_.MonthNames[size_t(s_.ShownMonth)], s_.ShownYear});
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.drawText(QRect(0, 37, 400, 23), Qt::AlignHCenter | Qt::AlignTop, title);

    p.setFont(QApplication::font());
    for (int c = 0; c < 7; ++c)
        p.drawText(QRect(12 + 54 * c, 60, 47, 20), Qt::AlignRight | Qt::AlignTop, headerName(c));

    // Zero stands for "today is not in this month"; it matches no cell, since the days drawn start
    // at 1.
    const int todayDay =
        today.year() == s_.ShownYear && today.month() == s_.ShownMonth + 1 ? today.day() : 0;
    QFont textFont =
        rt::makeFont(s_.FontFace == 1 ? QStringLiteral("Small Fonts") : QStringLiteral("Arial"));
    textFont.setPointSize(s_.FontSize + 5);
    const QFontMetrics textMetrics(textFont);

    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const int d = dayAt(r, c);
            if (!inMonth(d))
                continue;
            const QRect cell = cellRect(r, c);
            const QColor fill = d == todayDay ? QColor(255, 255, 0) : QColor(255, 255, 255);
            p.fillRect(cell, fill);
            p.setBrush(fill);
            p.setPen(ink);
            p.setFont(QApplication::font());
            p.drawText(QRect(cell.left(), cell.top() + 2, 47, 48), Qt::AlignRight | Qt::AlignTop,
                       QString::number(d));
            const int age = MoonAge(d, s_.ShownMonth + 1, s_.ShownYear);
            if (age == 0 || age == 15)
                drawMoonDot(p, cell.topLeft() + QPoint(3, 3), age == 15, false);

            const QStringList texts = dayTexts(d);
            if (!texts.isEmpty()) {
                const QString joined = texts.join(QLatin1Char('\n'));
                const QRect box(cell.left() + 1, cell.top(), cell.width() - 1, cell.height());
                // The text sits at the bottom of the cell: 20 pixels of text start 20 above the
                // lower edge. Taller text is capped at 50, so it starts at the top and the clip
                // cuts its end. The 200 extra pixels in the drawing box leave that cut to the
                // clip.
                const int h =
                    std::min(textMetrics.boundingRect(box, Qt::TextWordWrap, joined).height(), 50);
                p.save();
                p.setClipRect(cell);
                p.setFont(textFont);
                p.setPen(ink);
                p.drawText(QRect(box.left(), cell.bottom() + 1 - h, box.width(), h + 200),
                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, joined);
                p.restore();
            }
            p.save();
            p.setPen(QPen(QColor(128, 128, 128), 2));
            const int right = cell.left() + 50, top = cell.top();
            p.drawLine(right + 1, top + 2, right + 1, top + 51);
            p.drawLine(right + 1, top + 51, cell.left() + 2, top + 51);
            p.restore();
        }
}
