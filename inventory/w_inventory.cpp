/*
 * Describes the inventory menu window almost entirely as data and leaves the shared behaviour to
 * HubWindow. Tables of controls, panels, letter keys, texts and frames are gathered into one
 * definition, which the constructor hands to the base class. After the base class has created the
 * controls, create() fits the captions to their boxes and connects the buttons that open a window.
 * The tables refer to controls by name, so a control that is renamed must be renamed in every
 * table that mentions it.
 */
#include "inventory/w_inventory.h"

#include "display/hub_controls.h"
#include "runtime/ui/units.h"

#include <vector>

namespace {

using rt::ControlKind;

// A menu entry is made of three controls at nearly the same spot: a face, a plate and a caption,
// as with pb_purge, st_purge1 and st_purge2. The list does not follow the order on screen; kPanels
// puts the three parts together.
const rt::ControlDef kControls[] = {
    hub::caption("st_used_report2", 2304, 1132, 809, "Inventory &Used Report"),
    hub::plate("st_used_report1", 2299, 1112, 818),
    hub::face("pb_used_report", 2281, 1100, 80, 855),
    hub::caption("st_used_entry2", 2304, 740, 809, "&Enter Inventory Used", 88),
    hub::colourBar(2304, 1724, 70),
    ctl::text("st_banner", 430, 820, 1655, 1204, "", hub::kFont, rt::DefaultColor,
              rt::RGB(231, 238, 254), rt::Border::ShadowBox),
    hub::caption("st_suppliers2", 2359, 200, 709, "Set Up &Suppliers"),
    hub::button("cb_help", 2418, 1880, "&Help", 40),
    hub::title("st_title", 626, 528, 1271, 140, "Inventory Subsystem", rt::WindowText,
               {"Arial", 16, rt::Bold}),
    hub::caption("st_onhand_report2", 2350, 984, 727, "Inventory &On Hand"),
    hub::caption("st_purchased2", 2309, 592, 800, "Inventory &Purchases", 88),
    hub::logo("st_lodvane", 786, 144),
    hub::button("cb_close", 2729, 1880, "E&xit", 100),
    hub::frame("r_4", 2382, 1852, 681, 188),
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
    hub::frame("r_1", 2254, 140, 919, 348, rt::RGB(128, 0, 128)),
    hub::frame("r_2", 2254, 536, 919, 348, rt::RGB(255, 0, 0)),
    hub::frame("r_3", 2254, 928, 919, 496),
    hub::frame("r_5", 2254, 1468, 919, 200, rt::RGB(128, 0, 0)),
    hub::caption("st_purge2", 2368, 1524, 704, "Pur&ge Old Data", 80),
    hub::plate("st_purge1", 2304, 1504, 818),
    hub::face("pb_purge", 2286, 1492, 110, 855),
};

// Button faces with their caption box and caption text, top to bottom. What each
// button opens is in the button table.
constexpr hub::Panel kPanels[] = {
    {"pb_suppliers", "st_suppliers1", "st_suppliers2"},
    {"pb_inventory_setup", "st_inventory_setup1", "st_inventory_setup2"},
    {"pb_purchased", "st_purchased1", "st_purchased2"},
    {"pb_used_entry", "st_used_entry1", "st_used_entry2"},
    {"pb_used_report", "st_used_report1", "st_used_report2"},
    {"pb_onhand_report", "st_onhand_report1", "st_onhand_report2"},
    {"pb_reorder", "st_reorder1", "st_reorder2"},
    {"pb_purge", "st_purge1", "st_purge2"},
};

// These names repeat entries of kControls, and a text or frame added there has to be listed here
// as well to be part of the definition.
constexpr const char* kTexts[] = {"st_lodvane", "st_title", "st_banner"};
constexpr const char* kFrames[] = {"r_1", "r_2", "r_3", "r_4", "r_5"};

} // namespace

// The letters agree with the ones marked by & in the captions, such as G in "Pur&ge Old Data", and
// no letter occurs twice. The size 10 is also in the class declaration, so adding a button means
// changing both. A shorter list would leave null names at the end, which the loops over this table
// would then read.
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

// st_banner is created with an empty text and this one reaches it through the definition. The line
// breaks are placed by hand, so a reworded sentence needs its breaks set again.
const char* const w_inventory::kBanner =
    "   KEEPING TRACK OF INVENTORY\n\nThese functions will keep track of all the\nsupplies "
    "that have been purchased, and are\nmeant to be used in the daily operation of\nthe "
    "business.\n\nSuppliers and Inventory Items are kept on file\nfor ready reference and "
    "consistency during\nInventory Purchase and Use data entry\n\nThe Reports will show the "
    "Inventory Items\non hand, Items Used, and Items where the\nquantities have dropped below "
    "the levels that\nallow for delivery time before being depleted.";

namespace {

// Each button's letter key presses it.
const std::vector<hub::Key> kKeys = [] {
    // The keys are derived from the button table, so a letter is written down once. Help and Exit
    // are included, although they open no window.
    std::vector<hub::Key> keys;
    for (const w_inventory::HubButton& b : w_inventory::kButtons)
        keys.push_back({b.key, b.button});
    return keys;
}();

// This must stay below the tables it names, kKeys above all: that vector is filled at program
// start, and objects in one source file are initialised from top to bottom.
const hub::Definition kDefinition{.window = "w_inventory",
                                  .title = "Inventory Control",
                                  .geometry = {9, 24, 3657, 2400},
                                  .controls = kControls,
                                  .beneath = "w_main",
                                  .banner = w_inventory::kBanner,
                                  .panels = kPanels,
                                  .keys = kKeys,
                                  .texts = kTexts,
                                  .frames = kFrames};

} // namespace

w_inventory::w_inventory() : HubWindow(kDefinition) {}

void w_inventory::create() {
    // The base class goes first because the loops below look up controls by name, and those must
    // exist by then.
    HubWindow::create();
    // Each caption keeps to one line across its box, whatever the width of the face
    // standing in for Arial.
    for (const hub::Panel& p : kPanels) {
        // The caption takes its left edge and width from the plate and keeps its own top and
        // height. By the numbers in the table, st_suppliers2 goes from x 2359 and width 709 to x
        // 2295 and width 818, and stays at y 200.
        QWidget* caption = control(QString::fromLatin1(p.caption));
        const rt::UnitRect box = rt::unitGeometry(control(QString::fromLatin1(p.plate)));
        const rt::UnitRect text = rt::unitGeometry(caption);
        rt::setUnitGeometry(caption, {box.x, text.y, box.width, text.height});
    }
    for (const HubButton& b : kButtons) {
        // The name is copied into the handler because this local is gone by the time the button is
        // clicked. Help and Exit have an empty name and get no handler here.
        const QString window = QString::fromLatin1(b.window);
        if (!window.isEmpty())
            on(QString::fromLatin1(b.button), rt::Event::Clicked, [window] { rt::open(window); });
    }
}

RT_REGISTER_WINDOW(w_inventory);
