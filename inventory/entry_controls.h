#pragma once

#include "display/control_builders.h"

// The rows the inventory entry windows' control tables are made of: buttons along the
// bottom, the headings across the top, the lists and forms, the colour bar and the
// white panels framing the button groups.
namespace entry {

constexpr rt::FontDef kFont{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kRed = rt::RGB(255, 0, 0);
constexpr long kBlue = rt::RGB(0, 0, 255);
constexpr long kHeadingBack = rt::RGB(236, 251, 249);

constexpr rt::ControlDef button(const char* name, const char* text, int x, int y, int width,
                                int tabOrder,
                                rt::ControlKind kind = rt::ControlKind::CommandButton) {
    return ctl::button(name, text, x, y, width, 132, kFont, tabOrder, kind);
}

// A heading across the top of the window.
constexpr rt::ControlDef heading(const char* name, const char* text, int x, int width,
                                 long textColor, long backColor = kHeadingBack) {
    return ctl::text(name, x, 72, width, 100, text, kFont, textColor, backColor,
                     rt::Border::Raised);
}

// The company name, written in at opening.
constexpr rt::ControlDef company(int x) {
    return heading("st_company", "", x, 1591, kWhite, rt::RGB(0, 0, 196));
}

// The status box that says how to start or cancel an entry.
constexpr rt::ControlDef statusBox(int x, int y, long textColor) {
    return ctl::text("st_add_cancel", x, y, 709, 180, "", kFont, textColor, rt::RGB(217, 217, 255),
                     rt::Border::Raised);
}

// The one-line hint under a sortable list's form or banner.
constexpr rt::ControlDef sortHint(const char* name, int x, int y) {
    return ctl::text(name, x, y, 1481, 96, "", {"Arial", 11, rt::Bold}, 0, kHeadingBack,
                     rt::Border::ShadowBox);
}

constexpr rt::ControlDef colourBar(int x, int y, int tabOrder = 0) {
    return ctl::colourBar("uo_1", x, y, tabOrder);
}

// A white panel framing a group of buttons, in the group's line colour.
constexpr rt::ControlDef frame(const char* name, int x, int y, int width, long lineColor) {
    return ctl::frame(name, x, y, width, 196, lineColor, kWhite);
}

} // namespace entry
