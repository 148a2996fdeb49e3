#pragma once

#include <QString>

// Creates the room_rate_tb rows (null rates) for every room, rate type, occupancy type
// and season: the whole table afresh for 0, else the rows of that one room.
void f_populate_rate_table(qint64 ll_number);
// Adds the rows that a newly saved rate type, occupancy type or season needs;
// `ls_parameter_type` names its column ("rate_type", "occupancy_type", "season_name").
void f_add_rate_category(const QString& ls_parameter_type, const QString& ls_parameter_name);
