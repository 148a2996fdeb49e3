/*
 * Paints a filled, framed rectangle from stored values; each setter schedules a repaint that reads
 * them.
 */
#include "runtime/ui/rectanglecontrol.h"

#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"

#include <QPainter>

namespace rt {

RectangleControl::RectangleControl(QWidget* parent) : QWidget(parent) {}

void RectangleControl::setLineColor(long value) {
    lineColor_ = value;
    update();
}

void RectangleControl::setFillColor(long value) {
    fillColor_ = value;
    update();
}

void RectangleControl::setLineThickness(int units) {
    thickness_ = units;
    update();
}

void RectangleControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int px = std::max(1, unitsToPixelsX(thickness_));
    p.fillRect(rect(), color(fillColor_));
    QPen pen(color(lineColor_), px);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int half = px / 2;
    // The pen straddles its path, so the path moves in to keep the frame inside the widget: 4
    // pixels take 2 off each side, 3 take 1 off left and top but 2 off right and bottom.
    p.drawRect(rect().adjusted(half, half, -half - (px % 2 ? 1 : 0), -half - (px % 2 ? 1 : 0)));
}

} // namespace rt
