#pragma once

#include "runtime/ui/controldef.h"

#include <vector>

// The controls of the guest list (`guestList`) or of the booking source report, in
// declaration order: the same controls in both, laid further left in the booking source
// report, which has the double-click hint instead of Search and its frame.
std::vector<rt::ControlDef> f_period_report_controls(bool guestList);
