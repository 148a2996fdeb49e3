#pragma once

namespace rt {
class DataWindow;
}

// The month-and-year search's parameter; the month and year are the opener's own and
// the dialog does not use them.
struct gstr_search_monthyear {
    rt::DataWindow* datawindow = nullptr;
    short month = 0;
    short year = 0;
};
