#pragma once

#include "runtime/value.h"

#include <QString>

// Creates the room_rate_tb rows (null rates) for every room, rate type, occupancy type
// and season: the whole table afresh for 0, else the rows of that one room.
void f_populate_rate_table(qint64 ll_number);
// Adds the rows that a newly saved rate type, occupancy type or season needs;
// `ls_parameter_type` names its column ("rate_type", "occupancy_type", "season_name").
void f_add_rate_category(const QString& ls_parameter_type, const QString& ls_parameter_name);
// Adds the rate rows (null rates) that room `ll_number` lacks, inside the caller's unit
// of work: nothing is deleted or committed. True when every insert succeeded.
bool f_add_missing_room_rates(qint64 ll_number);
// Carries the rate rows of a renamed room number or rate parameter value over to the new
// value, inside the caller's unit of work. `ls_column` names the rate table's column
// ("room_number", "rate_type", "occupancy_type", "season_name"). True when written.
bool f_rename_rate_rows(const QString& ls_column, const rt::Value& old_value,
                        const rt::Value& new_value);
// Whether the values of `column` of `table` follow a rename made in another window
// (f_rename_rate_rows): a row stored under one may be renamed, not only deleted.
bool f_renamed_elsewhere(const QString& table, const QString& column);
