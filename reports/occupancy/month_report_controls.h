/*
 * Builds control definitions, usable at compile time, so a window's table states little more than
 * place, caption and tab order while the look comes from here. message() starts from text() and
 * display() from button(), so a change to either base carries over. Several functions also fix the
 * control's name, so a window that finds its controls by name can use each of those once.
 */
#pragma once

#include "runtime/ui/controldef.h"

// The kinds of control the bookings and check-out reports declare, in their shared look:
// boxed hint texts that take no input, 12-point text-only buttons, white frames.
namespace month_report_controls {

constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kNavy = rt::RGB(0, 0, 196);

// A plain aggregate, so a call can pass its place as {x, y, width, height}.
struct Place {
    int x, y, width, height;
};

constexpr rt::ControlDef text(const char* name, Place p, const char* caption, long textColor,
                              long backColor, rt::FontDef font = kBold10) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .text = caption,
            .font = font,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// Starts empty and invisible: the window has to set its text and show it when there is something
// to say.
constexpr rt::ControlDef message(Place p) {
    rt::ControlDef c = text("st_message", p, "", kWhite, rt::RGB(255, 0, 0), kBold14);
    c.visible = false;
    return c;
}

constexpr rt::ControlDef button(const char* name, Place p, const char* caption, int tabOrder) {
    return {.kind = rt::ControlKind::PictureButton,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .text = caption,
            .font = kBold12,
            .tabOrder = tabOrder};
}

// Only the kind and the fixed name differ from button(); font and tab order carry over.
constexpr rt::ControlDef display(Place p, const char* caption, int tabOrder) {
    rt::ControlDef c = button("cb_display", p, caption, tabOrder);
    c.kind = rt::ControlKind::CommandButton;
    return c;
}

// The mask takes two digits, a slash and four digits, such as 03/2024.
constexpr rt::ControlDef period(Place p, int tabOrder) {
    return {.kind = rt::ControlKind::EditMask,
            .name = "em_date",
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .font = kBold12,
            .textColor = rt::RGB(0, 0, 255),
            .border = rt::Border::Lowered,
            .tabOrder = tabOrder,
            .align = rt::Align::Center,
            .mask = "##/####"};
}

// className holds the name of the data object here, where colorBar() puts a class name in the same
// field. The tab order is fixed at 10, so controls that should follow the list need higher
// numbers.
constexpr rt::ControlDef list(Place p, const char* dataobject) {
    return {.kind = rt::ControlKind::DataWindow,
            .name = "dw_datawindow",
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .border = rt::Border::Lowered,
            .tabOrder = 10,
            .className = dataobject};
}

constexpr rt::ControlDef colorBar(int x, int y, int tabOrder) {
    return {.kind = rt::ControlKind::UserObject,
            .name = "uo_1",
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tabOrder,
            .className = "uo_color_select"};
}

// The fill is white, so a frame must be stacked below the controls it surrounds or it could cover
// them.
constexpr rt::ControlDef frame(const char* name, Place p, long lineColor) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .backColor = kWhite,
            .lineColor = lineColor,
            .lineThickness = 12};
}

} // namespace month_report_controls
