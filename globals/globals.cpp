/*
 * Holds the storage of the program's shared variables and returns all of it to starting values in
 * one function. Windows pass reservation, user and company figures to one another through these
 * variables, so a value stays until something overwrites it or f_init_globals runs. A global added
 * here needs its reset there too, or it carries an old value into the next start.
 */
#include "globals/globals.h"

#include "globals/schema/schema.h"
#include "runtime/dwui/datawindow.h"

#include <stdexcept>

rt::Transaction sqlca;

// A plain pointer, unlike gd_datawindow: it does not turn null by itself when the window is
// destroyed, so it has to be set back by hand.
ReservationWindowAccess* gw_reservations = nullptr;

QString gs_current_window;
bool gb_reservation_call = false;
bool gb_guest_reports_call = false;
bool gb_checkout = false;
bool gb_skipevent = false;
QString gs_dataobject;
QPointer<rt::DataWindow> gd_datawindow;

QString gs_company_name;
QString gs_currency_sign;
QTime gt_checkin_time;
QTime gt_checkout_time;
QString gs_welcome;

QString gs_user_id;
QString gs_password;
QString gs_username;
int gi_access = 0;

bool gb_special_rate = false;
rt::Decimal gd_room_rate;
long gl_rates_rownum = 0;

long gl_reservation_number = 0;
QDate gdt_reservation_date;
QDate gdt_arrival_date;
QDate gdt_departure_date;
long gl_room_number = 0;
long gl_number_in_party = 0;
QString gs_rate_type;
QString gs_occupancy;
QString gs_season;
rt::Decimal gd_room_rent;
rt::Decimal gd_tax_amount;
rt::Decimal gd_tax_rate;
rt::Decimal gd_guest_charges;
rt::Decimal gd_charges_tax_amount;
rt::Decimal gd_deposit_received;
rt::Decimal gd_guest_payments;
QString gs_discount_code;
rt::Decimal gd_discount;
rt::Decimal gd_discount_percentage;
rt::Decimal gd_balance_due;
QString gs_guest_name;
QString gs_street_address;
QString gs_city;
QString gs_state_province;
QString gs_country;
QString gs_postal_code;
QString gs_phone_number;
QString gs_email_address;
QString gs_personal_id;
QString gs_confirmed;
QString gs_agent_name;
rt::Decimal gd_commission_rate;
rt::Decimal gd_commission_amount;
QString gs_note;
QString gs_status;
QString gs_company_taxname;
QString gs_company_taxnumber;

// Starts at 1 rather than at Decimal's default, so the reset has to name the 1 as well.
rt::Decimal gd_resize_factor(1);
int gi_screenwidth = 0;
int gi_screenheight = 0;
int gi_pixel_screenwidth = 0;
int gi_pixel_screenheight = 0;

ControlArray go_cb, go_st, go_rt, go_dw, go_pb, go_oc, go_tb, go_uo, go_cx, go_gb, go_em, go_sle,
    go_mle;

// Callers count from 1 and the storage from 0: index 1 is items_[0], index 30 is items_[29], while
// 0 and 31 throw. The returned reference lets a caller assign a control straight into the slot.
QPointer<QWidget>& ControlArray::operator[](int i) {
    if (i < 1 || i > size)
        throw std::out_of_range("Array boundary exceeded");
    return items_[std::size_t(i - 1)];
}

const QPointer<QWidget>& ControlArray::operator[](int i) const {
    if (i < 1 || i > size)
        throw std::out_of_range("Array boundary exceeded");
    return items_[std::size_t(i - 1)];
}

// Only the references are dropped; the controls themselves are not deleted.
void ControlArray::clear() {
    for (auto& item : items_)
        item = nullptr;
}

bool gb_windows_error = false;

void f_init_globals() {
    // An open connection is closed before its hook and the globals that go with it are replaced.
    if (sqlca.isConnected())
        sqlca.disconnect();
    // Only stored here, not called. No other place in these globals sets it, so this function has
    // to run before the first connect for the schema hook to be in place.
    sqlca.onConnect = &f_install_schema;
    gw_reservations = nullptr;
    gs_current_window.clear();
    gb_reservation_call = gb_guest_reports_call = gb_checkout = gb_skipevent = false;
    gs_dataobject.clear();
    gd_datawindow = nullptr;
    gs_company_name.clear();
    gs_currency_sign.clear();
    // A default QTime is null, which isValid() tells apart from a real midnight.
    gt_checkin_time = gt_checkout_time = QTime();
    gs_welcome.clear();
    gs_user_id.clear();
    gs_password.clear();
    gs_username.clear();
    gi_access = 0;
    gb_special_rate = false;
    gd_room_rate = rt::Decimal();
    gl_rates_rownum = 0;
    gl_reservation_number = gl_room_number = gl_number_in_party = 0;
    gdt_reservation_date = gdt_arrival_date = gdt_departure_date = QDate();
    // The loops go over addresses, so each assignment reaches the global itself and not a copy.
    // gd_room_rate is reset on its own above.
    for (rt::Decimal* d :
         {&gd_room_rent, &gd_tax_amount, &gd_tax_rate, &gd_guest_charges, &gd_charges_tax_amount,
          &gd_deposit_received, &gd_guest_payments, &gd_discount, &gd_discount_percentage,
          &gd_balance_due, &gd_commission_rate, &gd_commission_amount})
        *d = rt::Decimal();
    for (QString* s :
         {&gs_rate_type, &gs_occupancy, &gs_season, &gs_discount_code, &gs_guest_name,
          &gs_street_address, &gs_city, &gs_state_province, &gs_country, &gs_postal_code,
          &gs_phone_number, &gs_email_address, &gs_personal_id, &gs_confirmed, &gs_agent_name,
          &gs_note, &gs_status, &gs_company_taxname, &gs_company_taxnumber})
        s->clear();
    gd_resize_factor = rt::Decimal(1);
    gi_screenwidth = gi_screenheight = gi_pixel_screenwidth = gi_pixel_screenheight = 0;
    for (ControlArray* a : {&go_cb, &go_st, &go_rt, &go_dw, &go_pb, &go_oc, &go_tb, &go_uo, &go_cx,
                            &go_gb, &go_em, &go_sle, &go_mle})
        a->clear();
    gb_windows_error = false;
}
