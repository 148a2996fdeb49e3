/*
 * Checks the money side of a stay: rent, discount, tax and balance, worked out by the reservation
 * window from values typed into its detail form. Each case lists the inputs and save options first
 * and the expected results after them. The test stores a bare reservation, fills the form, calls
 * the calculation once and compares the form, the window's own fields and the position of the
 * deposit and balance lines. A separate test covers a form that holds no reservation.
 */
#include "reservations/d_reservations_detail.h"
#include "tests/reservations/reservationstest.h"

namespace {

using D = ReservationsDetail;

// Keeps the expected cents exact: 43.20 is parsed as written and compared as a decimal, not as a
// rounded double.
rt::Decimal dec(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// The order of the fields is the order of the values in the table below, which are given by
// position. A new field has to be added at the same place in every case.
struct Case {
    const char* name;
    // Nights between arrival and departure. With 0 the guest leaves on the day of arrival, and
    // rent, tax and balance are all zero.
    int days;
    const char* rate;
    // Counts only when sourceparty is true: two nights at 80.00 for three cost 480.00 with it and
    // 160.00 without.
    int party;
    const char* code; // "" for none; "WINTER" is in discount_tb at 10 % and 0.00
    const char* typedPercent;
    const char* typedAmount;
    // Added to the balance, and part of the base for the RoomCharge discount, but not taxed again:
    // their tax comes in ready-made through chargesTax.
    const char* charges;
    const char* chargesTax;
    const char* payments;
    const char* deposit;
    const char* subtract;
    // Chooses the base of the percentage. With 200.00 rent, 50.00 charges and 10 %, RoomRental
    // takes 20.00 and RoomCharge 25.00. NoDiscount and an empty choice both take nothing and clear
    // the percentage and the code.
    const char* discount; // the save options
    // Lets a typed amount stand as the discount without any code: 160.00 less 15.00 leaves 145.00.
    bool discamount;
    bool sourceparty;
    const char* taxPercent; // "" for a null company tax
    // Expected.
    const char* rent;
    // The amount after the calculation, which replaces what was typed. Tax is taken on the rent
    // less this amount.
    const char* discountAmount;
    const char* discountPercent;
    const char* codeAfter;
    const char* tax;
    // For the first case: 480.00 rent less 48.00 discount is 432.00, plus 43.20 tax, plus 20.00
    // and 2.00 for charges, less 100.00 paid and 50.00 deposit, which gives 347.20. It may go
    // below zero when the guest has overpaid.
    const char* balance;
    // Turns to No when there is no deposit to subtract; otherwise the text stays as typed, small
    // letters included.
    const char* subtractAfter;
};

// The worked example first: three nights at 80.00 for two, 10 % off, 10 % tax, 20.00 of
// charges with 2.00 tax, 100.00 paid, 50.00 deposit.
const Case kCases[] = {
    {"RoomRentalExample",
     3,
     "80.00",
     2,
     "WINTER",
     "0",
     "0",
     "20.00",
     "2.00",
     "100.00",
     "50.00",
     "Yes",
     "RoomRental",
     false,
     true,
     "10.00",
     "480.00",
     "48.00",
     "10.00",
     "WINTER",
     "43.20",
     "347.20",
     "Yes"},
    {"RoomChargeExample",
     3,
     "80.00",
     2,
     "WINTER",
     "0",
     "0",
     "20.00",
     "2.00",
     "100.00",
     "50.00",
     "Yes",
     "RoomCharge",
     false,
     true,
     "10.00",
     "480.00",
     "50.00",
     "10.00",
     "WINTER",
     "43.00",
     "345.00",
     "Yes"},
    {"ZeroDepositIsNotSubtracted",
     3,
     "80.00",
     2,
     "WINTER",
     "0",
     "0",
     "20.00",
     "2.00",
     "100.00",
     "0.00",
     "Yes",
     "RoomRental",
     false,
     true,
     "10.00",
     "480.00",
     "48.00",
     "10.00",
     "WINTER",
     "43.20",
     "397.20",
     "No"},
    {"NoChoiceClearsThePercentage",
     3,
     "80.00",
     2,
     "WINTER",
     "0",
     "0",
     "20.00",
     "2.00",
     "100.00",
     "50.00",
     "Yes",
     "",
     false,
     true,
     "10.00",
     "480.00",
     "0.00",
     "0.00",
     "",
     "48.00",
     "400.00",
     "Yes"},
    {"DepositKeptWhenNotSubtracted",
     3,
     "80.00",
     2,
     "WINTER",
     "0",
     "0",
     "20.00",
     "2.00",
     "100.00",
     "50.00",
     "No",
     "RoomRental",
     false,
     true,
     "10.00",
     "480.00",
     "48.00",
     "10.00",
     "WINTER",
     "43.20",
     "397.20",
     "No"},
    {"PercentOfRentOnly",
     2,
     "100.00",
     1,
     "WINTER",
     "0",
     "0",
     "50.00",
     "0",
     "0",
     "0",
     "No",
     "RoomRental",
     false,
     false,
     "0",
     "200.00",
     "20.00",
     "10.00",
     "WINTER",
     "0.00",
     "230.00",
     "No"},
    {"PercentOfRentAndCharges",
     2,
     "100.00",
     1,
     "WINTER",
     "0",
     "0",
     "50.00",
     "0",
     "0",
     "0",
     "No",
     "RoomCharge",
     false,
     false,
     "0",
     "200.00",
     "25.00",
     "10.00",
     "WINTER",
     "0.00",
     "225.00",
     "No"},
    {"NoDiscountClearsTheCode",
     2,
     "100.00",
     1,
     "WINTER",
     "0",
     "0",
     "50.00",
     "0",
     "0",
     "0",
     "No",
     "NoDiscount",
     false,
     false,
     "0",
     "200.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "250.00",
     "No"},
    {"PartyMultipliesTheRate",
     2,
     "80.00",
     3,
     "",
     "0",
     "0",
     "0",
     "0",
     "0",
     "0",
     "No",
     "",
     false,
     true,
     "0",
     "480.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "480.00",
     "No"},
    {"PartyLeftOut",
     2,
     "80.00",
     3,
     "",
     "0",
     "0",
     "0",
     "0",
     "0",
     "0",
     "No",
     "",
     false,
     false,
     "0",
     "160.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "160.00",
     "No"},
    {"TypedAmountDeducted",
     2,
     "80.00",
     1,
     "",
     "0",
     "15.00",
     "0",
     "0",
     "0",
     "0",
     "No",
     "",
     true,
     false,
     "0",
     "160.00",
     "15.00",
     "0.00",
     "",
     "0.00",
     "145.00",
     "No"},
    {"SameDayCostsNothing",
     0,
     "80.00",
     1,
     "",
     "0",
     "0",
     "0",
     "0",
     "0",
     "0",
     "No",
     "",
     false,
     false,
     "10.00",
     "0.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "0.00",
     "No"},
    {"NullCompanyTaxIsNoTax",
     1,
     "100.00",
     1,
     "",
     "0",
     "0",
     "0",
     "0",
     "0",
     "0",
     "No",
     "",
     false,
     false,
     "",
     "100.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "100.00",
     "No"},
    // 15 % of 33.33 is 4.9995 and 10 % of 28.33 is 2.833: stored at two places, halves
    // away from zero.
    {"RoundedToCents",
     1,
     "33.33",
     1,
     "EASTER",
     "0",
     "0",
     "0",
     "0",
     "0",
     "0",
     "No",
     "RoomRental",
     false,
     false,
     "10.00",
     "33.33",
     "5.00",
     "15.00",
     "EASTER",
     "2.83",
     "31.16",
     "No"},
    {"YesInAnyCaseSubtracts",
     1,
     "100.00",
     1,
     "",
     "0",
     "0",
     "0",
     "0",
     "0",
     "30.00",
     "yes",
     "",
     false,
     false,
     "0",
     "100.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "70.00",
     "yes"},
    {"OverpaidBalanceStaysNegative",
     1,
     "50.00",
     1,
     "",
     "0",
     "0",
     "0",
     "0",
     "80.00",
     "0",
     "No",
     "",
     false,
     false,
     "0",
     "50.00",
     "0.00",
     "0.00",
     "",
     "0.00",
     "-30.00",
     "No"},
};

class Calculation : public ReservationsTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(Calculation, WorksOutRentDiscountTaxAndBalance) {
    const Case& c = GetParam();
    // Both codes are stored for every case, so a case that names one also shows that the other's
    // percentage is not picked up. Their fixed amounts are 0.00, which leaves the percentage to
    // decide.
    run(QStringLiteral("INSERT INTO discount_tb VALUES ('WINTER', 'Winter', 10.00, 0.00)"));
    run(QStringLiteral("INSERT INTO discount_tb VALUES ('EASTER', 'Easter', 15.00, 0.00)"));
    // An empty string stands for a company row whose tax is null, which is different from a tax of
    // zero but must cost the guest just as little.
    setCompany(*c.taxPercent ? rt::Value(dec(c.taxPercent)) : rt::Value());
    const QDate arrival(2026, 5, 1);
    // Stored without any amounts: everything the calculation reads is typed into the form below,
    // and the results can be told from stored values.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name) "
                       "VALUES (9, 'Reid, Ann')"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& dw = w->dw_2();
    ASSERT_EQ(dw.retrieve(qint64(9)), 1);
    dw.setitem(1, D::arrival_date, arrival);
    // Only the distance between the two dates matters to the rent, so the arrival is the same in
    // all cases.
    dw.setitem(1, D::departure_date, arrival.addDays(c.days));
    dw.setitem(1, D::room_rate, dec(c.rate));
    dw.setitem(1, D::number_in_party, c.party);
    dw.setitem(1, D::discount_code, QString::fromLatin1(c.code));
    dw.setitem(1, D::discount_percentage, dec(c.typedPercent));
    dw.setitem(1, D::discount, dec(c.typedAmount));
    dw.setitem(1, D::guest_charges, dec(c.charges));
    dw.setitem(1, D::charges_tax_amount, dec(c.chargesTax));
    dw.setitem(1, D::guest_payments, dec(c.payments));
    dw.setitem(1, D::deposit_received, dec(c.deposit));
    dw.setitem(1, D::subtract_deposit, QString::fromLatin1(c.subtract));
    // The save options live in the window, so they are set on the open window and before the
    // calculation that reads them.
    w->istr_save_specs.discount = QString::fromLatin1(c.discount);
    w->istr_save_specs.discamount = c.discamount;
    w->istr_save_specs.sourceparty = c.sourceparty;

    // Stops the case at once when the calculation refuses, because the form would then still hold
    // the typed values and each later check would fail for the wrong reason.
    ASSERT_EQ(w->wf_calculate_detail(), 0);
    EXPECT_EQ(w->il_days_stay, c.days);
    EXPECT_EQ(dw.getitemdecimal(1, D::room_rent), dec(c.rent));
    EXPECT_EQ(dw.getitemdecimal(1, D::discount), dec(c.discountAmount));
    EXPECT_EQ(dw.getitemdecimal(1, D::discount_percentage), dec(c.discountPercent));
    EXPECT_EQ(dw.getitemstring(1, D::discount_code), QString::fromLatin1(c.codeAfter));
    EXPECT_EQ(dw.getitemdecimal(1, D::tax_amount), dec(c.tax));
    EXPECT_EQ(dw.getitemdecimal(1, D::balance_due), dec(c.balance));
    // The window keeps its own copy of the balance, which has to match the form to the cent.
    EXPECT_EQ(w->id_balance_due, dec(c.balance));
    EXPECT_EQ(dw.getitemstring(1, D::subtract_deposit), QString::fromLatin1(c.subtractAfter));
    // The deposit line stands above the balance line only while the deposit is subtracted.
    const bool subtracted =
        QString::fromLatin1(c.subtractAfter).compare(QLatin1String("Yes"), Qt::CaseInsensitive) ==
        0;
    // The two lines swap between heights 1380 and 1460. Subtracted, the deposit is at 1380 and the
    // balance under it; otherwise the balance moves up to 1380. The comparison ignores capitals
    // because "yes" subtracts as well.
    EXPECT_EQ(dw.describe("deposit_received.y").trimmed(),
              subtracted ? QStringLiteral("1380") : QStringLiteral("1460"));
    EXPECT_EQ(dw.describe("balance_due_t.y").trimmed(),
              subtracted ? QStringLiteral("1460") : QStringLiteral("1380"));
}

INSTANTIATE_TEST_SUITE_P(Reservations, Calculation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

class CalculationStops : public ReservationsTest {};

// The form is emptied and given a blank row, so it has a rate but no reservation number. The
// calculation must return 1 and leave the rent null, not work out a price for nobody.
TEST_F(CalculationStops, AFormWithoutAReservationIsNotCalculated) {
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->dw_2().reset();
    w->dw_2().insertrow(0);
    w->dw_2().setitem(1, D::room_rate, rt::Decimal(90));
    EXPECT_EQ(w->wf_calculate_detail(), 1);
    EXPECT_TRUE(w->dw_2().getitem(1, D::room_rent).isNull());
}
