#include "ancestor/w_date_report_ancestor.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"
#include "utilities/gstr_searchname.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kNavy = rt::RGB(0, 0, 196);

constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 901,
     .y = 760,
     .width = 1856,
     .height = 200,
     .font = kBold14,
     .textColor = kWhite,
     .backColor = rt::RGB(255, 0, 0),
     .border = rt::Border::Raised,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_6",
     .x = 1207,
     .y = 1716,
     .width = 1111,
     .height = 76,
     .text = "Enter 00 Month for Full Year Display",
     .font = kBold10,
     .textColor = kWhite,
     .backColor = kNavy,
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 1198,
     .y = 2012,
     .width = 384,
     .height = 96,
     .font = kBold12,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .mask = "##/####"},
    {.kind = ControlKind::StaticText,
     .name = "st_4",
     .x = 37,
     .y = 1716,
     .width = 1134,
     .height = 140,
     .font = kBold10,
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1623,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "Display",
     .font = kBold12,
     .tabOrder = 30},
    {.kind = ControlKind::StaticText,
     .name = "st_5",
     .x = 471,
     .y = 2020,
     .width = 709,
     .height = 152, // two lines, as the reports that place it have it
     .text = "Enter Display Month / Year",
     .font = kBold10,
     .textColor = kWhite,
     .backColor = kNavy,
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2062,
     .y = 1848,
     .width = 1540,
     .height = 100,
     .className = "uo_color_select"},
    {.kind = ControlKind::PictureButton,
     .name = "pb_search",
     .x = 60,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Search",
     .font = kBold12,
     .tabOrder = 40},
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 2354,
     .y = 1716,
     .width = 1006,
     .height = 76,
     .text = "Double-Click any Row for Detail",
     .font = kBold10,
     .backColor = rt::RGB(252, 255, 225),
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 37,
     .y = 136,
     .width = 3575,
     .height = 1556,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1166,
     .y = 24,
     .width = 1326,
     .height = 92,
     .font = kBold12,
     .backColor = rt::RGB(232, 247, 125),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_close",
     .x = 3218,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "E&xit",
     .font = kBold12,
     .tabOrder = 80},
    {.kind = ControlKind::PictureButton,
     .name = "pb_help",
     .x = 2836,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Help",
     .font = kBold12,
     .tabOrder = 70},
    {.kind = ControlKind::PictureButton,
     .name = "pb_export",
     .x = 2454,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Export",
     .font = kBold12,
     .tabOrder = 60},
    {.kind = ControlKind::PictureButton,
     .name = "pb_print",
     .x = 2072,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Print",
     .font = kBold12,
     .tabOrder = 50},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 2048,
     .y = 1976,
     .width = 1561,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 37,
     .y = 1976,
     .width = 412,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_4",
     .x = 1600,
     .y = 1976,
     .width = 412,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
};

} // namespace

w_date_report_ancestor::w_date_report_ancestor() {
    setWindowTitle(QStringLiteral("Bookings Report"));
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
}

void w_date_report_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    dw->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The list would move its own row on Up and Down: the key handler steps instead.
    takeKeys(rt::ControlKind::DataWindow, {rt::KeyUpArrow, rt::KeyDownArrow});
}

rt::DataWindow* w_date_report_ancestor::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_date_report_ancestor::writeDate() {
    // One form, written and read back alike: "mm/yyyy".
    rt::setText(control(QStringLiteral("em_date")), rt::MonthYear::text(ii_month, ii_year));
}

void w_date_report_ancestor::showMessage(const QString& text) {
    QWidget* message = control(QStringLiteral("st_message"));
    rt::setText(message, text);
    message->setVisible(true);
}

void w_date_report_ancestor::open() {
    if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(false);
    gs_current_window = QStringLiteral("w_bookings");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Bookings are arranged by\nArrival Date and Room Number"));
    ii_month = 0;
    ii_year = rt::today().year();
    writeDate();
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    if (dw->retrieve(ii_year) < 1) {
        showMessage(QStringLiteral("There are no Bookings for ") + QString::number(ii_year));
        control(QStringLiteral("em_date"))->setFocus();
        return;
    }
    wf_find_row();
    wf_resize();
    control(QStringLiteral("em_date"))->setFocus();
}

int w_date_report_ancestor::close() {
    if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(true);
    return 0;
}

void w_date_report_ancestor::dateError(const QString& text) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    writeDate();
    control(QStringLiteral("em_date"))->setFocus();
}

void w_date_report_ancestor::cb_display_clicked() {
    const QString typed = rt::text(control(QStringLiteral("em_date")));
    ii_month = rt::MonthYear::month(typed);
    if (ii_month > 12) {
        dateError(QStringLiteral("Month is incorrect"));
        return;
    }
    ii_year = rt::MonthYear::year(typed);
    if (ii_year < 2000) {
        dateError(QStringLiteral("Years begin at 2000"));
        return;
    }
    setredraw(false);
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(ii_month > 0 ? QStringLiteral("d_bookings_month")
                                   : QStringLiteral("d_bookings_year"));
    control(QStringLiteral("st_message"))->setVisible(false);
    dw->settransobject(sqlca);
    if (dw->retrieve(ii_year) < 1)
        showMessage(QStringLiteral("There are no Bookings for ") + QString::number(ii_year));
    if (ii_month > 0) {
        dw->setfilter(
            QStringLiteral("month(%1) = %2").arg(QLatin1String(kFilingDate)).arg(ii_month));
        dw->filter();
        if (dw->rowcount() < 1)
            showMessage(QStringLiteral("There are no Bookings for ") + f_month_name(ii_month) +
                        QLatin1Char(' ') + QString::number(ii_year));
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    wf_find_row();
    writeDate();
    control(QStringLiteral("em_date"))->setFocus();
}

void w_date_report_ancestor::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    const QDate today = rt::today();
    long found = 1;
    for (long row = 1; row <= rows; ++row) {
        const QDate arrival = dw->getitemdate(row, 1);
        if (arrival.isValid() && arrival.year() == today.year() &&
            arrival.month() == today.month()) {
            found = row;
            break;
        }
    }
    f_highlight(*dw, found, 0);
}

void w_date_report_ancestor::wf_resize() {
    f_init_resize_arrays();
    const char* texts[] = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_6"};
    for (int i = 0; i < 6; ++i)
        go_st[i + 1] = control(QString::fromUtf8(texts[i]));
    const char* rectangles[] = {"r_2", "r_3", "r_4"};
    for (int i = 0; i < 3; ++i)
        go_rt[i + 1] = control(QString::fromUtf8(rectangles[i]));
    go_dw[1] = dw_datawindow();
    go_cb[1] = control(QStringLiteral("cb_display"));
    const char* buttons[] = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"};
    for (int i = 0; i < 5; ++i)
        go_pb[i + 1] = control(QString::fromUtf8(buttons[i]));
    go_em[1] = control(QStringLiteral("em_date"));
    f_resize_window(this);
    f_resize_all_objects();
}

void w_date_report_ancestor::selectRow(long row) {
    il_reservation_number = long(dw_datawindow()->getitemnumber(row, 4).toLongLong());
    f_highlight(*dw_datawindow(), row, 0);
}

void w_date_report_ancestor::dw_datawindow_clicked(long row) {
    il_rownum = row;
    if (il_rownum < 1)
        return;
    selectRow(il_rownum);
}

void w_date_report_ancestor::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent)
        return;
    il_rownum = dw_datawindow()->getrow();
    if (il_rownum < 1)
        return;
    selectRow(il_rownum);
}

void w_date_report_ancestor::dw_datawindow_doubleclicked() {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(il_reservation_number),
                     this);
    f_highlight(*dw_datawindow(), il_rownum, 0);
}

void w_date_report_ancestor::key(int key, int keyflags) {
    (void)key;
    (void)keyflags;
    const long rows = dw_datawindow()->rowcount();
    if (rt::keydown(rt::KeyEnter)) {
        triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    } else if (rt::keydown(rt::KeyEscape)) {
        triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    } else if (rt::keydown(rt::KeyUpArrow)) {
        il_rownum = std::max(0L, il_rownum - 1);
        // A row past the end of a shorter report is never read.
        il_rownum = std::min(il_rownum, rows);
        if (il_rownum >= 1)
            selectRow(il_rownum);
    } else if (rt::keydown(rt::KeyDownArrow)) {
        if (rows < 1)
            return;
        il_rownum = std::min(il_rownum + 1, rows);
        selectRow(il_rownum);
    }
}

void w_date_report_ancestor::pb_search_clicked() {
    gstr_searchname parm;
    parm.datawindow = dw_datawindow();
    parm.namefield = QStringLiteral("guest_name");
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(parm), this);
}

void w_date_report_ancestor::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void w_date_report_ancestor::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void w_date_report_ancestor::pb_help_clicked() {
    f_run_help();
}

void w_date_report_ancestor::pb_close_clicked() {
    rt::close(this);
}

RT_REGISTER_WINDOW(w_date_report_ancestor);
