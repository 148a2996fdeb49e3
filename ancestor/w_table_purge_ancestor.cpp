/*
 * Lays out a window for choosing tables and a date, shows the company name in it and closes it on
 * Exit. Creation runs in a fixed order: the base window, a copy of the control table, the
 * descendant's changes to that copy, the controls, and last the Exit handler. The check boxes, the
 * date and the Purge button get no behaviour here, so a descendant has to connect them.
 */
#include "ancestor/w_table_purge_ancestor.h"

#include "display/control_builders.h"
#include "functions/window_helpers.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold10Underlined{"Arial", 10, rt::Bold | rt::Underline};
constexpr rt::FontDef kBold12Underlined{"Arial", 12, rt::Bold | rt::Underline};
constexpr long kDarkRed = rt::RGB(128, 0, 0);
constexpr long kPaper = rt::RGB(255, 251, 240);

// A table's check box in the group of tables to clear.
constexpr rt::ControlDef box(const char* name, const char* text, int y, long textColor = kDarkRed) {
    // Only the height on the window, the text and its colour differ between boxes; the position
    // across and the size are shared so that they line up in one column.
    return {.kind = ControlKind::CheckBox,
            .name = name,
            .x = 352,
            .y = y,
            .width = 1111,
            .height = 76,
            .text = text,
            .font = kBold12,
            .textColor = textColor,
            .backColor = kPaper,
            .border = rt::Border::Lowered,
            .align = rt::Align::Right};
}

// The order of the rows is not the order on screen. The check boxes stand 80 apart and are 76
// high: Company Details at 588, Room Details at 668, Service Fees at 748 and Reservations at 828.
// A fifth would go at 908 and end at 984, still inside the group box, which ends at 480 + 716 =
// 1196. The rows with empty text, apart from st_company, are not filled by this class.
constexpr rt::ControlDef kControls[] = {
    ctl::text("st_delete_notice", 1906, 1308, 521, 176, "Delete entries older than:", kBold12,
              kDarkRed, rt::RGB(252, 254, 175), rt::Border::ShadowBox),
    {.kind = ControlKind::SingleLineEdit,
     .name = "sle_date",
     .x = 2615,
     .y = 1420,
     .width = 334,
     .height = 84,
     .font = kBold10,
     .backColor = rt::RGB(255, 255, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20},
    ctl::button("pb_check_all", "Check All Tables", 1047, 1892, 763, 144, kBold12, 60,
                ControlKind::PictureButton),
    ctl::text("st_warning", 1893, 976, 1179, 252, "", kBold12, rt::RGB(255, 255, 255),
              rt::RGB(255, 0, 0), rt::Border::ShadowBox),
    box("cbx_service", "Service Fees", 748),
    ctl::text("st_company", 1275, 60, 1106, 108, "", kBold12, kDarkRed, rt::RGB(254, 225, 158),
              rt::Border::Raised),
    box("cbx_rooms", "Room Details", 668),
    ctl::button("cb_purge", "Purge", 1947, 1892, 283, 144, kBold12, 50),
    ctl::button("cb_close", "Exit", 2245, 1892, 261, 144, kBold12, 40),
    ctl::text("st_notice", 1623, 480, 1687, 412, "", kBold12, kDarkRed, kPaper,
              rt::Border::ShadowBox),
    box("cbx_reservations", "Reservations", 828, rt::RGB(0, 0, 255)),
    box("cbx_company", "Company Details", 588),
    ctl::text("st_title", 987, 180, 1678, 108, "", kBold12, rt::WindowText, rt::RGB(236, 251, 249),
              rt::Border::Raised),
    ctl::frame("r_rectangle", 1920, 1868, 622, 204, rt::RGB(0, 0, 255), rt::RGB(255, 255, 255)),
    {.kind = ControlKind::GroupBox,
     .name = "gb_purge_date",
     .x = 2482,
     .y = 1308,
     .width = 603,
     .height = 256,
     .text = "Enter Purge Date",
     .font = kBold10Underlined,
     .textColor = rt::RGB(0, 0, 255),
     .backColor = kPaper,
     .border = rt::Border::Raised,
     .tabOrder = 30},
    {.kind = ControlKind::GroupBox,
     .name = "gb_table_group",
     .x = 261,
     .y = 480,
     .width = 1294,
     .height = 716,
     .text = "Select Tables to be Cleared of Data",
     .font = kBold12Underlined,
     .textColor = rt::RGB(255, 0, 0),
     .backColor = kPaper,
     .border = rt::Border::Raised,
     .tabOrder = 10},
    ctl::frame("r_1", 1019, 1868, 823, 204, rt::RGB(255, 0, 0), rt::RGB(255, 255, 255)),
};

} // namespace

w_table_purge_ancestor::w_table_purge_ancestor() {
    setWindowTitle(QStringLiteral("Clear All Transcation Tables"));
    // Done before the window is shown, because Qt hides a visible window when its flags change.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    rt::setUnitGeometry(this, {5, 4, 3666, 2428});
}

// The layout hook is called from here and not from the constructor, where a virtual call would not
// reach the descendant's override. It must run before createControls, which works from the rows as
// they then stand.
void w_table_purge_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    // The handler calls a virtual method, so a descendant's override of cb_close_clicked is what
    // runs. The control must exist by now, since it is looked up by name.
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void w_table_purge_ancestor::open() {
    // Needs the label made by create, so create has to run first.
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
}

int w_table_purge_ancestor::close() {
    return 0;
}

void w_table_purge_ancestor::cb_close_clicked() {
    // The rt:: qualifier is required: inside this class a plain close names the member function,
    // which takes no argument.
    rt::close(this);
}

RT_REGISTER_WINDOW(w_table_purge_ancestor);
