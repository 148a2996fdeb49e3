// The reservation window's commands: the menu, the command buttons of the list page
// (guest reports, statement, search, confirmation), the list filters and deleting a
// reservation.
#include "functions/date_helpers.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "reservations/d_reservations_list.h"
#include "reservations/m_reservation_menu.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/system.h"

void w_reservations::createCommands() {
    setMenu(new m_reservation_menu);
    on(QStringLiteral("cb_guest_reports"), rt::Event::Clicked,
       [this] { cb_guest_reports_clicked(); });
    on(QStringLiteral("cb_statement"), rt::Event::Clicked, [this] { cb_statement_clicked(); });
    on(QStringLiteral("cb_search"), rt::Event::Clicked, [this] { cb_search_clicked(); });
    on(QStringLiteral("cb_confirm"), rt::Event::Clicked, [this] { cb_confirm_clicked(); });
}

namespace {

// No reservation to work on: none read yet, or a list without rows.
bool noReservation(w_reservations& w, const char* title, const char* text) {
    if (w.il_reservation_number != 0 && w.dw_1().rowcount() >= 1)
        return false;
    rt::MessageBox(QString::fromLatin1(title), QString::fromLatin1(text));
    return true;
}

} // namespace

void w_reservations::cb_guest_reports_clicked() {
    if (noReservation(*this, "STATEMENTS", "There are no Guest Reservations."))
        return;
    gb_reservation_call = true;
    rt::open(QStringLiteral("w_guest_reports"));
}

void w_reservations::cb_statement_clicked() {
    if (noReservation(*this, "STATEMENTS", "There are no Guest Reservations."))
        return;
    rt::open(QStringLiteral("w_statement"), rt::Parm(il_reservation_number), this);
}

void w_reservations::cb_search_clicked() {
    if (noReservation(*this, "SEARCH", "There are no Guest Reservations to Search"))
        return;
    istr_searchname.datawindow = &dw_1();
    istr_searchname.namefield = QStringLiteral("guest_name");
    QWidget* button = control(QStringLiteral("cb_search"));
    button->setEnabled(false);
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname));
    button->setEnabled(true);
    gs_current_window = QStringLiteral("w_reservations");
}

void w_reservations::cb_confirm_clicked() {
    if (il_reservation_number == 0 || dw_1().rowcount() < 1) {
        rt::MessageBox(QStringLiteral("CONFIRMATIONS"),
                       QStringLiteral("There are no Guest Reservations to Confirm"));
        return;
    }
    if (is_confirmed == QLatin1String("No"))
        rt::MessageBox(QStringLiteral("WARNING"), QStringLiteral("Reservation NOT Confirmed"),
                       rt::Exclamation);
    istr_email_parms.company = gs_company_name;
    istr_email_parms.guest_name = is_guest_name;
    istr_email_parms.guest_email = is_email;
    istr_email_parms.reservation_number = il_reservation_number;
    istr_email_parms.agent_email = QStringLiteral("");
    QString email;
    sqlca.selectInto(QStringLiteral("SELECT email FROM agents_tb WHERE name = ?"), {is_agent_name},
                     {&email});
    if (!email.isNull())
        istr_email_parms.agent_email = email;
    // The confirmation names itself the current window and gives the name back as it
    // closes; a colour picked on it is stored under its own name.
    rt::open(QStringLiteral("w_confirmation"), rt::Parm::of(istr_email_parms), this);
}

void w_reservations::wf_filter_list(const QString& ls_filter, bool lb_checkout) {
    rt::DataWindow& list = dw_1();
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    list.setfilter(ls_filter);
    list.filter();
    rt::setPointer(before);
    setCheckoutEnabled(lb_checkout);
    // The highlighted first row is the reservation the commands work on.
    if (list.rowcount() > 0) {
        il_list_rownum = 1;
        wf_list_screen();
    }
    f_highlight(list, 1, 0);
}

void w_reservations::rebuildList() {
    rt::DataWindow& list = dw_1();
    list.settransobject(sqlca);
    list.reset();
    list.retrieve();
}

void w_reservations::pb_delete_clicked() {
    rt::DataWindow& list = dw_1();
    if (list.rowcount() < 1)
        return;
    // A database that can no longer be read is told once, before the question; the list
    // stays as it is shown, as nothing could be removed or read back.
    if (!rt::mayRead())
        return;
    // The highlighted row is the one named, and deleted with its charges and payments.
    long row = list.getselectedrow(0);
    if (row < 1)
        row = list.getrow();
    if (row < 1 || row > list.rowcount())
        return;
    const rt::Decimal number = list.getitemnumber(row, ReservationsList::reservation_number);
    const qint64 ll_reservation_number = number.isNull() ? 0 : number.toLongLong();
    const QString ls_guest_name =
        f_invert_guestname(list.getitemstring(row, ReservationsList::guest_name));

    const QString question =
        ib_add
            ? QStringLiteral("Do you wish to Delete this New Reservation?")
            : QStringLiteral("Deleting Reservation Number ") +
                  QString::number(ll_reservation_number) + QStringLiteral(" for ") + ls_guest_name +
                  QStringLiteral("\nwill also Delete all its existing Charges and "
                                 "Payments.\n\nDo you wish to proceed?");
    if (rt::MessageBox(QStringLiteral("DELETE"), question, rt::Question, rt::YesNo, 1) == 2) {
        if (ib_add)
            return;
        f_highlight(list, row, 0);
        return;
    }
    // The reservation the question named, wherever its row is now; none when it is gone.
    if (!ib_add) {
        row = list.find(QStringLiteral("reservation_number = %1").arg(ll_reservation_number), 1,
                        list.rowcount());
        if (row < 1)
            return;
    }

    setredraw(false);
    QString ls_error;
    list.deleterow(row);
    list.settransobject(sqlca);
    // The database's text goes into the one message below.
    auto dberror = std::move(list.dberror);
    list.dberror = [&ls_error](long, const QString& text, const QString&, rt::Buffer, long) {
        ls_error = text;
        return 1;
    };
    // Its payments and charges go first: the database refuses to keep one whose
    // reservation is gone.
    bool ok = true;
    for (const char* sql : {"DELETE FROM payments_tb WHERE reservation_number = ?",
                            "DELETE FROM charges_tb WHERE reservation_number = ?"}) {
        if (ok && sqlca.execute(QString::fromLatin1(sql), {ll_reservation_number}) != 0) {
            ok = false;
            ls_error = sqlca.SQLErrText;
        }
    }
    ok = ok && list.update(true, false) == 1;
    list.dberror = std::move(dberror);
    if (ok && sqlca.commit() != 0) {
        ok = false;
        ls_error = sqlca.SQLErrText;
    }
    if (!ok) {
        const QString text = f_delete_failed_text(list, QStringLiteral("Delete Failed"), ls_error);
        sqlca.rollback();
        rt::MessageBox(QStringLiteral("DELETE"), text);
        rebuildList();
        list.setFocus();
        setredraw(true);
        return;
    }
    list.resetupdate();

    il_list_rownum = row - 1;
    if (list.rowcount() > 0) {
        if (il_list_rownum < 1)
            il_list_rownum = 1;
        list.setrow(il_list_rownum);
        il_reservation_number =
            list.getitemnumber(il_list_rownum, ReservationsList::reservation_number).toLongLong();
        wf_list_screen();
        list.scrolltorow(il_list_rownum);
        list.selectrow(0, false);
        list.selectrow(il_list_rownum, true);
        list.setFocus();
        ib_add = false;
    }
    selectTabPage(1);
    wf_set_controls();
    setredraw(true);
}
