/*
 * Lets the operator edit the item table directly in dw_list. Add appends a numbered row, while
 * Save and Delete pass the changed rows through wf_check_rows before writing, then read the list
 * again and settle on a row. il_rownum and il_item_number follow the current row and are refreshed
 * by clicks, row changes and refusals. ib_add marks an entry in progress: it keeps row changes
 * from replacing the new number and turns on the extra test of that number, and each handler that
 * changes it calls wf_set_controls afterwards.
 */
#include "inventory/w_inventory_setup.h"

#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "inventory/entry_controls.h"
#include "inventory/inventory_columns.h"
#include "inventory/next_number.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"

namespace {

using rt::ControlKind;
namespace col = InventorySetupList;

const rt::ControlDef kControls[] = {
    ctl::text("st_banner", 2057, 252, 1481, 1300, "", entry::kFont, 0, rt::RGB(232, 232, 255),
              rt::Border::ShadowBox),
    entry::colourBar(2400, 1776, 20),
    entry::button("pb_print", "&Print", 1403, 1940, 279, 90, ControlKind::PictureButton),
    entry::button("pb_export", "&Export", 1696, 1940, 311, 100, ControlKind::PictureButton),
    entry::button("cb_help", "Help", 2949, 1940, 288, 50),
    entry::button("cb_close", "Exit", 3241, 1940, 274, 40),
    entry::button("cb_add", "&Add", 2021, 1940, 270, 20),
    entry::button("cb_delete", "Delete", 2304, 1940, 293, 30),
    entry::button("cb_update", "Save", 2610, 1940, 325, 60),
    entry::sortHint("st_sort", 2057, 1616),
    entry::button("cb_name_search", "Name Search", 745, 1940, 558, 80),
    entry::button("cb_number_search", "Number Search", 119, 1940, 617, 70),
    entry::heading("st_title", "Set Up Inventory Items", 2057, 1481, 0),
    entry::company(233),
    entry::frame("r_1", 82, 1908, 1257, entry::kRed),
    ctl::dataWindow("dw_list", 101, 248, 1865, 1612, 10, "d_inventory_setup_list"),
    entry::frame("r_2", 1371, 1908, 2185, entry::kBlue),
};

// The arrays repeat control names as plain strings, so the compiler does not notice a mismatch. A
// control renamed in kControls has to be renamed here and in the calls to control() and on() as
// well.
constexpr const char* kEntryButtons[] = {"cb_number_search", "cb_name_search", "pb_print",
                                         "pb_export", "cb_add"};
constexpr const char* kTexts[] = {"st_company", "st_title", "st_sort", "st_banner"};
constexpr const char* kLists[] = {"dw_list"};
constexpr const char* kButtons[] = {"cb_number_search", "cb_name_search", "cb_add",  "cb_delete",
                                    "cb_update",        "cb_help",        "cb_close"};
constexpr const char* kPictures[] = {"pb_print", "pb_export"};

const InventoryEntryDefinition kDefinition{.window = "w_inventory_setup",
                                           .title = "Set Up Inventory Items",
                                           .controls = kControls,
                                           .entryButtons = kEntryButtons,
                                           .texts = kTexts,
                                           .lists = kLists,
                                           .buttons = kButtons,
                                           .pictures = kPictures,
                                           .nameField = "item_name",
                                           .numberField = "item_no"};

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kDatabaseError = QStringLiteral("WARNING! - SQL ERROR on Inventory Items Table");

} // namespace

const char* const w_inventory_setup::kBanner =
    "  SETTING UP INVENTORY ITEMS\n\nEnter the Inventory Item Numbers, Names\nand Minimum "
    "Quantities on this screen.\n\nThis information will be used in other\nwindows as input for "
    "data entry and reports.\n\nWhen the Units On Hand reach the level\nset here as a Minimum "
    "Quantity for each\nItem, you need to place your next order.\n\nThe Minimum Quantity is your "
    "estimate\nof how many units you need to have on\nhand to last until your order is received.";

w_inventory_setup::w_inventory_setup() : InventoryEntryWindow(kDefinition) {}

void w_inventory_setup::create() {
    InventoryEntryWindow::create();
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
}

void w_inventory_setup::open() {
    openEntry();
    rt::setText(control(QStringLiteral("st_sort")),
                QStringLiteral("Click on a List Column Header to Sort"));
    // The text is decoded as Latin-1, so kBanner must keep to that character set; a UTF-8 letter
    // beyond ASCII would come out as several wrong characters.
    rt::setText(control(QStringLiteral("st_banner")), QString::fromLatin1(kBanner));
    rt::DataWindow* list = dw_list();
    if (retrieveListOrSay() != -1 && list->rowcount() > 0)
        il_item_number = list->getitemnumber(1, col::item_no).toLongLong();
    gb_skipevent = true;
    f_resize_dataobject(list);
    gb_skipevent = false;
    if (list->rowcount() > 0)
        f_highlight(*list, 1, 0);
}

// A clicked row above 0 means the click landed on data, so there is nothing to sort. After a sort
// that reports 1 the highlight goes to row 1, because the old row number may now belong to another
// item.
void w_inventory_setup::wf_list_sort() {
    rt::DataWindow* list = dw_list();
    if (list->getclickedrow() > 0 || list->rowcount() < 1)
        return;
    if (f_list_sort(*list, sort, this) == 1)
        f_highlight(*list, 1, 0);
}

void w_inventory_setup::dw_list_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_rownum = list->getclickedrow();
    if (il_rownum == 0) {
        wf_list_sort();
        return;
    }
    il_item_number = list->getitemnumber(il_rownum, col::item_no).toLongLong();
    f_highlight(*list, il_rownum, 0);
}

// In add mode the handler does nothing: cb_add_clicked inserts and highlights the row before it
// writes the number there, and reading the cell at that moment would replace the number held in
// il_item_number.
void w_inventory_setup::dw_list_rowfocuschanged() {
    if (gb_skipevent || ib_add)
        return;
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_rownum = list->getrow();
    il_item_number = list->getitemnumber(il_rownum, col::item_no).toLongLong();
    f_highlight(*list, il_rownum, 0);
}

long w_inventory_setup::nextItemNumber(bool* ok) {
    return inventory_next_number("inventory_items_tb", "item_no", ok);
}

void w_inventory_setup::cb_add_clicked() {
    ib_add = true;
    wf_set_controls();
    bool ok = true;
    // The number is fetched before a row is inserted, so after a database error the list is
    // unchanged and just add mode has to be undone.
    il_item_number = nextItemNumber(&ok);
    if (!ok) {
        sqlErrorRollback(kDatabaseError);
        ib_add = false;
        wf_set_controls();
        return;
    }
    rt::DataWindow* list = dw_list();
    il_rownum = list->insertrow(0);
    f_highlight(*list, il_rownum, 0);
    list->setitem(il_rownum, col::item_no, rt::Value(il_item_number));
    list->accepttext();
    list->setFocus();
    list->setcolumn(col::item_no);
}

// Goes by row status, asked for with column 0, and not by il_rownum, which a click can point at
// another row. The first new row from the top is returned.
long w_inventory_setup::addedRow() const {
    rt::DataWindow* list = dw_list();
    for (long r = 1; r <= list->rowcount(); ++r) {
        const rt::ItemStatus st = list->getitemstatus(r, 0);
        if (st == rt::ItemStatus::New || st == rt::ItemStatus::NewModified)
            return r;
    }
    return 0;
}

// Returns 0 so that wf_check_rows can hand the result straight on. The highlight comes before the
// two fields are set, so a row change it raises cannot leave them on another row, and before
// setcolumn, which works on the current row.
int w_inventory_setup::refuse(long row, int column, const QString& title, const QString& text) {
    rt::DataWindow* list = dw_list();
    rt::MessageBox(title, text);
    if (row != list->getrow())
        f_highlight(*list, row, 0);
    il_rownum = row;
    il_item_number = list->getitemnumber(row, col::item_no).toLongLong();
    list->setcolumn(column);
    list->setFocus();
    return 0;
}

// Stops at the first failure, so an attempt shows one message and later rows wait for the next
// one. Unchanged rows and new rows without data are passed over. Delete gives the row being
// removed as the exception; Save gives 0, which matches no row because rows count from 1.
int w_inventory_setup::wf_check_rows(long except) {
    rt::DataWindow* list = dw_list();
    for (long r = 1; r <= list->rowcount(); ++r) {
        const rt::ItemStatus st = list->getitemstatus(r, 0);
        if (r == except || st == rt::ItemStatus::NotModified || st == rt::ItemStatus::New)
            continue;
        const rt::Decimal number = list->getitemnumber(r, col::item_no);
        if (number.isNull() || number == rt::Decimal(0))
            return refuse(r, col::item_no, kInputError,
                          QStringLiteral("Item Number is Required. \nUpdate was not done."));
        if (list->getitemstring(r, col::item_name).trimmed().isEmpty())
            return refuse(r, col::item_name, kInputError,
                          QStringLiteral("Item Name is Required. \nUpdate was not done."));
        const rt::Decimal minimum = list->getitemnumber(r, col::minimum_units);
        // Null and 0 get the message for a required value, other values below 1 the message for a
        // positive one: 0 is reported as required, while -3 and 0.5 are reported as not positive.
        if (minimum.isNull() || minimum == rt::Decimal(0))
            return refuse(r, col::minimum_units, kInputError,
                          QStringLiteral("Minimum Quantity is Required. \nUpdate was not done."));
        if (minimum < rt::Decimal(1))
            return refuse(
                r, col::minimum_units, kInputError,
                QStringLiteral("Positive Minimum Quantity is Required. \nUpdate was not done."));
        // Purchases and uses name an item by its number: a stored number stays.
        if (st == rt::ItemStatus::DataModified &&
            list->getitemstatus(r, col::item_no) == rt::ItemStatus::DataModified) {
            // Compares with the value as it was read, so a number typed over and then restored
            // passes: 12 changed to 15 is refused, but 12 changed to 15 and back to 12 is not.
            const rt::Value stored =
                list->getitem(r, col::item_no, rt::Buffer::Primary, /*original=*/true);
            if (stored.toLong() != number.toLongLong())
                return refuse(r, col::item_no, QStringLiteral("UPDATE"),
                              QStringLiteral("Item Number %1 is already stored and cannot be "
                                             "changed.\nUpdate was not done.")
                                  .arg(stored.toLong()));
        }
    }
    // The added row's number may have been taken meanwhile, or typed over.
    const long added = ib_add ? addedRow() : 0;
    if (added > 0 && added != except) {
        const long number = list->getitemnumber(added, col::item_no).toLongLong();
        long taken = 0;
        if (sqlca.selectInto(
                QStringLiteral("SELECT count(*) FROM inventory_items_tb WHERE item_no = ?"),
                {number}, {&taken}) != 0) {
            sqlErrorRollback(kDatabaseError);
            return 0;
        }
        if (taken > 0) {
            bool ok = true;
            const long next = nextItemNumber(&ok);
            if (!ok) {
                sqlErrorRollback(kDatabaseError);
                return 0;
            }
            // refuse comes first because it sets il_item_number from the row, which would undo the
            // new number if it ran later. The result is 0 although the row now has a free number,
            // so the operator sees it and saves again. If 12 is taken and 15 is next, the row
            // changes to 15 and nothing is written yet.
            refuse(added, col::item_no, QStringLiteral("UPDATE"),
                   QStringLiteral("Item Number %1 already exists.\nThe next available Item Number "
                                  "will\nautomatically be selected.")
                       .arg(number));
            list->setitem(added, col::item_no, rt::Value(next));
            list->accepttext();
            il_item_number = next;
            return 0;
        }
    }
    return 1;
}

void w_inventory_setup::cb_update_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Nothing to Update."));
        return;
    }
    // Moves the text of the cell being edited into the buffer. Without this the last thing typed
    // would be absent from the count of changes and from the tests.
    list->accepttext();
    if (list->modifiedcount() + list->deletedcount() == 0) {
        rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("No Changes have been made."));
        list->setFocus();
        return;
    }
    // In add mode Save works on the added row, whatever a click or sort made current.
    const long added = ib_add ? addedRow() : 0;
    il_rownum = added > 0 ? added : list->getrow();
    il_item_number = list->getitemnumber(il_rownum, col::item_no).toLongLong();
    if (wf_check_rows(0) != 1)
        return;
    // The added item goes under the next number still free when another terminal stored
    // the one shown since the check.
    qint64 saved = il_item_number;
    // saved goes in as the number shown and may come back as a different one, so the steps after
    // it use saved and not the number read earlier. On failure ib_add stays set and the entry can
    // be saved again.
    if (!saveNumbered(*list, added, col::item_no, "inventory_items_tb", "item_no", &saved,
                      kDatabaseError))
        return;
    if (added > 0)
        il_item_number = long(saved);
    reread(long(saved), il_rownum);
    ib_add = false;
    wf_set_controls();
}

// Row positions do not survive a retrieval and sort, so the item is looked up by its number. If it
// is not found the old position is used, cut back to the last row: position 9 in a list of 7
// becomes 7.
void w_inventory_setup::reread(long itemNo, long row) {
    rt::DataWindow* list = dw_list();
    retrieveSorted(sort);
    const long found = list->find(QStringLiteral("item_no = %1").arg(itemNo), 1, list->rowcount());
    il_rownum = found > 0 ? found : row;
    if (list->rowcount() > 0 && il_rownum > list->rowcount())
        il_rownum = list->rowcount();
    if (il_rownum > 0)
        f_highlight(*list, il_rownum, 0);
}

void w_inventory_setup::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    long row = list->getrow();
    if (row < 1)
        return;
    il_item_number = list->getitemnumber(row, col::item_no).toLongLong();
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Item Number %1?").arg(il_item_number),
                       rt::Question, rt::YesNo) == 2) {
        list->setFocus();
        return;
    }
    long references = 0;
    // Counting first lets the refusal explain what holds the item. A failed query ends the delete
    // and is not taken for a count of 0.
    if (sqlca.selectInto(
            QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE item_no = ?"),
            {il_item_number}, {&references}) != 0) {
        sqlErrorRollback(QStringLiteral("DELETE"));
        list->setFocus();
        return;
    }
    if (references > 0) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("This Item is referenced in the Inventory Purchased Window "
                                      "and\ncannot be deleted unless the Inventory Purchased "
                                      "reference\nhas been removed first.\n\n\t\tDelete Failed."));
        list->setFocus();
        return;
    }
    // The save writes the list's other edits too: they pass Save's tests first.
    const long deleting = il_item_number;
    if (wf_check_rows(row) != 1)
        return;
    il_item_number = deleting;
    QString error;
    if (!deleteRow(*list, row, &error)) {
        listDeleteFailed(row, col::item_no, error);
        return;
    }
    retrieveSorted(sort);
    // The row above the deleted one becomes current, so deleting row 5 leads to row 4. Deleting
    // row 1 gives 0, which is raised to 1 while rows remain; in an emptied list il_rownum becomes
    // 0 and nothing is highlighted.
    row = row - 1;
    if (row < 1 && list->rowcount() > 0)
        row = 1;
    if (row > 0)
        f_highlight(*list, row, 0);
    il_rownum = row;
    if (row > 0)
        il_item_number = list->getitemnumber(row, col::item_no).toLongLong();
    ib_add = false;
    wf_set_controls();
}

RT_REGISTER_WINDOW(w_inventory_setup);
