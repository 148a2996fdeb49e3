#pragma once

#include "runtime/ui/window.h"

// The guest reports hub over the disabled reservation window: Guest List, Room Status
// and Booking Source, and by their letter keys the income report, the income statements
// and the taxes report (each behind the financial reports' access check, Room Status
// behind the housekeeping list's). Each of the first three disables the hub while open.
class w_guest_reports : public rt::Window {
    Q_OBJECT
public:
    w_guest_reports();

    void create() override;
    void open() override;
    int close() override;
    void activate() override;
    void key(int key, int keyflags) override;

    void wf_resize_controls();

    void pb_guest_list_clicked();
    void pb_room_status_clicked();
    void pb_booking_source_clicked();
    void cb_help_clicked();
    void cb_close_clicked();

    static const char* const kBanner;
};
