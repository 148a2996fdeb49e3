/*
 * Opens a small window whose two picture buttons are laid out from constexpr rows of
 * uo_picture_button, then checks the geometry, font and tab order found on the live controls. One
 * button passes a width of its own and the other the class width, so both ways of sizing a button
 * are covered.
 */
#include "runtime/ui/picturebutton.h"
#include "runtime/ui/units.h"
#include "tests/utilities/utilitiestest.h"
#include "utilities/uo_picture_button.h"

#include <QFontInfo>

namespace {

// A button bar placing its buttons from the class.
class w_test_buttonbar : public rt::Window {
public:
    static constexpr rt::ControlDef kControls[] = {
        uo_picture_button::row("pb_calendar", "Calendar", 10, 8, 389),
        uo_picture_button::row("pb_add", "Add", 410, 8, uo_picture_button::width, 20),
    };
    void create() override { createControls(kControls); }
};
RT_REGISTER_WINDOW(w_test_buttonbar);

TEST_F(UtilitiesTest, PictureButtonsTakeTheClassSizeAndFont) {
    rt::Window* w = rt::open("w_test_buttonbar");
    auto* calendar = w->control<rt::PictureButton>("pb_calendar");
    auto* add = w->control<rt::PictureButton>("pb_add");
    ASSERT_TRUE(calendar && add);
    EXPECT_EQ(rt::unitGeometry(calendar), (rt::UnitRect{10, 8, 389, 112}));
    // Neither row passes a height, so the 112 comes from the class, as the 325 does through
    // uo_picture_button::width.
    EXPECT_EQ(rt::unitGeometry(add), (rt::UnitRect{410, 8, 325, 112}));
    EXPECT_EQ(add->text(), "Add");
    EXPECT_EQ(QFontInfo(add->font()).family(), "Liberation Sans");
    EXPECT_TRUE(add->font().bold());
    EXPECT_EQ(rt::textSize(add), -12);
    // The row for pb_calendar names no tab order, so this is the value that row supplies.
    EXPECT_EQ(w->definition("pb_calendar")->tabOrder, 10);
}

} // namespace
