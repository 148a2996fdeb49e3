/*
 * Shows one supplier, whose number arrives in rt::message.DoubleParm, in a window opened over a
 * report. open() disables the report it finds and flags it before retrieving; close() uses the
 * flags to enable that report and make it the current window again. If no record comes back, a
 * message is shown and the window closes at once.
 */
#include "inventory/w_suppliers2.h"

#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "inventory/entry_controls.h"
#include "inventory/inventory_window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

#include <cmath>

namespace {

using rt::ControlKind;

const rt::ControlDef kControls[] = {
    entry::button("cb_close", "OK", 1367, 1456, 274, 20),
    ctl::dataWindow("dw_detail", 151, 256, 1742, 1120, 10, "d_supplier_detail2"),
    entry::colourBar(283, 1488, 30),
    ctl::text("st_1", 553, 96, 974, 100, "Supplier Details", entry::kFont, 0, entry::kHeadingBack,
              rt::Border::Raised),
    entry::frame("r_1", 1335, 1424, 338, entry::kBlue),
};

// The order is fixed: index 0 goes with ib_inventory_report and index 1 with ib_reorder_report, in
// open() as well as in close().
const char* const kReports[] = {"w_inventory_report", "w_reorder_report"};

} // namespace

w_suppliers2::w_suppliers2() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Supplier Details"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 2066, 1896});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* w_suppliers2::dw_detail() const {
    return control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

void w_suppliers2::create() {
    rt::Window::create();
    createControls(kControls);
    // Puts the frame behind the controls it could otherwise cover.
    control(QStringLiteral("r_1"))->lower();
    control(QStringLiteral("uo_1"))->raise();
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    dw_detail()->doubleclicked = [this](long, const QString&) {
        rt::close(this);
    };
}

void w_suppliers2::open() {
    // The number travels as a double; any fraction is cut, so 17.0 and 17.9 both give 17.
    il_supplier_no = long(std::trunc(rt::message.DoubleParm));
    gs_current_window = QStringLiteral("w_suppliers2");
    f_set_windowcolor(*this);
    ib_inventory_report = false;
    ib_reorder_report = false;
    if (QWidget* report = rt::WindowRegistry::instance(QString::fromLatin1(kReports[0]))) {
        report->setEnabled(false);
        ib_inventory_report = true;
    } else if (QWidget* other = rt::WindowRegistry::instance(QString::fromLatin1(kReports[1]))) {
        other->setEnabled(false);
        ib_reorder_report = true;
    }
    rt::DataWindow* dw = dw_detail();
    dw->settransobject(sqlca);
    const long rows = dw->retrieve(il_supplier_no);
    // A negative count means the retrieval failed, 0 that no such supplier exists. The flags are
    // already set, so close() can release the report on this path too.
    if (rows < 1) {
        rt::MessageBox(QStringLiteral("RETRIEVE"),
                       rows < 0 ? QStringLiteral("Unable to retrieve data")
                                : QStringLiteral("Supplier was not entered"));
        rt::close(this);
        return;
    }
    wf_resize();
    f_center_window(*this);
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
}

int w_suppliers2::close() {
    for (int i = 0; i < 2; ++i) {
        if (!(i == 0 ? ib_inventory_report : ib_reorder_report))
            continue;
        // Looked up again by name, as the report may have closed meanwhile; gs_current_window is
        // set to its name either way.
        if (QWidget* report = rt::WindowRegistry::instance(QString::fromLatin1(kReports[i])))
            report->setEnabled(true);
        gs_current_window = QString::fromLatin1(kReports[i]);
        break;
    }
    return 0;
}

// The go_ arrays live outside this class, so they are initialised before this window's controls
// are filled in, and the resizing comes last.
void w_suppliers2::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_1"});
    fill(go_rt, {"r_1"});
    fill(go_dw, {"dw_detail"});
    fill(go_cb, {"cb_close"});
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_suppliers2);
