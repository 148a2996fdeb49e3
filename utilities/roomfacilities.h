#pragma once

#include <QString>

// The facilities the room search asks for: phone and TV "Y" or "N", bath "Bath",
// "Shower", "Both" or "None", beds "Single", "Double", "Queen" or "King".
struct RoomFacilities {
    QString phone = QStringLiteral("Y");
    QString tv = QStringLiteral("Y");
    QString bath = QStringLiteral("Bath");
    QString beds = QStringLiteral("Single");

    // Whether the room's rooms_tb row has every facility asked for: equal phone, TV
    // and bath texts, and at least one bed of the size. A room without a row, or whose
    // read fails, never matches; a null value fails its criterion.
    bool matches(long roomNumber) const;
};
