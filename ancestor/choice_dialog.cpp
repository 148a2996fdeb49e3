#include "ancestor/choice_dialog.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "runtime/ui/window.h"

void ChoiceDialog::resize(rt::Window& dialog, std::initializer_list<const char*> buttons) {
    f_resize_window(&dialog);
    f_resize_static_text(dialog.control(QStringLiteral("st_title")));
    f_resize_rectangle(dialog.control(QStringLiteral("r_1")));
    for (const char* b : buttons)
        f_resize_command_button(dialog.control(QString::fromLatin1(b)));
    f_center_window(dialog);
}
