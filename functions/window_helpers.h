#pragma once

#include <QString>

class QLabel;

namespace rt {
class Window;
}

// Places the window in the middle of the whole screen (after the window has scaled).
void f_center_window(rt::Window& w_window_name);
// Gives the window the colour stored in color_tb for gs_current_window, if any.
void f_set_windowcolor(rt::Window& lw_windowname);
// Writes the company's name into the window's company text.
void f_company_name(QLabel* st_name);
// "Enable" enables the window and gives it the focus, "Disable" disables it.
void f_enable_window(rt::Window& lw_windowname, const QString& ls_state);
// Moves the mouse pointer away and back to where it was.
void f_movemouse();
