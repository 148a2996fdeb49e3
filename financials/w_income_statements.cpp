/*
 * Shows the income statement of a month in dw_1 beside that of its whole year in dw_2. Opening,
 * the Display button and the keys all lead to showStatements, which assembles each work table,
 * loads it through loadStatement and then commits. ii_month and ii_year hold the period, and
 * em_date is its editable copy: cb_display_clicked reads the field back into the members, so code
 * that changes the members must call writePeriod first. The results left by the two assemblies
 * decide whether a "no Income" message covers a statement.
 */
#include "financials/w_income_statements.h"

#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "financials/financial_controls.h"
#include "financials/income_assembly.h"
#include "functions/date_helpers.h"
#include "functions/help_program.h"
#include "functions/report_steps.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;
using namespace financial_controls;

// The month's statement stands on the left and the year's on the right: dw_1 ends at 96 + 1705 =
// 1801, which leaves 23 units before dw_2 at 1824. The letters marked by & in the captions (D, X,
// H, P) are those that key() answers, so a changed caption needs the same change there.
const rt::ControlDef kControls[] = {
    colourBar(1541, 1872, 30),
    text("st_ytd", 2880, 64, 649, 112, "Year", kBlack, kLavender, kBold14),
    text("st_month", 101, 64, 649, 112, "Month", kBlack, kLavender, kBold14),
    text("st_month_message", 174, 976, 1527, 104, "", kWhite, kRed, kBold12, false),
    dataWindow("dw_2", 1824, 184, 1705, 1664, 20, "d_year_statement_income"),
    dataWindow("dw_1", 96, 184, 1705, 1664, 10, "d_month_statement_income"),
    text("st_keys", 1463, 1976, 987, 172, "", kBlack, kLavender, kBold11),
    text("st_banner", 1106, 24, 1408, 128, "Income Statement and Taxes", kBlack, kCyan, kBold14),
    text("st_5", 201, 1980, 443, 152, "Enter Display Month / Year", kWhite, kNavy),
    button(ControlKind::CommandButton, "cb_display", 1038, 2004, 366, 116, "&Display", 30),
    dateField("em_date", 658, 2008, 334, 100, 40, "##/####"),
    button(ControlKind::PictureButton, "pb_close", 3090, 2004, 279, 116, "E&xit", 60),
    button(ControlKind::PictureButton, "pb_help", 2802, 2004, 279, 116, "&Help", 50),
    button(ControlKind::PictureButton, "pb_print", 2514, 2004, 279, 116, "&Print", 70),
    frame("r_1", 2482, 1976, 919, 172, kBlue),
    frame("r_4", 1006, 1976, 425, 172, kPurple),
    text("st_year_message", 1897, 976, 1527, 104, "", kWhite, kRed, kBold12, false),
};

// Does nothing when w_financials is not open, so open() and close() can call it whichever hub the
// window came from.
void enableHub(bool on) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(on);
}

// Sets the statement's data object through the shared scratch globals, retrieves it
// unless its assembly failed, and shows `message` over it when it has nothing to show.
void loadStatement(rt::DataWindow* dw, const char* dataObject, bool assembled,
                   const rt::Decimal& results, QWidget* message, const QString& text,
                   const std::vector<rt::Value>& args) {
    // The globals are overwritten by each call, so after showStatements they are left on dw_2 and
    // the year's data object.
    gs_dataobject = QString::fromLatin1(dataObject);
    gd_datawindow = dw;
    gd_datawindow->setDataObject(gs_dataobject);
    // Hidden first, so that a message from the period shown before does not stay over a statement
    // that has income.
    message->setVisible(false);
    gd_datawindow->settransobject(sqlca);
    // After a failure the work table holds another period's row, or none: show nothing.
    const long rows = assembled ? gd_datawindow->retrieve(args) : 0;
    // A retrieved row is not enough: when the assembled result is exactly zero the message covers
    // the statement too. For the year 2026 it reads "There is no Income for 2026".
    if (rows < 1 || results == rt::Decimal(0)) {
        rt::setText(message, QStringLiteral("There is no Income for ") + text);
        message->setVisible(true);
    }
}

} // namespace

w_income_statements::w_income_statements() {
    setWindowTitle(QStringLiteral("Income Statement and Taxes"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* w_income_statements::dw_1() const {
    return control<rt::DataWindow>(QStringLiteral("dw_1"));
}
rt::DataWindow* w_income_statements::dw_2() const {
    return control<rt::DataWindow>(QStringLiteral("dw_2"));
}
QWidget* w_income_statements::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_income_statements::st_month_message() const {
    return control(QStringLiteral("st_month_message"));
}
QWidget* w_income_statements::st_year_message() const {
    return control(QStringLiteral("st_year_message"));
}

void w_income_statements::create() {
    rt::Window::create();
    createControls(kControls);
    for (const char* r : {"r_1", "r_4"})
        control(QString::fromLatin1(r))->lower();
    // Both messages lie inside the area of their DataWindow and come before it in the table, so
    // they must be raised or the statement could hide them.
    st_month_message()->raise();
    st_year_message()->raise();
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // Enter and the Left and Right arrows are claimed from the date field and the two statements,
    // so that key() gets them wherever the focus is among these controls.
    takeKeys(rt::ControlKind::EditMask, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow});
    takeKeys(rt::ControlKind::DataWindow, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow});
}

void w_income_statements::open() {
    // Opened from the guest reports hub there is no financial hub to disable.
    enableHub(false);
    // Drawing stays off until the statements are loaded and scaled, so the intermediate layouts
    // are not seen. It must be turned on again before open() ends.
    setredraw(false);
    wf_resize();
    gs_current_window = QStringLiteral("w_income_statements");
    f_set_windowcolor(*this);
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Right / Left Arrows"));
    ii_month = rt::today().month();
    ii_year = rt::today().year();
    // Called directly and not through cb_display_clicked, which would read em_date: the field is
    // not written until the end of open().
    showStatements();
    gb_skipevent = true;
    f_resize_datawindow(dw_1());
    f_resize_datawindow(dw_2());
    f_resize_dataobject(dw_1());
    f_resize_dataobject(dw_2());
    gb_skipevent = false;
    setredraw(true);
    f_center_window(*this);
    writePeriod();
    em_date()->setFocus();
}

int w_income_statements::close() {
    enableHub(true);
    gs_current_window = QStringLiteral("w_financials");
    return 0;
}

// Leaves the month's result in id_month_results, which showStatements passes on to be tested
// against zero. It must therefore run before the month's statement is loaded.
bool w_income_statements::wf_assemble_month_income() {
    return f_assemble_month_income(ii_month, ii_year, id_month_results);
}

bool w_income_statements::wf_assemble_year_income() {
    return f_assemble_year_income(ii_year, id_year_results);
}

// Each work table is assembled just before its own retrieve, the month first. The single commit
// comes after both retrieves, as the statements are read from rows written in this transaction.
void w_income_statements::showStatements() {
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const bool month = wf_assemble_month_income();
    loadStatement(dw_1(), "d_month_statement_income", month, id_month_results, st_month_message(),
                  f_month_name(ii_month) + QLatin1Char(' ') + QString::number(ii_year),
                  {ii_month, ii_year});
    const bool year = wf_assemble_year_income();
    loadStatement(dw_2(), "d_year_statement_income", year, id_year_results, st_year_message(),
                  QString::number(ii_year), {ii_year});
    // The work tables are scratch: their rows need not outlive the display, but the
    // transaction that wrote them must not hold its locks.
    if (sqlca.commit() != 0) {
        // The error text is copied before the rollback, which runs on the same sqlca and could
        // replace it. The message box comes last, so that no locks are held while it waits for an
        // answer.
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Income Statement"), text);
    }
    rt::setPointer(before);
}

// Month and year are joined without a leading zero or a slash: 4 and 2026 are handed to the field
// as "42026", 12 and 2026 as "122026".
void w_income_statements::writePeriod() {
    rt::setText(em_date(), QString::number(ii_month) + QString::number(ii_year));
}

void w_income_statements::cb_display_clicked() {
    // A database that can no longer be read is told once; the statements shown stay.
    if (!rt::mayRead())
        return;
    const int shown = ii_month;
    ii_month = rt::MonthYear::month(rt::text(em_date()));
    if (ii_month > 12 || ii_month < 1) {
        st_month_message()->setVisible(false);
        rt::MessageBox(QStringLiteral("DATE ERROR"),
                       QStringLiteral("Please enter a Month between 01 and 12"));
        ii_month = shown;
        writePeriod();
    }
    ii_year = rt::MonthYear::year(rt::text(em_date()));
    if (ii_year < 2000) {
        st_year_message()->setVisible(false);
        rt::MessageBox(QStringLiteral("DATE ERROR"), QStringLiteral("Years begin at 2000"));
        writePeriod();
        em_date()->setFocus();
        return;
    }
    setredraw(false);
    showStatements();
    gb_skipevent = true;
    // loadStatement sets the data object anew at every display, so its contents have to be scaled
    // each time. The DataWindow controls themselves are sized once, in open().
    f_resize_dataobject(dw_1());
    f_resize_dataobject(dw_2());
    gb_skipevent = false;
    setredraw(true);
    writePeriod();
    em_date()->setFocus();
}

// The tests run in order and the first key found down is the one acted on, so a letter counts only
// when neither Enter nor an arrow is down.
void w_income_statements::key(int, int) {
    if (rt::keydown(rt::KeyEnter)) {
        cb_display_clicked();
    } else if (rt::keydown(rt::KeyLeftArrow) || rt::keydown(rt::KeyRightArrow)) {
        // Left passes -1 and Right 1; with both down, Left wins. The stepped period is then
        // written to em_date, because cb_display_clicked takes it from the field and would
        // otherwise show the old month again.
        f_step_month(ii_month, ii_year, rt::keydown(rt::KeyLeftArrow) ? -1 : 1, 1, ii_year);
        writePeriod();
        cb_display_clicked();
    } else if (rt::keydown(rt::keyLetter('D'))) {
        cb_display_clicked();
    } else if (rt::keydown(rt::keyLetter('P'))) {
        pb_print_clicked();
    } else if (rt::keydown(rt::keyLetter('H'))) {
        pb_help_clicked();
    } else if (rt::keydown(rt::keyLetter('X'))) {
        pb_close_clicked();
    }
}

// The print window gets no parameter. Rewriting the field afterwards drops a period that was typed
// but not displayed, so em_date agrees with the members again.
void w_income_statements::pb_print_clicked() {
    rt::open(QStringLiteral("w_print_income_statements"));
    writePeriod();
    em_date()->setFocus();
}

void w_income_statements::pb_help_clicked() {
    f_run_help();
    writePeriod();
    em_date()->setFocus();
}

void w_income_statements::pb_close_clicked() {
    rt::close(this);
}

// Fills the shared go_ arrays, counting from 1, before the two resize calls that end the method.
// dw_1 and dw_2 are not entered, since open() passes them to f_resize_datawindow itself.
void w_income_statements::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_month_message", "st_year_message", "st_banner", "st_keys", "st_month",
                 "st_ytd", "st_5"});
    go_rt[1] = control(QStringLiteral("r_1"));
    go_rt[2] = control(QStringLiteral("r_4"));
    go_cb[1] = control(QStringLiteral("cb_display"));
    fill(go_pb, {"pb_print", "pb_help", "pb_close"});
    go_em[1] = em_date();
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_income_statements);
