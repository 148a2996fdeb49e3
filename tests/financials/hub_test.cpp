#include "financials/w_financials.h"
#include "globals/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_builtin_logon.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <map>
#include <vector>

namespace {

// Stands in for a report window that disables the hub while open, as every report does.
class StandinReport : public rt::Window {
public:
    explicit StandinReport(QString name) : name_(std::move(name)) {}
    void open() override {
        gs_current_window = name_;
        if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
            hub->setEnabled(false);
    }
    int close() override {
        // Undoes what open() did, so that the hub is enabled and current again once the report has
        // closed.
        if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
            hub->setEnabled(true);
        gs_current_window = QStringLiteral("w_financials");
        return 0;
    }

private:
    QString name_;
};

constexpr const char* kReports[] = {"w_payments_report", "w_income", "w_income_statements",
                                    "w_commissions", "w_taxes"};

class Hub : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gd_resize_factor = rt::Decimal(1);
        gi_pixel_screenwidth = 800;
        gi_pixel_screenheight = 600;
        gs_user_id = f_builtin_logon_id();
        for (const char* name : kReports) {
            const QString n = QString::fromLatin1(name);
            real_[n] = rt::WindowRegistry::factory(n);
            // The name is captured by value because the registry runs this factory long after the
            // loop's n has gone.
            rt::WindowRegistry::add(n, [n] { return new StandinReport(n); });
        }
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        flush();
        // A report that had no factory to begin with is skipped, so no null is registered in its
        // place.
        for (const auto& [name, factory] : real_)
            if (factory)
                rt::WindowRegistry::add(name, factory);
        LodvaneTest::TearDown();
    }
    static void flush() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    w_financials* openHub() {
        auto* hub = dynamic_cast<w_financials*>(rt::open("w_financials"));
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    static void exec(const QString& sql) {
        ASSERT_EQ(sqlca.execute(sql, {}), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    std::map<QString, rt::WindowFactory> real_;
};

TEST_F(Hub, OpensWithItsBannerAndGivesTheFrameBackOnExit) {
    auto* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(gs_current_window, "w_financials");
    EXPECT_EQ(hub->windowTitle(), "Financial Statements And Reports");
    EXPECT_EQ(hub->controlNames().size(), 23);
    const QString banner = rt::text(hub->control("st_banner"));
    // The 28 leading spaces and the blank line are part of the text, which is laid out by its own
    // spacing.
    EXPECT_TRUE(banner.startsWith(QString(28, ' ') + "FINANCIAL REPORTING\n\n"));
    EXPECT_TRUE(banner.endsWith("    Incurred and Collected."));
    hub->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_financials"), nullptr);
    EXPECT_EQ(gs_current_window, "w_main");
}

TEST_F(Hub, EachPanelOpensItsReportWhichDisablesTheHubUntilItCloses) {
    auto* hub = openHub();
    const std::vector<std::pair<const char*, const char*>> panels = {
        {"pb_payments_report", "w_payments_report"},
        {"pb_income_report", "w_income"},
        {"pb_income_statement", "w_income_statements"},
        {"pb_commissions", "w_commissions"},
        {"pb_taxes", "w_taxes"}};
    for (const auto& [button, window] : panels) {
        hub->triggerevent(button, rt::Event::Clicked);
        rt::Window* report = rt::WindowRegistry::instance(window);
        ASSERT_NE(report, nullptr) << button;
        EXPECT_FALSE(hub->isEnabled()) << button;
        // Closed before the next panel is tried, so each round starts with an enabled hub and the
        // later checks show that this report gave it back.
        rt::close(report);
        flush();
        EXPECT_TRUE(hub->isEnabled()) << button;
        EXPECT_EQ(gs_current_window, "w_financials") << button;
    }
}

// Keys held together and the window they must open. The first key is the one passed to the hub, so
// the list must not be empty.
struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char* opens; // "" nothing; "closed": the hub closes
};

class HubKeys : public Hub, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HubKeys, TheFirstKeyHeldInOrderActs) {
    const KeyCase& c = GetParam();
    auto* hub = openHub();
    for (int k : c.keys)
        rt::KeyTracker::install()->press(k);
    hub->key(c.keys.front(), 0);
    rt::KeyTracker::install()->releaseAll();
    flush();
    const QString opens = QString::fromLatin1(c.opens);
    // All five reports are checked, not just the expected one, so a key that opened two of them
    // would fail.
    for (const char* name : kReports)
        EXPECT_EQ(rt::WindowRegistry::instance(name) != nullptr, opens == QLatin1String(name))
            << name;
    EXPECT_EQ(rt::WindowRegistry::instance("w_financials") == nullptr, opens == "closed");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HubKeys,
    ::testing::Values(KeyCase{"P", {rt::keyLetter('P')}, "w_payments_report"},
                      KeyCase{"IBeforeS", {rt::keyLetter('S'), rt::keyLetter('I')}, "w_income"},
                      KeyCase{"S", {rt::keyLetter('S')}, "w_income_statements"},
                      KeyCase{"C", {rt::keyLetter('C')}, "w_commissions"},
                      KeyCase{"ShiftT", {rt::keyLetter('T'), rt::KeyShift}, "w_taxes"},
                      KeyCase{"X", {rt::keyLetter('X')}, "closed"},
                      KeyCase{"XAfterT", {rt::keyLetter('X'), rt::keyLetter('T')}, "w_taxes"},
                      KeyCase{"Esc", {rt::KeyEscape}, ""}, KeyCase{"R", {rt::keyLetter('R')}, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(Hub, AStoredColourIsItsBackground) {
    // The lowest byte of a colour code is red, so 255 gives RGB(255, 0, 0). The second row, 65280,
    // is pure green and belongs to another window; it must not be picked up here.
    exec("INSERT INTO color_tb (window_name, color_code) VALUES ('w_financials', '255')");
    exec("INSERT INTO color_tb (window_name, color_code) VALUES ('w_income', '65280')");
    auto* hub = openHub();
    EXPECT_EQ(rt::backColor(hub), rt::RGB(255, 0, 0));
}

// A report that this build lacks opens nothing and leaves the hub as it was.
TEST_F(Hub, AMissingReportOpensNothing) {
    rt::WindowRegistry::add("w_commissions", nullptr);
    auto* hub = openHub();
    hub->triggerevent("pb_commissions", rt::Event::Clicked);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

} // namespace
