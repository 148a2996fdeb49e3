/*
 * Checks the date, guest name and mail code helpers, mostly through tables of inputs and expected
 * texts. Functions that can show a message are checked twice over: for what they return and for
 * what the harness recorded in messages. Tests of today's date fix the clock first, since the
 * function takes no date of its own.
 */
#include "functions/date_helpers.h"

#include "runtime/builtins.h"
#include "tests/support/harness.h"

class DateHelpers : public LodvaneTest {};

TEST_F(DateHelpers, ValidateDateAcceptsTheYears2001To2999) {
    // The first and last accepted days are both here; the next test takes the days just outside
    // them.
    for (const QDate d : {QDate(2009, 3, 15), QDate(2001, 1, 1), QDate(2999, 12, 31)})
        EXPECT_TRUE(f_validate_date(d)) << d.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(messages.shown().empty());
}

// Only the parts at fault are listed: 2000-12-31 has a sound day and month, so the year stands
// alone. A null QDate gives 0 for day, month and year, and so produces all three lines in a single
// message.
TEST_F(DateHelpers, ValidateDateListsEveryFaultInOneWarning) {
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2000, 12, 31), "These Date Errors were detected:\n\nYear Error:\t2000"},
        {QDate(3000, 1, 1), "These Date Errors were detected:\n\nYear Error:\t3000"},
        {QDate(), "These Date Errors were detected:\n\nDay Error:\t\t0\nMonth Error:\t0\n"
                  "Year Error:\t0"},
    };
    for (const auto& c : cases) {
        // Cleared on each pass, so that the count of one below belongs to this date alone.
        messages.clear();
        messages.expect("WARNING!");
        EXPECT_FALSE(f_validate_date(c.date));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "WARNING!");
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.shown()[0].icon, rt::Exclamation);
    }
}

TEST_F(DateHelpers, TodaysDateIsWeekdayMonthDayYear) {
    // A one-digit day shows that no leading zero is written: Jan 5, not Jan 05.
    fixClock(QDateTime(QDate(2009, 1, 5), QTime(8, 0)));
    EXPECT_EQ(f_todays_date(), "Monday, Jan 5, 2009");
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    EXPECT_EQ(f_todays_date(), "Monday, Dec 14, 2026");
    fixClock(QDateTime(QDate(2027, 9, 30), QTime(8, 0)));
    EXPECT_EQ(f_todays_date(), "Thursday, Sep 30, 2027");
}

TEST_F(DateHelpers, MonthEndsFollowTheGregorianCalendar) {
    // Century years are leap years only when 400 divides them: 2000 and 2400 give 29 days, 1900
    // and 2100 give 28. A month that is missing or outside 1 to 12 gives 0. A missing year matters
    // only for February, so March still gives 31.
    const struct {
        std::optional<int> year, month;
        int days;
    } cases[] = {
        {2009, 2, 28}, {2008, 2, 29},        {2000, 2, 29},         {2100, 2, 28},
        {1900, 2, 28}, {2400, 2, 29},        {2009, 4, 30},         {2009, 6, 30},
        {2009, 9, 30}, {2009, 11, 30},       {2009, 1, 31},         {2009, 7, 31},
        {2009, 8, 31}, {2009, 12, 31},       {2009, 13, 0},         {2009, 0, 0},
        {2009, -1, 0}, {std::nullopt, 2, 0}, {std::nullopt, 3, 31}, {2009, std::nullopt, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_find_monthend(c.year, c.month), c.days)
            << c.year.value_or(-999) << "-" << c.month.value_or(-999);
}

TEST_F(DateHelpers, MonthNames) {
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(f_month_name(m), QString::fromLatin1(names[m - 1]));
    // Months without a name give an empty text that is not null, so callers can tell it from a
    // null value.
    for (std::optional<int> m :
         {std::optional<int>(0), std::optional<int>(13), std::optional<int>()}) {
        EXPECT_TRUE(f_month_name(m).isEmpty());
        EXPECT_FALSE(f_month_name(m).isNull());
    }
}

TEST_F(DateHelpers, GuestNameInversion) {
    // The first comma splits the name, or the first blank if there is no comma: "Smith, John, Jr"
    // keeps "John, Jr" together. Blanks around the parts are dropped, but the joining blank stays
    // even when one part is empty, hence " Smith". A name with nothing to split comes back
    // untouched, outer blanks included.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Smith, John", "John Smith"},
        {"  Smith ,  John  ", "John Smith"},
        {"Smith John", "John Smith"},
        {"Smith John Paul", "John Paul Smith"},
        {"Smith, John, Jr", "John, Jr Smith"},
        {"Smith,", " Smith"},
        {",John", "John "},
        {"Cher", "Cher"},
        {" Cher ", " Cher "},
        {"", ""},
        {"Smith,\tJohn", "\tJohn Smith"}, // a tab is no blank
        {"O'Brien, Máire", "Máire O'Brien"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_invert_guestname(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Null and empty compare as equal in the table above, so each is checked here for staying what
    // it was.
    EXPECT_TRUE(f_invert_guestname(QString()).isNull());
    EXPECT_FALSE(f_invert_guestname(QString("")).isNull());
}

TEST_F(DateHelpers, MailReturnCodeTexts) {
    // The position in this list is the numeric return code, so the order must not change.
    const char* texts[] = {"Success",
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
    for (int code = 0; code < 18; ++code)
        EXPECT_EQ(f_mail_error_to_string(rt::MailReturnCode(code), "Send Mail:", false),
                  QString::fromLatin1(texts[code]));
    // The first code past the list, a negative one and a missing one all fall back to the same
    // text.
    EXPECT_EQ(f_mail_error_to_string(rt::MailReturnCode(18), "Logon:", false), "Other");
    EXPECT_EQ(f_mail_error_to_string(rt::MailReturnCode(-1), "Logon:", false), "Other");
    EXPECT_EQ(f_mail_error_to_string(std::nullopt, "Logon:", false), "Other");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DateHelpers, MailReturnCodeShownOnRequest) {
    messages.expect("Mail Return Code");
    // The flag adds a message made of the prefix, a blank and the text; the returned text comes
    // without the prefix.
    EXPECT_EQ(f_mail_error_to_string(rt::MailReturnCode::LoginFailure, "Logon:", true),
              "Login Failure");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Mail Return Code");
    EXPECT_EQ(messages.shown()[0].text, "Logon: Login Failure");
    EXPECT_EQ(messages.shown()[0].icon, rt::Information);
    EXPECT_EQ(f_mail_error_to_string(rt::MailReturnCode::TooManySessions, "Logon:", false),
              "Too Many Sessions");
    // Still one message: the second call, with the flag off, added none.
    EXPECT_EQ(messages.shown().size(), 1u);
}
