/*
 * Builds control definitions at compile time, so a dialog can list them in a constant table and
 * change only names, texts and places. Each function returns a fresh rt::ControlDef by value and
 * keeps no state. Colours and fonts come from the constants at the top, so a change there reaches
 * the definitions that use them. Fields left out of a definition keep the defaults of
 * rt::ControlDef, and those given must stay in its declaration order.
 */
#pragma once

#include "runtime/ui/controldef.h"

// The look the search dialogs share: banner, caption, prompt, buttons and their frame.
namespace search_look {

constexpr rt::FontDef kArial10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBannerFont{"Times New Roman", 36, rt::Bold | rt::Italic};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kBlue = rt::RGB(0, 0, 255);
constexpr long kBackground = rt::RGB(168, 168, 255);

// The name is fixed at st_1, so a table should hold one banner only; a second would carry the same
// name.
constexpr rt::ControlDef banner(int x, int y, int width, int height) {
    return {.kind = rt::ControlKind::StaticText,
            .name = "st_1",
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = "Lodvane",
            .font = kBannerFont,
            .textColor = kWhite,
            .backColor = kDarkBlue,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// Fixed to the name st_2. A dialog that needs another background passes back; the text stays
// white, so the colour must be dark enough to read it on.
constexpr rt::ControlDef caption(const char* text, int x, int y, int width, int height,
                                 long back = kBlue) {
    return {.kind = rt::ControlKind::StaticText,
            .name = "st_2",
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = {"Arial", 14, rt::Bold},
            .textColor = kWhite,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef prompt(const char* name, const char* text, int x, int y, int width,
                                int height, rt::FontDef font = kArial10) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = kWhite,
            .backColor = kDarkBlue,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

// Takes tab order 10, so a button meant to follow it in the tab sequence needs a higher number.
constexpr rt::ControlDef entry(const char* name, int x, int y, int width) {
    return {.kind = rt::ControlKind::SingleLineEdit,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 84,
            .font = kArial10,
            .textColor = kBlue,
            .backColor = kWhite,
            .border = rt::Border::Lowered,
            .tabOrder = 10};
}

constexpr rt::ControlDef button(const char* name, const char* text, int x, int y, int width,
                                int tabOrder) {
    return {.kind = rt::ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 124,
            .text = text,
            .font = kArial12,
            .tabOrder = tabOrder};
}

// The frame is 188 high and a button 124, so a button placed 32 below the frame's top also leaves
// 32 beneath it.
constexpr rt::ControlDef buttonFrame(int x, int y) {
    return {.kind = rt::ControlKind::Rectangle,
            .name = "r_rectangle",
            .x = x,
            .y = y,
            .width = 818,
            .height = 188,
            .backColor = kWhite,
            .lineColor = rt::RGB(255, 0, 0),
            .lineThickness = 12};
}

} // namespace search_look
