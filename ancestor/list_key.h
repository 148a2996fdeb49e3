#pragma once

#include "runtime/value.h"

#include <vector>

namespace rt {
class DataStore;
}

// The key of a list row that the detail panels retrieve by: the row's first `columns`
// columns, each read as a number and cut to a whole number (12.9 gives 12, -12.9 gives
// -12); a null value stays null.
std::vector<rt::Value> listKey(const rt::DataStore* list, long row, int columns);
