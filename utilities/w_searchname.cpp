/*
 * Looks up typed text in one column of the caller's list and shows the row where it is found. The
 * list and the column name arrive in a structure carried by the message object, and both button
 * handlers copy it into istr_searchname before they use it. An empty list ends the dialog, while a
 * blank or unmatched entry leaves it open for another try.
 */
#include "utilities/w_searchname.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/search_rules.h"
#include "utilities/searchdialog_look.h"

namespace {

using namespace search_look;

constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::StaticText,
     .name = "st_4",
     .x = 146,
     .y = 708,
     .width = 1307,
     .height = 84,
     .text = "Search on Last Name for Guests",
     .font = kArial10,
     .backColor = rt::RGB(243, 254, 184),
     .border = rt::Border::Box,
     .enabled = false},
    caption("Locator", 562, 380, 494, 108),
    banner(251, 68, 1102, 276),
    button("cb_cancel", "Cancel", 809, 868, 366, 30),
    button("cb_search", "Search", 425, 868, 370, 20),
    entry("sle_name", 146, 620, 1307),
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
    scaleSearchDialog({"st_1", "st_2", "st_3", "st_4"}, "sle_name");
}

void w_searchname::cb_cancel_clicked() {
    // With no such structure in the message, istr_searchname keeps the value it already had.
    if (auto* parm = rt::message.object<gstr_searchname>())
        istr_searchname = *parm;
    focusList(istr_searchname.datawindow);
    rt::close(this);
}

void w_searchname::cb_search_clicked() {
    if (auto* parm = rt::message.object<gstr_searchname>())
        istr_searchname = *parm;
    rt::DataWindow* target = istr_searchname.datawindow;
    if (refuseEmptyList(target)) {
        rt::close(this);
        return;
    }
    const QString typed = rt::text(control("sle_name"));
    // Trimming only decides whether the entry is blank: three spaces are refused, but " Smith"
    // goes on to the search with its leading space.
    if (typed.trimmed().isEmpty()) {
        refuseEntry("sle_name", QStringLiteral("Name field is blank"), false);
        return;
    }
    // The typed name is compared as a value: a quote in it is just a character.
    const QString column = istr_searchname.namefield;
    const long row = f_search_name_row(
        target->rowcount(), [target, &column](long r) { return target->getitem(r, column); },
        typed);
    // Rows count from 1, so a result below 1 means no match.
    if (row < 1) {
        refuseEntry("sle_name", QStringLiteral("Name is not on file"), true);
        return;
    }
    showFoundRow(target, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_searchname);
