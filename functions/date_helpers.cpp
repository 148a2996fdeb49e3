/*
 * Works out date, guest-name and mail-code texts and checks amounts before they are saved. The
 * functions keep no state between calls; the month names are shared by f_todays_date and
 * f_month_name, and the blank-trimming helper serves f_invert_guestname. Faults are told to the
 * user in a message box from here, so callers need only act on the result. f_amount_checksize also
 * moves the row, column and focus of the DataWindow it is given when it finds a fault.
 */
#include "functions/date_helpers.h"

#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

#include <QStringList>

namespace {

// Indexed by month number less one, so both users must have a month from 1 to 12 in hand.
const char* const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

// Indexed by the numeric value of rt::MailReturnCode: the order must follow that enumeration, and
// a new text belongs at its code's position.
const char* const mailTexts[] = {"Success",
                                 "Failure",
                                 "User Abort",
                                 "Login Failure",
                                 "Disk Full",
                                 "Insufficient Memory",
                                 "Access Denied",
                                 "Too Many Sessions",
                                 "Too Many Files",
                                 "Too Many Recipients",
                                 "Attachment Not Found",
                                 "Attachment Open Failure",
                                 "Attachment Write Failure",
                                 "Unknown Recipient",
                                 "Invalid Message",
                                 "Text Too Large",
                                 "Message In Use",
                                 "No Messages"};

// Trims blanks only: a tab is part of the name.
QString trimBlanks(const QString& s) {
    // b and e bound the part kept, e being one past its end. "  Ann " ends with b = 2 and e = 5,
    // giving three characters; a text of blanks ends with b equal to e, giving an empty one.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace

bool f_validate_date(const QDate& fd_date) {
    // An invalid or null date counts as 0 for day, month and year, so all three errors are listed
    // for it.
    const bool valid = fd_date.isValid();
    const int li_days = valid ? fd_date.day() : 0;
    const int li_months = valid ? fd_date.month() : 0;
    const int li_years = valid ? fd_date.year() : 0;

    QStringList errors;
    if (li_days < 1 || li_days > 31)
        errors << QStringLiteral("Day Error:\t\t") + QString::number(li_days);
    if (li_months < 1 || li_months > 12)
        errors << QStringLiteral("Month Error:\t") + QString::number(li_months);
    // The one test a real calendar date can fail: 31 December 2000 passes the day and month tests
    // and is reported with year 2000.
    if (li_years < 2001 || li_years > 2999)
        errors << QStringLiteral("Year Error:\t") + QString::number(li_years);
    if (errors.isEmpty())
        return true;

    QString text = QStringLiteral("These Date Errors were detected:\n");
    for (const QString& e : errors)
        text += QLatin1Char('\n') + e;
    rt::MessageBox(QStringLiteral("WARNING!"), text, rt::Exclamation);
    return false;
}

QString f_todays_date() {
    const QDate today = rt::today();
    return rt::dayname(today) + QStringLiteral(", ") +
           QString::fromLatin1(monthNames[today.month() - 1]).left(3) + QLatin1Char(' ') +
           QString::number(today.day()) + QStringLiteral(", ") + QString::number(today.year());
}

int f_find_monthend(std::optional<int> li_year, std::optional<int> li_month) {
    // A null month gives 0 whatever the year.
    if (!li_month)
        return 0;
    switch (*li_month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        // The year matters for February alone; April with a null year still gives 30.
        if (!li_year)
            return 0;
        const int y = *li_year;
        // Gregorian: century years are leap years only when divisible by 400.
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // 2024 and 2000 give 29, while 2023 and 2100 give 28.
        return leap ? 29 : 28;
    }
    default:
        return 0;
    }
}

QString f_month_name(std::optional<int> li_month) {
    if (!li_month || *li_month < 1 || *li_month > 12)
        return QString(""); // empty, not null
    return QString::fromLatin1(monthNames[*li_month - 1]);
}

// A comma decides before any space does, so "Smith, John Paul" gives "John Paul Smith". A null
// name stays null.
QString f_invert_guestname(const QString& ls_guest_name) {
    if (ls_guest_name.isNull())
        return QString();
    const QString ls_name = trimBlanks(ls_guest_name);
    const qint64 ll_comma = rt::pos(ls_name, QStringLiteral(","));
    const qint64 ll_space = rt::pos(ls_name, QStringLiteral(" "));
    // Positions count from 1 and 0 means not found. In "Smith, John" the comma is at 6: the text
    // from 7 on, trimmed, is "John", and the first 5 characters are "Smith".
    if (ll_comma > 0) {
        const QString ls_firstname = trimBlanks(rt::mid(ls_name, ll_comma + 1));
        const QString ls_lastname = trimBlanks(rt::left(ls_name, ll_comma - 1));
        return ls_firstname + QLatin1Char(' ') + ls_lastname;
    }
    if (ll_space > 0) {
        const QString ls_firstname = trimBlanks(rt::mid(ls_name, ll_space + 1));
        // The surname is what remains once the first name's length is taken off the end. "Smith
        // John Paul" has 15 characters and "John Paul" 9, so the first 6, trimmed, give "Smith".
        const QString ls_lastname =
            trimBlanks(rt::left(ls_name, rt::len(ls_name) - rt::len(ls_firstname)));
        return ls_firstname + QLatin1Char(' ') + ls_lastname;
    }
    // A single word comes back as it was passed, with any outer blanks still on it.
    return ls_guest_name;
}

QString f_mail_error_to_string(std::optional<rt::MailReturnCode> a_mailreturncode,
                               const QString& a_message, bool a_display) {
    const int count = int(sizeof mailTexts / sizeof mailTexts[0]);
    // A null code becomes -1, which fails the range test below and reads "Other", as does a code
    // past the end of the table.
    const int code = a_mailreturncode ? int(*a_mailreturncode) : -1;
    const QString text =
        code >= 0 && code < count ? QString::fromLatin1(mailTexts[code]) : QStringLiteral("Other");
    if (a_display)
        rt::MessageBox(QStringLiteral("Mail Return Code"), a_message + QLatin1Char(' ') + text,
                       rt::Information);
    return text;
}

int f_amount_checksize(rt::DataWindow& dw_name, int fi_column) {
    const long ll_numrows = dw_name.rowcount();
    if (ll_numrows < 1)
        return 0;
    // Both limits are themselves accepted: 9999999999999.99 passes and 10000000000000.00 does not.
    // They are made from text, so no floating-point literal can round them.
    const rt::Decimal upper = rt::Decimal::fromString(QStringLiteral("9999999999999.99"));
    const rt::Decimal lower = rt::Decimal::fromString(QStringLiteral("-9999999999999.99"));
    for (long ll_rownum = 1; ll_rownum <= ll_numrows; ++ll_rownum) {
        const rt::Decimal ld_amount = dw_name.getitemdecimal(ll_rownum, fi_column);
        // A null amount passes, so an unfilled cell does not hold up the save.
        if (ld_amount.isNull() || (ld_amount <= upper && ld_amount >= lower))
            continue;
        rt::MessageBox(
            QStringLiteral("UPDATE ERROR"),
            QStringLiteral("Amount entered is too large for the Amount Field, which will only "
                           "accept \nup to 13 Integers and 2 Decimals, (One cent less than 10 "
                           "Trillion Dollars). \n\n\t\tNo Database Tables have been Updated. "
                           "\n\n\t\tPlease check Amount in Row Number '") +
                QString::number(ll_rownum) + QLatin1Char('\''),
            rt::Exclamation);
        // The check ends at the first amount out of range, with its cell made current for
        // correction. Further ones come to light when the check is run again.
        dw_name.setrow(ll_rownum);
        dw_name.selectrow(0, false);
        dw_name.selectrow(ll_rownum, true);
        dw_name.setcolumn(fi_column);
        dw_name.setFocus();
        return 0;
    }
    return 1;
}
