/*
 * Keeps a supplier list and a one-row form in step, with il_supplier_no as the link: a handler
 * sets it from the list row or the form, then retrieveDetail() loads that supplier. A click or a
 * change of row in the list goes through followCurrentRow(). ib_add tells adding from editing;
 * Save and Delete branch on it, and after each change of it wf_protect_fields() and
 * wf_set_controls() bring the window into line. Saving and deleting read the list again with the
 * stored sort order.
 */
#include "inventory/w_suppliers.h"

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
namespace list_col = SupplierList;
namespace form_col = SupplierDetail;

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kDatabaseError = QStringLiteral("WARNING! - SQL ERROR on Suppliers Table");

const rt::ControlDef kControls[] = {
    entry::button("pb_print", "&Print", 754, 1960, 279, 110, ControlKind::PictureButton),
    entry::button("pb_export", "&Export", 1047, 1960, 311, 110, ControlKind::PictureButton),
    entry::button("cb_help", "Help", 2299, 1960, 288, 60),
    entry::button("cb_close", "Exit", 2601, 1960, 274, 50),
    entry::button("cb_add", "&Add", 1371, 1960, 270, 30),
    entry::button("cb_delete", "Delete", 1655, 1960, 293, 40),
    entry::button("cb_update", "Save", 1961, 1960, 325, 70),
    entry::sortHint("st_2", 1870, 1416),
    ctl::dataWindow("dw_detail", 1755, 240, 1746, 1120, 20, "d_supplier_detail"),
    entry::colourBar(2190, 1564, 80),
    entry::button("cb_name_search", "Name Search", 2647, 1716, 558, 100),
    entry::button("cb_number_search", "Number Search", 2021, 1716, 617, 90),
    entry::heading("st_1", "Maintain and Update Supplier Table", 1874, 1481, 0),
    entry::company(91),
    entry::frame("r_1", 1984, 1684, 1257, entry::kRed),
    ctl::dataWindow("dw_list", 128, 240, 1513, 1636, 10, "d_supplier_list"),
    entry::frame("r_2", 722, 1928, 2185, entry::kBlue),
};

constexpr const char* kFormColumns[] = {"supplier_no",     "name",        "street_address1",
                                        "street_address2", "city",        "state_prov",
                                        "zip_postalcode",  "phone",       "fax",
                                        "email",           "contact_name"};
constexpr const char* kEntryButtons[] = {"pb_print", "pb_export", "cb_add", "cb_number_search",
                                         "cb_name_search"};
constexpr const char* kTexts[] = {"st_company", "st_1", "st_2"};
constexpr const char* kButtons[] = {"cb_number_search", "cb_name_search", "cb_add",  "cb_delete",
                                    "cb_update",        "cb_help",        "cb_close"};
constexpr const char* kPictures[] = {"pb_print", "pb_export"};

// The searches open over an empty list as well.
const InventoryEntryDefinition kDefinition{.window = "w_suppliers",
                                           .title = "Maintain and Update Supplier Table",
                                           .controls = kControls,
                                           .entryButtons = kEntryButtons,
                                           .entryColumns = kFormColumns,
                                           .texts = kTexts,
                                           .buttons = kButtons,
                                           .pictures = kPictures,
                                           .nameField = "name",
                                           .numberField = "supplier_no",
                                           .searchEmptyList = true};

} // namespace

w_suppliers::w_suppliers() : InventoryEntryWindow(kDefinition) {}

// The base class runs first because it is handed kControls through kDefinition, and on() attaches
// handlers to controls by name. Handlers that override the base, such as cb_delete_clicked(), are
// not attached here.
void w_suppliers::create() {
    InventoryEntryWindow::create();
    on(QStringLiteral("dw_detail"), rt::Event::Clicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
}

// Shows the first supplier, if there is one. With an empty list or a failed retrieval the form is
// not loaded, but the steps after it still run, so the window ends up out of add mode with its
// controls set.
void w_suppliers::open() {
    openEntry();
    rt::setText(control(QStringLiteral("st_2")),
                QStringLiteral("Click on a List Column Header to Sort"));
    rt::DataWindow* list = dw_list();
    if (retrieveListOrSay() != -1 && list->rowcount() > 0) {
        il_supplier_no = list->getitemnumber(1, list_col::supplier_no).toLongLong();
        retrieveDetail();
    }
    // Keeps dw_list_rowfocuschanged() from reloading the form if resizing moves the row focus. It
    // has to be cleared again, or the form would stop following the list.
    gb_skipevent = true;
    f_resize_dataobject(list);
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    f_highlight(*list, 1, 0);
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
}

// The form's key is read from il_supplier_no, so that field must be set before retrieveDetail() is
// called, as each caller here does.
std::vector<rt::Value> w_suppliers::detailKey() const {
    return {il_supplier_no};
}

// Passes the window's own sort state, which a save or a delete later gives to retrieveSorted() so
// that the refreshed list keeps the chosen order.
void w_suppliers::wf_list_sort() {
    f_list_sort(*dw_list(), sort, this);
}

// Needs a current row: both callers check that getrow() is at least 1. Clearing ib_add here means
// that moving to a list row abandons a supplier that was being added.
void w_suppliers::followCurrentRow() {
    rt::DataWindow* list = dw_list();
    const long row = list->getrow();
    il_supplier_no = list->getitemnumber(row, list_col::supplier_no).toLongLong();
    retrieveDetail();
    f_highlight(*list, row, 0);
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
}

void w_suppliers::dw_list_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // Clicked row 0 is not a data row and is taken as a request to sort. The method then carries
    // on, so the form is reloaded for whichever row is current after sorting.
    if (list->getclickedrow() == 0)
        wf_list_sort();
    // A click on a row makes it current.
    if (list->getclickedrow() > 0)
        list->setrow(list->getclickedrow());
    if (list->getrow() < 1)
        return;
    followCurrentRow();
}

void w_suppliers::dw_list_rowfocuschanged() {
    if (gb_skipevent)
        return;
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1 || list->getrow() < 1)
        return;
    followCurrentRow();
}

void w_suppliers::dw_detail_clicked() {
    // While adding, passing the click on could reach followCurrentRow(), which ends add mode and
    // replaces what has been typed.
    if (ib_add)
        return;
    triggerevent(QStringLiteral("dw_list"), rt::Event::Clicked);
}

// Add mode is entered before the number is fetched, so a failed fetch has to undo it. The form's
// row is replaced only after the fetch succeeds.
void w_suppliers::cb_add_clicked() {
    ib_add = true;
    wf_protect_fields();
    wf_set_controls();
    bool ok = true;
    const long next = inventory_next_number("supplier_tb", "supplier_no", &ok);
    if (!ok) {
        sqlErrorRollback(kDatabaseError);
        ib_add = false;
        wf_protect_fields();
        wf_set_controls();
        return;
    }
    il_supplier_no = next;
    rt::DataWindow* detail = dw_detail();
    detail->reset();
    // Row 0 appends; after reset() the form is empty, so the new row is row 1, which setitem()
    // then addresses.
    detail->insertrow(0);
    detail->setitem(1, form_col::supplier_no, rt::Value(il_supplier_no));
    detail->accepttext();
    detail->setFocus();
    detail->setcolumn(form_col::supplier_no);
}

void w_suppliers::cb_update_clicked() {
    rt::DataWindow* detail = dw_detail();
    if (detail->rowcount() < 1)
        return;
    // Moves text still in the edit field into the row, so the checks that follow see the latest
    // typing.
    detail->accepttext();
    const rt::Decimal number = detail->getitemnumber(1, form_col::supplier_no);
    il_supplier_no = number.isNull() ? 0 : number.toLongLong();
    // 0 is what the reports pass for "no supplier": not a supplier's number.
    if (number.isNull() || number == rt::Decimal(0)) {
        refuse(form_col::supplier_no, kInputError,
               QStringLiteral("Supplier Number is Required. \nUpdate was not done."));
        return;
    }
    if (detail->getitemstring(1, form_col::name).trimmed().isEmpty()) {
        refuse(form_col::name, kInputError,
               QStringLiteral("Supplier Name is Required. \nUpdate was not done."));
        return;
    }
    // Only an added number is checked for duplicates. When supplier 12 is edited, its own row
    // would give a count of 1 and the save would be refused.
    if (ib_add) {
        long taken = 0;
        if (sqlca.selectInto(
                QStringLiteral("SELECT count(*) FROM supplier_tb WHERE supplier_no = ?"),
                {il_supplier_no}, {&taken}) != 0) {
            sqlErrorRollback(kDatabaseError);
            return;
        }
        if (taken > 0) {
            refuse(form_col::supplier_no, QStringLiteral("UPDATE"),
                   QStringLiteral("Supplier Number %1 already exists in Table.\nUpdate was not "
                                  "done.")
                       .arg(il_supplier_no));
            return;
        }
    }
    // A new supplier goes under the next number still free when another terminal stored
    // the one shown since the check.
    qint64 written = il_supplier_no;
    if (!saveNumbered(*detail, ib_add ? 1 : 0, form_col::supplier_no, "supplier_tb", "supplier_no",
                      &written, kDatabaseError))
        return;
    il_supplier_no = long(written);
    rt::DataWindow* list = dw_list();
    const long rows = retrieveSorted(sort);
    if (rows > 0) {
        retrieveDetail();
        // The saved supplier may have a new place in the sorted list. If find() gives no row, the
        // last one is highlighted: with 40 rows, a result of 0 leads to row 40.
        const long found =
            list->find(QStringLiteral("supplier_no = %1").arg(il_supplier_no), 1, list->rowcount());
        f_highlight(*list, found > 0 ? found : list->rowcount(), 0);
    }
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
}

void w_suppliers::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    long row = list->getrow();
    if (row < 1)
        return;
    // Fixes the mode once for the whole method: it decides where the number comes from, whether
    // purchases are checked and which DataWindow loses its row.
    const bool adding = ib_add;
    const long number = adding ? detail->getitemnumber(1, form_col::supplier_no).toLongLong()
                               : list->getitemnumber(row, list_col::supplier_no).toLongLong();
    // An answer of 2 is the second button, No.
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Supplier Number %1?").arg(number),
                       rt::Question, rt::YesNo) == 2) {
        (adding ? detail : list)->setFocus();
        return;
    }
    // Purchases refer to a supplier by name, so the name is looked up first. A lookup that returns
    // neither 0 nor -1 skips the count, leaves references at 0 and goes on to the delete.
    if (!adding) {
        QString name;
        long references = 0;
        const long found =
            sqlca.selectInto(QStringLiteral("SELECT name FROM supplier_tb WHERE supplier_no = ?"),
                             {number}, {&name});
        if (found == -1 ||
            (found == 0 &&
             sqlca.selectInto(
                 QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE supplier = ?"),
                 {name}, {&references}) != 0)) {
            sqlErrorRollback(QStringLiteral("DELETE"));
            list->setFocus();
            return;
        }
        if (references > 0) {
            rt::MessageBox(QStringLiteral("DELETE"),
                           QStringLiteral("This Supplier is referenced in the Inventory Purchased "
                                          "Window\nand cannot be deleted unless the Inventory "
                                          "Purchased reference\nhas been removed first.\n\n\t\t"
                                          "Delete Failed."));
            list->setFocus();
            return;
        }
    }
    // Redrawing is off from here, so each way out after this has to switch it on again.
    setredraw(false);
    rt::DataWindow* changed = adding ? detail : list;
    QString error;
    if (!deleteRow(*changed, adding ? 0 : row, &error)) {
        rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Delete Failed.\n\n") + error);
        changed->settransobject(sqlca);
        if (adding)
            changed->retrieve(number);
        else
            changed->retrieve();
        setredraw(true);
        changed->setcolumn(1);
        changed->setFocus();
        return;
    }
    retrieveSorted(sort);
    // The row above the deleted one becomes current: deleting row 5 gives row 4, deleting row 1
    // gives 0, which is raised to 1. A dropped new supplier had no row in the list, so the
    // position stays.
    if (!adding)
        row = row - 1;
    if (list->rowcount() > 0) {
        if (row < 1)
            row = 1;
        list->setrow(row);
        il_supplier_no = list->getitemnumber(row, list_col::supplier_no).toLongLong();
        retrieveDetail();
        list->selectrow(0, false);
        list->selectrow(row, true);
        list->setFocus();
    } else {
        // Nothing left to show.
        detail->reset();
    }
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
    setredraw(true);
}

RT_REGISTER_WINDOW(w_suppliers);
