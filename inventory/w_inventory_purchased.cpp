#include "inventory/w_inventory_purchased.h"

#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "inventory/inventory_columns.h"
#include "inventory/inventory_window_helpers.h"
#include "inventory/next_number.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"

#include <QLabel>

namespace {

using rt::ControlKind;
namespace list_col = PurchaseList;
namespace col = PurchaseDetail;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kDatabaseError =
    QStringLiteral("WARNING! - SQL ERROR on Inventory Purchased Table Update");

rt::ControlDef button(const char* name, const char* text, int x, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1960,
            .width = width,
            .height = 132,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

rt::ControlDef title(const char* name, const char* text, int x, int width, long fore, long back) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = 72,
            .width = width,
            .height = 100,
            .text = text,
            .font = kArial12Bold,
            .textColor = fore,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_add_cancel",
     .x = 2363,
     .y = 1468,
     .width = 709,
     .height = 180,
     .font = kArial12Bold,
     .textColor = rt::RGB(255, 255, 255),
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    button("cb_add", "&Add", 1755, 265, 30),
    button("cb_help", "&Help", 2679, 288, 60),
    button("cb_close", "E&xit", 2981, 274, 70),
    button("cb_delete", "&Delete", 2034, 293, 40),
    button("cb_update", "&Save", 2341, 325, 50),
    {.kind = ControlKind::DataWindow,
     .name = "dw_detail",
     .x = 1833,
     .y = 240,
     .width = 1737,
     .height = 1116,
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .className = "d_inventory_purchase_detail"},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2295,
     .y = 1740,
     .width = 832,
     .height = 80,
     .className = "uo_color_select"},
    button("cb_name_search", "Name Search", 1029, 558, 90),
    button("cb_number_search", "Number Search", 402, 617, 80),
    title("st_1", "Enter Inventory Purchases", 1961, 1481, rt::DefaultColor,
          rt::RGB(236, 251, 249)),
    title("st_company", "", 201, 1591, rt::RGB(255, 255, 255), rt::RGB(0, 0, 196)),
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 366,
     .y = 1928,
     .width = 1257,
     .height = 196,
     .backColor = rt::RGB(255, 255, 255),
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::DataWindow,
     .name = "dw_list",
     .x = 78,
     .y = 240,
     .width = 1714,
     .height = 1620,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_inventory_purchase_list"},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 1719,
     .y = 1928,
     .width = 1573,
     .height = 196,
     .backColor = rt::RGB(255, 255, 255),
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

// The seven columns typed into a new batch.
constexpr const char* kEntryColumns[] = {
    "inventory_purchased_tb_item_no",        "inventory_purchased_tb_batch_no",
    "inventory_purchased_tb_date_purchased", "inventory_purchased_tb_batch_cost",
    "inventory_purchased_tb_units_in_batch", "inventory_purchased_tb_location",
    "inventory_purchased_tb_supplier"};

} // namespace

w_inventory_purchased::w_inventory_purchased()
    : InventoryEntryWindow(QStringLiteral("Inventory Purchases")) {}

rt::Decimal w_inventory_purchased::unitCost(const rt::Decimal& batchCost,
                                            const rt::Decimal& units) {
    if (batchCost.isNull() || units.isNull())
        return rt::Decimal::null();
    if (batchCost <= rt::Decimal(0) || units <= rt::Decimal(0))
        return rt::Decimal(0);
    return (batchCost / units).round(4);
}

void w_inventory_purchased::create() {
    rt::Window::create();
    createEntryControls(kControls);
    dw_detail()->itemchanged = [this](long, const QString& column, const QString& data) {
        return dw_detail_itemchanged(column, data);
    };
    on(QStringLiteral("dw_detail"), rt::Event::Clicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("dw_detail"), rt::Event::DoubleClicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
}

void w_inventory_purchased::open() {
    gs_current_window = QStringLiteral("w_inventory_purchased");
    f_enable_inventory_hub(false);
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    gd_datawindow = dw_list();
    wf_resize();
    f_center_window(*this);
    ib_add = false;
    wf_protect_fields();
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    if (list->retrieve() > 0) {
        il_item_number =
            f_whole_number(list->getitemnumber(1, list_col::inventory_purchased_tb_item_no));
        il_batch_number =
            f_whole_number(list->getitemnumber(1, list_col::inventory_purchased_tb_batch_no));
    }
    gb_skipevent = true;
    f_resize_dataobject(list);
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    wf_resize_dddw();
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(il_item_number, il_batch_number);
    f_highlight(*list, 1, 0);
}

int w_inventory_purchased::close() {
    f_enable_inventory_hub(true);
    gs_current_window = QStringLiteral("w_inventory");
    return 0;
}

void w_inventory_purchased::wf_resize() {
    f_init_resize_arrays();
    f_fill_resize_array(go_st, *this, {"st_company", "st_add_cancel", "st_1"});
    f_fill_resize_array(go_rt, *this, {"r_1", "r_2"});
    f_fill_resize_array(go_dw, *this, {"dw_list", "dw_detail"});
    f_fill_resize_array(go_cb, *this,
                        {"cb_number_search", "cb_name_search", "cb_add", "cb_delete", "cb_update",
                         "cb_help", "cb_close"});
    f_resize_window(this);
    f_resize_all_objects();
}

void w_inventory_purchased::wf_resize_dddw() {
    // The drop-down lists are wider than their fields, in step with the screen.
    const int factor = int((gd_resize_factor * rt::Decimal(100)).toLongLong());
    dw_detail()->modify(QStringLiteral("inventory_purchased_tb_item_no.dddw.PercentWidth=%1")
                            .arg(234 * factor / 100));
    dw_detail()->modify(QStringLiteral("inventory_purchased_tb_supplier.dddw.PercentWidth=%1")
                            .arg(150 * factor / 100));
}

void w_inventory_purchased::wf_set_controls() {
    for (const char* name : {"cb_add", "cb_delete", "cb_number_search", "cb_name_search"})
        control(QString::fromLatin1(name))->setEnabled(!ib_add);
}

void w_inventory_purchased::wf_protect_fields() {
    const QString value = ib_add ? QStringLiteral(".protect = 0") : QStringLiteral(".protect = 1");
    for (const char* column : kEntryColumns)
        dw_detail()->modify(QString::fromLatin1(column) + value);
}

void w_inventory_purchased::browseLook() {
    f_set_entry_notice(control(QStringLiteral("st_add_cancel")),
                       QStringLiteral("Click ADD button\nto add Entry"), false);
}

void w_inventory_purchased::leaveEntry() {
    ib_add = false;
    ib_update = false;
    wf_set_controls();
    wf_protect_fields();
}

int w_inventory_purchased::wf_check_references() {
    return f_inventory_setup_check(false);
}

void w_inventory_purchased::showRow() {
    rt::DataWindow* list = dw_list();
    il_item_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_batch_no));
    setredraw(false);
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(il_item_number, il_batch_number);
    f_highlight(*list, il_rownum, 0);
    gb_skipevent = true;
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    wf_resize_dddw();
    setredraw(true);
}

void w_inventory_purchased::dw_list_clicked() {
    browseLook();
    leaveEntry();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_rownum = list->getclickedrow();
    if (il_rownum < 1)
        il_rownum = 1;
    showRow();
}

void w_inventory_purchased::dw_list_rowfocuschanged() {
    browseLook();
    if (gb_skipevent)
        return;
    leaveEntry();
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_rownum = list->getrow();
    if (il_rownum < 1)
        return;
    showRow();
}

void w_inventory_purchased::key(int, int) {
    rt::DataWindow* list = dw_list();
    const long rows = list->rowcount();
    // Nothing to move through in an empty list.
    if (rows < 1)
        return;
    if (rt::keydown(rt::KeyUpArrow)) {
        if (--il_rownum < 1)
            il_rownum = rows;
    } else if (rt::keydown(rt::KeyDownArrow)) {
        if (++il_rownum > rows)
            il_rownum = 1;
    } else {
        return;
    }
    il_item_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_batch_no));
    f_highlight(*list, il_rownum, 0);
}

void w_inventory_purchased::dw_detail_clicked() {
    if (!ib_add)
        f_highlight(*dw_list(), il_rownum, 0);
}

void w_inventory_purchased::cb_name_search_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    istr_searchname.datawindow = dw_list();
    istr_searchname.namefield = QStringLiteral("inventory_items_tb_item_name");
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
}

void w_inventory_purchased::cb_number_search_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    istr_searchnumber.datawindow = dw_list();
    istr_searchnumber.numberfield = QStringLiteral("inventory_purchased_tb_item_no");
    rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
}

void w_inventory_purchased::cb_add_clicked() {
    if (wf_check_references() == 1)
        return;
    setredraw(false);
    ib_add = true;
    wf_protect_fields();
    f_set_entry_notice(control(QStringLiteral("st_add_cancel")),
                       QStringLiteral("Click List Panel\nto cancel Entry"), true);
    wf_set_controls();
    rt::DataWindow* detail = dw_detail();
    detail->reset();
    detail->insertrow(0);
    il_item_number = 0;
    il_batch_number = 0;
    id_batch_cost = rt::Decimal(0);
    id_unit_cost = rt::Decimal(0);
    il_minimum_units = 0;
    il_units_in_batch = 0;
    idt_date_purchased = rt::today();
    const rt::Value values[] = {
        0L, 0L,        QString(), 0L, idt_date_purchased, rt::Decimal(0), 0L, rt::Decimal(0),
        0L, QString(), QString()};
    for (int c = 0; c < int(std::size(values)); ++c)
        detail->setitem(1, c + 1, values[c]);
    detail->accepttext();
    gb_skipevent = true;
    f_resize_dataobject(detail);
    gb_skipevent = false;
    wf_resize_dddw();
    setredraw(true);
    detail->setFocus();
    detail->setcolumn(col::inventory_purchased_tb_item_no);
}

int w_inventory_purchased::dw_detail_itemchanged(const QString& column, const QString& data) {
    if (ib_update)
        return 0;
    rt::DataWindow* detail = dw_detail();
    // Only what follows from the column typed is worked out; what else was typed stays.
    if (column == QLatin1String("inventory_purchased_tb_item_no")) {
        il_item_number = f_whole_number(rt::Decimal::fromString(data.trimmed()));
        bool ok = true;
        il_batch_number = inventory_next_batch_number(il_item_number, &ok);
        sqlca.selectInto(QStringLiteral("SELECT item_name, minimum_units FROM inventory_items_tb "
                                        "WHERE item_no = ?"),
                         {il_item_number}, {&is_item_name, &il_minimum_units});
        idt_date_purchased = detail->getitemdate(1, col::inventory_purchased_tb_date_purchased);
        if (idt_date_purchased.isValid() && idt_date_purchased < rt::today())
            idt_date_purchased = rt::today();
        detail->setitem(1, col::inventory_purchased_tb_batch_no, rt::Value(il_batch_number));
        detail->setitem(1, col::inventory_items_tb_item_name, is_item_name);
        detail->setitem(1, col::inventory_items_tb_minimum_units, rt::Value(il_minimum_units));
        detail->setitem(1, col::inventory_purchased_tb_date_purchased,
                        idt_date_purchased.isValid() ? rt::Value(idt_date_purchased) : rt::Value());
    } else if (column == QLatin1String("inventory_purchased_tb_units_in_batch")) {
        const rt::Decimal units = rt::Decimal::fromString(data.trimmed());
        il_units_in_batch = f_whole_number(units);
        id_batch_cost = detail->getitemdecimal(1, col::inventory_purchased_tb_batch_cost);
        id_unit_cost =
            unitCost(id_batch_cost, units.isNull() ? units : rt::Decimal(il_units_in_batch));
        detail->setitem(1, col::inventory_purchased_tb_unit_cost, id_unit_cost);
    }
    return 0;
}

int w_inventory_purchased::refuse(int column, const QString& title, const QString& text) {
    rt::MessageBox(title, text);
    dw_detail()->setcolumn(column);
    dw_detail()->setFocus();
    return 1;
}

int w_inventory_purchased::wf_validate_input() {
    rt::DataWindow* detail = dw_detail();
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
        if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE "
                                            "item_no = ? AND batch_no = ?"),
                             {il_item_number, il_batch_number}, {&stored}) != 0) {
            sqlErrorRollback(kDatabaseError);
            return 1;
        }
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
    if (id_batch_cost.isNull() || id_batch_cost <= rt::Decimal(0))
        return refuse(col::inventory_purchased_tb_batch_cost, kInputError,
                      QStringLiteral("Batch Cost is Required.\nUpdate was not done."));
    const rt::Decimal units = detail->getitemnumber(1, col::inventory_purchased_tb_units_in_batch);
    il_units_in_batch = f_whole_number(units);
    if (units.isNull() || il_units_in_batch <= 0)
        return refuse(col::inventory_purchased_tb_units_in_batch, kInputError,
                      QStringLiteral("Units In Batch is Required.\nUpdate was not done."));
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
    if (!ib_add) {
        rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Please Delete and then Re-Enter"));
        setredraw(true);
        f_highlight(*list, il_rownum, 0);
        dw_list_rowfocuschanged();
        return;
    }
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
    detail->setitem(1, col::inventory_purchased_tb_units_on_hand, rt::Value(il_units_in_batch));
    dberror_.clear();
    // The batch goes under the item's next batch number still free when another terminal
    // stored the one shown since the check.
    qint64 batch = il_batch_number;
    if (!inventory_update_numbered(*detail, 1, col::inventory_purchased_tb_batch_no,
                                   QStringLiteral("inventory_purchased_tb"),
                                   QStringLiteral("batch_no"), &batch, {QStringLiteral("item_no")},
                                   {il_item_number}) ||
        sqlca.commit() != 0) {
        const QString text = dberror_.isEmpty() ? sqlca.SQLErrText : dberror_;
        sqlca.rollback();
        rt::MessageBox(kDatabaseError, text, rt::Exclamation);
        // The entry stays, ready to be corrected and saved again.
        ib_update = false;
        detail->setcolumn(col::inventory_purchased_tb_item_no);
        detail->setFocus();
        setredraw(true);
        return;
    }
    detail->resetupdate();
    il_batch_number = long(batch);
    list->settransobject(sqlca);
    if (list->retrieve() < 1 || (il_rownum = list->getrow()) < 1) {
        setredraw(true);
        leaveEntry();
        return;
    }
    il_item_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(il_rownum, list_col::inventory_purchased_tb_batch_no));
    detail->settransobject(sqlca);
    detail->retrieve(il_item_number, il_batch_number);
    f_highlight(*list, il_rownum, 0);
    gb_skipevent = true;
    f_resize_dataobject(detail);
    gb_skipevent = false;
    f_highlight(*list, il_rownum, 0);
    ib_add = false;
    ib_update = false;
    wf_protect_fields();
    browseLook();
    wf_set_controls();
    setredraw(true);
}

void w_inventory_purchased::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    if (list->rowcount() < 1)
        return;
    long row = list->getrow();
    if (row < 1)
        return;
    il_item_number =
        f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_item_no));
    il_batch_number =
        f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_batch_no));
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Item %1, Batch %2 ?")
                           .arg(il_item_number)
                           .arg(il_batch_number),
                       rt::Question, rt::YesNo) == 1) {
        // A batch a use has drawn on stays: the use names it.
        long uses = 0;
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
            sqlca.rollback();
            list->setFocus();
            return;
        }
        setredraw(false);
        dberror_.clear();
        list->deleterow(0);
        list->settransobject(sqlca);
        if (list->rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
            const QString text = dberror_.isEmpty() ? sqlca.SQLErrText : dberror_;
            sqlca.rollback();
            list->settransobject(sqlca);
            list->retrieve();
            list->setcolumn(list_col::inventory_purchased_tb_item_no);
            f_highlight(*list, row, 0);
            rt::MessageBox(QStringLiteral("DELETE"), text);
            setredraw(true);
            return;
        }
        list->resetupdate();
        detail->reset();
        gb_skipevent = true;
        list->settransobject(sqlca);
        list->retrieve();
        row = row - 1;
        if (list->rowcount() < 1) {
            setredraw(true);
            gb_skipevent = false;
            return;
        }
        if (row < 1)
            row = 1;
        list->setrow(row);
        il_item_number =
            f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_item_no));
        il_batch_number =
            f_whole_number(list->getitemnumber(row, list_col::inventory_purchased_tb_batch_no));
        detail->settransobject(sqlca);
        detail->retrieve(il_item_number, il_batch_number);
        gb_skipevent = false;
    }
    browseLook();
    list->selectrow(0, false);
    list->selectrow(row, true);
    list->setFocus();
    setredraw(true);
}

RT_REGISTER_WINDOW(w_inventory_purchased);
