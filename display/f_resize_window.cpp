/*
 * Scales a window and, for report windows, the controls in it. The controls are first sorted by
 * kind into the global go_ arrays, which f_resize_all_objects then walks, calling the matching
 * resize function for each. The arrays are shared, so f_resize_report_window calls
 * f_init_resize_arrays before it fills them.
 */
#include "display/f_resize_window.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_set_resize_factor.h"
#include "functions/resize_arrays.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"

#include <QWidget>
#include <stdexcept>

namespace {

// Window sizes are 16-bit whole numbers of window units.
bool fitsWindowSize(int value) {
    return value >= 0 && value <= 32767;
}

} // namespace

void f_resize_window(QWidget* w_window_name) {
    if (!w_window_name)
        throw std::runtime_error("Null object reference");
    rt::UnitRect r = rt::unitGeometry(w_window_name);
    r.x = 0;
    r.y = 0;
    rt::setUnitGeometry(w_window_name, r);
    if (w_window_name->windowState() & Qt::WindowMaximized) {
        w_window_name->setWindowState(w_window_name->windowState() & ~Qt::WindowMaximized);
        // Read again because leaving the maximized state changes the geometry, and the normal size
        // is the one to scale.
        r = rt::unitGeometry(w_window_name);
    }
    const int width = f_scaled(r.width);
    const int height = f_scaled(r.height);
    // Both sizes are tested before either is written: a width of 20000 at factor 2 gives 40000,
    // over the limit, and the height is then left alone too. The move to 0,0 and the return to the
    // normal state have already happened.
    if (!fitsWindowSize(width) || !fitsWindowSize(height)) {
        rt::MessageBox(QStringLiteral("RESIZE"), QStringLiteral("Window Resize Error"));
        return;
    }
    r.width = width;
    r.height = height;
    rt::setUnitGeometry(w_window_name, r);
}

void f_resize_all_objects() {
    struct Walk {
        ControlArray* array;
        void (*resize)(QWidget*);
    };
    // A new kind of control needs its array and resize function paired here, or it is not scaled.
    const Walk walk[] = {
        {&go_st, &f_resize_static_text},
        {&go_rt, &f_resize_rectangle},
        {&go_dw, &f_resize_datawindow},
        {&go_cb, &f_resize_command_button},
        {&go_pb, &f_resize_picture_button},
        {&go_oc, &f_resize_ole},
        {&go_tb, &f_resize_tab},
        {&go_uo, &f_resize_user_object},
        {&go_cx, &f_resize_checkbox},
        {&go_em, &f_resize_editmask},
        {&go_sle, &f_resize_single_line_edit},
        {&go_mle, &f_resize_multi_line_edit},
        {&go_gb, &f_resize_groupbox},
    };
    for (const Walk& step : walk) {
        for (int i = 1; i <= ControlArray::size; ++i) {
            QWidget* control = (*step.array)[i];
            // A gap ends the walk: with elements 1, 2 and 4 filled, element 4 is not reached.
            if (!control)
                break;
            step.resize(control);
        }
    }
}

void f_resize_report_window(rt::Window& window, QWidget* datawindow,
                            std::initializer_list<const char*> texts,
                            std::initializer_list<const char*> frames,
                            std::initializer_list<const char*> buttons) {
    f_init_resize_arrays();
    const ResizeArrayFill fill(window);
    fill(go_st, texts);
    fill(go_rt, frames);
    fill(go_pb, buttons);
    // These three kinds have one control each, so only element 1 is used; a null there ends that
    // array's walk at once.
    go_dw[1] = datawindow;
    go_cb[1] = window.control(QStringLiteral("cb_display"));
    go_em[1] = window.control(QStringLiteral("em_date"));
    f_resize_window(&window);
    f_resize_all_objects();
}
