/*
 * Checks that each reservation column reaches its window variable, from the list and from the
 * detail form, and that a Write carries the variable back. The table in positions() drives
 * everything: ReservationState stores all its values as one reservation and opens the window on
 * it, and the two parameterized suites then run once for each column name. A new column therefore
 * needs only a new entry there. NullRows works without the table and checks what the reads put in
 * place of missing values.
 */
#include "reservations/d_reservations_detail.h"
#include "reservations/d_reservations_list.h"
#include "tests/reservations/reservationstest.h"

#include <functional>
#include <stdexcept>

namespace {

using Variable = std::function<rt::Value(const ReservationWindowAccess&)>;

// The column name serves both the INSERT and the lookup in the data windows. The variable is a
// function, so it reads the window's state at the moment of the check and not when the table is
// built.
struct Position {
    const char* column;
    rt::Value value;
    Variable variable;
};

// Built from text so that a value such as 173.75 never passes through binary floating point.
rt::Value dec(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// Wraps members of different types in one rt::Value, so that a single comparison serves numbers,
// dates, times and texts.
#define VAR(name)                                                                                  \
    [](const ReservationWindowAccess& w) {                                                         \
        return rt::Value(w.name);                                                                  \
    }

// One distinct value a column, and the variable it belongs in.
const std::vector<Position>& positions() {
    // The amounts agree with each other, so recalculating need not change them: 3 nights at 80
    // give a rent of 240, less 24 discount, plus 24 tax, plus 13.75 for charges and their tax,
    // less 30 paid and 50 deposit, leaves 173.75. Change one and the others must follow. Being
    // static, the table also outlives the references that positionOf() hands out.
    static const std::vector<Position> all = {
        {"reservation_number", 12, VAR(il_reservation_number)},
        {"reservation_date", QDate(2026, 11, 2), VAR(idt_reservation_date)},
        {"room_number", 104, VAR(il_room_number)},
        {"confirmed", "Yes", VAR(is_confirmed)},
        {"guest_name", "Moreau, Lise", VAR(is_guest_name)},
        {"street_address", "4 Quay Street", VAR(is_street)},
        {"city", "Galway", VAR(is_city)},
        {"postal_code", "H91 X2", VAR(is_zipcode)},
        {"state_province", "Connacht", VAR(is_state)},
        {"country", "Ireland", VAR(is_country)},
        {"phone_number", "091 555 0101", VAR(is_phone)},
        {"email_address", "lise@guest.example", VAR(is_email)},
        {"number_in_party", 3, VAR(il_number_in_party)},
        {"arrival_date", QDate(2026, 12, 20), VAR(idt_arrival_date)},
        {"departure_date", QDate(2026, 12, 23), VAR(idt_departure_date)},
        {"deposit_received", dec("50.00"), VAR(id_deposit_received)},
        {"personal_id", "PASS-7731", VAR(is_id)},
        {"room_rate", dec("80.00"), VAR(id_room_rate)},
        {"room_rent", dec("240.00"), VAR(id_room_rent)},
        {"tax_rate", dec("10.00"), VAR(id_tax_rate)},
        {"tax_amount", dec("24.00"), VAR(id_tax_amount)},
        {"guest_payments", dec("30.00"), VAR(id_guest_payments)},
        {"guest_charges", dec("12.50"), VAR(id_guest_charges)},
        {"season", "Winter", VAR(is_season)},
        {"rate_type", "Standard", VAR(is_rate_type)},
        {"balance_due", dec("173.75"), VAR(id_balance_due)},
        {"charges_tax_amount", dec("1.25"), VAR(id_charges_tax_amount)},
        {"agent_name", "Coast Travel", VAR(is_agent_name)},
        {"commission_rate", dec("8.00"), VAR(id_commission_rate)},
        {"commission_amount", dec("19.20"), VAR(id_commission_amount)},
        {"occupancy", "Double", VAR(is_occupancy)},
        {"discount", dec("24.00"), VAR(id_discount_amount)},
        {"discount_percentage", dec("10.00"), VAR(id_discount_percentage)},
        {"discount_code", "WINTER10", VAR(is_discount_code)},
        {"note", "Late arrival", VAR(is_note)},
        {"check_in_time", QTime(15, 30), VAR(itm_check_in_time)},
        {"check_out_time", QTime(10, 45), VAR(itm_check_out_time)},
        {"subtract_deposit", "Yes", VAR(is_subtract_deposit)},
    };
    return all;
}

QString caseName(const char* column) {
    return QString::fromLatin1(column);
}

const Position& positionOf(const QString& column) {
    for (const Position& p : positions())
        if (column == QLatin1String(p.column))
            return p;
    // A name outside the table is a mistake in the test itself, so it throws instead of returning
    // some other entry.
    throw std::logic_error("no such column");
}

bool same(const rt::Value& a, const rt::Value& b) {
    return a == b;
}

// Every column of the reservation at its distinct value; booking_source "Internet".
class ReservationState : public ReservationsTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ReservationsTest::SetUp();
        QStringList names, marks;
        std::vector<rt::Value> values;
        // Names, marks and values grow together, so each question mark is bound to the value of
        // the column at the same place.
        for (const Position& p : positions()) {
            names << QString::fromLatin1(p.column);
            marks << QStringLiteral("?");
            values.push_back(p.value);
        }
        // Has no entry in positions(); it is stored so that the detail test can show that a Write
        // leaves it alone.
        names << QStringLiteral("booking_source");
        marks << QStringLiteral("?");
        values.push_back(QStringLiteral("Internet"));
        run(QStringLiteral("INSERT INTO reservations_tb (%1) VALUES (%2)")
                .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
        // The totals the window recalculates on opening agree with the stored ones.
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_amount) VALUES (12, 1, 30.00)"));
        // One charge of 12.50 with 1.25 tax matches guest_charges and charges_tax_amount in the
        // reservation.
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, charge_amount, "
                           "charge_tax_amount) VALUES (12, 1, 12.50, 1.25)"));
        setCompany(rt::Decimal(10));
        // Opened last, because opening already reads the rows; the list test relies on that and
        // calls no read of its own.
        w = openWindow();
        // A fatal failure in SetUp keeps the test body from running with a null window.
        ASSERT_NE(w, nullptr);
    }
    w_reservations* w = nullptr;
};

// Leaves out subtract_deposit, which is checked through the detail form only.
std::vector<QString> listColumns() {
    std::vector<QString> names;
    for (const Position& p : positions())
        if (QLatin1String(p.column) != QLatin1String("subtract_deposit"))
            names.push_back(caseName(p.column));
    return names;
}

std::vector<QString> detailColumns() {
    std::vector<QString> names;
    for (const Position& p : positions())
        names.push_back(caseName(p.column));
    return names;
}

// The test framework takes only letters, digits and underscores in these names, which the column
// names satisfy.
std::string nameOf(const ::testing::TestParamInfo<QString>& info) {
    return info.param.toStdString();
}

} // namespace

class ListPosition : public ReservationState {};

TEST_P(ListPosition, ReachesItsVariable) {
    const Position& p = positionOf(GetParam());
    const int column = w->dw_1().definition().columnNumber(GetParam());
    // An unknown column would make the following reads meaningless, so the test stops here.
    ASSERT_GT(column, 0);
    // Buffer first, then variable: a failure shows whether the value was lost on the way from the
    // database or on the way into the window.
    EXPECT_TRUE(same(w->dw_1().getitem(1, column), p.value));
    EXPECT_TRUE(same(p.variable(*w), p.value))
        << p.variable(*w).toString().toStdString() << " read for " << p.column;
}

INSTANTIATE_TEST_SUITE_P(Reservations, ListPosition, ::testing::ValuesIn(listColumns()), nameOf);

class DetailPosition : public ReservationState {};

TEST_P(DetailPosition, ReachesItsVariableAndWriteGivesItBack) {
    const Position& p = positionOf(GetParam());
    const int column = w->dw_2().definition().columnNumber(GetParam());
    ASSERT_GT(column, 0);
    // Fetches the one reservation, number 12, into the detail form before it is read.
    ASSERT_EQ(w->dw_2().retrieve(qint64(12)), 1);
    // Returns 0 for this stored number; the rows in NullRows, without a number or with a negative
    // one, give 1.
    ASSERT_EQ(w->wf_detail_screen(QStringLiteral("Read")), 0);
    EXPECT_TRUE(same(p.variable(*w), p.value)) << p.variable(*w).toString().toStdString();

    // Cleared in the form, the Write puts the variable's value back.
    w->dw_2().setitem(1, column, rt::Value());
    EXPECT_EQ(w->wf_detail_screen(QStringLiteral("Write")), 0);
    EXPECT_TRUE(same(w->dw_2().getitem(1, column), p.value));
    // Each single-column Write must leave this neighbouring column as it was.
    EXPECT_EQ(w->dw_2().getitemstring(1, ReservationsDetail::booking_source),
              QStringLiteral("Internet"));
}

INSTANTIATE_TEST_SUITE_P(Reservations, DetailPosition, ::testing::ValuesIn(detailColumns()),
                         nameOf);

class NullRows : public ReservationsTest {};

// A row without any value: the detail read and the list read give their empty values.
TEST_F(NullRows, ReadsReplaceEachNullByItsEmptyValue) {
    // Columns not named here get no value from the statement.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number) VALUES (7)"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    // The list read.
    EXPECT_EQ(w->il_number_in_party, 0);
    EXPECT_EQ(w->is_confirmed, QStringLiteral(""));
    EXPECT_EQ(w->idt_arrival_date, QDate(1900, 1, 1));
    EXPECT_EQ(w->itm_check_in_time, QTime(0, 0));
    EXPECT_EQ(w->is_agent_name, QStringLiteral(""));

    rt::DataWindow& dw = w->dw_2();
    // Replaces whatever the form held by one fresh row that has not even a reservation number.
    dw.reset();
    dw.insertrow(0);
    EXPECT_EQ(w->wf_detail_screen(QStringLiteral("Read")), 1);
    EXPECT_EQ(w->il_reservation_number, 0);
    // The detail read puts 1 in place of a missing party size, where the list read above gives 0.
    EXPECT_EQ(w->il_number_in_party, 1);
    // A missing flag becomes No here, while the list read leaves it empty.
    EXPECT_EQ(w->is_confirmed, QStringLiteral("No"));
    EXPECT_EQ(w->is_subtract_deposit, QStringLiteral("No"));
    EXPECT_EQ(w->id_balance_due, rt::Decimal(0));
    EXPECT_EQ(w->idt_departure_date, QDate(1900, 1, 1));
    EXPECT_EQ(w->itm_check_out_time, QTime(0, 0));
    EXPECT_EQ(w->is_note, QStringLiteral(""));

    // An empty flag stays empty on reading and becomes "No" at the next Write.
    dw.setitem(1, ReservationsDetail::confirmed, QStringLiteral(""));
    // A negative number, like a missing one, makes the next Read return 1.
    dw.setitem(1, ReservationsDetail::reservation_number, -4);
    EXPECT_EQ(w->wf_detail_screen(QStringLiteral("Read")), 1);
    EXPECT_EQ(w->is_confirmed, QStringLiteral(""));
    // The comparison is case-sensitive, so this call writes. It returns 0 although the number is
    // still negative.
    EXPECT_EQ(w->wf_detail_screen(QStringLiteral("read")), 0); // anything but "Read" writes
    EXPECT_EQ(dw.getitemstring(1, ReservationsDetail::confirmed), QStringLiteral("No"));
    // The Write corrects the variable as well as the form, so the two stay in step.
    EXPECT_EQ(w->is_confirmed, QStringLiteral("No"));
}
