#pragma once

#include <QColor>

class QWidget;

namespace rt {

// Colour numbers as the original stores them: red + 256 * green + 65536 * blue.
// Larger values name colours of the display: 33554432 window text, 79741120 button
// face, 276856960 application workspace, 1073741824 window background, 536870912
// transparent; a 1 in the top byte marks a painter colour whose low three bytes are
// the RGB value.
constexpr long DefaultColor = -1;
constexpr long WindowText = 33554432;
constexpr long ButtonFace = 79741120;
constexpr long AppWorkspace = 276856960;
constexpr long WindowBackground = 1073741824;
constexpr long Transparent = 536870912;

constexpr long RGB(int red, int green, int blue) {
    return long(red) + 256L * green + 65536L * blue;
}

QColor color(long value);
// The colour number of an RGB colour.
long colorNumber(const QColor& c);

// Background and text colour of a window or control by colour number; DefaultColor
// leaves the style's colour. Reading back gives the number last set (DefaultColor when
// none was).
void setBackColor(QWidget* w, long value);
long backColor(const QWidget* w);
void setTextColor(QWidget* w, long value);
long textColor(const QWidget* w);

} // namespace rt
