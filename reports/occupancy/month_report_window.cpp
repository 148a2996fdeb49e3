#include "reports/occupancy/month_report_window.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/date_helpers.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "reports/occupancy/month_report_columns.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

#include <QLabel>

MonthReportWindow::MonthReportWindow(const Differences& differences) : differences_(differences) {
    setWindowTitle(QString::fromLatin1(differences.title));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* MonthReportWindow::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void MonthReportWindow::create() {
    rt::Window::create();
    createControls(differences_.controls);
    for (const char* r : differences_.frames)
        control(QString::fromLatin1(r))->lower();
    control(QStringLiteral("st_message"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long, const QString&) {
        dw_datawindow_clicked();
    };
    dw->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The period field keeps Enter and the arrows, the list Up and Down: the key handler
    // takes them first.
    takeKeys(rt::ControlKind::EditMask,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
    takeKeys(rt::ControlKind::DataWindow,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
}

namespace {
// The window a report opened from: the reservation window when its menu set the flag and
// it is open, else the frame.
QString opener() {
    return gb_reservation_call && rt::WindowRegistry::instance(QStringLiteral("w_reservations"))
               ? QStringLiteral("w_reservations")
               : QStringLiteral("w_main");
}
} // namespace

void MonthReportWindow::open() {
    if (rt::Window* w = rt::WindowRegistry::instance(opener()))
        w->setEnabled(false);
    gs_current_window = QString::fromLatin1(differences_.name);
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_4")), QString::fromLatin1(differences_.arranged));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    if (!prepare())
        return;
    ii_month = 0;
    ii_year = rt::today().year();
    writePeriod();
    wf_resize();
    f_center_window(*this);
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int MonthReportWindow::close() {
    // A flag set with no reservation window open counts as a call from the frame.
    const QString caller = opener();
    gb_reservation_call = false;
    if (rt::Window* w = rt::WindowRegistry::instance(caller))
        w->setEnabled(true);
    gs_current_window = caller;
    return 0;
}

namespace {
// The year's four places: a year left blank (0) reads back as 0, not as part of the month.
QString yearDigits(int year) {
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}
} // namespace

void MonthReportWindow::writePeriod() {
    rt::setText(control(QStringLiteral("em_date")),
                QString::number(ii_month) + yearDigits(ii_year));
}

void MonthReportWindow::focusPeriod() {
    control(QStringLiteral("em_date"))->setFocus();
}

void MonthReportWindow::periodError(const QString& text) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    writePeriod();
    focusPeriod();
}

void MonthReportWindow::noRows(const QString& text) {
    QWidget* message = control(QStringLiteral("st_message"));
    rt::setText(message, text);
    message->setVisible(true);
}

void MonthReportWindow::cb_display_clicked() {
    const QString typed = rt::text(control(QStringLiteral("em_date")));
    ii_month = rt::MonthYear::month(typed);
    if (ii_month > 12) {
        periodError(QStringLiteral("Month is incorrect"));
        return;
    }
    ii_year = rt::MonthYear::year(typed);
    if (ii_year < 2000) {
        periodError(QStringLiteral("Years begin at 2000"));
        return;
    }
    setredraw(false);
    // The rows read and filtered here are not the operator's choice of a row.
    displaying_ = true;
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(
        QString::fromLatin1(ii_month > 0 ? differences_.monthObject : differences_.yearObject));
    control(QStringLiteral("st_message"))->setVisible(false);
    dw->settransobject(sqlca);
    const QString noRowsFor = QString::fromLatin1(differences_.noRowsFor);
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const long rows = dw->retrieve(ii_year);
    rt::setPointer(before);
    // A failed read has had the database's box; the notice is for an empty period only.
    if (rows == 0)
        noRows(noRowsFor + QString::number(ii_year));
    if (rows >= 0 && ii_month > 0) {
        dw->setfilter(QStringLiteral("month(") + QString::fromLatin1(differences_.dateColumn) +
                      QStringLiteral(") = ") + QString::number(ii_month));
        dw->filter();
        if (dw->rowcount() < 1)
            noRows(noRowsFor + f_month_name(ii_month) + QLatin1Char(' ') +
                   QString::number(ii_year));
    }
    displaying_ = false;
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    wf_find_row();
    writePeriod();
    focusPeriod();
}

void MonthReportWindow::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long ll_numrows = dw->rowcount();
    if (ll_numrows < 1)
        return;
    const long row =
        f_find_month_row(*dw, dw->definition().columns[MonthReport::date - 1].name, rt::today());
    il_rownum = row > 0 ? row : 1;
    f_highlight(*dw, il_rownum, 0);
}

void MonthReportWindow::takeRow(long row) {
    il_reservation_number =
        long(dw_datawindow()->getitemnumber(row, MonthReport::reservation_number).toLongLong());
}

void MonthReportWindow::dw_datawindow_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = dw->getclickedrow();
    if (il_rownum < 1)
        return;
    takeRow(il_rownum);
    f_highlight(*dw, il_rownum, 0);
    writePeriod();
    focusPeriod();
}

void MonthReportWindow::dw_datawindow_doubleclicked() {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(il_reservation_number),
                     this);
    gs_current_window = QString::fromLatin1(differences_.name);
    rt::setText(control(QStringLiteral("em_date")),
                QString::number(ii_month) + QLatin1Char('/') + yearDigits(ii_year));
    focusPeriod();
}

void MonthReportWindow::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent || displaying_)
        return;
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = dw->getrow();
    if (il_rownum < 1)
        return;
    takeRow(il_rownum);
    f_highlight(*dw, il_rownum, 0);
}

void MonthReportWindow::key(int, int) {
    const long ll_numrows = dw_datawindow()->rowcount();
    for (const Key& k : differences_.keys) {
        if (!rt::keydown(k.key))
            continue;
        if (k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.month) {
            // From the whole year (month 0) Left gives December before it, Right January.
            f_step_month(ii_month, ii_year, k.step, 0, ii_year);
            writePeriod();
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (ll_numrows >= 1) {
            il_rownum = f_step_row(il_rownum, ll_numrows, k.step);
            takeRow(il_rownum);
            f_highlight(*dw_datawindow(), il_rownum, 0);
        }
        return;
    }
}

void MonthReportWindow::nameSearch() {
    istr_searchname.datawindow = dw_datawindow();
    istr_searchname.namefield = QStringLiteral("guest_name");
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
}

void MonthReportWindow::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void MonthReportWindow::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void MonthReportWindow::pb_help_clicked() {
    f_run_help();
}

void MonthReportWindow::pb_close_clicked() {
    rt::close(this);
}

void MonthReportWindow::wf_resize() {
    f_resize_report_window(*this, dw_datawindow(), differences_.texts, differences_.frames,
                           differences_.buttons);
}
