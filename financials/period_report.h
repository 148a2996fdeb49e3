#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace rt {
class DataWindow;
class Window;
} // namespace rt

// What the financial hub's month-or-year reports share: their opening on the whole
// current year, the check of the period typed in em_date, the row kept and highlighted,
// the keys and the closing. The report keeps its state (ii_month, ii_year, il_rownum,
// il_reservation_number) as its own public members; this works on them by reference and
// on the report's controls by name (dw_datawindow, em_date, st_message, st_keys,
// st_company).
class PeriodReport {
public:
    // A key of the report's key handler, in the order tested: the first held down acts.
    struct Key {
        int key;
        const char* button; // pressed; empty: a step of the month (month) or of the row
        int step;
        bool month;
    };
    struct State {
        int& month;
        int& year;
        long& rownum;
        long& reservationNumber;
    };

    // Whether the row-change handler waits while gb_skipevent is set (the income report)
    // or follows every change of the current row, also those f_highlight makes (taxes).
    enum class RowChanges { SkipWhileHighlighting, FollowAll };

    PeriodReport(rt::Window& window, State state, int reservationColumn,
                 std::function<void()> resize,
                 RowChanges rowChanges = RowChanges::SkipWhileHighlighting);

    // Disables the financial hub when it is open, takes the window's colour, shows the
    // company, the keys and `note`, then displays the whole current year.
    void opening(const QString& noteControl, const QString& note);
    // Enables the financial hub again when it is open.
    void closing();

    // Reads em_date into the period; a month over 12 or a year before 2000 is shown,
    // em_date rewritten with the period held and false returned.
    bool readPeriod();
    // Shows `text` over the report.
    void showMessage(const QString& text);
    // After a retrieval: the zoom, the drawing, the row (the first row, or that of this
    // month) and the period written back.
    void finishDisplay(bool firstRow = false);
    void writePeriod();

    void key(std::span<const Key> keys);
    void rowFocusChanged();
    void clicked();
    void doubleClicked();
    void findRow();

    rt::DataWindow* dw() const;
    QWidget* em_date() const;
    QWidget* st_message() const;

private:
    void chooseRow(long row);

    rt::Window& w_;
    State s_;
    int reservationColumn_;
    std::function<void()> resize_;
    RowChanges rowChanges_;
};
