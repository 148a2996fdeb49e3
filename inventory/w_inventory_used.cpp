/*
 * Records units taken from stock and reverses such records. A new use starts in cb_use_clicked, is
 * filled in by dw_detail_itemchanged, checked by wf_validate_input and written by drawUnits; a
 * deletion gives the units back through addBack. Both writers work inside a transaction that their
 * callers begin and end, and they report failure as 1. Item, batch and use number form a shared
 * key that readKey loads from the list and that an entry overwrites. ib_add tells an entry from a
 * stored use, ib_update marks a running Save, and gb_skipevent silences row changes the code
 * causes itself.
 */
#include "inventory/w_inventory_used.h"

#include <algorithm>

#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "inventory/entry_controls.h"
#include "inventory/inventory_columns.h"
#include "inventory/inventory_window_helpers.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/windowregistry.h"

namespace {

namespace list_col = UsedList;
namespace col = UsedDetail;

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kUsedError = QStringLiteral("WARNING! - SQL ERROR on Inventory Used Table Update");
const QString kPurchasedError =
    QStringLiteral("WARNING! - SQL ERROR on Inventory Purchased Table Update");
const QString kAddbackError =
    QStringLiteral("WARNING! - SQL ERROR on Inventory Purchased Table Addback");

const rt::ControlDef kControls[] = {
    entry::statusBox(2473, 1308, rt::DefaultColor),
    entry::button("cb_use", "&Use", 1079, 1960, 265, 30),
    entry::button("cb_help", "&Help", 2002, 1960, 288, 60),
    entry::button("cb_close", "E&xit", 2304, 1960, 274, 70),
    entry::button("cb_delete", "&Delete", 1358, 1960, 293, 40),
    entry::button("cb_update", "&Save", 1664, 1960, 325, 50),
    ctl::dataWindow("dw_detail", 2043, 240, 1504, 1004, 20, "d_inventory_used_detail"),
    entry::colourBar(2409, 1544),
    entry::button("cb_name_search", "Name Search", 2857, 1692, 558, 90),
    entry::button("cb_number_search", "Number Search", 2231, 1692, 617, 80),
    entry::heading("st_1", "Enter Inventory Used", 1925, 1481, rt::DefaultColor),
    entry::company(238),
    entry::frame("r_1", 2194, 1660, 1257, entry::kRed),
    ctl::dataWindow("dw_list", 105, 240, 1893, 1620, 10, "d_inventory_used_list"),
    entry::frame("r_2", 1042, 1928, 1573, entry::kBlue),
};

constexpr const char* kEntryColumns[] = {"item_no", "batch_no", "use_no", "date_used",
                                         "units_used"};
constexpr const char* kEntryButtons[] = {"cb_use", "cb_delete", "cb_number_search",
                                         "cb_name_search"};
constexpr EntryDropDown kDropDowns[] = {{"item_no", 234}};
constexpr const char* kTexts[] = {"st_company", "st_add_cancel", "st_1"};
constexpr const char* kButtons[] = {"cb_number_search", "cb_name_search", "cb_use",  "cb_delete",
                                    "cb_update",        "cb_help",        "cb_close"};

const InventoryEntryDefinition kDefinition{.window = "w_inventory_used",
                                           .title = "Inventory Used",
                                           .controls = kControls,
                                           .browseNotice = "Click USE button\nto add Entry",
                                           .entryButtons = kEntryButtons,
                                           .entryColumns = kEntryColumns,
                                           .dropDowns = kDropDowns,
                                           .texts = kTexts,
                                           .buttons = kButtons,
                                           .nameField = "inventory_items_tb_item_name",
                                           .numberField = "inventory_used_tb_item_no"};

} // namespace

w_inventory_used::w_inventory_used() : InventoryEntryWindow(kDefinition) {}

void w_inventory_used::create() {
    InventoryEntryWindow::create();
    // The detail shows one use whole, without scroll bars.
    dw_detail()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_detail()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The result is the answer to the itemchanged event, where 0 accepts the value by the
    // DataWindow convention. The handler returns 0 on each of its paths, so an item number without
    // stock stays in the field for the operator to correct.
    dw_detail()->itemchanged = [this](long, const QString& column, const QString& data) {
        return dw_detail_itemchanged(column, data);
    };
    on(QStringLiteral("cb_use"), rt::Event::Clicked, [this] { cb_use_clicked(); });
    on(QStringLiteral("dw_detail"), rt::Event::Clicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("dw_detail"), rt::Event::DoubleClicked, [this] { dw_detail_clicked(); });
}

void w_inventory_used::open() {
    setredraw(false);
    openEntry();
    openListAndForm();
    setredraw(true);
    f_highlight(*dw_list(), 1, 0);
}

// Shows the w_inventory window again if there is an instance of it; otherwise closing simply goes
// on.
int w_inventory_used::close() {
    InventoryEntryWindow::close();
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_inventory")))
        hub->setVisible(true);
    return 0;
}

// Leaves entry mode. With ib_add false, Save answers with the request to delete and re-enter,
// which is what keeps the use on display from being recorded a second time.
void w_inventory_used::browseMode() {
    showBrowseNotice();
    ib_add = false;
    ib_update = false;
    wf_set_controls();
    wf_protect_fields();
}

int w_inventory_used::wf_check_references() {
    return f_inventory_setup_check(true);
}

// The three numbers are needed together to name one use, because use numbers are counted
// separately for each item and batch. The row must exist, so the handlers here test the list for
// rows before they call this.
void w_inventory_used::readKey(long row) {
    rt::DataWindow* list = dw_list();
    il_item_number = f_whole_number(list->getitemnumber(row, list_col::inventory_used_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(row, list_col::inventory_used_tb_batch_no));
    il_use_no = f_whole_number(list->getitemnumber(row, list_col::inventory_used_tb_use_no));
}

std::vector<rt::Value> w_inventory_used::detailKey() const {
    return {il_item_number, il_batch_number, il_use_no};
}

void w_inventory_used::showRow(long row) {
    il_rownum = row;
    showDetail(row);
}

void w_inventory_used::dw_list_clicked() {
    browseMode();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // A click on the headings or below the last row shows row 1.
    showRow(std::max(list->getclickedrow(), 1L));
}

void w_inventory_used::dw_detail_clicked() {
    // In browse mode a click on the use shown hands the keyboard back to its list row.
    if (!ib_add)
        f_highlight(*dw_list(), il_rownum, 0);
}

void w_inventory_used::dw_list_rowfocuschanged() {
    if (gb_skipevent)
        return;
    browseMode();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1 || list->getrow() < 1)
        return;
    showRow(list->getrow());
}

void w_inventory_used::key(int, int) {
    const long row = steppedRow(il_rownum);
    if (row < 1)
        return;
    // A move of the list row ends an entry: the detail shows the stored use from now on,
    // which Save must not record again.
    browseMode();
    showRow(row);
}

void w_inventory_used::cb_use_clicked() {
    if (wf_check_references() == 1)
        return;
    startEntry();
    // Today is offered as the date. The units start at 0, a value wf_validate_input refuses, so
    // the use cannot be saved until a quantity is entered.
    dw_detail()->setitem(1, col::date_used, rt::Value(rt::today()));
    dw_detail()->setitem(1, col::units_used, rt::Value(0L));
    showEntry(col::item_no);
}

// Adds one to the highest use number of the batch: with uses 1 to 4 on record the result is 5. It
// works from il_item_number and il_batch_number, so both have to be set first, and drawUnits
// assigns the batch before it calls this.
void w_inventory_used::wf_get_next_use_no() {
    long highest = 0;
    sqlca.selectInto(QStringLiteral("SELECT max(use_no) FROM inventory_used_tb WHERE item_no = ? "
                                    "AND batch_no = ?"),
                     {il_item_number, il_batch_number}, {&highest});
    il_use_no = highest + 1;
}

// Fills the form from the item number just entered, in an order the queries depend on: the item
// gives its lowest batch with stock, the two give the next use number, and then the location,
// supplier and units on hand. Changes to other columns are ignored. So is the item number while
// Save has ib_update set, which keeps the accepttext calls of Save from refilling the form.
int w_inventory_used::dw_detail_itemchanged(const QString& column, const QString& data) {
    if (ib_update || column != QLatin1String("item_no"))
        return 0;
    rt::DataWindow* detail = dw_detail();
    il_item_number = f_whole_number(rt::Decimal::fromString(data.trimmed()));
    il_batch_number = 0;
    sqlca.selectInto(QStringLiteral("SELECT min(batch_no) FROM inventory_purchased_tb WHERE "
                                    "item_no = ? AND units_on_hand > 0"),
                     {il_item_number}, {&il_batch_number});
    wf_get_next_use_no();
    idt_date_used = detail->getitemdate(1, col::date_used);
    // A past date is moved up to today and a later one is kept. An empty date stays empty here and
    // becomes today in wf_validate_input.
    if (idt_date_used.isValid() && idt_date_used < rt::today())
        idt_date_used = rt::today();
    il_units_used = f_whole_number(detail->getitemnumber(1, col::units_used));
    if (il_units_used < 1)
        il_units_used = 0;
    sqlca.selectInto(
        QStringLiteral("SELECT item_name, minimum_units FROM inventory_items_tb WHERE item_no = ?"),
        {il_item_number}, {&is_item_name, &il_minimum_units});
    // Below 1 means that no batch of the item has units left. The batch number is emptied, so a
    // Save in this state is refused for want of a batch, and the focus returns to the item number.
    if (il_batch_number < 1) {
        detail->setitem(1, col::batch_no, rt::Value());
        detail->setitem(1, col::inventory_purchased_tb_units_on_hand, rt::Value(0L));
        rt::MessageBox(QStringLiteral("AVAILABILITY PROBLEM"),
                       QStringLiteral("There are no Units available\nfor this Inventory Item"));
        detail->setcolumn(col::item_no);
        detail->setFocus();
        return 0;
    }
    sqlca.selectInto(QStringLiteral("SELECT location, supplier, units_on_hand FROM "
                                    "inventory_purchased_tb WHERE item_no = ? AND batch_no = ?"),
                     {il_item_number, il_batch_number},
                     {&is_location, &is_supplier, &il_units_on_hand});
    detail->setitem(1, col::batch_no, rt::Value(il_batch_number));
    detail->setitem(1, col::use_no, rt::Value(il_use_no));
    detail->setitem(1, col::inventory_items_tb_item_name, is_item_name);
    detail->setitem(1, col::date_used,
                    idt_date_used.isValid() ? rt::Value(idt_date_used) : rt::Value());
    detail->setitem(1, col::units_used, rt::Value(il_units_used));
    detail->setitem(1, col::inventory_purchased_tb_location, is_location);
    detail->setitem(1, col::inventory_purchased_tb_supplier, is_supplier);
    detail->setitem(1, col::inventory_items_tb_minimum_units, rt::Value(il_minimum_units));
    detail->setitem(1, col::inventory_purchased_tb_units_on_hand, rt::Value(il_units_on_hand));
    detail->setcolumn(col::units_used);
    return 0;
}

// Besides testing the entry, this loads the item, batch, date and units into the fields that
// drawUnits reads, so it has to run before the write. It stops at the first failure; 0 means that
// the entry may go on.
int w_inventory_used::wf_validate_input() {
    rt::DataWindow* detail = dw_detail();
    detail->accepttext();
    const rt::Decimal item = detail->getitemnumber(1, col::item_no);
    il_item_number = f_whole_number(item);
    if (item.isNull() || il_item_number == 0)
        return refuse(col::item_no, kInputError,
                      QStringLiteral("Item Number is Required. \nUpdate was not done."));
    const rt::Decimal batch = detail->getitemnumber(1, col::batch_no);
    il_batch_number = f_whole_number(batch);
    if (batch.isNull() || il_batch_number == 0)
        return refuse(col::batch_no, kInputError,
                      QStringLiteral("Batch Number is Required. \nUpdate was not done."));
    idt_date_used = detail->getitemdate(1, col::date_used);
    if (!idt_date_used.isValid()) {
        idt_date_used = rt::today();
        detail->setitem(1, col::date_used, rt::Value(idt_date_used));
    }
    // Fewer than one unit would put units back on the shelf.
    const rt::Decimal units = detail->getitemnumber(1, col::units_used);
    il_units_used = f_whole_number(units);
    if (units.isNull() || il_units_used < 1)
        return refuse(col::units_used, kInputError,
                      QStringLiteral("Units Used is Required.\nUpdate was not done."));
    // An rt::Value is used because sum gives null for an item without batches. That case passes
    // here and is refused by the batch count in cb_update_clicked, with its own message. The
    // comparison covers the item's whole stock and is made before the transaction begins;
    // drawUnits tests again inside it.
    rt::Value onHand;
    sqlca.selectInto(
        QStringLiteral("SELECT sum(units_on_hand) FROM inventory_purchased_tb WHERE item_no = ?"),
        {il_item_number}, {&onHand});
    if (!onHand.isNull() && onHand.toLong() < il_units_used)
        return refuse(col::units_used, QStringLiteral("AVAILABILITY"),
                      QStringLiteral("There are not enough Units\nleft for Item Number %1. \n\nYou "
                                     "are asking for %2 Units,\nbut only %3 are available.\n\n"
                                     "Update was not done.")
                          .arg(il_item_number)
                          .arg(il_units_used)
                          .arg(onHand.toLong()));
    detail->accepttext();
    return 0;
}

// Spreads the use over the batches, lowest number first, and writes a separate use row for each
// batch drawn on. With 5 units in batch 3 and 10 in batch 4, a use of 12 takes 5 from the first
// and 7 from the second. It needs an open transaction and leaves the rollback to the caller,
// because earlier batches may already be written when it returns 1.
int w_inventory_used::drawUnits() {
    // The item's batches with stock, from the entry's batch upwards.
    std::vector<std::pair<long, long>> batches;
    // The rows are collected before the first write, so the loop below does not change a table
    // that is still being read, and the total can be tested in advance.
    if (sqlca.selectRows(
            QStringLiteral("SELECT batch_no, units_on_hand FROM inventory_purchased_tb "
                           "WHERE item_no = ? AND batch_no >= ? AND units_on_hand > 0 "
                           "ORDER BY batch_no"),
            {il_item_number, il_batch_number}, [&batches](std::vector<rt::Value>& v) {
                batches.emplace_back(v[0].toLong(), v[1].toLong());
            }) != 0) {
        rt::MessageBox(kPurchasedError, sqlca.SQLErrText, rt::Information);
        return 1;
    }
    long left = il_units_used;
    long available = 0;
    for (const auto& [batch, onHand] : batches)
        available += onHand;
    // Batches numbered below the entry's own are not in this total, so a use that passed the test
    // on the item's whole stock can still be refused here.
    if (available < left) {
        rt::MessageBox(
            QStringLiteral("AVAILABILITY"),
            QStringLiteral("There are not enough Units\nleft for Item Number %1. \n\nYou "
                           "are asking for %2 Units,\nbut only %3 are available.\n\n"
                           "Update was not done.")
                .arg(il_item_number)
                .arg(left)
                .arg(available));
        return 1;
    }
    for (const auto& [batch, onHand] : batches) {
        if (left == 0)
            break;
        const long take = std::min(left, onHand);
        il_batch_number = batch;
        wf_get_next_use_no();
        // Reset for each batch so that the cost of the one before cannot carry over; a null cost
        // counts as 0. The total covers the units from this batch alone: 7 units at 2.50 make
        // 17.50.
        id_unit_cost = rt::Decimal(0);
        sqlca.selectInto(QStringLiteral("SELECT unit_cost FROM inventory_purchased_tb WHERE "
                                        "item_no = ? AND batch_no = ?"),
                         {il_item_number, il_batch_number}, {&id_unit_cost});
        if (id_unit_cost.isNull())
            id_unit_cost = rt::Decimal(0);
        id_total_cost = rt::Decimal(take) * id_unit_cost;
        if (sqlca.execute(QStringLiteral("INSERT INTO inventory_used_tb (item_no, batch_no, "
                                         "use_no, date_used, units_used, unit_cost, total_cost) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {il_item_number, il_batch_number, il_use_no, idt_date_used, take,
                           id_unit_cost, id_total_cost}) != 0) {
            rt::MessageBox(kUsedError, sqlca.SQLErrText, rt::Information);
            return 1;
        }
        // Only where the batch still holds the units, whatever another desk did meanwhile.
        if (sqlca.execute(QStringLiteral("UPDATE inventory_purchased_tb SET units_on_hand = "
                                         "units_on_hand - ? WHERE item_no = ? AND batch_no = ? "
                                         "AND units_on_hand >= ?"),
                          {take, il_item_number, il_batch_number, take}) != 0 ||
            sqlca.SQLNRows != 1) {
            // SQLCode separates two failures. Other than 0 it is a database error with its own
            // text; at 0 the statement ran but did not change exactly one row, as happens when the
            // batch has dropped below the units to be taken.
            rt::MessageBox(kPurchasedError,
                           sqlca.SQLCode != 0 ? sqlca.SQLErrText
                                              : QStringLiteral("Batch %1 no longer holds %2 units.")
                                                    .arg(il_batch_number)
                                                    .arg(take),
                           rt::Information);
            return 1;
        }
        left -= take;
    }
    il_units_used = left;
    return 0;
}

void w_inventory_used::cb_update_clicked() {
    rt::DataWindow* detail = dw_detail();
    rt::DataWindow* list = dw_list();
    if (!ib_add) {
        // A use on record is changed by deleting it and entering it again.
        rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Please Delete and then Re-Enter"));
        return;
    }
    ib_update = true;
    setredraw(false);
    detail->accepttext();
    if (detail->rowcount() < 1) {
        ib_update = false;
        ib_add = false;
        wf_set_controls();
        wf_protect_fields();
        setredraw(true);
        return;
    }
    // Ends the attempt but leaves ib_add set, so the entry stays open and can be corrected and
    // saved again.
    auto stop = [this] {
        ib_update = false;
        setredraw(true);
    };
    if (wf_validate_input() == 1)
        return stop();
    long batches = 0;
    sqlca.selectInto(
        QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE item_no = ?"),
        {il_item_number}, {&batches});
    if (batches < 1) {
        stop();
        refuse(col::item_no, QStringLiteral("AVAILABILITY PROBLEM"),
               QStringLiteral("There are no Batches for this Item.\n\tUpdate was not done."));
        return;
    }
    // Every row of the use and every batch's new stock are kept together or not at all.
    if (sqlca.beginWrite() != 0) {
        sqlErrorRollback(kUsedError);
        return stop();
    }
    if (drawUnits() == 1) {
        sqlca.rollback();
        detail->setcolumn(col::units_used);
        detail->setFocus();
        return stop();
    }
    if (sqlca.commit() != 0) {
        sqlErrorRollback(kUsedError);
        return stop();
    }
    list->settransobject(sqlca);
    // The use is already committed here, so an empty or failed list is no reason to undo it. Add
    // mode still has to end, or another Save would record the same use twice.
    if (list->retrieve() < 1 || list->getrow() < 1) {
        ib_add = false;
        ib_update = false;
        wf_set_controls();
        wf_protect_fields();
        setredraw(true);
        return;
    }
    il_rownum = list->getrow();
    // drawUnits left the key fields on the last batch it drew from, so they are loaded again from
    // the current list row before the detail is retrieved.
    readKey(il_rownum);
    retrieveDetail();
    gb_skipevent = true;
    f_highlight(*list, il_rownum, 0);
    f_resize_dataobject(detail);
    gb_skipevent = false;
    browseMode();
    setredraw(true);
}

// Returns units to stock from the use's own batch downwards, filling a batch no further than its
// size. For 5 units and a batch 3 with 8 of 10 on hand, 2 go there and the other 3 are offered to
// batch 2. It needs an open transaction, and the caller must roll back on 1, since some batches
// may already have been raised.
int w_inventory_used::addBack(long item, long batch, long units) {
    long left = units;
    for (long b = batch; left > 0 && b >= 1; --b) {
        rt::Value size, onHand;
        const long found = sqlca.selectInto(QStringLiteral("SELECT units_in_batch, units_on_hand "
                                                           "FROM inventory_purchased_tb WHERE "
                                                           "item_no = ? AND batch_no = ?"),
                                            {item, b}, {&size, &onHand});
        // By the embedded SQL convention -1 is an error and 100 means no row. A gap in the batch
        // numbers is therefore stepped over, and so is a batch without a recorded size, whose room
        // cannot be worked out.
        if (found == -1) {
            rt::MessageBox(kAddbackError, sqlca.SQLErrText, rt::Information);
            return 1;
        }
        if (found == 100 || size.isNull())
            continue;
        // A null stock counts as 0, in step with the COALESCE in the update. A batch that is full
        // or above its size is passed over, because a negative room would take units away.
        const long room = size.toLong() - (onHand.isNull() ? 0 : onHand.toLong());
        if (room <= 0)
            continue;
        const long put = std::min(room, left);
        if (sqlca.execute(QStringLiteral("UPDATE inventory_purchased_tb SET units_on_hand = "
                                         "COALESCE(units_on_hand, 0) + ? WHERE item_no = ? AND "
                                         "batch_no = ?"),
                          {put, item, b}) != 0) {
            rt::MessageBox(kAddbackError, sqlca.SQLErrText, rt::Information);
            return 1;
        }
        left -= put;
    }
    // Reached with units left when the batches down to number 1 have no more room. Going on would
    // delete the use and lose these units from the stock, so the whole delete is refused.
    if (left > 0) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("The batches of Item %1 have no room for %2 of the units "
                                      "of this Use.\nDelete was not done.")
                           .arg(item)
                           .arg(left));
        return 1;
    }
    return 0;
}

void w_inventory_used::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    long row = list->getrow();
    if (row < 1)
        return;
    setredraw(false);
    readKey(row);
    idt_date_used = list->getitemdate(row, list_col::inventory_used_tb_date_used);
    // The units of the row deleted, whatever the form shows.
    il_units_used =
        f_whole_number(list->getitemnumber(row, list_col::inventory_used_tb_units_used));
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Item %1, Batch %2, Use %3 ?")
                           .arg(il_item_number)
                           .arg(il_batch_number)
                           .arg(il_use_no),
                       rt::Question, rt::YesNo) == 1) {
        // The use goes and its units come back together, or neither.
        bool done = sqlca.beginWrite() == 0;
        if (!done)
            sqlErrorRollback(QStringLiteral("DELETE"));
        if (done) {
            dberror_.clear();
            // The row leaving the list must not make the next one the use worked on.
            const long item = il_item_number, batch = il_batch_number, units = il_units_used;
            gb_skipevent = true;
            list->deleterow(row);
            gb_skipevent = false;
            list->settransobject(sqlca);
            // By the DataWindow convention the second argument, false, keeps the update flags as
            // they are. They are cleared by resetupdate once the commit has succeeded. The
            // qualified name selects the update of DataStore itself.
            if (list->rt::DataStore::update(true, false) != 1) {
                const QString text = f_delete_failed_text(*list, QStringLiteral("Delete Failed."),
                                                          rollbackWithError());
                rt::MessageBox(QStringLiteral("DELETE"), text);
                done = false;
            } else if (addBack(item, batch, units) == 1) {
                // The use row has already been deleted in the database at this point, so the
                // rollback restores it along with the stock of batches raised before the refusal.
                sqlca.rollback();
                done = false;
            } else if (sqlca.commit() != 0) {
                sqlErrorRollback(QStringLiteral("DELETE"));
                done = false;
            }
        }
        if (!done) {
            // The row may have left the list's buffer before the failure, so the list is read
            // again to bring it back and the same row is highlighted.
            gb_skipevent = true;
            list->settransobject(sqlca);
            list->retrieve();
            gb_skipevent = false;
            f_highlight(*list, row, 0);
            retrieveDetail();
            setredraw(true);
            return;
        }
        list->resetupdate();
        detail->reset();
        gb_skipevent = true;
        list->settransobject(sqlca);
        list->retrieve();
        gb_skipevent = false;
        // Settles on the row above: deleting row 5 leads to row 4, and deleting row 1 to the new
        // first row. When the list is empty there is no use to show, and the detail has already
        // been reset.
        --row;
        if (list->rowcount() < 1) {
            setredraw(true);
            return;
        }
        if (row < 1)
            row = 1;
        gb_skipevent = true;
        list->setrow(row);
        gb_skipevent = false;
        il_rownum = row;
        readKey(row);
        retrieveDetail();
    }
    showBrowseNotice();
    // In selectrow, row 0 stands for the whole list, so the old highlight is removed before the
    // one row is selected. A No to the question also ends here, with the row unchanged.
    list->selectrow(0, false);
    list->selectrow(row, true);
    list->setFocus();
    setredraw(true);
}

RT_REGISTER_WINDOW(w_inventory_used);
