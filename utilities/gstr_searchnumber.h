#pragma once

#include <QString>

namespace rt {
class DataWindow;
}

// The number search's parameter: the list to search and its numeric column.
struct gstr_searchnumber {
    rt::DataWindow* datawindow = nullptr;
    QString numberfield;
};
