#include "utilities/w_search_date.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/search_rules.h"
#include "utilities/searchdialog_look.h"

namespace {

using namespace search_look;

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::EditMask, .name = "em_date", .x = 987, .y = 588, .width = 375,
     .height = 104, .font = kArial12, .textColor = kBlue, .border = rt::Border::Lowered,
     .tabOrder = 30, .align = rt::Align::Center, .mask = "##/##"},
    caption("Locator", 562, 380, 494, 108),
    banner(251, 68, 1102, 276),
    button("cb_cancel", "Cancel", 818, 824, 366, 20),
    button("cb_search", "Search", 434, 824, 370, 10),
    prompt("st_3", "", 229, 536, 745, 208),
    buttonFrame(398, 796),
};

} // namespace

gstr_search_date gstr_search_date::forCaller(rt::Window* caller, rt::DataWindow* datawindow) {
    gstr_search_date s{caller, datawindow, 0};
    const QString name = caller ? caller->className() : QString();
    if (name == u"w_checkout")
        s.column = 1;
    else if (name == u"w_income")
        s.column = 4;
    else if (name == u"w_inventory_used_report")
        s.column = 3;
    return s;
}

QString f_search_date_text(const QWidget* em_date) {
    const QString text = rt::text(em_date).trimmed();
    for (QChar c : text)
        if (c.isDigit())
            return text;
    return QString();
}

void w_search_date::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {5, 4, 1627, 1256});
    rt::setBackColor(this, kBackground);
    bindButtons();
}

void w_search_date::open() {
    if (auto* parm = rt::message.object<gstr_search_date>())
        istr_search_date = *parm;
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3"})
        f_resize_static_text(control(st));
    f_resize_rectangle(control("r_rectangle"));
    f_resize_command_button(control("cb_search"));
    f_resize_command_button(control("cb_cancel"));
    f_resize_editmask(control("em_date"));
    f_center_window(*this);

    rt::DataWindow* list = istr_search_date.datawindow;
    if (!list || list->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
        focusList(list);
        rt::close(this);
        return;
    }
    if (istr_search_date.caller)
        istr_search_date.caller->setEnabled(false);
    rt::setText(control("st_3"), QStringLiteral("Enter the Date\nto be searched for\nin format - mm/dd"));
    rt::setText(control("em_date"), QStringLiteral("00"));
    control("em_date")->setFocus();
}

int w_search_date::close() {
    if (istr_search_date.caller)
        istr_search_date.caller->setEnabled(true);
    focusList(istr_search_date.datawindow);
    return 0;
}

void w_search_date::cb_cancel_clicked() {
    rt::close(this);
}

void w_search_date::cb_search_clicked() {
    QWidget* em_date = control("em_date");
    const QString text = f_search_date_text(em_date);
    if (text.isEmpty()) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Date field is blank"));
        rt::setText(em_date, QStringLiteral("00"));
        em_date->setFocus();
        return;
    }
    const int month = f_search_date_piece(text.left(2));
    const int day = f_search_date_piece(text.right(2));
    rt::DataWindow* list = istr_search_date.datawindow;
    const int column = istr_search_date.column;
    const long row = f_search_day_month_row(
        list ? list->rowcount() : 0,
        [list, column](long r) { return column > 0 ? list->getitem(r, column) : rt::Value(); },
        month, day);
    if (row < 1) {
        const bool income =
            istr_search_date.caller && istr_search_date.caller->className() == u"w_income";
        rt::MessageBox(QStringLiteral("SEARCH"),
                       income ? QStringLiteral("No Rows found for this Departure Date")
                              : QStringLiteral("No Rows found for this Date"));
        focusList(list);
        rt::close(this);
        return;
    }
    showFoundRow(list, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_search_date);
