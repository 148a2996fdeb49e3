/*
 * Works out one average daily rate for a stay whose room rate changes, from up to four lines of
 * days and rate. open takes the room, rate and dates from the reservation's detail row and derives
 * the length of stay that the days entered must add up to. cb_calculate_clicked checks the lines,
 * shows the results and keeps a copy of the field texts in calculated_. cb_save_clicked accepts
 * the average only while the fields still match that copy, so Calculate has to come before Save.
 * The rate leaves through gd_room_rate and the rates row of w_rooms_select, with gb_special_rate
 * telling the outcome.
 */
#include "reservations/w_special_rate.h"

#include "display/control_builders.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/reservationwindowaccess.h"
#include "functions/resize_arrays.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reports/rooms_available_dataobjects.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/w_rooms_select.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial14{"Arial", 14, rt::Bold};
constexpr long kPanel = rt::RGB(232, 232, 255);
constexpr long kPale = rt::RGB(231, 238, 254);
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr const char* kMoney = "###,###.00";

// A boxed figure the window works out.
constexpr rt::ControlDef figure(const char* name, int x, int y, int width) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 108,
            .font = kArial12,
            .textColor = rt::WindowText,
            .backColor = rt::RGB(247, 254, 207),
            .border = rt::Border::Box,
            .enabled = false,
            .align = rt::Align::Right};
}

constexpr rt::ControlDef label(const char* name, int x, int y, int width, int height,
                               const char* text, rt::Align align = rt::Align::Left) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = kArial12,
            .textColor = 0,
            .backColor = kPanel,
            .enabled = false,
            .align = align};
}

// The tab numbers given in kControls alternate between the columns, 20 for em_days_1, 30 for
// em_rate_1 and 40 for em_days_2, so Tab moves along a line before it goes down to the next.
constexpr rt::ControlDef field(const char* name, int x, int y, int width, int tab,
                               const char* mask) {
    return {.kind = ControlKind::EditMask,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 108,
            .font = kArial12,
            .textColor = rt::WindowText,
            .backColor = kWhite,
            .border = rt::Border::Lowered,
            .tabOrder = tab,
            .align = rt::Align::Right,
            .mask = mask};
}

constexpr rt::ControlDef button(const char* name, int x, int width, const char* text, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1240,
            .width = width,
            .height = 128,
            .text = text,
            .font = kArial12,
            .tabOrder = tab};
}

constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::PictureButton,
     .name = "pb_title",
     .x = 978,
     .y = 48,
     .width = 1152,
     .height = 164,
     .text = "Special Room Rate",
     .font = kArial14,
     .tabOrder = 10,
     .picture = "button.png"},
    figure("st_room_number", 1102, 268, 439),
    figure("st_rate_average", 1047, 1240, 453),
    figure("st_result_total", 1243, 1100, 453),
    figure("st_days_total", 160, 1100, 279),
    figure("st_result_4", 1243, 872, 453),
    figure("st_result_3", 1243, 760, 453),
    figure("st_result_2", 1243, 648, 453),
    figure("st_result_1", 1243, 536, 453),
    label("st_3", 1317, 424, 311, 108, "  Result"),
    field("em_rate_4", 617, 872, 453, 90, "###,###.##"),
    field("em_rate_3", 617, 760, 453, 70, "###,###.##"),
    field("em_rate_2", 617, 648, 453, 50, "###,###.##"),
    field("em_rate_1", 617, 536, 453, 30, "###,###.##"),
    field("em_days_4", 160, 872, 279, 80, "#####"),
    field("em_days_3", 160, 760, 279, 60, "#####"),
    field("em_days_2", 160, 648, 279, 40, "#####"),
    field("em_days_1", 160, 536, 279, 20, "#####"),
    label("st_6", 320, 1248, 873, 108, "  Average Daily Rate"),
    label("st_5", 1216, 1008, 485, 88, "  Total Result"),
    label("st_4", 110, 1008, 457, 88, "  Total Days"),
    label("st_14", 1079, 888, 155, 88, "=", rt::Align::Center),
    label("st_13", 1079, 776, 155, 88, "=", rt::Align::Center),
    label("st_12", 1079, 664, 155, 88, "=", rt::Align::Center),
    label("st_11", 1079, 552, 155, 88, "=", rt::Align::Center),
    label("st_10", 453, 888, 155, 88, "X", rt::Align::Center),
    label("st_9", 453, 776, 155, 88, "X", rt::Align::Center),
    label("st_8", 453, 664, 155, 88, "X", rt::Align::Center),
    label("st_7", 453, 552, 155, 88, "X", rt::Align::Center),
    button("cb_calculate", 1870, 375, "&Calculate", 110),
    label("st_2", 727, 424, 256, 108, "  Rate"),
    label("st_1", 160, 424, 279, 108, "  Days"),
    {.kind = ControlKind::StaticText,
     .name = "st_room",
     .x = 361,
     .y = 272,
     .width = 736,
     .height = 108,
     .text = "Room Number",
     .font = kArial14,
     .textColor = 0,
     .backColor = kPale,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2048,
     .y = 1060,
     .width = 832,
     .height = 80,
     .tabOrder = 100,
     .className = "uo_color_select"},
    button("cb_cancel", 2747, 306, "&Cancel", 130),
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 1870,
     .y = 276,
     .width = 1175,
     .height = 700,
     .font = kArial12,
     .textColor = 0,
     .backColor = kPale,
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    button("cb_save", 2345, 302, "&Save", 120),
    ctl::frame("r_4", 2706, 1216, 389, 180, rt::RGB(0, 0, 255), kWhite),
    ctl::frame("r_1", 64, 388, 1719, 1024, rt::RGB(0, 0, 255), kPale),
    ctl::frame("r_3", 2299, 1216, 384, 180, rt::RGB(255, 0, 0), kWhite),
    ctl::frame("r_2", 1833, 1216, 443, 180, rt::RGB(128, 0, 0), kWhite),
};

// Lines are counted from 1, so days(3) is "em_days_3". The loops below run from 1 to 4 for that
// reason, and the names have to match those in kControls.
QString days(int line) {
    return QStringLiteral("em_days_%1").arg(line);
}
QString rate(int line) {
    return QStringLiteral("em_rate_%1").arg(line);
}

} // namespace

w_special_rate::w_special_rate() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Special Room Rate Calculaton"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 12, 3177, 1680});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void w_special_rate::create() {
    rt::Window::create();
    createControls(kControls);
    // r_1 spans the whole input area and is created after the fields, so without lower() it would
    // be stacked on top of them and hide them.
    for (const char* r : {"r_4", "r_1", "r_3", "r_2"})
        control(QString::fromLatin1(r))->lower();
    // The average daily rate's box lies over the end of its label.
    control(QStringLiteral("st_rate_average"))->raise();
    on(QStringLiteral("cb_calculate"), rt::Event::Clicked, [this] { cb_calculate_clicked(); });
    on(QStringLiteral("cb_save"), rt::Event::Clicked, [this] { cb_save_clicked(); });
    on(QStringLiteral("cb_cancel"), rt::Event::Clicked, [this] { cb_cancel_clicked(); });
}

void w_special_rate::open() {
    gs_current_window = QStringLiteral("w_special_rate");
    f_set_windowcolor(*this);
    wf_resize();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_banner")),
                QStringLiteral("\nIf a Reservation uses a Room \nwith a rate that changes during "
                               "\nthe booking period, please \nenter the number of Days and "
                               "\nthe Rate for each period in this \nwindow. An average rate "
                               "will be \ncalculated for the system to use."));
    // Both stay null when there is no reservation window or its detail has no row. The room number
    // and the first rate are then left blank instead of showing a zero.
    rt::Decimal room = rt::Decimal::null();
    id_room_rate = rt::Decimal::null();
    if (gw_reservations && gw_reservations->dw_2().rowcount() > 0) {
        rt::DataWindow& detail = gw_reservations->dw_2();
        room = detail.getitemnumber(1, ReservationsDetail::room_number);
        id_room_rate = detail.getitemdecimal(1, ReservationsDetail::room_rate);
        idt_arrival_date = detail.getitemdate(1, ReservationsDetail::arrival_date);
        idt_departure_date = detail.getitemdate(1, ReservationsDetail::departure_date);
    }
    il_room_number = room.isNull() ? 0 : room.truncate(0).toLongLong();
    rt::setText(control(QStringLiteral("st_room_number")),
                room.isNull() ? QString() : rt::string(il_room_number, QStringLiteral("#####  ")));
    rt::setText(control(rate(1)),
                id_room_rate.isNull() ? QString() : rt::string(id_room_rate, kMoney));
    // Arrival on the 10th and departure on the 13th make 3 days; if either date is invalid the
    // stay counts as 1 day. st_days_total shows this figure, not a running sum of the days typed
    // in.
    il_days_stay = idt_arrival_date.isValid() && idt_departure_date.isValid()
                       ? rt::daysafter(idt_arrival_date, idt_departure_date)
                       : 1;
    rt::setText(control(QStringLiteral("st_days_total")),
                rt::string(il_days_stay, QStringLiteral("###")));
    control(days(1))->setFocus();
}

// Looks at the keyboard state and ignores its arguments. Enter stands for Save, not Calculate, so
// pressing it before a calculation brings up the message that nothing was saved.
void w_special_rate::key(int, int) {
    if (rt::keydown(rt::KeyEnter))
        triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
}

// The go_ arrays are globals that w_save_reservation fills too, so they are initialised first and
// loaded with this window's controls before the resize calls. The labels st_1 to st_14 are
// numbered without a gap, which lets a loop name them.
void w_special_rate::wf_resize() {
    f_init_resize_arrays();
    QStringList statics;
    for (int i = 1; i <= 14; ++i)
        statics << QStringLiteral("st_%1").arg(i);
    statics << QStringLiteral("st_banner") << QStringLiteral("st_room")
            << QStringLiteral("st_room_number");
    for (int i = 1; i <= 4; ++i)
        statics << QStringLiteral("st_result_%1").arg(i);
    statics << QStringLiteral("st_days_total") << QStringLiteral("st_result_total")
            << QStringLiteral("st_rate_average");
    const ResizeArrayFill fill(*this);
    fill(go_st, statics);
    fill(go_rt, {QStringLiteral("r_1"), QStringLiteral("r_2"), QStringLiteral("r_3"),
                 QStringLiteral("r_4")});
    fill(go_cb,
         {QStringLiteral("cb_calculate"), QStringLiteral("cb_save"), QStringLiteral("cb_cancel")});
    fill(go_pb, {QStringLiteral("pb_title")});
    fill(go_em, {days(1), days(2), days(3), days(4), rate(1), rate(2), rate(3), rate(4)});
    f_resize_window(this);
    f_resize_all_objects();
}

QStringList w_special_rate::fields() const {
    QStringList texts;
    for (int line = 1; line <= 4; ++line)
        texts << rt::text(control(days(line)));
    for (int line = 1; line <= 4; ++line)
        texts << rt::text(control(rate(line)));
    return texts;
}

void w_special_rate::emptyRate(int line) {
    rt::setText(control(rate(line)), QString());
}

void w_special_rate::cb_calculate_clicked() {
    // Dropped first, so that each early return below leaves no result behind and Save refuses.
    calculated_.reset();
    // Five digits a line: the sum needs more than 16 bits.
    qint64 li_days[5] = {};
    ii_days_total = 0;
    for (int line = 1; line <= 4; ++line) {
        li_days[line] = rt::integer(rt::text(control(days(line))));
        ii_days_total += li_days[line];
    }
    // Besides catching an empty column, this keeps zero from becoming the divisor of the average
    // further down.
    if (ii_days_total == 0) {
        rt::MessageBox(QStringLiteral("DAYS STAY ERROR"),
                       QStringLiteral("No data in Days column."));
        for (int line = 2; line <= 4; ++line)
            emptyRate(line);
        control(days(1))->setFocus();
        return;
    }
    // For a stay of 5 days, two lines of 2 days each stop here: the average would cover one day
    // too few.
    if (ii_days_total != il_days_stay) {
        const QString d = QString::number(il_days_stay);
        rt::MessageBox(QStringLiteral("DAYS STAY ERROR"),
                       QStringLiteral("Sum of the Days is not equal to the ") + d +
                           QStringLiteral(" days\nbetween the arrival and departure dates.\n\nYou "
                                          "need to add more days / rates, or change\nthe number "
                                          "of days for this rate to ") +
                           d + QStringLiteral("."));
        control(days(1))->setFocus();
        return;
    }
    // A rate without days has no part in the average, so it is wiped from the screen. This has to
    // come before the rates are read and before the snapshot at the end.
    for (int line = 1; line <= 4; ++line)
        if (li_days[line] == 0)
            emptyRate(line);
    rt::Decimal ld_rate[5];
    for (int line = 1; line <= 4; ++line)
        ld_rate[line] = rt::dec(rt::text(control(rate(line))));
    // Stops at the first line that has days but no rate and puts the cursor there, since a zero
    // would pull the average down. A rate of 0 typed on purpose is refused as well.
    for (int line = 1; line <= 4; ++line) {
        if (li_days[line] > 0 && ld_rate[line] == rt::Decimal(0)) {
            rt::MessageBox(QStringLiteral("DATA INPUT"),
                           QStringLiteral("Missing rate in line %1").arg(line));
            control(rate(line))->setFocus();
            return;
        }
    }
    // Each rate is weighted by its days: 2 days at 100.00 and 3 days at 150.00 give 200.00 and
    // 450.00, a total of 650.00.
    rt::Decimal ld_result_total(0);
    for (int line = 1; line <= 4; ++line) {
        const rt::Decimal result = rt::Decimal(li_days[line]) * ld_rate[line];
        rt::setText(control(QStringLiteral("st_result_%1").arg(line)), rt::string(result, kMoney));
        ld_result_total += result;
    }
    rt::setText(control(QStringLiteral("st_result_total")), rt::string(ld_result_total, kMoney));
    // A total of 650.00 over 5 days gives 130.00, where the plain mean of the rates 100.00 and
    // 150.00 would be 125.00.
    const rt::Decimal ld_rate_average = ld_result_total / rt::Decimal(ii_days_total);
    rt::setText(control(QStringLiteral("st_rate_average")), rt::string(ld_rate_average, kMoney));
    // Kept as computed, since kMoney shapes just the text on the screen. This is the value that
    // Save passes on.
    id_rate_average = ld_rate_average;
    // Taken last, after rates without days were emptied; an earlier copy could differ from the
    // screen, and Save would then refuse a good result.
    calculated_ = fields();
}

void w_special_rate::cb_save_clicked() {
    // Only an average worked out from the fields as they now stand is handed back; the
    // periods stay for the operator to correct.
    if (!calculated_ || *calculated_ != fields() || ii_days_total != il_days_stay) {
        rt::MessageBox(QStringLiteral("SAVE"), QStringLiteral("Results have not been saved"));
        // Takes back a true left by an earlier save. The window stays open, so the operator can
        // press Calculate and try again.
        gb_special_rate = false;
        return;
    }
    // The global is set in any case, while the row gl_rates_rownum is updated only if rt::find
    // returns an open w_rooms_select.
    gd_room_rate = id_rate_average;
    rt::MessageBox(QStringLiteral("SAVE"),
                   QStringLiteral("Results have been saved to the Reservation Detail window.\n"
                                  "Click ACCEPT ROOM on the next window to finalize changes."));
    if (auto* rooms = rt::find<w_rooms_select>(QStringLiteral("w_rooms_select")))
        rooms->dw_rates()->setitem(gl_rates_rownum, RoomsAvailableRates::room_rate, gd_room_rate);
    gb_special_rate = true;
    rt::close(this);
}

// Leaves gd_room_rate and the rates row as they were; the false flag is the sign that no average
// was taken over.
void w_special_rate::cb_cancel_clicked() {
    gb_special_rate = false;
    rt::close(this);
}

RT_REGISTER_WINDOW(w_special_rate);
