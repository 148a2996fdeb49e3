#pragma once

#include "runtime/ui/controldef.h"

// The pieces the purge windows' control tables are made of: the table boxes, the white
// on deep blue labels over their groups and the date, the notices on the right and the
// framed panels.
namespace purge {

constexpr rt::FontDef kFont{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDeepBlue = rt::RGB(0, 0, 155);
constexpr long kBoxBlue = rt::RGB(231, 238, 254);

constexpr rt::ControlDef box(const char* name, const char* text, int x, int y,
                             rt::Align align = rt::Align::Left) {
    return {.kind = rt::ControlKind::CheckBox,
            .name = name,
            .x = x,
            .y = y,
            .width = 1111,
            .height = 76,
            .text = text,
            .font = kFont,
            .backColor = kBoxBlue,
            .align = align};
}

constexpr rt::ControlDef label(const char* name, const char* text, int x, int y, int width,
                               int height, rt::Border border, rt::FontDef font = kFont) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = kWhite,
            .backColor = kDeepBlue,
            .border = border,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef notice(const char* name, const char* text, int x, int y, int height,
                                long backColor, rt::Border border,
                                long textColor = rt::DefaultColor) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = 1687,
            .height = height,
            .text = text,
            .font = kFont,
            .textColor = textColor,
            .backColor = backColor,
            .border = border,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef panel(const char* name, int x, int y, int width, int height,
                               long lineColor, long fill) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = fill,
            .lineColor = lineColor,
            .lineThickness = 12};
}

} // namespace purge
