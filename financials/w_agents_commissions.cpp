/*
 * Shows an agent's commission statement for the agent, month and year handed over in the message
 * object. The window reuses an ancestor's report controls: the layout step moves and recolours
 * them, and the creation step adds the colour selector and a message box. Opening disables the
 * commissions report, copies the request, and retrieves the rows or shows a notice. Closing
 * enables the report again and gives the global current window name back to it.
 */
#include "financials/w_agents_commissions.h"

#include "ancestor/help_program.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};

// The controls this window adds to the ancestor's set. st_message starts hidden, and open() shows
// it when the retrieval brings no rows.
const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1426,
     .y = 1864,
     .width = 832,
     .height = 80,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 855,
     .y = 884,
     .width = 1915,
     .height = 120,
     .font = kBold14,
     .textColor = kWhite,
     .backColor = rt::RGB(255, 0, 0),
     .border = rt::Border::Box,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
};

// Finds the commissions report by its registered name, so this window needs no pointer to it. If
// no such window is open the lookup gives null and nothing happens.
void enableReport(bool on) {
    if (QWidget* report = rt::WindowRegistry::instance(QStringLiteral("w_commissions")))
        report->setEnabled(on);
}

} // namespace

w_agents_commissions::w_agents_commissions() {
    setWindowType(rt::WindowType::Response);
    setWindowTitle(QStringLiteral("Booking Agent Statement"));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

// Changes the ancestor's control definitions by name before they are turned into controls. What is
// not set here keeps the ancestor's value.
void w_agents_commissions::layout(Layout& rows) {
    const auto place = [&rows](const char* name, int x, int y, int w, int h) {
        rt::ControlDef& c = rows[name];
        c.x = x;
        c.y = y;
        c.width = w;
        c.height = h;
    };
    place("st_company", 1074, 44, 1417, 108);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = rt::RGB(0, 0, 196);
    rows["st_company"].font = kBold12;
    place("dw_datawindow", 119, 192, 3419, 1632);
    rows["dw_datawindow"].className = "d_agent_commissions";
    rows["dw_datawindow"].tabOrder = 0;
    place("r_2", 1234, 1972, 1202, 168);
    rows["r_2"].lineColor = rt::RGB(0, 0, 255);
    place("pb_print", 1257, 1996, 279, 116);
    place("pb_export", 1550, 1996, 279, 116);
    place("pb_help", 1838, 1996, 279, 116);
    place("pb_close", 2121, 1996, 279, 116);
    int tab = 10;
    // Tab stops follow the buttons from left to right: Print 10, Export 20, Help 30, Close 40.
    for (const char* button : {"pb_print", "pb_export", "pb_help", "pb_close"}) {
        rows[button].tabOrder = tab;
        tab += 10;
    }
    // The ancestor's zoom controls stay in the set but are hidden. The two buttons and the entry
    // field are also disabled and given tab order 0 below, so that the keyboard cannot reach them
    // while they are invisible.
    for (const char* zoom : {"pb_less", "pb_more", "em_zoom", "st_1", "st_2", "r_1"})
        rows[zoom].visible = false;
    for (const char* zoom : {"pb_less", "pb_more", "em_zoom"}) {
        rows[zoom].enabled = false;
        rows[zoom].tabOrder = 0;
    }
}

void w_agents_commissions::create() {
    // The ancestor has to create its controls first, because the stacking below looks up r_2,
    // which comes from its set.
    w_report_ancestor::create();
    createControls(kOwnControls);
    // The frame r_2 spans 1234 to 2436 across and encloses the four buttons, which run from 1257
    // to 2400. It goes to the back so that it does not cover them, and the message and colour
    // selector go to the front, over the list and its surroundings.
    control(QStringLiteral("r_2"))->lower();
    for (const char* front : {"uo_1", "st_message"})
        control(QString::fromLatin1(front))->raise();
}

void w_agents_commissions::open() {
    // From here until close() the current window name is this one. It is the name a chosen colour
    // is stored under.
    gs_current_window = QStringLiteral("w_agents_commissions");
    f_set_windowcolor(*this);
    // Resizing comes before centring, since the centre depends on the final size.
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    enableReport(false);
    // Disabling the report disables the windows it owns along with it: this one stays
    // usable.
    setEnabled(true);
    // The request is copied, so the statement does not depend on the message object afterwards. If
    // the message holds no gstr_commission, the members keep their defaults: an empty agent name,
    // month 0 and year 0.
    if (const gstr_commission* request = rt::message.object<gstr_commission>())
        istr_commission = *request;
    is_agent_name = istr_commission.agent_name;
    ii_month = istr_commission.month;
    ii_year = istr_commission.year;
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    // The arguments go in the order agent, year, month. A result below 1 covers an empty result as
    // well as the negative value a failed retrieve gives, and both show the same notice.
    if (dw->retrieve(is_agent_name, ii_year, ii_month) < 1) {
        QWidget* message = control(QStringLiteral("st_message"));
        rt::setText(message, QStringLiteral("There are no Commissions for ") +
                                 f_month_name(ii_month) + QLatin1Char(' ') +
                                 QString::number(ii_year));
        message->setVisible(true);
    }
}

int w_agents_commissions::close() {
    enableReport(true);
    // The report takes input again: a colour chosen there is stored under its name.
    gs_current_window = QStringLiteral("w_commissions");
    return 0;
}

void w_agents_commissions::pb_print_clicked() {
    // Hands over the DataWindow itself, so the print window works on the rows already retrieved
    // here.
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void w_agents_commissions::pb_help_clicked() {
    f_run_help();
}

void w_agents_commissions::pb_close_clicked() {
    rt::close(this);
}

void w_agents_commissions::wf_resize() {
    // The go_ arrays are globals shared by the windows that resize. They are emptied first, then
    // filled from index 1 with this window's controls, and only then do the two resize calls work
    // through them.
    f_init_resize_arrays();
    go_st[1] = control(QStringLiteral("st_company"));
    go_rt[1] = control(QStringLiteral("r_2"));
    go_dw[1] = dw_datawindow();
    ResizeArrayFill (*this)(go_pb, {"pb_print", "pb_export", "pb_help", "pb_close"});
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_agents_commissions);
