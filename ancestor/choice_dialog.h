#pragma once

#include "runtime/ui/controldef.h"

#include <initializer_list>

namespace rt {
class Window;
}

// The small dialogs that offer a choice of three buttons in one row under a title bar
// (`st_title`) and inside one frame (`r_1`): which set-up table to maintain, a payment or
// a refund.
namespace ChoiceDialog {

constexpr rt::ControlDef button(const char* name, const char* text, int x, int width,
                                int tabOrder) {
    return {.kind = rt::ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 320,
            .width = width,
            .height = 128,
            .text = text,
            .font = {"Arial", 12, rt::Bold},
            .tabOrder = tabOrder};
}

// Scales the dialog, its title, frame and buttons, and centres it.
void resize(rt::Window& dialog, std::initializer_list<const char*> buttons);

// The dialog's keys: Esc cancels it as its close box does; while a button holds the
// keyboard, the letter a button's caption marks presses that button, as Alt and the
// letter do.
void key(rt::Window& dialog, std::initializer_list<const char*> buttons);

} // namespace ChoiceDialog
