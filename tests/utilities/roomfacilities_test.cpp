/*
 * Checks which rooms RoomFacilities::matches() accepts when phone, TV, bath and bed type are all
 * asked for together. SetUp fills rooms_tb with six rooms, 101 to 106, chosen so that near misses
 * differ in one or two facilities. The parameterized test tries every room number from 101 to 107
 * against one wish and compares the list of hits; the other tests cover a missing row and a null
 * text.
 */
#include "globals/globals.h"
#include "tests/support/harness.h"
#include "utilities/roomfacilities.h"

namespace {

class RoomFacilitiesTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        struct Room {
            int number;
            const char* phone;
            const char* tv;
            const char* bath;
            // The bed counts are rt::Value and not int so that room 106 can have a null count of
            // single beds.
            rt::Value single, dbl, queen, king;
        };
        const Room rooms[] = {
            {101, "Y", "Y", "Bath", 1, 0, 0, 0},   {102, "Y", "Y", "Both", 0, 1, 0, 0},
            {103, "N", "Y", "Shower", 2, 1, 1, 0}, {104, "Y", "N", "None", 0, 0, 0, 1},
            {105, "Y", "Y", "Bath", 0, 2, 0, 0},   {106, "Y", "Y", "Bath", rt::Value(), 0, 1, 0},
        };
        for (const Room& r : rooms)
            ASSERT_EQ(sqlca.execute(
                          "INSERT INTO rooms_tb (room_number, location, phone, tv, bath_or_shower, "
                          "number_of_single_beds, number_of_double_beds, "
                          "number_of_queensize_beds, number_of_kingsize_beds, status) VALUES "
                          "(?, 'Main', ?, ?, ?, ?, ?, ?, ?, 'Free')",
                          {r.number, r.phone, r.tv, r.bath, r.single, r.dbl, r.queen, r.king}),
                      0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

// One wish and the full list of rooms that meet it, in ascending order, so a room too many fails
// the test just as a missing one does.
struct AmenityCase {
    const char* name;
    RoomFacilities wanted;
    std::vector<long> matching; // of rooms 101..107 (107 has no row)
};

class Amenities : public RoomFacilitiesTest, public ::testing::WithParamInterface<AmenityCase> {};

TEST_P(Amenities, RoomsWithEveryFacility) {
    std::vector<long> found;
    for (long room = 101; room <= 107; ++room)
        if (GetParam().wanted.matches(room))
            found.push_back(room);
    EXPECT_EQ(found, GetParam().matching);
}

RoomFacilities want(const char* phone, const char* tv, const char* bath, const char* beds) {
    return {phone, tv, bath, beds};
}

// A default RoomFacilities asks for phone, TV, Bath and a single bed, which leaves 101: room 105
// has no single bed and the count in 106 is null. The null does no harm when another bed is asked
// for, so the Queen wish finds 106. Bed counts need not be 1, as 105 with two doubles shows, and
// further bed types do not matter, as 103 shows.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Amenities,
    ::testing::Values(AmenityCase{"painted_ticks", RoomFacilities{}, {101}},
                      AmenityCase{"bath_is_not_both", want("Y", "Y", "Both", "Single"), {}},
                      AmenityCase{"both_is_not_bath", want("Y", "Y", "Both", "Double"), {102}},
                      AmenityCase{
                          "double_whatever_other_beds", want("Y", "Y", "Bath", "Double"), {105}},
                      AmenityCase{"no_phone", want("N", "Y", "Shower", "Queen"), {103}},
                      AmenityCase{"no_tv_king", want("Y", "N", "None", "King"), {104}},
                      AmenityCase{"null_bed_count_fails", want("Y", "Y", "Bath", "Queen"), {106}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomFacilitiesTest, ARoomWithoutARowNeverMatchesEvenAfterAMatch) {
    const RoomFacilities wanted;
    EXPECT_TRUE(wanted.matches(101));
    // The match on 101 just before must leave nothing behind that a lookup without a row could
    // take for its own result.
    EXPECT_FALSE(wanted.matches(107));
    EXPECT_TRUE(wanted.matches(101));
    EXPECT_FALSE(wanted.matches(0));
}

TEST_F(RoomFacilitiesTest, NullTextFailsItsCriterion) {
    ASSERT_EQ(sqlca.execute("UPDATE rooms_tb SET phone = NULL WHERE room_number = 101"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Room 101 met this same default wish until its phone became null.
    EXPECT_FALSE(RoomFacilities{}.matches(101));
}

} // namespace
