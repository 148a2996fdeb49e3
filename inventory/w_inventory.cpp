#include "inventory/w_inventory.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/hub_panels.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kDarkBlue = rt::RGB(0, 0, 196);

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_used_report2",
     .x = 2304,
     .y = 1132,
     .width = 809,
     .height = 92,
     .text = "Inventory &Used Report",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_used_report1",
     .x = 2299,
     .y = 1112,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_used_report",
     .x = 2281,
     .y = 1100,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 80},
    {.kind = ControlKind::StaticText,
     .name = "st_used_entry2",
     .x = 2304,
     .y = 740,
     .width = 809,
     .height = 88,
     .text = "&Enter Inventory Used",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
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
     .font = kArial12Bold,
     .backColor = rt::RGB(231, 238, 254),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_suppliers2",
     .x = 2359,
     .y = 200,
     .width = 709,
     .height = 92,
     .text = "Set Up &Suppliers",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::CommandButton,
     .name = "cb_help",
     .x = 2418,
     .y = 1880,
     .width = 293,
     .height = 128,
     .text = "&Help",
     .font = kArial12Bold,
     .tabOrder = 40},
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
    {.kind = ControlKind::StaticText,
     .name = "st_onhand_report2",
     .x = 2350,
     .y = 984,
     .width = 727,
     .height = 92,
     .text = "Inventory &On Hand",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_purchased2",
     .x = 2309,
     .y = 592,
     .width = 800,
     .height = 88,
     .text = "Inventory &Purchases",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_lodvane",
     .x = 786,
     .y = 144,
     .width = 951,
     .height = 252,
     .text = "Lodvane",
     .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 2729,
     .y = 1880,
     .width = 293,
     .height = 128,
     .text = "E&xit",
     .font = kArial12Bold,
     .tabOrder = 100},
    {.kind = ControlKind::Rectangle,
     .name = "r_4",
     .x = 2382,
     .y = 1852,
     .width = 681,
     .height = 188,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    {.kind = ControlKind::StaticText,
     .name = "st_purchased1",
     .x = 2299,
     .y = 572,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_purchased",
     .x = 2281,
     .y = 560,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 10},
    {.kind = ControlKind::StaticText,
     .name = "st_onhand_report1",
     .x = 2299,
     .y = 964,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_onhand_report",
     .x = 2281,
     .y = 952,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 20},
    {.kind = ControlKind::StaticText,
     .name = "st_reorder2",
     .x = 2350,
     .y = 1276,
     .width = 704,
     .height = 92,
     .text = "&Re-Order Report",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_reorder1",
     .x = 2299,
     .y = 1260,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_reorder",
     .x = 2281,
     .y = 1248,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 90},
    {.kind = ControlKind::StaticText,
     .name = "st_suppliers1",
     .x = 2295,
     .y = 176,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_suppliers",
     .x = 2281,
     .y = 164,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 30},
    {.kind = ControlKind::StaticText,
     .name = "st_inventory_setup1",
     .x = 2299,
     .y = 324,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_inventory_setup2",
     .x = 2304,
     .y = 344,
     .width = 805,
     .height = 92,
     .text = "Set Up &Inventory Items",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_inventory_setup",
     .x = 2281,
     .y = 312,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 50},
    {.kind = ControlKind::StaticText,
     .name = "st_used_entry1",
     .x = 2299,
     .y = 720,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_used_entry",
     .x = 2281,
     .y = 708,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 60},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 2254,
     .y = 140,
     .width = 919,
     .height = 348,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 2254,
     .y = 536,
     .width = 919,
     .height = 348,
     .backColor = kWhite,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 2254,
     .y = 928,
     .width = 919,
     .height = 496,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_5",
     .x = 2254,
     .y = 1468,
     .width = 919,
     .height = 200,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::StaticText,
     .name = "st_purge2",
     .x = 2368,
     .y = 1524,
     .width = 704,
     .height = 80,
     .text = "Pur&ge Old Data",
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_purge1",
     .x = 2304,
     .y = 1504,
     .width = 818,
     .height = 116,
     .font = kArial12Bold,
     .backColor = kDarkBlue,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_purge",
     .x = 2286,
     .y = 1492,
     .width = 855,
     .height = 144,
     .font = kArial12Bold,
     .tabOrder = 110},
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
