#include "functions/card_number.h"

#include "hotel_test.h"

namespace {

TEST(CardNumber, KeepsTheLastFourDigitsAndMasksAMaskedNumberUnchanged) {
    const std::pair<const char*, const char*> cases[] = {
        {"4111 1111 1111 1234", "**** 1234"},
        {"4111-1111-1111-1234", "**** 1234"},
        {"  5500005555554321 ", "**** 4321"},
        {"**** 1234", "**** 1234"},
        {"12", "**** 12"},
        {"no digits", ""},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) {
        const QString masked = f_mask_card_number(QString::fromLatin1(typed));
        EXPECT_EQ(masked, QString::fromLatin1(kept)) << typed;
        EXPECT_EQ(f_mask_card_number(masked), masked) << typed;
    }
}

} // namespace
