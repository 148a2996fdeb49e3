#pragma once

#include "utilities/datesearchdialog.h"
#include "utilities/gstr_search_date.h"

// Finds the first row of a report whose date falls on a typed day of a month, whatever
// the year. The report window, its list and the date column come in the parameter.
class w_search_date : public DateSearchDialog {
public:
    w_search_date();

    gstr_search_date istr_search_date;

protected:
    rt::DataWindow* readParameter() override;
    void enableOpener(bool on) override;
    long findRow(const QString& text) override;
    QString notFoundText() const override;
};
