#pragma once

#include "runtime/ui/controldef.h"

#include <QString>

// What the set-up windows share: their colours, placing an ancestor's control, and the
// windows they disable while they are open.
namespace SetupWindows {

constexpr long kLightBlue = rt::RGB(168, 168, 255);
constexpr long kPaleBlue = rt::RGB(217, 217, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial10Bold{"Arial", 10, rt::Bold};

inline void place(rt::ControlDef& row, int x, int y, int width, int height) {
    row.x = x;
    row.y = y;
    row.width = width;
    row.height = height;
}

// The company's name in white on dark blue, at the window's own place.
inline void darkCompanyName(rt::ControlDef& row, int x, int y) {
    place(row, x, y, 1458, 96);
    row.textColor = kWhite;
    row.backColor = kDarkBlue;
}

// A display-only text in a bordered box.
constexpr rt::ControlDef notice(const char* name, int x, int y, int width, int height,
                                rt::FontDef font = kArial10Bold, long back = kPaleBlue) {
    return {.kind = rt::ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .font = font,
            .backColor = back,
            .border = rt::Border::Box,
            .enabled = false};
}

// Enables or disables the open window of a class; nothing when it is not open.
void enableWindow(const QString& className, bool enabled);
// Enables the open window of a class and gives it the focus.
void returnTo(const QString& className);

} // namespace SetupWindows
