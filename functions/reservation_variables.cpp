/*
 * Carries values between row 1 of the reservation list and the global reservation variables
 * through one table of typed pointers. The order of that table is the whole column mapping, and
 * the pointer type of an entry decides how its column is read, written and reset. Adding or moving
 * an entry shifts the columns of those after it, so the table and the list's columns must change
 * together.
 */
#include "functions/reservation_variables.h"

#include "functions/reservationwindowaccess.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"

#include <variant>

namespace {

using Variable = std::variant<long*, QDate*, rt::Decimal*, QString*>;

// The variables in the list's column order: column n is entry n - 1.
const Variable listed[] = {
    &gl_reservation_number,
    &gdt_reservation_date,
    &gdt_arrival_date,
    &gdt_departure_date,
    &gl_room_number,
    &gd_room_rate,
    &gl_number_in_party,
    &gs_rate_type,
    &gs_occupancy,
    &gs_season,
    &gd_room_rent,
    &gd_tax_amount,
    &gd_tax_rate,
    &gd_guest_charges,
    &gd_charges_tax_amount,
    &gd_deposit_received,
    &gd_guest_payments,
    &gs_discount_code,
    &gd_discount,
    &gd_discount_percentage,
    &gd_balance_due,
    &gs_guest_name,
    &gs_street_address,
    &gs_city,
    &gs_state_province,
    &gs_country,
    &gs_postal_code,
    &gs_phone_number,
    &gs_email_address,
    &gs_personal_id,
    &gs_confirmed,
    &gs_agent_name,
    &gd_commission_rate,
    &gd_commission_amount,
    &gs_note,
};

// Copies one column of row 1 into the variable behind v. The getter follows the pointer's type,
// which must therefore suit the column.
void read(const rt::DataStore& list, int column, const Variable& v) {
    if (auto p = std::get_if<long*>(&v)) {
        const rt::Decimal n = list.getitemnumber(1, column);
        **p = n.isNull() ? 0 : long(n.toLongLong());
    } else if (auto p = std::get_if<QDate*>(&v)) {
        const QDate d = list.getitemdate(1, column);
        **p = d.isValid() ? d : reservationVariablesZeroDate();
    } else if (auto p = std::get_if<rt::Decimal*>(&v)) {
        const rt::Decimal d = list.getitemdecimal(1, column);
        **p = d.isNull() ? rt::Decimal(0) : d;
    } else if (auto p = std::get_if<QString*>(&v)) {
        // A null becomes an empty string that is not itself null. valueOf tells the two apart, so
        // a null read here is later written back as empty text.
        const QString s = list.getitemstring(1, column);
        **p = s.isNull() ? QStringLiteral("") : s;
    }
}

rt::Value valueOf(const Variable& v) {
    if (auto p = std::get_if<long*>(&v))
        return rt::Value(**p);
    if (auto p = std::get_if<QDate*>(&v))
        return rt::Value(**p);
    if (auto p = std::get_if<rt::Decimal*>(&v))
        return rt::Value(**p);
    // String is the only alternative left, so get_if cannot give a null pointer here.
    const QString& s = **std::get_if<QString*>(&v);
    return s.isNull() ? rt::Value() : rt::Value(s);
}

} // namespace

// The same day as ReservationWindowAccess::emptyDate; the two must stay equal for an empty date to
// be recognised on both sides.
QDate reservationVariablesZeroDate() {
    return QDate(1900, 1, 1);
}

void f_resvars_init() {
    for (const Variable& v : listed) {
        if (auto p = std::get_if<long*>(&v))
            **p = 0;
        else if (auto p = std::get_if<QDate*>(&v))
            **p = reservationVariablesZeroDate();
        else if (auto p = std::get_if<rt::Decimal*>(&v))
            **p = rt::Decimal(0);
        else if (auto p = std::get_if<QString*>(&v))
            **p = QStringLiteral("");
    }
    // These three have no column in the list, so they are missing from the table and
    // f_resvars_read_write leaves them alone.
    gs_status = gs_company_taxname = gs_company_taxnumber = QStringLiteral("");
}

int f_resvars_read_write(const QString& ls_action) {
    // Callers run only while the reservation window is open; without it there is no row.
    if (!gw_reservations)
        return 1;
    rt::DataStore& list = gw_reservations->dw_1();
    // Takes over a value still being typed into the edit field, which would otherwise be missing
    // from the row.
    list.accepttext();
    int column = 0;
    if (ls_action == QLatin1String("Read")) {
        for (const Variable& v : listed)
            read(list, ++column, v);
        // The variables have already been overwritten when this gives 1, so a caller cannot count
        // on their earlier values.
        return gl_reservation_number < 1 ? 1 : 0;
    }
    // Empty values go back as they are, such as 0 or 1 January 1900, and do not turn into nulls
    // again.
    for (const Variable& v : listed)
        list.setitem(1, ++column, valueOf(v));
    list.accepttext();
    return 0;
}
