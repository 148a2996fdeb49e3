#include "reports/occupancy/month_report_window.h"

#include "display/f_resize_window.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "reports/occupancy/month_report_columns.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

MonthReportWindow::MonthReportWindow(const Differences& differences)
    : differences_(differences), kit_(*this,
                                      {.name = differences.name,
                                       .periodText = ReportKit::PeriodText::PaddedYear,
                                       .rowChangeRestoresPeriod = false},
                                      {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QString::fromLatin1(differences.title));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    kit_.onChoose([this](long row) {
        takeRow(row);
        f_highlight(*dw_datawindow(), row, 0);
    });
}

rt::DataWindow* MonthReportWindow::dw_datawindow() const {
    return kit_.dw();
}

void MonthReportWindow::create() {
    rt::Window::create();
    kit_.place(differences_.controls, differences_.frames);
    // The period field keeps Enter and the arrows, the list Up and Down: the key handler
    // takes them first.
    kit_.wire(*this, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow,
                      rt::KeyDownArrow});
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
    kit_.opening(opener(),
                 {{"st_4", QString::fromLatin1(differences_.arranged)},
                  {"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")}});
    if (!prepare())
        return;
    kit_.showCurrentYear([this] { wf_resize(); });
}

int MonthReportWindow::close() {
    // A flag set with no reservation window open counts as a call from the frame.
    const QString caller = opener();
    gb_reservation_call = false;
    kit_.closing(caller);
    return 0;
}

void MonthReportWindow::writePeriod() {
    kit_.writePeriod();
}

void MonthReportWindow::focusPeriod() {
    control(QStringLiteral("em_date"))->setFocus();
}

void MonthReportWindow::cb_display_clicked() {
    if (!kit_.readPeriod())
        return;
    setredraw(false);
    // The rows read and filtered here are not the operator's choice of a row.
    displaying_ = true;
    const QString noRowsFor = QString::fromLatin1(differences_.noRowsFor);
    const long rows = kit_.retrieve(
        QString::fromLatin1(ii_month > 0 ? differences_.monthObject : differences_.yearObject),
        true, ii_year);
    // A failed read has had the database's box; the notice is for an empty period only.
    if (rows == 0)
        kit_.notice(noRowsFor + QString::number(ii_year));
    if (rows >= 0 && ii_month > 0) {
        kit_.filterMonth(QString::fromLatin1(differences_.dateColumn));
        if (dw_datawindow()->rowcount() < 1)
            kit_.notice(noRowsFor + kit_.periodName());
    }
    displaying_ = false;
    kit_.finishDisplay();
    wf_find_row();
    kit_.restorePeriod();
}

void MonthReportWindow::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    kit_.findMonthRow(dw->definition().columns[MonthReport::date - 1].name);
}

void MonthReportWindow::takeRow(long row) {
    il_reservation_number =
        long(dw_datawindow()->getitemnumber(row, MonthReport::reservation_number).toLongLong());
}

void MonthReportWindow::dw_datawindow_clicked() {
    kit_.clicked(dw_datawindow()->getclickedrow(), true);
}

void MonthReportWindow::dw_datawindow_doubleclicked() {
    kit_.showDetail(il_reservation_number);
}

void MonthReportWindow::dw_datawindow_rowfocuschanged() {
    if (!displaying_)
        kit_.rowFocusChanged();
}

void MonthReportWindow::key(int, int) {
    kit_.key(differences_.keys);
}

void MonthReportWindow::nameSearch() {
    kit_.nameSearch(istr_searchname, QStringLiteral("guest_name"));
}

void MonthReportWindow::wf_resize() {
    f_resize_report_window(*this, dw_datawindow(), differences_.texts, differences_.frames,
                           differences_.buttons);
}
