/*
 * Checks how a card number is reduced to a mask, which numbers may be entered, and when a mask may
 * stand in place of a number. Two tables drive the parameterised tests: one for a number on its
 * own, one for a number set against the mask already stored in its row. Null is tested apart,
 * because QString's comparison treats null and empty as equal.
 */
#include "functions/card_number.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* name;
    QString number;
    QString masked;
    bool valid;
};

// Validity goes by the digits' value, not by their count: 100 passes, while 99 and 000099 fail
// although the latter has six digits. The mask drops everything but digits before it takes the
// last four, so 12ab34 gives 1234.
const MaskCase maskCases[] = {
    {"SixteenDigits", "4111111111111111", "**** 1111", true},
    {"InGroups", "4111 1111-1111 1234", "**** 1234", true},
    // A stored number saves again unchanged; typed in, a mask is no card number.
    {"AlreadyMasked", "**** 1234", "**** 1234", false},
    {"Hundred", "100", "**** 100", true},
    {"NinetyNine", "99", "**** 99", false},
    {"LeadingZeros", "000099", "**** 0099", false},
    {"Letters", "12ab34", "**** 1234", false},
    {"Empty", "", "", false},
    // Far beyond any 32-bit number, still a card number.
    {"LongerThanALong", "12345678901234567890", "**** 7890", true},
};

class CardNumber : public testing::TestWithParam<MaskCase> {};

} // namespace

TEST_P(CardNumber, KeepsTheLastFourDigitsOnly) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(f_mask_card_number(c.number), c.masked);
    // Masking a mask must change nothing, otherwise saving a row twice would alter its number.
    EXPECT_EQ(f_mask_card_number(f_mask_card_number(c.number)), c.masked);
    EXPECT_EQ(f_card_number_valid(c.number), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CardNumber, testing::ValuesIn(maskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardNumberNull, ANullNumberStaysNull) {
    EXPECT_TRUE(f_mask_card_number(QString()).isNull());
}

namespace {

struct StoredCase {
    const char* name;
    QString number;
    QString stored; // null: a row never stored
    bool allowed;
};

// A mask is accepted only if it equals the stored one, blanks around it aside. Full digits are
// accepted whatever mask is stored, and a mask mixed with further digits is refused.
const StoredCase storedCases[] = {
    {"OwnMask", "**** 1234", "**** 1234", true},
    {"OwnMaskWithBlanks", " **** 1234 ", "**** 1234", true},
    {"AnotherMask", "**** 9999", "**** 1234", false},
    {"MaskOnANewRow", "**** 5", QString(), false},
    {"MaskWithoutTheBlank", "****5", QString(), false},
    {"PartlyMasked", "4111 **** 1234", QString(), false},
    {"NewDigitsOnAStoredRow", "4111111111111234", "**** 9999", true},
};

class CardMask : public testing::TestWithParam<StoredCase> {};

} // namespace

TEST_P(CardMask, OnlyTheStoredRowsOwnMaskStands) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(f_card_mask_allowed(c.number, c.stored), c.allowed);
    // With the stored value given, the validity check must agree with the mask rule in every row
    // of the table.
    EXPECT_EQ(f_card_number_valid(c.number, c.stored), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Masks, CardMask, testing::ValuesIn(storedCases),
                         [](const auto& info) { return std::string(info.param.name); });
