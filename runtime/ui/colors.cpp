/*
 * Turns colour numbers into Qt colours and applies them to widgets through their palettes. The
 * setters keep the raw number in a dynamic property of the widget and then change the palette. The
 * getters read only that property, so a display colour comes back as its number, not as the RGB it
 * resolved to.
 */
#include "runtime/ui/colors.h"

#include <QApplication>
#include <QMainWindow>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace rt {

namespace {
constexpr const char* kBack = "rt_back_color";
constexpr const char* kText = "rt_text_color";

// Red sits in the low byte: 33023 is 0x0080FF, giving red 255, green 128, blue 0.
QColor rgb(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
} // namespace

QColor color(long value) {
    // Negative numbers give an invalid QColor, so the setters handle DefaultColor themselves
    // before calling here.
    if (value < 0)
        return {};
    if (value <= 0xFFFFFF)
        return rgb(value);
    const QPalette pal = QApplication::palette();
    // The top byte alone picks a display colour: 79741120 is 0x04C0C0C0, so 0x04 selects the
    // button colour and the low bytes are ignored.
    switch (value >> 24) {
    case 0x01: // painter colour
        return rgb(value & 0xFFFFFF);
    case 0x02:
        return pal.color(QPalette::WindowText);
    case 0x04:
        return pal.color(QPalette::Button);
    case 0x10:
        return pal.color(QPalette::Mid);
    case 0x20:
        return QColor(Qt::transparent);
    case 0x40:
        return pal.color(QPalette::Base);
    default:
        return rgb(value & 0xFFFFFF);
    }
}

long colorNumber(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

void setBackColor(QWidget* w, long value) {
    w->setProperty(kBack, qlonglong(value));
    QWidget* target = w;
    // The central widget covers a main window, so it gets the palette, while the number stays on
    // the window, where backColor reads it.
    if (auto* mw = qobject_cast<QMainWindow*>(w); mw && mw->centralWidget())
        target = mw->centralWidget();
    QPalette pal = target->palette();
    const QColor c =
        value == DefaultColor ? QApplication::palette().color(QPalette::Window) : color(value);
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base,
                 value == DefaultColor ? QApplication::palette().color(QPalette::Base) : c);
    pal.setColor(QPalette::Button,
                 value == DefaultColor ? QApplication::palette().color(QPalette::Button) : c);
    target->setPalette(pal);
    // Without auto-fill a plain widget lets its parent show through, as the default and
    // transparent (alpha 0) colours need.
    target->setAutoFillBackground(value != DefaultColor && c.alpha() != 0);
}

long backColor(const QWidget* w) {
    const QVariant v = w->property(kBack);
    return v.isValid() ? long(v.toLongLong()) : DefaultColor;
}

void setTextColor(QWidget* w, long value) {
    w->setProperty(kText, qlonglong(value));
    QPalette pal = w->palette();
    const QColor c =
        value == DefaultColor ? QApplication::palette().color(QPalette::WindowText) : color(value);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text,
                 value == DefaultColor ? QApplication::palette().color(QPalette::Text) : c);
    pal.setColor(QPalette::ButtonText,
                 value == DefaultColor ? QApplication::palette().color(QPalette::ButtonText) : c);
    w->setPalette(pal);
}

long textColor(const QWidget* w) {
    const QVariant v = w->property(kText);
    return v.isValid() ? long(v.toLongLong()) : DefaultColor;
}

} // namespace rt
