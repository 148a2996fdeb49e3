/*
 * Decides whether a room fits the search by reading its row and counting the criteria it meets.
 */
#include "utilities/roomfacilities.h"

#include "globals/globals.h"

bool RoomFacilities::matches(long roomNumber) const {
    // Fresh host variables per room, so that a failed read cannot match on the values
    // of the room before.
    rt::Value phoneValue, tvValue, bathValue, single, dbl, queen, king;
    if (sqlca.selectInto(
            QStringLiteral("SELECT phone, tv, bath_or_shower, number_of_single_beds, "
                           "number_of_double_beds, number_of_queensize_beds, "
                           "number_of_kingsize_beds FROM rooms_tb WHERE room_number = ?"),
            {roomNumber}, {&phoneValue, &tvValue, &bathValue, &single, &dbl, &queen, &king}) != 0)
        return false;

    // An exact comparison: case and surrounding blanks count, so "y" does not meet "Y".
    auto sameText = [](const rt::Value& v, const QString& wanted) {
        return !v.isNull() && v.toString() == wanted;
    };
    auto some = [](const rt::Value& v) {
        return !v.isNull() && v.toLong() > 0;
    };

    // Each criterion met adds 1; a room that fails only on the bath scores 3 and is refused.
    int match = 0;
    match += sameText(phoneValue, phone);
    match += sameText(tvValue, tv);
    match += sameText(bathValue, bath);
    int bedmatch = 0;
    if (beds == u"Single" && some(single))
        ++bedmatch;
    if (beds == u"Double" && some(dbl))
        ++bedmatch;
    if (beds == u"Queen" && some(queen))
        ++bedmatch;
    if (beds == u"King" && some(king))
        ++bedmatch;
    // Beds count once however many there are; a beds text outside the four sizes adds nothing, so
    // no room matches.
    match += bedmatch > 0;
    return match == 4;
}
