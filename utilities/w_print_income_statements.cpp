/*
 * Prints one of two DataWindows that belong to the open w_income_statements window. The two print
 * buttons share print() and differ only in the control name they pass: dw_1 for the month, dw_2
 * for the year. Neither closes the dialog, so both statements can be printed in one visit.
 */
#include "utilities/w_print_income_statements.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

namespace {

constexpr rt::ControlDef kControls[] = {
    PrintDialog::button("cb_print_year", "Print &Year", 544, 892, 70),
    PrintDialog::caption(347, 400),
    PrintDialog::button("cb_print_month", "Print &Month", 544, 756, 30),
    PrintDialog::setupButton(544, 620),
    PrintDialog::banner(279, 108),
    PrintDialog::cancelButton(544, 1028),
    PrintDialog::buttonFrame(512, 592, 596),
};

} // namespace

w_print_income_statements::w_print_income_statements() : PrintDialog(rt::WindowType::Response) {}

void w_print_income_statements::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {0, 0, 1696, 1512});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    bindSetup();
    on(QStringLiteral("cb_print_month"), rt::Event::Clicked, [this] { print("dw_1"); });
    on(QStringLiteral("cb_print_year"), rt::Event::Clicked, [this] { print("dw_2"); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

void w_print_income_statements::open() {
    // The names must match those in kControls; a button added to the table needs an entry here to
    // be scaled with the rest.
    scaleAndCentre(
        {"st_1", "st_2", "r_1", "cb_setup", "cb_print_month", "cb_print_year", "cb_close"});
    gs_current_window = QStringLiteral("w_print_income_statements");
}

// Looks the window up at each click instead of keeping a pointer between clicks. If it is not
// found, nothing is printed and the dialog stays open.
void w_print_income_statements::print(const char* datawindow) {
    rt::Window* statements = rt::WindowRegistry::instance(QStringLiteral("w_income_statements"));
    if (!statements)
        return;
    f_print_datawindow(statements->control<rt::DataWindow>(QString::fromLatin1(datawindow)), false);
}

RT_REGISTER_WINDOW(w_print_income_statements);
