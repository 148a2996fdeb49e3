#pragma once

#include "runtime/dwui/datawindow.h"

#include <QString>
#include <QtGlobal>

#include <span>

namespace rt {
class Decimal;
class Parm;
class Window;
} // namespace rt
struct gstr_searchnumber;

// The three panes that the rooms-available window and the room selection both show:
// the free rooms (`dw_list`), the rates of one of them (`dw_rates`) and its facilities
// (`dw_detail`), with the tall list that a double-click switches to and the two room
// searches. What each window does with a click or a row change is its own.
class RoomPanes {
public:
    // The heights (window units) and the controls of the two displays. The list counts
    // as tall when its height is above tallAbove times the screen factor.
    struct TallList {
        int normalHeight;
        int tallHeight;
        int tallAbove;
        std::span<const char* const> hiddenWhenTall;
        // A hint whose text follows the display; none when null.
        const char* hint = nullptr;
        const char* normalText = nullptr;
        const char* tallText = nullptr;
    };

    explicit RoomPanes(rt::Window& window) : window_(window) {}

    rt::DataWindow* list() const;
    rt::DataWindow* rates() const;
    rt::DataWindow* detail() const;

    // Binds the panes' clicks, row changes and double-clicks to the window's handlers
    // of the same names.
    template <class W> static void connect(W* w);

    // The room number of a list row, cut to a whole number; 0 when null.
    qint64 roomAt(long row) const;
    static qint64 roomOf(const rt::Decimal& number);

    // Scales both lists and their data objects, with row events held off meanwhile.
    void resizeLists() const;
    // Switches both lists between their normal and tall display; nothing while the
    // list is empty.
    void toggleTall(const TallList& layout) const;

    // The number search on the list's rooms, and the facilities search, each with the
    // given buttons off while its dialog is open.
    void roomSearch(gstr_searchnumber& parm, std::span<const char* const> buttonsOff) const;
    void facilitiesSearch(std::span<const char* const> buttonsOff) const;

private:
    void search(const QString& dialog, const rt::Parm& parm,
                std::span<const char* const> buttonsOff) const;

    rt::Window& window_;
};

template <class W> void RoomPanes::connect(W* w) {
    rt::DataWindow* list = w->dw_list();
    rt::DataWindow* rates = w->dw_rates();
    list->clicked = [w](long, const QString&) {
        w->dw_list_clicked();
    };
    list->rowfocuschanged = [w](long) {
        w->dw_list_rowfocuschanged();
    };
    list->doubleclicked = [w](long, const QString&) {
        w->toggleDisplay();
    };
    rates->clicked = [w](long, const QString&) {
        w->dw_rates_clicked();
    };
    rates->rowfocuschanged = [w](long) {
        w->dw_rates_rowfocuschanged();
    };
    rates->doubleclicked = [w](long, const QString&) {
        w->toggleDisplay();
    };
}
