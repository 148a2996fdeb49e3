#pragma once

#include <QString>

// The save options chosen in the save-options dialog, kept by the reservation window
// for its calculations.
struct gstr_save_specs {
    // "RoomRental", "RoomCharge", "NoDiscount", or empty when none was chosen.
    QString discount;
    bool discamount = false;
    bool agentrate = false;
    bool newagent = false;
    bool sourceparty = false;
    bool destinparty = false;
};
