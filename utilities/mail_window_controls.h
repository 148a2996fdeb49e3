#pragma once

#include "display/control_builders.h"

// The controls that the two e-mail windows (the general one and the confirmation's)
// draw alike: bold fonts, captioned group boxes, blue-framed white panels and the yellow
// notices of an address that cannot be used.
namespace MailWindowControls {

constexpr rt::FontDef kSans9{"MS Sans Serif", 9, rt::Bold};
constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);

constexpr rt::ControlDef groupBox(const char* name, const char* text, int x, int y, int width,
                                  int height) {
    return {.kind = rt::ControlKind::GroupBox,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = kSans9};
}

constexpr rt::ControlDef frame(const char* name, int x, int y, int width, int height,
                               bool enabled) {
    rt::ControlDef row = ctl::frame(name, x, y, width, height, rt::RGB(0, 0, 255));
    row.enabled = enabled;
    return row;
}

// Hidden until the window shows it.
constexpr rt::ControlDef notice(const char* name, const char* text, int x, rt::Border border) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 1912,
            .width = 507,
            .height = 248,
            .text = text,
            .font = kArial12,
            .backColor = rt::RGB(255, 255, 0),
            .border = border,
            .enabled = false,
            .visible = false,
            .align = rt::Align::Center};
}

} // namespace MailWindowControls
