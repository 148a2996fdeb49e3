#pragma once

#include "runtime/ui/userobject.h"
#include "utilities/colorpalette.h"

// The colour bar: six buttons, each with a swatch of its colour. A click colours the
// window that carries the bar and stores the colour in color_tb under the name in
// gs_current_window. The bar scales itself by gd_resize_factor once, when placed.
class uo_color_select : public rt::UserObject {
public:
    uo_color_select(rt::Window* window, QWidget* parent);

    void create() override;
    void constructor() override;

    // Stores the bar's window in iw_windowname and gives it the focus.
    void uf_getwindow();

    ColorPalette palette;
    long il_color1 = 0, il_color2 = 0, il_color3 = 0, il_color4 = 0, il_color5 = 0, il_color6 = 0;
    rt::Window* iw_windowname = nullptr;

protected:
    // The bar that keeps its painted size passes its own palette and no scaling.
    uo_color_select(rt::Window* window, QWidget* parent, ColorPalette colors, bool scale);

private:
    void clicked(int k);
    bool scale_ = true;
};
