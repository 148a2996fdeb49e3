#include "reports/guest_reports/period_report_window.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/date_helpers.h"
#include "functions/heading_sort.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "reports/guest_reports/period_report_controls.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {
// The key handler's keys in the order they are tested; the first held down acts.
struct ReportKey {
    int key;
    const char* button; // pressed; empty: a step of the month or the row
    int step;
    bool month;
};
const ReportKey kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false},
    {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},
    {rt::keyLetter('S'), "pb_search", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyEscape, "pb_close", 0, false},
    {rt::KeyLeftArrow, "", -1, true},
    {rt::KeyRightArrow, "", 1, true},
    {rt::KeyUpArrow, "", -1, false},
    {rt::KeyDownArrow, "", 1, false},
};
} // namespace

PeriodReportWindow::PeriodReportWindow(const Differences& differences) : differences_(differences) {
    setWindowTitle(QString::fromLatin1(differences.title));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* PeriodReportWindow::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void PeriodReportWindow::create() {
    rt::Window::create();
    const std::vector<rt::ControlDef> controls = f_period_report_controls(differences_.search);
    createControls(controls);
    for (const char* r : differences_.frames)
        control(QString::fromLatin1(r))->lower();
    control(QStringLiteral("st_message"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw->clicked = [this](long, const QString&) {
        dw_datawindow_clicked();
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The period field keeps the arrows and Enter, the list Up and Down: the key handler
    // takes them first.
    takeKeys(rt::ControlKind::EditMask,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
    takeKeys(rt::ControlKind::DataWindow,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
}

void PeriodReportWindow::open() {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_guest_reports")))
        hub->setEnabled(false);
    gs_current_window = QString::fromLatin1(differences_.name);
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    rt::setText(control(QStringLiteral("st_list")), QString::fromLatin1(differences_.listText));
    ii_month = 0;
    ii_year = rt::today().year();
    writePeriod();
    wf_resize();
    f_center_window(*this);
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int PeriodReportWindow::close() {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_guest_reports")))
        hub->setEnabled(true);
    gs_current_window = QStringLiteral("w_guest_reports");
    return 0;
}

void PeriodReportWindow::writePeriod() {
    rt::setText(control(QStringLiteral("em_date")),
                QString::number(ii_month) + QString::number(ii_year));
}

void PeriodReportWindow::focusPeriod() {
    control(QStringLiteral("em_date"))->setFocus();
}

void PeriodReportWindow::periodError(const QString& text) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    writePeriod();
    focusPeriod();
}

void PeriodReportWindow::noRows(const QString& text) {
    QWidget* message = control(QStringLiteral("st_message"));
    rt::setText(message, text);
    message->setVisible(true);
}

void PeriodReportWindow::cb_display_clicked() {
    const QString typed = rt::text(control(QStringLiteral("em_date")));
    ii_month = rt::MonthYear::month(typed);
    ii_year = rt::MonthYear::year(typed);
    if (ii_month > 12) {
        periodError(QStringLiteral("Month is incorrect"));
        return;
    }
    if (ii_year > 0 && ii_year < 2000) {
        periodError(QStringLiteral("Years begin at 2000"));
        return;
    }
    setredraw(false);
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::DataWindow* dw = dw_datawindow();
    const QString noRowsFor = QString::fromLatin1(differences_.noRowsFor);
    if (ii_month > 0 && ii_year > 0) {
        dw->setDataObject(QString::fromLatin1(differences_.monthObject));
        dw->settransobject(sqlca);
        const long rows = differences_.yearFirst ? dw->retrieve(ii_year, ii_month)
                                                 : dw->retrieve(ii_month, ii_year);
        if (rows < 1)
            noRows(noRowsFor + f_month_name(ii_month) + QLatin1Char(' ') +
                   QString::number(ii_year));
    } else if (ii_month == 0 && ii_year > 0) {
        dw->setDataObject(QString::fromLatin1(differences_.yearObject));
        dw->settransobject(sqlca);
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        const long rows = dw->retrieve(ii_year);
        rt::setPointer(before);
        if (rows < 1)
            noRows(noRowsFor + QString::number(ii_year));
    } else if (ii_month == 0 && ii_year == 0) {
        dw->setDataObject(QString::fromLatin1(differences_.allObject));
        dw->settransobject(sqlca);
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        const long rows = dw->retrieve();
        rt::setPointer(before);
        if (rows < 1)
            noRows(QString::fromLatin1(differences_.noRowsAll));
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    f_highlight(*dw, 1, 0);
    writePeriod();
    focusPeriod();
}

int PeriodReportWindow::wf_list_sort() {
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const int result = f_heading_sort(*dw_datawindow(), sort, this);
    rt::setPointer(before);
    return result;
}

void PeriodReportWindow::dw_datawindow_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (wf_list_sort() == 1) {
        il_rownum = dw->getclickedrow();
        if (il_rownum < 1)
            return;
        f_highlight(*dw, il_rownum, 0);
    }
    // After a heading click the kept row is read only while the list still has it.
    if (il_rownum >= 1 && il_rownum <= dw->rowcount())
        trackRow(il_rownum);
    writePeriod();
    focusPeriod();
}

void PeriodReportWindow::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent)
        return;
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = dw->getrow();
    if (il_rownum < 1)
        return;
    f_highlight(*dw, il_rownum, 0);
    trackRow(il_rownum);
    writePeriod();
    focusPeriod();
}

void PeriodReportWindow::key(int, int) {
    const long ll_numrows = dw_datawindow()->rowcount();
    for (const ReportKey& k : kKeys) {
        if (k.key == rt::keyLetter('S') && !differences_.search)
            continue;
        if (!rt::keydown(k.key))
            continue;
        if (*k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.month) {
            const QDate today = rt::today();
            f_step_month(ii_month, ii_year, k.step, today.month(), today.year());
            writePeriod();
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (ll_numrows >= 1) {
            il_rownum = f_step_row(il_rownum, ll_numrows, k.step);
            f_highlight(*dw_datawindow(), il_rownum, 0);
        }
        return;
    }
}

void PeriodReportWindow::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void PeriodReportWindow::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void PeriodReportWindow::pb_help_clicked() {
    f_run_help();
}

void PeriodReportWindow::pb_close_clicked() {
    rt::close(this);
}

void PeriodReportWindow::wf_resize() {
    f_resize_report_window(*this, dw_datawindow(), differences_.texts, differences_.frames,
                           differences_.buttons);
}
