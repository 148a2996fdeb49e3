/*
 * Runs the purchases window, where a list of batches stands beside a form for one of them. In
 * browse mode a selected list row sets the current item and batch number, and these are the key by
 * which the form is loaded. Add switches to entry mode with a blank form, typing fills in the
 * values that follow from others, and Save checks the entry, stores it and reloads the list. The
 * flags ib_add and ib_update tell the handlers which of these is going on, and the global
 * gb_skipevent keeps the list's row events quiet while code moves the rows.
 */
#include "inventory/w_inventory_purchased.h"

#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "inventory/entry_controls.h"
#include "inventory/inventory_columns.h"
#include "inventory/inventory_window_helpers.h"
#include "inventory/next_number.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

namespace list_col = PurchaseList;
namespace col = PurchaseDetail;

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kDatabaseError =
    QStringLiteral("WARNING! - SQL ERROR on Inventory Purchased Table Update");

// The list takes the left side and the form the right. The names are used again in the tables
// below and in the handlers connected by create().
const rt::ControlDef kControls[] = {
    entry::statusBox(2363, 1468, entry::kWhite),
    entry::button("cb_add", "&Add", 1755, 1960, 265, 30),
    entry::button("cb_help", "&Help", 2679, 1960, 288, 60),
    entry::button("cb_close", "E&xit", 2981, 1960, 274, 70),
    entry::button("cb_delete", "&Delete", 2034, 1960, 293, 40),
    entry::button("cb_update", "&Save", 2341, 1960, 325, 50),
    ctl::dataWindow("dw_detail", 1833, 240, 1737, 1116, 20, "d_inventory_purchase_detail"),
    entry::colourBar(2295, 1740),
    entry::button("cb_name_search", "Name Search", 1029, 1960, 558, 90),
    entry::button("cb_number_search", "Number Search", 402, 1960, 617, 80),
    entry::heading("st_1", "Enter Inventory Purchases", 1961, 1481, rt::DefaultColor),
    entry::company(201),
    entry::frame("r_1", 366, 1928, 1257, entry::kRed),
    ctl::dataWindow("dw_list", 78, 240, 1714, 1620, 10, "d_inventory_purchase_list"),
    entry::frame("r_2", 1719, 1928, 1573, entry::kBlue),
};

// The seven columns typed into a new batch.
constexpr const char* kEntryColumns[] = {
    "inventory_purchased_tb_item_no",        "inventory_purchased_tb_batch_no",
    "inventory_purchased_tb_date_purchased", "inventory_purchased_tb_batch_cost",
    "inventory_purchased_tb_units_in_batch", "inventory_purchased_tb_location",
    "inventory_purchased_tb_supplier"};
constexpr const char* kEntryButtons[] = {"cb_add", "cb_delete", "cb_number_search",
                                         "cb_name_search"};
// The drop-down lists are wider than their fields, in step with the screen.
constexpr EntryDropDown kDropDowns[] = {{"inventory_purchased_tb_item_no", 234},
                                        {"inventory_purchased_tb_supplier", 150}};
constexpr const char* kTexts[] = {"st_company", "st_add_cancel", "st_1"};
constexpr const char* kButtons[] = {"cb_number_search", "cb_name_search", "cb_add",  "cb_delete",
                                    "cb_update",        "cb_help",        "cb_close"};

// Everything the shared entry window needs to know about purchases is collected here. The column
// names are those of the form, the same ones dw_detail_itemchanged compares with.
const InventoryEntryDefinition kDefinition{.window = "w_inventory_purchased",
                                           .title = "Inventory Purchases",
                                           .controls = kControls,
                                           .browseNotice = "Click ADD button\nto add Entry",
                                           .entryButtons = kEntryButtons,
                                           .entryColumns = kEntryColumns,
                                           .dropDowns = kDropDowns,
                                           .texts = kTexts,
                                           .buttons = kButtons,
                                           .nameField = "inventory_items_tb_item_name",
                                           .numberField = "inventory_purchased_tb_item_no"};

} // namespace

w_inventory_purchased::w_inventory_purchased() : InventoryEntryWindow(kDefinition) {}

rt::Decimal w_inventory_purchased::unitCost(const rt::Decimal& batchCost,
                                            const rt::Decimal& units) {
    // Null is tested first so that a missing value stays missing and is not turned into 0.
    if (batchCost.isNull() || units.isNull())
        return rt::Decimal::null();
    // This also keeps a count of 0 out of the division below.
    if (batchCost <= rt::Decimal(0) || units <= rt::Decimal(0))
        return rt::Decimal(0);
    // A batch cost of 100 for 3 units gives 33.3333, and 50 for 8 units gives 6.25.
    return (batchCost / units).round(4);
}

void w_inventory_purchased::create() {
    InventoryEntryWindow::create();
    // The row number is dropped because the form holds a single row, which the handlers address as
    // row 1.
    dw_detail()->itemchanged = [this](long, const QString& column, const QString& data) {
        return dw_detail_itemchanged(column, data);
    };
    on(QStringLiteral("dw_detail"), rt::Event::Clicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("dw_detail"), rt::Event::DoubleClicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
}

// The list has to be loaded before its first row can be highlighted.
void w_inventory_purchased::open() {
    openEntry();
    openListAndForm();
    f_highlight(*dw_list(), 1, 0);
}

// The key fields set here are what detailKey() hands out, so this must run before the form is
// loaded for another row.
void w_inventory_purchased::readKey(long row) {
    rt::DataWindow* list = dw_list();
    il_item_number =
        f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_batch_no));
}

// The flags are cleared before the two calls, so that buttons and fields are set up for browsing
// and not for the entry just given up.
void w_inventory_purchased::leaveEntry() {
    ib_add = false;
    ib_update = false;
    wf_set_controls();
    wf_protect_fields();
}

// A result of 1 makes Add and Save stop before they change anything.
int w_inventory_purchased::wf_check_references() {
    return f_inventory_setup_check(false);
}

// The values are matched by position: item first, then batch.
std::vector<rt::Value> w_inventory_purchased::detailKey() const {
    return {il_item_number, il_batch_number};
}

// Clicking the list during an entry drops that entry: leaveEntry() ends it without saving, and the
// form is then loaded from the list.
void w_inventory_purchased::dw_list_clicked() {
    showBrowseNotice();
    leaveEntry();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // A click that hits no row gives a number below 1 and is treated as a click on the first row.
    il_rownum = list->getclickedrow();
    if (il_rownum < 1)
        il_rownum = 1;
    showDetail(il_rownum);
}

void w_inventory_purchased::dw_list_rowfocuschanged() {
    showBrowseNotice();
    // While gb_skipevent is set, code in this window is moving or reloading rows and takes care of
    // the form itself. Going on here would load the form a second time and end the entry mode.
    if (gb_skipevent)
        return;
    leaveEntry();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // Unlike a click, a row change without a valid row does nothing more; there is no fallback to
    // row 1.
    il_rownum = list->getrow();
    if (il_rownum < 1)
        return;
    showDetail(il_rownum);
}

void w_inventory_purchased::key(int, int) {
    // A result below 1 means there is no row to step to, and the current row and key stay as they
    // are.
    const long row = steppedRow(il_rownum);
    if (row < 1)
        return;
    il_rownum = row;
    readKey(row);
    f_highlight(*dw_list(), il_rownum, 0);
}

void w_inventory_purchased::dw_detail_clicked() {
    // In browse mode a click in the form puts the highlight back on the list row it belongs to.
    // During an entry the form holds a batch that is not in the list yet, so there is no row to
    // mark.
    if (!ib_add)
        f_highlight(*dw_list(), il_rownum, 0);
}

// The working fields are reset along with the form, so that nothing from the batch shown before
// can slip into the new one.
void w_inventory_purchased::cb_add_clicked() {
    if (wf_check_references() == 1)
        return;
    startEntry();
    il_item_number = 0;
    il_batch_number = 0;
    id_batch_cost = rt::Decimal(0);
    id_unit_cost = rt::Decimal(0);
    il_minimum_units = 0;
    il_units_in_batch = 0;
    idt_date_purchased = rt::today();
    // The eleven values are assigned by position, so they must follow the column order and types
    // of the form's data object. Item and batch number come first, and the purchase date is fifth
    // and starts as today.
    const rt::Value values[] = {
        0L, 0L,        QString(), 0L, idt_date_purchased, rt::Decimal(0), 0L, rt::Decimal(0),
        0L, QString(), QString()};
    // Columns are numbered from 1 and the array from 0, hence c + 1.
    for (int c = 0; c < int(std::size(values)); ++c)
        dw_detail()->setitem(1, c + 1, values[c]);
    showEntry(col::inventory_purchased_tb_item_no);
}

int w_inventory_purchased::dw_detail_itemchanged(const QString& column, const QString& data) {
    // Save sets ib_update before it accepts the last typed text. Without this test, that could
    // assign a new batch number or cost while the entry is being checked.
    if (ib_update)
        return 0;
    rt::DataWindow* detail = dw_detail();
    // Only what follows from the column typed is worked out; what else was typed stays.
    if (column == QLatin1String("inventory_purchased_tb_item_no")) {
        // The new item number is taken from the typed text passed in, and the batch number, name
        // and minimum units are then looked up for it.
        il_item_number = f_whole_number(rt::Decimal::fromString(data.trimmed()));
        bool ok = true;
        il_batch_number = inventory_next_batch_number(il_item_number, &ok);
        sqlca.selectInto(QStringLiteral("SELECT item_name, minimum_units FROM inventory_items_tb "
                                        "WHERE item_no = ?"),
                         {il_item_number}, {&is_item_name, &il_minimum_units});
        idt_date_purchased = detail->getitemdate(1, col::inventory_purchased_tb_date_purchased);
        // A date before today is moved up to today, while a later one is kept. If the date is not
        // valid, an empty value is written back below.
        if (idt_date_purchased.isValid() && idt_date_purchased < rt::today())
            idt_date_purchased = rt::today();
        detail->setitem(1, col::inventory_purchased_tb_batch_no, rt::Value(il_batch_number));
        detail->setitem(1, col::inventory_items_tb_item_name, is_item_name);
        detail->setitem(1, col::inventory_items_tb_minimum_units, rt::Value(il_minimum_units));
        detail->setitem(1, col::inventory_purchased_tb_date_purchased,
                        idt_date_purchased.isValid() ? rt::Value(idt_date_purchased) : rt::Value());
    } else if (column == QLatin1String("inventory_purchased_tb_units_in_batch")) {
        // The units come from the typed text and the cost from the form. With a cost of 50, typing
        // 8 shows a unit cost of 6.25. Changing the cost alone does not refresh the figure here;
        // Save works it out again.
        const rt::Decimal units = rt::Decimal::fromString(data.trimmed());
        il_units_in_batch = f_whole_number(units);
        id_batch_cost = detail->getitemdecimal(1, col::inventory_purchased_tb_batch_cost);
        // Empty units are passed on as null, so that the unit cost comes out as null too. The
        // whole number by itself could not tell an empty field from a typed one.
        id_unit_cost =
            unitCost(id_batch_cost, units.isNull() ? units : rt::Decimal(il_units_in_batch));
        detail->setitem(1, col::inventory_purchased_tb_unit_cost, id_unit_cost);
    }
    return 0;
}

// Returns 0 when the entry can be saved and 1 when Save must stop. On the way it copies item,
// batch, cost and units into the window's fields, which Save then uses for the unit cost, the
// units on hand and the stored key. The key is checked first because the search for a duplicate
// needs both of its parts.
int w_inventory_purchased::wf_validate_input() {
    rt::DataWindow* detail = dw_detail();
    // Text still being typed has to reach the row before the values are read from it.
    detail->accepttext();
    const rt::Decimal item = detail->getitemnumber(1, col::inventory_purchased_tb_item_no);
    il_item_number = f_whole_number(item);
    if (item.isNull() || il_item_number == 0)
        return refuse(col::inventory_purchased_tb_item_no, kInputError,
                      QStringLiteral("Item Number is Required. \nUpdate was not done."));
    const rt::Decimal batch = detail->getitemnumber(1, col::inventory_purchased_tb_batch_no);
    il_batch_number = f_whole_number(batch);
    if (batch.isNull() || il_batch_number == 0)
        return refuse(col::inventory_purchased_tb_batch_no, kInputError,
                      QStringLiteral("Batch Number is Required. \nUpdate was not done."));
    if (ib_add) {
        long stored = 0;
        // Any result but 0 is a database error. It is rolled back and stops the save, since an
        // unknown count must not pass for "no duplicate".
        if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE "
                                            "item_no = ? AND batch_no = ?"),
                             {il_item_number, il_batch_number}, {&stored}) != 0) {
            sqlErrorRollback(kDatabaseError);
            return 1;
        }
        // A taken number is not saved under another one straight away. The next number goes into
        // the form and 1 is returned, so the user sees it and has to press Save again.
        if (stored > 0) {
            rt::MessageBox(QStringLiteral("UPDATE"),
                           QStringLiteral("Item %1, Batch %2 already exists.\t\nThe next available "
                                          "Batch Number will\nautomatically be selected.")
                               .arg(il_item_number)
                               .arg(il_batch_number));
            bool ok = true;
            il_batch_number = inventory_next_batch_number(il_item_number, &ok);
            detail->setitem(1, col::inventory_purchased_tb_batch_no, rt::Value(il_batch_number));
            detail->accepttext();
            detail->setcolumn(col::inventory_purchased_tb_batch_no);
            detail->setFocus();
            return 1;
        }
    }
    // A cost or count below 0 would put negative stock on the shelf.
    id_batch_cost = detail->getitemdecimal(1, col::inventory_purchased_tb_batch_cost);
    // An empty cost and a cost of 0 are refused alike, so a purchase without a price cannot be
    // entered.
    if (id_batch_cost.isNull() || id_batch_cost <= rt::Decimal(0))
        return refuse(col::inventory_purchased_tb_batch_cost, kInputError,
                      QStringLiteral("Batch Cost is Required.\nUpdate was not done."));
    const rt::Decimal units = detail->getitemnumber(1, col::inventory_purchased_tb_units_in_batch);
    il_units_in_batch = f_whole_number(units);
    if (units.isNull() || il_units_in_batch <= 0)
        return refuse(col::inventory_purchased_tb_units_in_batch, kInputError,
                      QStringLiteral("Units In Batch is Required.\nUpdate was not done."));
    // A missing date is no reason to refuse the entry; it becomes today.
    if (!detail->getitemdate(1, col::inventory_purchased_tb_date_purchased).isValid())
        detail->setitem(1, col::inventory_purchased_tb_date_purchased, rt::Value(rt::today()));
    detail->accepttext();
    return 0;
}

void w_inventory_purchased::cb_update_clicked() {
    if (wf_check_references() == 1)
        return;
    rt::DataWindow* detail = dw_detail();
    rt::DataWindow* list = dw_list();
    if (detail->rowcount() < 1)
        return;
    setredraw(false);
    // A stored batch cannot be changed, because its uses and its stock depend on it; it has to be
    // deleted and entered again. The list handler is then called to load the stored values back
    // into the form.
    if (!ib_add) {
        rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Please Delete and then Re-Enter"));
        setredraw(true);
        f_highlight(*list, il_rownum, 0);
        dw_list_rowfocuschanged();
        return;
    }
    // This stays set until the save has ended, and each way out below has to clear it again, or
    // typing would no longer fill in the batch number and unit cost.
    ib_update = true;
    if (wf_validate_input() == 1) {
        setredraw(true);
        ib_update = false;
        return;
    }
    detail->accepttext();
    // The unit cost is worked out again from what is saved, and the batch starts with all
    // its units on hand, in the same transaction as the batch itself.
    detail->setitem(1, col::inventory_purchased_tb_unit_cost,
                    unitCost(id_batch_cost, rt::Decimal(il_units_in_batch)));
    // Nothing has been drawn from a new batch, so a purchase of 24 units starts with 24 on hand.
    detail->setitem(1, col::inventory_purchased_tb_units_on_hand, rt::Value(il_units_in_batch));
    // An error left over from an earlier attempt must not be reported for this one.
    dberror_.clear();
    // The batch goes under the item's next batch number still free when another terminal
    // stored the one shown since the check.
    qint64 batch = il_batch_number;
    // The commit is tried only if the row was written; if either fails, the branch below undoes
    // the whole save. The number actually used comes back in batch: if 4 was shown and has been
    // taken in the meantime, it may be 5.
    if (!inventory_update_numbered(*detail, 1, col::inventory_purchased_tb_batch_no,
                                   QStringLiteral("inventory_purchased_tb"),
                                   QStringLiteral("batch_no"), &batch, {QStringLiteral("item_no")},
                                   {il_item_number}) ||
        sqlca.commit() != 0) {
        // The rollback comes before the message, so the transaction is not left open while the
        // message waits for an answer.
        const QString text = rollbackWithError();
        rt::MessageBox(kDatabaseError, text, rt::Exclamation);
        // The entry stays, ready to be corrected and saved again.
        ib_update = false;
        detail->setcolumn(col::inventory_purchased_tb_item_no);
        detail->setFocus();
        setredraw(true);
        return;
    }
    // The row counts as saved only after the commit. Doing this earlier would make a failed save
    // look finished, with nothing left to write on the next try.
    detail->resetupdate();
    il_batch_number = long(batch);
    list->settransobject(sqlca);
    // The list's current row is read only if rows came back, because the second test is skipped
    // after a failed or empty reload. In that case the window just returns to browse mode.
    if (list->retrieve() < 1 || (il_rownum = list->getrow()) < 1) {
        setredraw(true);
        leaveEntry();
        return;
    }
    // From here the list leads: the key of its current row replaces that of the saved batch, and
    // the form is loaded from it.
    readKey(il_rownum);
    retrieveDetail();
    f_highlight(*list, il_rownum, 0);
    // Row events set off by the resizing are ignored. The flag is global, so it has to be cleared
    // right afterwards, or later row changes would be ignored too.
    gb_skipevent = true;
    f_resize_dataobject(detail);
    gb_skipevent = false;
    f_highlight(*list, il_rownum, 0);
    ib_add = false;
    ib_update = false;
    wf_protect_fields();
    showBrowseNotice();
    wf_set_controls();
    setredraw(true);
}

// Asks first, then refuses if the batch has uses, and only then deletes the row. Afterwards the
// list is reloaded and a neighbouring row is shown. Answering No skips all of this and goes
// straight to the last lines, which mark the same row again.
void w_inventory_purchased::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    long row = list->getrow();
    if (row < 1)
        return;
    // The key is read afresh from the current row, so the question and the search for uses both
    // name the row about to go.
    readKey(row);
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Item %1, Batch %2 ?")
                           .arg(il_item_number)
                           .arg(il_batch_number),
                       rt::Question, rt::YesNo) == 1) {
        // A batch a use has drawn on stays: the use names it.
        long uses = 0;
        // If the count fails, the batch is kept, because it is not known whether something still
        // refers to it.
        if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM inventory_used_tb WHERE "
                                            "item_no = ? AND batch_no = ?"),
                             {il_item_number, il_batch_number}, {&uses}) != 0) {
            sqlErrorRollback(QStringLiteral("DELETE"));
            list->setFocus();
            return;
        }
        if (uses > 0) {
            rt::MessageBox(QStringLiteral("DELETE"),
                           QStringLiteral("This Purchase is referenced in the Inventory Used "
                                          "Window\nand cannot be deleted unless the Inventory "
                                          "Used reference\nhas been removed first.\n\n\t\tDelete "
                                          "Failed."));
            // Ends the transaction in which the uses were counted; nothing has been changed at
            // this point.
            sqlca.rollback();
            list->setFocus();
            return;
        }
        setredraw(false);
        QString error;
        if (!deleteRow(*list, 0, &error)) {
            listDeleteFailed(row, list_col::inventory_purchased_tb_item_no, error);
            setredraw(true);
            return;
        }
        detail->reset();
        // The reload and setrow() below move the current row, and the list's handler would answer
        // by loading the form itself. It is loaded once, after the right row is chosen.
        gb_skipevent = true;
        list->settransobject(sqlca);
        list->retrieve();
        // The row above the deleted one is selected next: after row 5 it is row 4. After row 1 the
        // result is 0, which is raised to 1 below.
        row = row - 1;
        // With the last batch gone there is no row to show, so the form stays empty. Drawing and
        // row events must be switched on again before leaving.
        if (list->rowcount() < 1) {
            setredraw(true);
            gb_skipevent = false;
            return;
        }
        if (row < 1)
            row = 1;
        list->setrow(row);
        readKey(row);
        retrieveDetail();
        gb_skipevent = false;
    }
    showBrowseNotice();
    // The old selection is cleared first so that a single row ends up marked.
    list->selectrow(0, false);
    list->selectrow(row, true);
    list->setFocus();
    setredraw(true);
}

RT_REGISTER_WINDOW(w_inventory_purchased);
