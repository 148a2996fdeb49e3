/*
 * Shows one year's income as a graph and hands the period back to the income report on closing.
 * open() takes the month and year from the string parameter, brings the charges totals up to date
 * and retrieves the year; cb_display_clicked retrieves again once checkYear accepts the year
 * typed. ii_year is the retrieval argument, while ii_month is only carried through so that close()
 * can return it to the report. User actions reach the cb_ and em_ methods through the events wired
 * in create().
 */
#include "financials/w_income_graph.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "financials/financial_controls.h"
#include "financials/w_income.h"
#include "functions/help_program.h"
#include "functions/recalculation.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/message.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;
using namespace financial_controls;

// The buttons share one row at y 2004 with height 120, so only the horizontal place, width,
// caption and tab order vary. The inner call needs its namespace, because this function hides the
// imported one of the same name.
constexpr rt::ControlDef button(const char* name, int x, int w, const char* caption, int tab) {
    return financial_controls::button(ControlKind::CommandButton, name, x, 2004, w, 120, caption,
                                      tab);
}

const rt::ControlDef kControls[] = {
    colourBar(2016, 1884, 40),
    text("st_income", 567, 1916, 1047, 96, "Income is realized on Departure", kBlack, kCyan),
    dateField("em_year", 1353, 2048, 261, 100, 30, "####", rt::Align::Left),
    button("cb_help", 2478, 261, "Help", 20),
    button("cb_print", 2194, 270, "Print", 50),
    text("st_1", 562, 2048, 795, 100, "Enter Display Year (yyyy)", kWhite, kNavy),
    button("cb_display", 1851, 329, "Display", 60),
    text("st_company", 1093, 40, 1445, 104, "", kWhite, kNavy, kBold12),
    button("cb_close", 2752, 238, "Exit", 70),
    dataWindow("dw_datawindow", 82, 184, 3461, 1680, 10, "d_income_graph"),
    frame("r_1", 1824, 1976, 1202, 180, kBlue),
};

// Null when the report is not open or the registered window is of another type, since dynamic_cast
// passes a null through. Callers must test the result: the graph also works without the report.
w_income* incomeReport() {
    return dynamic_cast<w_income*>(rt::WindowRegistry::instance(QStringLiteral("w_income")));
}

} // namespace

w_income_graph::w_income_graph() {
    setWindowTitle(QStringLiteral("Income For The Year"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* w_income_graph::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}
QWidget* w_income_graph::em_year() const {
    return control(QStringLiteral("em_year"));
}

void w_income_graph::create() {
    rt::Window::create();
    createControls(kControls);
    // The frame surrounds the four buttons (x 1824 to 3026 against 1851 to 2990) and stands last
    // in the table, so it is put behind them to keep it from covering them.
    control(QStringLiteral("r_1"))->lower();
    dw_datawindow()->clicked = [this](long, const QString&) {
        // Moved after the click has been handled, so that the graph lets the pointer go.
        postevent(QStringLiteral("ue_movemouse"));
    };
    // The name must match the one posted by the click handler above, or the pointer is not moved.
    on(QStringLiteral("ue_movemouse"), [] { f_movemouse(); });
    on(QStringLiteral("em_year"), rt::Event::Modified, [this] { em_year_modified(); });
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("cb_print"), rt::Event::Clicked, [this] { cb_print_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void w_income_graph::open() {
    gs_current_window = QStringLiteral("w_income_graph");
    f_set_windowcolor(*this);
    wf_resize();
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    if (w_income* report = incomeReport())
        report->setEnabled(false);
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    // The graph adds each reservation's charges total: bring the totals up to date first.
    f_recalculate_table();
    // The first two characters are the month and the last four the year: "042026" gives 4 and
    // 2026, "002026" gives 0 for the whole year and 2026.
    const QString period = rt::message.StringParm;
    ii_month = period.left(2).toInt();
    ii_year = period.right(4).toInt();
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    dw->retrieve(ii_year);
    rt::setText(em_year(), QString::number(ii_year));
    em_year()->setFocus();
    rt::setPointer(before);
    rt::setPointer(rt::Pointer::Arrow);
}

int w_income_graph::close() {
    w_income* report = incomeReport();
    gs_current_window = QStringLiteral("w_income");
    if (!report)
        return 0;
    report->setEnabled(true);
    // showPeriod retrieves whatever these two members hold, so both are set before it is called.
    // Opened with "042026" and then displaying 2025, the graph leaves the report on 4 and 2025.
    report->ii_month = ii_month;
    report->ii_year = ii_year;
    report->showPeriod(true);
    return 0;
}

// Accepts 2000 to 2999, both included, after trimming blanks. Text that passes isnumber but is no
// whole number becomes 0 in toInt and is refused by the range test. Each refusal puts the focus
// back in em_year.
bool w_income_graph::checkYear() {
    const QString typed = rt::text(em_year()).trimmed();
    if (typed.isEmpty() || !rt::isnumber(typed)) {
        rt::MessageBox(QStringLiteral("DATE ERROR"),
                       QStringLiteral("Year is not numeric, or is missing"));
        em_year()->setFocus();
        return false;
    }
    ii_year = typed.toInt();
    if (ii_year < 2000 || ii_year > 2999) {
        rt::MessageBox(QStringLiteral("DATE ERROR"), QStringLiteral("Year is incorrect"));
        em_year()->setFocus();
        return false;
    }
    return true;
}

// Leaving the field only checks the year; the retrieval waits for cb_display.
void w_income_graph::em_year_modified() {
    checkYear();
}

void w_income_graph::cb_display_clicked() {
    // A database that can no longer be read is told once; the graph shown stays.
    if (!rt::mayRead())
        return;
    if (!checkYear())
        return;
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    // Anything below 1 counts as no data. The window stays open with the focus in em_year, ready
    // for another year.
    if (dw->retrieve(ii_year) < 1) {
        f_movemouse();
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("No Data Available"),
                       rt::Exclamation);
    }
    em_year()->setFocus();
    rt::setPointer(rt::Pointer::Arrow);
}

void w_income_graph::cb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void w_income_graph::cb_help_clicked() {
    f_run_help();
}

void w_income_graph::cb_close_clicked() {
    rt::setPointer(rt::Pointer::Arrow);
    rt::close(this);
}

// Enter and Escape trigger the buttons' own Clicked events, so keyboard and mouse run the same
// handlers. Enter is tested first and wins if both are down.
void w_income_graph::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    else if (rt::keydown(rt::KeyEscape))
        triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
}

// The go_ arrays are globals shared between windows, so they are initialised before this window
// enters its controls, counting from 1. f_resize_all_objects takes no argument and depends on them
// being filled. The graph is not entered there and is resized by its own call.
void w_income_graph::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_company", "st_income", "st_1"});
    go_rt[1] = control(QStringLiteral("r_1"));
    fill(go_cb, {"cb_display", "cb_print", "cb_help", "cb_close"});
    go_em[1] = em_year();
    f_resize_window(this);
    f_resize_all_objects();
    f_resize_graph(dw_datawindow());
}

RT_REGISTER_WINDOW(w_income_graph);
