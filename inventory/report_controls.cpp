#include "inventory/report_controls.h"

namespace report_controls {

using rt::ControlKind;

rt::ControlDef note(const char* name, const char* text, int x, int y, int width, int height,
                    rt::FontDef font, long back) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = 0,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

rt::ControlDef label(const char* name, const char* text, int x, int y, int width, int height,
                     rt::FontDef font) {
    rt::ControlDef d = note(name, text, x, y, width, height, font, kHeadingBlue);
    d.textColor = rt::RGB(255, 255, 255);
    return d;
}

rt::ControlDef button(ControlKind kind, const char* name, const char* text, int x, int y, int width,
                      int height, int tab) {
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = kBold12,
            .tabOrder = tab};
}

rt::ControlDef panel(const char* name, int x, int y, int width, int height, long line) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .backColor = rt::RGB(255, 255, 255),
            .lineColor = line,
            .lineThickness = 12};
}

rt::ControlDef message() {
    rt::ControlDef d =
        note("st_message", "", 855, 976, 1915, 120, {"Arial", 14, rt::Bold}, rt::RGB(255, 0, 0));
    d.textColor = rt::RGB(255, 255, 255);
    d.visible = false;
    return d;
}

rt::ControlDef company(int x) {
    return label("st_company", "", x, 40, 1417, 104, kBold12);
}

rt::ControlDef colourBar(int x, int y, int tab) {
    return {.kind = ControlKind::UserObject,
            .name = "uo_1",
            .x = x,
            .y = y,
            .width = 832,
            .height = 80,
            .tabOrder = tab,
            .className = "uo_color_select"};
}

rt::ControlDef numberField(const char* name, const char* mask, int x, int y, int width, int height,
                           int tab, long textColor) {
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
