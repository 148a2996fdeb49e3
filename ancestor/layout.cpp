/*
 * Edits a control table by name before controls are made from it; each lookup walks the rows and
 * returns a reference, so changes land in the table itself.
 */
#include "ancestor/layout.h"

#include <cstring>
#include <stdexcept>
#include <string>

rt::ControlDef& Layout::operator[](const char* name) {
    for (rt::ControlDef& row : rows_)
        if (std::strcmp(row.name, name) == 0)
            return row;
    throw std::out_of_range(std::string("no control ") + name);
}

void Layout::hide(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        rt::ControlDef& row = (*this)[name];
        row.visible = false;
        row.enabled = false;
    }
}

// An unknown name throws midway, with the buttons listed before it already moved.
void Layout::placeButtons(int y, std::initializer_list<ButtonPlace> buttons) {
    for (const ButtonPlace& b : buttons) {
        rt::ControlDef& row = (*this)[b.name];
        row.x = b.x;
        row.y = y;
        row.tabOrder = b.tabOrder;
    }
}
