#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

class QLineEdit;
class QWidget;
struct gstr_searchname;

namespace rt {
class DataWindow;
class Window;
struct ControlDef;
} // namespace rt

// What the report windows share, worked on a report window's controls by their names
// (dw_datawindow, em_date, st_message, st_company, cb_display): opening over a disabled
// caller and closing back to it, the period field read, checked, written back and
// stepped, the key table, the row kept and chosen, the detail pop-up, the name search,
// the "no rows" notice, and Print, Export, Help and Exit. The window keeps its own
// state (month, year, kept row) as its members; the kit holds references to them, and
// each window declares in a Setup how it differs.
class ReportKit {
public:
    // A key of a report's key handler. The keys are tested in their table's order and
    // the first one held down acts.
    struct Key {
        int key;
        const char* button; // pressed; nullptr: a step
        int step;           // -1 back, 1 on
        bool period;        // a step of the period, else of the kept row
    };

    // How the period field shows a month and a year.
    enum class PeriodText {
        Digits,     // the month's digits, then the year's: "02026", "122026"
        PaddedYear, // the same with the year in four places, so a blank year reads back
        Slashed,    // "mm/yyyy"
    };

    // What a period step starts from when the period is a whole year (month 0) or all
    // years (year 0).
    enum class StepFrom {
        HeldYear, // a whole year steps to the December before or its January; year 0 stays
        Today,    // this month, this year
    };

    struct Setup {
        const char* name; // the class name put into gs_current_window
        PeriodText periodText = PeriodText::Digits;
        // Year 0 asks for all years; month and year are then read together.
        bool allYears = false;
        StepFrom stepFrom = StepFrom::HeldYear;
        // The row-change handler waits while gb_skipevent is set (a row f_highlight
        // puts is not the operator's); else it follows every change of the current row.
        bool skipWhileHighlighting = true;
        // A row change writes the period back and gives em_date the keyboard.
        bool rowChangeRestoresPeriod = true;
        // Up from a kept row past the end of a shorter list takes the last row, not the
        // one before it.
        bool upFromPastEndTakesLast = false;
    };

    struct State {
        int& month;
        int& year;
        long& rownum;
    };

    // Names of the controls a window scales, in order.
    struct ResizeNames {
        std::initializer_list<const char*> st, rt, cb, pb, em;
    };

    ReportKit(rt::Window& window, const Setup& setup, State state);

    // The key table of a report with a letter for each button: Enter and D display, P,
    // E, H, S (with `search`) and X press their buttons, Esc exits, Left and Right step
    // the period, Up and Down the row.
    static std::span<const Key> buttonKeys(bool search);

    // What choosing a row does (its values taken, then highlighted); by default the row
    // is highlighted only.
    void onChoose(std::function<void(long)> choose) { choose_ = std::move(choose); }
    // What an Up or Down step does with the row it reaches; by default it is chosen.
    void onRowStep(std::function<void(long)> step) { rowStep_ = std::move(step); }
    // A step of the period other than by month (a day, say).
    void onPeriodStep(std::function<void(int)> step) { periodStep_ = std::move(step); }
    // What writing the period back does, when the window's period field is not em_date.
    void onRestore(std::function<void()> restore) { restore_ = std::move(restore); }

    // Creates the window's controls, puts the `frames` behind them and the "no rows"
    // notice in front.
    void place(std::span<const rt::ControlDef> controls, std::initializer_list<const char*> frames);

    // Wires the handlers the window `w` has of the usual names: the list's clicked,
    // row-change and double-click handlers, and the clicked handlers of Display, Print,
    // Export, Help and Exit; a button the window has no handler for does the kit's own.
    // The key handler then takes `keys` and Esc first from the period field and the list.
    template <class W> void wire(W& w, std::initializer_list<int> keys);
    // Display's clicked handler, run only while the database can still be read
    // (rt::mayRead): a report that can no longer be read keeps what it shows, and the one
    // box of the access check says why, with no report built from nothing after it.
    void wireDisplay(std::function<void()> display);

    rt::DataWindow* dw() const;
    QWidget* control(const char* name) const;
    QString name() const { return QString::fromLatin1(setup_.name); }

    // Disables `caller` when it is open, names this window the current one, takes its
    // colour, shows the company and sets each text.
    void opening(const QString& caller,
                 std::initializer_list<std::pair<const char*, QString>> texts);
    // Enables `caller` again when it is open and names it the current window.
    void closing(const QString& caller);
    // Sets the whole current year, scales and centres the window and presses Display.
    void showCurrentYear(const std::function<void()>& resize);
    // Scales the window and its named controls with dw_datawindow.
    void resize(const ResizeNames& names);

    // em_date read into the period; a month over 12 or a year before 2000 (not 0, where
    // all years are allowed) is refused: the message is hidden, the box shown, the
    // period held written back, and false given.
    bool readPeriod();
    void writePeriod();
    // The period in em_date as "m/yyyy", as the detail pop-up leaves it.
    void writeSlashedPeriod();
    // The period written back and em_date given the keyboard.
    void restorePeriod();
    // A refusal of the period typed, shown in a "DATE ERROR" box.
    void refuse(const QString& text);

    // The month's name and year, or the year alone for a whole year.
    QString periodName() const;
    // Sets the data object and reads it with `args`; the hourglass shows while a whole
    // year or all years are read.
    template <class... A> long retrieve(const QString& object, bool hourglass, const A&... args);
    // Narrows the rows to the month held by the date in `column`.
    void filterMonth(const QString& column);
    // Shows `text` over the report, or hides the notice given an empty text.
    void notice(const QString& text);
    // After a display: the data object scaled with no row change followed, and the
    // window drawn again.
    void finishDisplay();
    // Highlights the first row whose date in `column` falls in this month, else row 1.
    void findMonthRow(const QString& column);

    // The key handler over `keys`.
    void key(std::span<const Key> keys);
    // A click on `row`; a row is chosen, and the period written back if `restore`.
    void clicked(long row, bool restore);
    // A click on a list that sorts by its headings, after the sort: `sorted` is what
    // the sort gave, 1 for a click on a row, which is then kept and highlighted. False
    // when that click fell on no row.
    bool keepClickedRow(int sorted);
    // The current row changed.
    void rowFocusChanged();
    // The reservation's detail pop-up, this window named current again afterwards.
    void showDetail(long reservationNumber);
    // The name search over `column`.
    void nameSearch(gstr_searchname& search, const QString& column);

    // While one lives, the period field keeps its selection: a field that had the keyboard
    // with its whole text selected as it began has it selected again as it ends, when the
    // field has the keyboard back, so that a month typed next replaces it. What a window does
    // around an export (the field disabled while it runs, the period written back after it)
    // drops the selection; the window gets the keyboard back with the field as it was.
    class PeriodSelectionKept {
    public:
        explicit PeriodSelectionKept(const ReportKit& kit);
        ~PeriodSelectionKept();
        PeriodSelectionKept(const PeriodSelectionKept&) = delete;
        PeriodSelectionKept& operator=(const PeriodSelectionKept&) = delete;

    private:
        QPointer<QLineEdit> field_; // null when it had no selection to keep
    };

    void print();
    // The rows exported to a file the operator names, then `after` (what the window does once
    // they are out: the period written back, the keyboard given back); the period field as it
    // was.
    void exportRows(const std::function<void()>& after = {});
    void help();
    void exit();

private:
    void choose(long row);
    long retrieveArgs(const QString& object, bool hourglass, const std::function<long()>& read);

    rt::Window& w_;
    Setup setup_;
    State s_;
    std::function<void(long)> choose_;
    std::function<void(long)> rowStep_;
    std::function<void(int)> periodStep_;
    std::function<void()> restore_;
};

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/window.h"

template <class... A>
long ReportKit::retrieve(const QString& object, bool hourglass, const A&... args) {
    return retrieveArgs(object, hourglass, [this, &args...] { return dw()->retrieve(args...); });
}

template <class W> void ReportKit::wire(W& w, std::initializer_list<int> keys) {
    rt::DataWindow* list = dw();
    if constexpr (requires { w.dw_datawindow_clicked(); })
        list->clicked = [&w](long, const QString&) {
            w.dw_datawindow_clicked();
        };
    else
        list->clicked = [&w](long row, const QString&) {
            w.dw_datawindow_clicked(row);
        };
    list->rowfocuschanged = [&w](long) {
        w.dw_datawindow_rowfocuschanged();
    };
    if constexpr (requires { w.dw_datawindow_doubleclicked(); })
        list->doubleclicked = [&w](long, const QString&) {
            w.dw_datawindow_doubleclicked();
        };
    const auto button = [&w](const char* name, std::function<void()> handler) {
        w.on(QString::fromLatin1(name), rt::Event::Clicked, std::move(handler));
    };
    wireDisplay([&w] { w.cb_display_clicked(); });
    if constexpr (requires { w.pb_print_clicked(); })
        button("pb_print", [&w] { w.pb_print_clicked(); });
    else
        button("pb_print", [this] { print(); });
    if constexpr (requires { w.pb_export_clicked(); })
        button("pb_export", [&w] { w.pb_export_clicked(); });
    else
        button("pb_export", [this] { exportRows(); });
    if constexpr (requires { w.pb_help_clicked(); })
        button("pb_help", [&w] { w.pb_help_clicked(); });
    else
        button("pb_help", [this] { help(); });
    button("pb_close", [this] { exit(); });
    w.takeKeys(rt::ControlKind::EditMask, keys);
    w.takeKeys(rt::ControlKind::DataWindow, keys);
    // Esc reaches the key table from wherever the keyboard is, as Exit's letter does.
    w.takeKeys(rt::ControlKind::EditMask, {rt::KeyEscape});
    w.takeKeys(rt::ControlKind::DataWindow, {rt::KeyEscape});
}
