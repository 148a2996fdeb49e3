/*
 * Lets the user empty selected inventory tables and shows what will go before it is final. The
 * purge button collects the checked boxes and the date, runs the purge without committing it, and
 * puts the resulting counts into a question. Yes commits the work and No rolls it back. The order
 * of the tables is fixed by the steps of InventoryPurge, and the box names, flags and table names
 * here are indexed by the same step numbers. While the window is open, the inventory hub is
 * disabled.
 */
#include "inventory/w_inventory_purge.h"

#include "ancestor/purge_controls.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/backup_notice.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "inventory/inventory_purge.h"
#include "inventory/inventory_window_helpers.h"
#include "runtime/builtins.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

// The boxes in step order: uses, purchases, items, suppliers.
constexpr const char* kBoxes[InventoryPurge::kSteps] = {"cbx_used", "cbx_purchased", "cbx_items",
                                                        "cbx_suppliers"};

// Fixes the top and height shared by Help, Exit and Purge, so the three stay in one row with
// pb_check_all, which has the same 1868 and 144 written out.
rt::ControlDef button(const char* name, const char* text, int x, int w, int tab) {
    return ctl::button(name, text, x, 1868, w, 144, purge::kFont, tab);
}

// st_notice and st_company are empty here and get their text in open(), which also replaces the
// text of st_backup_notice.
const rt::ControlDef kControls[] = {
    purge::box("cbx_suppliers", "Suppliers Table", 334, 616),
    ctl::colourBar("uo_1", 475, 1564, 10),
    purge::label("st_2", "Data Table to be Cleared", 297, 940, 1202, 104, rt::Border::Raised),
    purge::label("st_1", "Control Tables to be Cleared", 297, 488, 1202, 104, rt::Border::Raised),
    purge::box("cbx_purchased", "Inventory Purchased Table", 334, 792),
    purge::box("cbx_items", "Inventory Items Table", 334, 704),
    purge::box("cbx_used", "Inventory Used Table", 338, 1072),
    purge::label("st_3", "Enter Purge Date", 1001, 1788, 567, 92, rt::Border::Raised,
                 {"Arial", 10, rt::Bold}),
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 1065,
     .y = 1916,
     .width = 439,
     .height = 100,
     .font = purge::kFont,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .align = rt::Align::Center,
     .mask = "[date]"},
    purge::label("st_delete_notice", "Delete Inventory Entries older than, and including:", 242,
                 1788, 754, 260, rt::Border::Raised),
    purge::notice(
        "st_remove_all",
        "Enter Today's Date and check all Tables if you wish to empty the Inventory Tables "
        "completely.",
        1673, 1516, 184, rt::RGB(252, 255, 225), rt::Border::ShadowBox),
    button("cb_help", "Help", 2784, 283, 50),
    purge::notice(
        "st_backup_notice",
        "The Database is a file called Lodvane.db and can be copied to another location as a "
        "backup before proceeding with the Purge.",
        1673, 1244, 256, rt::RGB(255, 255, 185), rt::Border::ShadowBox),
    purge::notice("st_notice", "", 1673, 484, 548, rt::RGB(217, 217, 255), rt::Border::ShadowBox),
    button("cb_close", "Exit", 3081, 261, 60),
    button("cb_purge", "Purge", 2487, 283, 40),
    purge::notice("st_warning", "WARNING!  Purging will REMOVE SELECTED DATA and is IRREVERSIBLE!",
                  1673, 1048, 180, rt::RGB(255, 0, 0), rt::Border::ShadowBox, purge::kWhite),
    ctl::button("pb_check_all", "Check All Tables", 1632, 1868, 763, 144, purge::kFont, 30,
                ControlKind::PictureButton),
    ctl::text("st_title", 1042, 208, 1513, 108, "Purge InventoryTables", purge::kFont,
              rt::WindowText, rt::RGB(236, 251, 249), rt::Border::Raised),
    ctl::text("st_company", 1042, 80, 1513, 112, "", purge::kFont, purge::kWhite,
              rt::RGB(0, 0, 196), rt::Border::Raised),
    purge::panel("r_5", 2455, 1840, 919, 204, rt::RGB(0, 0, 255), purge::kWhite),
    purge::panel("r_4", 1605, 1840, 823, 204, rt::RGB(255, 0, 0), purge::kWhite),
    purge::panel("r_3", 1001, 1888, 567, 160, rt::RGB(0, 0, 255), purge::kBoxBlue),
    purge::panel("r_1", 297, 596, 1202, 300, rt::RGB(0, 0, 255), purge::kBoxBlue),
    purge::panel("r_2", 297, 1048, 1202, 132, rt::RGB(0, 0, 255), purge::kBoxBlue),
};

} // namespace

// The question shown to the user is put together as this text, then the counts of the purge, then
// kQuestion. The blank lines at the end separate it from the counts.
const char* const w_inventory_purge::kConfirmation =
    "IF CONTROL TABLES ARE CHECKED, ONLY THEIR RECORDS WHICH ARE NOT BEING USED BY OTHER TABLES "
    "WILL BE DELETED. \n\nThe Suppliers, Inventory Items, and Inventory Purchased Tables are "
    "Control Tables. Removing their data may prevent normal system operation until new entries "
    "are made in them. \n\nIf you wish to delete all Data in the Inventory tables, enter today's "
    "date and check all four tables. Backing up the Database is strongly advised.\n\n";
const char* const w_inventory_purge::kQuestion = "\n\t\tDo you wish to proceed?";

w_inventory_purge::w_inventory_purge() : panel_(*this, kBoxes) {
    setWindowTitle(QStringLiteral("Inventory Purge"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {9, 24, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

// The controls have to be created before they can be lowered or connected by name.
void w_inventory_purge::create() {
    rt::Window::create();
    createControls(kControls);
    // The panels are backgrounds: r_1, for instance, covers the area in which the supplier and
    // item boxes stand. Sending them to the back keeps those boxes visible and clickable.
    for (const char* r : {"r_1", "r_2", "r_3", "r_4", "r_5"})
        control(QString::fromLatin1(r))->lower();
    on(QStringLiteral("pb_check_all"), rt::Event::Clicked, [this] { pb_check_all_clicked(); });
    on(QStringLiteral("cb_purge"), rt::Event::Clicked, [this] { cb_purge_clicked(); });
    panel_.wireHelp();
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_inventory_purge::open() {
    gs_current_window = QStringLiteral("w_inventory_purge");
    f_set_windowcolor(*this);
    // The hub is disabled so that its other windows cannot be opened from it during a purge.
    // close() is the counterpart, and without it the hub would stay disabled.
    f_enable_inventory_hub(false);
    // The size has to be final before the window is centred.
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_notice")),
                QStringLiteral(
                    "This Utility allows the checked Inventory Tables to be purged of Data. The "
                    "Control Tables are needed for the operation of the system, and Data will not "
                    "be removed from them if their entries are needed by entries in other or "
                    "unchecked Tables. Removing Inventory Used requires a Date."));
    rt::setText(control(QStringLiteral("st_backup_notice")), f_backup_notice());
    panel_.focusDate();
}

int w_inventory_purge::close() {
    f_enable_inventory_hub(true);
    return 0;
}

// The arrays are global and shared between windows, so they are set up afresh before this window's
// controls go in. They are sorted by kind of control, and a control added to the window has to be
// named in the matching list to be resized with the others.
void w_inventory_purge::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_company", "st_title", "st_1", "st_2", "st_3", "st_notice", "st_warning",
                 "st_backup_notice", "st_remove_all", "st_delete_notice"});
    fill(go_rt, {"r_1", "r_2", "r_3", "r_4", "r_5"});
    fill(go_cb, {"cb_purge", "cb_help", "cb_close"});
    fill(go_pb, {"pb_check_all"});
    fill(go_cx, {"cbx_suppliers", "cbx_items", "cbx_purchased", "cbx_used"});
    fill(go_em, {"em_date"});
    // The window comes first, then the controls collected above.
    f_resize_window(this);
    f_resize_all_objects();
}

void w_inventory_purge::pb_check_all_clicked() {
    panel_.toggleAll();
}

// Nothing is final until the question has been answered. After a Halted result the method returns
// at once and leaves the window alone; after a failure it puts the cursor back in the date so the
// user can try again.
void w_inventory_purge::cb_purge_clicked() {
    std::array<bool, InventoryPurge::kSteps> checked{};
    for (int s = 0; s < InventoryPurge::kSteps; ++s)
        checked[size_t(s)] = panel_.isChecked(kBoxes[s]);
    // Without a checked box there is nothing to count, so this is settled before the database is
    // touched.
    if (panel_.checkedCount() == 0) {
        rt::MessageBox(QStringLiteral("ERROR"),
                       QStringLiteral("No Tables have been selected for Purging"), rt::Information);
        panel_.focusDate();
        return;
    }
    // The counts shown before the question need the date.
    if (checked[InventoryPurge::Used] && !panel_.readDate(&id_purge_date, rt::StopSign))
        return;
    InventoryPurge purge(checked, id_purge_date);
    // The hourglass covers the run alone; the old pointer is back before a question or the
    // method's own messages appear.
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    // This does the deleting inside an open transaction, which is how real counts can be shown in
    // advance. It must therefore end in the commit or the rollback below.
    const InventoryPurge::Result counted = purge.run();
    rt::setPointer(before);
    if (counted == InventoryPurge::Halted)
        return;
    if (counted == InventoryPurge::Failed) {
        panel_.focusDate();
        return;
    }
    // The counts exist only after run(), so the question cannot be put together earlier.
    const QString question =
        QString::fromLatin1(kConfirmation) + purge.countsText() + QString::fromLatin1(kQuestion);
    // 1 stands for Yes. With another answer the deletions are undone, and the checked boxes stay
    // as they were for a new attempt.
    if (rt::MessageBox(QStringLiteral("DATA PURGE"), question, rt::StopSign, rt::YesNo) != 1) {
        if (purge.rollback() != InventoryPurge::Halted)
            panel_.focusDate();
        return;
    }
    // Up to this point the purge could still be undone.
    const InventoryPurge::Result kept = purge.commit();
    if (kept == InventoryPurge::Halted)
        return;
    if (kept == InventoryPurge::Failed) {
        panel_.focusDate();
        return;
    }

    ii_purged_count = 0;
    // Names from an earlier purge are removed, because a shorter selection would not overwrite
    // them all.
    for (QString& name : is_table_checked)
        name.clear();
    QString list;
    for (int s = 0; s < InventoryPurge::kSteps; ++s) {
        if (!checked[size_t(s)])
            continue;
        // The names are packed without gaps, whatever the step numbers. If only steps 0 and 2 are
        // checked, their names go to places 0 and 1 and the count ends at 2.
        is_table_checked[size_t(ii_purged_count++)] =
            QString::fromLatin1(InventoryPurge::kText[size_t(s)].name);
        // The count has already moved on, so the name just stored is at count - 1.
        list += QStringLiteral("\n\t") + is_table_checked[size_t(ii_purged_count - 1)];
    }
    rt::MessageBox(QStringLiteral("PURGE"),
                   QStringLiteral("Purge Operation completed for these Tables:\n") + list,
                   rt::Information);
    panel_.clear();
    // The date is a field of the window and would otherwise be carried into the next purge, where
    // it is not read again unless the used table is checked.
    id_purge_date = QDate();
    panel_.focusDate();
}

RT_REGISTER_WINDOW(w_inventory_purge);
