#pragma once

class QWidget;

// Scaling of one control by gd_resize_factor: position, size and (where the control has
// one) text size are multiplied and rounded half away from zero. A null control is a
// null-object-reference error (std::runtime_error), raised before anything changes.

// The scaled whole number of `value` (the one decimal-to-integer rule of the resizing).
int f_scaled(int value);

// x, y, width, height and text size.
void f_resize_static_text(QWidget* lst_static_text);
void f_resize_command_button(QWidget* lc_button);
void f_resize_checkbox(QWidget* lc_box);
void f_resize_groupbox(QWidget* lc_box);
void f_resize_picture_button(QWidget* lp_button);
void f_resize_single_line_edit(QWidget* lo_object);
void f_resize_multi_line_edit(QWidget* lo_object);
void f_resize_editmask(QWidget* lo_object);
// x, y, width and height; the text size becomes 16 x factor whatever it was.
void f_resize_tab(QWidget* lt_tabname);
// x, y, width and height only.
void f_resize_rectangle(QWidget* lr_rectangle);
void f_resize_ole(QWidget* lo_object);
void f_resize_user_object(QWidget* lu_object);
void f_resize_graph(QWidget* ld_datawindow);
