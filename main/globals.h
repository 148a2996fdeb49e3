#pragma once

#include "runtime/decimal.h"
#include "runtime/transaction.h"

#include <QString>
#include <QTime>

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

// Screen and resizing.
extern rt::Decimal gd_resize_factor;
extern int gi_screenwidth;
extern int gi_screenheight;
extern int gi_pixel_screenwidth;
extern int gi_pixel_screenheight;

// Start-up failed: the close handler then ends without disconnecting.
extern bool gb_windows_error;

// Resets every global to its starting value and gives sqlca its start-up hooks (the
// schema of a new database).
void f_init_globals();
