#include "utilities/w_searchname.h"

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
    {.kind = rt::ControlKind::StaticText, .name = "st_4", .x = 146, .y = 708, .width = 1307,
     .height = 84, .text = "Search on Last Name for Guests", .font = kArial10,
     .backColor = rt::RGB(243, 254, 184), .border = rt::Border::Box, .enabled = false},
    caption("Locator", 562, 380, 494, 108),
    banner(251, 68, 1102, 276),
    button("cb_cancel", "Cancel", 809, 868, 366, 30),
    button("cb_search", "Search", 425, 868, 370, 20),
    {.kind = rt::ControlKind::SingleLineEdit, .name = "sle_name", .x = 146, .y = 620,
     .width = 1307, .height = 84, .font = kArial10, .textColor = kBlue, .backColor = kWhite,
     .border = rt::Border::Lowered, .tabOrder = 10},
    prompt("st_3", "Enter full or part Name to be searched for:", 146, 532, 1307, 84),
    buttonFrame(393, 836),
};

} // namespace

void w_searchname::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {5, 4, 1627, 1252});
    rt::setBackColor(this, search_look::kBackground);
    bindButtons();
}

void w_searchname::open() {
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_3", "st_4"})
        f_resize_static_text(control(st));
    f_resize_rectangle(control("r_rectangle"));
    f_resize_command_button(control("cb_search"));
    f_resize_command_button(control("cb_cancel"));
    f_resize_single_line_edit(control("sle_name"));
    f_center_window(*this);
}

void w_searchname::cb_cancel_clicked() {
    if (auto* parm = rt::message.object<gstr_searchname>())
        istr_searchname = *parm;
    focusList(istr_searchname.datawindow);
    rt::close(this);
}

void w_searchname::cb_search_clicked() {
    if (auto* parm = rt::message.object<gstr_searchname>())
        istr_searchname = *parm;
    rt::DataWindow* target = istr_searchname.datawindow;
    QWidget* sle_name = control("sle_name");
    if (!target || target->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows available for search"));
        focusList(target);
        rt::close(this);
        return;
    }
    const QString typed = rt::text(sle_name);
    if (typed.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Name field is blank"));
        sle_name->setFocus();
        return;
    }
    // The typed name is compared as a value: a quote in it is just a character.
    const QString column = istr_searchname.namefield;
    const long row = f_search_name_row(
        target->rowcount(), [target, &column](long r) { return target->getitem(r, column); },
        typed);
    if (row < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Name is not on file"));
        rt::setText(sle_name, QString());
        sle_name->setFocus();
        return;
    }
    showFoundRow(target, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_searchname);
