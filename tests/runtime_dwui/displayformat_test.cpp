/*
 * Checks how DisplayFormat turns a value and a format into shown text, and how it takes colours
 * from a format or from a stored number. The text cases run from one table, and a failing case
 * prints its format.
 */
#include "runtime/dwui/displayformat.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

TEST(DisplayFormats, ValuesShowThroughTheirFormats) {
    const QDate d(2009, 5, 7);
    const struct {
        rt::Value value;
        const char* format;
        const char* shown;
    } cases[] = {
        {d, "[general]", "05/07/2009"},
        {d, "[date]", "05/07/2009"},
        {d, "mmm/d/yyyy", "May/7/2009"},
        {d, "dd-mmm-yyyy", "07-May-2009"},
        {QTime(14, 5), "[time]", "14:05:00"},
        {QTime(14, 5), "hh:mm", "14:05"},
        {rt::Decimal::fromString("1234.5"), "###,##0.00;[RED](###,##0.00)", "1,234.50"},
        {rt::Decimal::fromString("-12.5"), "###,##0.00;[RED](###,##0.00)", "(12.50)"},
        {rt::Decimal::fromString("12.5"), "[General]", "12.5"},
        {qint64(42), "[general]", "42"},
        {"Smith", "[general]", "Smith"},
        {rt::Value(), "###,##0.00", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::DisplayFormat::text(c.value, c.format), QString::fromUtf8(c.shown))
            << c.format;
    // The section after the semicolon serves negatives and carries [RED]; a positive value yields
    // no colour at all, not black.
    const QString money = "###,##0.00;[RED](###,##0.00)";
    EXPECT_EQ(rt::DisplayFormat::colour(rt::Decimal(-1), money), QColor(Qt::red));
    EXPECT_FALSE(rt::DisplayFormat::colour(rt::Decimal(1), money).has_value());
    EXPECT_EQ(rt::DisplayFormat::storedColour(255), QColor(255, 0, 0));
    EXPECT_EQ(rt::DisplayFormat::storedColour(16711680), QColor(0, 0, 255));
    // Red is the low byte: 27189758 is 0x19EE1FE, so FE, E1 and 9E give 254, 225 and 158, and the
    // bit above them is ignored.
    EXPECT_EQ(rt::DisplayFormat::storedColour(27189758), QColor(254, 225, 158));
    EXPECT_EQ(rt::DisplayFormat::storedColour(536870912).alpha(), 0);
}
