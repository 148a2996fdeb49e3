#pragma once

namespace rt {
class DataWindow;
}

// The parameter of the letter and statement print dialogs: the DataWindow to print and
// the reservation it shows.
struct gstr_print_parms {
    rt::DataWindow* datawindow = nullptr;
    long reservation_number = 0;
};
