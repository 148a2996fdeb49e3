#pragma once

#include "runtime/mail/mailmessage.h"

#include <QDate>
#include <QString>
#include <optional>

// Date, month, guest-name and mail-code helpers shared by every window.

// TRUE when day, month and year lie in range; otherwise one "WARNING!" box lists the
// faults and the result is FALSE.
bool f_validate_date(const QDate& fd_date);
// Today as "Monday, Jan 5, 2009".
QString f_todays_date();
// Days in the month; 0 for no month or a null year.
int f_find_monthend(std::optional<int> li_year, std::optional<int> li_month);
// "January" .. "December"; the empty text for anything else.
QString f_month_name(std::optional<int> li_month);
// "Smith, John" or "Smith John" gives "John Smith".
QString f_invert_guestname(const QString& ls_guest_name);
// The text of a mail return code; with a_display also shown in a box.
QString f_mail_error_to_string(std::optional<rt::MailReturnCode> a_mailreturncode,
                               const QString& a_message, bool a_display);

namespace rt {
class DataWindow;
}

// 1 when every amount of the column fits the money columns (13 digits and 2 places);
// otherwise the "UPDATE ERROR" box, the offending cell made current, and 0. An empty
// DataWindow gives 0.
int f_amount_checksize(rt::DataWindow& dw_name, int fi_column);
