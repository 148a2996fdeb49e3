/*
 * Does the work on the room list and rate panes that does not depend on which window shows them.
 * The panes are looked up by name in the window at each call, so the class holds nothing but the
 * window reference, and the window must have created its controls first. Window-specific heights,
 * hidden controls and buttons come in as arguments.
 */
#include "reports/rooms_available_panes.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "globals/globals.h"
#include "reports/rooms_available_dataobjects.h"
#include "runtime/decimal.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "utilities/gstr_searchnumber.h"

rt::DataWindow* RoomPanes::list() const {
    return window_.control<rt::DataWindow>(QStringLiteral("dw_list"));
}
rt::DataWindow* RoomPanes::rates() const {
    return window_.control<rt::DataWindow>(QStringLiteral("dw_rates"));
}
rt::DataWindow* RoomPanes::detail() const {
    return window_.control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

qint64 RoomPanes::roomOf(const rt::Decimal& number) {
    // The fraction is cut off, not rounded: 101.9 gives 101.
    return number.isNull() ? 0 : number.truncate(0).toLongLong();
}

qint64 RoomPanes::roomAt(long row) const {
    return roomOf(list()->getitemnumber(row, RoomsAvailableList::room_number));
}

void RoomPanes::resizeLists() const {
    // Resizing can raise row events, and the flag must be cleared again afterwards or they would
    // stay held off.
    gb_skipevent = true;
    f_resize_datawindow(list());
    f_resize_datawindow(rates());
    f_resize_dataobject(list());
    f_resize_dataobject(rates());
    gb_skipevent = false;
}

void RoomPanes::toggleTall(const TallList& layout) const {
    rt::DataWindow* rooms = list();
    if (rooms->rowcount() < 1)
        return;
    window_.setredraw(false);
    // The height on screen is already scaled, so the limit is scaled too: at a factor of 0.5, 1149
    // becomes 574.5.
    const bool tall = rt::Decimal(rt::unitGeometry(rooms).height) >
                      rt::Decimal(layout.tallAbove) * gd_resize_factor;
    const int height = f_scaled(tall ? layout.normalHeight : layout.tallHeight);
    for (rt::DataWindow* dw : {rooms, rates()}) {
        rt::UnitRect r = rt::unitGeometry(dw);
        r.height = height;
        rt::setUnitGeometry(dw, r);
    }
    // tall is the state before the switch, so leaving the tall display shows these controls and
    // entering it hides them.
    for (const char* name : layout.hiddenWhenTall)
        window_.control(QString::fromLatin1(name))->setVisible(tall);
    if (layout.hint)
        rt::setText(window_.control(QString::fromLatin1(layout.hint)),
                    QString::fromLatin1(tall ? layout.normalText : layout.tallText));
    window_.setredraw(true);
    // The new height may have moved the current row out of view.
    rooms->scrolltorow(rooms->getrow());
}

void RoomPanes::search(const QString& dialog, const rt::Parm& parm,
                       std::span<const char* const> buttonsOff) const {
    for (const char* b : buttonsOff)
        window_.control(QString::fromLatin1(b))->setEnabled(false);
    // The buttons are enabled again right after this call, which relies on it lasting until the
    // dialog closes.
    rt::openWithParm(dialog, parm, &window_);
    for (const char* b : buttonsOff)
        window_.control(QString::fromLatin1(b))->setEnabled(true);
}

void RoomPanes::roomSearch(gstr_searchnumber& parm, std::span<const char* const> buttonsOff) const {
    parm.datawindow = list();
    parm.numberfield = QStringLiteral("room_number");
    search(QStringLiteral("w_searchnumber"), rt::Parm::of(parm), buttonsOff);
}

void RoomPanes::facilitiesSearch(std::span<const char* const> buttonsOff) const {
    rt::DataWindow* rooms = list();
    search(QStringLiteral("w_searchrooms"), rt::Parm::of(rooms), buttonsOff);
}
