/*
 * Scales single widgets, in window units, with f_scaled as the one rounding rule. Controls with
 * text go through scaleWithText and the rest through scaleFrameOnly, while f_resize_tab sets its
 * text size its own way. Each call starts from the present geometry, so calling twice applies the
 * factor twice.
 */
#include "display/f_resize_controls.h"

#include "globals/globals.h"
#include "runtime/ui/units.h"

#include <QWidget>
#include <stdexcept>

namespace {

void requireControl(const QWidget* control) {
    if (!control)
        throw std::runtime_error("Null object reference");
}

// Each property is written before the next one is read, in the order x, y, width, height.
void scaleFrame(QWidget* control) {
    rt::UnitRect r = rt::unitGeometry(control);
    r.x = f_scaled(r.x);
    r.y = f_scaled(r.y);
    r.width = f_scaled(r.width);
    r.height = f_scaled(r.height);
    rt::setUnitGeometry(control, r);
}

void scaleWithText(QWidget* control) {
    requireControl(control);
    scaleFrame(control);
    rt::setTextSize(control, f_scaled(rt::textSize(control)));
}

void scaleFrameOnly(QWidget* control) {
    requireControl(control);
    scaleFrame(control);
}

} // namespace

int f_scaled(int value) {
    // A null factor gives a null product, which a whole-number property holds as 0.
    if (gd_resize_factor.isNull())
        return 0;
    // The product is formed in decimal, so a half is exact when it is rounded: at factor 0.5, 279
    // gives 139.5 and becomes 140.
    return int((rt::Decimal(value) * gd_resize_factor).round(0).toLongLong());
}

void f_resize_static_text(QWidget* lst_static_text) {
    scaleWithText(lst_static_text);
}
void f_resize_command_button(QWidget* lc_button) {
    scaleWithText(lc_button);
}
void f_resize_checkbox(QWidget* lc_box) {
    scaleWithText(lc_box);
}
void f_resize_groupbox(QWidget* lc_box) {
    scaleWithText(lc_box);
}
void f_resize_picture_button(QWidget* lp_button) {
    scaleWithText(lp_button);
}
void f_resize_single_line_edit(QWidget* lo_object) {
    scaleWithText(lo_object);
}
void f_resize_multi_line_edit(QWidget* lo_object) {
    scaleWithText(lo_object);
}
void f_resize_editmask(QWidget* lo_object) {
    scaleWithText(lo_object);
}

void f_resize_tab(QWidget* lt_tabname) {
    requireControl(lt_tabname);
    scaleFrame(lt_tabname);
    // Starts from 16 and not from the present size, so repeated calls give the same text size (12
    // at factor 0.75) although the frame shrinks or grows again.
    rt::setTextSize(lt_tabname, f_scaled(16));
}

void f_resize_rectangle(QWidget* lr_rectangle) {
    scaleFrameOnly(lr_rectangle);
}
void f_resize_ole(QWidget* lo_object) {
    scaleFrameOnly(lo_object);
}
void f_resize_user_object(QWidget* lu_object) {
    scaleFrameOnly(lu_object);
}
void f_resize_graph(QWidget* ld_datawindow) {
    scaleFrameOnly(ld_datawindow);
}
