/*
 * Tests masked entry at three levels: MonthYear's conversions on plain strings, EditMask's
 * normalize, value and text, and EditMaskField driven by key presses. The field tests show the
 * widget, type into it and read its text back, in some cases only after Enter, which completes a
 * partial entry. Most checks run from tables, so a new rule usually means a new row.
 */
#include "runtime/dwui/editmaskfield.h"
#include "runtime/dwui/monthyear.h"

#include "tests/support/harness.h"

#include <QTest>
#include <gtest/gtest.h>

// What the month-and-year field reads back for what a window writes or an operator types.
TEST(MonthYearMask, TypedTextsReadBackAsMonthAndYear) {
    // With digits alone the last four are the year and what stands before them is the month:
    // "32009" gives 3 and 2009. The month is not range-checked, so 0 and 13 come back as typed,
    // and empty text gives 0 for both.
    const struct {
        const char* typed;
        const char* shown;
        int month;
        int year;
    } cases[] = {
        {"32009", "03/2009", 3, 2009},   {"122009", "12/2009", 12, 2009},
        {"02009", "00/2009", 0, 2009},   {"3/2009", "03/2009", 3, 2009},
        {"03/2009", "03/2009", 3, 2009}, {"132009", "13/2009", 13, 2009},
        {"051999", "05/1999", 5, 1999},  {"", "", 0, 0},
        {"00/2005", "00/2005", 0, 2005}, {"/2005", "00/2005", 0, 2005},
    };
    // month and year get the raw text, not the normalized one, so each must cope with every
    // spelling by itself.
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(rt::MonthYear::normalize(typed), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(rt::MonthYear::month(typed), c.month) << c.typed;
        EXPECT_EQ(rt::MonthYear::year(typed), c.year) << c.typed;
    }
}

TEST(MonthYearMask, WhatAWindowWritesReadsBackTheSame) {
    for (int month : {0, 1, 5, 9, 10, 12, 13})
        for (int year : {1999, 2000, 2009, 2026}) {
            // The month is written without a leading zero, so May 2009 is "52009". Filling the
            // mask from the left would make that 52/009; the field has to show 05/2009 instead.
            const QString written = QString::number(month) + QString::number(year);
            rt::EditMaskField em("##/####", nullptr);
            em.setText(written);
            EXPECT_EQ(rt::MonthYear::month(em.text()), month) << written.toStdString();
            EXPECT_EQ(rt::MonthYear::year(em.text()), year) << written.toStdString();
            EXPECT_EQ(em.text(), rt::MonthYear::text(month, year));
        }
}

TEST(EditMaskRules, TypingInAWholeFormOverwritesItFromTheCursor) {
    // Typed digits replace shown ones and a typed separator moves past the one in place. For
    // "12/34" with the cursor at 1, 9 replaces the 2, the slash is stepped over and 5 replaces the
    // 3, giving "19/54".
    const struct {
        const char* mask;
        const char* shown;
        int cursor;
        const char* typed;
        const char* result;
    } cases[] = {
        {"mm/dd/yyyy", "12/14/2026", 0, "12202026", "12/20/2026"},
        {"mm/dd/yyyy", "12/14/2026", 0, "12/20/2026", "12/20/2026"},
        {"mm/dd/yyyy", "12/14/2026", 3, "15", "12/15/2026"},
        {"hh:mm", "14:00", 0, "1530", "15:30"},
        {"##/####", "05/2009", 0, "062010", "06/2010"},
        {"##/##", "12/34", 1, "9/5", "19/54"},
        // A separator typed after one digit closes the segment with a leading zero.
        {"##/####", "12/2026", 0, "7/2031", "07/2031"},
        {"mm/dd/yyyy", "12/14/2026", 0, "1/5/2027", "01/05/2027"},
        {"hh:mm", "14:00", 0, "9:30", "09:30"},
        // A field not showing a whole form takes what is typed where the cursor stands.
        {"mm/dd/yyyy", "12/1", 4, "4/2026", "12/14/2026"},
        {"###", "10", 2, "0", "100"},
    };
    for (const auto& c : cases) {
        rt::EditMaskField em(QString::fromLatin1(c.mask), nullptr);
        em.show();
        em.setText(QString::fromLatin1(c.shown));
        // Set after the text, because the position counts characters of that text, separators
        // included: 3 in "12/14/2026" stands before the 14.
        em.setCursorPosition(c.cursor);
        QTest::keyClicks(&em, QString::fromLatin1(c.typed));
        EXPECT_EQ(em.text(), c.result) << c.mask << " " << c.typed;
    }
}

TEST(EditMaskRules, NormalizeAndValueByMask) {
    // In a mask, 0 forces a digit and # does not: "04" stays "04" under "00" but becomes "4" under
    // "##". Times typed as digits alone keep the last two for minutes, so "930" is 09:30 and
    // "2460" is refused for its hour. Surplus digits are refused, not cut or rounded, as with
    // "1.234" under two decimals.
    const struct {
        const char* mask;
        const char* typed;
        const char* shown; // nullptr: refused
    } cases[] = {
        {"[date]", "12/14/2026", "12/14/2026"},
        {"[date]", "2026-12-14", "12/14/2026"},
        {"[date]", "2/30/2026", nullptr},
        {"hh:mm", "9:05", "09:05"},
        {"hh:mm", "25:00", nullptr},
        {"hh:mm", "1400", "14:00"},
        {"hh:mm", "930", "09:30"},
        {"hh:mm", "2460", nullptr},
        {"hh:mm", "2 pm", nullptr},
        {"[time]", "2 pm", nullptr},
        {"[time]", "2:15 pm", "14:15"},
        {"###", "100", "100"},
        {"###", "1000", nullptr},
        {"###", "12a", nullptr},
        {"#####", "42", "42"},
        {"###,###.##", "1234.5", "1,234.50"},
        {"###,###.##", "1.234", nullptr},
        {"##,###.00", "7", "7.00"},
        {"XXXXXXXXXX", "SUMMER10", "SUMMER10"},
        {"XXX", "LONG", nullptr},
        {"00/0000", "122027", "12/2027"},
        {"00/0000", "12/2027", "12/2027"},
        {"00/0000", "12a027", nullptr},
        {"00/0000", "1220271", nullptr},
        {"##/##", "1225", "12/25"},
        {"##/##", "00", "00"},
        {"00", "4", "04"},
        {"00", "04", "04"},
        {"00", "", ""},
        {"00", "123", nullptr},
        {"0000", "2009", "2009"},
        {"0000", "0", "0000"},
        {"##", "04", "4"},
    };
    for (const auto& c : cases) {
        const auto n = rt::EditMask(c.mask).normalize(QString::fromLatin1(c.typed));
        if (!c.shown)
            EXPECT_FALSE(n.has_value()) << c.mask << " " << c.typed;
        else {
            // ASSERT rather than EXPECT, since the next line dereferences n.
            ASSERT_TRUE(n.has_value()) << c.mask << " " << c.typed;
            EXPECT_EQ(*n, QString::fromLatin1(c.shown)) << c.mask << " " << c.typed;
        }
    }
    EXPECT_EQ(rt::EditMask("[date]").value("12/14/2026").toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(rt::EditMask("hh:mm").value("14:30").toTime(), QTime(14, 30));
    EXPECT_EQ(rt::EditMask("###").value("085").toLong(), 85);
    EXPECT_EQ(rt::EditMask("###,###.##").value("1,234.50").toDecimal(),
              rt::Decimal::fromString("1234.5"));
    // Empty text is a null value, not zero.
    EXPECT_TRUE(rt::EditMask("###").value("").isNull());
    // The value of this mask drops the slash, and text puts it back, so the two undo each other.
    EXPECT_EQ(rt::EditMask("00/0000").value("12/2027").toString(), "122027");
    EXPECT_EQ(rt::EditMask("00/0000").text("122027"), "12/2027");
}

TEST(EditMaskRules, KeyboardTakesOnlyWhatTheMaskAllows) {
    rt::EditMaskField em("###", nullptr);
    em.show();
    int modified = 0;
    QObject::connect(&em, &rt::EditMaskField::modified, &em, [&modified] { ++modified; });
    // The x is refused and 1, 2, 3 fill the three places, so 4 and 5 find no room.
    QTest::keyClicks(&em, "1x2345");
    EXPECT_EQ(em.text(), "123");
    QTest::keyClick(&em, Qt::Key_Return);
    EXPECT_EQ(modified, 1);
    // A second Enter with the text unchanged must not raise the signal again, so the count stays
    // at 1.
    QTest::keyClick(&em, Qt::Key_Return);
    EXPECT_EQ(modified, 1) << "no change, no modified event";

    rt::EditMaskField my("##/####", nullptr);
    my.show();
    // The month is typed as one digit; the expected text has it padded to two.
    QTest::keyClicks(&my, "3/2009");
    QTest::keyClick(&my, Qt::Key_Return);
    EXPECT_EQ(my.text(), "03/2009");
}

// A date field takes a letter only where a month's name can stand.
struct TypedDate {
    const char* keys;
    const char* shown; // after Enter
};

// Adds nothing to the fixture; it only ties the test to its TypedDate parameter.
class DateMaskKeys : public ::testing::TestWithParam<TypedDate> {};

TEST_P(DateMaskKeys, LettersOnlyInAMonthsName) {
    rt::EditMaskField em("[date]", nullptr);
    em.show();
    // Refused keys are simply dropped and typing goes on, so "12r/14/2026" ends as if the r had
    // never been pressed.
    QTest::keyClicks(&em, QString::fromLatin1(GetParam().keys));
    QTest::keyClick(&em, Qt::Key_Return);
    EXPECT_EQ(em.text(), GetParam().shown);
}

// Month names, day-first and year-first entries all end in the same mm/dd/yyyy form. "1315" stays
// as typed after Enter, because 13 is no month and no date can be made of it. A fifth digit in the
// year is dropped.
INSTANTIATE_TEST_SUITE_P(
    Typed, DateMaskKeys,
    ::testing::Values(TypedDate{"12/14/2026r", "12/14/2026"},
                      TypedDate{"12r/14/2026", "12/14/2026"},
                      TypedDate{"Dec 14, 2026", "12/14/2026"},
                      TypedDate{"14 Dec 2026", "12/14/2026"},
                      TypedDate{"14-Dec-2026", "12/14/2026"}, TypedDate{"2026-12-14", "12/14/2026"},
                      TypedDate{"12/14/20261", "12/14/2026"},
                      // Digits alone fill the form.
                      TypedDate{"12152021", "12/15/2021"}, TypedDate{"1/152021", "01/15/2021"},
                      TypedDate{"1315", "1315"},
                      // A year below 1000 keeps its four places.
                      TypedDate{"1/14/0758", "01/14/0758"}, TypedDate{"12/14/0026", "12/14/0026"}));

// A date typed with a year below 1000 reads back as the day typed, never as another.
TEST(EditMaskRules, AYearBelowAThousandReadsBackAsTyped) {
    const rt::EditMask mask("[date]");
    // Year 26 is the telling case: shown without its zeros it could be taken for 2026. Year 1000
    // is the first that fills four places without padding.
    for (const QDate d : {QDate(758, 1, 14), QDate(26, 12, 14), QDate(1000, 3, 1)}) {
        const QString shown = mask.text(rt::Value(d));
        // Text the mask itself produced must pass through normalize unchanged, or a date would
        // shift merely by being shown and read again.
        EXPECT_EQ(mask.normalize(shown), shown) << shown.toStdString();
        EXPECT_EQ(mask.value(shown).toDate(), d) << shown.toStdString();
    }
    EXPECT_EQ(mask.text(rt::Value(QDate(758, 1, 14))), "01/14/0758");
}
