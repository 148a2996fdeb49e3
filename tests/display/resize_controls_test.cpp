/*
 * Runs each resize function on a live control and compares the resulting frame and text size with
 * products worked out by hand. A small window registered here supplies the controls, and a table
 * pairs each one with its function and the way its text size behaves. The functions take no factor
 * as an argument but read a global, so it is set before they are called. Frames are in the
 * runtime's units, and place() gives a control its known starting state.
 */
#include "display/f_resize_controls.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"
#include "tests/display/displaytest.h"

#include <stdexcept>

namespace {

using rt::ControlKind;

// One control of every kind the resize functions take.
class w_resize_kinds : public rt::Window {
public:
    // The names are the keys by which kKinds and place() find the controls, so a new kind needs an
    // entry both here and in that table.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::StaticText, .name = "st_1", .text = "Text"},
        {.kind = ControlKind::CommandButton, .name = "cb_1", .text = "OK"},
        {.kind = ControlKind::CheckBox, .name = "cbx_1", .text = "Box"},
        {.kind = ControlKind::GroupBox, .name = "gb_1", .text = "Group"},
        {.kind = ControlKind::PictureButton, .name = "pb_1", .text = "Exit"},
        {.kind = ControlKind::SingleLineEdit, .name = "sle_1"},
        {.kind = ControlKind::MultiLineEdit, .name = "mle_1"},
        {.kind = ControlKind::EditMask, .name = "em_1", .mask = "###"},
        {.kind = ControlKind::Tab, .name = "tab_1"},
        {.kind = ControlKind::Rectangle, .name = "r_1"},
        {.kind = ControlKind::Picture, .name = "ole_1"},
        {.kind = ControlKind::UserObject, .name = "uo_1"},
        {.kind = ControlKind::DataWindow, .name = "dw_1"},
    };
    void create() override { createControls(kControls); }
};
// Registers the class so that rt::open in SetUp can find it by name.
RT_REGISTER_WINDOW(w_resize_kinds);

// ScalesText multiplies the control's current text size by the factor, and FrameOnly leaves it
// alone. TabText ignores the current size and takes 16 times the factor.
struct KindCase {
    const char* control;
    void (*resize)(QWidget*);
    enum { ScalesText, FrameOnly, TabText } text;
};

// The DataWindow control is here for f_resize_graph, which changes its frame and leaves the text
// size as it was.
const KindCase kKinds[] = {
    {"st_1", &f_resize_static_text, KindCase::ScalesText},
    {"cb_1", &f_resize_command_button, KindCase::ScalesText},
    {"cbx_1", &f_resize_checkbox, KindCase::ScalesText},
    {"gb_1", &f_resize_groupbox, KindCase::ScalesText},
    {"pb_1", &f_resize_picture_button, KindCase::ScalesText},
    {"sle_1", &f_resize_single_line_edit, KindCase::ScalesText},
    {"mle_1", &f_resize_multi_line_edit, KindCase::ScalesText},
    {"em_1", &f_resize_editmask, KindCase::ScalesText},
    {"tab_1", &f_resize_tab, KindCase::TabText},
    {"r_1", &f_resize_rectangle, KindCase::FrameOnly},
    {"ole_1", &f_resize_ole, KindCase::FrameOnly},
    {"uo_1", &f_resize_user_object, KindCase::FrameOnly},
    {"dw_1", &f_resize_graph, KindCase::FrameOnly},
};

class ControlResize : public DisplayTest {
protected:
    // The base set-up comes first. A window that does not open ends the test here, before place()
    // would use the null pointer.
    void SetUp() override {
        DisplayTest::SetUp();
        window = rt::open(QStringLiteral("w_resize_kinds"));
        ASSERT_NE(window, nullptr);
    }
    // Overwrites both frame and text size, so the expected numbers do not depend on the control's
    // definition or on an earlier resize.
    QWidget* place(const char* name, rt::UnitRect r, int textSize) {
        QWidget* c = window->control(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        rt::setUnitGeometry(c, r);
        rt::setTextSize(c, textSize);
        return c;
    }
    rt::Window* window = nullptr;
};

// The frame is chosen to give whole numbers, for example 125 x 0.80 = 100, so rounding matters
// only for the tab's text. A size of -10 becomes -8 where text scales.
TEST_F(ControlResize, EveryKindAtFactor080) {
    setFactor("0.80");
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.control);
        QWidget* c = place(k.control, {500, 250, 1000, 125}, -10);
        k.resize(c);
        EXPECT_EQ(rt::unitGeometry(c), (rt::UnitRect{400, 200, 800, 100}));
        // 16 x 0.80 = 12.8: rounded, not cut off.
        const int text = k.text == KindCase::ScalesText ? -8
                         : k.text == KindCase::TabText  ? 13
                                                        : -10;
        EXPECT_EQ(rt::textSize(c), text);
    }
}

// Frame values are rounded to the nearest unit: 108 x 1.28 = 138.24 gives 138, and 10 x 1.28 =
// 12.8 gives 13. Negative text sizes stay negative, as with -25, which becomes -32.
TEST_F(ControlResize, CommandButtonAndTextAtFactor128) {
    setFactor("1.28");
    QWidget* cb = place("cb_1", {25, 100, 1000, 108}, -25);
    f_resize_command_button(cb);
    EXPECT_EQ(rt::unitGeometry(cb), (rt::UnitRect{32, 128, 1280, 138}));
    EXPECT_EQ(rt::textSize(cb), -32);

    // -12 x 1.28 = -15.36 keeps its sign; 999 x 1.28 = 1278.72 rounds up.
    QWidget* st = place("st_1", {999, 0, 10, 10}, -12);
    f_resize_static_text(st);
    EXPECT_EQ(rt::unitGeometry(st), (rt::UnitRect{1279, 0, 13, 13}));
    EXPECT_EQ(rt::textSize(st), -15);

    QWidget* tab = place("tab_1", {10, 10, 100, 100}, -10);
    f_resize_tab(tab);
    EXPECT_EQ(rt::textSize(tab), 20) << "16 x 1.28 = 20.48, positive";
}

// The odd frame values must come back exactly, so neither the scaling nor the unit conversion may
// lose a unit. The tab still goes from -10 to 16, because its size does not start from the current
// one.
TEST_F(ControlResize, FactorOneKeepsEverythingButTheTabTextSize) {
    setFactor("1.00");
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.control);
        QWidget* c = place(k.control, {123, 457, 789, 101}, -10);
        k.resize(c);
        EXPECT_EQ(rt::unitGeometry(c), (rt::UnitRect{123, 457, 789, 101}));
        EXPECT_EQ(rt::textSize(c), k.text == KindCase::TabText ? 16 : -10);
    }
}

// Frames are scaled from where they stand, not from a remembered original, so each further call
// enlarges them again: 1000, 1280, 1638. Callers must therefore resize a control once per change
// of factor.
TEST_F(ControlResize, ASecondCallScalesAgain) {
    setFactor("1.28");
    QWidget* cb = place("cb_1", {0, 0, 1000, 100}, -10);
    f_resize_command_button(cb);
    f_resize_command_button(cb);
    EXPECT_EQ(rt::unitGeometry(cb).width, 1638) << "1280 x 1.28 = 1638.4";
    QWidget* tab = place("tab_1", {0, 0, 1000, 100}, -10);
    f_resize_tab(tab);
    f_resize_tab(tab);
    EXPECT_EQ(rt::textSize(tab), 20) << "the tab's text size does not grow";
}

// The factor is valid here, so the null control is the only reason to throw. Each function must
// raise the error itself instead of passing over the control.
TEST_F(ControlResize, NullControlIsARuntimeError) {
    setFactor("1.28");
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.control);
        EXPECT_THROW(k.resize(nullptr), std::runtime_error);
    }
}

} // namespace
