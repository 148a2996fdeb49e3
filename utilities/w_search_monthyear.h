#pragma once

#include "utilities/datesearchdialog.h"
#include "utilities/gstr_search_monthyear.h"

// Finds the first row of the booking-source report whose reservation date lies in a
// typed month of a typed year.
class w_search_monthyear : public DateSearchDialog {
public:
    w_search_monthyear();

    gstr_search_monthyear istr_search_monthyear;
    rt::DataWindow* id_datawindow = nullptr;

protected:
    rt::DataWindow* readParameter() override;
    void enableOpener(bool on) override;
    long findRow(const QString& text) override;
    QString notFoundText() const override;
};
