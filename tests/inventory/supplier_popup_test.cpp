/*
 * Opens the supplier pop-up, either directly with a number or by a double click in the on-hand
 * report, and checks which supplier it shows and what happens to the report behind it. The pop-up
 * can only be examined while it is open, so a response hook reads its state at that time and the
 * checks run after it has closed. Each test sets the hook before the call that opens the pop-up
 * and removes it afterwards, as the hook writes to local variables.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory.h"
#include "inventory/w_inventory_report.h"
#include "inventory/w_suppliers2.h"
#include "runtime/ui/controlfactory.h"
#include "tests/inventory/inventorytest.h"

namespace {

class SupplierPopup : public InventoryTest {
protected:
    // Opens the pop-up with `number` and reports what it showed while it was open.
    struct Seen {
        // Tells a pop-up that never reached the hook from one that showed empty values.
        bool opened = false;
        long supplierNo = 0;
        QString name;
        // Starts as the opposite of what the waiting test expects, and stays true when no report
        // is open.
        bool reportEnabled = true;
        int zoom = 0;
        bool okEnabled = false;
    };
    // Takes a double, as the window's parameter does here, so a number with a fraction can be
    // passed too.
    Seen show(double number) {
        Seen seen;
        rt::WindowRegistry::setResponseHook([&seen](rt::Window* w) {
            auto* pop = dynamic_cast<w_suppliers2*>(w);
            // The hook may be called for another response window, which must leave the readings
            // alone.
            if (!pop)
                return;
            seen.opened = true;
            seen.supplierNo = pop->il_supplier_no;
            seen.name = pop->dw_detail()->getitemstring(1, SupplierDetail::name);
            seen.zoom = pop->dw_detail()->zoom();
            seen.okEnabled = pop->control("cb_close")->isEnabled();
            if (QWidget* report = rt::WindowRegistry::instance("w_inventory_report"))
                seen.reportEnabled = report->isEnabled();
            // Comes last, since the fields above can be read only while the pop-up is open.
            pop->triggerevent("cb_close", rt::Event::Clicked);
        });
        rt::openWithParm("w_suppliers2", rt::Parm(number));
        rt::WindowRegistry::setResponseHook(nullptr);
        return seen;
    }
    w_inventory_report* openReport() {
        auto* hub = rt::open("w_inventory");
        EXPECT_NE(hub, nullptr);
        hub->triggerevent("pb_onhand_report", rt::Event::Clicked);
        return dynamic_cast<w_inventory_report*>(
            rt::WindowRegistry::instance("w_inventory_report"));
    }
};

// Dropping the fraction of 12.7 gives 12; rounding would give 13, which is no supplier here.
TEST_F(SupplierPopup, AFractionOfANumberIsDropped) {
    addSupplier(12, "Acme");
    const Seen seen = show(12.7);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.supplierNo, 12);
    EXPECT_EQ(seen.name, "Acme");
}

// A supplier is on file, so the message comes from the number 0 and not from an empty table. The
// pop-up must also be gone afterwards.
TEST_F(SupplierPopup, NumberZeroSaysTheSupplierWasNotEntered) {
    addSupplier(12, "Acme");
    messages.expect("RETRIEVE");
    const Seen seen = show(0);
    ASSERT_FALSE(messages.log().isEmpty());
    EXPECT_EQ(messages.log().last(), "RETRIEVE: Supplier was not entered");
    EXPECT_EQ(rt::WindowRegistry::instance("w_suppliers2"), nullptr);
    // Opened over no report, it keeps its own name.
    EXPECT_EQ(gs_current_window, "w_suppliers2");
}

TEST_F(SupplierPopup, TheStockReportWaitsDisabledWhileItIsOpen) {
    addSupplier(3, "Acme");
    auto* report = openReport();
    ASSERT_NE(report, nullptr);
    const Seen seen = show(3);
    EXPECT_FALSE(seen.reportEnabled);
    // The report it disables is not its parent: its own OK stays usable.
    EXPECT_TRUE(seen.okEnabled);
    // Enabled again once the pop-up has closed; otherwise the operator could not go on.
    EXPECT_TRUE(report->isEnabled());
}

// A name two suppliers share once failed the look-up and showed no supplier.
TEST_F(SupplierPopup, ADoubleClickShowsTheLowestNumberOfASharedName) {
    addItem(12, "Towels", 10);
    addSupplier(7, "Acme");
    addSupplier(4, "Acme");
    addBatch(12, 1, "Acme", 3);
    auto* report = openReport();
    ASSERT_NE(report, nullptr);
    // Set by hand in place of a click on the row, so this test depends only on the look-up by
    // name.
    report->is_supplier_name = "Acme";
    long shown = -1;
    rt::WindowRegistry::setResponseHook([&shown](rt::Window* w) {
        if (auto* pop = dynamic_cast<w_suppliers2*>(w))
            shown = pop->il_supplier_no;
    });
    report->dw_datawindow_doubleclicked();
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(gs_current_window, "w_inventory_report");
}

// The report has a row and its supplier is on file, but no row has been chosen. There is no name
// to look up, and the outcome is the same message as for number 0.
TEST_F(SupplierPopup, ADoubleClickBeforeAnyRowIsChosenFindsNoSupplier) {
    addItem(12, "Towels", 10);
    addSupplier(1, "Acme");
    addBatch(12, 1, "Acme", 3);
    auto* report = openReport();
    ASSERT_NE(report, nullptr);
    messages.expect("RETRIEVE");
    report->dw_datawindow_doubleclicked();
    ASSERT_FALSE(messages.log().isEmpty());
    EXPECT_EQ(messages.log().last(), "RETRIEVE: Supplier was not entered");
    EXPECT_TRUE(report->isEnabled());
}

// The factor is kept as text, so that it becomes an exact decimal and not a rounded binary number.
struct ZoomCase {
    const char* name;
    const char* factor;
    int screenWidth;
    int zoom;
};

class SupplierPopupZoom : public SupplierPopup, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(SupplierPopupZoom, TheRecordIsZoomedForTheScreen) {
    // Both globals must be set before the pop-up opens, because the zoom is read while it is open.
    gd_resize_factor = rt::Decimal::fromString(GetParam().factor);
    gi_pixel_screenwidth = GetParam().screenWidth;
    addSupplier(1, "Acme");
    EXPECT_EQ(show(1).zoom, GetParam().zoom);
}

// A factor of 1.28 gives 128 percent on the wide screen, while a factor of 1 on the 800 pixel
// screen gives 99 and not 100.
INSTANTIATE_TEST_SUITE_P(Screens, SupplierPopupZoom,
                         ::testing::Values(ZoomCase{"Wide1024", "1.28", 1024, 128},
                                           ZoomCase{"Narrow800", "1", 800, 99}),
                         [](const ::testing::TestParamInfo<ZoomCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
