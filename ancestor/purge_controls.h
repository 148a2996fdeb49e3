#pragma once

#include "display/control_builders.h"

// The rows the purge windows' control tables are made of: the table boxes, the white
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
    return ctl::text(name, x, y, width, height, text, font, kWhite, kDeepBlue, border);
}

constexpr rt::ControlDef notice(const char* name, const char* text, int x, int y, int height,
                                long backColor, rt::Border border,
                                long textColor = rt::DefaultColor) {
    return ctl::text(name, x, y, 1687, height, text, kFont, textColor, backColor, border);
}

constexpr rt::ControlDef panel(const char* name, int x, int y, int width, int height,
                               long lineColor, long fill) {
    return ctl::frame(name, x, y, width, height, lineColor, fill);
}

} // namespace purge
