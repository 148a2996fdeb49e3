#include "inventory/w_suppliers.h"

#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "inventory/inventory_columns.h"
#include "inventory/inventory_window_helpers.h"
#include "inventory/next_number.h"
#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

#include <QLabel>

namespace {

using rt::ControlKind;
namespace list_col = SupplierList;
namespace form_col = SupplierDetail;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

const QString kInputError = QStringLiteral("INPUT ERROR");
const QString kDatabaseError = QStringLiteral("WARNING! - SQL ERROR on Suppliers Table");

rt::ControlDef button(ControlKind kind, const char* name, const char* text, int x, int y, int width,
                      int tab) {
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 132,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

const rt::ControlDef kControls[] = {
    button(ControlKind::PictureButton, "pb_print", "&Print", 754, 1960, 279, 110),
    button(ControlKind::PictureButton, "pb_export", "&Export", 1047, 1960, 311, 110),
    button(ControlKind::CommandButton, "cb_help", "Help", 2299, 1960, 288, 60),
    button(ControlKind::CommandButton, "cb_close", "Exit", 2601, 1960, 274, 50),
    button(ControlKind::CommandButton, "cb_add", "&Add", 1371, 1960, 270, 30),
    button(ControlKind::CommandButton, "cb_delete", "Delete", 1655, 1960, 293, 40),
    button(ControlKind::CommandButton, "cb_update", "Save", 1961, 1960, 325, 70),
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 1870,
     .y = 1416,
     .width = 1481,
     .height = 96,
     .font = {"Arial", 11, rt::Bold},
     .textColor = 0,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_detail",
     .x = 1755,
     .y = 240,
     .width = 1746,
     .height = 1120,
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .className = "d_supplier_detail"},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2190,
     .y = 1564,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
    button(ControlKind::CommandButton, "cb_name_search", "Name Search", 2647, 1716, 558, 100),
    button(ControlKind::CommandButton, "cb_number_search", "Number Search", 2021, 1716, 617, 90),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 1874,
     .y = 72,
     .width = 1481,
     .height = 100,
     .text = "Maintain and Update Supplier Table",
     .font = kArial12Bold,
     .textColor = 0,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 91,
     .y = 72,
     .width = 1591,
     .height = 100,
     .font = kArial12Bold,
     .textColor = rt::RGB(255, 255, 255),
     .backColor = rt::RGB(0, 0, 196),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 1984,
     .y = 1684,
     .width = 1257,
     .height = 196,
     .backColor = rt::RGB(255, 255, 255),
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::DataWindow,
     .name = "dw_list",
     .x = 128,
     .y = 240,
     .width = 1513,
     .height = 1636,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_supplier_list"},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 722,
     .y = 1928,
     .width = 2185,
     .height = 196,
     .backColor = rt::RGB(255, 255, 255),
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

constexpr const char* kFormColumns[] = {"supplier_no",     "name",        "street_address1",
                                        "street_address2", "city",        "state_prov",
                                        "zip_postalcode",  "phone",       "fax",
                                        "email",           "contact_name"};

} // namespace

w_suppliers::w_suppliers()
    : InventoryEntryWindow(QStringLiteral("Maintain and Update Supplier Table")) {}

void w_suppliers::create() {
    rt::Window::create();
    createEntryControls(kControls);
    on(QStringLiteral("dw_detail"), rt::Event::Clicked, [this] { dw_detail_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
}

void w_suppliers::open() {
    gs_current_window = QStringLiteral("w_suppliers");
    f_set_windowcolor(*this);
    f_enable_inventory_hub(false);
    wf_resize();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_2")),
                QStringLiteral("Click on a List Column Header to Sort"));
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    if (list->retrieve() == -1) {
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("Unable to retrieve data"));
    } else if (list->rowcount() > 0) {
        il_supplier_no = list->getitemnumber(1, list_col::supplier_no).toLongLong();
        retrieveDetail(il_supplier_no);
    }
    gb_skipevent = true;
    f_resize_dataobject(list);
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    f_highlight(*list, 1, 0);
    gd_datawindow = list;
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
}

int w_suppliers::close() {
    f_enable_inventory_hub(true);
    gs_current_window = QStringLiteral("w_inventory");
    return 0;
}

void w_suppliers::wf_resize() {
    f_init_resize_arrays();
    auto fill = [this](ControlArray& array, std::initializer_list<const char*> names) {
        f_fill_resize_array(array, *this, names);
    };
    fill(go_st, {"st_company", "st_1", "st_2"});
    fill(go_rt, {"r_1", "r_2"});
    fill(go_dw, {"dw_list", "dw_detail"});
    fill(go_cb, {"cb_number_search", "cb_name_search", "cb_add", "cb_delete", "cb_update",
                 "cb_help", "cb_close"});
    fill(go_pb, {"pb_print", "pb_export"});
    f_resize_window(this);
    f_resize_all_objects();
}

void w_suppliers::wf_protect_fields() {
    const QString value = ib_add ? QStringLiteral(".protect = 0") : QStringLiteral(".protect = 1");
    for (const char* column : kFormColumns)
        dw_detail()->modify(QString::fromLatin1(column) + value);
}

void w_suppliers::wf_set_controls() {
    const bool enabled = !ib_add;
    for (const char* name :
         {"pb_print", "pb_export", "cb_add", "cb_number_search", "cb_name_search"})
        control(QString::fromLatin1(name))->setEnabled(enabled);
}

void w_suppliers::retrieveDetail(long supplierNo) {
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(supplierNo);
}

void w_suppliers::wf_list_sort() {
    f_list_sort(*dw_list(), sort, this);
}

void w_suppliers::followCurrentRow() {
    rt::DataWindow* list = dw_list();
    const long row = list->getrow();
    il_supplier_no = list->getitemnumber(row, list_col::supplier_no).toLongLong();
    retrieveDetail(il_supplier_no);
    f_highlight(*list, row, 0);
    ib_add = false;
    wf_protect_fields();
    wf_set_controls();
}

void w_suppliers::dw_list_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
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
    if (ib_add)
        return;
    triggerevent(QStringLiteral("dw_list"), rt::Event::Clicked);
}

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
    detail->insertrow(0);
    detail->setitem(1, form_col::supplier_no, rt::Value(il_supplier_no));
    detail->accepttext();
    detail->setFocus();
    detail->setcolumn(form_col::supplier_no);
}

int w_suppliers::refuse(int column, const QString& title, const QString& text) {
    rt::MessageBox(title, text);
    dw_detail()->setcolumn(column);
    dw_detail()->setFocus();
    return 0;
}

void w_suppliers::cb_update_clicked() {
    rt::DataWindow* detail = dw_detail();
    if (detail->rowcount() < 1)
        return;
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
    dberror_.clear();
    detail->settransobject(sqlca);
    // A new supplier goes under the next number still free when another terminal stored
    // the one shown since the check.
    qint64 written = il_supplier_no;
    const bool saved = ib_add ? inventory_update_numbered(*detail, 1, form_col::supplier_no,
                                                          QStringLiteral("supplier_tb"),
                                                          QStringLiteral("supplier_no"), &written)
                              : detail->rt::DataStore::update(true, false) == 1;
    if (!saved) {
        const QString text = dberror_.isEmpty() ? sqlca.SQLErrText : dberror_;
        sqlca.rollback();
        rt::MessageBox(kDatabaseError, text, rt::Exclamation);
        detail->setcolumn(form_col::supplier_no);
        detail->setFocus();
        return;
    }
    if (sqlca.commit() != 0) {
        sqlErrorRollback(kDatabaseError);
        detail->setcolumn(form_col::supplier_no);
        detail->setFocus();
        return;
    }
    detail->resetupdate();
    il_supplier_no = long(written);
    rt::DataWindow* list = dw_list();
    gb_skipevent = true;
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    if (!sort.is_sort.isEmpty()) {
        list->setsort(sort.is_sort);
        list->sort();
    }
    gb_skipevent = false;
    if (rows > 0) {
        retrieveDetail(il_supplier_no);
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
    const bool adding = ib_add;
    const long number = adding ? detail->getitemnumber(1, form_col::supplier_no).toLongLong()
                               : list->getitemnumber(row, list_col::supplier_no).toLongLong();
    if (rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("Confirm Delete for Supplier Number %1?").arg(number),
                       rt::Question, rt::YesNo) == 2) {
        (adding ? detail : list)->setFocus();
        return;
    }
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
    setredraw(false);
    rt::DataWindow* changed = adding ? detail : list;
    dberror_.clear();
    changed->deleterow(adding ? 0 : row);
    changed->settransobject(sqlca);
    if (changed->rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
        const QString text = dberror_.isEmpty() ? sqlca.SQLErrText : dberror_;
        sqlca.rollback();
        rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Delete Failed.\n\n") + text);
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
    changed->resetupdate();
    gb_skipevent = true;
    list->settransobject(sqlca);
    list->retrieve();
    if (!sort.is_sort.isEmpty()) {
        list->setsort(sort.is_sort);
        list->sort();
    }
    gb_skipevent = false;
    if (!adding)
        row = row - 1;
    if (list->rowcount() > 0) {
        if (row < 1)
            row = 1;
        list->setrow(row);
        il_supplier_no = list->getitemnumber(row, list_col::supplier_no).toLongLong();
        retrieveDetail(il_supplier_no);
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

void w_suppliers::pb_print_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_list()), this);
}

void w_suppliers::pb_export_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    f_export(*dw_list());
}

void w_suppliers::cb_name_search_clicked() {
    istr_searchname.datawindow = dw_list();
    istr_searchname.namefield = QStringLiteral("name");
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
}

void w_suppliers::cb_number_search_clicked() {
    istr_searchnumber.datawindow = dw_list();
    istr_searchnumber.numberfield = QStringLiteral("supplier_no");
    rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
}

RT_REGISTER_WINDOW(w_suppliers);
