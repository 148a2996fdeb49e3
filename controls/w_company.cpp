/*
 * Edits the single company row in a form over the set-up hub, which is disabled from open to
 * close. The controls come from a static table; create builds and wires them, and open scales
 * them, retrieves the row and fills the notices. wf_read_screen copies the row into the members
 * that the checks use, so it has to run again whenever setitem changes a field behind them. Saving
 * normalises the tax fields, writes and commits the row, and then hands the values to the globals.
 */
#include "controls/w_company.h"

#include "ancestor/help_program.h"
#include "controls/company_columns.h"
#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"

using namespace CompanyColumns;
using namespace SetupWindows;

namespace {

using rt::ControlKind;

constexpr long kYellow = rt::RGB(254, 254, 233);

// Both notices share this shape and differ only in name and vertical place. They carry no text
// here, because open sets it.
rt::ControlDef banner(const char* name, int y, int height) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = 2286,
            .y = y,
            .width = 855,
            .height = height,
            .font = kArial10Bold,
            .backColor = kYellow,
            .border = rt::Border::ShadowBox,
            .enabled = false,
            .align = rt::Align::Center};
}

// The buttons share one top edge and height, so only the horizontal place, the width and the tab
// order vary. Save ends at 2231 + 338 = 2569 and Help starts at 2583, a gap of 14 units that is
// repeated between Help and Exit.
rt::ControlDef button(const char* name, const char* text, int x, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1404,
            .width = width,
            .height = 140,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

const rt::ControlDef kControls[] = {
    banner("st_banner2", 792, 288),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2309,
     .y = 1248,
     .width = 832,
     .height = 80,
     .className = "uo_color_select"},
    banner("st_banner", 300, 340),
    button("cb_help", "Help", 2583, 283, 30),
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 119,
     .y = 284,
     .width = 2016,
     .height = 1216,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_company"},
    button("cb_close", "Exit", 2880, 297, 40),
    button("cb_update", "Save", 2231, 338, 20),
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 1504,
     .y = 92,
     .width = 1152,
     .height = 108,
     .text = "Set Up Company Details",
     .font = kArial12Bold,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 654,
     .y = 44,
     .width = 768,
     .height = 188,
     .text = "Lodvane",
     .font = {"Times New Roman", 26, rt::Bold | rt::Italic},
     .textColor = kWhite,
     .backColor = kDarkBlue,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 2190,
     .y = 1376,
     .width = 1033,
     .height = 204,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
};

// Save refuses this placeholder name in the same way as an empty one.
const char* const kYourCompany = "Your Company Name";

} // namespace

w_company::w_company() {
    setWindowTitle(QStringLiteral("Set Up Company Details"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3337, 1856});
    rt::setBackColor(this, kLightBlue);
}

rt::DataWindow* w_company::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_company::create() {
    rt::Window::create();
    createControls(kControls);
    // The rectangle is created last and would cover the three buttons it frames: it spans 2190 to
    // 3223 across, the buttons 2231 to 3177. Lowering it puts it behind them.
    control(QStringLiteral("r_1"))->lower();
    // Save tells a failed write in its own words, with the database's text.
    dw_datawindow()->dberror = [this](long, const QString& text, const QString&, rt::Buffer, long) {
        // The text is only kept here; cb_update_clicked shows it, and falls back on SQLErrText
        // when no text arrived.
        dbError_ = text;
        return 1;
    };
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        dw_datawindow()->setFocus();
    });
}

void w_company::open() {
    f_resize_window(this);
    for (const char* st : {"st_1", "st_2", "st_banner", "st_banner2"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    f_resize_datawindow(dw_datawindow());
    f_resize_rectangle(control(QStringLiteral("r_1")));
    for (const char* cb : {"cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(cb)));
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_company");
    f_set_windowcolor(*this);
    // close enables the hub again, so the two calls have to stay paired.
    enableWindow(QStringLiteral("w_setup"), false);

    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    const long n = dw->retrieve();
    // With no stored record the form still needs a row to type into. The block for n > 0 below is
    // then skipped, as there are no stored values to read.
    if (n < 1)
        dw->insertrow(0);
    rt::setText(control(QStringLiteral("st_banner")),
                QStringLiteral("The three Tax fields are\nfor Room Tax. If the Tax\nName is "
                               "blank, or the\nTax % is zero, all the Tax\nFields will be "
                               "cleared."));
    rt::setText(control(QStringLiteral("st_banner2")),
                QStringLiteral("Sales Taxes for Service\nItems sold to Guests are\nset up in the "
                               "Service Types\nwindow in the Setup Area."));
    if (n > 0) {
        // Has to come before setIncludeTaxesText, which looks at is_include_taxes and not at the
        // row.
        wf_read_screen();
        // An empty tax number clears the name and the percentage on the form, as Save does; a null
        // number leaves them alone.
        if (!is_taxnumber.isNull() && is_taxnumber.isEmpty()) {
            dw->setitem(1, taxname, QString(""));
            dw->setitem(1, tax_percentage, rt::Decimal(0));
        }
        setIncludeTaxesText();
        dw->accepttext();
    }
}

int w_company::close() {
    enableWindow(QStringLiteral("w_setup"), true);
    return 0;
}

// Changes the label beside the setting. Anything but exactly "Yes", null included, gives the
// wording for taxes shown separately.
void w_company::setIncludeTaxesText() {
    dw_datawindow()->modify(is_include_taxes == QLatin1String("Yes")
                                ? QStringLiteral("include_taxes_t.text = 'Statement Amounts "
                                                 "include Taxes' ")
                                : QStringLiteral("include_taxes_t.text = 'Statement Taxes shown "
                                                 "separately' "));
}

// Copies row 1 into the members, after accepttext has taken in the field still being edited. It
// does not write the trimmed or capitalised texts back, so a caller that wants them in the row has
// to use setitem. Row 1 must exist.
void w_company::wf_read_screen() {
    rt::DataWindow* dw = dw_datawindow();
    dw->accepttext();
    // A value that is there is trimmed (and the tax texts put in capitals); null stays null.
    auto trimmed = [dw](int column) {
        const QString v = dw->getitemstring(1, column);
        if (v.isNull())
            return QString();
        const QString t = v.trimmed();
        // The empty literal is not null, so a field holding only blanks stays distinct from a null
        // one; the tax number checks depend on that difference.
        return t.isEmpty() ? QStringLiteral("") : t;
    };
    is_company_name = trimmed(company_name);
    is_taxnumber = trimmed(taxnumber).toUpper();
    is_taxname = trimmed(taxname).toUpper();
    is_include_taxes = dw->getitemstring(1, include_tax);
    id_tax_percentage = dw->getitemdecimal(1, tax_percentage);
    it_checkin_time = dw->getitemtime(1, checkin_time);
    it_checkout_time = dw->getitemtime(1, checkout_time);
    ii_stat_hdr_lines = dw->getitem(1, stat_hdr_lines);
}

// Only moves the focus to the faulty column; callers show their message first.
void w_company::refuse(int column) {
    dw_datawindow()->setcolumn(column);
    dw_datawindow()->setFocus();
}

// The order matters: the tax fields are settled before the percentage is judged, and the globals
// change only after the commit. Each refusal returns before the write, though setitem may already
// have changed fields on the form.
void w_company::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    wf_read_screen();
    if (is_company_name.isEmpty() || is_company_name == QLatin1String(kYourCompany)) {
        rt::MessageBox(QStringLiteral("COMPANY NAME"),
                       QStringLiteral("Please enter the Company Name"), rt::Information);
        refuse(company_name);
        return;
    }
    dw->setitem(1, company_name, is_company_name);

    // The three tax fields describe one room tax: cleared together.
    if (is_taxname.isEmpty()) {
        is_taxnumber = QStringLiteral("");
        dw->setitem(1, taxnumber, is_taxnumber);
        id_tax_percentage = rt::Decimal(0);
        dw->setitem(1, tax_percentage, id_tax_percentage);
    }
    // A null percentage does not count as zero here and leaves the name and number as they are.
    if (!id_tax_percentage.isNull() && id_tax_percentage == rt::Decimal(0)) {
        is_taxnumber = QStringLiteral("");
        dw->setitem(1, taxnumber, is_taxnumber);
        is_taxname = QStringLiteral("");
        dw->setitem(1, taxname, is_taxname);
    }
    // Exactly 50 passes without a question, while 50.5 has to be confirmed.
    if (!id_tax_percentage.isNull() && id_tax_percentage > rt::Decimal(50) &&
        rt::MessageBox(QStringLiteral("TAX PERCENTAGE"),
                       QStringLiteral("Tax Percentage is over 50% - Are you sure?"), rt::Question,
                       rt::YesNo, 1) != 1) {
        refuse(tax_percentage);
        return;
    }

    // An empty time is midnight for the new reservations; the row keeps it empty.
    const QTime checkin = it_checkin_time.isValid() ? it_checkin_time : QTime(0, 0);
    const QTime checkout = it_checkout_time.isValid() ? it_checkout_time : QTime(0, 0);

    // 15 lines pass and 16 are refused; a null count is not checked.
    if (!ii_stat_hdr_lines.isNull() && ii_stat_hdr_lines.toLong() > 15) {
        rt::MessageBox(QStringLiteral("STATEMENT HEADER LINES"),
                       QStringLiteral("You have set the number of blank lines\nat the top of the "
                                      "Guest Statement to %1.\nThe maximum is 15.")
                           .arg(ii_stat_hdr_lines.toLong()),
                       rt::Information);
        refuse(stat_hdr_lines);
        return;
    }

    // Reads the row again, so that the test below sees the fields as the steps above left them.
    wf_read_screen();
    // A room tax without a tax number is dropped.
    if (!is_taxnumber.isNull() && is_taxnumber.isEmpty()) {
        dw->setitem(1, taxname, QStringLiteral(""));
        dw->setitem(1, tax_percentage, rt::Decimal(0));
    }
    setIncludeTaxesText();
    // The name and percentage may just have been cleared in the row; this brings the members in
    // line before the write.
    wf_read_screen();

    dw->accepttext();
    dw->setFocus();
    dw->settransobject(sqlca);
    dbError_.clear();
    // A refused COMMIT is a refused save too, with the database's reason.
    if (dw->rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
        // Chosen before the rollback, which uses the same sqlca and could replace its error text.
        const QString text = dbError_.isEmpty() ? sqlca.SQLErrText : dbError_;
        sqlca.rollback();
        // When this returns true, the members are loaded again from the row and the general
        // failure message is left out.
        if (f_reread_changed(*dw)) {
            wf_read_screen();
            return;
        }
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("Company Table Update was not successful") +
                           (text.isEmpty() ? QString() : QStringLiteral("\n\n") + text),
                       rt::Information);
        refuse(company_name);
        return;
    }
    // Held back until the commit has succeeded, so that after a failure the row still counts as
    // changed and can be saved again.
    dw->resetupdate();
    // The rest of the system reads the saved record only.
    gs_company_name = is_company_name;
    gt_checkin_time = checkin;
    gt_checkout_time = checkout;
    // Taken straight from the row, because wf_read_screen keeps no member for the currency sign.
    gs_currency_sign = dw->getitemstring(1, currency_sign);
    rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Company Table Update was successful"),
                   rt::Information);
}

RT_REGISTER_WINDOW(w_company);
