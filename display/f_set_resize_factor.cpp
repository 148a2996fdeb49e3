/*
 * Sets the globals that scale the layouts to the screen: its size in window units and a resize
 * factor taken from its width in pixels. The overload without arguments reads the screen and
 * passes the result to the other, which stores it or ends the application.
 */
#include "display/f_set_resize_factor.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/units.h"

#include <QGuiApplication>
#include <QScreen>

void f_set_resize_factor() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        // The empty size is never used, as a result other than 1 makes the overload return first.
        f_set_resize_factor(-1, {});
        return;
    }
    f_set_resize_factor(1, screen->geometry().size());
}

void f_set_resize_factor(int readResult, QSize screenPixels) {
    gb_windows_error = false;
    if (readResult != 1) {
        rt::MessageBox(QStringLiteral("WINDOWS ENVIRONMENT"),
                       QStringLiteral("Unable to read Windows Environment. \nApplication "
                                      "cannot continue."));
        // Set before haltClose(), so code that runs during the closing can already see it.
        gb_windows_error = true;
        rt::haltClose();
        return;
    }
    gi_screenwidth = rt::pixelsToUnitsX(screenPixels.width());
    gi_screenheight = rt::pixelsToUnitsY(screenPixels.height());
    gd_resize_factor = f_resize_factor_for_width(screenPixels.width());
}

rt::Decimal f_resize_factor_for_width(int pixelWidth) {
    // The factors are width / 800, as in 1024 / 800 = 1.28. The match is exact, so 1280 gives 1.00
    // and not 1.60.
    switch (pixelWidth) {
    case 640:
        return rt::Decimal::fromString(QStringLiteral("0.80"));
    case 1024:
        return rt::Decimal::fromString(QStringLiteral("1.28"));
    case 2048:
        return rt::Decimal::fromString(QStringLiteral("2.56"));
    default:
        // 800 pixels is the base the layouts are drawn for; no other width is matched.
        return rt::Decimal::fromString(QStringLiteral("1.00"));
    }
}

void f_init_resize_arrays() {
    for (ControlArray* a : {&go_cb, &go_st, &go_rt, &go_dw, &go_pb, &go_oc, &go_tb, &go_uo, &go_cx,
                            &go_gb, &go_em, &go_sle, &go_mle})
        a->clear();
}
