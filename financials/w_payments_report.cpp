#include "financials/w_payments_report.h"

#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/heading_sort.h"
#include "functions/help_program.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controldef.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kBlue = rt::RGB(0, 0, 255);
constexpr long kNavy = rt::RGB(0, 0, 196);
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};

constexpr rt::ControlDef text(const char* name, int x, int y, int width, int height,
                              rt::FontDef font, long textColor, long backColor,
                              const char* caption = "", bool visible = true) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = caption,
            .font = font,
            .textColor = textColor,
            .backColor = backColor,
            .border = rt::Border::Raised,
            .enabled = false,
            .visible = visible,
            .align = rt::Align::Center};
}

constexpr rt::ControlDef field(const char* name, int x, int width, int tabOrder, const char* mask) {
    return {.kind = ControlKind::EditMask,
            .name = name,
            .x = x,
            .y = 1956,
            .width = width,
            .height = 92,
            .font = kBold12,
            .textColor = kBlue,
            .border = rt::Border::Lowered,
            .tabOrder = tabOrder,
            .align = rt::Align::Center,
            .mask = mask};
}

constexpr rt::ControlDef button(const char* name, int x, const char* caption) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = 1944,
            .width = 279,
            .height = 116,
            .text = caption,
            .font = kBold12};
}

constexpr rt::ControlDef frame(const char* name, int x, int width, long lineColor) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 1916,
            .width = width,
            .height = 168,
            .backColor = kWhite,
            .lineColor = lineColor,
            .lineThickness = 12};
}

const rt::ControlDef kControls[] = {
    text("st_title", 599, 168, 1417, 104, kBold12, rt::RGB(0, 0, 0), rt::RGB(231, 238, 254),
         "Payments Report"),
    field("em_day", 1568, 142, 30, "00"),
    field("em_month", 1408, 155, 20, "00"),
    field("em_year", 1170, 233, 10, "0000"),
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 613,
     .y = 296,
     .width = 2363,
     .height = 1492,
     .border = rt::Border::Lowered,
     .className = "d_payments_report_month"},
    text("st_keys", 2071, 80, 923, 164, kBold10, rt::RGB(0, 0, 0), rt::RGB(236, 251, 249)),
    text("st_message", 855, 976, 1915, 120, kBold14, kWhite, rt::RGB(255, 0, 0), "", false),
    text("st_date", 238, 1916, 923, 168, kBold10, kWhite, kNavy),
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1778,
     .y = 1944,
     .width = 334,
     .height = 116,
     .text = "&Display",
     .font = kBold12},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1385,
     .y = 1812,
     .width = 832,
     .height = 80,
     .className = "uo_color_select"},
    text("st_company", 599, 56, 1417, 104, kBold12, kWhite, kNavy),
    button("pb_close", 3077, "E&xit"),
    button("pb_help", 2789, "&Help"),
    button("pb_export", 2501, "&Export"),
    button("pb_print", 2213, "&Print"),
    frame("r_2", 2185, 1202, kBlue),
    frame("r_4", 1751, 393, rt::RGB(128, 0, 128)),
};

// The key handler's keys in the order they are tested; the first held down acts.
struct ReportKey {
    int key;
    const char* button; // pressed; empty: a step of the day or the row
    int step;
    bool day;
};
const ReportKey kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},     {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false}, {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},  {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyEscape, "pb_close", 0, false},      {rt::KeyLeftArrow, "", -1, true},
    {rt::KeyRightArrow, "", 1, true},           {rt::KeyUpArrow, "", -1, false},
    {rt::KeyDownArrow, "", 1, false},
};

// Two digits at least: 4 gives "04", 0 gives "00".
QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// An empty text, or one that is no number, counts as 0.
int wholeNumber(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

w_payments_report::w_payments_report() {
    setWindowTitle(QStringLiteral("Payments Report"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* w_payments_report::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}

void w_payments_report::create() {
    rt::Window::create();
    createControls(kControls);
    for (const char* r : {"r_2", "r_4"})
        control(QString::fromLatin1(r))->lower();
    control(QStringLiteral("st_message"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw->clicked = [this](long, const QString&) {
        dw_datawindow_clicked();
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    on(QStringLiteral("cb_display"), rt::Event::Clicked, [this] { cb_display_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The period fields keep Enter and the arrows, the list Up and Down: the key handler
    // takes them first.
    const std::initializer_list<int> keys = {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow,
                                             rt::KeyUpArrow, rt::KeyDownArrow};
    takeKeys(ControlKind::EditMask, keys);
    takeKeys(ControlKind::DataWindow, keys);
}

void w_payments_report::open() {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(false);
    gs_current_window = QStringLiteral("w_payments_report");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    rt::setText(control(QStringLiteral("st_date")),
                QStringLiteral("Enter Year, Month, Day,\nor leave blank as required"));
    const QDate today = rt::today();
    ii_year = today.year();
    ii_month = today.month();
    ii_day = today.day();
    wf_display_date();
    wf_resize();
    f_center_window(*this);
    ib_skip_date_input = true;
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int w_payments_report::close() {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(true);
    gs_current_window = QStringLiteral("w_financials");
    return 0;
}

void w_payments_report::wf_display_date() {
    is_year = QString::number(ii_year);
    is_month = twoDigits(ii_month);
    if (ii_month > 0) {
        is_day = twoDigits(ii_day);
    } else {
        ii_day = 0;
        is_day = QStringLiteral("00");
    }
    showPeriod();
}

// The period on display back in the three fields; what was typed and not shown is dropped.
void w_payments_report::showPeriod() {
    rt::setText(control(QStringLiteral("em_year")), is_year);
    rt::setText(control(QStringLiteral("em_month")), is_month);
    rt::setText(control(QStringLiteral("em_day")), is_day);
}

void w_payments_report::dateError(const QString& text, const char* field) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    showPeriod();
    control(QString::fromLatin1(field))->setFocus();
    setredraw(true);
}

void w_payments_report::cb_display_clicked() {
    setredraw(false);
    if (!ib_skip_date_input) {
        ii_year = wholeNumber(rt::text(control(QStringLiteral("em_year"))));
        ii_month = wholeNumber(rt::text(control(QStringLiteral("em_month"))));
        ii_day = wholeNumber(rt::text(control(QStringLiteral("em_day"))));
        wf_display_date();
    }
    ib_skip_date_input = false;
    if (ii_year < 2000) {
        dateError(QStringLiteral("Years begin at 2000"), "em_year");
        return;
    }
    if (ii_month > 12) {
        dateError(QStringLiteral("Month is incorrect"), "em_month");
        return;
    }
    if (ii_day > f_find_monthend(ii_year, ii_month)) {
        dateError(QStringLiteral("Day is incorrect"), "em_day");
        return;
    }
    QWidget* message = control(QStringLiteral("st_message"));
    message->setVisible(false);
    rt::DataWindow* dw = dw_datawindow();
    const QString none = QStringLiteral("There are no Payments for ");
    long rows = 0;
    QString noRows;
    if (ii_month == 0) {
        dw->setDataObject(QStringLiteral("d_payments_report_year"));
        dw->settransobject(sqlca);
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        rows = dw->retrieve(ii_year);
        rt::setPointer(before);
        noRows = none + is_year;
    } else if (ii_day == 0) {
        dw->setDataObject(QStringLiteral("d_payments_report_month"));
        dw->settransobject(sqlca);
        rows = dw->retrieve(ii_year, ii_month);
        noRows = none + is_month + QLatin1Char('/') + is_year;
    } else {
        dw->setDataObject(QStringLiteral("d_payments_report_day"));
        dw->settransobject(sqlca);
        rows = dw->retrieve(ii_year, ii_month, ii_day);
        noRows = none + is_year + QLatin1Char('/') + is_month + QLatin1Char('/') + is_day;
    }
    if (rows < 1) {
        rt::setText(message, noRows);
        message->setVisible(true);
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    showPeriod();
    control(QStringLiteral("em_year"))->setFocus();
}

int w_payments_report::wf_list_sort() {
    return f_heading_sort(*dw_datawindow(), sort, this);
}

void w_payments_report::dw_datawindow_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (wf_list_sort() == 1) {
        il_rownum = dw->getclickedrow();
        if (il_rownum < 1)
            return;
        f_highlight(*dw, il_rownum, 0);
    }
    showPeriod();
    control(QStringLiteral("em_year"))->setFocus();
}

void w_payments_report::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent)
        return;
    rt::DataWindow* dw = dw_datawindow();
    il_rownum = dw->getrow();
    if (il_rownum < 1)
        return;
    f_highlight(*dw, il_rownum, 0);
    showPeriod();
    control(QStringLiteral("em_year"))->setFocus();
}

void w_payments_report::key(int, int) {
    const long ll_numrows = dw_datawindow()->rowcount();
    for (const ReportKey& k : kKeys) {
        if (!rt::keydown(k.key))
            continue;
        if (*k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (k.day) {
            setredraw(false);
            f_step_day(ii_day, ii_month, ii_year, k.step, rt::today());
            wf_display_date();
            ib_skip_date_input = true;
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (ll_numrows >= 1) {
            // A kept row past the end of a shorter list: Up takes the last row.
            il_rownum = k.step < 0 && il_rownum > ll_numrows
                            ? ll_numrows
                            : f_step_row(il_rownum, ll_numrows, k.step);
            f_highlight(*dw_datawindow(), il_rownum, 0);
        }
        return;
    }
}

void w_payments_report::pb_print_clicked() {
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_datawindow()), this);
}

void w_payments_report::pb_export_clicked() {
    f_export(*dw_datawindow());
}

void w_payments_report::pb_help_clicked() {
    f_run_help();
}

void w_payments_report::pb_close_clicked() {
    rt::close(this);
}

void w_payments_report::wf_resize() {
    f_init_resize_arrays();
    int i = 0;
    for (const char* name : {"st_company", "st_message", "st_date", "st_keys", "st_title"})
        go_st[++i] = control(QString::fromLatin1(name));
    go_rt[1] = control(QStringLiteral("r_2"));
    go_rt[2] = control(QStringLiteral("r_4"));
    go_dw[1] = dw_datawindow();
    go_cb[1] = control(QStringLiteral("cb_display"));
    i = 0;
    for (const char* name : {"pb_print", "pb_export", "pb_help", "pb_close"})
        go_pb[++i] = control(QString::fromLatin1(name));
    i = 0;
    for (const char* name : {"em_year", "em_month", "em_day"})
        go_em[++i] = control(QString::fromLatin1(name));
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_payments_report);
