/*
 * Defines the program-wide variables with their starting values, and the function that puts them
 * back.
 */
#include "main/globals.h"

#include "main/schema/schema.h"

rt::Transaction sqlca;

ReservationWindowAccess* gw_reservations = nullptr;

QString gs_current_window;
bool gb_reservation_call = false;
bool gb_guest_reports_call = false;
bool gb_checkout = false;
bool gb_skipevent = false;
QString gs_dataobject;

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

rt::Decimal gd_resize_factor(1);
int gi_screenwidth = 0;
int gi_screenheight = 0;
int gi_pixel_screenwidth = 0;
int gi_pixel_screenheight = 0;

bool gb_windows_error = false;

// Repeats the starting values given above, so a new global has to be added in both places or it
// would keep its old value after a reset.
void f_init_globals() {
    if (sqlca.isConnected())
        sqlca.disconnect();
    // The hook must be in place before sqlca connects, so this function has to run ahead of
    // connect(), as it does in main().
    sqlca.onConnect = &f_install_schema;
    gw_reservations = nullptr;
    gs_current_window.clear();
    gb_reservation_call = gb_guest_reports_call = gb_checkout = gb_skipevent = false;
    gs_dataobject.clear();
    gs_company_name.clear();
    gs_currency_sign.clear();
    gt_checkin_time = gt_checkout_time = QTime();
    gs_welcome.clear();
    gs_user_id.clear();
    gs_password.clear();
    gs_username.clear();
    gi_access = 0;
    gb_special_rate = false;
    gd_room_rate = rt::Decimal();
    gl_rates_rownum = 0;
    // 1, not 0, is the neutral value for a factor.
    gd_resize_factor = rt::Decimal(1);
    gi_screenwidth = gi_screenheight = gi_pixel_screenwidth = gi_pixel_screenheight = 0;
    gb_windows_error = false;
}
