/*
 * Opens a window by its registered name and checks that its control table yields working controls.
 * The window's create builds the controls from the table, and the test then finds them by name,
 * fills the list, clicks a row and writes to a masked field. The list's definition, d_test_cities,
 * stands in datawindow_test.cpp, so both files must be linked into the same test program.
 */
#include "runtime/dwui/editmaskfield.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/window.h"
#include "tests/runtime_dwui/dwuifixture.h"

namespace {

using rt::ControlKind;
using rt::Event;

// A report window's controls as the layouts write them.
class w_dwui_sample : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::DataWindow,
         .name = "dw_datawindow",
         .x = 50,
         .y = 50,
         .width = 2000,
         .height = 1000,
         .border = rt::Border::Lowered,
         .tabOrder = 10,
         .className = "d_test_cities"},
        {.kind = ControlKind::EditMask,
         .name = "em_date",
         .x = 50,
         .y = 1100,
         .width = 334,
         .height = 100,
         .tabOrder = 20,
         .mask = "##/####"},
        {.kind = ControlKind::EditMask,
         .name = "em_zoom",
         .x = 450,
         .y = 1100,
         .width = 200,
         .height = 100,
         .text = "100",
         .tabOrder = 30,
         .mask = "###"},
    };
    void create() override {
        rt::Window::create();
        // Has to come before the handler is attached, since that looks up dw_datawindow by its
        // name.
        createControls(kControls);
        on("dw_datawindow", Event::Clicked, [this] {
            log << QString::number(control<rt::DataWindow>("dw_datawindow")->getclickedrow());
        });
    }
    QStringList log;
};
RT_REGISTER_WINDOW(w_dwui_sample);

} // namespace

TEST_F(DwUiTest, WindowControlTablesMakeDataWindowsAndEditMasks) {
    auto* w = rt::open("w_dwui_sample");
    ASSERT_NE(w, nullptr);
    auto* dw = w->control<rt::DataWindow>("dw_datawindow");
    ASSERT_NE(dw, nullptr);
    EXPECT_EQ(dw->dataobject(), "d_test_cities");
    dw->settransobject(sqlca);
    EXPECT_EQ(dw->retrieve(), 3);
    // The click goes to the viewport because a scroll area receives its mouse events there, and
    // pointOf answers in the same coordinates.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("city", 2));
    EXPECT_EQ(static_cast<w_dwui_sample*>(w)->log, QStringList{"2"});

    auto* em = w->control<rt::EditMaskField>("em_date");
    ASSERT_NE(em, nullptr);
    // The window writes month and year run together; they read back the same.
    rt::setText(em, "52009");
    // Five digits meet a mask of six places: the month is filled up with a zero, so 5 and 2009
    // come out and not 52 and 009.
    EXPECT_EQ(rt::text(em), "05/2009");
    EXPECT_EQ(rt::MonthYear::month(rt::text(em)), 5);
    EXPECT_EQ(rt::MonthYear::year(rt::text(em)), 2009);
    EXPECT_EQ(rt::text(w->control<QWidget>("em_zoom")), "100");
    rt::close(w);
}
