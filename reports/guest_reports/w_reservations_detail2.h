#pragma once

#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// One reservation's whole record, read-only, over the report that asked for it: opened
// by class name with the reservation number as the number parameter. Nothing in it can
// be changed; OK or a double-click anywhere on the form closes it. It leaves
// gs_current_window at its own name: its opener names itself again when it resumes.
class w_reservations_detail2 : public rt::Window {
    Q_OBJECT
public:
    w_reservations_detail2();

    void create() override;
    void open() override;

    void wf_resize();
    rt::DataWindow* dw_datawindow() const;

    long il_reservation_number = 0;
};
