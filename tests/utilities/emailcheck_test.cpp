/*
 * Checks how the address and the subject of an e-mail are judged before use. Each takes one line
 * of text and gives an EmailCheck value, which keeps an empty entry apart from one that is not
 * valid.
 */
#include "tests/support/harness.h"
#include "utilities/emailcheck.h"

namespace {

struct AddressCase {
    const char* name;
    const char* address;
    EmailCheck result;
};

class AddressCheck : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressCheck, OneAddressOnOneLine) {
    EXPECT_EQ(f_email_check_address(QString::fromUtf8(GetParam().address)), GetParam().result);
}

// Blanks around an address are accepted, but blanks alone count as not valid, not as missing. A
// carriage return is refused even at the very end, where trimming white space would drop it, so
// line breaks must be looked for in the text as entered.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressCheck,
    ::testing::Values(
        AddressCase{"empty", "", EmailCheck::AddressMissing},
        AddressCase{"blanks_only", "   ", EmailCheck::AddressNotValid},
        AddressCase{"no_at", "guest.example.com", EmailCheck::AddressNotValid},
        AddressCase{"plain", "guest@example.com", EmailCheck::Ok},
        AddressCase{"blanks_around", " guest@example.com ", EmailCheck::Ok},
        AddressCase{"two_by_semicolon", "a@example.com;b@example.com", EmailCheck::AddressNotValid},
        AddressCase{"two_by_comma", "a@example.com, b@example.com", EmailCheck::AddressNotValid},
        AddressCase{"line_feed", "a@example.com\nBcc: c@example.com", EmailCheck::AddressNotValid},
        AddressCase{"carriage_return", "a@example.com\r", EmailCheck::AddressNotValid},
        AddressCase{"carriage_return_inside", "a@exa\rmple.com", EmailCheck::AddressNotValid},
        AddressCase{"blank_inside", "a b@example.com", EmailCheck::AddressNotValid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubjectCheck, OneLineOrAskedAboutWhenEmpty) {
    EXPECT_EQ(f_email_check_subject("Stay in June"), EmailCheck::Ok);
    EXPECT_EQ(f_email_check_subject(""), EmailCheck::SubjectEmpty);
    // In a mail header a line break would end the subject, and the rest would be read as a header
    // of its own, here a Bcc.
    EXPECT_EQ(f_email_check_subject("Hi\nBcc: x@example.com"), EmailCheck::SubjectNotValid);
    EXPECT_EQ(f_email_check_subject("Hi\r"), EmailCheck::SubjectNotValid);
}

} // namespace
