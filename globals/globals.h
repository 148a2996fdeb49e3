#pragma once

#include "runtime/decimal.h"
#include "runtime/transaction.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>
#include <array>

namespace rt {
class DataWindow;
}

// The application object's global variables: the only globals of the system. A test
// rebuilds them with f_init_globals().

// The one transaction object.
extern rt::Transaction sqlca;

class ReservationWindowAccess;

// The reservation window while it is open, else nullptr.
extern ReservationWindowAccess* gw_reservations;

// Window state.
extern QString gs_current_window;
extern bool gb_reservation_call;
extern bool gb_guest_reports_call;
extern bool gb_checkout;
extern bool gb_skipevent;
extern QString gs_dataobject;
// The DataWindow being worked in (the list of a split list-and-detail window).
extern QPointer<rt::DataWindow> gd_datawindow;

// Company settings, read when the frame opens.
extern QString gs_company_name;
extern QString gs_currency_sign;
extern QTime gt_checkin_time;
extern QTime gt_checkout_time;
extern QString gs_welcome;

// The logged-on user.
extern QString gs_user_id;
extern QString gs_password;
extern QString gs_username;
extern int gi_access;

// Room selection results.
extern bool gb_special_rate;
extern rt::Decimal gd_room_rate;
extern long gl_rates_rownum;

// The reservation variables: one reservation's figures, in the reservation list's
// column order (gd_room_rate above is the sixth).
extern long gl_reservation_number;
extern QDate gdt_reservation_date;
extern QDate gdt_arrival_date;
extern QDate gdt_departure_date;
extern long gl_room_number;
extern long gl_number_in_party;
extern QString gs_rate_type;
extern QString gs_occupancy;
extern QString gs_season;
extern rt::Decimal gd_room_rent;
extern rt::Decimal gd_tax_amount;
extern rt::Decimal gd_tax_rate;
extern rt::Decimal gd_guest_charges;
extern rt::Decimal gd_charges_tax_amount;
extern rt::Decimal gd_deposit_received;
extern rt::Decimal gd_guest_payments;
extern QString gs_discount_code;
extern rt::Decimal gd_discount;
extern rt::Decimal gd_discount_percentage;
extern rt::Decimal gd_balance_due;
extern QString gs_guest_name;
extern QString gs_street_address;
extern QString gs_city;
extern QString gs_state_province;
extern QString gs_country;
extern QString gs_postal_code;
extern QString gs_phone_number;
extern QString gs_email_address;
extern QString gs_personal_id;
extern QString gs_confirmed;
extern QString gs_agent_name;
extern rt::Decimal gd_commission_rate;
extern rt::Decimal gd_commission_amount;
extern QString gs_note;
extern QString gs_status;
extern QString gs_company_taxname;
extern QString gs_company_taxnumber;

// Screen and resizing.
extern rt::Decimal gd_resize_factor;
extern int gi_screenwidth;
extern int gi_screenheight;
extern int gi_pixel_screenwidth;
extern int gi_pixel_screenheight;

// A control resize array: 30 references to controls of one kind, indexed 1 to 30. The
// references do not own the controls and read as null once a control is gone. An index
// outside 1 to 30 is an array-bounds error (std::out_of_range).
class ControlArray {
public:
    static constexpr int size = 30;
    QPointer<QWidget>& operator[](int i);
    const QPointer<QWidget>& operator[](int i) const;
    // Sets every element to null.
    void clear();

private:
    std::array<QPointer<QWidget>, size> items_;
};

// The control resize arrays: command buttons, static texts, rectangles, DataWindows,
// picture buttons, OLE controls, tabs, user objects, check boxes, group boxes, edit
// masks, single-line edits and multi-line edits.
extern ControlArray go_cb, go_st, go_rt, go_dw, go_pb, go_oc, go_tb, go_uo, go_cx, go_gb, go_em,
    go_sle, go_mle;

// Start-up failed: the close handler then ends without disconnecting.
extern bool gb_windows_error;

// Resets every global to its starting value and gives sqlca its start-up hooks (the
// schema of a new database).
void f_init_globals();
