/*
 * Tests the two colour bars side by side in one window, so that a difference between them comes
 * from their classes and not from their placement. The tests cover scaling by gd_resize_factor,
 * the swatch colours, and what a click does to the window's background and to color_tb. The
 * fixture finds the bars through the window registry, so each test opens the window before it asks
 * for a bar.
 */
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "tests/utilities/utilitiestest.h"
#include "utilities/uo_color_select.h"

#include <QPushButton>

namespace {

// A window that places both colour bars.
class w_test_colorbars : public rt::Window {
public:
    // Both bars have the same size and x, so the expected numbers of one can be compared directly
    // with the other's.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = rt::ControlKind::UserObject,
         .name = "uo_1",
         .x = 100,
         .y = 200,
         .width = 832,
         .height = 80,
         .tabOrder = 10,
         .className = "uo_color_select"},
        {.kind = rt::ControlKind::UserObject,
         .name = "uo_2",
         .x = 100,
         .y = 400,
         .width = 832,
         .height = 80,
         .tabOrder = 20,
         .className = "uo_color_select_no_resize"},
    };
    void create() override {
        createControls(kControls);
        rt::setUnitGeometry(this, {0, 0, 1500, 800});
    }
};
RT_REGISTER_WINDOW(w_test_colorbars);

class ColorBar : public UtilitiesTest {
protected:
    uo_color_select* bar(const char* name) {
        auto* w = rt::WindowRegistry::instance("w_test_colorbars");
        return w ? w->control<uo_color_select>(name) : nullptr;
    }
    // Geometry of a control inside a bar, relative to that bar. The window must be open, since the
    // result of bar() is used unchecked.
    rt::UnitRect at(const char* barName, const char* control) {
        return rt::unitGeometry(bar(barName)->control(control));
    }
    // Sorted by window name, so that a comparison does not depend on the order in which rows were
    // stored.
    QStringList rows() {
        QStringList r;
        auto q =
            sqlca.query("SELECT window_name, color_code FROM color_tb ORDER BY window_name", {});
        while (q && q->next())
            r << q->value(0).toString() + "=" + q->value(1).toString();
        sqlca.commit();
        return r;
    }
};

// One resize factor with the geometry expected of uo_1 and of two of its controls. `name` becomes
// the end of the test's name.
struct SizeCase {
    const char* name;
    const char* factor;
    rt::UnitRect strip, pb2, st1;
};

class ColorBarSizes : public ColorBar, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ColorBarSizes, TheBarScalesItselfOnceTheTwinNever) {
    // Set before the window opens, as the bar takes its scale while it is being opened.
    gd_resize_factor = rt::Decimal::fromString(GetParam().factor);
    ASSERT_NE(rt::open("w_test_colorbars"), nullptr);
    EXPECT_EQ(rt::unitGeometry(bar("uo_1")), GetParam().strip);
    EXPECT_EQ(at("uo_1", "pb_2"), GetParam().pb2);
    EXPECT_EQ(at("uo_1", "st_1"), GetParam().st1);
    EXPECT_EQ(rt::unitGeometry(bar("uo_2")), (rt::UnitRect{100, 400, 832, 80}));
    EXPECT_EQ(at("uo_2", "pb_2"), (rt::UnitRect{137, 0, 137, 72}));
}

// Each design value is multiplied by the factor and rounded to the nearest unit. At 1.28 the width
// 832 gives 1064.96 and so 1065, and the height 80 gives 102.4 and so 102. At 1.00 the design
// values come out unchanged, the same ones the twin keeps in every case.
INSTANTIATE_TEST_SUITE_P(
    Factors, ColorBarSizes,
    ::testing::Values(
        SizeCase{"f128", "1.28", {128, 256, 1065, 102}, {175, 0, 175, 92}, {18, 10, 141, 56}},
        SizeCase{"f080", "0.80", {80, 160, 666, 64}, {110, 0, 110, 58}, {11, 6, 88, 35}},
        SizeCase{"f100", "1.00", {100, 200, 832, 80}, {137, 0, 137, 72}, {14, 8, 110, 44}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorBar, SwatchesShowTheSixColours) {
    rt::open("w_test_colorbars");
    const long standard[] = {16754856, 16704472, 13160660, 13824498, 11658238, 16698351};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(rt::backColor(bar("uo_1")->control(QString("st_%1").arg(k))), standard[k - 1]);
        // The twin differs in its third swatch only, which is why the click test below uses pb_3
        // to tell the bars apart.
        const long twin = k == 3 ? 13289657 : standard[k - 1];
        EXPECT_EQ(rt::backColor(bar("uo_2")->control(QString("st_%1").arg(k))), twin);
    }
}

TEST_F(ColorBar, FirstClickInsertsLaterClicksUpdate) {
    rt::Window* w = rt::open("w_test_colorbars");
    gs_current_window = "w_rooms";
    bar("uo_1")->control<QPushButton>("pb_3")->click();
    EXPECT_EQ(rt::backColor(w), 13160660);
    EXPECT_EQ(rows(), QStringList{"w_rooms=13160660"});
    bar("uo_1")->control<QPushButton>("pb_1")->click();
    // The two bars share the row of the current window: after three clicks there is still one row,
    // holding the twin's third colour.
    bar("uo_2")->control<QPushButton>("pb_3")->click();
    EXPECT_EQ(rt::backColor(w), 13289657);
    EXPECT_EQ(rows(), QStringList{"w_rooms=13289657"});
    EXPECT_EQ(bar("uo_2")->iw_windowname, w);
    // The row goes under the current name, whichever window carries the bar.
    gs_current_window = "w_agents";
    bar("uo_1")->control<QPushButton>("pb_6")->click();
    EXPECT_EQ(rows(), (QStringList{"w_agents=16698351", "w_rooms=13289657"}));
}

TEST_F(ColorBar, FailedStoreKeepsTheNewColourOnScreen) {
    rt::Window* w = rt::open("w_test_colorbars");
    // The drop is committed before the click, so the bar's store fails on a missing table.
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE color_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Announced before the click, since the message appears while the click is handled. The count
    // at the end shows that the failure is reported just once.
    messages.expect("WARNING! - SQL ERROR on Color Table Update");
    bar("uo_1")->control<QPushButton>("pb_5")->click();
    EXPECT_EQ(rt::backColor(w), 11658238);
    EXPECT_EQ(messages.shown().size(), 1u);
}

} // namespace
