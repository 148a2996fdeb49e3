/*
 * Runs one set of handlers for three editable name lists, with kLists supplying each list's
 * control names, table, column and message words. A Save checks the list's rows, writes them,
 * carries renamed values into room_rate_tb and commits once, so the names and the rate rows that
 * use them change together. A Delete takes a value's rate rows with it in the same transaction.
 * ib_add is shared by the three lists: while it is set, one new row is waiting and a second Add is
 * refused.
 */
#include "controls/w_rate_parameters.h"

#include "ancestor/help_program.h"
#include "controls/pending_rows.h"
#include "controls/setup_windows.h"
#include "display/control_builders.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/rate_table.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

#include <QLabel>

using namespace SetupWindows;

namespace {

using rt::ControlKind;

// What tells the three lists apart.
struct ListDef {
    const char* dw;
    const char* add;
    const char* del;
    const char* update;
    // These two go into SQL, and the column name serves twice: in the list's own table and in
    // room_rate_tb, so both tables must call it the same.
    const char* table;
    const char* column;
    const char* missingTitle; // "RATE TYPE ERROR"
    const char* words;        // "Rate Type": the messages' opening words
    const char* asked;        // the delete question's opening words
    const char* askedAbout;   // what the delete question says goes with it
};

// Indexed directly by List, so the entries must keep the enum's order: kLists[1] has to be the
// occupancy list because OccupancyType is 1.
constexpr ListDef kLists[] = {
    {"dw_rate_type", "cb_rate_add", "cb_rate_delete", "cb_rate_update", "rate_type_tb", "rate_type",
     "RATE TYPE ERROR", "Rate Type", "Rate Type", "Rate Type"},
    {"dw_occupancy_type", "cb_occupancy_add", "cb_occupancy_delete", "cb_occupancy_update",
     "occupancy_tb", "occupancy_type", "OCCUPANCY TYPE ERROR", "Occupancy Type", "Occupancy type",
     "Occupancy Type"},
    {"dw_season_name", "cb_season_add", "cb_season_delete", "cb_season_update", "season_tb",
     "season_name", "SEASON NAME ERROR", "Season Name", "Season Name", "Season Name"},
};

constexpr w_rate_parameters::List kAll[] = {
    w_rate_parameters::RateType, w_rate_parameters::OccupancyType, w_rate_parameters::SeasonName};

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// All nine list buttons share y 1724 and height 132, so they end at 1856, inside the frames r_1 to
// r_3, which run from 1696 to 1884.
constexpr rt::ControlDef button(const char* name, const char* text, int x, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1724,
            .width = width,
            .height = 132,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

constexpr rt::ControlDef list(const char* name, const char* dataobject, int x, int width, int tab) {
    return ctl::dataWindow(name, x, 304, width, 952, tab, dataobject);
}

constexpr long kBlue = rt::RGB(0, 0, 255);

// Handlers find these controls by name, so a renamed entry must be renamed in kLists, create() and
// open() as well, wherever it is used there.
const rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 238,
     .y = 1960,
     .width = 832,
     .height = 80,
     .tabOrder = 60,
     .className = "uo_color_select"},
    notice("st_2", 2395, 1904, 1097, 208, kArial10Bold, rt::DefaultColor),
    notice("st_season_name_banner", 2487, 1280, 1019, 376),
    notice("st_occupancy_type_banner", 1312, 1280, 1015, 376),
    notice("st_rate_type_banner", 137, 1280, 1010, 376),
    button("cb_season_update", "Save", 3141, 325, 120),
    button("cb_season_delete", "Delete", 2834, 293, 110),
    button("cb_season_add", "Add", 2546, 270, 100),
    button("cb_occupancy_add", "Add", 1371, 270, 130),
    button("cb_occupancy_delete", "Delete", 1655, 293, 140),
    button("cb_occupancy_update", "Save", 1961, 325, 150),
    list("dw_season_name", "d_season_name", 2487, 1019, 20),
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1134,
     .y = 52,
     .width = 1312,
     .height = 92,
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    list("dw_rate_type", "d_rate_type", 137, 1010, 30),
    button("cb_rate_update", "Save", 782, 325, 90),
    button("cb_rate_delete", "Delete", 475, 293, 80),
    button("cb_rate_add", "Add", 192, 270, 70),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 864,
     .y = 172,
     .width = 1906,
     .height = 96,
     .text = "Maintain and Update Room Rate Parameter Tables",
     .font = kArial12Bold,
     .enabled = false,
     .align = rt::Align::Center},
    list("dw_occupancy_type", "d_occupancy_type", 1312, 1015, 10),
    {.kind = ControlKind::CommandButton,
     .name = "cb_close",
     .x = 1851,
     .y = 1948,
     .width = 274,
     .height = 132,
     .text = "Exit",
     .font = kArial12Bold,
     .tabOrder = 50},
    {.kind = ControlKind::CommandButton,
     .name = "cb_help",
     .x = 1550,
     .y = 1948,
     .width = 288,
     .height = 132,
     .text = "Help",
     .font = kArial12Bold,
     .tabOrder = 40},
    ctl::frame("r_rectangle", 1513, 1920, 649, 188, rt::RGB(255, 0, 0)),
    ctl::frame("r_1", 155, 1696, 987, 188, kBlue),
    ctl::frame("r_2", 1335, 1696, 987, 188, kBlue),
    ctl::frame("r_3", 2514, 1696, 987, 188, kBlue),
};

} // namespace

w_rate_parameters::w_rate_parameters() {
    setWindowTitle(QStringLiteral("Room Rate Parameters"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    rt::setBackColor(this, kLightBlue);
    rt::setUnitGeometry(this, {0, 0, 3680, 2412});
}

rt::DataWindow* w_rate_parameters::dw(List l) const {
    return control<rt::DataWindow>(q(kLists[l].dw));
}

// Connects the same click, Add, Save and Delete handlers for each list. The lambdas capture l by
// value, as the loop variable is gone when an event arrives.
void w_rate_parameters::create() {
    createControls(kControls);
    for (List l : kAll) {
        const ListDef& d = kLists[l];
        dw(l)->clicked = [this, l](long row, const QString&) {
            list_clicked(l, row);
        };
        on(q(d.add), rt::Event::Clicked, [this, l] { add_clicked(l); });
        on(q(d.update), rt::Event::Clicked, [this, l] { update_clicked(l); });
        on(q(d.del), rt::Event::Clicked, [this, l] { delete_clicked(l); });
    }
    dw(RateType)->rowfocuschanged = [this](long) {
        dw_rate_type_rowfocuschanged();
    };
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

// Disables w_setup for as long as this window is open; close() enables it again. The rows are read
// last, after the resizing and centring.
void w_rate_parameters::open() {
    gs_current_window = QStringLiteral("w_rate_parameters");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control("st_rate_type_banner"),
                QStringLiteral("  EXAMPLES:\n  Bed and Breakfast\n  Corporate Rate\n  Dinner, Bed "
                               "and Breakfast\n  Weekend Rate"));
    rt::setText(control("st_occupancy_type_banner"),
                QStringLiteral("  EXAMPLES:\n  Family\n  Shared\n  Single"));
    rt::setText(control("st_season_name_banner"),
                QStringLiteral("  EXAMPLES:\n  High Season\n  Holiday Season\n  Off Season"));
    rt::setText(control("st_2"),
                QStringLiteral("Each line in the Room Rate window uses a combination of the three "
                               "Rate Parameters entered in this window."));
    enableWindow(QStringLiteral("w_setup"), false);
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1", "st_2", "st_rate_type_banner",
                           "st_occupancy_type_banner", "st_season_name_banner"})
        f_resize_static_text(control(st));
    for (const char* r : {"r_1", "r_2", "r_3", "r_rectangle"})
        f_resize_rectangle(control(r));
    for (List l : kAll)
        for (const char* cb : {kLists[l].add, kLists[l].del, kLists[l].update})
            f_resize_command_button(control(cb));
    for (const char* cb : {"cb_help", "cb_close"})
        f_resize_command_button(control(cb));
    for (List l : kAll)
        f_resize_datawindow(dw(l));
    // The flag is global and outlives this call, so it is raised just around the resizing of the
    // data objects and must be lowered again afterwards.
    gb_skipevent = true;
    for (List l : kAll)
        f_resize_dataobject(dw(l));
    gb_skipevent = false;
    f_center_window(*this);
    // Each list shows its stored values, whatever the others hold.
    for (List l : kAll) {
        dw(l)->settransobject(sqlca);
        dw(l)->retrieve();
    }
}

int w_rate_parameters::close() {
    enableWindow(QStringLiteral("w_setup"), true);
    return 0;
}

// Row 0 in selectrow means every row, so the loop clears all three lists before one row is marked.
// A click outside the rows arrives with a row below 1 and just clears the marks.
void w_rate_parameters::list_clicked(List l, long row) {
    for (List other : kAll)
        dw(other)->selectrow(0, false);
    if (row > 0)
        f_highlight(*dw(l), row, 1);
}

// Marks the row that has just gained the focus, without clearing the other two lists as a click
// does. getrow() gives 0 for an empty list, which is skipped.
void w_rate_parameters::dw_rate_type_rowfocuschanged() {
    const long row = dw(RateType)->getrow();
    if (row > 0)
        f_highlight(*dw(RateType), row, 1);
}

// Appends an empty row and keeps the other lists' buttons off while it waits to be saved or
// deleted. With ib_add already set, nothing is inserted and the focus just returns to the list.
void w_rate_parameters::add_clicked(List l) {
    rt::DataWindow* list = dw(l);
    if (ib_add) {
        rt::MessageBox(QStringLiteral("ADD"),
                       QStringLiteral("Please Update this Row first, before adding another Row."));
        list->setFocus();
        return;
    }
    for (List other : kAll)
        dw(other)->selectrow(0, false);
    const long row = list->insertrow(0);
    list->scrolltorow(row);
    list->setFocus();
    list->setcolumn(1);
    ib_add = true;
    // Leaves the three buttons of list l enabled and disables the other six, so a new season name,
    // say, is dealt with before another list is saved.
    for (List other : kAll)
        for (const char* cb : {kLists[other].add, kLists[other].del, kLists[other].update})
            control(cb)->setEnabled(other == l);
}

void w_rate_parameters::enableAll() {
    for (List l : kAll)
        for (const char* cb : {kLists[l].add, kLists[l].del, kLists[l].update})
            control(cb)->setEnabled(true);
}

// Works in three stages: check the rows that PendingRows::toCheck names, write the list and the
// renamed rate rows, then commit. A failed check returns before the database is written, and a
// failed write or commit is rolled back as a whole.
void w_rate_parameters::update_clicked(List l) {
    const ListDef& d = kLists[l];
    rt::DataWindow* list = dw(l);
    if (list->rowcount() < 1)
        return;
    const long current = list->getrow();
    // Text still in the edit field reaches its row here; without this call the checks below would
    // read the old value.
    list->accepttext();
    auto refuse = [list](long row, const QString& title, const QString& text) {
        rt::MessageBox(title, text);
        PendingRows::showRow(*list, row, 1);
    };
    const std::vector<long> checked = PendingRows::toCheck(*list);
    // The pairs are gathered while the old names can still be read from the list, and are applied
    // after the list itself is written.
    struct Rename {
        rt::Value from, to;
    };
    std::vector<Rename> renames;
    for (long row : checked) {
        const QString value = list->getitemstring(row, 1);
        if (value.isEmpty()) {
            refuse(row, q(d.missingTitle),
                   q(d.words) + QStringLiteral(" is required. \nUpdate was not done."));
            return;
        }
        const bool renamed = PendingRows::renamed(*list, row, 1);
        // Only a new or renamed value is looked up in the table; an unchanged one is there
        // already, as this very row.
        if ((PendingRows::isNew(*list, row) || renamed) &&
            PendingRows::taken(*list, row, 1, q(d.table), q(d.column))) {
            refuse(row, QStringLiteral("INPUT ERROR"),
                   q(d.words) + QStringLiteral(" '") + value +
                       QStringLiteral("' already exists in Table.\nUpdate was not done."));
            return;
        }
        // A change of capitals alone is carried too, so that the rate rows spell the name
        // as the list does.
        if (PendingRows::respelled(*list, row, 1))
            renames.push_back({PendingRows::retrieved(*list, row, 1), list->getitem(row, 1)});
    }
    const QString value = list->getitemstring(current, 1);
    list->settransobject(sqlca);
    // The change flags stay until the rate rows have followed.
    bool written = list->rt::DataStore::update(true, false) == 1;
    // A renamed value keeps its rate rows and their rates.
    for (const Rename& r : renames)
        written = written && f_rename_rate_rows(q(d.column), r.from, r.to);
    // The commit is tried only if the list and each renamed value went through. The error text is
    // copied before the rollback, which clears it.
    if (written && sqlca.commit() != 0) {
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("Update was not successful\n\n") + text);
        list->setcolumn(1);
        list->setFocus();
        return;
    }
    if (!written) {
        const QString text = sqlca.SQLErrText;
        sqlca.rollback();
        if (f_reread_changed(*list))
            return;
        rt::MessageBox(QStringLiteral("UPDATE"),
                       f_refused_save_text(q(d.words) + QStringLiteral(" '") + value +
                                               QStringLiteral("' already exists. \nUpdate was "
                                                              "not successful"),
                                           text));
        list->setcolumn(1);
        list->setFocus();
        return;
    }
    // Cleared only after the commit: had a step failed, the flags would still mark the same rows
    // as changed, so that a later Save could write them again.
    list->resetupdate();
    for (long row : checked)
        f_add_rate_category(q(d.column), list->getitemstring(row, 1));
    f_highlight(*list, current, 1);
    // ib_add is cleared only here and after a completed Delete; the earlier returns leave it set,
    // so a new row that failed a check still counts as waiting.
    ib_add = false;
    enableAll();
}

// Deletes the current row and, for a stored value, its rows in room_rate_tb, in one transaction.
// The question comes up only when rate rows use the value, and any answer but Yes (1) returns
// before a row is removed.
void w_rate_parameters::delete_clicked(List l) {
    const ListDef& d = kLists[l];
    rt::DataWindow* list = dw(l);
    const long row = list->getrow();
    if (row < 1)
        return;
    // Rate rows carry a stored value as it was retrieved; a row never stored has none,
    // whatever name was typed in it.
    const rt::Value value = PendingRows::storedKey(*list, row, 1);
    enableAll();
    if (PendingRows::countOf(QStringLiteral("room_rate_tb"), q(d.column), value) > 0 &&
        rt::MessageBox(QStringLiteral("DELETE"),
                       q(d.asked) + QStringLiteral(" '") + value.toString() +
                           QStringLiteral("' is referenced by a Room Rate entry. If you delete "
                                          "it, all Room Rate Table entries for this ") +
                           q(d.askedAbout) +
                           QStringLiteral(" will also be deleted.\n\nDo you wish to proceed?"),
                       rt::Question, rt::YesNo) != 1) {
        list->setFocus();
        return;
    }
    list->deleterow(row);
    list->settransobject(sqlca);
    // The value and its rate rows go together or not at all. Only the removal is written:
    // the list's other changes wait for its Save, which checks them and follows them in
    // the rate rows.
    const bool removed = list->updatedeleted() == 1;
    // Two flags, because the failure path needs to know how far it got: if the list's row goes but
    // the rate rows are refused, removed is true and deleted is false.
    bool deleted = removed;
    if (deleted && !value.isNull()) {
        // A column name cannot be a bound parameter, so it comes from kLists: for the occupancy
        // list the text reads DELETE FROM room_rate_tb WHERE occupancy_type = ?. The value itself
        // is bound.
        sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb WHERE %1 = ?").arg(q(d.column)),
                      {value});
        deleted = sqlca.SQLCode == 0;
    }
    if (!deleted || sqlca.commit() != 0) {
        f_delete_refused(*list, QStringLiteral("Delete Failed."), removed);
        list->setFocus();
        return;
    }
    ib_add = false;
    list->setFocus();
}

void w_rate_parameters::cb_help_clicked() {
    f_run_help();
    dw(RateType)->setFocus();
}

RT_REGISTER_WINDOW(w_rate_parameters);
