/*
 * Checks how a screen width turns into the resize factor and what the set-up call leaves in its
 * globals. f_set_resize_factor takes a status and a screen size, or reads the desktop itself when
 * called bare, and the tests then read the factor, the screen size in units and the error flag.
 * Those globals outlive a call, so the tests plant known values first. The last test covers the
 * control arrays that window scaling relies on.
 */
#include "display/f_set_resize_factor.h"
#include "globals/globals.h"
#include "runtime/ui/application.h"
#include "runtime/ui/units.h"
#include "tests/support/harness.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class ResizeFactor : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
};

struct FactorCase {
    int pixels;
    const char* factor;
};

TEST_F(ResizeFactor, ChosenByExactScreenWidth) {
    // The first row's factors are the width over 800, as 1024 / 800 = 1.28. The second row's
    // widths give 1.00, though 1280 / 800 would be 1.60.
    const FactorCase cases[] = {
        {640, "0.80"},  {800, "1.00"},  {1024, "1.28"}, {2048, "2.56"},
        {1280, "1.00"}, {1366, "1.00"}, {1600, "1.00"}, {1920, "1.00"},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.pixels);
        // No case expects 7, so a call that leaves the factor alone fails.
        gd_resize_factor = rt::Decimal(7);
        f_set_resize_factor(1, QSize(c.pixels, 600));
        EXPECT_EQ(gd_resize_factor, rt::Decimal::fromString(QString::fromUtf8(c.factor)));
        EXPECT_EQ(gi_screenwidth, rt::pixelsToUnitsX(c.pixels));
        EXPECT_EQ(gi_screenheight, rt::pixelsToUnitsY(600));
        EXPECT_FALSE(gb_windows_error);
    }
}

TEST_F(ResizeFactor, ReadsTheScreenFromTheDesktop) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    gb_windows_error = true;
    f_set_resize_factor();
    EXPECT_FALSE(gb_windows_error);
    EXPECT_EQ(gi_screenwidth, rt::pixelsToUnitsX(screen.width()));
    EXPECT_EQ(gi_screenheight, rt::pixelsToUnitsY(screen.height()));
    EXPECT_EQ(gd_resize_factor, f_resize_factor_for_width(screen.width()));
}

// The application's close handler as the shell writes it: no disconnect after a
// start-up failure.
class ClosingApplication : public rt::Application {
public:
    void close() override {
        closed = true;
        // Samples the flag at closing time, so it has to be raised before the application is
        // ended.
        disconnected = !gb_windows_error;
    }
    bool closed = false;
    bool disconnected = false;
};

TEST_F(ResizeFactor, UnreadableEnvironmentEndsTheApplicationWithoutDisconnect) {
    ClosingApplication app;
    app.setEndHandler([] {});
    gd_resize_factor = rt::Decimal(1);
    gi_screenwidth = 17;
    messages.expect(QStringLiteral("WINDOWS ENVIRONMENT"));
    // The size alone would give 1.28, so the unchanged 1 and 17 show that a zero status stops the
    // call before it stores anything.
    f_set_resize_factor(0, QSize(1024, 768));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.log().first(), "WINDOWS ENVIRONMENT: Unable to read Windows "
                                      "Environment. \nApplication cannot continue.");
    EXPECT_TRUE(gb_windows_error);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(app.closed);
    EXPECT_FALSE(app.disconnected);
    EXPECT_EQ(gd_resize_factor, rt::Decimal(1)) << "no factor is chosen";
    EXPECT_EQ(gi_screenwidth, 17);
}

TEST_F(ResizeFactor, InitEmptiesEveryArrayAndBoundsAreChecked) {
    ControlArray* all[] = {&go_cb, &go_st, &go_rt, &go_dw, &go_pb,  &go_oc, &go_tb,
                           &go_uo, &go_cx, &go_gb, &go_em, &go_sle, &go_mle};
    QWidget a, b;
    // Slots 1 and 30 are the two ends of the valid range.
    for (ControlArray* array : all) {
        (*array)[1] = &a;
        (*array)[30] = &b;
    }
    f_init_resize_arrays();
    // Emptying arrays that are already empty must do no harm.
    f_init_resize_arrays();
    for (ControlArray* array : all)
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ((*array)[i], nullptr);
    EXPECT_THROW(go_st[0], std::out_of_range);
    EXPECT_THROW(go_st[31], std::out_of_range);
}

} // namespace
