#pragma once

#include "runtime/ui/userobject.h"

class w_reservations;

// The detail page's button bar: Calendar, Select A Room, Save, Cancel, Help and Exit.
// It keeps no state: everything it acts on belongs to the reservation window it sits on.
class uo_bartab_2 : public rt::UserObject {
    Q_OBJECT
public:
    uo_bartab_2(rt::Window* window, QWidget* parent);

    void create() override;
    void constructor() override;

    void pb_cancel_clicked();
    void pb_close_clicked();
    void pb_help_clicked();
    void pb_calendar_clicked();
    // Copies the commission terms of the detail's booking agent into the detail.
    void uof_get_agent_commissions();

private:
    w_reservations* reservations() const;
};
