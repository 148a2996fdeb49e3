/*
 * Lets the operator tick tables and enter a cut-off date, has a TablePurge remove the data, and
 * asks before the result is made permanent. The screen is built from the ancestor's rows, adjusted
 * in layout, and from kOwnControls; panel_ then works with the boxes by name. cb_purge_clicked
 * runs in a fixed order: checks, run, question, then commit or rollback. The set-up hub is
 * disabled from open to close.
 */
#include "controls/w_table_purge.h"

#include "ancestor/purge_controls.h"
#include "controls/setup_windows.h"
#include "controls/table_purge.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/backup_notice.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

using namespace SetupWindows;

namespace {

using rt::ControlKind;

// These boxes share one column with the ancestor's boxes placed in layout, at steps of 88: Credit
// Cards at 828, Rooms at 916 from layout, Rate Name at 1004, and so on down to Agents at 1532.
// Moving one means checking both places.
const rt::ControlDef kOwnControls[] = {
    purge::notice(
        "st_backup_notice",
        "The Database is a file called Lodvane.db and can be copied to another location as a "
        "backup before proceeding with the Purge.",
        1659, 1260, 256, rt::RGB(255, 255, 185), rt::Border::Box),
    ctl::button("cb_help", "Help", 2793, 1868, 283, 144, kArial12Bold, 100),
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 1074,
     .y = 1920,
     .width = 439,
     .height = 100,
     .font = kArial12Bold,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 40,
     .align = rt::Align::Center,
     .mask = "[date]"},
    purge::box("cbx_creditcards", "Credit Cards", 320, 828, rt::Align::Right),
    purge::box("cbx_agents", "Booking Agent Details", 320, 1532, rt::Align::Right),
    {.kind = ControlKind::GroupBox,
     .name = "gb_1",
     .x = 261,
     .y = 656,
     .width = 1294,
     .height = 836,
     .text = "Control Tables to be Cleared",
     .font = kArial12Bold,
     .enabled = false,
     .visible = false},
    purge::notice("st_remove_all",
                  "Enter Today's Date and check all Tables if you wish to empty the Database "
                  "completely.",
                  1659, 1532, 184, rt::RGB(252, 255, 225), rt::Border::Box),
    purge::box("cbx_rate", "Rate Parameter - Rate Name", 320, 1004, rt::Align::Right),
    purge::box("cbx_occupancy", "Rate Parameter - Occupancy", 320, 1092, rt::Align::Right),
    purge::box("cbx_season", "Rate Parameter - Season", 320, 1180, rt::Align::Right),
    purge::panel("r_2", 283, 800, 1202, 840, rt::RGB(0, 0, 255), purge::kBoxBlue),
    purge::panel("r_3", 283, 528, 1202, 132, rt::RGB(0, 0, 255), purge::kBoxBlue),
    purge::label("st_1", "Control Tables to be Cleared", 283, 688, 1202, 104, rt::Border::Box),
    purge::label("st_2", "Data Table to be Cleared", 283, 416, 1202, 104, rt::Border::Box),
    purge::panel("r_4", 1010, 1888, 567, 160, rt::RGB(0, 0, 255), purge::kBoxBlue),
    purge::label("st_3", "Enter Purge Date", 1010, 1788, 567, 92, rt::Border::Box, kArial10Bold),
    purge::box("cbx_discount", "Discount Types", 320, 1444, rt::Align::Right),
    ctl::colourBar("uo_1", 480, 1672, 50),
};

} // namespace

// Both panel_ and wf_resize work from this list, so a new box must be added here as well as to the
// table in cb_purge_clicked. The order differs between the two, which does no harm because boxes
// are matched by name.
const char* const w_table_purge::kBoxes[10] = {
    "cbx_reservations", "cbx_company", "cbx_rate",        "cbx_occupancy", "cbx_season",
    "cbx_rooms",        "cbx_service", "cbx_creditcards", "cbx_discount",  "cbx_agents"};

// Shown when a control table is ticked. It is converted with fromLatin1, so characters outside
// Latin-1 would come out wrong.
const char* const w_table_purge::kWarning =
    "The Credit Card, Rooms and Rates, Rate Name, Occupancy, Season, Service, Company, Discount, "
    "and Agents Tables are Control Tables. Removing their data may prevent normal system "
    "operation until new entries are made in them. \n\nThe User ID and System Access Tables are "
    "NEVER purged. \n\nIF CONTROL TABLES ARE CHECKED, ONLY THEIR RECORDS WHICH ARE NOT BEING "
    "USED BY ROOM RATES, RESERVATIONS, CHARGES AND PAYMENTS, OR BY OTHER CONTROL TABLES, WILL BE "
    "DELETED. \n\nTHE COMPANY TABLE IS ONLY EMPTIED IF ALL OTHER TABLES ARE EMPTIED AS WELL. "
    "\n\nIf you wish to delete all Data in the system, enter today's date and check all tables. "
    "Backing up the Database is strongly advised.\n\n\t\tDo you wish to proceed?";

// No control has been created at this point; panel_ receives the window and the names of its boxes
// for later use.
w_table_purge::w_table_purge() : panel_(*this, kBoxes) {}

// Changes the rows of controls that the ancestor defines; those that belong to this window alone
// are in kOwnControls.
void w_table_purge::layout(Layout& rows) {
    place(rows["st_company"], 1029, 80, 1513, 112);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = kDarkBlue;
    place(rows["st_title"], 1029, 208, 1513, 108);
    rows["st_title"].text = "Purge Data and Control Tables";
    rows["st_title"].backColor = rt::RGB(236, 251, 249);
    rows["st_title"].textColor = rt::WindowText;
    const struct {
        const char* name;
        int y;
        const char* text;
    } boxes[] = {{"cbx_reservations", 552, "Reservations"},
                 {"cbx_rooms", 916, "Rooms and Room Rates"},
                 {"cbx_service", 1268, "Service Fees"},
                 {"cbx_company", 1356, "Company Details"}};
    for (const auto& b : boxes) {
        rt::ControlDef& row = rows[b.name];
        // The comparison goes through string_view because two char pointers would be compared by
        // address, not by text. Reservations sits apart from the others, in the upper panel r_3,
        // which runs from 528 to 660; its box takes 552 to 628.
        place(row, b.name == std::string_view("cbx_reservations") ? 325 : 320, b.y, 1111, 76);
        row.text = b.text;
        row.textColor = rt::RGB(0, 0, 0);
        row.backColor = purge::kBoxBlue;
        row.border = rt::Border::None;
    }
    place(rows["st_notice"], 1659, 416, 1687, 632);
    rows["st_notice"].textColor = rt::RGB(0, 0, 0);
    rows["st_notice"].backColor = kPaleBlue;
    place(rows["st_warning"], 1659, 1064, 1687, 180);
    rows["st_warning"].text = "WARNING!  Purging will REMOVE SELECTED DATA and is IRREVERSIBLE!";
    place(rows["st_delete_notice"], 251, 1788, 754, 260);
    rows["st_delete_notice"].text = "Delete Reservation Entries older than, and including:";
    rows["st_delete_notice"].textColor = kWhite;
    rows["st_delete_notice"].backColor = purge::kDeepBlue;
    place(rows["r_1"], 1614, 1844, 823, 204);
    rows["r_1"].lineColor = rt::RGB(255, 0, 0);
    rows["r_1"].backColor = kWhite;
    place(rows["pb_check_all"], 1641, 1868, 763, 144);
    rows["pb_check_all"].tabOrder = 90;
    place(rows["r_rectangle"], 2469, 1844, 919, 204);
    rows["r_rectangle"].backColor = kWhite;
    place(rows["cb_purge"], 2496, 1868, 283, 144);
    // Tab order puts Exit at 70 before Purge at 80 and Check All at 90.
    rows["cb_purge"].tabOrder = 80;
    place(rows["cb_close"], 3090, 1868, 261, 144);
    rows["cb_close"].tabOrder = 70;
    // Dates are entered in em_date here, so the ancestor's date field and group boxes are hidden,
    // disabled and taken out of the tab order.
    for (const char* hidden : {"sle_date", "gb_purge_date", "gb_table_group"}) {
        rows[hidden].visible = false;
        rows[hidden].enabled = false;
        rows[hidden].tabOrder = 0;
    }
}

void w_table_purge::create() {
    w_table_purge_ancestor::create();
    createControls(kOwnControls);
    // Qt puts a later sibling on top of an earlier one, so the panels would cover boxes created
    // before them. r_2, for example, spans 283 to 1485 across and 800 to 1640 down, right over the
    // Credit Cards box at 320, 828. Sending the panels to the back keeps the boxes visible and
    // clickable.
    for (const char* r : {"r_1", "r_2", "r_3", "r_4", "r_rectangle"})
        control(QString::fromLatin1(r))->lower();
    on(QStringLiteral("pb_check_all"), rt::Event::Clicked, [this] { pb_check_all_clicked(); });
    on(QStringLiteral("cb_purge"), rt::Event::Clicked, [this] { cb_purge_clicked(); });
    panel_.wireHelp();
}

void w_table_purge::open() {
    setWindowTitle(QStringLiteral("Purge Data and Control Tables"));
    w_table_purge_ancestor::open();
    gs_current_window = QStringLiteral("w_table_purge");
    f_set_windowcolor(*this);
    // Must be matched by the call in close, or the hub would stay disabled after this window has
    // gone.
    enableWindow(QStringLiteral("w_setup"), false);
    // Resizing comes before centring, since the centred position depends on the final size.
    wf_resize();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_notice")),
                QStringLiteral("This Utility allows the checked Database Tables to be purged of "
                               "Data. The Control Tables are needed for the operation of the "
                               "system, and Data will not be removed from them if their entries "
                               "are needed by entries in other or unchecked Tables. Removing "
                               "Reservations requires a Date, and will also remove all their "
                               "related Service Charges and Payments."));
    // Replaces the text given in kOwnControls, so a change to the wording there does not show once
    // the window is open.
    rt::setText(control(QStringLiteral("st_backup_notice")), f_backup_notice());
    panel_.focusDate();
}

int w_table_purge::close() {
    w_table_purge_ancestor::close();
    enableWindow(QStringLiteral("w_setup"), true);
    return 0;
}

// Each kind of control has its own resize function, and the names are listed by kind. A control
// added to the window has to be entered in the matching list to be scaled with the rest; the check
// boxes are covered by kBoxes.
void w_table_purge::wf_resize() {
    auto each = [this](std::initializer_list<const char*> names, void (*resize)(QWidget*)) {
        for (const char* n : names)
            resize(control(QString::fromLatin1(n)));
    };
    f_resize_window(this);
    each({"st_company", "st_title", "st_1", "st_2", "st_3", "st_notice", "st_warning",
          "st_backup_notice", "st_remove_all", "st_delete_notice"},
         f_resize_static_text);
    each({"r_1", "r_2", "r_3", "r_4", "r_rectangle"}, f_resize_rectangle);
    each({"cb_purge", "cb_help", "cb_close"}, f_resize_command_button);
    each({"pb_check_all"}, f_resize_picture_button);
    for (const char* box : kBoxes)
        f_resize_checkbox(control(QString::fromLatin1(box)));
    each({"em_date"}, f_resize_editmask);
}

void w_table_purge::pb_check_all_clicked() {
    panel_.toggleAll();
}

// Nothing is removed until the selection, the warning and the date have been passed. After that
// the TablePurge object holds the work: run does the removal, and commit or rollback settles it. A
// Halted result from any of the three ends the method without a message and without moving the
// focus.
void w_table_purge::cb_purge_clicked() {
    auto checked = [this](const char* name) {
        return panel_.isChecked(name);
    };
    const int li_checked = panel_.checkedCount();
    if (li_checked == 0) {
        rt::MessageBox(QStringLiteral("ERROR"),
                       QStringLiteral("No Tables have been selected for Purging"));
        panel_.focusDate();
        return;
    }
    const bool reservations = checked("cbx_reservations");
    // True as soon as a control table is ticked. Reservations alone gives 1 > 1, so there is no
    // warning; Reservations with Rooms gives 2 > 1 and Rooms alone 1 > 0, and both warn.
    if (li_checked > (reservations ? 1 : 0) &&
        rt::MessageBox(QStringLiteral("PURGE WARNING"), QString::fromLatin1(kWarning),
                       rt::Exclamation, rt::YesNo, 1) != 1) {
        panel_.focusDate();
        return;
    }
    // The date matters to Reservations alone, so a purge of control tables goes ahead without one.
    if (reservations && !panel_.readDate(&id_purge_date, rt::Exclamation))
        return;

    // Clears the names left by an earlier purge in the same window, so that the closing message
    // lists this run's tables.
    ii_purged_count = 0;
    for (QString& name : is_table_checked)
        name = QString();
    std::array<bool, TablePurge::kBoxes> boxes{};
    // Pairs each box with its place in the array by name, so neither the order of kBoxes nor that
    // of the enum has to be kept in step with this list.
    const std::pair<TablePurge::Box, const char*> byBox[] = {
        {TablePurge::Reservations, "cbx_reservations"},
        {TablePurge::CreditCards, "cbx_creditcards"},
        {TablePurge::Rooms, "cbx_rooms"},
        {TablePurge::RateTypes, "cbx_rate"},
        {TablePurge::Occupancy, "cbx_occupancy"},
        {TablePurge::Seasons, "cbx_season"},
        {TablePurge::Services, "cbx_service"},
        {TablePurge::Company, "cbx_company"},
        {TablePurge::Discounts, "cbx_discount"},
        {TablePurge::Agents, "cbx_agents"}};
    for (const auto& [b, name] : byBox)
        boxes[size_t(b)] = checked(name);

    TablePurge purge(boxes, id_purge_date);
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const TablePurge::Result counted = purge.run();
    // The pointer is put back before the result is looked at, so every way out, message boxes
    // included, has the normal pointer again.
    rt::setPointer(before);
    if (counted == TablePurge::Halted)
        return;
    if (counted == TablePurge::Failed) {
        rt::MessageBox(QStringLiteral("PURGE"), QStringLiteral("No Tables have been Purged"));
        return;
    }
    // Nothing of the operator's to lose: the work rows go without a question.
    if (!purge.purged().isEmpty() && rt::MessageBox(QStringLiteral("PURGE"), purge.question(),
                                                    rt::Question, rt::YesNo, 2) != 1) {
        // The operator declined, so the removal is undone and the cursor returns to the date for
        // another try.
        if (purge.rollback() != TablePurge::Halted)
            panel_.focusDate();
        return;
    }
    // Reached after a Yes, and also without a question when run found nothing to purge; that
    // second case ends in the "No Tables" message further down.
    const TablePurge::Result kept = purge.commit();
    if (kept == TablePurge::Halted)
        return;
    if (kept == TablePurge::Failed) {
        rt::MessageBox(QStringLiteral("PURGE"), QStringLiteral("No Tables have been Purged"));
        return;
    }
    // These globals hold the company's name and currency sign apart from the table, so they are
    // reset to defaults once its row is gone. Doing it after the commit leaves them untouched when
    // the purge is declined or fails.
    if (purge.companyPurged()) {
        gs_company_name = QStringLiteral("Your Company Name");
        gs_currency_sign = QStringLiteral("$");
    }
    // ii_purged_count serves as the next free index and ends as the number of names. purged() must
    // not hold more names than is_table_checked has places.
    for (const QString& name : purge.purged())
        is_table_checked[size_t(ii_purged_count++)] = name;
    if (ii_purged_count == 0) {
        rt::MessageBox(QStringLiteral("PURGE"), QStringLiteral("No Tables have been Purged"));
        return;
    }
    QString ls_message2;
    // Puts each name on its own indented line; two purged tables give two lines under the heading.
    for (int li_count = 0; li_count < ii_purged_count; ++li_count)
        ls_message2 += QStringLiteral("\n\t") + is_table_checked[size_t(li_count)];
    rt::MessageBox(QStringLiteral("PURGE"),
                   QStringLiteral("Purge Operation completed for these Tables:\n") + ls_message2);
}

RT_REGISTER_WINDOW(w_table_purge);
