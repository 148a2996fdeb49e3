#include "financials/w_commissions.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/date_helpers.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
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
constexpr rt::ControlDef picture(const char* name, int x, int y, int w, const char* caption,
                                 int tab) {
    return {.kind = ControlKind::PictureButton,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = 116,
            .text = caption,
            .font = kBold12,
            .tabOrder = tab};
}
constexpr rt::ControlDef frame(const char* name, int x, int y, int w, int h, long line) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = w,
            .height = h,
            .backColor = kWhite,
            .lineColor = line,
            .lineThickness = 12};
}

const rt::ControlDef kControls[] = {
    text("st_keys", 2523, 52, 923, 164, "", kBlack, rt::RGB(236, 251, 249)),
    text("st_6", 110, 1664, 590, 164, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    text("st_4", 544, 1876, 773, 164, "", kBlack, rt::RGB(217, 217, 255)),
    text("st_3", 2939, 1664, 567, 164, "Double-Click any Row for Detail", kBlack,
         rt::RGB(247, 254, 207)),
    text("st_message", 690, 976, 2235, 120, "", kWhite, rt::RGB(255, 0, 0), kBold14, false),
    picture("pb_close", 3214, 1896, 279, "E&xit", 70),
    picture("pb_help", 2926, 1896, 279, "&Help", 30),
    picture("pb_export", 2638, 1896, 279, "&Export", 50),
    picture("pb_print", 2350, 1896, 279, "&Print", 40),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1769,
     .y = 1708,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
    picture("pb_search", 142, 1900, 325, "&Search", 60),
    picture("pb_statement", 1385, 1900, 869, "Commission Statement", 90),
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1106,
     .y = 1692,
     .width = 306,
     .height = 116,
     .text = "Display",
     .font = kBold12,
     .tabOrder = 100},
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 713,
     .y = 1700,
     .width = 357,
     .height = 92,
     .font = kBold12,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .align = rt::Align::Center,
     .mask = "##/####"},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 165,
     .y = 240,
     .width = 3291,
     .height = 1368,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_commissions_year"},
    text("st_company", 654, 76, 1417, 108, "", kWhite, kNavy, kBold12),
    frame("r_9", 1083, 1664, 357, 172, rt::RGB(128, 0, 128)),
    frame("r_4", 1358, 1872, 928, 172, rt::RGB(0, 0, 255)),
    frame("r_3", 110, 1872, 393, 172, rt::RGB(255, 0, 0)),
    frame("r_2", 2322, 1872, 1202, 168, rt::RGB(0, 0, 255)),
};

// The keys in the order they are tested: the first held down acts.
struct CommissionKey {
    int key;
    int step;
    bool month;
};
const CommissionKey kKeys[] = {
    {rt::KeyEnter, 0, false},
    {rt::KeyLeftArrow, -1, true},
    {rt::KeyRightArrow, 1, true},
    {rt::KeyUpArrow, -1, false},
    {rt::KeyDownArrow, 1, false},
    // The key hint names Esc: it closes the report, as Exit does.
    {rt::KeyEscape, 0, false},
};

void enableHub(bool on) {
    if (QWidget* hub = rt::WindowRegistry::instance(QStringLiteral("w_financials")))
        hub->setEnabled(on);
}

} // namespace

w_commissions::w_commissions() {
    setWindowTitle(QStringLiteral("Booking Agency Commissions"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(164, 164, 255));
}

rt::DataWindow* w_commissions::dw_datawindow() const {
    return control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
}
QWidget* w_commissions::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_commissions::st_message() const {
    return control(QStringLiteral("st_message"));
}

void w_commissions::create() {
    rt::Window::create();
    createControls(kControls);
    for (const char* r : {"r_2", "r_3", "r_4", "r_9"})
        control(QString::fromLatin1(r))->lower();
    control(QStringLiteral("st_message"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long, const QString&) {
        dw_datawindow_clicked();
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
    on(QStringLiteral("pb_statement"), rt::Event::Clicked, [this] { pb_statement_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The period field and the list pass Enter, Esc and the arrows to the key handler.
    const std::initializer_list<int> keys = {rt::KeyEnter,      rt::KeyEscape,  rt::KeyLeftArrow,
                                             rt::KeyRightArrow, rt::KeyUpArrow, rt::KeyDownArrow};
    takeKeys(rt::ControlKind::EditMask, keys);
    takeKeys(rt::ControlKind::DataWindow, keys);
}

void w_commissions::open() {
    enableHub(false);
    gs_current_window = QStringLiteral("w_commissions");
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Select any Row for \nCommission Statement"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    ii_month = 0;
    ii_year = rt::today().year();
    writePeriod();
    wf_resize();
    f_center_window(*this);
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int w_commissions::close() {
    enableHub(true);
    gs_current_window = QStringLiteral("w_financials");
    return 0;
}

void w_commissions::writePeriod() {
    rt::setText(em_date(), QString::number(ii_month) + QString::number(ii_year));
}

void w_commissions::periodError(const QString& text) {
    st_message()->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    writePeriod();
    em_date()->setFocus();
}

void w_commissions::cb_display_clicked() {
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
    QWidget* message = st_message();
    QString none;
    if (ii_month > 0) {
        dw->setDataObject(QStringLiteral("d_commissions_month"));
        message->setVisible(false);
        dw->settransobject(sqlca);
        if (dw->retrieve(ii_month, ii_year) < 1)
            none = f_month_name(ii_month) + QLatin1Char(' ') + QString::number(ii_year);
    } else {
        dw->setDataObject(QStringLiteral("d_commissions_year"));
        message->setVisible(false);
        dw->settransobject(sqlca);
        const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
        const long rows = dw->retrieve(ii_year);
        rt::setPointer(before);
        if (rows < 1)
            none = QString::number(ii_year);
    }
    if (!none.isEmpty()) {
        rt::setText(message, QStringLiteral("There are no Commissions for ") + none);
        message->setVisible(true);
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setredraw(true);
    wf_find_row();
    writePeriod();
    em_date()->setFocus();
}

void w_commissions::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    il_rownum =
        f_find_month_row(*dw, QStringLiteral("reservations_tb_departure_date"), rt::today());
    if (il_rownum < 1)
        il_rownum = 1;
    f_highlight(*dw, il_rownum, 0);
}

void w_commissions::takeRow() {
    rt::DataWindow* dw = dw_datawindow();
    is_agent_name = dw->getitemstring(il_rownum, kAgentName);
    il_reservation_number = long(dw->getitemnumber(il_rownum, kReservationNumber).toLongLong());
    f_highlight(*dw, il_rownum, 0);
}

void w_commissions::dw_datawindow_clicked() {
    il_rownum = dw_datawindow()->getclickedrow();
    if (il_rownum < 1)
        return;
    takeRow();
}

void w_commissions::dw_datawindow_rowfocuschanged() {
    il_rownum = dw_datawindow()->getrow();
    if (il_rownum < 1)
        return;
    takeRow();
    writePeriod();
    em_date()->setFocus();
}

void w_commissions::dw_datawindow_doubleclicked() {
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(il_reservation_number),
                     this);
    gs_current_window = QStringLiteral("w_commissions");
    rt::setText(em_date(), QString::number(ii_month) + QLatin1Char('/') + QString::number(ii_year));
    em_date()->setFocus();
}

void w_commissions::key(int, int) {
    const long ll_numrows = dw_datawindow()->rowcount();
    for (const CommissionKey& k : kKeys) {
        if (!rt::keydown(k.key))
            continue;
        if (k.key == rt::KeyEscape) {
            triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
        } else if (k.step == 0) {
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (k.month) {
            f_step_month(ii_month, ii_year, k.step, 0, ii_year);
            writePeriod();
            triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
        } else if (ll_numrows >= 1) {
            // A row kept past the end of a shorter list counts as the last row.
            il_rownum = f_step_row(il_rownum, ll_numrows, k.step);
            takeRow();
        }
        return;
    }
}

void w_commissions::pb_help_clicked() {
    f_run_help();
}

void w_commissions::pb_close_clicked() {
    rt::close(this);
}

void w_commissions::wf_resize() {
    f_init_resize_arrays();
    int i = 0;
    for (const char* name : {"st_company", "st_3", "st_4", "st_6", "st_message", "st_keys"})
        go_st[++i] = control(QString::fromLatin1(name));
    i = 0;
    for (const char* name : {"r_2", "r_3", "r_4", "r_9"})
        go_rt[++i] = control(QString::fromLatin1(name));
    go_dw[1] = dw_datawindow();
    go_cb[1] = control(QStringLiteral("cb_display"));
    i = 0;
    for (const char* name :
         {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close", "pb_statement"})
        go_pb[++i] = control(QString::fromLatin1(name));
    go_em[1] = em_date();
    f_resize_window(this);
    f_resize_all_objects();
}

RT_REGISTER_WINDOW(w_commissions);
