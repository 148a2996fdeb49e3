#pragma once

#include "runtime/ui/controldef.h"

// The pieces a hub window's control table is made of: picture-button panels with a dark
// plate and a caption lying on each, white frames around groups, and command buttons.
namespace hub {

constexpr rt::FontDef kFont{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);

constexpr rt::ControlDef face(const char* name, int x, int y, int tabOrder, int width = 713) {
    return {.kind = rt::ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 144,
            .font = kFont,
            .tabOrder = tabOrder};
}

constexpr rt::ControlDef plate(const char* name, int x, int y, int width = 681, int height = 116) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = kDarkBlue,
            .enabled = false};
}

constexpr rt::ControlDef caption(const char* name, int x, int y, int width, const char* text,
                                 int height = 92) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = kFont,
            .textColor = kWhite,
            .backColor = kDarkBlue,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef frame(const char* name, int x, int y, int width, int height,
                               long lineColor = rt::RGB(0, 0, 255)) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = kWhite,
            .lineColor = lineColor,
            .lineThickness = 12};
}

constexpr rt::ControlDef button(const char* name, int x, int y, const char* text, int tabOrder) {
    return {.kind = rt::ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = y,
            .width = 293,
            .height = 128,
            .text = text,
            .font = kFont,
            .tabOrder = tabOrder};
}

// The program's name across the top, white on dark blue.
constexpr rt::ControlDef logo(const char* name, int x, int y) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = 951,
            .height = 252,
            .text = "Lodvane",
            .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
            .textColor = kWhite,
            .backColor = kDarkBlue,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// The hub's own title under the program's name.
constexpr rt::ControlDef title(const char* name, int x, int y, int width, int height,
                               const char* text, long textColor, rt::FontDef font = kFont) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = textColor,
            .backColor = rt::RGB(236, 251, 249),
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef colourBar(int x, int y, int tabOrder) {
    return {.kind = rt::ControlKind::UserObject,
            .name = "uo_2",
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tabOrder,
            .className = "uo_color_select"};
}

} // namespace hub
