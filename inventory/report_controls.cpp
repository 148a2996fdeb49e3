/*
 * Builds the control definitions that report windows are put together from, and returns each by
 * value for the caller to place or adjust. The text pieces build on one another: label() recolours
 * a note(), company() is a label(), and message() is a recoloured, hidden note(). The others fill
 * in a definition directly or pass their arguments on to the ctl builders.
 */
#include "inventory/report_controls.h"

#include "display/control_builders.h"

namespace report_controls {

using rt::ControlKind;

rt::ControlDef note(const char* name, const char* text, int x, int y, int width, int height,
                    rt::FontDef font, long back) {
    return ctl::text(name, x, y, width, height, text, font, 0, back, rt::Border::Raised);
}

rt::ControlDef label(const char* name, const char* text, int x, int y, int width, int height,
                     rt::FontDef font) {
    // The note supplies the box and border; only the text colour has to be replaced afterwards,
    // because note() has no parameter for it.
    rt::ControlDef d = note(name, text, x, y, width, height, font, kHeadingBlue);
    d.textColor = rt::RGB(255, 255, 255);
    return d;
}

rt::ControlDef button(ControlKind kind, const char* name, const char* text, int x, int y, int width,
                      int height, int tab) {
    // The kind comes first in this function's parameters but last in the builder's.
    return ctl::button(name, text, x, y, width, height, kBold12, tab, kind);
}

rt::ControlDef panel(const char* name, int x, int y, int width, int height, long line) {
    return ctl::frame(name, x, y, width, height, line);
}

rt::ControlDef message() {
    rt::ControlDef d =
        note("st_message", "", 855, 976, 1915, 120, {"Arial", 14, rt::Bold}, rt::RGB(255, 0, 0));
    d.textColor = rt::RGB(255, 255, 255);
    // Starts hidden and without text, so a window has to set both before the band tells the user
    // anything.
    d.visible = false;
    return d;
}

rt::ControlDef company(int x) {
    // The caption starts empty and is left to the window to fill in.
    return label("st_company", "", x, 40, 1417, 104, kBold12);
}

rt::ControlDef colourBar(int x, int y, int tab) {
    return ctl::colourBar("uo_1", x, y, tab);
}

rt::ControlDef numberField(const char* name, const char* mask, int x, int y, int width, int height,
                           int tab, long textColor) {
    // Designated initializers must keep the order in which ControlDef declares its members;
    // members not named here keep their defaults.
    return {.kind = ControlKind::EditMask,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .font = kBold12,
            .textColor = textColor,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .align = rt::Align::Center,
            .mask = mask};
}

rt::ControlDef report(const char* dataobject, int x, int y, int width, int height) {
    // The control's name is fixed and the data object's name travels in className, so window code
    // can use one control name whichever report is shown.
    return {.kind = ControlKind::DataWindow,
            .name = "dw_datawindow",
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .border = rt::Border::Lowered,
            .tabOrder = 10,
            .className = dataobject};
}

} // namespace report_controls
