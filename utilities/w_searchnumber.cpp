/*
 * Looks up a typed number in one column of the caller's list and shows the matching row. The
 * structure in the message object supplies the list and the column name, and both button handlers
 * refresh istr_searchnumber from it first. The entry is turned into a decimal before the list is
 * searched, so bad input never reaches the comparison.
 */
#include "utilities/w_searchnumber.h"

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
    entry("sle_number", 608, 620, 407),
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
    scaleSearchDialog({"st_1", "st_2", "st_3"}, "sle_number");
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
    // This test has to stay ahead of the search, which calls rowcount() and getitem() through
    // target.
    if (refuseEmptyList(target)) {
        rt::close(this);
        return;
    }
    // The whole entry must be a number; it is compared as one, never as expression text.
    const rt::Decimal number = f_search_number_entry(rt::text(control("sle_number")));
    // The test is for null and not for zero. One message covers both a blank entry and one that is
    // no number.
    if (number.isNull()) {
        refuseEntry("sle_number", QStringLiteral("Number is not valid or is blank"), true);
        return;
    }
    const QString column = istr_searchnumber.numberfield;
    // The lambda reads one cell by column name, so the search function needs only a row count and
    // a way to get values.
    const long row = f_search_number_row(
        target->rowcount(), [target, &column](long r) { return target->getitem(r, column); },
        number);
    if (row < 1) {
        refuseEntry("sle_number", QStringLiteral("Number is not on file"), true);
        return;
    }
    showFoundRow(target, row);
    rt::close(this);
}

RT_REGISTER_WINDOW(w_searchnumber);
