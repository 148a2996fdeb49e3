/*
 * Gives the print dialogs their shared behaviour: printing under a readable document name,
 * reporting failures, printer set-up and scaling. f_print_datawindow gets the name from
 * documentName and hands back the print's code. The constructor and destroy() work as a pair
 * around the global gs_current_window, one saving the opener's name and the other restoring it.
 */
#include "utilities/printdialog.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/reservationwindowaccess.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/messagebox.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/units.h"

PrintDialog::PrintDialog(rt::WindowType type) : rt::Window(type), opener_(gs_current_window) {
    setWindowTitle(QStringLiteral("Print Utility"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
}

void PrintDialog::destroy() {
    // Opened where no window had named itself: nothing to give back.
    if (!opener_.isEmpty())
        gs_current_window = opener_;
}

QString PrintDialog::documentName(rt::DataWindow* dw) {
    auto* w = dynamic_cast<rt::Window*>(dw->window());
    if (!w)
        return dw->documentName();
    QString subject;
    // A period field on the window wins over the guest even when it is blank, and the title then
    // stands alone. With the title "Statement" and the guest "Smith" the name is "Statement -
    // Smith".
    if (QWidget* period = w->control(QStringLiteral("em_date")))
        subject = rt::text(period).trimmed();
    else if (gw_reservations)
        subject = gw_reservations->is_guest_name.trimmed();
    const QString title = w->windowTitle();
    return subject.isEmpty() ? title : title + QStringLiteral(" - ") + subject;
}

int PrintDialog::f_print_datawindow(rt::DataWindow* dw, bool cancelDialog) {
    if (!dw)
        return -1;
    // Without a printer the print dialog names the PDF file; leaving it prints nothing.
    const int rc = dw->print(cancelDialog, documentName(dw));
    if (rc == 0)
        return 0;
    if (rc != 1) {
        dw->printcancel();
        const QString why = rt::ReportPrinter::failure();
        // A print the clerk stopped is told as stopped, not as failed.
        const QString heading = rt::ReportPrinter::cancelled() ? QStringLiteral("Print Cancelled")
                                                               : QStringLiteral("Print Failed");
        rt::MessageBox(QStringLiteral("PRINT"),
                       heading + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                       rt::Exclamation);
    }
    return rc;
}

void PrintDialog::bindSetup() {
    on(QStringLiteral("cb_setup"), rt::Event::Clicked,
       [this] { rt::PrinterSettings::setup(this); });
}

void PrintDialog::scaleAndCentre(std::initializer_list<const char*> controls) {
    f_resize_window(this);
    for (const char* name : controls) {
        const rt::ControlDef* def = definition(QString::fromLatin1(name));
        QWidget* w = control(QString::fromLatin1(name));
        if (!def)
            continue;
        // Whatever is neither a static text nor a rectangle is scaled as a command button, so
        // another kind of control needs its own branch.
        if (def->kind == rt::ControlKind::StaticText)
            f_resize_static_text(w);
        else if (def->kind == rt::ControlKind::Rectangle)
            f_resize_rectangle(w);
        else
            f_resize_command_button(w);
    }
    // Centring comes last because it depends on the dialog's final size.
    f_center_window(*this);
}
