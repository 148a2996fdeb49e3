// The reservation list page: reading the chosen row, sorting by a heading, the list's
// events, and the page switch of the tab control.
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "reservations/d_reservations_list.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"
#include "security/f_security_check.h"

#include <QTabWidget>
#include <algorithm>

namespace {

// Null becomes an empty string that is not null, the same form in which wf_detail_screen reads a
// missing text.
QString textOf(const rt::DataStore& dw, long row, int column) {
    const QString s = dw.getitemstring(row, column);
    return s.isNull() ? QStringLiteral("") : s;
}

rt::Decimal decimalOf(const rt::DataStore& dw, long row, int column) {
    const rt::Decimal d = dw.getitemdecimal(row, column);
    return d.isNull() ? rt::Decimal(0) : d;
}

// The caller names the value for null, and a fraction is dropped.
qint64 numberOf(const rt::DataStore& dw, long row, int column, qint64 ifNull) {
    const rt::Decimal d = dw.getitemnumber(row, column);
    return d.isNull() ? ifNull : d.truncate(0).toLongLong();
}

// Uses the same placeholder as the detail page, so a missing date looks the same to
// wf_validate_dates whichever page filled the variables.
QDate dateOf(const rt::DataStore& dw, long row, int column) {
    const QDate d = dw.getitemdate(row, column);
    return d.isValid() ? d : ReservationWindowAccess::emptyDate();
}

QTime timeOf(const rt::DataStore& dw, long row, int column) {
    const QTime t = dw.getitemtime(row, column);
    return t.isValid() ? t : ReservationWindowAccess::emptyTime();
}

// Rows at least this long show the hourglass while they are sorted or filtered.
constexpr long kLongList = 2000;

} // namespace

// Loads the variables from row il_list_rownum, which the caller must set first. Returns 1 for a
// row outside the list, and also for a reservation number below 1, in which case the variables
// have already been overwritten. is_subtract_deposit is not among the values read here;
// wf_detail_screen sets it.
int w_reservations::wf_list_screen() {
    const rt::DataWindow& list = dw_1();
    const long row = il_list_rownum;
    // Never outside the list: the variables stay as they were.
    if (row < 1 || row > list.rowcount())
        return 1;
    using L = ReservationsList;
    il_reservation_number = numberOf(list, row, L::reservation_number, 0);
    idt_reservation_date = dateOf(list, row, L::reservation_date);
    idt_arrival_date = dateOf(list, row, L::arrival_date);
    idt_departure_date = dateOf(list, row, L::departure_date);
    il_room_number = numberOf(list, row, L::room_number, 0);
    id_room_rate = decimalOf(list, row, L::room_rate);
    // A missing party size reads as 0 here, while the detail page reads it as 1.
    il_number_in_party = numberOf(list, row, L::number_in_party, 0);
    is_rate_type = textOf(list, row, L::rate_type);
    is_occupancy = textOf(list, row, L::occupancy);
    is_season = textOf(list, row, L::season);
    id_room_rent = decimalOf(list, row, L::room_rent);
    id_tax_amount = decimalOf(list, row, L::tax_amount);
    id_tax_rate = decimalOf(list, row, L::tax_rate);
    id_guest_charges = decimalOf(list, row, L::guest_charges);
    id_charges_tax_amount = decimalOf(list, row, L::charges_tax_amount);
    id_deposit_received = decimalOf(list, row, L::deposit_received);
    id_guest_payments = decimalOf(list, row, L::guest_payments);
    is_discount_code = textOf(list, row, L::discount_code);
    id_discount_amount = decimalOf(list, row, L::discount);
    id_discount_percentage = decimalOf(list, row, L::discount_percentage);
    id_balance_due = decimalOf(list, row, L::balance_due);
    is_guest_name = textOf(list, row, L::guest_name);
    is_street = textOf(list, row, L::street_address);
    is_city = textOf(list, row, L::city);
    is_state = textOf(list, row, L::state_province);
    is_country = textOf(list, row, L::country);
    is_zipcode = textOf(list, row, L::postal_code);
    is_phone = textOf(list, row, L::phone_number);
    is_email = textOf(list, row, L::email_address);
    is_id = textOf(list, row, L::personal_id);
    is_confirmed = textOf(list, row, L::confirmed);
    is_agent_name = textOf(list, row, L::agent_name);
    id_commission_rate = decimalOf(list, row, L::commission_rate);
    id_commission_amount = decimalOf(list, row, L::commission_amount);
    is_note = textOf(list, row, L::note);
    itm_check_in_time = timeOf(list, row, L::check_in_time);
    itm_check_out_time = timeOf(list, row, L::check_out_time);
    return il_reservation_number < 1 ? 1 : 0;
}

// Sorts by the heading under the pointer. A click on a data row, an empty list or a spot without
// an object leaves everything as it is.
void w_reservations::wf_list_sort() {
    rt::DataWindow& list = dw_1();
    if (list.getclickedrow() > 0)
        return;
    if (list.rowcount() < 1)
        return;
    const QString object = list.getobjectatpointer();
    const int tab = object.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return;
    const bool long_list = list.rowcount() >= kLongList;
    const rt::Pointer before =
        long_list ? rt::setPointer(rt::Pointer::HourGlass) : rt::Pointer::Arrow;
    setredraw(false);
    // The text before the tab is the heading's name, and dropping its last two characters gives
    // the column: "guest_name_t" becomes "guest_name".
    const QString column = object.left(tab).chopped(2);
    // Must come before is_cur_text is replaced, as it resets the border of the heading used for
    // the previous sort.
    list.modify(is_cur_text + QStringLiteral("_t.Border=6"));
    list.modify(column + QStringLiteral("_t.Border=5"));
    is_cur_text = column;
    const QString ascending = QStringLiteral(" A, arrival_date A");
    const QString descending = QStringLiteral(" D, arrival_date A");
    // The first sort is ascending, and each later one reverses the direction, even on another
    // heading: after guest_name ascending, a click on room_number sorts descending. Equal values
    // stay ordered by arrival date ascending both ways.
    if (is_order.isEmpty())
        is_order = ascending;
    else if (is_order == descending)
        is_order = ascending;
    else if (is_order == ascending)
        is_order = descending;
    is_sort = column + is_order;
    list.setsort(is_sort);
    list.sort();
    // After sorting, the old row number may belong to another reservation, so the first row is
    // chosen and the variables are reloaded to match the highlight.
    il_list_rownum = 1;
    f_highlight(list, il_list_rownum, 0);
    wf_list_screen();
    setredraw(true);
    if (long_list)
        rt::setPointer(before);
}

// A click on a row makes it the current reservation. Row 0 means the click missed the rows:
// wf_list_sort gets its chance, and the first row becomes current.
void w_reservations::dw_1_clicked() {
    rt::DataWindow& list = dw_1();
    ib_add = false;
    if (list.rowcount() < 1)
        return;
    if (list.getclickedrow() == 0)
        wf_list_sort();
    if (list.rowcount() < 1)
        return;
    il_list_rownum = list.getclickedrow();
    if (il_list_rownum == 0)
        il_list_rownum = 1;
    if (wf_list_screen() == 1)
        return;
    f_highlight(list, il_list_rownum, 0);
    // Called only once wf_list_screen has succeeded, so the variables belong to the highlighted
    // row.
    checkoutByBalance();
}

void w_reservations::dw_1_rowfocuschanged() {
    rt::DataWindow& list = dw_1();
    ib_add = false;
    const long n = list.rowcount();
    if (n < 1)
        return;
    // The flag suppresses a single event and is cleared here, so the next change of row is handled
    // again. An empty list returns earlier and leaves it set.
    if (gb_skipevent) {
        gb_skipevent = false;
        return;
    }
    il_list_rownum = list.getrow();
    // A row number outside the list wraps round: below 1 it becomes the last row, beyond the last
    // it becomes the first.
    if (il_list_rownum < 1)
        il_list_rownum = n;
    else if (il_list_rownum > n)
        il_list_rownum = 1;
    if (wf_list_screen() == 1)
        return;
    f_highlight(list, il_list_rownum, 0);
    checkoutByBalance();
}

// Makes the clicked row current and shows its detail page. Redrawing is held back meanwhile, so
// each way out after that has to switch it on again.
void w_reservations::dw_1_doubleclicked() {
    rt::DataWindow& list = dw_1();
    if (list.rowcount() < 1)
        return;
    setredraw(false);
    il_list_rownum = list.getclickedrow();
    if (il_list_rownum == 0)
        il_list_rownum = 1;
    if (wf_list_screen() == 1) {
        setredraw(true);
        return;
    }
    // The page is selected first because tab_1_clicked asks which page is selected and loads that
    // one, using the reservation number just read.
    selectTabPage(2);
    tab_1_clicked();
    setredraw(true);
}

// Switches between the two balance filters. ib_filter is true when the next right-click is to
// bring the unpaid list, and the display text announces that next step.
void w_reservations::dw_1_rbuttondown() {
    rt::DataWindow& list = dw_1();
    QString filter;
    if (ib_filter) {
        filter = QStringLiteral("balance_due > 0");
        ib_filter = false;
        rt::setText(control(QStringLiteral("st_list_display")),
                    QStringLiteral(" Right-Click List Panel for Complete List"));
    } else {
        filter = QStringLiteral("balance_due >= 0");
        ib_filter = true;
        rt::setText(control(QStringLiteral("st_list_display")),
                    QStringLiteral(" Right-Click List Panel for Unpaid List"));
    }
    // Rows now hidden are tested by the new filter too, so they count: 1500 shown and 700 hidden
    // reach the limit of 2000.
    const bool long_list = list.rowcount() + list.filteredcount() >= kLongList;
    const rt::Pointer before =
        long_list ? rt::setPointer(rt::Pointer::HourGlass) : rt::Pointer::Arrow;
    list.setfilter(filter);
    list.filter();
    if (long_list)
        rt::setPointer(before);
    if (il_list_rownum == 0)
        return;
    // The highlighted row is the one whose reservation the variables hold.
    const long n = list.rowcount();
    if (n < 1)
        return;
    // The new filter can leave fewer rows: position 40 in a list now 25 long becomes 25. The check
    // for an empty list has to come first, as std::clamp needs an upper bound not below the lower
    // one.
    il_list_rownum = std::clamp<qint64>(il_list_rownum, 1, n);
    if (wf_list_screen() == 1)
        return;
    f_highlight(list, il_list_rownum, 0);
    checkoutByBalance();
}

// Brings the window into line with the selected page: list, detail, charges or payments. It also
// points gd_datawindow and gs_dataobject at that page's data.
void w_reservations::tab_1_clicked() {
    if (dw_1().rowcount() < 1)
        return;
    setredraw(false);
    const int p = selectedTabPage();
    if (p == 1) {
        gs_dataobject = QStringLiteral("d_reservations_list");
        gd_datawindow = &dw_1();
        gb_checkout = false;
        wf_set_controls();
        setVisible(true);
        // The message appears only when the list was already the page last shown, that is, when
        // its own tab is clicked again.
        if (ii_last_tabpage == 1)
            rt::MessageBox(QStringLiteral("LIST"),
                           QStringLiteral("The Reservation List is now being displayed.\n\nClick "
                                          "on the other Tabs to access the Detail, Charges,\nand "
                                          "Payments Windows for the Current Guest."));
        ii_last_tabpage = 1;
    } else if (p == 2) {
        gs_dataobject = QStringLiteral("d_reservations_detail");
        gd_datawindow = &dw_2();
        dw_2().settransobject(sqlca);
        // The detail is fetched afresh by reservation number instead of being filled from the
        // list's copy. Without a row the page switch ends here, with redrawing back on.
        if (dw_2().retrieve(il_reservation_number) < 1) {
            setredraw(true);
            return;
        }
        // Has to precede wf_deposit_position, which goes by the deposit and the flag loaded here.
        wf_detail_screen(QStringLiteral("Read"));
        ii_last_tabpage = 2;
        wf_resize_tabpage(2);
        wf_set_controls();
        wf_deposit_position();
    } else if (p == 3 || p == 4) {
        // openPageWindow switches redrawing back on itself, both when it succeeds and when it
        // falls back to the list, hence the direct return.
        openPageWindow(
            p == 3 ? QStringLiteral("w_charges") : QStringLiteral("w_payments"),
            p == 3 ? QStringLiteral("d_charges_detail") : QStringLiteral("d_payments_detail"), p);
        return;
    }
    if (gd_datawindow)
        gd_datawindow->setFocus();
    setredraw(true);
}

// Opens the window for charges or payments once f_security_check returns 0, then places it on the
// current reservation. The tab page is selected only after the window exists; a refusal or a
// failed open leads back to page 1.
void w_reservations::openPageWindow(const QString& window, const QString& dataobject, int page) {
    rt::Window* opened = nullptr;
    if (f_security_check(window) == 0) {
        // Set before the open so that it already holds while the window starts up; the fallback
        // below clears it.
        gb_reservation_call = true;
        opened = rt::open(window);
    }
    if (!opened) {
        // Refused, or not there: the list page stays usable.
        gb_reservation_call = false;
        selectTabPage(1);
        wf_set_controls();
        setEnabled(true);
        setredraw(true);
        return;
    }
    if (auto* detail = opened->control<rt::DataWindow>(QStringLiteral("dw_detail"))) {
        gd_datawindow = detail;
        gs_dataobject = dataobject;
    }
    if (page == 3)
        wf_find_charge(il_reservation_number);
    else
        wf_find_payment(il_reservation_number);
    // The reservation number is locked, so entries made in the opened window stay with the
    // reservation they were opened for.
    if (auto* detail = opened->control<rt::DataWindow>(QStringLiteral("dw_detail")))
        detail->modify(QStringLiteral("reservation_number.protect = Yes"));
    selectTabPage(page);
    ii_last_tabpage = page;
    wf_resize_tabpage(page);
    setredraw(true);
    wf_set_controls();
}

// Shared by the charges and payments searches. If the window is not open or has no dw_list,
// nothing happens.
void w_reservations::findReservation(const QString& window, qint64 ll_reservation_number) {
    rt::Window* w = rt::WindowRegistry::instance(window);
    auto* list = w ? w->control<rt::DataWindow>(QStringLiteral("dw_list")) : nullptr;
    if (!list)
        return;
    const long n = list->rowcount();
    long row =
        list->find(QStringLiteral("reservation_number = %1").arg(ll_reservation_number), 1, n);
    // A find result of 0 means no entry for this reservation, and the first row is highlighted
    // instead.
    if (row == 0)
        row = 1;
    f_highlight(*list, row, 4);
}

void w_reservations::wf_find_charge(qint64 ll_reservation_number) {
    findReservation(QStringLiteral("w_charges"), ll_reservation_number);
}

void w_reservations::wf_find_payment(qint64 ll_reservation_number) {
    findReservation(QStringLiteral("w_payments"), ll_reservation_number);
}
