#include "financials/w_financials.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/hub_controls.h"
#include "display/hub_panels.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_2",
     .x = 2450,
     .y = 1596,
     .width = 832,
     .height = 80,
     .tabOrder = 50,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 357,
     .y = 696,
     .width = 2021,
     .height = 1268,
     .font = hub::kFont,
     .textColor = rt::RGB(0, 0, 0),
     .backColor = rt::RGB(231, 238, 254),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Left},
    hub::caption("st_income_statement2", 2528, 1048, 672, "Income &Statement"),
    hub::button("cb_help", 2565, 1808, "&Help", 40),
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 992,
     .y = 456,
     .width = 823,
     .height = 184,
     .text = "Financial Statements And Reports",
     .font = hub::kFont,
     .textColor = rt::RGB(0, 0, 0),
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    hub::caption("st_income_report2", 2560, 904, 608, "&Income Report"),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 928,
     .y = 148,
     .width = 951,
     .height = 252,
     .text = "Lodvane",
     .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
     .textColor = hub::kWhite,
     .backColor = hub::kDarkBlue,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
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

// One report panel: its button, face and caption, and the window it opens.
struct Panel {
    const char* button;
    const char* face;
    const char* caption;
    const char* window;
};
constexpr Panel kPanels[] = {
    {"pb_payments_report", "st_payments_report", "st_payments_report2", "w_payments_report"},
    {"pb_income_report", "st_income_report1", "st_income_report2", "w_income"},
    {"pb_income_statement", "st_income_statement1", "st_income_statement2", "w_income_statements"},
    {"pb_commissions", "st_commissions1", "st_commissions2", "w_commissions"},
    {"pb_taxes", "st_taxes1", "st_taxes2", "w_taxes"},
};

// The letter keys, in the order they are tested: the first held down acts.
struct HubKey {
    char key;
    const char* window; // opened, or:
    const char* button; // the button pressed
};
constexpr HubKey kKeys[] = {
    {'P', "w_payments_report", ""}, {'I', "w_income", ""}, {'S', "w_income_statements", ""},
    {'C', "w_commissions", ""},     {'T', "w_taxes", ""},  {'H', "", "cb_help"},
    {'X', "", "cb_close"},
};

std::vector<HubPanel> panels() {
    std::vector<HubPanel> all;
    for (const Panel& p : kPanels)
        all.push_back({QString::fromLatin1(p.button), QString::fromLatin1(p.face),
                       QString::fromLatin1(p.caption)});
    return all;
}

void openReport(const char* window) {
    // A report not yet in this build opens nothing.
    const QString name = QString::fromLatin1(window);
    if (rt::WindowRegistry::factory(name))
        rt::open(name);
}

} // namespace

const char* const w_financials::kBanner =
    "                            FINANCIAL REPORTING\n\n    These Statements and Reports "
    "show:\n\n    Guest Payments Received by Year, Month, and Day.\n\n    Income from "
    "Operations for Month and Year-To-Date,\n    in report and in graph form.\n\n    A "
    "side-by-side month and year Comparative Income\n    Statement that gives a concise view of "
    "Profit.\n\n    Agents' Commissions Report and Statements\n\n    A final Report shows Taxes "
    "Payable, that have been\n    Incurred and Collected.";

w_financials::w_financials() {
    setWindowTitle(QStringLiteral("Financial Statements And Reports"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {9, 24, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void w_financials::create() {
    rt::Window::create();
    createControls(kControls);
    f_stack_hub_panels(*this, panels(), {"r_1", "r_2"});
    for (const Panel& p : kPanels) {
        const char* window = p.window;
        on(QString::fromLatin1(p.button), rt::Event::Clicked, [window] { openReport(window); });
    }
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void w_financials::open() {
    if (QWidget* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(false);
    gs_current_window = QStringLiteral("w_financials");
    f_set_windowcolor(*this);
    f_resize_window(this);
    wf_resize_controls();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_banner")), QString::fromLatin1(kBanner));
}

int w_financials::close() {
    if (QWidget* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(true);
    gs_current_window = QStringLiteral("w_main");
    return 0;
}

void w_financials::key(int, int) {
    for (const HubKey& k : kKeys) {
        if (!rt::keydown(rt::keyLetter(k.key)))
            continue;
        if (*k.button)
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        else
            openReport(k.window);
        return;
    }
}

void w_financials::cb_help_clicked() {
    f_run_help();
}

void w_financials::cb_close_clicked() {
    rt::close(this);
}

void w_financials::wf_resize_controls() {
    for (const char* name : {"st_1", "st_2", "st_banner"})
        f_resize_static_text(control(QString::fromLatin1(name)));
    for (const char* name : {"r_1", "r_2"})
        f_resize_rectangle(control(QString::fromLatin1(name)));
    for (const char* name : {"cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(name)));
    f_resize_hub_panels(*this, panels());
}

RT_REGISTER_WINDOW(w_financials);
