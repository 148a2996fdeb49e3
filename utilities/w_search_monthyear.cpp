#include "utilities/w_search_monthyear.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/search_rules.h"
#include "utilities/searchdialog_look.h"
#include "utilities/w_search_date.h"

namespace {

using namespace search_look;

const QString kBookingSource = QStringLiteral("w_booking_source");

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::EditMask, .name = "em_date", .x = 983, .y = 588, .width = 398,
     .height = 104, .font = kArial12, .textColor = kBlue, .border = rt::Border::Lowered,
     .tabOrder = 30, .align = rt::Align::Center, .mask = "##/####"},
    caption("Locator", 562, 380, 494, 108),
    banner(251, 68, 1102, 276),
    button("cb_cancel", "Cancel", 818, 824, 366, 20),
    button("cb_search", "Search", 434, 824, 370, 10),
    prompt("st_3", "", 224, 536, 745, 208),
    buttonFrame(398, 796),
};

} // namespace

void w_search_monthyear::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {9, 4, 1627, 1256});
    rt::setBackColor(this, kBackground);
    bindButtons();
}

void w_search_monthyear::enableOpener(bool on) {
    if (gs_current_window != kBookingSource)
        return;
    if (rt::Window* opener = rt::WindowRegistry::instance(kBookingSource))
        opener->setEnabled(on);
}

void w_search_monthyear::open() {
    if (auto* parm = rt::message.object<gstr_search_monthyear>())
        istr_search_monthyear = *parm;
    id_datawindow = istr_search_monthyear.datawindow;
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3"})
        f_resize_static_text(control(st));
    f_resize_rectangle(control("r_rectangle"));
    f_resize_command_button(control("cb_search"));
    f_resize_command_button(control("cb_cancel"));
    f_resize_editmask(control("em_date"));
    f_center_window(*this);

    if (!id_datawindow || id_datawindow->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
        focusList(id_datawindow);
        rt::close(this);
        return;
    }
    enableOpener(false);
    rt::setText(control("st_3"),
                QStringLiteral("Enter the Date\nto be searched for\nin format - mm/yyyy"));
    rt::setText(control("em_date"), QStringLiteral("00"));
    control("em_date")->setFocus();
}

int w_search_monthyear::close() {
    enableOpener(true);
    focusList(id_datawindow);
    return 0;
}

void w_search_monthyear::cb_cancel_clicked() {
    rt::close(this);
}

void w_search_monthyear::cb_search_clicked() {
    QWidget* em_date = control("em_date");
    const QString text = f_search_date_text(em_date);
    if (text.isEmpty()) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Date field is blank"));
        rt::setText(em_date, QStringLiteral("00"));
        em_date->setFocus();
        return;
    }
    const int month = f_search_date_piece(text.left(2));
    const int year = f_search_date_piece(text.right(4));
    // Only the booking-source report's lists have a known date column.
    const int column = gs_current_window == kBookingSource ? 1 : 0;
    rt::DataWindow* list = id_datawindow;
    const long row = f_search_month_year_row(
        list ? list->rowcount() : 0,
        [list, column](long r) { return column > 0 ? list->getitem(r, column) : rt::Value(); },
        month, year);
    if (row < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"),
                       gs_current_window == kBookingSource
                           ? QStringLiteral("No Rows found for this Reservation Date")
                           : QStringLiteral("No Rows found for this Date"));
        focusList(list);
        rt::close(this);
        return;
    }
    showFoundRow(list, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_search_monthyear);
