#pragma once

#include "runtime/decimal.h"
#include "runtime/ui/userobject.h"

#include <QString>

// The list page's button bar: Calendar, Add, Delete, Help and Exit. Add and Delete work
// on the reservation window; the bar also looks up the agent of the reservation in hand
// for a copied new reservation.
class uo_bartab_1 : public rt::UserObject {
public:
    uo_bartab_1(rt::Window* window, QWidget* parent);

    void create() override;
    void constructor() override;

    void pb_close_clicked();
    void pb_help_clicked();
    void pb_calendar_clicked();

    // The agent of the reservation window's reservation, looked up in agents_tb: its name
    // and commission percentage, or "" and 0 when there is none.
    void uof_get_agent();

    QString is_agent_name;
    rt::Decimal id_commission_rate{0};
};
