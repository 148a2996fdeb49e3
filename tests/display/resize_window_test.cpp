/*
 * Checks that a window is moved to the origin and scaled by the current factor, and that controls
 * listed in the global arrays are scaled with it. A small registered window is opened for the
 * tests; its wf_resize empties the arrays, lists some controls, resizes the window and then walks
 * the arrays. Other tests fill the arrays by hand to try gaps and full lists. The factor must be
 * set before either resize function runs, and the arrays have to be emptied before they are
 * filled.
 */
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"
#include "tests/display/displaytest.h"

namespace {

using rt::ControlKind;

// A window that scales itself through the arrays, as the working windows do.
class w_resize_walk : public rt::Window {
public:
    // The five rectangles start at different points, so a scaled position tells which control it
    // belongs to. wf_resize leaves st_3 out on purpose as the control that must not change.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::StaticText,
         .name = "st_1",
         .x = 100,
         .y = 100,
         .width = 1000,
         .height = 100},
        {.kind = ControlKind::StaticText,
         .name = "st_2",
         .x = 200,
         .y = 200,
         .width = 1000,
         .height = 100},
        {.kind = ControlKind::StaticText,
         .name = "st_3",
         .x = 300,
         .y = 300,
         .width = 1000,
         .height = 100},
        {.kind = ControlKind::Rectangle,
         .name = "r_1",
         .x = 400,
         .y = 400,
         .width = 1000,
         .height = 100},
        {.kind = ControlKind::GroupBox,
         .name = "gb_1",
         .x = 500,
         .y = 500,
         .width = 1000,
         .height = 100},
    };
    void create() override {
        createControls(kControls);
        rt::setUnitGeometry(this, {300, 200, 2000, 1000});
    }
    void wf_resize() {
        // The arrays are global and may still hold another window's controls, so they are emptied
        // before the slots are filled, from 1 upwards without a gap.
        f_init_resize_arrays();
        go_st[1] = control("st_1");
        go_st[2] = control("st_2");
        go_rt[1] = control("r_1");
        go_gb[1] = control("gb_1");
        f_resize_window(this);
        f_resize_all_objects();
    }
};
RT_REGISTER_WINDOW(w_resize_walk);

class WindowResize : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The window is created by its registered name; the cast gives null if nothing or another
        // type was opened, and the assertion then stops the test.
        window = dynamic_cast<w_resize_walk*>(rt::open(QStringLiteral("w_resize_walk")));
        ASSERT_NE(window, nullptr);
    }
    rt::UnitRect at(const char* name) const {
        return rt::unitGeometry(window->control(QString::fromUtf8(name)));
    }
    w_resize_walk* window = nullptr;
};

TEST_F(WindowResize, NormalWindowIsMovedAndScaled) {
    setFactor("1.28");
    f_resize_window(window);
    // 2000 x 1.28 = 2560 and 1000 x 1.28 = 1280. The position is not scaled: 300, 200 becomes 0,
    // 0.
    EXPECT_EQ(rt::unitGeometry(window), (rt::UnitRect{0, 0, 2560, 1280}));
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(WindowResize, MaximizedWindowReturnsToNormalAtEveryFactor) {
    for (const char* factor : {"1.00", "0.80"}) {
        SCOPED_TRACE(factor);
        setFactor(factor);
        // The pass before left the window at 0, 0, so the offset is put back to give both factors
        // the same start.
        rt::setUnitGeometry(window, {300, 200, 2000, 1000});
        window->setWindowState(Qt::WindowMaximized);
        f_resize_window(window);
        EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
        // At 0.80 the expected size is 2000 x 0.80 = 1600 by 1000 x 0.80 = 800; at 1.00 only the
        // state and position change.
        const int w = QString::fromUtf8(factor) == u"1.00" ? 2000 : 1600;
        const int h = QString::fromUtf8(factor) == u"1.00" ? 1000 : 800;
        EXPECT_EQ(rt::unitGeometry(window), (rt::UnitRect{0, 0, w, h}));
    }
}

TEST_F(WindowResize, MinimizedWindowKeepsItsState) {
    setFactor("1.00");
    window->setWindowState(Qt::WindowMinimized);
    f_resize_window(window);
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(rt::unitGeometry(window), (rt::UnitRect{0, 0, 2000, 1000}));
}

TEST_F(WindowResize, ArraysScaleTheControlsAfterTheWindow) {
    setFactor("0.80");
    window->wf_resize();
    EXPECT_EQ(rt::unitGeometry(window), (rt::UnitRect{0, 0, 1600, 800}));
    EXPECT_EQ(at("st_1"), (rt::UnitRect{80, 80, 800, 80}));
    EXPECT_EQ(at("st_2"), (rt::UnitRect{160, 160, 800, 80}));
    EXPECT_EQ(at("st_3"), (rt::UnitRect{300, 300, 1000, 100})) << "not in an array";
    EXPECT_EQ(at("r_1"), (rt::UnitRect{320, 320, 800, 80}));
    EXPECT_EQ(at("gb_1"), (rt::UnitRect{400, 400, 800, 80}));
    // The arrays keep the window's controls until the next window empties them.
    EXPECT_EQ(go_st[1], window->control(QStringLiteral("st_1")));
}

TEST_F(WindowResize, AGapEndsAnArraysList) {
    setFactor("0.80");
    f_init_resize_arrays();
    go_st[1] = window->control(QStringLiteral("st_1"));
    go_st[2] = window->control(QStringLiteral("st_2"));
    // Slot 3 stays empty, so the walk of go_st scales slots 1 and 2, stops at 3 and never reaches
    // slot 4. Only that array's walk ends there; go_rt follows as usual.
    go_st[4] = window->control(QStringLiteral("st_3"));
    go_rt[1] = window->control(QStringLiteral("r_1"));
    f_resize_all_objects();
    EXPECT_EQ(at("st_1").width, 800);
    EXPECT_EQ(at("st_2").width, 800);
    EXPECT_EQ(at("st_3").width, 1000) << "after the gap";
    EXPECT_EQ(at("r_1").width, 800) << "the next array is still walked";
}

TEST_F(WindowResize, AFullArrayIsWalkedToItsEnd) {
    setFactor("1.28");
    f_init_resize_arrays();
    // The vector owns the widgets and must outlive the walk, because go_st only refers to them.
    std::vector<std::unique_ptr<QWidget>> texts;
    // With all thirty slots taken there is no empty one to stop at, so the walk has to end by the
    // array's bound. Each width goes from 100 to 100 x 1.28 = 128, and gb_1 shows that the later
    // array is still reached.
    for (int i = 1; i <= 30; ++i) {
        texts.push_back(std::make_unique<QWidget>());
        rt::setUnitGeometry(texts.back().get(), {i, 0, 100, 10});
        go_st[i] = texts.back().get();
    }
    go_gb[1] = window->control(QStringLiteral("gb_1"));
    f_resize_all_objects();
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(rt::unitGeometry(texts[std::size_t(i - 1)].get()).width, 128) << i;
    EXPECT_EQ(at("gb_1").width, 1280);
}

TEST_F(WindowResize, AFailedResizeIsReportedOnceAndControlsAreStillScaled) {
    setFactor("2.56");
    // The scaled width would be 20000 x 2.56 = 51200, which the resize refuses. The height then
    // stays 1000 as well, while the move to 0, 0 has already taken effect.
    rt::setUnitGeometry(window, {300, 200, 20000, 1000});
    messages.expect(QStringLiteral("RESIZE"));
    window->wf_resize();
    ASSERT_EQ(messages.log(), QStringList{QStringLiteral("RESIZE: Window Resize Error")});
    EXPECT_EQ(rt::unitGeometry(window), (rt::UnitRect{0, 0, 20000, 1000})) << "moved, size kept";
    // Controls are scaled by the factor and not by the window's result: 100 x 2.56 = 256 and 1000
    // x 2.56 = 2560.
    EXPECT_EQ(at("st_1"), (rt::UnitRect{256, 256, 2560, 256}));
}

} // namespace
