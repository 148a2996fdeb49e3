/*
 * Checks how DataWindow controls are scaled: their frame, their zoom and the global flag
 * gb_skipevent. f_resize_datawindow changes frame and zoom, and the name of the data object
 * decides whether the frame is scaled plainly or first widened as a list. f_resize_dataobject
 * changes the zoom alone, for a control whose frame is already right. Both rely on globals, so the
 * factor, and for the second function also the screen width, is set before the call.
 */
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"
#include "tests/display/displaytest.h"

#include <stdexcept>

namespace {

class DataWindowResize : public DisplayTest {
protected:
    // A DataWindow control showing a data object of that name, at that frame.
    rt::DataWindow* showing(const char* dataobject, rt::UnitRect frame) {
        // The control is a child of the fixture's parent widget, which deletes it, so tests may
        // call this repeatedly and free nothing.
        auto* dw = new rt::DataWindow(&parent);
        // The name is what matters, since the scaling rule is chosen by it. The single column only
        // gives the object some content.
        rt::DataObjectDef def{QString::fromUtf8(dataobject)};
        def.column(QStringLiteral("name"), rt::ColumnType::text(10));
        dw->setDataObject(def);
        rt::setUnitGeometry(dw, frame);
        return dw;
    }
    QWidget parent;
};

// A factor and the zoom it must give, in percent: 1.28 becomes 128.
struct ZoomCase {
    const char* factor;
    int zoom;
};

// The list is widened before it is scaled: x goes from 160 to 125 and the width from 1180 to 1250,
// and the products are 160 and 1600. Top and height get the factor only, so 50 and 500 become 64
// and 640 for form and list alike.
TEST_F(DataWindowResize, FormsScalePlainlyListsGrowBy35OnEachSide) {
    setFactor("1.28");
    rt::DataWindow* form = showing("d_company", {100, 50, 1000, 500});
    f_resize_datawindow(form);
    EXPECT_EQ(rt::unitGeometry(form), (rt::UnitRect{128, 64, 1280, 640}));
    EXPECT_EQ(form->zoom(), 128);

    rt::DataWindow* list = showing("d_rooms_list", {160, 50, 1180, 500});
    f_resize_datawindow(list);
    EXPECT_EQ(rt::unitGeometry(list), (rt::UnitRect{160, 64, 1600, 640}))
        << "125 x 1.28 and 1250 x 1.28";
    EXPECT_EQ(list->zoom(), 128);
}

// The 35 units are added whatever the factor, so a list at 1.00 goes from x 100 to 65 and from
// width 1000 to 1070. Resizing is thus not a no-op at factor one, except for the listed forms.
TEST_F(DataWindowResize, AtFactorOneAListStillMovesAndGrows) {
    setFactor("1.00");
    rt::DataWindow* list = showing("d_bookings_year", {100, 50, 1000, 500});
    f_resize_datawindow(list);
    EXPECT_EQ(rt::unitGeometry(list), (rt::UnitRect{65, 50, 1070, 500}));
    rt::DataWindow* form = showing("d_reservations_detail", {100, 50, 1000, 500});
    f_resize_datawindow(form);
    EXPECT_EQ(rt::unitGeometry(form), (rt::UnitRect{100, 50, 1000, 500}));
}

// A name that f_resize_plainly does not know is treated as a list and widened. A new form must
// therefore be added to that function, and to this list to be covered.
TEST_F(DataWindowResize, EveryListedFormIsScaledPlainly) {
    const char* forms[] = {"d_company",
                           "d_rooms_detail",
                           "d_quick_rates",
                           "d_agents_detail",
                           "d_access",
                           "d_access2",
                           "d_agent_commissions",
                           "d_reservations_detail",
                           "d_reservations_detail2",
                           "d_confirmation",
                           "d_confirmation_letterhead",
                           "d_rooms_select_detail",
                           "d_balance_summary",
                           "d_supplier_detail",
                           "d_inventory_purchase_detail",
                           "d_inventory_used_detail",
                           "d_month_statement_income",
                           "d_year_statement_income",
                           "d_credit_card_checkout"};
    for (const char* f : forms)
        EXPECT_TRUE(f_resize_plainly(QString::fromUtf8(f))) << f;
    EXPECT_FALSE(f_resize_plainly(QStringLiteral("D_COMPANY"))) << "exact comparison";
    EXPECT_FALSE(f_resize_plainly(QStringLiteral("d_rooms_list")));
}

TEST_F(DataWindowResize, ZoomFollowsTheFactor) {
    const ZoomCase cases[] = {{"0.80", 80}, {"1.00", 100}, {"1.28", 128}, {"2.56", 256}};
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.factor);
        setFactor(c.factor);
        rt::DataWindow* dw = showing("d_company", {0, 0, 100, 100});
        // Set to true beforehand, so that finding it false afterwards shows that the resize
        // cleared it.
        gb_skipevent = true;
        f_resize_datawindow(dw);
        EXPECT_EQ(dw->zoom(), c.zoom);
        EXPECT_FALSE(gb_skipevent);
    }
}

// The two arrays are paired by index. The zoom does not simply grow with the width, as 2048 gives
// 256 but 1280 gives 100, so each value is written out and not computed.
TEST_F(DataWindowResize, DataObjectZoomByScreenWidth) {
    const int widths[] = {640, 800, 1024, 2048, 1280};
    const int zooms[] = {80, 99, 128, 256, 100};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(widths[i]);
        f_set_resize_factor(1, QSize(widths[i], 600));
        gi_pixel_screenwidth = widths[i];
        rt::DataWindow* dw = showing("d_bookings_month", {10, 20, 300, 400});
        gb_skipevent = true;
        f_resize_dataobject(dw);
        EXPECT_EQ(dw->zoom(), zooms[i]);
        EXPECT_EQ(rt::unitGeometry(dw), (rt::UnitRect{10, 20, 300, 400})) << "frame kept";
        EXPECT_FALSE(gb_skipevent);
    }
}

// Resizes a control and then swaps its data object, as when a window changes its view. The second
// call must set the new object's zoom without widening or scaling the frame again, so the frame is
// remembered after the first resize and compared with that.
TEST_F(DataWindowResize, NewDataObjectKeepsTheFrameAndGetsItsZoom) {
    f_set_resize_factor(1, QSize(1024, 768));
    gi_pixel_screenwidth = 1024;
    rt::DataWindow* dw = showing("d_bookings_year", {135, 0, 1000, 500});
    f_resize_datawindow(dw);
    const rt::UnitRect frame = rt::unitGeometry(dw);
    rt::DataObjectDef month{QStringLiteral("d_bookings_month")};
    month.column(QStringLiteral("name"), rt::ColumnType::text(10));
    dw->setDataObject(month);
    f_resize_dataobject(dw);
    EXPECT_EQ(rt::unitGeometry(dw), frame);
    EXPECT_EQ(dw->zoom(), 128);
}

// f_resize_all_objects reaches the control through go_dw, which is initialised before the entry is
// put in. The list rule holds here too: 135 - 35 = 100 gives 80, and 930 + 70 = 1000 gives 800.
TEST_F(DataWindowResize, TheWalkScalesDataWindowsOfItsArray) {
    setFactor("0.80");
    rt::DataWindow* dw = showing("d_rooms_list", {135, 100, 930, 500});
    f_init_resize_arrays();
    go_dw[1] = dw;
    f_resize_all_objects();
    EXPECT_EQ(rt::unitGeometry(dw), (rt::UnitRect{80, 80, 800, 400}));
    EXPECT_EQ(dw->zoom(), 80);
    EXPECT_FALSE(gb_skipevent);
}

// Both functions must throw on a null control, as the resize functions for the other control kinds
// do.
TEST_F(DataWindowResize, NullDataWindowIsARuntimeError) {
    EXPECT_THROW(f_resize_datawindow(nullptr), std::runtime_error);
    EXPECT_THROW(f_resize_dataobject(nullptr), std::runtime_error);
}

} // namespace
