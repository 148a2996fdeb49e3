/*
 * Calls the three welcome helpers directly with values at their limits, so no window or database
 * is needed.
 */
#include "shell/f_welcome_user.h"
#include "tests/support/harness.h"

namespace {

TEST(Greeting, ByHourAtTheBounds) {
    // The first and last hour of each greeting, so a limit moved by one hour fails: 5 is still
    // night, 6 is already morning.
    const std::pair<int, const char*> table[] = {{0, "Good Night,"},      {5, "Good Night,"},
                                                 {6, "Good Morning,"},    {11, "Good Morning,"},
                                                 {12, "Good Afternoon,"}, {17, "Good Afternoon,"},
                                                 {18, "Good Evening,"},   {23, "Good Evening,"}};
    for (const auto& [hour, text] : table)
        EXPECT_EQ(f_welcome_greeting(hour), QString::fromLatin1(text)) << hour;
}

TEST(Greeting, UserNameLine) {
    EXPECT_EQ(f_welcome_username("maria"), "maria");
    EXPECT_EQ(f_welcome_username("User"), "and Welcome");
    EXPECT_EQ(f_welcome_username(QString()), "and Welcome");
    // A name of nothing but blanks counts as no name.
    EXPECT_EQ(f_welcome_username(QString(255, ' ')), "and Welcome");
    EXPECT_EQ(f_welcome_username("user"), "user"); // only Windows' placeholder, exactly
}

TEST(Greeting, TextSizeShrinksForLongNames) {
    // 25 characters still get 36; one more drops to 26.
    EXPECT_EQ(f_welcome_text_size(QString(25, 'a')), 36);
    EXPECT_EQ(f_welcome_text_size(QString(26, 'a')), 26);
}

} // namespace
