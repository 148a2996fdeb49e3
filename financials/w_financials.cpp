/*
 * Describes the financial reports hub almost wholly as data. The tables of controls, report panels
 * and keys are gathered with the banner text into one definition, and the constructor hands that
 * to the base class, which carries the behaviour. The tables refer to controls and windows by
 * name, so a name must be spelled alike wherever it occurs. A report can be reached by its panel
 * or by its letter key, and both name the same window.
 */
#include "financials/w_financials.h"

#include "display/hub_controls.h"

namespace {

using rt::ControlKind;

// A report's entry is made of three controls: a face, a plate and a caption laid over one another.
// The Payments Report, for example, has its face at 2510, its plate at 2523 and its caption at
// 2528. kPanels ties the three together by name, and a new report needs all three here, a row
// there and, for keyboard use, a row in kKeys. The plate of the Payments Report has no 1 at the
// end of its name, unlike the other four.
const rt::ControlDef kControls[] = {
    hub::colourBar(2450, 1596, 50),
    ctl::text("st_banner", 357, 696, 2021, 1268, "", hub::kFont, rt::RGB(0, 0, 0),
              rt::RGB(231, 238, 254), rt::Border::ShadowBox, rt::Align::Left),
    hub::caption("st_income_statement2", 2528, 1048, 672, "Income &Statement"),
    hub::button("cb_help", 2565, 1808, "&Help", 40),
    hub::title("st_2", 992, 456, 823, 184, "Financial Statements And Reports", rt::RGB(0, 0, 0)),
    hub::caption("st_income_report2", 2560, 904, 608, "&Income Report"),
    hub::logo("st_1", 928, 148),
    hub::button("cb_close", 2875, 1808, "E&xit", 60),
    hub::frame("r_2", 2528, 1780, 681, 188),
    hub::frame("r_1", 2478, 700, 782, 780),
    hub::plate("st_income_report1", 2528, 884),
    hub::face("pb_income_report", 2510, 872, 10),
    hub::plate("st_income_statement1", 2523, 1028),
    hub::face("pb_income_statement", 2510, 1016, 20),
    hub::caption("st_taxes2", 2537, 1332, 654, "&Taxes Payable"),
    hub::plate("st_taxes1", 2528, 1316),
    hub::face("pb_taxes", 2510, 1304, 70),
    hub::caption("st_payments_report2", 2528, 760, 677, "&Payments Report"),
    hub::plate("st_payments_report", 2523, 740),
    hub::face("pb_payments_report", 2510, 728, 30),
    hub::caption("st_commissions2", 2537, 1188, 654, "&Commissions"),
    hub::plate("st_commissions1", 2528, 1172),
    hub::face("pb_commissions", 2510, 1160, 70),
};

// The report panels, each opening its report.
constexpr hub::Panel kPanels[] = {
    {"pb_payments_report", "st_payments_report", "st_payments_report2", "w_payments_report"},
    {"pb_income_report", "st_income_report1", "st_income_report2", "w_income"},
    {"pb_income_statement", "st_income_statement1", "st_income_statement2", "w_income_statements"},
    {"pb_commissions", "st_commissions1", "st_commissions2", "w_commissions"},
    {"pb_taxes", "st_taxes1", "st_taxes2", "w_taxes"},
};

// The letter keys open the reports themselves, or press Help and Exit.
constexpr hub::Key kKeys[] = {
    {'P', "", "w_payments_report"},
    {'I', "", "w_income"},
    {'S', "", "w_income_statements"},
    {'C', "", "w_commissions"},
    {'T', "", "w_taxes"},
    {'H', "cb_help"},
    {'X', "cb_close"},
};

} // namespace

// A static class member cannot be defined inside the unnamed namespace, so it stands between the
// two blocks, ahead of the definition that uses it. The line breaks and indents are part of the
// text: they are set by hand for the width of st_banner, which is left empty in kControls.
const char* const w_financials::kBanner =
    "                            FINANCIAL REPORTING\n\n    These Statements and Reports "
    "show:\n\n    Guest Payments Received by Year, Month, and Day.\n\n    Income from "
    "Operations for Month and Year-To-Date,\n    in report and in graph form.\n\n    A "
    "side-by-side month and year Comparative Income\n    Statement that gives a concise view of "
    "Profit.\n\n    Agents' Commissions Report and Statements\n\n    A final Report shows Taxes "
    "Payable, that have been\n    Incurred and Collected.";

namespace {

// The hub takes its colour once, at opening.
const hub::Definition kDefinition{.window = "w_financials",
                                  .title = "Financial Statements And Reports",
                                  .geometry = {9, 24, 3657, 2400},
                                  .controls = kControls,
                                  .beneath = "w_main",
                                  .banner = w_financials::kBanner,
                                  .panels = kPanels,
                                  .keys = kKeys,
                                  .colour = hub::Colour::AtOpen};

} // namespace

// The window adds no behaviour of its own. The definition lives at namespace scope, so it lasts as
// long as the program and outlives each hub window built on it.
w_financials::w_financials() : HubWindow(kDefinition) {}

// Registers the window under its class name. The reports pass that name, w_financials, to their
// kit when they open and close, so renaming the class means changing it there as well.
RT_REGISTER_WINDOW(w_financials);
