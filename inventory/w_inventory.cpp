#include "inventory/w_inventory.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/hub_controls.h"
#include "display/hub_panels.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

const rt::ControlDef kControls[] = {
    hub::caption("st_used_report2", 2304, 1132, 809, "Inventory &Used Report"),
    hub::plate("st_used_report1", 2299, 1112, 818),
    hub::face("pb_used_report", 2281, 1100, 80, 855),
    hub::caption("st_used_entry2", 2304, 740, 809, "&Enter Inventory Used", 88),
    {.kind = ControlKind::UserObject,
     .name = "uo_2",
     .x = 2304,
     .y = 1724,
     .width = 832,
     .height = 80,
     .tabOrder = 70,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 430,
     .y = 820,
     .width = 1655,
     .height = 1204,
     .font = hub::kFont,
     .backColor = rt::RGB(231, 238, 254),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    hub::caption("st_suppliers2", 2359, 200, 709, "Set Up &Suppliers"),
    hub::button("cb_help", 2418, 1880, "&Help", 40),
    {.kind = ControlKind::StaticText,
     .name = "st_title",
     .x = 626,
     .y = 528,
     .width = 1271,
     .height = 140,
     .text = "Inventory Subsystem",
     .font = {"Arial", 16, rt::Bold},
     .textColor = rt::WindowText,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    hub::caption("st_onhand_report2", 2350, 984, 727, "Inventory &On Hand"),
    hub::caption("st_purchased2", 2309, 592, 800, "Inventory &Purchases", 88),
    {.kind = ControlKind::StaticText,
     .name = "st_lodvane",
     .x = 786,
     .y = 144,
     .width = 951,
     .height = 252,
     .text = "Lodvane",
     .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
     .textColor = hub::kWhite,
     .backColor = hub::kDarkBlue,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    hub::button("cb_close", 2729, 1880, "E&xit", 100),
    {.kind = ControlKind::Rectangle,
     .name = "r_4",
     .x = 2382,
     .y = 1852,
     .width = 681,
     .height = 188,
     .backColor = hub::kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    hub::plate("st_purchased1", 2299, 572, 818),
    hub::face("pb_purchased", 2281, 560, 10, 855),
    hub::plate("st_onhand_report1", 2299, 964, 818),
    hub::face("pb_onhand_report", 2281, 952, 20, 855),
    hub::caption("st_reorder2", 2350, 1276, 704, "&Re-Order Report"),
    hub::plate("st_reorder1", 2299, 1260, 818),
    hub::face("pb_reorder", 2281, 1248, 90, 855),
    hub::plate("st_suppliers1", 2295, 176, 818),
    hub::face("pb_suppliers", 2281, 164, 30, 855),
    hub::plate("st_inventory_setup1", 2299, 324, 818),
    hub::caption("st_inventory_setup2", 2304, 344, 805, "Set Up &Inventory Items"),
    hub::face("pb_inventory_setup", 2281, 312, 50, 855),
    hub::plate("st_used_entry1", 2299, 720, 818),
    hub::face("pb_used_entry", 2281, 708, 60, 855),
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 2254,
     .y = 140,
     .width = 919,
     .height = 348,
     .backColor = hub::kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 2254,
     .y = 536,
     .width = 919,
     .height = 348,
     .backColor = hub::kWhite,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 2254,
     .y = 928,
     .width = 919,
     .height = 496,
     .backColor = hub::kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_5",
     .x = 2254,
     .y = 1468,
     .width = 919,
     .height = 200,
     .backColor = hub::kWhite,
     .lineColor = rt::RGB(128, 0, 0),
     .lineThickness = 12},
    hub::caption("st_purge2", 2368, 1524, 704, "Pur&ge Old Data", 80),
    hub::plate("st_purge1", 2304, 1504, 818),
    hub::face("pb_purge", 2286, 1492, 110, 855),
};

// Button faces with their caption box and caption text, top to bottom.
constexpr const char* kStems[] = {"suppliers",   "inventory_setup", "purchased", "used_entry",
                                  "used_report", "onhand_report",   "reorder",   "purge"};

std::vector<HubPanel> panels() {
    std::vector<HubPanel> all;
    for (const char* stem : kStems) {
        const QString s = QString::fromLatin1(stem);
        all.push_back({QStringLiteral("pb_") + s, QStringLiteral("st_") + s + QLatin1Char('1'),
                       QStringLiteral("st_") + s + QLatin1Char('2')});
    }
    return all;
}

} // namespace

const w_inventory::HubButton w_inventory::kButtons[10] = {
    {"pb_purchased", "w_inventory_purchased", 'P'},
    {"pb_used_entry", "w_inventory_used", 'E'},
    {"pb_onhand_report", "w_inventory_report", 'O'},
    {"pb_reorder", "w_reorder_report", 'R'},
    {"pb_used_report", "w_inventory_used_report", 'U'},
    {"pb_suppliers", "w_suppliers", 'S'},
    {"pb_inventory_setup", "w_inventory_setup", 'I'},
    {"pb_purge", "w_inventory_purge", 'G'},
    {"cb_help", "", 'H'},
    {"cb_close", "", 'X'},
};

const char* const w_inventory::kBanner =
    "   KEEPING TRACK OF INVENTORY\n\nThese functions will keep track of all the\nsupplies "
    "that have been purchased, and are\nmeant to be used in the daily operation of\nthe "
    "business.\n\nSuppliers and Inventory Items are kept on file\nfor ready reference and "
    "consistency during\nInventory Purchase and Use data entry\n\nThe Reports will show the "
    "Inventory Items\non hand, Items Used, and Items where the\nquantities have dropped below "
    "the levels that\nallow for delivery time before being depleted.";

w_inventory::w_inventory() {
    setWindowTitle(QStringLiteral("Inventory Control"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {9, 24, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void w_inventory::create() {
    rt::Window::create();
    createControls(kControls);
    f_stack_hub_panels(*this, panels(), {"r_1", "r_2", "r_3", "r_4", "r_5"});
    // Each caption keeps to one line across its box, whatever the width of the face
    // standing in for Arial.
    for (const HubPanel& p : panels()) {
        QWidget* caption = control(p.caption);
        const rt::UnitRect box = rt::unitGeometry(control(p.plate));
        const rt::UnitRect text = rt::unitGeometry(caption);
        rt::setUnitGeometry(caption, {box.x, text.y, box.width, text.height});
    }
    for (const HubButton& b : kButtons) {
        const QString button = QString::fromLatin1(b.button);
        const QString window = QString::fromLatin1(b.window);
        if (!window.isEmpty())
            on(button, rt::Event::Clicked, [window] { rt::open(window); });
    }
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [] { f_run_help(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_inventory::open() {
    if (QWidget* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(false);
    gs_current_window = QStringLiteral("w_inventory");
    f_resize_window(this);
    wf_resize_controls();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_banner")), QString::fromLatin1(kBanner));
}

void w_inventory::activate() {
    gs_current_window = QStringLiteral("w_inventory");
    f_set_windowcolor(*this);
}

int w_inventory::close() {
    if (QWidget* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(true);
    gs_current_window = QStringLiteral("w_main");
    return 0;
}

void w_inventory::key(int, int) {
    for (const HubButton& b : kButtons) {
        if (rt::keydown(rt::keyLetter(b.key))) {
            triggerevent(QString::fromLatin1(b.button), rt::Event::Clicked);
            return;
        }
    }
}

void w_inventory::wf_resize_controls() {
    auto each = [this](std::initializer_list<const char*> names, void (*resize)(QWidget*)) {
        for (const char* n : names)
            resize(control(QString::fromLatin1(n)));
    };
    each({"st_lodvane", "st_title", "st_banner"}, f_resize_static_text);
    f_resize_hub_panels(*this, panels());
    each({"r_1", "r_2", "r_3", "r_4", "r_5"}, f_resize_rectangle);
    each({"cb_help", "cb_close"}, f_resize_command_button);
}

RT_REGISTER_WINDOW(w_inventory);
