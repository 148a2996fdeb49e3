/*
 * Runs a period report window on top of kit_, with the Differences supplying the data objects,
 * texts and control lists. create places and wires the controls, and open then fills the labels
 * and shows the current year. From there on Display, clicks in the list and keys arrive at the
 * handlers here, which leave the shared steps to kit_. The month, the year and the current row are
 * members handed to kit_ at construction, and the handlers read them after the kit call that comes
 * first.
 */
#include "reports/guest_reports/period_report_window.h"

#include "display/f_resize_window.h"
#include "functions/heading_sort.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "reports/guest_reports/period_report_controls.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

// Only a reference to differences is kept, and its lists refer to arrays they do not own, so all
// of these must outlive the window. The period and row members are declared before kit_ and are
// therefore initialised when it receives them.
PeriodReportWindow::PeriodReportWindow(const Differences& differences)
    : differences_(differences),
      kit_(*this,
           {.name = differences.name, .allYears = true, .stepFrom = ReportKit::StepFrom::Today},
           {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QString::fromLatin1(differences.title));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    kit_.onChoose([this](long row) {
        f_highlight(*dw_datawindow(), row, 0);
        trackRow(row);
    });
    // A step of the row only highlights it: the row kept for the detail stays.
    kit_.onRowStep([this](long row) { f_highlight(*dw_datawindow(), row, 0); });
}

rt::DataWindow* PeriodReportWindow::dw_datawindow() const {
    return kit_.dw();
}
void PeriodReportWindow::create() {
    rt::Window::create();
    const std::vector<rt::ControlDef> controls = f_period_report_controls(differences_.search);
    // The list is one of the placed controls, so dw_datawindow() is used only after this step.
    kit_.place(controls, differences_.frames);
    dw_datawindow()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The period field keeps the arrows and Enter, the list Up and Down: the key handler
    // takes them first.
    kit_.wire(*this, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow,
                      rt::KeyDownArrow});
}

void PeriodReportWindow::open() {
    kit_.opening(QStringLiteral("w_guest_reports"),
                 {{"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")},
                  {"st_list", QString::fromLatin1(differences_.listText)}});
    kit_.showCurrentYear([this] { wf_resize(); });
}

int PeriodReportWindow::close() {
    kit_.closing(QStringLiteral("w_guest_reports"));
    return 0;
}

void PeriodReportWindow::writePeriod() {
    kit_.writePeriod();
}

void PeriodReportWindow::focusPeriod() {
    control(QStringLiteral("em_date"))->setFocus();
}

void PeriodReportWindow::cb_display_clicked() {
    // Leaves before setredraw(false), so a refused period changes neither the drawing nor the
    // list.
    if (!kit_.readPeriod())
        return;
    setredraw(false);
    kit_.notice(QString());
    const QString noRowsFor = QString::fromLatin1(differences_.noRowsFor);
    // Month 5 with 2024 takes the month object, month 0 with 2024 the year object, and 0 with 0
    // the object for all years.
    if (ii_month > 0 && ii_year > 0) {
        const QString object = QString::fromLatin1(differences_.monthObject);
        // The values go by position, so yearFirst must follow the order in which the month object
        // declares its arguments.
        const long rows = differences_.yearFirst ? kit_.retrieve(object, false, ii_year, ii_month)
                                                 : kit_.retrieve(object, false, ii_month, ii_year);
        if (rows < 1)
            kit_.notice(noRowsFor + kit_.periodName());
    } else if (ii_month == 0 && ii_year > 0) {
        if (kit_.retrieve(QString::fromLatin1(differences_.yearObject), true, ii_year) < 1)
            kit_.notice(noRowsFor + kit_.periodName());
    } else if (ii_month == 0 && ii_year == 0) {
        if (kit_.retrieve(QString::fromLatin1(differences_.allObject), true) < 1)
            kit_.notice(QString::fromLatin1(differences_.noRowsAll));
    }
    kit_.finishDisplay();
    f_highlight(*dw_datawindow(), 1, 0);
    kit_.restorePeriod();
}

int PeriodReportWindow::wf_list_sort() {
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    // The sort state is a member, so it carries over from one heading click to the next.
    const int result = f_heading_sort(*dw_datawindow(), sort, this);
    rt::setPointer(before);
    return result;
}

void PeriodReportWindow::dw_datawindow_clicked() {
    // The heading sort is tried first on each click, and its result tells keepClickedRow what kind
    // of click it was.
    if (!kit_.keepClickedRow(wf_list_sort()))
        return;
    rt::DataWindow* dw = dw_datawindow();
    // After a heading click the kept row is read only while the list still has it.
    if (il_rownum >= 1 && il_rownum <= dw->rowcount())
        trackRow(il_rownum);
    kit_.restorePeriod();
}

void PeriodReportWindow::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void PeriodReportWindow::key(int, int) {
    kit_.key(ReportKit::buttonKeys(differences_.search));
}

void PeriodReportWindow::wf_resize() {
    f_resize_report_window(*this, dw_datawindow(), differences_.texts, differences_.frames,
                           differences_.buttons);
}
