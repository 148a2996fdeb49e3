/*
 * Pins the exact wording of the letterhead notices, the choice between Day and Days, and the
 * header height for a number of letterhead lines. The texts are compared whole, so their line
 * breaks and the blanks beside them count too.
 */
#include "tests/support/harness.h"
#include "utilities/printnotices.h"

namespace {

TEST(PrintNotices, ConfirmationLetterhead) {
    EXPECT_EQ(f_confirmation_letterhead_notice(3),
              "3  Blank lines will be inserted at\nthe top of the confirmation to print\non "
              "Company Letterhead paper");
    EXPECT_EQ(f_confirmation_letterhead_notice(0),
              "NO Blank lines will be inserted at\nthe top of the confirmation to print \non "
              "Company Letterhead paper");
    // A negative number of lines gives the same notice as zero.
    EXPECT_EQ(f_confirmation_letterhead_notice(-2), f_confirmation_letterhead_notice(0));
}

TEST(PrintNotices, StatementLetterhead) {
    EXPECT_EQ(f_statement_letterhead_notice(2),
              "2  Blank lines will be inserted at the \ntop of the statement to allow printing "
              "\non Company Letterhead paper");
    EXPECT_EQ(f_statement_letterhead_notice(0),
              "Blank lines for printing on Letterhead\npaper will NOT be inserted at the "
              "top\nof the Guest Statement");
}

TEST(PrintNotices, DayOrDays) {
    const QDate june1(2026, 6, 1);
    EXPECT_EQ(f_confirmation_days_text(june1, QDate(2026, 6, 2)), " 'Day' ");
    EXPECT_EQ(f_confirmation_days_text(june1, QDate(2026, 6, 4)), " 'Days' ");
    // A missing date, a departure before the arrival and a stay of no days all give the singular;
    // here only the three days from June 1 to June 4 give the plural.
    EXPECT_EQ(f_confirmation_days_text(june1, QDate()), " 'Day' ");
    EXPECT_EQ(f_confirmation_days_text(QDate(), QDate(2026, 6, 4)), " 'Day' ");
    EXPECT_EQ(f_confirmation_days_text(june1, QDate(2026, 5, 20)), " 'Day' ");
    EXPECT_EQ(f_confirmation_days_text(june1, june1), " 'Day' ");
}

TEST(PrintNotices, HeaderHeightPerLine) {
    EXPECT_EQ(f_letterhead_header_height(3), 300);
    EXPECT_EQ(f_letterhead_header_height(0), 0);
    // The height is 100 a line up to a ceiling: 400 lines would make 40000 but give 32700.
    EXPECT_EQ(f_letterhead_header_height(400), 32700);
}

} // namespace
