/*
 * Checks rt::Decimal: exact arithmetic, rounding, text in both directions, reading back doubles,
 * null, and the limits of its mantissa and scale. Expected values are written as text and read by
 * D, so the parser is part of nearly all the tests. Equality goes by value and ignores trailing
 * zeros, which is why tests that care about the number of places compare toString or scale
 * instead.
 */
#include "runtime/decimal.h"

#include <gtest/gtest.h>
#include <stdexcept>

using rt::Decimal;

namespace {
// Bad text gives a null Decimal and no failure here, so a mistyped number in a table would show up
// only in the comparison.
Decimal D(const char* s) {
    return Decimal::fromString(QString::fromLatin1(s));
}
// Integer powers keep the values exact, which std::pow does not promise; the largest exponent used
// here is 15.
long long pow10i(int k) {
    long long p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}
} // namespace

struct ArithCase {
    const char* name;
    const char* a;
    char op;
    const char* b;
    const char* expected;
};

class DecimalArith : public ::testing::TestWithParam<ArithCase> {};

// The right-hand text is compared by value, so "-2.5" would match a result of -2.50 as well.
TEST_P(DecimalArith, ComputesExactly) {
    const auto& c = GetParam();
    Decimal a = D(c.a), b = D(c.b), r;
    switch (c.op) {
    case '+':
        r = a + b;
        break;
    case '-':
        r = a - b;
        break;
    case '*':
        r = a * b;
        break;
    case '/':
        r = a / b;
        break;
    }
    EXPECT_EQ(r, D(c.expected)) << r.toString().toStdString();
}

// A product keeps all the places of both factors: 123.45 * 0.075 has 2 + 3 = 5 places and gives
// 9.25875. A quotient that does not end is cut to a fixed length, as 1 / 3 with its twelve places
// shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArith,
    ::testing::Values(ArithCase{"TenthPlusTwoTenths", "0.10", '+', "0.20", "0.30"},
                      ArithCase{"NegativeSum", "-5.25", '+', "2.10", "-3.15"},
                      ArithCase{"ThirteenDigits", "9999999999999.99", '-', "0.99", "9999999999999"},
                      ArithCase{"RateTimesNights", "89.95", '*', "7", "629.65"},
                      ArithCase{"TaxPercent", "123.45", '*', "0.075", "9.25875"},
                      ArithCase{"BigTimesUnitCost", "1234567890123.45", '*', "1.2345",
                                "1524074060357.399025"},
                      ArithCase{"OneThird", "1", '/', "3", "0.333333333333"},
                      ArithCase{"NegativeDivision", "-10", '/', "4", "-2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// One value with its two results, since rounding and truncating differ just where digits are
// dropped.
struct RoundCase {
    const char* name;
    const char* value;
    int places;
    const char* rounded;
    const char* truncated;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

// A half goes away from zero on both sides, so -2.5 gives -3, while truncating goes towards zero
// and gives -2. Asking for more places than the value has leaves it equal, as with 7.1.
TEST_P(DecimalRound, HalfAwayFromZero) {
    const auto& c = GetParam();
    EXPECT_EQ(D(c.value).round(c.places), D(c.rounded));
    EXPECT_EQ(D(c.value).truncate(c.places), D(c.truncated));
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalRound,
                         ::testing::Values(RoundCase{"HalfCentUp", "0.005", 2, "0.01", "0.00"},
                                           RoundCase{"HalfCentNegative", "-0.005", 2, "-0.01",
                                                     "0.00"},
                                           RoundCase{"BelowHalf", "2.344999", 2, "2.34", "2.34"},
                                           RoundCase{"ToWhole", "2.5", 0, "3", "2"},
                                           RoundCase{"NegativeToWhole", "-2.5", 0, "-3", "-2"},
                                           RoundCase{"UnitCost", "1.23456", 4, "1.2346", "1.2345"},
                                           RoundCase{"AlreadyShort", "7.1", 2, "7.1", "7.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decimal, ParsesAndPrints) {
    // Thousands separators are skipped, and the trailing zero survives because the scale is taken
    // from the text.
    EXPECT_EQ(D("1,234,567.50").toString(), "1234567.50");
    EXPECT_EQ(D("-.5").toString(), "-0.5");
    EXPECT_EQ(D("+3").toString(), "3");
    // Text that is only partly a number is null as a whole; the leading 12 is not used.
    EXPECT_TRUE(D("12a").isNull());
    EXPECT_TRUE(D("").isNull());
    EXPECT_TRUE(D("1.2.3").isNull());
    // The first argument sets the number of places and the second turns on the grouping by
    // thousands.
    EXPECT_EQ(D("1234567.5").toString(2, true), "1,234,567.50");
    EXPECT_EQ(D("-1234.5").toString(2, true), "-1,234.50");
    EXPECT_EQ(D("0.1").toString(2), "0.10");
}

TEST(Decimal, ReadsBackStoredDoubles) {
    // 0.1 + 0.2 is slightly more than 0.3 as a double; asking for two places removes the excess.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2, 2).toString(), "0.30");
    EXPECT_EQ(Decimal::fromDouble(1234567890123.45, 2).toString(), "1234567890123.45");
    EXPECT_EQ(Decimal::fromDouble(-19.999999999, 2).toString(), "-20.00");
    EXPECT_EQ(Decimal::fromDouble(0.12345, 4).toString(), "0.1235");
    // The double nearest to 1.005 lies just below it, so rounding its exact binary value would
    // give 1.00. The expected 1.01 needs the short decimal form to be rounded.
    EXPECT_EQ(Decimal::fromDouble(1.005, 2).toString(), "1.01");
    EXPECT_EQ(Decimal::fromDouble(-12.5, 0).toString(), "-13");
    // The sign of a negative zero must not be printed.
    EXPECT_EQ(Decimal::fromDouble(-0.0, 2).toString(), "0.00");
    EXPECT_EQ(Decimal::fromDouble(999999.995, 2).toString(), "1000000.00");
    // Every amount of cents up to 10,000.00, as SQLite hands it back, reads back exactly.
    for (int cents = -1000000; cents <= 1000000; cents += 7) {
        // The step of 7 shares no factor with 100, so the loop meets each ending from .00 to .99.
        const Decimal d = Decimal::fromDouble(cents / 100.0, 2);
        ASSERT_EQ(d, Decimal::fromMantissa(cents, 2)) << cents;
        // The scale stays 2 for whole amounts too, so 5.00 does not shrink to 5.
        ASSERT_EQ(d.scale(), 2) << cents;
    }
}

TEST(Decimal, NullPropagatesAndOrders) {
    Decimal n = Decimal::null();
    EXPECT_TRUE((n + Decimal(1)).isNull());
    EXPECT_TRUE((Decimal(1) * n).isNull());
    // Null sorts below numbers, negative ones included, and equals itself, so it can be used in
    // sorting.
    EXPECT_LT(n, Decimal(-1000));
    EXPECT_EQ(n, Decimal::null());
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_GT(D("0.001"), Decimal(0));
}

TEST(Decimal, FailsLoudlyInsteadOfWrapping) {
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    // 35 nines fit, but their product needs 70 digits and must throw.
    Decimal huge = D("99999999999999999999999999999999999");
    EXPECT_THROW(huge * huge, std::overflow_error);
}

// A typed number with more digits than a mantissa holds is no number, as a text is.
TEST(Decimal, ATextOfMoreDigitsThanAMantissaHoldsIsNoNumber) {
    const QString digits39 = QString(39, u'3');
    EXPECT_FALSE(Decimal::parse(digits39).has_value());
    EXPECT_FALSE(Decimal::parse(QStringLiteral("-") + digits39 + QStringLiteral(".5")));
    // Places past the finest scale are dropped, not counted.
    EXPECT_EQ(Decimal::parse(QStringLiteral("0.") + digits39)->scale(), Decimal::MaxScale);
    // fromString reports by a null value what parse reports by an empty optional.
    EXPECT_TRUE(Decimal::fromString(digits39).isNull());
    // The largest mantissa is still read.
    EXPECT_EQ(Decimal::parse(QString(38, u'3'))->toString(), QString(38, u'3'));
}

TEST(Decimal, ReadsBackValuesJustUnderAPowerOfTen) {
    for (int k = 1; k <= 13; ++k) {
        for (int sign : {1, -1}) {
            // For k = 1 this is 9.99 and for k = 13 it is 9999999999999.99. One unit below a power
            // of ten, a digit count taken from a rounded logarithm comes out one too high. The
            // longest values have 15 digits, which a double still carries there and back.
            const Decimal cents = Decimal::fromMantissa(sign * (pow10i(k + 2) - 1), 2);
            EXPECT_EQ(Decimal::fromDouble(cents.toDouble(), 2).toString(), cents.toString());
        }
    }
    for (int k = 1; k <= 11; ++k) {
        const Decimal fine = Decimal::fromMantissa(pow10i(k + 4) - 1, 4);
        EXPECT_EQ(Decimal::fromDouble(fine.toDouble(), 4).toString(), fine.toString());
    }
    // A number this large comes back without the two places asked for.
    EXPECT_EQ(Decimal::fromDouble(1e20, 2).toString(), "100000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-0.000123456, 6).toString(), "-0.000123");
}

TEST(Decimal, PlacesBeyondTheFinestScaleAreClamped) {
    const Decimal d = D("-12.5");
    // Too many places are no error: the text gets as many as the finest scale allows.
    EXPECT_EQ(d.toString(39), "-12.500000000000000000");
    EXPECT_EQ(d.toString(1000), "-12.500000000000000000");
    EXPECT_EQ(d.withScale(60).scale(), Decimal::MaxScale);
    EXPECT_EQ(d.round(45), d);
}

// Numbers too large to bring to one scale (a payment stored as 1e36) still compare,
// whole part first, then fraction: sorting or testing one never ends the program.
TEST(Decimal, NumbersTooLargeForOneScaleStillCompare) {
    // Bringing this number to the scale of fine would take more than 50 digits, so a comparison
    // that first made the scales equal would overflow.
    const Decimal huge = Decimal::fromDouble(1e36, 2);
    const Decimal fine = D("0.000000000000000001");
    EXPECT_GT(huge, fine);
    EXPECT_LT(-huge, fine);
    EXPECT_LT(-huge, -fine);
    // The whole parts are equal here, so only the fraction tells the two apart.
    EXPECT_NE(huge, huge + D("0.01"));
    EXPECT_LT(huge, huge + D("0.01"));
    EXPECT_GT(huge, D("999999999999999999.999999999999999999"));
}
