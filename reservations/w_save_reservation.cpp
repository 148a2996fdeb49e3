/*
 * Asks how a reservation is to be saved, offering the options that its party size, discount and
 * agent call for and, at a check-out, the payment method. open reads the reservation through
 * gw_reservations and shows or hides each option; with nothing left to offer it closes itself as a
 * plain save. Payment clicks write a provisional, uncommitted row to checkout_tb. Save, Cancel and
 * the title bar all end in close, which undoes that row or rewrites and commits it, then reports
 * through rt::message and the reservation window's ib_save. The flags ib_save, ib_save_unchanged
 * and closing_ tell close how it was reached.
 */
#include "reservations/w_save_reservation.h"

#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/card_number.h"
#include "functions/reservationwindowaccess.h"
#include "functions/resize_arrays.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/message.h"
#include "runtime/ui/units.h"

RT_REGISTER_WINDOW(w_save_reservation);

namespace {

using rt::ControlDef;
using rt::ControlKind;

constexpr rt::FontDef kFont{"Arial", 12, rt::Bold};
constexpr long kPanel = rt::RGB(231, 238, 254);

constexpr ControlDef titleBar(const char* name, const char* text, int x, int y) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = 1664,
            .height = 100,
            .text = text,
            .font = kFont,
            .textColor = rt::RGB(255, 255, 255),
            .backColor = rt::RGB(0, 0, 196),
            .border = rt::Border::Raised,
            .enabled = false,
            .align = rt::Align::Center};
}
// Created hidden; open shows it in place of a section's check boxes when none of them applies.
constexpr ControlDef noRequirements(const char* name, int x, int y) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = 686,
            .height = 100,
            .text = "No Requirements",
            .font = kFont,
            .backColor = rt::RGB(255, 255, 255),
            .border = rt::Border::Box,
            .enabled = false,
            .visible = false,
            .align = rt::Align::Center};
}
constexpr ControlDef panel(const char* name, int x, int y, int height) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = y,
            .width = 1664,
            .height = height,
            .backColor = kPanel,
            .lineColor = rt::RGB(0, 0, 255),
            .lineThickness = 12};
}
constexpr ControlDef box(const char* name, const char* text, int x, int y, int width = 1518,
                         bool checked = false) {
    return {.kind = ControlKind::CheckBox,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = 76,
            .text = text,
            .font = kFont,
            .backColor = kPanel,
            .checked = checked};
}
constexpr ControlDef frame(const char* name, int x, int width, long line) {
    return {.kind = ControlKind::Rectangle,
            .name = name,
            .x = x,
            .y = 1492,
            .width = width,
            .height = 180,
            .backColor = rt::RGB(255, 255, 255),
            .lineColor = line,
            .lineThickness = 12};
}
constexpr ControlDef button(const char* name, const char* text, int x, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1520,
            .width = width,
            .height = 128,
            .text = text,
            .font = kFont,
            .tabOrder = tab};
}

// In creation order.
const ControlDef kControls[] = {
    box("cbx_check", "Check", 2354, 900, 338),
    {.kind = ControlKind::DataWindow,
     .name = "dw_payment_method",
     .x = 1865,
     .y = 988,
     .width = 1490,
     .height = 296,
     .tabOrder = 40,
     .className = "d_credit_card_checkout"},
    box("cbx_credit_card", "Credit Card", 2839, 900, 507),
    box("cbx_cash", "Cash", 1865, 900, 283, true),
    titleBar("st_4", "CheckOut Payment Method", 1769, 776),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1321,
     .y = 1372,
     .width = 832,
     .height = 80,
     .tabOrder = 30,
     .className = "uo_color_select"},
    noRequirements("st_disc_noreq", 521, 916),
    noRequirements("st_party_noreq", 521, 524),
    noRequirements("st_agents_noreq", 2267, 576),
    button("cb_cancel", "&Cancel", 1787, 306, 20),
    titleBar("st_1", "Room Rental for Multiple Guests", 46, 400),
    titleBar("st_3", "Agents and Commissions", 1769, 400),
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 677,
     .y = 64,
     .width = 2149,
     .height = 268,
     .text = "Select the Specifications for the SAVE operation. Only those that are required by "
             "this Reservation are shown. Please check any that you wish to have applied",
     .font = kFont,
     .textColor = rt::RGB(0, 0, 0),
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    box("cbx_newagent", "Enter New Agent into Agents Table", 1851, 616),
    box("cbx_agentrate", "Use Rate or Amount from Agents Table", 1851, 532),
    box("cbx_discamount", "Deduct Discount Amount Entered", 123, 1064),
    box("cbx_sourceparty", "Multiply Room Rate by Number in Party", 123, 532),
    titleBar("st_2", "Apply Discount", 46, 672),
    box("cbx_nodiscount", "Apply NO Discount", 123, 824, 1518, true),
    box("cbx_roomcharge", "Apply % To Rm Rental + Guest Charges", 123, 984),
    box("cbx_roomrental", "Apply % To Room Rental Only", 123, 904),
    button("cb_ok", "&Save", 1376, 302, 10),
    frame("r_6", 1746, 389, rt::RGB(0, 0, 255)),
    panel("r_2", 46, 772, 420),
    panel("r_3", 1769, 500, 252),
    panel("r_1", 46, 500, 148),
    frame("r_5", 1339, 384, rt::RGB(255, 0, 0)),
    panel("r_4", 1769, 876, 448),
};

// cbx_discount_clicked runs these four as a radio group. cbx_nodiscount is created checked, so a
// choice exists from the start, and hiding a box does not clear its check mark.
const char* const kDiscountBoxes[] = {"cbx_nodiscount", "cbx_roomrental", "cbx_roomcharge",
                                      "cbx_discamount"};
// open looks through these to decide whether there is anything to ask; the payment boxes are left
// to gb_checkout. An option box not listed here could be skipped by the automatic close without
// the operator seeing it.
const char* const kOptionBoxes[] = {"cbx_sourceparty", "cbx_discamount", "cbx_roomrental",
                                    "cbx_roomcharge",  "cbx_nodiscount", "cbx_agentrate",
                                    "cbx_newagent"};

// Text that is not a whole number gives 0, which wf_check_card relies on: a month of "ab" becomes
// 0 and fails the test for 1 to 12.
int toInt(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

w_save_reservation::w_save_reservation() : rt::Window(rt::WindowType::Response) {
    setWindowTitle(QStringLiteral("Reservation Save Specifications"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 12, 3497, 1936});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void w_save_reservation::create() {
    createControls(kControls);
    // Panels and frames lie beneath the controls drawn on them.
    for (const char* name : {"r_1", "r_2", "r_3", "r_4", "r_5", "r_6"})
        control(QString::fromLatin1(name))->lower();
    for (const char* name : kDiscountBoxes)
        on(QString::fromLatin1(name), rt::Event::Clicked,
           [this, name] { cbx_discount_clicked(QString::fromLatin1(name)); });
    on(QStringLiteral("cbx_cash"), rt::Event::Clicked, [this] { cbx_cash_clicked(); });
    on(QStringLiteral("cbx_check"), rt::Event::Clicked, [this] { cbx_check_clicked(); });
    on(QStringLiteral("cbx_credit_card"), rt::Event::Clicked,
       [this] { cbx_credit_card_clicked(); });
    on(QStringLiteral("cb_ok"), rt::Event::Clicked, [this] { cb_ok_clicked(); });
    on(QStringLiteral("cb_cancel"), rt::Event::Clicked, [this] { cb_cancel_clicked(); });
    // The cash box's constructor: no card form until a card is chosen.
    show("dw_payment_method", false);
    setPanelHeight(124);
}

rt::DataWindow& w_save_reservation::dw_payment_method() {
    return *control<rt::DataWindow>(QStringLiteral("dw_payment_method"));
}

// Reads the control's own hidden flag, because isVisible() is also false while a parent is not yet
// on screen. open needs the answer during set-up, after it has explicitly shown or hidden every
// option box.
bool w_save_reservation::visible(const char* name) const {
    return !control(QString::fromLatin1(name))->isHidden();
}

void w_save_reservation::show(const char* name, bool on) {
    control(QString::fromLatin1(name))->setVisible(on);
}

// Takes the height in design units, scales it and keeps the other edges. With r_4 at y 876, a
// height of 124 reaches 1000, just past the payment boxes that end at 976; 448 reaches 1324, past
// the card form that ends at 1284.
void w_save_reservation::setPanelHeight(int height) {
    QWidget* r_4 = control(QStringLiteral("r_4"));
    rt::UnitRect r = rt::unitGeometry(r_4);
    r.height = f_scaled(height);
    rt::setUnitGeometry(r_4, r);
}

void w_save_reservation::wf_resize() {
    f_init_resize_arrays();
    const ResizeArrayFill fill(*this);
    fill(go_st, {"st_banner", "st_1", "st_2", "st_3", "st_4", "st_party_noreq", "st_disc_noreq",
                 "st_agents_noreq"});
    fill(go_rt, {"r_1", "r_2", "r_3", "r_4", "r_5", "r_6"});
    fill(go_dw, {"dw_payment_method"});
    fill(go_cb, {"cb_ok", "cb_cancel"});
    fill(go_cx,
         {"cbx_sourceparty", "cbx_nodiscount", "cbx_roomrental", "cbx_roomcharge", "cbx_discamount",
          "cbx_agentrate", "cbx_newagent", "cbx_cash", "cbx_credit_card", "cbx_check"});
    f_resize_window(this);
    f_resize_all_objects();
}

void w_save_reservation::open() {
    ReservationWindowAccess* w = gw_reservations;
    if (w)
        w->setWindowVisible(true);
    wf_resize();
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_save_reservation");
    f_set_windowcolor(*this);
    // The window starts out as a Save, which is why closing it from the title bar saves. Cancel or
    // a failed payment write turns ib_save off; ib_save_unchanged is set further down when there
    // is nothing to choose.
    ib_save = true;
    ib_save_unchanged = false;
    if (!w)
        return;

    const bool party = w->il_number_in_party > 1;
    show("cbx_sourceparty", party);
    show("st_party_noreq", !party);

    // Without a discount code the percentage boxes have nothing to apply, so just a fixed amount
    // above zero is offered. The null test comes first so that the comparison is made on a real
    // value. cbx_nodiscount stays checked although hidden, so close reports NoDiscount unless the
    // operator ticks the amount.
    if (w->is_discount_code.isEmpty()) {
        const bool amount =
            !w->id_discount_amount.isNull() && w->id_discount_amount > rt::Decimal(0);
        show("cbx_discamount", amount);
        for (const char* name : {"cbx_roomrental", "cbx_roomcharge", "cbx_nodiscount"})
            show(name, false);
        show("st_disc_noreq", !amount);
    } else {
        // Applying the percentage to guest charges too is offered only if this reservation has
        // any. The count starts at 0, so the box stays hidden if the query writes nothing.
        qint64 charges = 0;
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM charges_tb WHERE "
                                        "reservation_number = ?"),
                         {w->il_reservation_number}, {&charges});
        show("cbx_discamount", false);
        show("cbx_roomrental", true);
        show("cbx_roomcharge", charges > 0);
        show("cbx_nodiscount", true);
    }

    if (w->is_agent_name.isEmpty()) {
        show("cbx_agentrate", false);
        show("cbx_newagent", false);
        show("st_agents_noreq", true);
    } else {
        // The agent's name decides between two exclusive options: a count of 1 offers the rate
        // held in the table, a count of 0 offers to enter the agent there.
        qint64 agents = 0;
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM agents_tb WHERE name = ?"),
                         {w->is_agent_name}, {&agents});
        show("cbx_agentrate", agents > 0);
        show("cbx_newagent", agents <= 0);
        show("st_agents_noreq", false);
    }

    show("dw_payment_method", false);
    if (gb_checkout)
        setPanelHeight(124);
    for (const char* name : {"st_4", "r_4", "cbx_cash", "cbx_check", "cbx_credit_card"})
        show(name, gb_checkout);

    // At a check-out the operator always chooses how the guest pays.
    bool anyOption = gb_checkout;
    for (const char* name : kOptionBoxes)
        anyOption = anyOption || visible(name);
    // Reached only outside a check-out, since gb_checkout alone makes anyOption true. A single
    // guest with no discount and no agent, for example, leaves nothing to decide:
    // ib_save_unchanged makes close report a save with default options, and Closing::Checked
    // passes over its card test.
    if (!anyOption) {
        ib_save = false;
        ib_save_unchanged = true;
        closing_ = Closing::Checked;
        rt::close(this);
    }
}

void w_save_reservation::key(int key, int) {
    if (key == rt::KeyEnter)
        cb_ok_clicked();
}

// Sets all four boxes from the clicked name, so clicking the box already checked leaves it checked
// and the group is never left without a choice.
void w_save_reservation::cbx_discount_clicked(const QString& box) {
    for (const char* name : kDiscountBoxes)
        rt::setChecked(control(QString::fromLatin1(name)), box == QLatin1String(name));
}

void w_save_reservation::paymentChosen(const char* chosen) {
    for (const char* name : {"cbx_cash", "cbx_check", "cbx_credit_card"})
        rt::setChecked(control(QString::fromLatin1(name)), qstrcmp(name, chosen) == 0);
}

void w_save_reservation::cbx_cash_clicked() {
    paymentInHand("cbx_cash", QStringLiteral("Cash"));
}

void w_save_reservation::cbx_check_clicked() {
    paymentInHand("cbx_check", QStringLiteral("Check"));
}

// Also takes back an earlier card choice: the row that cbx_credit_card_clicked inserted is deleted
// before the cash or check row goes in, and the form over it is hidden.
void w_save_reservation::paymentInHand(const char* box, const QString& method) {
    paymentChosen(box);
    show("dw_payment_method", false);
    setPanelHeight(124);
    const qint64 number = gw_reservations ? gw_reservations->il_reservation_number : 0;
    // Left uncommitted: the close records the choice, Cancel undoes it.
    sqlca.execute(QStringLiteral("DELETE FROM checkout_tb"));
    sqlca.execute(QStringLiteral("INSERT INTO checkout_tb (reservation_number, credit_card_name, "
                                 "credit_card_number, credit_card_expiry_date, payment_method) "
                                 "VALUES (?, NULL, NULL, NULL, ?)"),
                  {number, method});
}

// The row is inserted before retrieve is called, so that the form has a row to show and edit. Like
// the cash and check rows, it stays uncommitted until close.
void w_save_reservation::cbx_credit_card_clicked() {
    paymentChosen("cbx_credit_card");
    show("dw_payment_method", true);
    setPanelHeight(448);
    const QDate today = rt::today();
    // The month is padded to two digits and followed by the year, so March 2026 gives "032026".
    // wf_check_card and close split an expiry the same way, two characters from the left and four
    // from the right.
    const QString ls_expiry_date =
        QStringLiteral("%1%2").arg(today.month(), 2, 10, QLatin1Char('0')).arg(today.year());
    const qint64 number = gw_reservations ? gw_reservations->il_reservation_number : 0;
    sqlca.execute(QStringLiteral("DELETE FROM checkout_tb"));
    sqlca.execute(QStringLiteral("INSERT INTO checkout_tb (reservation_number, credit_card_name, "
                                 "credit_card_number, credit_card_expiry_date, payment_method) "
                                 "VALUES (?, '', '', ?, 'Card')"),
                  {number, ls_expiry_date});
    rt::DataWindow& dw = dw_payment_method();
    dw.settransobject(sqlca);
    dw.retrieve();
    dw.modify(QStringLiteral(
        "checkout_tb_credit_card_name.dddw.PercentWidth=85*Integer(gd_resize_factor)"));
    dw.setFocus();
}

// Tests the name, number and expiry in columns 1, 2 and 3 in that order, and stops at the first
// one refused with the cursor in its column. Both cb_ok_clicked and close take a result of 1 as a
// reason to stay open.
int w_save_reservation::wf_check_card() {
    rt::DataWindow& dw = dw_payment_method();
    dw.accepttext();
    auto refuse = [&dw](const QString& title, const QString& text, int column) {
        rt::MessageBox(title, text);
        dw.setcolumn(column);
        dw.setFocus();
        return 1;
    };
    is_card_name = dw.getitemstring(1, 1);
    // A null name skips the query and leaves the count at 0, so it is refused like a name that
    // credit_card_tb does not hold.
    qint64 li_count = 0;
    if (!is_card_name.isNull())
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM credit_card_tb WHERE "
                                        "credit_card_name = ?"),
                         {is_card_name}, {&li_count});
    if (li_count < 1)
        return refuse(QStringLiteral("CREDIT CARD ERROR"),
                      QStringLiteral("Please select a Credit Card\nfrom the Drop-Down List"), 1);
    // A card number is a digit string, far longer than any whole number the runtime holds.
    is_card_number = dw.getitemstring(1, 2);
    // A null number passes, so a card payment can be recorded without one; a number that is
    // present has to satisfy f_card_number_valid.
    if (!is_card_number.isNull() && !f_card_number_valid(is_card_number)) {
        rt::MessageBox(QStringLiteral("CREDIT CARD ERROR"),
                       QStringLiteral("Please enter a valid Credit Card Number"));
        dw.setitem(1, 2, QStringLiteral(""));
        dw.accepttext();
        dw.setcolumn(2);
        dw.setFocus();
        return 1;
    }
    is_expiry_date = f_card_expiry(dw.getitemstring(1, 3));
    // A null expiry is accepted as well, and ii_month and ii_year then keep their former values.
    if (is_expiry_date.isNull())
        return 0;
    ii_month = toInt(is_expiry_date.left(2));
    ii_year = toInt(is_expiry_date.right(4));
    if (ii_month > 12 || ii_month < 1)
        return refuse(QStringLiteral("DATE ERROR"), QStringLiteral("Month is incorrect"), 3);
    if (ii_year < 2005)
        return refuse(QStringLiteral("DATE ERROR"), QStringLiteral("Years begin at 2005"), 3);
    // An expired card passes: a payment may be recorded after the card ran out.
    return 0;
}

// Closing::Checked tells close that the card has been tested already, so a second round of the
// same test is not run. After a refusal the window stays open for the correction.
void w_save_reservation::cb_ok_clicked() {
    if (rt::isChecked(control(QStringLiteral("cbx_credit_card"))) && wf_check_card() == 1)
        return;
    closing_ = Closing::Checked;
    rt::close(this);
}

// ib_save is cleared before closing, so close rolls the payment row back at a check-out and leaves
// the card untested: a half-filled form cannot hold up a Cancel.
void w_save_reservation::cb_cancel_clicked() {
    ib_save = false;
    closing_ = Closing::Checked;
    rt::close(this);
}

// Works in a fixed order. A refused card returns 1 before the save flags or the table are touched;
// then the payment is written or undone; the options are handed back last, because a failed
// payment write has to turn the save off before ib_save is passed on.
int w_save_reservation::close() {
    // The title bar's close is a Save: the card is checked as for the Save button.
    if (closing_ == Closing::TitleBar && ib_save &&
        rt::isChecked(control(QStringLiteral("cbx_credit_card"))) && wf_check_card() == 1)
        return 1;
    closing_ = Closing::TitleBar;
    ReservationWindowAccess* w = gw_reservations;
    const bool saving = ib_save || ib_save_unchanged;

    if (gb_checkout && !saving) {
        // Cancel records nothing: the boxes' writes are undone.
        sqlca.rollback();
    } else if (gb_checkout) {
        // The row is built again from the boxes instead of relying on the click handlers: cash is
        // checked from the start, so an operator who never clicks a payment box has written no row
        // yet.
        dw_payment_method().accepttext();
        if (rt::isChecked(control(QStringLiteral("cbx_cash"))) ||
            rt::isChecked(control(QStringLiteral("cbx_check")))) {
            is_payment_method = rt::isChecked(control(QStringLiteral("cbx_cash")))
                                    ? QStringLiteral("Cash")
                                    : QStringLiteral("Check");
            // Clears card details that wf_check_card may have left behind from an earlier card
            // choice.
            is_card_name = is_card_number = is_expiry_date = QString();
        } else if (rt::isChecked(control(QStringLiteral("cbx_credit_card")))) {
            is_payment_method = QStringLiteral("Card");
            rt::DataWindow& dw = dw_payment_method();
            is_expiry_date = f_card_expiry(dw.getitemstring(1, 3));
            if (!is_expiry_date.isNull()) {
                ii_month = toInt(is_expiry_date.left(2));
                ii_year = toInt(is_expiry_date.right(4));
                is_expiry_date =
                    QStringLiteral("%1%2").arg(ii_month, 2, 10, QLatin1Char('0')).arg(ii_year);
            }
            is_card_name = dw.getitemstring(1, 1);
            // The masked number replaces the full one here, so it is what the INSERT below
            // receives.
            is_card_number = f_mask_card_number(dw.getitemstring(1, 2));
        }
        // The table holds one row: this reservation's payment.
        sqlca.execute(QStringLiteral("DELETE FROM checkout_tb"));
        // After a failed DELETE the INSERT is skipped, which leaves SQLCode holding the first
        // error for the test that follows.
        if (sqlca.SQLCode == 0)
            sqlca.execute(
                QStringLiteral("INSERT INTO checkout_tb (reservation_number, credit_card_name, "
                               "credit_card_number, credit_card_expiry_date, payment_method) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {w ? w->il_reservation_number : 0, is_card_name, is_card_number, is_expiry_date,
                 is_payment_method});
        // A failure in the statements or in the commit clears both save flags. The window still
        // closes, but the reservation window then gets ib_save as false, so the save does not go
        // ahead without its payment row.
        if (sqlca.SQLCode != 0) {
            sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on CheckOut Table Update"));
            ib_save = false;
            ib_save_unchanged = false;
        } else if (f_commit(QStringLiteral("WARNING! - SQL ERROR on CheckOut Table Update")) != 0) {
            ib_save = false;
            ib_save_unchanged = false;
        }
    }

    // Starting from defaults keeps a Cancel, or a save with nothing to choose, from handing back
    // options left over from before.
    istr_save_specs = gstr_save_specs{};
    bool save = false;
    if (ib_save_unchanged) {
        save = true;
    } else if (ib_save) {
        auto checked = [this](const char* name) {
            return rt::isChecked(control(QString::fromLatin1(name)));
        };
        // The radio group allows one of these at a time, so the order of the tests does not
        // matter. With cbx_discamount checked none of the three holds: discount keeps its default
        // and discamount carries the choice.
        if (checked("cbx_roomrental"))
            istr_save_specs.discount = QStringLiteral("RoomRental");
        if (checked("cbx_roomcharge"))
            istr_save_specs.discount = QStringLiteral("RoomCharge");
        if (checked("cbx_nodiscount"))
            istr_save_specs.discount = QStringLiteral("NoDiscount");
        istr_save_specs.discamount = checked("cbx_discamount");
        istr_save_specs.agentrate = checked("cbx_agentrate");
        istr_save_specs.newagent = checked("cbx_newagent");
        istr_save_specs.sourceparty = checked("cbx_sourceparty");
        save = true;
    }
    // The options are handed over after a Cancel too, so this flag is what tells a save from a
    // Cancel or a failed payment write.
    if (w)
        w->ib_save = save;
    // Colours chosen from now on belong to the reservation window again.
    gs_current_window = QStringLiteral("w_reservations");
    rt::message.set(rt::Parm::of(istr_save_specs));
    return 0;
}
