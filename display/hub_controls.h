#pragma once

#include "display/control_builders.h"

// The rows a hub window's control table is made of: picture-button panels with a dark
// plate and a caption lying on each, white frames around groups, and command buttons.
namespace hub {

constexpr rt::FontDef kFont{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);

constexpr rt::ControlDef face(const char* name, int x, int y, int tabOrder, int width = 713) {
    return ctl::button(name, "", x, y, width, 144, kFont, tabOrder, rt::ControlKind::PictureButton);
}

constexpr rt::ControlDef plate(const char* name, int x, int y, int width = 681, int height = 116) {
    return ctl::text(name, x, y, width, height, "", {}, rt::DefaultColor, kDarkBlue,
                     rt::Border::None, rt::Align::Left);
}

constexpr rt::ControlDef caption(const char* name, int x, int y, int width, const char* text,
                                 int height = 92) {
    return ctl::text(name, x, y, width, height, text, kFont, kWhite, kDarkBlue, rt::Border::None);
}

constexpr rt::ControlDef frame(const char* name, int x, int y, int width, int height,
                               long lineColor = rt::RGB(0, 0, 255)) {
    return ctl::frame(name, x, y, width, height, lineColor, kWhite);
}

constexpr rt::ControlDef button(const char* name, int x, int y, const char* text, int tabOrder) {
    return ctl::button(name, text, x, y, 293, 128, kFont, tabOrder);
}

// The program's name across the top, white on dark blue.
constexpr rt::ControlDef logo(const char* name, int x, int y) {
    return ctl::text(name, x, y, 951, 252, "Lodvane",
                     {"Times New Roman", 36, rt::Bold | rt::Italic}, kWhite, kDarkBlue,
                     rt::Border::Raised);
}

// The hub's own title under the program's name.
constexpr rt::ControlDef title(const char* name, int x, int y, int width, int height,
                               const char* text, long textColor, rt::FontDef font = kFont) {
    return ctl::text(name, x, y, width, height, text, font, textColor, rt::RGB(236, 251, 249),
                     rt::Border::Raised);
}

constexpr rt::ControlDef colourBar(int x, int y, int tabOrder) {
    return ctl::colourBar("uo_2", x, y, tabOrder);
}

} // namespace hub
