/*
 * Drives a report window's period field, list and buttons by control name, changing the window's
 * own month, year and kept row through references. A typed period is read and checked into that
 * state, the rows are retrieved, and finishDisplay scales the result. Period keys change the same
 * state, write it to em_date and click Display, so they share the button's path. The global
 * gb_skipevent holds back row-change handling while the code itself moves rows. Window and kit
 * must both outlive the handlers that capture them.
 */
#include "ancestor/report_kit.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/report_steps.h"
#include "functions/resize_arrays.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/system.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "utilities/gstr_searchname.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Enter and D display; P, E, H, S and X press Print, Export, Help, Search and Exit, as Esc
// does Exit; Left and Right step the period, Up and Down the row.
constexpr ReportKit::Key kButtonKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},     {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false}, {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},  {rt::keyLetter('S'), "pb_search", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false}, {rt::KeyEscape, "pb_close", 0, false},
    {rt::KeyLeftArrow, nullptr, -1, true},      {rt::KeyRightArrow, nullptr, 1, true},
    {rt::KeyUpArrow, nullptr, -1, false},       {rt::KeyDownArrow, nullptr, 1, false},
};
// The same without S.
constexpr ReportKit::Key kButtonKeysNoSearch[] = {
    kButtonKeys[0], kButtonKeys[1],  kButtonKeys[2],  kButtonKeys[3],
    kButtonKeys[4], kButtonKeys[6],  kButtonKeys[7],  kButtonKeys[8],
    kButtonKeys[9], kButtonKeys[10], kButtonKeys[11],
};
} // namespace

// Both tables are static, so the span stays valid. The one without S is picked by index from the
// full one, leaving out entry 5; a key inserted into the full table shifts those indices.
std::span<const ReportKit::Key> ReportKit::buttonKeys(bool search) {
    if (search)
        return kButtonKeys;
    return kButtonKeysNoSearch;
}

// The setup is copied, but its `name` is only a pointer, so that string has to outlive the kit.
ReportKit::ReportKit(rt::Window& window, const Setup& setup, State state)
    : w_(window), setup_(setup), s_(state) {}

void ReportKit::wireDisplay(std::function<void()> display) {
    w_.on(QStringLiteral("cb_display"), rt::Event::Clicked, [display = std::move(display)] {
        if (rt::mayRead())
            display();
    });
}

rt::DataWindow* ReportKit::dw() const {
    return w_.control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

QWidget* ReportKit::control(const char* name) const {
    return w_.control(QString::fromLatin1(name));
}

void ReportKit::place(std::span<const rt::ControlDef> controls,
                      std::initializer_list<const char*> frames) {
    w_.createControls(controls);
    for (const char* frame : frames)
        control(frame)->lower();
    control("st_message")->raise();
}

// Has to be paired with closing() for the same caller, which stays disabled until then. A caller
// that is not open is skipped.
void ReportKit::opening(const QString& caller,
                        std::initializer_list<std::pair<const char*, QString>> texts) {
    if (rt::Window* w = rt::WindowRegistry::instance(caller))
        w->setEnabled(false);
    gs_current_window = QString::fromLatin1(setup_.name);
    f_set_windowcolor(w_);
    f_company_name(w_.control<QLabel>(QStringLiteral("st_company")));
    for (const auto& [name, text] : texts)
        rt::setText(control(name), text);
}

void ReportKit::closing(const QString& caller) {
    if (rt::Window* w = rt::WindowRegistry::instance(caller))
        w->setEnabled(true);
    gs_current_window = caller;
}

void ReportKit::showCurrentYear(const std::function<void()>& resize) {
    // Month 0 stands for the whole year. The period is written to em_date before Display is
    // clicked, so a display that reads the field finds it there.
    s_.month = 0;
    s_.year = rt::today().year();
    writePeriod();
    resize();
    f_center_window(w_);
    w_.triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

void ReportKit::resize(const ResizeNames& names) {
    // The go_ arrays are globals, and f_resize_all_objects takes no arguments, so they are set up
    // and filled for this window before that call.
    f_init_resize_arrays();
    const ResizeArrayFill fill(w_);
    fill(go_st, names.st);
    fill(go_rt, names.rt);
    go_dw[1] = dw();
    fill(go_cb, names.cb);
    fill(go_pb, names.pb);
    fill(go_em, names.em);
    f_resize_window(&w_);
    f_resize_all_objects();
}

namespace {
// The year's four places: a year left blank (0) reads back as 0, not as part of the month.
QString yearDigits(int year) {
    // With month 3, year 0 gives "30000" in the field, where plain digits would give "30".
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}
} // namespace

void ReportKit::writePeriod() {
    QString text;
    switch (setup_.periodText) {
    case PeriodText::Digits:
        text = QString::number(s_.month) + QString::number(s_.year);
        break;
    case PeriodText::PaddedYear:
        text = QString::number(s_.month) + yearDigits(s_.year);
        break;
    case PeriodText::Slashed:
        text = rt::MonthYear::text(s_.month, s_.year);
        break;
    }
    rt::setText(control("em_date"), text);
}

// Uses the slash whatever the setup's period text is: March 2026 gives "3/2026", and a padded year
// 0 with month 0 gives "0/0000".
void ReportKit::writeSlashedPeriod() {
    const QString year = setup_.periodText == PeriodText::PaddedYear ? yearDigits(s_.year)
                                                                     : QString::number(s_.year);
    rt::setText(control("em_date"), QString::number(s_.month) + QLatin1Char('/') + year);
}

void ReportKit::restorePeriod() {
    // A handler set by onRestore does the whole job: em_date is then neither written nor given the
    // keyboard here.
    if (restore_) {
        restore_();
        return;
    }
    writePeriod();
    control("em_date")->setFocus();
}

void ReportKit::refuse(const QString& text) {
    control("st_message")->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    restorePeriod();
}

// Month and year are stored before they are checked, so after false the state may already hold
// what was typed. Without allYears, a month over 12 returns before the year is read, and the year
// held stays.
bool ReportKit::readPeriod() {
    const QString typed = rt::text(control("em_date"));
    s_.month = rt::MonthYear::month(typed);
    if (setup_.allYears)
        s_.year = rt::MonthYear::year(typed);
    // Only the upper bound is tested, because month 0 is valid and asks for the whole year.
    if (s_.month > 12) {
        refuse(QStringLiteral("Month is incorrect"));
        return false;
    }
    if (!setup_.allYears)
        s_.year = rt::MonthYear::year(typed);
    // 1999 is refused and 2000 passes; 0 passes only where the setup allows all years.
    if (s_.year < 2000 && !(setup_.allYears && s_.year == 0)) {
        refuse(QStringLiteral("Years begin at 2000"));
        return false;
    }
    return true;
}

QString ReportKit::periodName() const {
    return s_.month > 0 ? f_month_name(s_.month) + QLatin1Char(' ') + QString::number(s_.year)
                        : QString::number(s_.year);
}

// The retrieve template wraps its arguments in `read` by reference, which holds because `read`
// runs before this returns. The data object is set before the transaction, so that the transaction
// is bound to the object about to be read.
long ReportKit::retrieveArgs(const QString& object, bool hourglass,
                             const std::function<long()>& read) {
    rt::DataWindow* list = dw();
    list->setDataObject(object);
    notice(QString());
    list->settransobject(sqlca);
    const rt::Pointer before = hourglass ? rt::setPointer(rt::Pointer::HourGlass) : rt::Pointer();
    const long rows = read();
    if (hourglass)
        rt::setPointer(before);
    return rows;
}

// For month 3 and a column `arrival` the filter is "month(arrival) = 3". Month 0 would match no
// date, so a whole year must not be filtered this way.
void ReportKit::filterMonth(const QString& column) {
    rt::DataWindow* list = dw();
    list->setfilter(QStringLiteral("month(") + column + QStringLiteral(") = ") +
                    QString::number(s_.month));
    list->filter();
}

void ReportKit::notice(const QString& text) {
    QWidget* message = control("st_message");
    if (text.isEmpty()) {
        message->setVisible(false);
        return;
    }
    rt::setText(message, text);
    message->setVisible(true);
}

void ReportKit::finishDisplay() {
    // Raised around the scaling so that rowFocusChanged, under skipWhileHighlighting, ignores row
    // changes the scaling sets off and the kept row survives.
    gb_skipevent = true;
    f_resize_dataobject(dw());
    gb_skipevent = false;
    w_.setredraw(true);
}

void ReportKit::findMonthRow(const QString& column) {
    rt::DataWindow* list = dw();
    if (list->rowcount() < 1)
        return;
    s_.rownum = f_find_month_row(*list, column, rt::today());
    if (s_.rownum < 1)
        s_.rownum = 1;
    // Highlighted directly, without passing the row to choose().
    f_highlight(*list, s_.rownum, 0);
}

void ReportKit::key(std::span<const Key> keys) {
    const long rows = dw()->rowcount();
    for (const Key& k : keys) {
        if (!rt::keydown(k.key))
            continue;
        if (k.button) {
            w_.triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.period && periodStep_) {
            periodStep_(k.step);
        } else if (k.period) {
            const bool fromToday = setup_.stepFrom == StepFrom::Today;
            const QDate today = rt::today();
            // The last two arguments are the start for a period without a month or a year. With
            // HeldYear, the whole year 2026 steps back to December 2025 or on to January 2026.
            f_step_month(s_.month, s_.year, k.step, fromToday ? today.month() : 0,
                         fromToday ? today.year() : s_.year);
            // Written before the click, because a display that reads em_date would otherwise take
            // the old period again.
            writePeriod();
            w_.triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (rows >= 1) {
            // The kept row can lie past the end after a shorter retrieval: with row 12 kept and 5
            // rows now, Up gives 5 when the setup asks for the last row. Otherwise f_step_row
            // decides.
            s_.rownum = setup_.upFromPastEndTakesLast && k.step < 0 && s_.rownum > rows
                            ? rows
                            : f_step_row(s_.rownum, rows, k.step);
            if (rowStep_)
                rowStep_(s_.rownum);
            else
                choose(s_.rownum);
        }
        return;
    }
}

// A handler set by onChoose replaces the highlight, so it has to highlight the row itself.
void ReportKit::choose(long row) {
    if (choose_)
        choose_(row);
    else
        f_highlight(*dw(), row, 0);
}

void ReportKit::clicked(long row, bool restore) {
    // Stored before the test, so a click outside the rows leaves the kept row below 1.
    s_.rownum = row;
    if (s_.rownum < 1)
        return;
    choose(s_.rownum);
    if (restore)
        restorePeriod();
}

bool ReportKit::keepClickedRow(int sorted) {
    // Any other result returns true with the kept row unchanged, so true does not by itself mean
    // that a row was clicked.
    if (sorted != 1)
        return true;
    s_.rownum = dw()->getclickedrow();
    if (s_.rownum < 1)
        return false;
    f_highlight(*dw(), s_.rownum, 0);
    return true;
}

void ReportKit::rowFocusChanged() {
    // Returns before the kept row is touched, so a row moved by the code does not replace the
    // operator's.
    if (gb_skipevent && setup_.skipWhileHighlighting)
        return;
    s_.rownum = dw()->getrow();
    if (s_.rownum < 1)
        return;
    choose(s_.rownum);
    if (setup_.rowChangeRestoresPeriod)
        restorePeriod();
}

void ReportKit::showDetail(long reservationNumber) {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(reservationNumber), &w_);
    // Set again after the call, in case the pop-up put its own name there.
    gs_current_window = QString::fromLatin1(setup_.name);
    writeSlashedPeriod();
    control("em_date")->setFocus();
}

void ReportKit::nameSearch(gstr_searchname& search, const QString& column) {
    search.datawindow = dw();
    search.namefield = column;
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(search), &w_);
}

void ReportKit::print() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw()), &w_);
}

ReportKit::PeriodSelectionKept::PeriodSelectionKept(const ReportKit& kit) {
    auto* field = qobject_cast<QLineEdit*>(kit.control("em_date"));
    // The window's own focus widget is asked for, not the application's, so the test does not
    // depend on this window being the active one. A partial selection is not kept.
    if (field && field->window()->focusWidget() == field && field->hasSelectedText() &&
        field->selectedText() == field->text())
        field_ = field;
}

ReportKit::PeriodSelectionKept::~PeriodSelectionKept() {
    // The pointer turns null if the field is destroyed meanwhile. A field that is disabled or has
    // lost the keyboard is left alone.
    if (field_ && field_->isEnabled() && field_->window()->focusWidget() == field_)
        field_->selectAll();
}

void ReportKit::exportRows(const std::function<void()>& after) {
    // Declared first so that it is destroyed last: the text is selected again after `after` has
    // written the period back.
    const PeriodSelectionKept kept(*this);
    f_export(*dw());
    if (after)
        after();
}

void ReportKit::help() {
    f_run_help();
}

void ReportKit::exit() {
    rt::close(&w_);
}
