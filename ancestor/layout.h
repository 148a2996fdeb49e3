#pragma once

#include "runtime/ui/controldef.h"

#include <initializer_list>
#include <span>
#include <vector>

// An ancestor's control table as a descendant sees it before the controls are made: the
// descendant changes the rows it sets itself (data object, position, text, visibility)
// and keeps every other value.
class Layout {
public:
    explicit Layout(std::span<const rt::ControlDef> rows) : rows_(rows.begin(), rows.end()) {}
    // The row of a control; an unknown name is a programming error (std::out_of_range).
    rt::ControlDef& operator[](const char* name);
    // Controls the descendant does without: hidden and disabled.
    void hide(std::initializer_list<const char*> names);
    // Buttons moved into one row at height y, each with its own x and tab order.
    struct ButtonPlace {
        const char* name;
        int x;
        int tabOrder;
    };
    void placeButtons(int y, std::initializer_list<ButtonPlace> buttons);
    std::span<const rt::ControlDef> rows() const { return rows_; }

private:
    std::vector<rt::ControlDef> rows_;
};
