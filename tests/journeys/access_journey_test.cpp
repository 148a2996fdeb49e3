#include "security/f_password.h"
#include "tests/journeys/journey.h"

namespace {

class AccessJourney : public Journey {};

// A clerk of the lowest level logs on by typing and is refused the set-up; the frame
// stays usable and no set-up window opens.
TEST_F(AccessJourney, ALowLevelUserIsRefusedTheSetUp) {
    ASSERT_EQ(sqlca.execute("INSERT INTO user_tb (user_name, user_id, password, access_code) "
                            "VALUES ('Night Clerk', 'night', ?, 3)",
                            {f_hash_password("owl")}),
              0);
    ASSERT_EQ(sqlca.execute("DELETE FROM access_tb"), 0);
    for (auto [window, level] : {std::pair{"Setup", 1}, {"Reservations", 3}})
        ASSERT_EQ(sqlca.execute("INSERT INTO access_tb (window_name, access_code) VALUES (?, ?)",
                                {window, level}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    startAndLogOn("night", "owl");
    clearGreeting();
    messages.expect("ACCESS");
    ASSERT_TRUE(click(frame(), "pb_setup"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "You are not authorized to enter this area");
    EXPECT_FALSE(rt::isOpen("w_setup"));
    // The frame still answers: the reservations, allowed at this level, open.
    ASSERT_TRUE(click(frame(), "pb_reservations"));
    EXPECT_TRUE(rt::isOpen("w_reservations"));
}

} // namespace
