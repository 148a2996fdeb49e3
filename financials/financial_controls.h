/*
 * Supplies rows for the control tables of the financial reports: each function turns a name, a
 * position and a few choices into an rt::ControlDef and fills in the look its kind shares. The
 * functions are constexpr and only return values, so a table can be built from them at compile
 * time; creating the controls is left to the code that reads the table.
 */
#pragma once

#include "runtime/ui/colors.h"
#include "runtime/ui/controldef.h"

// Rows of the financial reports' control tables: their labels and messages (raised,
// centred, taking no mouse input), buttons and button frames, all in Arial bold.
namespace financial_controls {

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kBlack = rt::RGB(0, 0, 0);
constexpr long kNavy = rt::RGB(0, 0, 196);
constexpr long kBlue = rt::RGB(0, 0, 255);
constexpr long kRed = rt::RGB(255, 0, 0);
constexpr long kPurple = rt::RGB(128, 0, 128);
constexpr long kCyan = rt::RGB(236, 251, 249);
constexpr long kLavender = rt::RGB(217, 217, 255);
// text() takes kBold10 unless told otherwise, while button() and dateField() are fixed at kBold12.
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold11{"Arial", 11, rt::Bold};
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};

// Pass `visible` as false for a message that is to stay hidden until it is needed.
constexpr rt::ControlDef text(const char* name, int x, int y, int w, int h, const char* caption,
                              long fore, long back, rt::FontDef font = kBold10,
                              bool visible = true) {
    // The initialisers must keep the order in which ControlDef declares its members, as C++
    // requires; members left out keep their defaults.
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .text = caption,
            .font = font,
            .textColor = fore,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .visible = visible,
            .align = rt::Align::Center};
}

// `kind` is the caller's choice, so different kinds of button share one font and layout.
constexpr rt::ControlDef button(rt::ControlKind kind, const char* name, int x, int y, int w, int h,
                                const char* caption, int tab) {
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .text = caption,
            .font = kBold12,
            .tabOrder = tab};
}

// A white box with a coloured line, behind a group of buttons.
constexpr rt::ControlDef frame(const char* name, int x, int y, int w, int h, long line) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .backColor = kWhite,
            .lineColor = line,
            .lineThickness = 12};
}

// The name is fixed, so two bars in one window could not be told apart by name.
constexpr rt::ControlDef colourBar(int x, int y, int tab) {
    return {.kind = rt::ControlKind::UserObject,
            .name = "uo_1",
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tab,
            .className = "uo_color_select"};
}

// The period or year field: blue digits through `mask`.
constexpr rt::ControlDef dateField(const char* name, int x, int y, int w, int h, int tab,
                                   const char* mask, rt::Align align = rt::Align::Center) {
    return {.kind = rt::ControlKind::EditMask,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .font = kBold12,
            .textColor = kBlue,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .align = align,
            .mask = mask};
}

// The data object's name travels in `className`, the member that holds the user object's class in
// colourBar(): a row for the agent statement would pass "d_agent_commissions".
constexpr rt::ControlDef dataWindow(const char* name, int x, int y, int w, int h, int tab,
                                    const char* dataObject) {
    return {.kind = rt::ControlKind::DataWindow,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .className = dataObject};
}

} // namespace financial_controls
