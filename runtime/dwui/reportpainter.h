#pragma once

#include "runtime/dwui/reportpage.h"

#include <QSizeF>

class QPainter;

namespace rt {

// Draws laid-out pages on a screen, a printer or a PDF file. Layout units become device
// pixels by the device's resolution and the zoom (100 = as designed): 3657 units across
// and 2400 down are 800 by 600 pixels at 96 dots per inch.
class ReportPainter {
public:
    ReportPainter(double dpiX, double dpiY, int zoom);

    double toPixelsX(double units) const { return units * sx_; }
    double toPixelsY(double units) const { return units * sy_; }
    double toUnitsX(double pixels) const { return pixels / sx_; }
    double toUnitsY(double pixels) const { return pixels / sy_; }
    // Layout units that fit into a device size in pixels at this zoom.
    QSize unitsFor(const QSizeF& pixels) const;

    void paint(QPainter& p, const ReportPage& page) const;
    void paintItem(QPainter& p, const DrawItem& item, int dy = 0) const;

    static constexpr double UnitsPerInchX = 3657.0 * 96.0 / 800.0;
    static constexpr double UnitsPerInchY = 2400.0 * 96.0 / 600.0;

private:
    double sx_, sy_, fontScale_;
};

} // namespace rt
