#include "inventory/w_inventory_report.h"

#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "inventory/inventory_columns.h"
#include "main/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;
namespace col = StockReport;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial10Bold{"Arial", 10, rt::Bold};
constexpr long kPale = rt::RGB(236, 251, 249);

rt::ControlDef note(const char* name, const char* text, int x, int y, int width, int height,
                    rt::FontDef font = kArial10Bold, long back = kPale) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = 0,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}

rt::ControlDef button(ControlKind kind, const char* name, const char* text, int x, int width,
                      int tab) {
    return {.kind = kind,
            .name = name,
            .x = x,
            .y = 1928,
            .width = width,
            .height = 124,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

rt::ControlDef panel(const char* name, int x, int width, long line) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 1908,
            .width = width,
            .height = 168,
            .backColor = rt::RGB(255, 255, 255),
            .lineColor = line,
            .lineThickness = 12};
}

rt::ControlDef message() {
    rt::ControlDef d =
        note("st_message", "", 855, 976, 1915, 120, {"Arial", 14, rt::Bold}, rt::RGB(255, 0, 0));
    d.textColor = rt::RGB(255, 255, 255);
    d.visible = false;
    return d;
}

rt::ControlDef company() {
    rt::ControlDef d = note("st_company", "", 443, 40, 1417, 104, kArial12Bold, rt::RGB(0, 0, 196));
    d.textColor = rt::RGB(255, 255, 255);
    return d;
}

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::EditMask,
     .name = "em_item_no",
     .x = 942,
     .y = 1928,
     .width = 288,
     .height = 124,
     .font = kArial12Bold,
     .border = rt::Border::Lowered,
     .tabOrder = 30,
     .align = rt::Align::Center,
     .mask = "#####"},
    button(ControlKind::CommandButton, "cb_display", "Find Item No", 398, 539, 70),
    note("st_title", "Inventory On Hand Report", 443, 160, 1417, 104, kArial12Bold),
    note("st_keys", "", 2309, 56, 827, 164),
    message(),
    note("st_4", "", 526, 1712, 1038, 164),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2240,
     .y = 1760,
     .width = 832,
     .height = 80,
     .tabOrder = 20,
     .className = "uo_color_select"},
    button(ControlKind::PictureButton, "pb_search", "Name Search", 1349, 581, 60),
    note("st_3", "Double-Click any Row for Supplier", 1623, 1712, 567, 164),
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 105,
     .y = 348,
     .width = 3410,
     .height = 1276,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_inventory_report"},
    company(),
    button(ControlKind::PictureButton, "pb_close", "E&xit", 2912, 279, 80),
    button(ControlKind::PictureButton, "pb_help", "&Help", 2624, 279, 50),
    button(ControlKind::PictureButton, "pb_export", "&Export", 2336, 279, 40),
    button(ControlKind::PictureButton, "pb_print", "&Print", 2048, 279, 31),
    panel("r_2", 2016, 1202, rt::RGB(0, 0, 255)),
    panel("r_3", 1317, 645, rt::RGB(255, 0, 0)),
    panel("r_display", 366, 896, rt::RGB(128, 0, 128)),
};

} // namespace

long f_supplier_number(const QString& name) {
    // Two suppliers may share a name: the lowest number of that name is taken.
    rt::Value number;
    if (sqlca.selectInto(QStringLiteral("SELECT MIN(supplier_no) FROM supplier_tb WHERE name = ?"),
                         {name}, {&number}) != 0)
        number = rt::Value();
    sqlca.commit();
    return number.isNull() ? 0 : long(number.toLong());
}

w_inventory_report::w_inventory_report()
    : InventoryReportWindow(QStringLiteral("Inventory On Hand Report")) {}

void w_inventory_report::create() {
    InventoryReportWindow::create();
    createControls(kControls);
    for (const char* r : {"r_2", "r_3", "r_display"})
        control(QString::fromLatin1(r))->lower();
    for (const char* front : {"st_keys", "st_4", "uo_1", "st_3"})
        control(QString::fromLatin1(front))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    dw->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    dw->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        rt::MessageBox(QStringLiteral("DATA ERROR"), QStringLiteral("Unable to Retrieve Data"));
        return 1;
    };
}

void w_inventory_report::openingSettings() {
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Rows are arranged by\nItems and Batch Numbers"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Up/Dn Arrows"));
}

void w_inventory_report::firstDisplay() {
    wf_display();
    gb_skipevent = true;
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
}

void w_inventory_report::wf_resize() {
    resizeControls({.st = {"st_company", "st_message", "st_3", "st_4", "st_keys", "st_title"},
                    .rt = {"r_2", "r_3", "r_display"},
                    .cb = {"cb_display"},
                    .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
                    .em = {"em_item_no"}});
}

void w_inventory_report::redisplay() {
    setUpdatesEnabled(false);
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(QStringLiteral("d_inventory_report"));
    QWidget* message = control(QStringLiteral("st_message"));
    message->setVisible(false);
    dw->settransobject(sqlca);
    // The display chooses no row: the retrieval's own row change is not the operator's.
    gb_skipevent = true;
    const long rows = dw->retrieve();
    gb_skipevent = false;
    if (rows < 1) {
        rt::setText(message, QStringLiteral("No Inventory Items have been received"));
        message->setVisible(true);
        message->raise();
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setUpdatesEnabled(true);
}

void w_inventory_report::wf_display() {
    redisplay();
    control(QStringLiteral("em_item_no"))->setFocus();
}

void w_inventory_report::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    const QString typed = rt::text(control(QStringLiteral("em_item_no")));
    const long wanted = typed.trimmed().toLong();
    for (il_rownum = 1; il_rownum <= rows; ++il_rownum) {
        const rt::Decimal number = dw->getitemnumber(il_rownum, col::item_no);
        if (!number.isNull() && number.toLongLong() == wanted)
            break;
    }
    if (il_rownum > rows) {
        rt::MessageBox(QStringLiteral("FIND"),
                       QStringLiteral("Number ") + typed + QStringLiteral(" is not on file"));
        il_rownum = 1;
    }
    f_highlight(*dw, il_rownum, 0);
}

void w_inventory_report::cb_display_clicked() {
    redisplay();
    wf_find_row();
    QWidget* field = control(QStringLiteral("em_item_no"));
    rt::setText(field, QString());
    field->setFocus();
}

void w_inventory_report::chooseRow(long row) {
    il_rownum = row;
    is_supplier_name = dw_datawindow()->getitemstring(row, col::inventory_report_vw_supplier);
    f_highlight(*dw_datawindow(), row, 0);
}

void w_inventory_report::dw_datawindow_clicked(long row) {
    il_rownum = row;
    if (il_rownum < 1)
        return;
    chooseRow(row);
    returnFocus();
}

void w_inventory_report::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent)
        return;
    il_rownum = dw_datawindow()->getrow();
    if (il_rownum < 1)
        return;
    chooseRow(il_rownum);
    returnFocus();
}

void w_inventory_report::dw_datawindow_doubleclicked() {
    const long number = f_supplier_number(is_supplier_name);
    // No parent: the pop-up disables this report, and a disabled parent would disable it too.
    rt::openWithParm(QStringLiteral("w_suppliers2"), rt::Parm(number));
    gs_current_window = QStringLiteral("w_inventory_report");
    returnFocus();
}

void w_inventory_report::pb_search_clicked() {
    istr_searchname.datawindow = dw_datawindow();
    istr_searchname.namefield = QStringLiteral("item_name");
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
    returnFocus();
}

void w_inventory_report::returnFocus() {
    control(QStringLiteral("em_item_no"))->setFocus();
}

RT_REGISTER_WINDOW(w_inventory_report);
