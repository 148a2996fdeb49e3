#pragma once

#include <initializer_list>

class QWidget;
namespace rt {
class Window;
}

// Moves the window to 0,0, returns a maximized window to the normal state and scales its
// size by gd_resize_factor; a size the window cannot take is reported ("RESIZE") and the
// window keeps the size it had.
void f_resize_window(QWidget* w_window_name);

// Scales the controls held in the thirteen resize arrays, array by array in the walk
// order, each array from element 1 up to its first empty element.
void f_resize_all_objects();

// Scales a report window with a period field and a Display button: the named texts,
// frames and buttons, in order, its DataWindow, then the window itself and them all.
void f_resize_report_window(rt::Window& window, QWidget* datawindow,
                            std::initializer_list<const char*> texts,
                            std::initializer_list<const char*> frames,
                            std::initializer_list<const char*> buttons);
