#include "utilities/w_searchnumber.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/search_rules.h"
#include "utilities/searchdialog_look.h"

namespace {

using namespace search_look;

constexpr rt::ControlDef kControls[] = {
    caption("Locator", 562, 380, 494, 108),
    banner(251, 68, 1102, 276),
    button("cb_cancel", "Cancel", 818, 788, 366, 30),
    button("cb_search", "Search", 434, 788, 370, 20),
    {.kind = rt::ControlKind::SingleLineEdit, .name = "sle_number", .x = 608, .y = 620,
     .width = 407, .height = 84, .font = kArial10, .textColor = kBlue, .backColor = kWhite,
     .border = rt::Border::Lowered, .tabOrder = 10},
    prompt("st_3", "Enter Number to be searched for:", 274, 528, 1088, 84),
    buttonFrame(398, 756),
};

} // namespace

void w_searchnumber::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {5, 4, 1627, 1136});
    rt::setBackColor(this, kBackground);
    bindButtons();
}

void w_searchnumber::open() {
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3"})
        f_resize_static_text(control(st));
    f_resize_rectangle(control("r_rectangle"));
    f_resize_command_button(control("cb_search"));
    f_resize_command_button(control("cb_cancel"));
    f_resize_single_line_edit(control("sle_number"));
    f_center_window(*this);
}

void w_searchnumber::cb_cancel_clicked() {
    if (auto* parm = rt::message.object<gstr_searchnumber>())
        istr_searchnumber = *parm;
    focusList(istr_searchnumber.datawindow);
    rt::close(this);
}

void w_searchnumber::cb_search_clicked() {
    if (auto* parm = rt::message.object<gstr_searchnumber>())
        istr_searchnumber = *parm;
    rt::DataWindow* target = istr_searchnumber.datawindow;
    QWidget* sle_number = control("sle_number");
    if (!target || target->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
        focusList(target);
        rt::close(this);
        return;
    }
    // The whole entry must be a number; it is compared as one, never as expression text.
    const rt::Decimal number = f_search_number_entry(rt::text(sle_number));
    if (number.isNull()) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Number is not valid or is blank"));
        rt::setText(sle_number, QString());
        sle_number->setFocus();
        return;
    }
    const QString column = istr_searchnumber.numberfield;
    const long row = f_search_number_row(
        target->rowcount(), [target, &column](long r) { return target->getitem(r, column); },
        number);
    if (row < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Number is not on file"));
        rt::setText(sle_number, QString());
        sle_number->setFocus();
        return;
    }
    showFoundRow(target, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_searchnumber);
