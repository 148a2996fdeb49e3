#include "shell/w_about.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

// Registers the class under its name, by which the menu's About item asks for it.
RT_REGISTER_WINDOW(w_about);

namespace {

using rt::ControlDef;
using rt::ControlKind;

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 160);

// Three texts have no .text here because open() sets them. The positions depend on each other:
// st_1 ends at 52 + 188 = 240 and st_version starts at 232, so their boxes overlap by 8. The
// notice ends at 436 + 600 = 1036, leaving 52 before r_rectangle at 1088, which frames the Close
// button. Designated initialisers must keep the order in which ControlDef declares its fields.
const ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 293,
     .y = 52,
     .width = 800,
     .height = 188,
     .text = "Lodvane",
     .font = {"Times New Roman", 26, rt::Bold | rt::Italic},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_version",
     .x = 293,
     .y = 232,
     .width = 800,
     .height = 184,
     .font = {"Arial", 14, rt::Bold},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_copyright",
     .x = 1147,
     .y = 140,
     .width = 823,
     .height = 228,
     .font = {"Arial", 14, rt::Bold},
     .backColor = rt::Transparent,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_notice",
     .x = 110,
     .y = 436,
     .width = 1979,
     // Taller than drawn: the eight lines need it with the fonts found here.
     .height = 600,
     .font = {"Arial", 10, rt::Bold},
     .backColor = kWhite,
     .border = rt::Border::Box},
    {.kind = ControlKind::Rectangle,
     .name = "r_rectangle",
     .x = 960,
     .y = 1088,
     .width = 338,
     .height = 172,
     .backColor = kWhite,
     .lineColor = kDarkBlue,
     .lineThickness = 12},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 987,
     .y = 1108,
     .width = 279,
     .height = 124,
     .text = "Close",
     .font = {"Arial", 12, rt::Bold},
     .tabOrder = 10},
};

} // namespace

w_about::w_about() : rt::Window(rt::WindowType::Popup) {
    setWindowTitle(QStringLiteral("About Lodvane Hospitality Reservation"));
    // The position given here does not last, as open() centres the window.
    rt::setUnitGeometry(this, {5, 4, 2235, 1476});
}

void w_about::create() {
    createControls(kControls);
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_about::open() {
    f_resize_window(this);
    f_resize_rectangle(control(QStringLiteral("r_rectangle")));
    // The controls are resized by name and by kind, so one added to kControls needs its own call
    // here.
    for (const char* name : {"st_1", "st_version", "st_notice", "st_copyright"})
        f_resize_static_text(control(QString::fromLatin1(name)));
    f_resize_command_button(control(QStringLiteral("cb_close")));
    // Centring comes after the resizing because it depends on the window's final size.
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_about");
    f_set_windowcolor(*this);
    // The year is taken from today's date at each opening, so the notice needs no yearly change.
    rt::setText(control(QStringLiteral("st_copyright")),
                QStringLiteral("Copyright \u00A9 %1 Lodvane").arg(rt::year(rt::today())));
    // Seven line breaks make eight lines, one of them blank, which is what the height of st_notice
    // allows for; a longer text needs a taller box.
    rt::setText(
        control(QStringLiteral("st_notice")),
        QStringLiteral(
            "Lodvane is a Hotel / Motel / Guest-House / Inn Reservation System, \ndesigned for use "
            "by Hospitality Establishments to keep track of \nGuest Reservations, Charges, "
            "Payments, Room Scheduling,\nIncome, and Taxes. A Supplies Inventory sub-system is "
            "included. \n\nLodvane uses a major Client-Server Relational Database, and \nthe "
            "database design ensures data integrity. It is capable of rapid, \naccurate, and "
            "complex data access."));
    rt::setText(control(QStringLiteral("st_version")), QStringLiteral("Version 3.5"));
}
