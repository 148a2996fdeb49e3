#pragma once

class QWidget;

namespace rt {

// Layout units: the window units of the original layouts, drawn for an 800-pixel-wide
// screen. 3657 units across and 2400 down fill 800 by 600 pixels.
int unitsToPixelsX(int units);
int unitsToPixelsY(int units);
int pixelsToUnitsX(int pixels);
int pixelsToUnitsY(int pixels);

struct UnitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const UnitRect&) const = default;
};

// A window's or control's position and size in layout units. The values set are kept
// with the widget, so reading them back gives exactly what was set (the resize
// functions multiply them without drift).
UnitRect unitGeometry(const QWidget* w);
void setUnitGeometry(QWidget* w, const UnitRect& r);

// Text size as the layouts give it: negative numbers are points, positive pixels.
int textSize(const QWidget* w);
void setTextSize(QWidget* w, int size);

} // namespace rt
