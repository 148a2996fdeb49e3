/*
 * Shows a reservation's statement on screen, lets the user change its zoom and passes it on to the
 * print dialog. Opening picks one of four composite reports from the letterhead and tax settings,
 * retrieves it for the reservation number received as the window's parameter, and hides the
 * sections that do not apply. The reservation window, when there is one, supplies the deposit and
 * discount choices; it is disabled on opening and enabled again on closing.
 */
#include "statement/w_statement.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "functions/reservationwindowaccess.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"
#include "utilities/letterheadprintdialog.h"

#include <QLabel>

namespace {

constexpr long kDarkBlue = rt::RGB(0, 0, 196);
constexpr long kWhite = rt::RGB(255, 255, 255);

constexpr rt::ControlDef kColorBar[] = {
    {.kind = rt::ControlKind::UserObject,
     .name = "uo_1",
     .x = 1582,
     .y = 1996,
     .width = 860,
     .height = 100,
     .tabOrder = 40,
     .className = "uo_color_select"},
};

// These must equal the report names inside the composite statements, because they are used both to
// look up a nested report and to build the modify text that hides it.
const char* const kSections[] = {"statement_header",   "statement_discount", "statement_charges",
                                 "statement_subtotal", "statement_payments", "statement_deposit",
                                 "statement_total"};

// Fills the zoom field and sets the report's zoom, so the two agree at the start.
constexpr int kOpeningZoom = 115;

} // namespace

w_statement::w_statement() {
    setWindowTitle(QStringLiteral("Print Guest Statement"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
}

// Adjusts the control rows of the report ancestor by name, before any scaling to the screen.
void w_statement::layout(Layout& rows) {
    auto place = [&rows](const char* name, int x, int y, int width, int height) {
        rt::ControlDef& r = rows[name];
        r.x = x;
        r.y = y;
        r.width = width;
        r.height = height;
    };
    place("st_company", 1120, 48, 1417, 108);
    place("dw_datawindow", 325, 192, 2990, 1704);
    place("r_1", 224, 1948, 864, 172);
    place("pb_less", 256, 1976, 279, 116);
    place("em_zoom", 530, 1976, 247, 116);
    place("pb_more", 777, 1976, 279, 116);
    place("st_1", 1115, 1916, 402, 88);
    place("st_2", 1115, 1996, 402, 128);
    place("r_2", 2473, 1948, 914, 168);
    place("pb_print", 2501, 1972, 279, 116);
    place("pb_help", 2789, 1972, 279, 116);
    place("pb_close", 3077, 1972, 279, 116);
    place("pb_export", 1545, 1996, 279, 116);
    // The export button is not offered here, which is why scale() leaves it out.
    rows["pb_export"].visible = false;
    // Only a starting value: open() replaces it with the variant that fits the settings.
    rows["dw_datawindow"].className = "r_statement";
    for (const char* banner : {"st_company", "st_1", "st_2"}) {
        rows[banner].textColor = kWhite;
        rows[banner].backColor = kDarkBlue;
        rows[banner].border = rt::Border::Box;
    }
}

void w_statement::create() {
    w_report_ancestor::create();
    createControls(kColorBar);
}

void w_statement::em_zoom_constructor() {
    rt::setText(control(QStringLiteral("em_zoom")), QString::number(kOpeningZoom));
}

void w_statement::scale() {
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1", "st_2"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    for (const char* r : {"r_1", "r_2"})
        f_resize_rectangle(control(QString::fromLatin1(r)));
    f_resize_editmask(control(QStringLiteral("em_zoom")));
    for (const char* pb : {"pb_less", "pb_more", "pb_print", "pb_help", "pb_close"})
        f_resize_picture_button(control(QString::fromLatin1(pb)));
    // The report's control is scaled here, not by the DataWindow resize functions: its
    // zoom stays the statement's own.
    rt::DataWindow* dw = dw_datawindow();
    const rt::UnitRect g = rt::unitGeometry(dw);
    rt::setUnitGeometry(dw, {f_scaled(g.x), f_scaled(g.y), f_scaled(g.width), f_scaled(g.height)});
}

// Any positive number of header lines means letterhead paper. With 3 lines and "Yes" the result is
// r_statement_letterhead_taxin; with 0 and "yes" it is r_statement.
QString w_statement::f_statement_dataobject(int headerLines, const QString& includeTax) {
    const bool letterhead = headerLines > 0;
    // Case matters: only "Yes" includes the tax.
    const bool taxin = includeTax == u"Yes";
    if (letterhead)
        return taxin ? QStringLiteral("r_statement_letterhead_taxin")
                     : QStringLiteral("r_statement_letterhead");
    return taxin ? QStringLiteral("r_statement_taxin") : QStringLiteral("r_statement");
}

void w_statement::open() {
    gs_current_window = QStringLiteral("w_statement");
    f_set_windowcolor(*this);
    scale();
    f_center_window(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::timer(0.1, this);
    // Opened from the reservation window, which waits disabled; opened without it, the
    // statement shows every section.
    if (gw_reservations)
        gw_reservations->setWindowEnabled(false);
    il_reservation_number = long(rt::message.DoubleParm);
    // Returns the line count and fills in the tax setting through the pointer, so it must run
    // before the report is chosen.
    ii_header_lines = f_letterhead_lines(&is_include_tax);

    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(f_statement_dataobject(ii_header_lines, is_include_tax));
    // Runs after the data object is set, since the sections it hides belong to that object. Empty
    // sections can be found only after the retrieve, when row counts exist.
    hideUnusedSections();
    dw->settransobject(sqlca);
    dw->retrieve(il_reservation_number);
    hideEmptySections();
    dw->setZoom(kOpeningZoom);
}

void w_statement::hideUnusedSections() {
    if (!gw_reservations)
        return;
    rt::DataWindow* dw = dw_datawindow();
    // A null amount satisfies neither test; either test alone hides the deposit.
    const rt::Decimal& deposit = gw_reservations->id_deposit_received;
    const rt::Decimal& discount = gw_reservations->id_discount_amount;
    // With "No", a deposit of 100.00 is hidden too. With any other answer, only a deposit of
    // exactly zero is.
    if (gw_reservations->is_subtract_deposit == u"No" || (!deposit.isNull() && deposit.isZero()))
        dw->modify(QStringLiteral("statement_deposit.visible = FALSE"));
    if (!discount.isNull() && discount.isZero())
        dw->modify(QStringLiteral("statement_discount.visible = FALSE"));
}

// Goes by the rows each nested report retrieved, so a reservation without charges or payments
// loses those lists, headings and total included.
void w_statement::hideEmptySections() {
    rt::DataWindow* dw = dw_datawindow();
    for (const char* section : kSections) {
        const rt::DataStore* part = dw->nestedReport(QString::fromLatin1(section));
        if (part && part->rowcount() < 1)
            dw->modify(QString::fromLatin1(section) + QStringLiteral(".visible = FALSE"));
    }
}

// Undoes what open() did to the reservation window and gives the focus back to its data window.
// Without that window there is nothing to restore.
int w_statement::close() {
    if (gw_reservations) {
        gw_reservations->setWindowEnabled(true);
        gs_current_window = QStringLiteral("w_reservations");
        gw_reservations->dw_1().setFocus();
    }
    return 0;
}

// Any key gets this far, but only Enter applies the zoom; until then the typed text is left alone.
void w_statement::key(int, int) {
    QWidget* em = control(QStringLiteral("em_zoom"));
    bool ok = false;
    int zoom = rt::text(em).trimmed().toInt(&ok);
    // Text that is not a whole number counts as 0, which the clamp then lifts to the lowest zoom
    // if that is above 0.
    if (!ok)
        zoom = 0;
    zoom = std::clamp(zoom, kZoomLow, kZoomHigh);
    if (!rt::keydown(rt::KeyEnter))
        return;
    dw_datawindow()->setZoom(zoom);
    // Writes back the zoom really used, so an entry out of range is seen to be corrected.
    rt::setText(em, QString::number(zoom));
}

// The dialog receives the data window on display, not a fresh retrieve, so sections hidden here
// are already hidden in what it works on.
void w_statement::pb_print_clicked() {
    istr_print_parms.datawindow = dw_datawindow();
    istr_print_parms.reservation_number = il_reservation_number;
    rt::openWithParm(QStringLiteral("w_print_statement"), rt::Parm::of(istr_print_parms));
}

void w_statement::pb_help_clicked() {
    f_run_help();
}

RT_REGISTER_WINDOW(w_statement);
