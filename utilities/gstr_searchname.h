#pragma once

#include <QString>

namespace rt {
class DataWindow;
}

// The name search's parameter: the list to search and the column whose names it compares.
struct gstr_searchname {
    rt::DataWindow* datawindow = nullptr;
    QString namefield;
};
