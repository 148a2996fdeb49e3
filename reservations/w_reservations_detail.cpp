// The reservation detail page: moving the form's row to and from the variables, its
// events, and the calculation of the reservation's money and agent commission.
#include "functions/recalculation.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/textfold.h"

namespace {

using D = ReservationsDetail;

// Money the window stores keeps two places, rounded half away from zero.
rt::Decimal money(const rt::Decimal& d) {
    // Null is passed through, leaving the caller to decide what a missing amount means.
    return d.isNull() ? d : d.round(2);
}

const rt::Decimal kHundred(100);

// The deposit comes off the balance for "Yes" alone, in any case, as the totals
// recalculation counts it.
bool subtractsDeposit(const QString& flag) {
    return flag.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

// "hh:mm am/pm"; empty for a missing time.
QString twelveHour(const QTime& t) {
    if (!t.isValid())
        return QString();
    // The remainder puts both midnight and noon at 0, which is then shown as 12: 00:05 gives
    // "12:05 am", 12:00 gives "12:00 pm" and 13:30 gives "01:30 pm".
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

} // namespace

// "Read" copies row 1 of dw_2 into the variables; any other action copies the variables into the
// row. Read returns 1 when the reservation number is below 1, but by then the variables have
// already been replaced. Write returns 0.
int w_reservations::wf_detail_screen(const QString& ls_action) {
    rt::DataWindow& dw = dw_2();
    if (ls_action == QLatin1String("Read")) {
        dw.accepttext();
        // A null column reads as an empty string unless another text is given. The Write branch
        // relies on this: it compares such a blank with the column to see whether anything was
        // entered.
        auto text = [&dw](int column, const QString& ifNull = QStringLiteral("")) {
            const rt::Value v = dw.getitem(1, column);
            return v.isNull() ? ifNull : dw.getitemstring(1, column);
        };
        // A null takes the given default and a fraction is dropped, as these columns hold counts
        // and record numbers.
        auto number = [&dw](int column, qint64 ifNull = 0) {
            const rt::Decimal d = dw.getitemnumber(1, column);
            return d.isNull() ? ifNull : d.truncate(0).toLongLong();
        };
        auto decimal = [&dw](int column) {
            const rt::Decimal d = dw.getitemdecimal(1, column);
            return d.isNull() ? rt::Decimal(0) : d;
        };
        // A missing date becomes the emptyDate() placeholder, which wf_validate_dates recognises
        // as unknown and does not compare.
        auto date = [&dw](int column) {
            const QDate d = dw.getitemdate(1, column);
            return d.isValid() ? d : emptyDate();
        };
        auto time = [&dw](int column) {
            const QTime t = dw.getitemtime(1, column);
            return t.isValid() ? t : emptyTime();
        };
        const QString no = QStringLiteral("No");
        il_reservation_number = number(D::reservation_number);
        idt_reservation_date = date(D::reservation_date);
        il_room_number = number(D::room_number);
        is_confirmed = text(D::confirmed, no);
        is_guest_name = text(D::guest_name);
        is_street = text(D::street_address);
        is_city = text(D::city);
        is_zipcode = text(D::postal_code);
        is_state = text(D::state_province);
        is_country = text(D::country);
        is_phone = text(D::phone_number);
        is_email = text(D::email_address);
        // A missing party size counts as one person, so a rent charged per person does not fall to
        // zero.
        il_number_in_party = number(D::number_in_party, 1);
        idt_arrival_date = date(D::arrival_date);
        idt_departure_date = date(D::departure_date);
        id_deposit_received = decimal(D::deposit_received);
        is_id = text(D::personal_id);
        id_room_rate = decimal(D::room_rate);
        id_room_rent = decimal(D::room_rent);
        id_tax_rate = decimal(D::tax_rate);
        id_tax_amount = decimal(D::tax_amount);
        id_guest_payments = decimal(D::guest_payments);
        id_guest_charges = decimal(D::guest_charges);
        is_season = text(D::season);
        is_rate_type = text(D::rate_type);
        id_balance_due = decimal(D::balance_due);
        id_charges_tax_amount = decimal(D::charges_tax_amount);
        is_agent_name = text(D::agent_name);
        id_commission_rate = decimal(D::commission_rate);
        id_commission_amount = decimal(D::commission_amount);
        is_occupancy = text(D::occupancy);
        id_discount_amount = decimal(D::discount);
        id_discount_percentage = decimal(D::discount_percentage);
        is_discount_code = text(D::discount_code);
        is_note = text(D::note);
        itm_check_in_time = time(D::check_in_time);
        itm_check_out_time = time(D::check_out_time);
        is_subtract_deposit = text(D::subtract_deposit, no);
        return il_reservation_number < 1 ? 1 : 0;
    }

    // An empty flag would be caught by the blank rule below and leave a null column null, so "No"
    // is put in before the values are gathered.
    if (is_confirmed.isEmpty())
        is_confirmed = QStringLiteral("No");
    if (is_subtract_deposit.isEmpty())
        is_subtract_deposit = QStringLiteral("No");
    // A pending edit is taken in first, so that it does not arrive later on top of the values
    // written here.
    dw.accepttext();
    // The position in this array is the column number: the first value goes to column 1, the
    // second to column 2. The order must follow the columns of the detail form, and a value
    // inserted in the middle without a matching column shifts all that follow.
    const rt::Value values[] = {il_reservation_number,
                                idt_reservation_date,
                                il_room_number,
                                is_confirmed,
                                is_guest_name,
                                is_street,
                                is_city,
                                is_zipcode,
                                is_state,
                                is_country,
                                is_phone,
                                is_email,
                                il_number_in_party,
                                idt_arrival_date,
                                idt_departure_date,
                                id_deposit_received,
                                is_id,
                                id_room_rate,
                                id_room_rent,
                                id_tax_rate,
                                id_tax_amount,
                                id_guest_payments,
                                id_guest_charges,
                                is_season,
                                is_rate_type,
                                id_balance_due,
                                id_charges_tax_amount,
                                is_agent_name,
                                id_commission_rate,
                                id_commission_amount,
                                is_occupancy,
                                id_discount_amount,
                                id_discount_percentage,
                                is_discount_code,
                                is_note,
                                itm_check_in_time,
                                itm_check_out_time,
                                is_subtract_deposit};
    int column = 0;
    for (const rt::Value& v : values) {
        ++column;
        // A blank that stood for nothing stored is no change: the column is left alone,
        // so that another terminal's entry in it stands.
        const bool blank = v.type() == rt::Value::Type::String && v.toString().isEmpty();
        // Only a blank over a null is skipped. A blank over stored text is written, so clearing a
        // city takes effect, and a number such as 0 is written even where the column was null.
        if (blank && dw.getitem(1, column).isNull())
            continue;
        dw.setitem(1, column, v);
    }
    dw.accepttext();
    return 0;
}

// With true it switches the two time labels on; with false it only refreshes their texts. In both
// cases a missing check-in or check-out time ends with both labels hidden, since they are shown as
// a pair or not at all.
void w_reservations::showTimes(bool makeVisible) {
    QWidget* arrival = control(QStringLiteral("st_arrival_time"));
    QWidget* departure = control(QStringLiteral("st_departure_time"));
    // The flag and both labels change together, because dw_2_rbuttondown and dw_2_itemfocuschanged
    // judge by the flag alone whether the times are on display.
    auto off = [this, arrival, departure] {
        ib_show_times = false;
        arrival->setVisible(false);
        departure->setVisible(false);
    };
    if (makeVisible) {
        ib_show_times = true;
        arrival->setVisible(true);
        departure->setVisible(true);
    }
    // A detail without a row has no times: the display stays off.
    rt::DataWindow& dw = dw_2();
    const QString in = dw.rowcount() > 0 ? twelveHour(dw.getitemtime(1, D::check_in_time)) : "";
    rt::setText(arrival, in);
    if (in.isEmpty())
        return off();
    const QString out =
        dw.rowcount() > 0 ? twelveHour(dw.getitemtime(1, D::check_out_time)) : QString();
    rt::setText(departure, out);
    if (out.isEmpty())
        off();
}

// Each right-click toggles the times. When a time is missing, showTimes leaves the flag off, so
// the next right-click tries again instead of hiding labels that are not there.
void w_reservations::dw_2_rbuttondown() {
    if (!ib_show_times) {
        showTimes(true);
        return;
    }
    ib_show_times = false;
    control(QStringLiteral("st_arrival_time"))->setVisible(false);
    control(QStringLiteral("st_departure_time"))->setVisible(false);
}

// Moving to another field refreshes the labels while they are on display, so a changed check-in or
// check-out time shows up in them.
void w_reservations::dw_2_itemfocuschanged() {
    if (ib_show_times)
        showTimes(false);
}

// Does more than move fields: a deposit of zero also sets is_subtract_deposit to "No". Both the
// deposit and the flag must therefore be loaded before the call, and code that depends on the flag
// belongs after it.
void w_reservations::wf_deposit_position() {
    if (!id_deposit_received.isNull() && id_deposit_received == rt::Decimal(0))
        is_subtract_deposit = QStringLiteral("No");
    rt::DataWindow& dw = dw_2();
    // The balance and the deposit trade places between y 1380 and y 1460. When the deposit is not
    // subtracted the balance stands above it; when it is, the deposit moves above the balance it
    // reduces.
    if (!subtractsDeposit(is_subtract_deposit)) {
        for (const char* text :
             {"balance_due_t.x=18", "balance_due_t.y = 1380", "balance_due.x    = 773",
              "balance_due.y    = 1380", "deposit_received_t.x = 18", "deposit_received_t.y = 1460",
              "deposit_received.x    = 773", "deposit_received.y    = 1460"})
            dw.modify(QString::fromLatin1(text));
    } else {
        for (const char* text :
             {"balance_due_t.x = 18", "balance_due_t.y = 1460", "balance_due.x    = 773",
              "balance_due.y    = 1460", "deposit_received_t.x = 18", "deposit_received_t.y = 1380",
              "deposit_received.x    = 773", "deposit_received.y    = 1380"})
            dw.modify(QString::fromLatin1(text));
    }
}

// Reads the form, then works out rent, discount, tax, balance and commission in that order, since
// each step uses results of earlier ones, and finally writes the row. A return of 1 comes before
// the final Write, so the new figures are then in the variables but not in the row.
int w_reservations::wf_calculate_detail() {
    if (wf_detail_screen(QStringLiteral("Read")) == 1)
        return 1;
    // Counts nights, not calendar days: 3 May to 7 May is 4. Dates completed by
    // wf_accept_booking_dates are at least a day apart, which gives one night or more.
    il_days_stay = idt_arrival_date.isValid() && idt_departure_date.isValid()
                       ? idt_arrival_date.daysTo(idt_departure_date)
                       : 1;
    // With sourceparty set the rate is per person: 4 nights at 50.00 for a party of 2 give 400.00,
    // against 200.00 without it.
    rt::Decimal rent = rt::Decimal(il_days_stay) * id_room_rate;
    if (istr_save_specs.sourceparty)
        rent = rent * rt::Decimal(il_number_in_party);
    id_room_rent = rent.isNull() ? rt::Decimal(0) : money(rent);

    // The code's own figures, when discount_tb holds it; otherwise those typed stand.
    rt::Decimal percentage = id_discount_percentage;
    // The query fills local copies, and these replace the typed figures only when SQLCode is 0, so
    // an unknown code or a failed query cannot disturb them.
    rt::Decimal amount = id_discount_amount;
    sqlca.selectInto(QStringLiteral("SELECT discount_percentage, discount_amount FROM discount_tb "
                                    "WHERE discount_code = ?"),
                     {is_discount_code}, {{&percentage, 2}, {&amount, 2}});
    if (sqlca.SQLCode == 0) {
        id_discount_percentage = percentage;
        id_discount_amount = amount;
    }
    // Without discamount, a percentage above zero decides and the amount is worked out from it; at
    // zero the amount stands as it is. With discamount the amount decides, and the percentage and
    // code are cleared so that they cannot contradict it.
    if (!istr_save_specs.discamount) {
        if (!id_discount_percentage.isNull() && id_discount_percentage > rt::Decimal(0)) {
            const rt::Decimal rate = id_discount_percentage / kHundred;
            // The setting picks the base of the percentage. At 10 percent, a rent of 400.00 and
            // guest charges of 60.00, "RoomRental" gives 40.00 and "RoomCharge" gives 46.00. Any
            // other setting clears amount, percentage and code together.
            if (istr_save_specs.discount == QLatin1String("RoomRental")) {
                id_discount_amount = money(id_room_rent * rate);
            } else if (istr_save_specs.discount == QLatin1String("RoomCharge")) {
                id_discount_amount = money((id_room_rent + id_guest_charges) * rate);
            } else {
                id_discount_amount = rt::Decimal(0);
                id_discount_percentage = rt::Decimal(0);
                is_discount_code = QStringLiteral("");
            }
        }
    } else {
        id_discount_percentage = rt::Decimal(0);
        is_discount_code = QStringLiteral("");
    }

    // The rate in company_tb takes precedence over the one in the row, which is kept only when the
    // query brings nothing back.
    rt::Decimal taxRate = id_tax_rate;
    sqlca.selectInto(QStringLiteral("SELECT tax_percentage FROM company_tb"), {}, {{&taxRate, 2}});
    if (sqlca.SQLCode == 0)
        id_tax_rate = taxRate;
    // Read has already turned a null rate into 0, so a null here can only have come from
    // company_tb.
    if (id_tax_rate.isNull())
        id_tax_rate = rt::Decimal(0);
    // The discount comes off before tax: a rent of 400.00 less 40.00 at 8 percent gives a tax of
    // 28.80.
    const rt::Decimal tax = (id_room_rent - id_discount_amount) * (id_tax_rate / kHundred);
    id_tax_amount = tax.isNull() ? rt::Decimal(0) : money(tax);

    // Has to run before the balance is worked out, as it may turn the subtract flag to "No" when
    // there is no deposit.
    wf_deposit_position();
    // Rent 400.00, tax 28.80, charges 60.00 and their tax 4.80, less payments of 100.00 and a
    // discount of 40.00, leave 353.60. With the flag at "Yes", a deposit of 50.00 brings that down
    // to 303.60.
    rt::Decimal balance = id_room_rent + id_tax_amount + id_guest_charges + id_charges_tax_amount -
                          id_guest_payments - id_discount_amount;
    if (subtractsDeposit(is_subtract_deposit))
        balance = balance - id_deposit_received;
    id_balance_due = balance.isNull() ? rt::Decimal(0) : money(balance);

    // Placed after the rent, on which the commission is based, and before the Write, which carries
    // the commission into the row.
    if (wf_get_commissions() == 1)
        return 1;
    return wf_detail_screen(QStringLiteral("Write"));
}

// Settles the agent's rate and amount, then turns them into the commission on the current room
// rent. It returns 1 only when wf_enter_new_agent does, which makes wf_calculate_detail stop
// without writing.
int w_reservations::wf_get_commissions() {
    rt::DataWindow& dw = dw_2();
    is_agent_name = dw.getitemstring(1, D::agent_name);
    if (is_agent_name.isEmpty()) {
        // Without an agent nothing may remain of an earlier agent's commission, so both figures
        // are cleared in the variables and in the row.
        id_commission_rate = rt::Decimal(0);
        id_commission_amount = rt::Decimal(0);
        dw.setitem(1, D::commission_rate, rt::Decimal(0));
        dw.setitem(1, D::commission_amount, rt::Decimal(0));
        dw.accepttext();
        return 0;
    }
    qint64 ll_count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM agents_tb WHERE name = ?"),
                     {is_agent_name}, {&ll_count});
    if (ll_count > 0) {
        // With agentrate set, the agent's stored terms replace whatever the form holds; otherwise
        // the figures in the form are used for this reservation.
        if (istr_save_specs.agentrate) {
            sqlca.selectInto(QStringLiteral("SELECT commission_percentage, commission_amount "
                                            "FROM agents_tb WHERE name = ?"),
                             {is_agent_name},
                             {{&id_commission_rate, 2}, {&id_commission_amount, 2}});
            dw.setitem(1, D::commission_rate, id_commission_rate);
            dw.setitem(1, D::commission_amount, id_commission_amount);
            dw.accepttext();
        } else {
            id_commission_rate = dw.getitemdecimal(1, D::commission_rate);
            id_commission_amount = dw.getitemdecimal(1, D::commission_amount);
        }
    } else if (wf_enter_new_agent() == 1) {
        return 1;
    }
    // Either source can hold nulls; they become zero before the figures go into the calculation.
    if (id_commission_rate.isNull())
        id_commission_rate = rt::Decimal(0);
    if (id_commission_amount.isNull())
        id_commission_amount = rt::Decimal(0);
    // Replaces the agreed amount by the one calculated for this rent. Only the variable changes
    // here; the row gets the result with the Write in wf_calculate_detail.
    id_commission_amount =
        f_commission_amount(id_room_rent, id_commission_rate, id_commission_amount);
    if (id_commission_amount.isNull())
        id_commission_amount = rt::Decimal(0);
    return 0;
}

// Checks the commission terms for the agent named in the form and, if newagent is set, adds an
// unknown agent to agents_tb and opens w_agents on it. Returns 0 when the calculation may go on,
// also when there is no agent or nothing is added.
int w_reservations::wf_enter_new_agent() {
    rt::DataWindow& dw = dw_2();
    is_agent_name = dw.getitemstring(1, D::agent_name);
    if (is_agent_name.isEmpty())
        return 0;
    auto orZero = [](const rt::Decimal& d) {
        return d.isNull() ? rt::Decimal(0) : d;
    };
    id_commission_rate = orZero(dw.getitemdecimal(1, D::commission_rate));
    id_commission_amount = orZero(dw.getitemdecimal(1, D::commission_amount));
    // An agent is paid by rate or by amount, not both, and the rate wins: a rate of 10 with an
    // amount of 25.00 keeps the 10 and clears the amount. The second test then finds zero and
    // leaves the rate alone.
    if (id_commission_rate > rt::Decimal(0))
        id_commission_amount = rt::Decimal(0);
    if (id_commission_amount > rt::Decimal(0))
        id_commission_rate = rt::Decimal(0);

    qint64 ll_count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM agents_tb WHERE name = ?"),
                     {is_agent_name}, {&ll_count});
    // Only an agent about to be added needs one of the two: a known agent stands as stored.
    if (ll_count == 0 && id_commission_rate == rt::Decimal(0) &&
        id_commission_amount == rt::Decimal(0)) {
        rt::MessageBox(QStringLiteral("AGENT ERROR"),
                       QStringLiteral("Both the Agent's Commission Rate and\nthe Agent's "
                                      "Commission Amount are Zero. \n\nOne or the other must be "
                                      "entered."));
        dw.setFocus();
        dw.setcolumn(D::commission_rate);
        return 1;
    }
    // With newagent off, an unknown agent is still accepted for this reservation but gets no row
    // in agents_tb.
    if (ll_count != 0 || !istr_save_specs.newagent)
        return 0;
    // The reservation supplies only the name and the commission terms; the address and contact
    // columns start as null.
    sqlca.execute(QStringLiteral("INSERT INTO agents_tb (name, street, city, country, postal_code, "
                                 "phone, fax, email, commission_percentage, commission_amount) "
                                 "VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ?, ?)"),
                  {is_agent_name, id_commission_rate, id_commission_amount});
    if (sqlca.SQLCode != 0)
        return sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Agents Table Update"));
    // Committed before w_agents is opened, so the agent is already stored when wf_find_agent looks
    // for the name in that window's list.
    if (f_commit(QStringLiteral("WARNING! - SQL ERROR on Agents Table Update")) != 0)
        return 1;
    // Raised before the open, so that it is already set while w_agents starts up, and lowered
    // again if no window comes. The agent is stored by then, so the calculation still goes on.
    gb_reservation_call = true;
    rt::Window* agents = rt::open(QStringLiteral("w_agents"), {}, this);
    if (!agents) {
        gb_reservation_call = false;
        return 0;
    }
    wf_find_agent(is_agent_name);
    // The name is locked in the agents window, so it stays the one this reservation refers to
    // while the other details are filled in.
    if (auto* detail = agents->control<rt::DataWindow>(QStringLiteral("dw_detail")))
        detail->modify(QStringLiteral("name.protect = Yes"));
    return 0;
}

// Selects the agent in the list of an open w_agents and moves the focus to its detail. Does
// nothing if that window or its list is absent.
void w_reservations::wf_find_agent(const QString& ls_input_name) {
    rt::Window* agents = rt::WindowRegistry::instance(QStringLiteral("w_agents"));
    if (!agents)
        return;
    auto* ldw_list = agents->control<rt::DataWindow>(QStringLiteral("dw_list"));
    auto* ldw_detail = agents->control<rt::DataWindow>(QStringLiteral("dw_detail"));
    if (!ldw_list)
        return;
    const long ll_numrows = ldw_list->rowcount();
    const QString ls_name = ls_input_name.trimmed();
    // Compared as values, not pasted into an expression: any name is found.
    long ll_rownum = 0;
    // Stops at the first match, with surrounding spaces ignored on both sides. If no name matches,
    // the first row is chosen instead.
    for (long row = 1; row <= ll_numrows && ll_rownum == 0; ++row)
        if (rt::sameText(ldw_list->getitemstring(row, QStringLiteral("name")).trimmed(), ls_name))
            ll_rownum = row;
    if (ll_rownum == 0)
        ll_rownum = 1;
    // Row 0 addresses the whole list, so an earlier selection is cleared before the found row is
    // marked.
    ldw_list->selectrow(0, false);
    ldw_list->scrolltorow(ll_rownum);
    ldw_list->selectrow(ll_rownum, true);
    if (ldw_detail) {
        ldw_detail->setFocus();
        ldw_detail->setcolumn(2);
    }
}
