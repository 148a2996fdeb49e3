#pragma once

#include "runtime/decimal.h"

#include <QSize>

// Chooses gd_resize_factor from the screen width in pixels once at start-up and stores
// the screen size in window units. On an unreadable environment it tells the operator,
// sets gb_windows_error and ends the application through its close handler.
void f_set_resize_factor();

// The same with the environment already read: `readResult` is 1 when the read
// succeeded and `screenPixels` then holds the screen's width and height in pixels.
void f_set_resize_factor(int readResult, QSize screenPixels);

// The factor for a screen width in pixels: 640 -> 0.80, 800 -> 1.00, 1024 -> 1.28,
// 2048 -> 2.56, any other width 1.00.
rt::Decimal f_resize_factor_for_width(int pixelWidth);

// Empties the thirteen control resize arrays.
void f_init_resize_arrays();
