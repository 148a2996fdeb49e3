#pragma once

class QWidget;

// Moves the window to 0,0, returns a maximized window to the normal state and scales its
// size by gd_resize_factor; a size the window cannot take is reported ("RESIZE") and the
// window keeps the size it had.
void f_resize_window(QWidget* w_window_name);

// Scales the controls held in the thirteen resize arrays, array by array in the walk
// order, each array from element 1 up to its first empty element.
void f_resize_all_objects();
