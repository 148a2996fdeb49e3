#include "security/f_security_check.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "security/f_builtin_logon.h"
#include "security/f_same_user_id.h"

#include <array>
#include <utility>

namespace {

// The last two names are lower case in access_tb, unlike the others.
const std::array<std::pair<const char*, const char*>, 10> kDisplayNames{{
    {"w_setup", "Setup"},
    {"w_reservations", "Reservations"},
    {"w_charges", "Charges"},
    {"w_payments", "Payments"},
    {"w_rooms_available", "Rooms Available"},
    {"w_bookings", "Bookings"},
    {"w_checkout", "Checkout"},
    {"w_housekeeping", "Housekeeping"},
    {"w_inventory", "inventory"},
    {"w_financials", "financials"},
}};

int refuse(const char* text) {
    rt::MessageBox(QStringLiteral("ACCESS"), QString::fromLatin1(text));
    return 1;
}

// The database's own words for a read that failed, under the title a start gives them.
int refuseUnread() {
    rt::MessageBox(QStringLiteral("Database Connect Error"), sqlca.SQLErrText, rt::StopSign);
    return 1;
}

} // namespace

bool f_database_readable() {
    qint64 reached = 0;
    if (sqlca.selectInto(QStringLiteral("SELECT 1"), {}, {&reached}) == 0)
        return true;
    refuseUnread();
    return false;
}

rt::Value f_user_access_code() {
    if (gs_user_id.isNull() || gs_password.isEmpty())
        return {};
    rt::Cursor users = sqlca.declare(
        QStringLiteral("SELECT user_id, access_code FROM user_tb WHERE password = ?"));
    if (users.open({gs_password}) != 0)
        return {};
    int matches = 0;
    QString id;
    rt::Value code, found;
    while (users.fetch({&id, &code}) == 0) {
        if (!f_same_user_id(id, gs_user_id))
            continue;
        matches++;
        found = code;
    }
    users.close();
    return matches == 1 ? found : rt::Value();
}

bool f_is_builtin_logon() {
    return !gs_user_id.isNull() && gs_user_id == f_builtin_logon_id() && gs_password.isEmpty();
}

QString f_security_display_name(const QString& windowname) {
    for (const auto& [className, displayName] : kDisplayNames)
        if (windowname == QLatin1String(className))
            return QString::fromLatin1(displayName);
    return windowname;
}

int f_security_check(QString ls_windowname) {
    rt::Value li_user_access_code;
    rt::Value li_window_access_code;

    // The database is looked at before a window opens to read it: one that can no longer be
    // read (its owner made the file theirs alone) is told here, once, and nothing opens.
    if (!f_database_readable())
        return 1;
    if (f_is_builtin_logon())
        return 0;

    li_user_access_code = f_user_access_code();
    // Nor is a read that failed taken for a clerk without a code.
    if (li_user_access_code.isNull() && sqlca.SQLCode == -1)
        return refuseUnread();
    if (li_user_access_code.isNull())
        return refuse("An Access Code has not yet \nbeen set up for you");
    const qint64 userCode = li_user_access_code.toLong();
    if (userCode == 0)
        return refuse("You are not authorized to enter this area");

    ls_windowname = f_security_display_name(ls_windowname);
    sqlca.selectInto(QStringLiteral("SELECT access_code FROM access_tb WHERE window_name = ?"),
                     {ls_windowname}, {&li_window_access_code});
    if (li_window_access_code.isNull())
        return refuse("An Access Code has not yet \nbeen set up for this Window");
    if (li_window_access_code.toLong() >= userCode)
        return 0;
    return refuse("You are not authorized to enter this area");
}
