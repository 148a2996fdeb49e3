/*
 * Offers printer setup, Print and Cancel for one DataWindow that the opener passes through
 * rt::message. open() takes the pointer, and the Print handler uses it and then closes the dialog.
 * The dialog only borrows the DataWindow and does not delete it.
 */
#include "utilities/w_print.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"

namespace {

constexpr rt::ControlDef kControls[] = {
    PrintDialog::caption(347, 400),      PrintDialog::button("cb_print", "&Print", 544, 756, 60),
    PrintDialog::setupButton(544, 620),  PrintDialog::banner(279, 108),
    PrintDialog::cancelButton(544, 896), PrintDialog::buttonFrame(512, 592, 464),
};

} // namespace

w_print::w_print() : PrintDialog(rt::WindowType::Popup) {}

void w_print::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {0, 0, 1696, 1324});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    bindSetup();
    on(QStringLiteral("cb_print"), rt::Event::Clicked, [this] { cb_print_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_print::open() {
    scaleAndCentre({"st_1", "st_2", "r_1", "cb_setup", "cb_print", "cb_close"});
    gs_current_window = QStringLiteral("w_print");
    auto* dw = rt::message.object<rt::DataWindow*>();
    // The message holds a pointer to the DataWindow pointer, so it is tested before it is
    // followed; with no such parameter the member stays null and Print just closes.
    idw_datawindow = dw ? *dw : nullptr;
}

void w_print::cb_print_clicked() {
    // Without a DataWindow there is nothing to print.
    if (idw_datawindow) {
        // Read before the change, so the old value can be put back: a list shown at 115 goes to
        // 100 for the print and returns to 115.
        const int zoom = idw_datawindow->zoom();
        idw_datawindow->modify(QStringLiteral("DataWindow.Zoom=100"));
        f_print_datawindow(idw_datawindow, true);
        idw_datawindow->modify(QStringLiteral("DataWindow.Zoom=") + QString::number(zoom));
    }
    rt::close(this);
}

RT_REGISTER_WINDOW(w_print);
