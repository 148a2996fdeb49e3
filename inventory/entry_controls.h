#pragma once

#include "runtime/ui/controldef.h"

// The pieces the inventory entry windows' control tables are made of: buttons along the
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
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 132,
            .text = text,
            .font = kFont,
            .tabOrder = tabOrder};
}

// A heading across the top of the window.
constexpr rt::ControlDef heading(const char* name, const char* text, int x, int width,
                                 long textColor, long backColor = kHeadingBack) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 72,
            .width = width,
            .height = 100,
            .text = text,
            .font = kFont,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// The company name, written in at opening.
constexpr rt::ControlDef company(int x) {
    return heading("st_company", "", x, 1591, kWhite, rt::RGB(0, 0, 196));
}

// The status box that says how to start or cancel an entry.
constexpr rt::ControlDef statusBox(int x, int y, long textColor) {
    return {.kind = rt::ControlKind::StaticText,
            .name = "st_add_cancel",
            .x = x,
            .y = y,
            .width = 709,
            .height = 180,
            .font = kFont,
            .textColor = textColor,
            .backColor = rt::RGB(217, 217, 255),
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// The one-line hint under a sortable list's form or banner.
constexpr rt::ControlDef sortHint(const char* name, int x, int y) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = 1481,
            .height = 96,
            .font = {"Arial", 11, rt::Bold},
            .textColor = 0,
            .backColor = kHeadingBack,
            .border = rt::Border::ShadowBox,
            .enabled = false,
            .align = rt::Align::Center};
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

constexpr rt::ControlDef colourBar(int x, int y, int tabOrder = 0) {
    return {.kind = rt::ControlKind::UserObject,
            .name = "uo_1",
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tabOrder,
            .className = "uo_color_select"};
}

// A white panel framing a group of buttons, in the group's line colour.
constexpr rt::ControlDef frame(const char* name, int x, int y, int width, long lineColor) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 196,
            .backColor = kWhite,
            .lineColor = lineColor,
            .lineThickness = 12};
}

} // namespace entry
