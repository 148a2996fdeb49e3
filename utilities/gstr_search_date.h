#pragma once

#include <QString>

namespace rt {
class DataWindow;
class Window;
} // namespace rt

// The day-and-month search's parameter: the report window that opens it (disabled while
// the dialog is open), its list and the number of the list's date column.
struct gstr_search_date {
    rt::Window* caller = nullptr;
    rt::DataWindow* datawindow = nullptr;
    int column = 0;

    // The parameter of a report window of the system: the check-out report searches
    // its column 1, the income report its column 4, the stock-used report its column 3.
    static gstr_search_date forCaller(rt::Window* caller, rt::DataWindow* datawindow);
};
