#pragma once

#include "runtime/ui/controldef.h"

// The pieces every inventory report window is laid out from: pale note boxes, white-on-
// blue labels, the red message band, buttons on framed white panels.
namespace report_controls {

inline constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
inline constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
inline constexpr long kPale = rt::RGB(236, 251, 249);
inline constexpr long kHeadingBlue = rt::RGB(0, 0, 196);

rt::ControlDef note(const char* name, const char* text, int x, int y, int width, int height,
                    rt::FontDef font = kBold10, long back = kPale);
// White text on the heading blue.
rt::ControlDef label(const char* name, const char* text, int x, int y, int width, int height,
                     rt::FontDef font = kBold10);
rt::ControlDef button(rt::ControlKind kind, const char* name, const char* text, int x, int y,
                      int width, int height, int tab);
rt::ControlDef panel(const char* name, int x, int y, int width, int height, long line);
// The hidden red band that says the report is empty.
rt::ControlDef message();
rt::ControlDef company(int x);
rt::ControlDef colourBar(int x, int y, int tab);
rt::ControlDef numberField(const char* name, const char* mask, int x, int y, int width, int height,
                           int tab, long textColor = rt::DefaultColor);
rt::ControlDef report(const char* dataobject, int x, int y, int width, int height);

} // namespace report_controls
