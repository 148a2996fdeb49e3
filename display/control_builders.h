#pragma once

#include "runtime/ui/controldef.h"

// The rows most control tables are made of, for the builders of each family of windows
// to name with their own sizes, fonts and colours.
namespace ctl {

// A static text: shown only, never clicked or typed into.
constexpr rt::ControlDef text(const char* name, int x, int y, int width, int height,
                              const char* text, rt::FontDef font, long textColor, long backColor,
                              rt::Border border, rt::Align align = rt::Align::Center) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = textColor,
            .backColor = backColor,
            .border = border,
            .enabled = false,
            .align = align};
}

constexpr rt::ControlDef button(const char* name, const char* text, int x, int y, int width,
                                int height, rt::FontDef font, int tabOrder,
                                rt::ControlKind kind = rt::ControlKind::CommandButton) {
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .tabOrder = tabOrder};
}

// A rectangle drawn with a 12-unit line, white inside unless told.
constexpr rt::ControlDef frame(const char* name, int x, int y, int width, int height,
                               long lineColor, long fill = rt::RGB(255, 255, 255)) {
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

constexpr rt::ControlDef dataWindow(const char* name, int x, int y, int width, int height,
                                    int tabOrder, const char* dataObject) {
    return {.kind = rt::ControlKind::DataWindow,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .border = rt::Border::Lowered,
            .tabOrder = tabOrder,
            .className = dataObject};
}

// The colour bar, which sizes and colours itself.
constexpr rt::ControlDef colourBar(const char* name, int x, int y, int tabOrder) {
    return {.kind = rt::ControlKind::UserObject,
            .name = name,
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tabOrder,
            .className = "uo_color_select"};
}

} // namespace ctl
