/*
 * Opens reports from the guest reports hub by key, with the financial hub closed, and checks that
 * the guest hub stays enabled throughout. Each case gives the letter to press and the window it
 * must bring up.
 */
#include "tests/financials/financialstest.h"

namespace {

struct FromGuestHub {
    const char* name;
    char key;
    const char* report;
};

class OpenedFromTheGuestHub : public FinancialsTest,
                              public ::testing::WithParamInterface<FromGuestHub> {};

// The guest reports hub opens three of the financial reports while the financial hub is
// closed: they disable no window.
TEST_P(OpenedFromTheGuestHub, DisableNoWindow) {
    const FromGuestHub& c = GetParam();
    rt::Window* guests = rt::open("w_guest_reports");
    ASSERT_NE(guests, nullptr);
    // The precondition of the test: with the financial hub open, a report would have a window to
    // disable.
    ASSERT_EQ(rt::WindowRegistry::instance("w_financials"), nullptr);
    pressKeys(guests, {rt::keyLetter(c.key)});
    rt::Window* report = rt::WindowRegistry::instance(c.report);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(gs_current_window, c.report);
    EXPECT_TRUE(guests->isEnabled());
    // Opening the report must not bring up the financial hub as a side effect.
    EXPECT_EQ(rt::WindowRegistry::instance("w_financials"), nullptr);
    rt::close(report);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance(c.report), nullptr);
    // Checked again after closing, since a report also touches its hub at that point.
    EXPECT_TRUE(guests->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Reports, OpenedFromTheGuestHub,
                         ::testing::Values(FromGuestHub{"Income", 'R', "w_income"},
                                           FromGuestHub{"Statements", 'S', "w_income_statements"},
                                           FromGuestHub{"Taxes", 'T', "w_taxes"}),
                         [](const ::testing::TestParamInfo<FromGuestHub>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
