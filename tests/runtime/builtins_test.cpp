/*
 * Checks the date, time, number and text functions of rt against fixed inputs and exact results.
 * The fixture fixes rt::Clock at 1 March 2009, 14:05:09 before each test, so rt::today and rt::now
 * give known values. The clock is state outside the fixture, which is why TearDown replaces the
 * fixed time. Functions that take all their input as arguments are mostly run through tables, with
 * the input streamed into the failure message.
 */
#include "runtime/builtins.h"

#include <gtest/gtest.h>

class Builtins : public ::testing::Test {
protected:
    void SetUp() override { rt::Clock::fix(QDateTime(QDate(2009, 3, 1), QTime(14, 5, 9))); }
    void TearDown() override { rt::Clock::fix(QDateTime()); }
};

// A hold keeps the time of its start, also for holds made inside it, and the clock
// moves on once the last one has gone.
TEST_F(Builtins, AHeldClockKeepsItsTime) {
    {
        const rt::Clock::Hold outer;
        // Fixing the clock during a hold changes nothing that today and now give yet; the new time
        // shows only after the outer block ends.
        rt::Clock::fix(QDateTime(QDate(2009, 3, 2), QTime(0, 0, 1)));
        EXPECT_EQ(rt::today(), QDate(2009, 3, 1));
        {
            const rt::Clock::Hold inner;
            EXPECT_EQ(rt::now(), QTime(14, 5, 9));
        }
        // The inner hold has ended here but the outer one has not, so the date must still be the
        // first of March.
        EXPECT_EQ(rt::today(), QDate(2009, 3, 1));
    }
    EXPECT_EQ(rt::today(), QDate(2009, 3, 2));
    EXPECT_EQ(rt::now(), QTime(0, 0, 1));
}

TEST_F(Builtins, TodayAndNowFollowTheFixedClock) {
    EXPECT_EQ(rt::today(), QDate(2009, 3, 1));
    EXPECT_EQ(rt::now(), QTime(14, 5, 9));
    EXPECT_EQ(rt::dayname(rt::today()), "Sunday");
    // Days are numbered from Sunday as 1, and 1 March 2009 is a Sunday.
    EXPECT_EQ(rt::daynumber(rt::today()), 1);
    // 2009 is no leap year, so the day before 1 March is 28 February.
    EXPECT_EQ(rt::relativedate(rt::today(), -1), QDate(2009, 2, 28));
    EXPECT_EQ(rt::daysafter(QDate(2008, 12, 28), QDate(2009, 1, 3)), 6);
    // The count is signed: it is negative when the second date is the earlier one.
    EXPECT_EQ(rt::daysafter(QDate(2009, 1, 3), QDate(2008, 12, 28)), -6);
}

// Text that is no date, a day that does not exist and empty text all give 1 January 1900, so a
// caller that must tell bad input from that date has to ask isdate.
TEST_F(Builtins, DateFromTextGives1900OnBadInput) {
    const struct {
        const char* text;
        QDate expected;
    } cases[] = {
        {"2009-03-15", QDate(2009, 3, 15)},     {"3/15/2009", QDate(2009, 3, 15)},
        {"03/15/09", QDate(2009, 3, 15)},       {"15-Mar-2009", QDate(2009, 3, 15)},
        {"March 15, 2009", QDate(2009, 3, 15)}, {"2/30/2009", QDate(1900, 1, 1)},
        {"tomorrow", QDate(1900, 1, 1)},        {"", QDate(1900, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::date(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_FALSE(rt::isdate("2/30/2009"));
    EXPECT_TRUE(rt::isdate("2/28/2009"));
}

TEST_F(Builtins, TimeAndIntegerFromText) {
    EXPECT_EQ(rt::time("14:30"), QTime(14, 30));
    EXPECT_EQ(rt::time("2:30 pm"), QTime(14, 30));
    EXPECT_EQ(rt::time("12:00 AM"), QTime(0, 0));
    // A bad time gives midnight, the same value as "12:00 AM"; istime tells the two apart.
    EXPECT_EQ(rt::time("25:00"), QTime(0, 0));
    EXPECT_FALSE(rt::istime("25:00"));
    EXPECT_EQ(rt::integer("42"), 42);
    // Reading stops at the first character that cannot belong to the number, and leading blanks
    // are skipped.
    EXPECT_EQ(rt::integer(" -7 rooms"), -7);
    EXPECT_EQ(rt::integer("none"), 0);
}

TEST_F(Builtins, TextFunctionsAreOneBased) {
    EXPECT_EQ(rt::pos("Smith, John", ","), 6);
    EXPECT_EQ(rt::pos("Smith", "x"), 0);
    // The search starts at position 3, past the comma at 2, yet the result 4 counts from the start
    // of the text.
    EXPECT_EQ(rt::pos("a,b,c", ",", 3), 4);
    EXPECT_EQ(rt::left("Lodvane", 3), "Lod");
    EXPECT_EQ(rt::right("Lodvane", 4), "vane");
    EXPECT_EQ(rt::mid("Lodvane", 4, 2), "va");
    // A start past the seventh and last character gives empty text.
    EXPECT_EQ(rt::mid("Lodvane", 9), "");
    EXPECT_EQ(rt::trim("  a b  "), "a b");
    EXPECT_EQ(rt::upper("o'brien"), "O'BRIEN");
}

TEST_F(Builtins, StringWithFormats) {
    const QDate d(2009, 3, 5);
    const struct {
        const char* format;
        const char* expected;
    } dates[] = {{"mm/dd/yyyy", "03/05/2009"},   {"mmm/d/yyyy", "Mar/5/2009"},
                 {"dd-mmm-yyyy", "05-Mar-2009"}, {"mmmm d, yyyy", "March 5, 2009"},
                 {"dddd", "Thursday"},           {"yy", "09"}};
    for (const auto& c : dates)
        EXPECT_EQ(rt::string(d, QString::fromLatin1(c.format)), c.expected) << c.format;
    EXPECT_EQ(rt::string(QTime(9, 7, 3), "hh:mm"), "09:07");
    EXPECT_EQ(rt::string(QTime(21, 7, 3), "h:mm am/pm"), "9:07 pm");
    EXPECT_EQ(rt::string(QTime(0, 15), "hh:mm AM/PM"), "12:15 AM");

    // A second section after ";" formats negative numbers: its brackets replace the minus sign and
    // [RED] is not printed. A bare % multiplies by 100 (0.075 gives 7.50%), while an escaped one
    // is plain text (7.25 gives 7.25%).
    const struct {
        const char* value;
        const char* format;
        const char* expected;
    } numbers[] = {{"1234.5", "###,##0.00", "1,234.50"},
                   {"-1234.5", "###,##0.00;[RED](###,##0.00)", "(1,234.50)"},
                   {"0", "###,##0.00", "0.00"},
                   {"0.075", "0.00%", "7.50%"},
                   {"7.25", "##0.00\\%", "7.25%"},
                   {"10", "##0.00\\%", "10.00%"},
                   {"42", "#####", "42"},
                   {"1234.567", "$#,##0.00", "$1,234.57"}};
    for (const auto& c : numbers)
        EXPECT_EQ(rt::string(rt::Decimal::fromString(c.value), QString::fromLatin1(c.format)),
                  c.expected)
            << c.value << " " << c.format;
}

TEST_F(Builtins, StringThroughATextMask) {
    // The mask has 3 + 3 + 8 = 14 places. Shorter text leaves blanks in the places left over, and
    // characters past the fourteenth are dropped, so the 16 digits below lose their final 45.
    const QString mask = QStringLiteral("(@@@) @@@-@@@@@@@@");
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"01768772020", "(017) 687-72020   "},
        {"01768772020123", "(017) 687-72020123"},
        {"0176877202012345", "(017) 687-72020123"},
        {"", "(   )    -        "},
        {"12", "(12 )    -        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::string(QString::fromLatin1(c.text), mask), QString::fromLatin1(c.shown))
            << c.text;
}
