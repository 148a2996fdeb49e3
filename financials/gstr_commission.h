#pragma once

#include <QString>

// A booking agent's statement asked for: the agent as the report row spells it, a month
// from 1 to 12 and a year from 2000 on.
struct gstr_commission {
    QString agent_name;
    int month = 0;
    int year = 0;
};
