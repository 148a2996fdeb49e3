#pragma once

#include "runtime/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace rt {
class DataWindow;
}

// The open reservation window as the other windows and the shared functions reach it:
// the reservation in hand, the list and detail, the page of the tab control, the
// Guest Check Out button and the window itself. The reservation window implements it
// and sets gw_reservations while it is open.
class ReservationWindowAccess {
public:
    virtual ~ReservationWindowAccess() = default;

    // The date and time the variables hold when empty.
    static QDate emptyDate() { return QDate(1900, 1, 1); }
    static QTime emptyTime() { return QTime(0, 0, 0); }

    // "Read" copies the detail's row 1 into the reservation variables (1 when it holds
    // no reservation number above 0); anything else writes them back into it.
    virtual int wf_detail_screen(const QString& ls_action) = 0;
    // Shows the controls of the selected page and working mode.
    virtual void wf_set_controls() = 0;
    // Sizes the tab control (and the detail, for page 2) for a page.
    virtual void wf_resize_tabpage(int li_tabpage) = 0;
    // Places the detail's balance and deposit lines by is_subtract_deposit.
    virtual void wf_deposit_position() = 0;

    // The list dw_1 (d_reservations_list) and the detail dw_2 (d_reservations_detail).
    virtual rt::DataWindow& dw_1() = 0;
    virtual rt::DataWindow& dw_2() = 0;
    // Selects a page of tab_1 (1 list, 2 detail, 3 charges, 4 payments) without running
    // the page switch; selectedTabPage() reads it.
    virtual void selectTabPage(int page) = 0;
    virtual int selectedTabPage() const = 0;
    // The window's Enabled, Visible and redraw.
    virtual void setWindowEnabled(bool enabled) = 0;
    virtual void setWindowVisible(bool visible) = 0;
    virtual void setWindowRedraw(bool on) = 0;
    // Enabled of the Guest Check Out button cb_checkout.
    virtual void setCheckoutEnabled(bool enabled) = 0;
    virtual bool checkoutEnabled() const = 0;

    // The reservation variables, in the detail's column order.
    qint64 il_reservation_number = 0;
    QDate idt_reservation_date = emptyDate();
    qint64 il_room_number = 0;
    QString is_confirmed;
    QString is_guest_name;
    QString is_street;
    QString is_city;
    QString is_zipcode;
    QString is_state;
    QString is_country;
    QString is_phone;
    QString is_email;
    qint64 il_number_in_party = 0;
    QDate idt_arrival_date = emptyDate();
    QDate idt_departure_date = emptyDate();
    rt::Decimal id_deposit_received{0};
    QString is_id;
    rt::Decimal id_room_rate{0};
    rt::Decimal id_room_rent{0};
    rt::Decimal id_tax_rate{0};
    rt::Decimal id_tax_amount{0};
    rt::Decimal id_guest_payments{0};
    rt::Decimal id_guest_charges{0};
    QString is_season;
    QString is_rate_type;
    rt::Decimal id_balance_due{0};
    rt::Decimal id_charges_tax_amount{0};
    QString is_agent_name;
    rt::Decimal id_commission_rate{0};
    rt::Decimal id_commission_amount{0};
    QString is_occupancy;
    rt::Decimal id_discount_amount{0};
    rt::Decimal id_discount_percentage{0};
    QString is_discount_code;
    QString is_note;
    QTime itm_check_in_time = emptyTime();
    QTime itm_check_out_time = emptyTime();
    QString is_subtract_deposit;

    // Working state.
    qint64 il_list_rownum = 0;
    qint64 il_days_stay = 0;
    bool ib_add = false;
    bool ib_filter = false;
    bool ib_save = false;
    bool ib_show_times = false;
    int ii_last_tabpage = 0;
};
