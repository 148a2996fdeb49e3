#pragma once

#include "display/hub_window.h"

// The guest reports hub over the disabled reservation window: Guest List, Room Status
// and Booking Source, and by their letter keys the income report, the income statements
// and the taxes report (each behind the financial reports' access check, Room Status
// behind the housekeeping list's). Each of the first three disables the hub while open.
class w_guest_reports : public HubWindow {
    Q_OBJECT
public:
    w_guest_reports();

    void create() override;
    int close() override;

    void pb_guest_list_clicked();
    void pb_room_status_clicked();
    void pb_booking_source_clicked();

    static const char* const kBanner;
};
