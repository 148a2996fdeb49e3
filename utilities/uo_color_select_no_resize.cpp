/*
 * Passes the base class a different palette and turns scaling off; everything else is inherited.
 */
#include "utilities/uo_color_select_no_resize.h"

#include "runtime/ui/controlfactory.h"

uo_color_select_no_resize::uo_color_select_no_resize(rt::Window* window, QWidget* parent)
    : uo_color_select(window, parent, ColorPalette::withoutResize(), false) {}

RT_REGISTER_USEROBJECT(uo_color_select_no_resize);
