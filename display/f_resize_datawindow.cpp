/*
 * Fits DataWindow controls to the screen by scaling the frame and zooming the contents with the
 * same factor. The name of the data object decides whether the frame is widened first. Both
 * resizing functions leave gb_skipevent false when they return, whatever it was before.
 */
#include "display/f_resize_datawindow.h"

#include "display/f_resize_controls.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

#include <QStringList>
#include <stdexcept>

namespace {

// qobject_cast gives null both for a null pointer and for a widget of another class, so both raise
// the same error.
rt::DataWindow* requireDataWindow(QWidget* control) {
    auto* dw = qobject_cast<rt::DataWindow*>(control);
    if (!dw)
        throw std::runtime_error("Null object reference");
    return dw;
}

int zoomFor(int percent) {
    return f_scaled(percent);
}

} // namespace

// Names must match exactly, case included; a data object not listed here is widened like a list.
bool f_resize_plainly(const QString& dataobject) {
    // Single-record forms, letters and statements: they fill their frame as drawn.
    static const QStringList plain{
        QStringLiteral("d_company"),
        QStringLiteral("d_rooms_detail"),
        QStringLiteral("d_quick_rates"),
        QStringLiteral("d_agents_detail"),
        QStringLiteral("d_access"),
        QStringLiteral("d_access2"),
        QStringLiteral("d_agent_commissions"),
        QStringLiteral("d_reservations_detail"),
        QStringLiteral("d_reservations_detail2"),
        QStringLiteral("d_confirmation"),
        QStringLiteral("d_confirmation_letterhead"),
        QStringLiteral("d_rooms_select_detail"),
        QStringLiteral("d_balance_summary"),
        QStringLiteral("d_supplier_detail"),
        QStringLiteral("d_inventory_purchase_detail"),
        QStringLiteral("d_inventory_used_detail"),
        QStringLiteral("d_month_statement_income"),
        QStringLiteral("d_year_statement_income"),
        QStringLiteral("d_credit_card_checkout"),
    };
    return plain.contains(dataobject);
}

void f_resize_datawindow(QWidget* ld_datawindow) {
    rt::DataWindow* dw = requireDataWindow(ld_datawindow);
    rt::UnitRect r = rt::unitGeometry(dw);
    // Lists grow by 35 units on each side of their painted frame before scaling.
    const bool wide = !f_resize_plainly(dw->dataobject());
    // At factor 0.5 a list with x 100 and width 1000 goes to x 33 (65 halved is 32.5) and width
    // 535 (half of 1070).
    r.x = f_scaled(wide ? r.x - 35 : r.x);
    r.y = f_scaled(r.y);
    // Only the position is new in this write; r still holds the unscaled width and height, which
    // follow once the flag is raised.
    rt::setUnitGeometry(dw, r);
    gb_skipevent = true;
    r.width = f_scaled(wide ? r.width + 70 : r.width);
    r.height = f_scaled(r.height);
    rt::setUnitGeometry(dw, r);
    dw->setZoom(zoomFor(100));
    gb_skipevent = false;
}

void f_resize_dataobject(QWidget* ld_datawindow) {
    rt::DataWindow* dw = requireDataWindow(ld_datawindow);
    gb_skipevent = true;
    // At factor 0.8 the zoom is 79 on an 800-pixel screen (79.2 rounded) and 80 on others.
    dw->setZoom(zoomFor(gi_pixel_screenwidth == 800 ? 99 : 100));
    gb_skipevent = false;
}
