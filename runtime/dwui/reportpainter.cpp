#include "runtime/dwui/reportpainter.h"

#include <QPainter>
#include <cmath>

namespace rt {

ReportPainter::ReportPainter(double dpiX, double dpiY, int zoom)
    : sx_(dpiX / UnitsPerInchX * zoom / 100.0), sy_(dpiY / UnitsPerInchY * zoom / 100.0),
      fontScale_(zoom / 100.0) {}

QSize ReportPainter::unitsFor(const QSizeF& pixels) const {
    return QSize(int(std::floor(pixels.width() / sx_)), int(std::floor(pixels.height() / sy_)));
}

void ReportPainter::paint(QPainter& p, const ReportPage& page) const {
    for (const DrawItem& item : page.items)
        paintItem(p, item);
}

void ReportPainter::paintItem(QPainter& p, const DrawItem& item, int dy) const {
    const QRectF r(toPixelsX(item.rect.x()), toPixelsY(item.rect.y() + dy),
                   toPixelsX(item.rect.width()), toPixelsY(item.rect.height()));
    p.save();
    const double pen = std::max(1.0, toPixelsX(item.penWidth));
    switch (item.kind) {
    case DrawItem::Kind::Line:
        p.setPen(QPen(item.colour, pen));
        p.drawLine(QPointF(toPixelsX(item.rect.left()), toPixelsY(item.rect.top() + dy)),
                   QPointF(toPixelsX(item.rect.right()), toPixelsY(item.rect.bottom() + dy)));
        break;
    case DrawItem::Kind::Rectangle:
        p.setPen(QPen(item.colour, pen));
        p.setBrush(item.background);
        p.drawRect(r);
        break;
    case DrawItem::Kind::Text: {
        if (item.background.alpha() > 0)
            p.fillRect(r, item.background);
        const QColor dark(128, 128, 128), light(Qt::white);
        switch (item.border) {
        case 1: // shadow box
            p.setPen(Qt::black);
            p.drawRect(r);
            p.fillRect(QRectF(r.left() + 2, r.bottom(), r.width(), 2), Qt::black);
            p.fillRect(QRectF(r.right(), r.top() + 2, 2, r.height()), Qt::black);
            break;
        case 2:
            p.setPen(Qt::black);
            p.drawRect(r);
            break;
        case 4:
            p.setPen(Qt::black);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        case 5:
        case 6: {
            const bool lowered = item.border == 5;
            p.setPen(lowered ? dark : light);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(lowered ? light : dark);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            break;
        }
        default:
            break;
        }
        QFont f = item.font;
        f.setPointSizeF(item.font.pointSizeF() * fontScale_);
        p.setFont(f);
        p.setPen(item.colour);
        const int h = item.align == 2   ? Qt::AlignRight
                      : item.align == 1 ? Qt::AlignHCenter
                                        : Qt::AlignLeft;
        // A one-line box cuts a long text at its edge instead of wrapping it over the
        // rows below; a taller box wraps it. Lines are measured on the device drawn on: a
        // printer's pixels are many times smaller than the screen's.
        const bool twoLines = p.fontMetrics().lineSpacing() * 2 <= r.height();
        // A box lower than its font's line (a layout zoomed down rounds the font up) keeps
        // its letters whole, accents over capitals included: it is cut at its sides only.
        QRectF box = r.adjusted(2, 0, -2, 0);
        const double missing = p.fontMetrics().height() + 2 - box.height();
        if (!twoLines && missing > 0)
            box.adjust(0, -missing / 2, 0, missing / 2);
        p.drawText(box, h | Qt::AlignVCenter | (twoLines ? Qt::TextWordWrap : 0), item.text);
        break;
    }
    }
    p.restore();
}

} // namespace rt
