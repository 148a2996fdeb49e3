#include "inventory/w_inventory_used_report.h"

#include "display/f_resize_datawindow.h"
#include "functions/date_helpers.h"
#include "functions/row_helpers.h"
#include "inventory/inventory_columns.h"
#include "inventory/report_controls.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "utilities/gstr_search_date.h"

namespace {

using rt::ControlKind;
using namespace report_controls;

rt::ControlDef bottomButton(ControlKind kind, const char* name, const char* text, int x, int tab) {
    return button(kind, name, text, x, 1840, 279, 124, tab);
}

const rt::ControlDef kControls[] = {
    label("st_6", "Enter 00 Month for Full Year Display", 1257, 1616, 590, 164),
    button(ControlKind::PictureButton, "pb_search", "Day &Search", 215, 1848, 485, 116, 30),
    label("st_5", "Enter Display Month / Year", 846, 1832, 443, 152),
    button(ControlKind::CommandButton, "cb_display", "&Display", 1682, 1848, 366, 116, 80),
    numberField("em_date", "##/####", 1303, 1860, 334, 100, 40, rt::RGB(0, 0, 255)),
    note("st_title", "Inventory Used Report", 443, 160, 1417, 104, kBold12),
    note("st_keys", "", 2345, 56, 923, 164),
    message(),
    note("st_1", "", 174, 1616, 1038, 164),
    colourBar(2437, 1664, 20),
    report("d_inventory_used_report_year", 91, 336, 3433, 1196),
    company(443),
    bottomButton(ControlKind::PictureButton, "pb_close", "E&xit", 3154, 90),
    bottomButton(ControlKind::PictureButton, "pb_help", "&Help", 2866, 70),
    bottomButton(ControlKind::PictureButton, "pb_export", "&Export", 2578, 60),
    bottomButton(ControlKind::PictureButton, "pb_print", "&Print", 2290, 50),
    panel("r_2", 2258, 1820, 1202, 168, rt::RGB(0, 0, 255)),
    panel("r_day_search", 183, 1820, 549, 168, rt::RGB(255, 0, 0)),
    panel("r_display", 1650, 1820, 425, 168, rt::RGB(128, 0, 128)),
};

} // namespace

w_inventory_used_report::w_inventory_used_report()
    : InventoryReportWindow(QStringLiteral("Inventory Used Report")) {}

void w_inventory_used_report::create() {
    InventoryReportWindow::create();
    placeControls(kControls, {"st_6", "st_keys", "st_1", "uo_1"});
    // Left and Right step the month even while the period field has the keyboard.
    takeKeys(rt::ControlKind::EditMask, {rt::KeyLeftArrow, rt::KeyRightArrow});
}

void w_inventory_used_report::openingSettings() {
    rt::setText(control(QStringLiteral("st_1")),
                QStringLiteral("Rows are arranged by Date,\nItem, Batch, and Use Numbers"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    ii_month = 0;
    ii_year = rt::today().year();
    rt::setText(control(QStringLiteral("em_date")), rt::MonthYear::text(ii_month, ii_year));
}

void w_inventory_used_report::firstDisplay() {
    cb_display_clicked();
}

void w_inventory_used_report::wf_resize() {
    resizeControls(
        {.st = {"st_company", "st_message", "st_1", "st_keys", "st_title", "st_5", "st_6"},
         .rt = {"r_2", "r_display", "r_day_search"},
         .cb = {"cb_display"},
         .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
         .em = {"em_date"}});
}

void w_inventory_used_report::refusePeriod(const QString& text) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    returnFocus();
}

void w_inventory_used_report::cb_display_clicked() {
    // The period is written and read as "mm/yyyy", so every period written reads back.
    const QString typed = rt::text(control(QStringLiteral("em_date")));
    ii_month = rt::MonthYear::month(typed);
    if (ii_month > 12) {
        refusePeriod(QStringLiteral("Month is incorrect"));
        return;
    }
    ii_year = rt::MonthYear::year(typed);
    if (ii_year < 2000) {
        refusePeriod(QStringLiteral("Years begin at 2000"));
        return;
    }
    setredraw(false);
    rt::DataWindow* dw = dw_datawindow();
    QWidget* message = control(QStringLiteral("st_message"));
    const bool oneMonth = ii_month > 0;
    dw->setDataObject(oneMonth ? QStringLiteral("d_inventory_used_report_month")
                               : QStringLiteral("d_inventory_used_report_year"));
    message->setVisible(false);
    dw->settransobject(sqlca);
    const long rows = oneMonth ? dw->retrieve(ii_month, ii_year) : dw->retrieve(ii_year);
    if (rows < 1) {
        const QString period =
            oneMonth ? f_month_name(ii_month) + QLatin1Char(' ') + QString::number(ii_year)
                     : QString::number(ii_year);
        rt::setText(message, QStringLiteral("There is no Data for ") + period);
        message->setVisible(true);
        message->raise();
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    if (!message->isVisibleTo(this))
        wf_find_row();
    returnFocus();
}

void w_inventory_used_report::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    const QDate today = rt::today();
    for (il_rownum = 1; il_rownum <= rows; ++il_rownum) {
        const QDate used = dw->getitemdate(il_rownum, UsageReport::date_used);
        if (used.isValid() && used.year() == today.year() && used.month() == today.month())
            break;
    }
    if (il_rownum > rows)
        il_rownum = 1;
    f_highlight(*dw, il_rownum, 0);
}

bool w_inventory_used_report::sideKey() {
    const bool left = rt::keydown(rt::KeyLeftArrow);
    if (!left && !rt::keydown(rt::KeyRightArrow))
        return false;
    ii_month += left ? -1 : 1;
    if (ii_month < 1) {
        ii_month = 12;
        --ii_year;
    } else if (ii_month > 12) {
        ii_month = 1;
        ++ii_year;
    }
    rt::setText(control(QStringLiteral("em_date")), rt::MonthYear::text(ii_month, ii_year));
    cb_display_clicked();
    return true;
}

void w_inventory_used_report::chooseRow(long row) {
    il_rownum = row;
    f_highlight(*dw_datawindow(), row, 0);
}

void w_inventory_used_report::pb_search_clicked() {
    rt::openWithParm(QStringLiteral("w_search_date"),
                     rt::Parm::of(gstr_search_date::forCaller(this, dw_datawindow())), this);
    returnFocus();
}

void w_inventory_used_report::returnFocus() {
    QWidget* field = control(QStringLiteral("em_date"));
    rt::setText(field, rt::MonthYear::text(ii_month, ii_year));
    field->setFocus();
}

RT_REGISTER_WINDOW(w_inventory_used_report);
