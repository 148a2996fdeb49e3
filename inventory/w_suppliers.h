#pragma once

#include "functions/list_sort.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"
#include "utilities/gstr_searchnumber.h"

namespace rt {
class DataWindow;
}

// The suppliers: a list by number and name beside a read-only form of the supplier in
// focus. Add fills the form with a new supplier to type in; Delete removes a supplier
// that no purchase names, or drops the new one.
class w_suppliers : public rt::Window {
    Q_OBJECT
public:
    w_suppliers();

    void create() override;
    void open() override;
    int close() override;

    void wf_resize();
    void wf_protect_fields();
    void wf_set_controls();
    void wf_list_sort();

    void cb_add_clicked();
    void cb_update_clicked();
    void cb_delete_clicked();
    void dw_detail_clicked();
    void dw_list_clicked();
    void dw_list_rowfocuschanged();
    void pb_print_clicked();
    void pb_export_clicked();
    void cb_name_search_clicked();
    void cb_number_search_clicked();

    rt::DataWindow* dw_list() const;
    rt::DataWindow* dw_detail() const;

    long il_supplier_no = 0;
    ListSortState sort;
    bool ib_add = false;
    gstr_searchname istr_searchname;
    gstr_searchnumber istr_searchnumber;

private:
    // The form follows the list's current row, and add mode ends.
    void followCurrentRow();
    int refuse(int column, const QString& title, const QString& text);
    void retrieveDetail(long supplierNo);
    QString dberror_;
};
