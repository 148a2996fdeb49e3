/*
 * Draws the calendar's pictures with QPainter and builds two small widgets for the pages that show
 * them. CalendarBitmap maps a number to one of two fixed-size pictures and keeps the result in a
 * static hash; drawIcon maps a number to an icon of the size asked for and draws it anew at each
 * call. drawLeaf is the common part of the title, sheet, program and desktop pictures, so a change
 * to it shows in all four. QPixmap needs a running GUI application, so nothing here may be called
 * before that exists.
 */
#include "calendar/util/pictures.h"

#include "calendar/util/messages.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QColor kNavy(16, 32, 96);
const QColor kSea(24, 110, 140);
const QColor kRed(196, 40, 40);

// A tear-off calendar leaf: a red band with two rings, a white page with a grid of
// days, today's cell marked.
void drawLeaf(QPainter& p, const QRectF& r, const QString& number) {
    // Pen, brush, font and render hint all change below; the restore() at the end gives the caller
    // its own back.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure is a fraction of r, so one routine serves a 10-unit leaf and a 118-pixel one.
    // The outline alone has a floor: 26.88 / 40 would be 0.67, and is raised to 1.
    const qreal band = r.height() * 0.24;
    p.setPen(QPen(QColor(40, 40, 40), qMax<qreal>(1.0, r.width() / 40)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, r.width() / 14, r.width() / 14);
    p.setBrush(kRed);
    // Painted after the page, so that it covers the page's top edge and rounded corners.
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), band), r.width() / 14, r.width() / 14);
    p.setBrush(QColor(230, 230, 230));
    const qreal ring = r.width() / 10;
    // The rings stick out above r, so callers must leave room there. In the title picture the
    // centre is at 24 + 4.75 and the vertical radius 11.8, which puts the ring's top near y = 17.
    for (qreal x : {r.left() + r.width() * 0.28, r.left() + r.width() * 0.72})
        p.drawEllipse(QPointF(x, r.top() + band * 0.15), ring / 2, ring);
    if (!number.isEmpty()) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setBold(true);
        // Truncated to whole pixels: a leaf 14.08 high gives 7. One less than 2 high would give 0,
        // which QFont does not accept.
        f.setPixelSize(int(r.height() * 0.5));
        p.setFont(f);
        p.setPen(kNavy);
        p.drawText(QRectF(r.left(), r.top() + band, r.width(), r.height() - band), Qt::AlignCenter,
                   number);
    } else {
        // Insets of 8% at each side and 6% above and below, hence the 0.84 and the 0.12.
        const QRectF grid(r.left() + r.width() * 0.08, r.top() + band + r.height() * 0.06,
                          r.width() * 0.84, r.height() - band - r.height() * 0.12);
        const qreal cw = grid.width() / 7, ch = grid.height() / 5;
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 7; ++col) {
                // The middle cell of the 5 x 7 grid, whatever the real date is.
                const bool today = row == 2 && col == 3;
                p.setBrush(today ? kRed : (col == 0 ? QColor(190, 70, 70) : QColor(90, 100, 130)));
                // 0.18 + 0.64 + 0.18 = 1 across and 0.2 + 0.6 + 0.2 = 1 down, so each mark sits
                // centred in its cell.
                p.drawRect(QRectF(grid.left() + col * cw + cw * 0.18,
                                  grid.top() + row * ch + ch * 0.2, cw * 0.64, ch * 0.6));
            }
    }
    p.restore();
}

void fillBackground(QPainter& p, const QRect& r, bool vertical) {
    QLinearGradient g(r.topLeft(), vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, kNavy);
    g.setColorAt(1, kSea);
    p.fillRect(r, g);
}

QPixmap titlePicture() {
    // A new QPixmap has undefined pixels; the background fills the whole of it, so no fill() is
    // needed first.
    QPixmap pm(470, 180);
    QPainter p(&pm);
    fillBackground(p, pm.rect(), false);
    // The empty number makes drawLeaf draw the grid of days.
    drawLeaf(p, QRectF(22, 24, 118, 132), {});
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Serif"));
    title.setBold(true);
    title.setPixelSize(54);
    p.setFont(title);
    p.drawText(QRect(160, 26, 300, 64), Qt::AlignLeft | Qt::AlignVCenter, GetString(1002));
    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(15);
    p.setFont(line);
    p.drawText(QRect(162, 96, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, GetString(1020));
    p.setPen(QColor(255, 214, 120));
    p.drawText(QRect(162, 124, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, GetString(1019));
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(162, 92, 450, 92);
    return pm;
}

QPixmap sheetPicture() {
    QPixmap pm(156, 258);
    QPainter p(&pm);
    fillBackground(p, pm.rect(), true);
    drawLeaf(p, QRectF(28, 30, 100, 110), {});
    // Needed again here, because drawLeaf's restore() has undone the hint it set for itself.
    p.setRenderHint(QPainter::Antialiasing);
    // A clock face below the leaf: the world clocks.
    const QPointF c(78, 196);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(c, 36, 36);
    p.drawLine(c, c + QPointF(0, -26));
    p.drawLine(c, c + QPointF(18, 8));
    return pm;
}

QPixmap programIcon(int size) {
    QPixmap pm(size, size);
    // Clears the undefined pixels and leaves the area around the leaf see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    drawLeaf(p, QRectF(size * 0.08, size * 0.06, size * 0.84, size * 0.88), QStringLiteral("31"));
    return pm;
}

QPixmap desktopIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 32 x 32 grid and scaled by s: at size 48, s is 1.5 and the
    // monitor's 2 to 30 becomes 3 to 45.
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(40, 40, 40), s));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(2 * s, 3 * s, 28 * s, 20 * s), 2 * s, 2 * s);
    p.fillRect(QRectF(4 * s, 5 * s, 24 * s, 16 * s), kSea);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(12 * s, 23 * s, 8 * s, 4 * s));
    p.drawRect(QRectF(8 * s, 27 * s, 16 * s, 2 * s));
    // Centred on the screen area: 11 to 21 has its middle at 16, and 7 to 19 at 13, as 4 to 28 and
    // 5 to 21 have.
    drawLeaf(p, QRectF(11 * s, 7 * s, 10 * s, 12 * s), {});
    return pm;
}

QPixmap startupIcon(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // A folder with a rising sun: started with the day.
    p.setPen(QPen(QColor(120, 90, 20), s));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath folder;
    folder.moveTo(2 * s, 8 * s);
    folder.lineTo(12 * s, 8 * s);
    folder.lineTo(14 * s, 11 * s);
    folder.lineTo(30 * s, 11 * s);
    folder.lineTo(30 * s, 28 * s);
    folder.lineTo(2 * s, 28 * s);
    folder.closeSubpath();
    p.drawPath(folder);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 90, 30));
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of a disc around (16, 21).
    p.drawPie(QRectF(9 * s, 14 * s, 14 * s, 14 * s), 0, 180 * 16);
    p.setPen(QPen(QColor(230, 90, 30), 1.5 * s));
    // Five rays, at 20, 55, 90, 125 and 160 degrees, from 9 to 12 units off the sun's centre and
    // so clear of its radius of 7. The sine is negated because y grows downwards.
    for (int a = 20; a <= 160; a += 35) {
        const qreal rad = a * 3.14159265 / 180;
        const QPointF c(16 * s, 21 * s);
        p.drawLine(c + QPointF(std::cos(rad), -std::sin(rad)) * 9 * s,
                   c + QPointF(std::cos(rad), -std::sin(rad)) * 12 * s);
    }
    return pm;
}

} // namespace

QPixmap CalendarBitmap(int id) {
    // Filled on first use and not locked, so it belongs to the GUI thread. Copies handed out share
    // their pixels with the kept one.
    static QHash<int, QPixmap> made;
    if (const auto it = made.constFind(id); it != made.constEnd())
        return *it;
    QPixmap pm;
    if (id == 1000)
        pm = titlePicture();
    else if (id == 1999)
        pm = sheetPicture();
    // An unknown number is not stored, so it adds no entry however often it is asked for.
    if (!pm.isNull())
        made.insert(id, pm);
    return pm;
}

namespace {

QPixmap drawIcon(int id, int size) {
    switch (id) {
    case 1000:
    case 1001: // the tray's small icon
        return programIcon(size);
    case 2880:
        return desktopIcon(size);
    case 2585:
        return startupIcon(size);
    default:
        return {};
    }
}

} // namespace

QPixmap CalendarIconPixmap(int id) {
    return drawIcon(id, 32);
}

QIcon CalendarIcon(int id) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        // An unknown number is null at the first size already, so a half-filled icon is not
        // returned.
        const QPixmap pm = drawIcon(id, size);
        if (pm.isNull())
            return {};
        icon.addPixmap(pm);
    }
    return icon;
}

QLabel* SheetPictureLabel(QWidget* parent) {
    // The parent owns and deletes the label; without a parent that falls to the caller.
    auto* picture = new QLabel(parent);
    picture->setPixmap(CalendarBitmap(1999));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return picture;
}

QFrame* EtchedLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
