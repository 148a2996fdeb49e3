#pragma once

#include "utilities/uo_color_select.h"

// The colour bar that keeps its painted size on every screen, with its own grey.
class uo_color_select_no_resize : public uo_color_select {
public:
    uo_color_select_no_resize(rt::Window* window, QWidget* parent);
};
