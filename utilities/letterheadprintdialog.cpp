/*
 * Lays out the print dialogs that show a letterhead notice and leaves the Print and Cancel actions
 * to derived classes. The control table feeds create(), which binds the buttons to virtual
 * handlers, while scale() and readParameter() are steps for a derived class to call. Two free
 * functions stand beside the class: one reads the company's letterhead settings from the database,
 * the other switches the redrawing of a window found by name.
 */
#include "utilities/letterheadprintdialog.h"

#include "globals/globals.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

namespace {

constexpr long kNoticeBack = rt::RGB(231, 238, 254);

// The notice sits inside its frame: r_letterhead spans 174 to 1495 across and st_letterhead 206 to
// 1459, so move or widen both together.
constexpr rt::ControlDef kControls[] = {
    {.kind = rt::ControlKind::StaticText,
     .name = "st_letterhead",
     .x = 206,
     .y = 536,
     .width = 1253,
     .height = 232,
     .font = {"Arial", 11, rt::Bold},
     .textColor = rt::WindowText,
     .backColor = kNoticeBack,
     .enabled = false,
     .align = rt::Align::Center},
    PrintDialog::caption(370, 364),
    PrintDialog::button("cb_print", "&Print", 562, 996, 30),
    PrintDialog::setupButton(562, 860),
    PrintDialog::banner(297, 72),
    PrintDialog::cancelButton(562, 1136),
    PrintDialog::buttonFrame(530, 832, 464),
    {.kind = rt::ControlKind::Rectangle,
     .name = "r_letterhead",
     .x = 174,
     .y = 512,
     .width = 1321,
     .height = 284,
     .backColor = kNoticeBack,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

} // namespace

LetterheadPrintDialog::LetterheadPrintDialog() : PrintDialog(rt::WindowType::Response) {}

void LetterheadPrintDialog::create() {
    createControls(kControls);
    rt::setUnitGeometry(this, {0, 0, 1687, 1564});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    bindSetup();
    on(QStringLiteral("cb_print"), rt::Event::Clicked, [this] { cb_print_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void LetterheadPrintDialog::scale() {
    // Names every control of the table; one added there is not scaled until it is named here too.
    scaleAndCentre({"st_1", "st_2", "st_letterhead", "r_letterhead", "r_1", "cb_setup", "cb_print",
                    "cb_close"});
}

void LetterheadPrintDialog::readParameter() {
    // Without a parameter the defaults stay: a null DataWindow and reservation 0.
    if (auto* parm = rt::message.object<gstr_print_parms>())
        istr_print_parms = *parm;
    idw_datawindow = istr_print_parms.datawindow;
    il_reservation_number = istr_print_parms.reservation_number;
}

int f_letterhead_lines(QString* includeTax) {
    rt::Value lines;
    QString tax;
    // Not tested, as the letter's own layout decides nothing on it: a failed read is 0.
    sqlca.selectInto(QStringLiteral("SELECT stat_hdr_lines , include_tax FROM company_tb"), {},
                     {&lines, &tax});
    if (includeTax)
        *includeTax = tax;
    return lines.isNull() ? 0 : int(lines.toLong());
}

void f_setredraw(const QString& windowName, bool on) {
    if (rt::Window* w = rt::WindowRegistry::instance(windowName))
        w->setredraw(on);
}
