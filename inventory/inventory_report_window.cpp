#include "inventory/inventory_report_window.h"

#include "ancestor/help_program.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "inventory/inventory_window_helpers.h"
#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

#include <QLabel>

InventoryReportWindow::InventoryReportWindow(const QString& title) {
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* InventoryReportWindow::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void InventoryReportWindow::create() {
    rt::Window::create();
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void InventoryReportWindow::open() {
    f_enable_inventory_hub(false);
    gs_current_window = windowName();
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    openingSettings();
    wf_resize();
    f_center_window(*this);
    firstDisplay();
}

int InventoryReportWindow::close() {
    f_enable_inventory_hub(true);
    gs_current_window = QStringLiteral("w_inventory");
    return 0;
}

void InventoryReportWindow::resizeControls(const ResizeNames& names) {
    f_init_resize_arrays();
    f_fill_resize_array(go_st, *this, names.st);
    f_fill_resize_array(go_rt, *this, names.rt);
    f_fill_resize_array(go_dw, *this, {"dw_datawindow"});
    f_fill_resize_array(go_cb, *this, names.cb);
    f_fill_resize_array(go_pb, *this, names.pb);
    f_fill_resize_array(go_em, *this, names.em);
    f_resize_window(this);
    f_resize_all_objects();
}

long InventoryReportWindow::keptRow() const {
    const long rows = dw_datawindow()->rowcount();
    return il_rownum > rows ? rows : il_rownum;
}

void InventoryReportWindow::key(int, int) {
    if (rt::keydown(rt::KeyEnter)) {
        cb_display_clicked();
        return;
    }
    if (sideKey())
        return;
    const bool up = rt::keydown(rt::KeyUpArrow);
    if (!up && !rt::keydown(rt::KeyDownArrow))
        return;
    const long rows = dw_datawindow()->rowcount();
    if (rows < 1)
        return;
    long row = keptRow() + (up ? -1 : 1);
    if (row < 1)
        row = rows;
    else if (row > rows)
        row = 1;
    chooseRow(row);
}

void InventoryReportWindow::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
    returnFocus();
}

void InventoryReportWindow::pb_export_clicked() {
    f_export(*dw_datawindow());
    returnFocus();
}

void InventoryReportWindow::pb_help_clicked() {
    f_run_help();
    returnFocus();
}
