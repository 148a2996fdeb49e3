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

constexpr rt::ControlDef frame(const char* name, int x, int y, int width, int height) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = kWhite,
            .lineColor = rt::RGB(0, 0, 255),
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

} // namespace hub
