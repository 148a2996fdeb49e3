#include "financials/w_taxes.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kBlack = rt::RGB(0, 0, 0);
constexpr long kNavy = rt::RGB(0, 0, 196);
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};

constexpr rt::ControlDef text(const char* name, int x, int y, int w, int h, const char* caption,
                              long fore, long back, rt::FontDef font = kBold10,
                              bool visible = true) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .text = caption,
            .font = font,
            .textColor = fore,
            .backColor = back,
            .border = rt::Border::Raised,
            .enabled = false,
            .visible = visible,
            .align = rt::Align::Center};
}

const rt::ControlDef kOwnControls[] = {
    text("st_3", 1586, 1908, 567, 152, "Double-Click any Row for Detail", kBlack,
         rt::RGB(247, 254, 207)),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2482,
     .y = 1724,
     .width = 832,
     .height = 80,
     .tabOrder = 70,
     .className = "uo_color_select"},
    text("st_4", 133, 1640, 2021, 236, "", kBlack, rt::RGB(217, 217, 255)),
    text("st_5", 123, 1900, 590, 168, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1120,
     .y = 1924,
     .width = 306,
     .height = 116,
     .text = "&Display",
     .font = kBold12,
     .tabOrder = 30},
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 727,
     .y = 1932,
     .width = 357,
     .height = 92,
     .font = kBold12,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 40,
     .align = rt::Align::Center,
     .mask = "##/####"},
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 1097,
     .y = 1900,
     .width = 357,
     .height = 168,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
    text("st_message", 855, 976, 1915, 120, "", kWhite, rt::RGB(255, 0, 0), kBold14, false),
    text("st_keys", 2638, 40, 923, 164, "", kBlack, rt::RGB(236, 251, 249)),
};

struct TaxesKey {
    int key;
    const char* button; // pressed; empty: a step of the month (month) or the row
    int step;
    bool month;
};
const TaxesKey kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyLeftArrow, "", -1, true},
    {rt::KeyRightArrow, "", 1, true},
    {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false},
    {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyUpArrow, "", -1, false},
    {rt::KeyDownArrow, "", 1, false},
};

void enableHub(bool on) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(on);
}

} // namespace

w_taxes::w_taxes() {
    setWindowTitle(QStringLiteral("Taxes Payable Report"));
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

QWidget* w_taxes::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_taxes::st_message() const {
    return control(QStringLiteral("st_message"));
}

void w_taxes::layout(Layout& rows) {
    const auto place = [&rows](const char* name, int x, int y, int w, int h, int tab) {
        rt::ControlDef& c = rows[name];
        c.x = x;
        c.y = y;
        if (w > 0) {
            c.width = w;
            c.height = h;
        }
        if (tab >= 0)
            c.tabOrder = tab;
    };
    place("st_company", 690, 68, 1417, 104, -1);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = kNavy;
    rows["st_company"].font = kBold12;
    place("dw_datawindow", 73, 236, 3493, 1380, 10);
    rows["dw_datawindow"].className = "d_taxes_year";
    place("r_2", 2295, 1900, 1202, 168, -1);
    place("pb_print", 2322, 1924, 279, 116, 20);
    place("pb_export", 2610, 1924, 279, 116, 50);
    place("pb_help", 2898, 1924, 279, 116, 60);
    place("pb_close", 3186, 1924, 279, 116, 80);
    for (const char* zoom : {"pb_less", "pb_more", "em_zoom", "st_1", "st_2", "r_1"})
        rows[zoom].visible = false;
}

void w_taxes::create() {
    w_report_ancestor::create();
    createControls(kOwnControls);
    for (const char* r : {"r_2", "r_3"})
        control(QString::fromLatin1(r))->lower();
    for (const char* front : {"st_3", "uo_1", "st_4", "st_5", "st_message", "st_keys"})
        control(QString::fromLatin1(front))->raise();
    dw_datawindow()->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    takeKeys(rt::ControlKind::EditMask,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
    takeKeys(rt::ControlKind::DataWindow,
             {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow});
}

void w_taxes::open() {
    // Opened from the guest reports hub there is no financial hub to disable.
    enableHub(false);
    gs_current_window = QStringLiteral("w_taxes");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Rows are arranged by Departure Date and Room Number. \nIncome is "
                               "considered to be earned on the Departure Date, \nand that is "
                               "deemed to be the date that Taxes are incurred."));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    ii_month = 0;
    ii_year = rt::today().year();
    writePeriod();
    wf_resize();
    f_center_window(*this);
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int w_taxes::close() {
    enableHub(true);
    gs_current_window = QStringLiteral("w_financials");
    return 0;
}

void w_taxes::writePeriod() {
    rt::setText(em_date(), QString::number(ii_month) + QString::number(ii_year));
}

void w_taxes::periodError(const QString& text) {
    st_message()->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    writePeriod();
    em_date()->setFocus();
}

void w_taxes::cb_display_clicked() {
    const QString typed = rt::text(em_date());
    ii_month = rt::MonthYear::month(typed);
    if (ii_month > 12) {
        periodError(QStringLiteral("Month is incorrect"));
        return;
    }
    ii_year = rt::MonthYear::year(typed);
    if (ii_year < 2000) {
        periodError(QStringLiteral("Years begin at 2000"));
        return;
    }
    setredraw(false);
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(ii_month > 0 ? QStringLiteral("d_taxes_month")
                                   : QStringLiteral("d_taxes_year"));
    QWidget* message = st_message();
    message->setVisible(false);
    dw->settransobject(sqlca);
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const long rows = dw->retrieve(ii_year);
    rt::setPointer(before);
    if (rows < 1) {
        rt::setText(message, QStringLiteral("There are no Taxes for ") + QString::number(ii_year));
        message->setVisible(true);
    }
    if (ii_month > 0) {
        dw->setfilter(QStringLiteral("month(departure_date) = ") + QString::number(ii_month));
        dw->filter();
        if (dw->rowcount() < 1) {
            rt::setText(message, QStringLiteral("There are no Taxes for ") +
                                     f_month_name(ii_month) + QLatin1Char(' ') +
                                     QString::number(ii_year));
            message->setVisible(true);
        }
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    wf_find_row();
    writePeriod();
    em_date()->setFocus();
}

void w_taxes::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    il_rownum = f_find_month_row(*dw, QStringLiteral("departure_date"), rt::today());
    if (il_rownum < 1)
        il_rownum = 1;
    f_highlight(*dw, il_rownum, 0);
}

void w_taxes::chooseRow(long row) {
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = row;
    il_reservation_number = long(dw->getitemnumber(il_rownum, kReservationNumber).toLongLong());
    f_highlight(*dw, il_rownum, 0);
}

void w_taxes::dw_datawindow_rowfocuschanged() {
    const long row = dw_datawindow()->getrow();
    il_rownum = row;
    if (row < 1)
        return;
    chooseRow(row);
    writePeriod();
    em_date()->setFocus();
}

void w_taxes::dw_datawindow_clicked(long) {
    const long row = dw_datawindow()->getclickedrow();
    il_rownum = row;
    if (row < 1)
        return;
    chooseRow(row);
}

void w_taxes::dw_datawindow_doubleclicked() {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(il_reservation_number),
                     this);
    gs_current_window = QStringLiteral("w_taxes");
    rt::setText(em_date(), QString::number(ii_month) + QLatin1Char('/') + QString::number(ii_year));
    em_date()->setFocus();
}

void w_taxes::key(int, int) {
    const long rows = dw_datawindow()->rowcount();
    for (const TaxesKey& k : kKeys) {
        if (!rt::keydown(k.key))
            continue;
        if (*k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.month) {
            f_step_month(ii_month, ii_year, k.step, 0, ii_year);
            writePeriod();
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (rows >= 1) {
            // A row kept past the end of a shorter report counts as the last row.
            chooseRow(f_step_row(il_rownum, rows, k.step));
        }
        return;
    }
}

void w_taxes::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void w_taxes::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void w_taxes::pb_help_clicked() {
    f_run_help();
}

void w_taxes::pb_close_clicked() {
    rt::close(this);
}

void w_taxes::wf_resize() {
    f_init_resize_arrays();
    int i = 0;
    for (const char* name : {"st_company", "st_message", "st_3", "st_4", "st_5", "st_keys"})
        go_st[++i] = control(QString::fromLatin1(name));
    go_rt[1] = control(QStringLiteral("r_2"));
    go_rt[2] = control(QStringLiteral("r_3"));
    go_dw[1] = dw_datawindow();
    go_cb[1] = control(QStringLiteral("cb_display"));
    i = 0;
    for (const char* name : {"pb_print", "pb_export", "pb_help", "pb_close"})
        go_pb[++i] = control(QString::fromLatin1(name));
    go_em[1] = em_date();
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_taxes);
