/*
 * Drives a report window through its life: opening on the current year, checking a typed period,
 * choosing a row, handling keys and closing. The period, row and reservation number live in the
 * report's own variables, reached by reference, while the controls are looked up by name.
 * Displaying is left to the window's cb_display handler, which this code triggers. The global
 * gb_skipevent keeps row changes caused by resizing from being taken for the user's.
 */
#include "financials/period_report.h"

#include "display/f_resize_datawindow.h"
#include "functions/date_helpers.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/window.h"

#include <QLabel>

namespace {

// The hub is looked up on each call and no pointer is kept, so one closed in the meantime is
// simply passed over.
void enableHub(bool on) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(on);
}

} // namespace

// The state holds references, so the variables behind it, and the window, must outlive this
// object.
PeriodReport::PeriodReport(rt::Window& window, State state, int reservationColumn,
                           std::function<void()> resize, RowChanges rowChanges)
    : w_(window), s_(state), reservationColumn_(reservationColumn), resize_(std::move(resize)),
      rowChanges_(rowChanges) {}

rt::DataWindow* PeriodReport::dw() const {
    return w_.control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}
QWidget* PeriodReport::em_date() const {
    return w_.control(QStringLiteral("em_date"));
}
QWidget* PeriodReport::st_message() const {
    return w_.control(QStringLiteral("st_message"));
}

void PeriodReport::opening(const QString& noteControl, const QString& note) {
    // Opened from the guest reports hub there is no financial hub to disable.
    enableHub(false);
    gs_current_window = w_.className();
    f_set_windowcolor(w_);
    f_company_name(w_.control<QLabel>(QStringLiteral("st_company")));
    rt::setText(w_.control(noteControl), note);
    rt::setText(w_.control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    // Month 0 stands for the whole year. The period is written to em_date before cb_display is
    // triggered, so that a handler calling readPeriod() finds it there.
    s_.month = 0;
    s_.year = rt::today().year();
    writePeriod();
    // Resized first, so that the window is centred at its final size.
    resize_();
    f_center_window(w_);
    w_.triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

void PeriodReport::closing() {
    enableHub(true);
    gs_current_window = QStringLiteral("w_financials");
}

void PeriodReport::writePeriod() {
    rt::setText(em_date(), QString::number(s_.month) + QString::number(s_.year));
}

bool PeriodReport::readPeriod() {
    const QString typed = rt::text(em_date());
    QString refused;
    s_.month = rt::MonthYear::month(typed);
    // Month 0 passes as the whole year. The year is read only once the month is accepted, so at
    // most one fault is reported.
    if (s_.month > 12) {
        refused = QStringLiteral("Month is incorrect");
    } else {
        s_.year = rt::MonthYear::year(typed);
        if (s_.year < 2000)
            refused = QStringLiteral("Years begin at 2000");
    }
    if (refused.isEmpty())
        return true;
    st_message()->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), refused);
    writePeriod();
    em_date()->setFocus();
    return false;
}

void PeriodReport::showMessage(const QString& text) {
    rt::setText(st_message(), text);
    st_message()->setVisible(true);
}

void PeriodReport::finishDisplay(bool firstRow) {
    // The flag covers only the resizing. It is cleared before the highlighting below, so the row
    // change that causes is followed in either mode.
    gb_skipevent = true;
    f_resize_dataobject(dw());
    gb_skipevent = false;
    w_.setredraw(true);
    if (firstRow)
        f_highlight(*dw(), 1, 0);
    else
        findRow();
    writePeriod();
    em_date()->setFocus();
}

void PeriodReport::findRow() {
    rt::DataWindow* list = dw();
    if (list->rowcount() < 1)
        return;
    // A result below 1 means no row was found for today's month, as in a report on a past year;
    // the first row is taken instead.
    s_.rownum = f_find_month_row(*list, QStringLiteral("departure_date"), rt::today());
    if (s_.rownum < 1)
        s_.rownum = 1;
    f_highlight(*list, s_.rownum, 0);
}

// Keeps the row and its reservation number together; doubleClicked() later opens that number. The
// row must exist. Both are stored before f_highlight(), which can change the current row and so
// bring control back through rowFocusChanged().
void PeriodReport::chooseRow(long row) {
    rt::DataWindow* list = dw();
    s_.rownum = row;
    s_.reservationNumber = long(list->getitemnumber(s_.rownum, reservationColumn_).toLongLong());
    f_highlight(*list, s_.rownum, 0);
}

void PeriodReport::rowFocusChanged() {
    if (gb_skipevent && rowChanges_ == RowChanges::SkipWhileHighlighting)
        return;
    s_.rownum = dw()->getrow();
    if (s_.rownum < 1)
        return;
    chooseRow(s_.rownum);
    writePeriod();
    em_date()->setFocus();
}

void PeriodReport::clicked() {
    s_.rownum = dw()->getclickedrow();
    // A click that hits no row leaves the reservation number and the highlight as they were.
    if (s_.rownum >= 1)
        chooseRow(s_.rownum);
}

void PeriodReport::doubleClicked() {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(s_.reservationNumber), &w_);
    gs_current_window = w_.className();
    rt::setText(em_date(), QString::number(s_.month) + QLatin1Char('/') + QString::number(s_.year));
    em_date()->setFocus();
}

// Tests the keys in the order given and stops at the first one held down, even if it has nothing
// to do, such as a row step in an empty report.
void PeriodReport::key(std::span<const Key> keys) {
    const long rows = dw()->rowcount();
    for (const Key& k : keys) {
        if (!rt::keydown(k.key))
            continue;
        // Tests for an empty name, not a null pointer, so `button` must always point to a string.
        if (*k.button) {
            w_.triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.month) {
            f_step_month(s_.month, s_.year, k.step, 0, s_.year);
            // The stepped period goes into em_date before the display is triggered, for the same
            // reason as in opening().
            writePeriod();
            w_.triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (rows >= 1) {
            // A row kept past the end of a shorter report counts as the last row.
            chooseRow(f_step_row(s_.rownum, rows, k.step));
        }
        return;
    }
}
