/*
 * Converts between layout units and pixels, and sets and reads a widget's geometry and text size.
 * The setters store the requested value as a widget property, then apply it to the widget, and the
 * getters prefer that property, so a later change made directly through Qt does not show in them.
 * Without the property, the getters measure the widget.
 */
#include "runtime/ui/units.h"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace rt {

namespace {
constexpr const char* kGeometry = "rt_unit_geometry";
constexpr const char* kTextSize = "rt_text_size";

// Integer division truncates toward zero, so a negative num is negated, rounded and negated back:
// -6 / 4 gives -2, as 6 / 4 gives 2. den must be positive.
int roundDiv(long long num, long long den) {
    // half away from zero
    if (num < 0)
        return -int((-num * 2 + den) / (den * 2));
    return int((num * 2 + den) / (den * 2));
}
} // namespace

// 800 pixels are 3657 units across (32/7 units a pixel), 600 pixels 2400 units down.
int unitsToPixelsX(int units) {
    return roundDiv(7LL * units, 32);
}
int unitsToPixelsY(int units) {
    return roundDiv(units, 4);
}
int pixelsToUnitsX(int pixels) {
    return roundDiv(32LL * pixels, 7);
}
int pixelsToUnitsY(int pixels) {
    return pixels * 4;
}

// Reading pixels back would lose units: 10 units become 2 pixels, which convert to 9.
UnitRect unitGeometry(const QWidget* w) {
    const QVariant v = w->property(kGeometry);
    if (v.isValid()) {
        const QList<QVariant> l = v.toList();
        return {l[0].toInt(), l[1].toInt(), l[2].toInt(), l[3].toInt()};
    }
    const QRect g = w->isWindow() ? w->frameGeometry() : w->geometry();
    return {pixelsToUnitsX(g.x()), pixelsToUnitsY(g.y()), pixelsToUnitsX(g.width()),
            pixelsToUnitsY(g.height())};
}

void setUnitGeometry(QWidget* w, const UnitRect& r) {
    w->setProperty(kGeometry, QVariantList{r.x, r.y, r.width, r.height});
    const QRect px(unitsToPixelsX(r.x), unitsToPixelsY(r.y), unitsToPixelsX(r.width),
                   unitsToPixelsY(r.height));
    if (w->isWindow()) {
        w->move(px.topLeft());
        if (w->property("rt_fixed_size").toBool())
            w->setFixedSize(px.size());
        else
            w->resize(px.size());
    } else {
        w->setGeometry(px);
    }
}

int textSize(const QWidget* w) {
    const QVariant v = w->property(kTextSize);
    if (v.isValid())
        return v.toInt();
    const QFont f = w->font();
    // pointSize() is -1 for a font set in pixels.
    return f.pointSize() > 0 ? -f.pointSize() : f.pixelSize();
}

void setTextSize(QWidget* w, int size) {
    if (size == 0)
        return;
    w->setProperty(kTextSize, size);
    QFont f = w->font();
    if (size < 0)
        f.setPointSize(-size);
    else
        f.setPixelSize(size);
    w->setFont(f);
}

} // namespace rt
