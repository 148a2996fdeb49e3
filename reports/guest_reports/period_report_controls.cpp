/*
 * Describes the controls of a report window as data for the caller to create. Three local helpers
 * fill in the look shared by labels, buttons and frames, and f_period_report_controls appends each
 * control with the coordinates of the chosen layout. The flag gl selects the positions, the
 * initial data object and the controls that belong to one layout alone. The window finds controls
 * such as em_date by name, so a renamed control has to be renamed there as well.
 */
#include "reports/guest_reports/period_report_controls.h"

namespace {

using rt::ControlKind;

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kNavy = rt::RGB(0, 0, 196);
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};

struct Place {
    int x, y, width, height;
};

// Disabled, as a label takes no input. A caller that wants another font or a hidden label changes
// the returned value before push_back, which stores a copy.
rt::ControlDef text(const char* name, Place p, const char* caption, long textColor,
                    long backColor) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .text = caption,
            .font = kBold10,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

rt::ControlDef button(const char* name, Place p, const char* caption, int tabOrder) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .text = caption,
            .font = kBold12,
            .tabOrder = tabOrder};
}

rt::ControlDef frame(const char* name, Place p, long lineColor) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = p.x,
            .y = p.y,
            .width = p.width,
            .height = p.height,
            .backColor = kWhite,
            .lineColor = lineColor,
            .lineThickness = 12};
}

} // namespace

std::vector<rt::ControlDef> f_period_report_controls(bool gl) {
    const long black = rt::RGB(0, 0, 0);
    std::vector<rt::ControlDef> c;
    c.push_back(text("st_sort", gl ? Place{306, 1716, 594, 164} : Place{192, 1724, 594, 164},
                     "Click Column Headers to Sort", black, rt::RGB(231, 238, 254)));
    if (!gl)
        c.push_back(text("st_double_click", {2021, 1724, 567, 164},
                         "Double-Click any Row for Detail", black, rt::RGB(247, 254, 207)));
    // The class name is just the object the list starts with; Display names the object for the
    // chosen period at each retrieval.
    c.push_back({.kind = ControlKind::DataWindow,
                 .name = "dw_datawindow",
                 .x = gl ? 119 : 114,
                 .y = 276,
                 .width = 3401,
                 .height = 1400,
                 .border = rt::Border::Lowered,
                 .tabOrder = 10,
                 .className = gl ? "d_guest_list_year" : "d_booking_source_year"});
    c.push_back(text("st_keys", {2231, 56, 923, 164}, "", black, rt::RGB(236, 251, 249)));
    // Lies across the middle of the list, from y 976 to 1096 within 276 to 1676, so it starts
    // hidden in order not to cover the rows.
    rt::ControlDef message =
        text("st_message", gl ? Place{677, 976, 2254, 120} : Place{503, 976, 2583, 120}, "", kWhite,
             rt::RGB(255, 0, 0));
    message.font = kBold14;
    message.visible = false;
    c.push_back(message);
    // Empty here: the window's open() supplies the text under this name, as it does for st_keys.
    c.push_back(text("st_list", gl ? Place{1088, 1716, 1193, 164} : Place{805, 1724, 1193, 164}, "",
                     kWhite, kNavy));
    // Two digits for the month and four for the year. A month of 00 asks for the whole year, and
    // zeros in both parts ask for all years.
    c.push_back({.kind = ControlKind::EditMask,
                 .name = "em_date",
                 .x = gl ? 1257 : 992,
                 .y = 1940,
                 .width = 334,
                 .height = 100,
                 .font = kBold12,
                 .textColor = rt::RGB(0, 0, 255),
                 .border = rt::Border::Lowered,
                 .tabOrder = 70,
                 .align = rt::Align::Center,
                 .mask = "##/####"});
    c.push_back({.kind = ControlKind::CommandButton,
                 .name = "cb_display",
                 .x = gl ? 1632 : 1367,
                 .y = 1932,
                 .width = 334,
                 .height = 116,
                 .text = "&Display",
                 .font = kBold12,
                 .tabOrder = 60});
    c.push_back(text("st_date", gl ? Place{795, 1916, 443, 152} : Place{530, 1916, 443, 152},
                     "Enter Display Month / Year", kWhite, kNavy));
    c.push_back({.kind = ControlKind::UserObject,
                 .name = "uo_1",
                 .x = gl ? 2473 : 2606,
                 .y = gl ? 1748 : 1768,
                 .width = 832,
                 .height = 80,
                 .tabOrder = 20,
                 .className = "uo_color_select"});
    if (gl)
        c.push_back(button("pb_search", {233, 1932, 325, 116}, "&Search", 80));
    rt::ControlDef company = text("st_company", {462, 80, 1417, 104}, "", kWhite, kNavy);
    company.font = kBold12;
    c.push_back(company);
    // Moves the four buttons together: 266 to the left puts Exit at 2843 instead of 3109.
    const int shift = gl ? 0 : 266;
    // Exit comes last in the tab order: 90 after Search's 80 in the guest list, and 80 in the
    // other layout, which has no Search.
    c.push_back(button("pb_close", {3109 - shift, 1932, 279, 116}, "E&xit", gl ? 90 : 80));
    c.push_back(button("pb_help", {2821 - shift, 1932, 279, 116}, "&Help", 50));
    c.push_back(button("pb_export", {2533 - shift, 1932, 279, 116}, "&Export", 40));
    c.push_back(button("pb_print", {2245 - shift, 1932, 279, 116}, "&Print", 30));
    // Spans the whole button row: in the guest list it runs from 2217 to 3419 around buttons that
    // reach from 2245 to 3388.
    c.push_back(frame("r_2", {gl ? 2217 : 1952, 1904, 1202, 168}, rt::RGB(0, 0, 255)));
    if (gl)
        c.push_back(frame("r_3", {201, 1904, 393, 168}, rt::RGB(255, 0, 0)));
    c.push_back(frame("r_4", {gl ? 1605 : 1339, 1904, 393, 168}, rt::RGB(128, 0, 128)));
    return c;
}
