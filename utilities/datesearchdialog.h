#pragma once

#include "utilities/searchdialog.h"

// The date searches: a date box under the prompt, opened on a report's list. The
// opening refuses an empty list, keeps the opener disabled while open, and every
// closing enables it again and gives the list the focus. A blank box is refused; any
// other search closes the dialog, with a message when no row matched.
class DateSearchDialog : public SearchDialog {
public:
    // mask: "##/##" or "##/####"; prompt: the text of st_3.
    DateSearchDialog(const char* mask, int fieldX, int fieldWidth, int promptX, QString prompt);

    void create() override;
    void open() override;
    int close() override;

protected:
    // Takes the opening parameter; the list to search.
    virtual rt::DataWindow* readParameter() = 0;
    virtual void enableOpener(bool on) = 0;
    // The row the typed text finds, 0 for none.
    virtual long findRow(const QString& text) = 0;
    virtual QString notFoundText() const = 0;

    void cb_search_clicked() override;
    void cb_cancel_clicked() override;

    // Where the dialog is painted before it is centred.
    int paintedX_ = 5;

private:
    std::vector<rt::ControlDef> controls_;
    QString prompt_;
    rt::DataWindow* list_ = nullptr;
};

// The text of a date box as the searches read it: empty when no digit was typed (the
// mask's separators alone).
QString f_search_date_text(const QWidget* em_date);
