/*
 * Checks the two recalculations of stored money figures. f_recalculate_table goes through all
 * reservations in groups of updates: null amounts become 0, payments and charges are summed, the
 * balance is worked out and the reservation date is copied to the payments.
 * f_recalculate_payments_table takes the payments of one reservation in the order of their numbers
 * and stores the amount owing and a status after each. Both give 0 when done and 1 when a
 * statement fails; the second also gives 1 when there is nothing to count. The tests insert rows
 * directly, run a function and read the columns back.
 */
#include "functions/recalculation.h"

#include "hotel_test.h"

class Recalculation : public HotelTest {
protected:
    // Some payments and charges here belong to no reservation, as an earlier version
    // could leave them: the recalculation leaves them be.
    void SetUp() override {
        HotelTest::SetUp();
        withoutReservationReferences();
    }
    // Discount and balance are null unless given. Tests pass a wrong balance such as 999.99 to
    // prove that the run replaced it. The payment and charge totals are not set here.
    void reservation(qint64 number, const rt::Value& rent, const rt::Value& tax,
                     const rt::Value& deposit, const rt::Value& subtractDeposit,
                     const rt::Value& discount = rt::Value(),
                     const rt::Value& balance = rt::Value()) {
        run("INSERT INTO reservations_tb (reservation_number, reservation_date, room_rent,"
            " tax_amount, deposit_received, subtract_deposit, discount, balance_due)"
            " VALUES (?, '2026-12-01', ?, ?, ?, ?, ?, ?)",
            {number, rent, tax, deposit, subtractDeposit, discount, balance});
    }
    // A payment starts as OWING with neither an amount owing nor a date, so a test can tell
    // whether a recalculation has written to it.
    void payment(qint64 reservation, qint64 number, const rt::Value& amount) {
        run("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount, status)"
            " VALUES (?, ?, ?, 'OWING')",
            {reservation, number, amount});
    }
    void charge(qint64 reservation, qint64 number, const rt::Value& amount, const rt::Value& tax) {
        run("INSERT INTO charges_tb (reservation_number, charge_no, charge_amount,"
            " charge_tax_amount) VALUES (?, ?, ?, ?)",
            {reservation, number, amount, tax});
    }
    rt::Decimal column(const char* column, qint64 reservation) {
        return money(QStringLiteral("SELECT %1 FROM reservations_tb WHERE reservation_number = ?")
                         .arg(QLatin1String(column)),
                     {reservation});
    }
    rt::Decimal owing(qint64 reservation, qint64 number) {
        return money("SELECT amount_owing FROM payments_tb WHERE reservation_number = ?"
                     " AND payment_no = ?",
                     {reservation, number});
    }
    QString status(qint64 reservation, qint64 number) {
        return value("SELECT status FROM payments_tb WHERE reservation_number = ?"
                     " AND payment_no = ?",
                     {reservation, number})
            .toString();
    }
    // Amounts are made from text so that they are exact decimals and can be compared for equality.
    static rt::Decimal d(const char* text) { return rt::Decimal::fromString(text); }
};

TEST_F(Recalculation, AnEmptyDatabaseIsNoError) {
    EXPECT_EQ(f_recalculate_table(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Recalculation, PaymentsAndChargesAreSummedPerReservation) {
    reservation(1, d("0"), d("0"), d("0"), "No");
    reservation(2, d("0"), d("0"), d("0"), "No");
    payment(1, 1, d("50.00"));
    payment(1, 2, d("25.00"));
    // 0.10 + 0.20 must give exactly 0.30, which a sum in binary floating point would miss.
    charge(2, 1, d("0.10"), d("0.01"));
    charge(2, 2, d("0.20"), d("0.02"));
    // A charge without amounts counts as 0 and is stored as 0 from then on; the last check of this
    // test finds it so.
    charge(2, 3, rt::Value(), rt::Value());
    EXPECT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("guest_payments", 1), d("75.00"));
    EXPECT_EQ(column("guest_charges", 1), d("0"));
    EXPECT_EQ(column("charges_tax_amount", 1), d("0"));
    EXPECT_EQ(column("guest_payments", 2), d("0"));
    EXPECT_EQ(column("guest_charges", 2), d("0.30"));
    EXPECT_EQ(column("charges_tax_amount", 2), d("0.03"));
    // Nothing was due, so a payment of 75.00 makes the balance negative. The other reservation
    // owes 0.30 of charges and 0.03 of tax.
    EXPECT_EQ(column("balance_due", 1), d("-75.00"));
    EXPECT_EQ(column("balance_due", 2), d("0.33"));
    EXPECT_EQ(count("charges_tb", "charge_amount = 0 AND charge_tax_amount = 0"), 1);
}

TEST_F(Recalculation, BalanceSubtractsTheDepositOnlyWhenAskedTo) {
    // Each case gives the choice stored before the run, the choice expected afterwards and the
    // balance. Only a null choice is rewritten. The rent and tax make 110.00, and the deposit of
    // 20.00 comes off for Yes alone, leaving 90.00.
    const struct {
        rt::Value subtract;
        const char* storedAs;
        const char* balance;
    } cases[] = {
        {rt::Value(), "No", "110.00"},
        {"No", "No", "110.00"},
        {"Yes", "Yes", "90.00"},
        {"yes", "yes", "90.00"}, // compared without regard to case
        // Neither Yes nor No counts as No.
        {"", "", "110.00"},
        {"Maybe", "Maybe", "110.00"},
    };
    qint64 number = 0;
    for (const auto& c : cases)
        reservation(++number, d("100.00"), d("10.00"), d("20.00"), c.subtract, rt::Value(),
                    d("999.99"));
    EXPECT_EQ(f_recalculate_table(), 0);
    number = 0;
    for (const auto& c : cases) {
        ++number;
        EXPECT_EQ(value("SELECT subtract_deposit FROM reservations_tb WHERE"
                        " reservation_number = ?",
                        {number})
                      .toString(),
                  QString::fromLatin1(c.storedAs));
        EXPECT_EQ(column("balance_due", number), d(c.balance)) << c.storedAs;
        EXPECT_EQ(column("discount", number), d("0"));
    }
}

TEST_F(Recalculation, ANullTermGivesABalanceOfZero) {
    // A null rent makes the whole sum null, and the balance is then stored as 0 instead of keeping
    // the old 55.00.
    reservation(1, rt::Value(), d("10.00"), d("20.00"), "No", rt::Value(), d("55.00"));
    // Here the null is the deposit, which enters the sum because the choice is Yes.
    reservation(2, d("100.00"), d("10.00"), rt::Value(), "Yes");
    EXPECT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("balance_due", 1), d("0"));
    EXPECT_EQ(column("balance_due", 2), d("0"));
}

TEST_F(Recalculation, ANullPaymentCountsAsZero) {
    reservation(1, d("100.00"), d("0"), d("0"), "No", d("15.50"));
    payment(1, 1, rt::Value());
    payment(1, 2, d("30.00"));
    EXPECT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(money("SELECT payment_amount FROM payments_tb WHERE payment_no = 1"), d("0"));
    EXPECT_EQ(column("guest_payments", 1), d("30.00"));
    // 100.00 less the discount of 15.50 and the payment of 30.00. The null payment adds nothing
    // and does not turn the sum into null.
    EXPECT_EQ(column("balance_due", 1), d("54.50"));
}

TEST_F(Recalculation, PaymentsCarryTheirReservationDate) {
    reservation(1, d("0"), d("0"), d("0"), "No");
    payment(1, 1, d("5.00"));
    payment(9, 1, d("5.00")); // its reservation is gone
    // Gives both payments a wrong date first. The run corrects the one whose reservation exists
    // and clears the other to null.
    run("UPDATE payments_tb SET reservation_date = '2020-01-01'");
    EXPECT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(
        value("SELECT reservation_date FROM payments_tb WHERE reservation_number = 1").toString(),
        "2026-12-01");
    EXPECT_TRUE(
        value("SELECT reservation_date FROM payments_tb WHERE reservation_number = 9").isNull());
}

TEST_F(Recalculation, ASecondRunChangesNothing) {
    reservation(1, d("100.00"), d("10.00"), d("20.00"), "Yes");
    payment(1, 1, d("40.00"));
    charge(1, 1, d("12.00"), d("1.20"));
    ASSERT_EQ(f_recalculate_table(), 0);
    // 100.00 + 10.00 - 20.00 for the deposit - 40.00 paid + 12.00 + 1.20 in charges = 63.20.
    EXPECT_EQ(column("balance_due", 1), d("63.20"));
    // The payment grows by 5.00 and the balance falls by 5.00, to 58.20. The figures are summed
    // anew from the rows, so the run after this one must not take anything off again.
    run("UPDATE payments_tb SET payment_amount = 45 WHERE payment_no = 1");
    ASSERT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("balance_due", 1), d("58.20"));
    ASSERT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("balance_due", 1), d("58.20"));
    // The total of the charge amounts stays at 12.00, so a run that looked only at that total
    // would pass over this reservation. The tax is up by 0.80 and so is the balance, at 59.00.
    run("UPDATE charges_tb SET charge_tax_amount = 2 WHERE charge_no = 1"); // tax alone
    ASSERT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("charges_tax_amount", 1), d("2.00"));
    EXPECT_EQ(column("guest_charges", 1), d("12.00"));
    EXPECT_EQ(column("balance_due", 1), d("59.00"));
    // With no charge left there is no row to sum, yet the stored totals must go back to 0 and not
    // keep their last value.
    run("DELETE FROM charges_tb");
    ASSERT_EQ(f_recalculate_table(), 0);
    EXPECT_EQ(column("charges_tax_amount", 1), d("0"));
    EXPECT_EQ(column("guest_charges", 1), d("0"));
}

// Right after a run every stored total is right, so the next run writes no row: each
// table refuses any write, and a refused write would show its error and give 1.
TEST_F(Recalculation, ARunRightAfterAnotherWritesNoRow) {
    // The rows below cover the cases where a stored value and a worked-out one could seem to
    // differ for good: repaired nulls, zero and negative payments, a lowercase choice and a
    // reservation with nothing to sum.
    reservation(1, d("100.00"), d("10.00"), d("20.00"), "Yes", d("5.00"), d("999.99"));
    reservation(2, d("80.00"), d("8.00"), d("0"), rt::Value()); // deposit choice repaired
    reservation(3, rt::Value(), d("1.00"), d("0"), "no");       // balance 0 from a null term
    reservation(4, d("50.00"), d("0"), d("0"), "No");           // neither payments nor charges
    payment(1, 1, d("40.00"));
    payment(1, 2, rt::Value());
    payment(1, 3, d("0"));
    payment(1, 4, d("-10.00"));
    payment(2, 1, d("100.00"));
    payment(9, 1, d("5.00")); // its reservation is gone
    charge(1, 1, d("12.00"), d("1.20"));
    charge(1, 2, rt::Value(), d("0.35"));
    charge(3, 1, d("0.10"), rt::Value());
    ASSERT_EQ(f_recalculate_table(), 0);
    // The payments' own figures are brought up to date as well before writing is refused.
    // Reservation 9 does not exist, so its call gives 1.
    for (qint64 r : {1, 2, 9})
        ASSERT_EQ(f_recalculate_payments_table(r), r == 9 ? 1 : 0);
    EXPECT_EQ(status(1, 4), "PARTPD");
    for (const char* table : {"reservations_tb", "payments_tb", "charges_tb"})
        ASSERT_EQ(refuseWrites(QStringLiteral("no_write_%1").arg(QLatin1String(table)),
                               QStringLiteral("UPDATE"), QLatin1String(table)),
                  0);
    // Committed so that a rollback during the runs below cannot take the refusals away again.
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(f_recalculate_table(), 0);
    for (qint64 r : {1, 2})
        EXPECT_EQ(f_recalculate_payments_table(r), 0) << r;
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // 100.00 + 10.00 - 20.00 - 5.00 discount = 85.00; less 30.00 in payments (40.00 and the refund
    // of 10.00), plus charges of 12.00 and tax of 1.55.
    EXPECT_EQ(column("balance_due", 1), d("68.55"));
}

TEST_F(Recalculation, AFailingGroupIsShownRolledBackAndEndsTheRun) {
    reservation(1, d("100.00"), d("10.00"), d("0"), "No", rt::Value(), d("1.00"));
    payment(1, 1, d("30.00"));
    payment(1, 2, rt::Value());
    // Only updates of the balance are refused, so the three groups before it go through and the
    // fourth fails.
    refuse("no_balance", "UPDATE OF balance_due", "reservations_tb", "1 = 1", "balance refused");
    messages.expect("Update 4");
    EXPECT_EQ(f_recalculate_table(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "WARNING! - SQL ERROR on Reservations Table Update 4");
    EXPECT_EQ(messages.shown()[0].text, "balance refused");
    EXPECT_EQ(column("guest_payments", 1), d("30.00")); // groups 1 to 3 stay
    EXPECT_EQ(column("discount", 1), d("0"));
    // The failed group is rolled back, so the balance keeps the figure it was inserted with.
    EXPECT_EQ(column("balance_due", 1), d("1.00"));
    EXPECT_TRUE(value("SELECT subtract_deposit FROM reservations_tb").toString() == "No");
    // The dates are copied in a later step, and the run ended before reaching it.
    EXPECT_TRUE(value("SELECT reservation_date FROM payments_tb WHERE payment_no = 1").isNull());
}

TEST_F(Recalculation, AnEarlierStatementOfAGroupIsCheckedToo) {
    // The null choice has to be repaired in the same group that works out the balance, so the
    // refusal meets that first statement. Were only the last statement of the group checked, its
    // success would hide the error.
    reservation(1, d("100.00"), d("10.00"), d("0"), rt::Value(), rt::Value(), d("1.00"));
    refuse("no_subtract", "UPDATE OF subtract_deposit", "reservations_tb");
    messages.expect("Update 4");
    EXPECT_EQ(f_recalculate_table(), 1);
    EXPECT_EQ(messages.shown()[0].text, "refused by test");
    EXPECT_EQ(column("balance_due", 1), d("1.00"));
}

TEST_F(Recalculation, EachGroupHasItsOwnTitle) {
    // Each case refuses a column or table that one group writes, and the title must name that
    // group. The balance group has its own test above.
    const struct {
        const char* event;
        const char* table;
        const char* title;
    } cases[] = {
        {"UPDATE", "charges_tb", "WARNING! - SQL ERROR on Charges and Payments Tables Update 1"},
        {"UPDATE OF guest_payments", "reservations_tb",
         "WARNING! - SQL ERROR on Reservations Table Update 2"},
        {"UPDATE OF discount", "reservations_tb",
         "WARNING! - SQL ERROR on Reservations Table Update 3"},
        {"UPDATE OF reservation_date", "payments_tb",
         "WARNING! - SQL ERROR on Payments Table Update 1"},
    };
    // The tables are emptied and filled again for each case, because the groups before the failing
    // one have already stored their results.
    for (const auto& c : cases) {
        run("DELETE FROM reservations_tb");
        run("DELETE FROM payments_tb");
        run("DELETE FROM charges_tb");
        reservation(1, d("100.00"), d("10.00"), d("0"), "No");
        payment(1, 1, d("30.00"));
        // The null amount gives the first group something to repair. The rows above likewise have
        // no discount, payment total or date, so each group has a row to write and can run into
        // its refusal.
        charge(1, 1, rt::Value(), d("1.00"));
        refuse("refusal", c.event, c.table);
        messages.clear();
        messages.expect("WARNING!");
        EXPECT_EQ(f_recalculate_table(), 1) << c.title;
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, QString::fromLatin1(c.title));
        // Dropped and committed before the next case, which would otherwise stop at this refusal
        // and show the wrong title.
        ASSERT_EQ(dropRefusal("refusal", c.table), 0);
        sqlca.commit();
    }
}

TEST_F(Recalculation, PaymentStatusesFollowTheRunningAmountOwing) {
    // Total due 300.00: payments 100, 0, 200, 50.
    reservation(1, d("250.00"), d("50.00"), d("0"), "No");
    payment(1, 1, d("100.00"));
    payment(1, 2, d("0"));
    payment(1, 3, d("200.00"));
    payment(1, 4, d("50.00"));
    // The amount owing runs 300 - 100 = 200, then 200 - 200 = 0, then 0 - 50 = -50. Above zero is
    // PARTPD, zero is PAID and below zero is OVERPD.
    EXPECT_EQ(f_recalculate_payments_table(1), 0);
    EXPECT_EQ(owing(1, 1), d("200.00"));
    EXPECT_EQ(status(1, 1), "PARTPD");
    // A payment of 0 is passed over: it keeps OWING and no amount, and the next payment goes on
    // from 200.00.
    EXPECT_TRUE(owing(1, 2).isNull());
    EXPECT_EQ(status(1, 2), "OWING");
    EXPECT_EQ(owing(1, 3), d("0"));
    EXPECT_EQ(status(1, 3), "PAID");
    EXPECT_EQ(owing(1, 4), d("-50.00"));
    EXPECT_EQ(status(1, 4), "OVERPD");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Recalculation, PaymentNumbersWithAGap) {
    reservation(1, d("200.00"), d("0"), d("0"), "No");
    payment(1, 1, d("150.00"));
    // There is no payment 2. The count must go on past the gap and not end at the first missing
    // number.
    payment(1, 3, d("50.00"));
    EXPECT_EQ(f_recalculate_payments_table(1), 0);
    EXPECT_EQ(owing(1, 1), d("50.00"));
    EXPECT_EQ(status(1, 1), "PARTPD");
    EXPECT_EQ(owing(1, 3), d("0"));
    EXPECT_EQ(status(1, 3), "PAID");
    payment(1, 4, d("10.00"));
    // The amounts are worked out again from the first payment on, so the earlier ones come to the
    // same figures and only the new one goes below zero.
    EXPECT_EQ(f_recalculate_payments_table(1), 0);
    EXPECT_EQ(owing(1, 4), d("-10.00"));
    EXPECT_EQ(status(1, 4), "OVERPD");
    EXPECT_EQ(owing(1, 1), d("50.00"));
    EXPECT_EQ(status(1, 3), "PAID");
}

TEST_F(Recalculation, TheDepositCountsOnlyWithYes) {
    const struct {
        rt::Value subtract;
        const char* owing;
        const char* status;
    } cases[] = {
        {"Yes", "0", "PAID"},      {"yes", "0", "PAID"}, // as the balance counts it
        {"No", "20.00", "PARTPD"}, {"", "20.00", "PARTPD"}, {rt::Value(), "20.00", "PARTPD"},
    };
    qint64 number = 0;
    for (const auto& c : cases) {
        ++number;
        // 120.00 before the deposit of 20.00.
        reservation(number, d("100.00"), d("15.00"), d("20.00"), c.subtract);
        // The charge totals are set directly because this function takes them from the
        // reservation, where f_recalculate_table puts them. No charge row is needed: 100 + 15 + 3
        // + 2 = 120.
        run("UPDATE reservations_tb SET guest_charges = 3, charges_tax_amount = 2"
            " WHERE reservation_number = ?",
            {number});
        payment(number, 1, d("100.00"));
        // With Yes 120 - 20 - 100 leaves 0; with any other choice 120 - 100 leaves 20.00. An empty
        // or null choice counts as No.
        EXPECT_EQ(f_recalculate_payments_table(number), 0);
        EXPECT_EQ(owing(number, 1), d(c.owing)) << c.subtract.toString().toStdString();
        EXPECT_EQ(status(number, 1), QString::fromLatin1(c.status));
    }
}

TEST_F(Recalculation, ARefundAfterAnOverpaymentRaisesTheAmountOwing) {
    reservation(1, d("100.00"), d("0"), d("0"), "No");
    payment(1, 1, d("120.00"));
    // A refund is a payment with a negative amount. Taking it off raises the amount owing: 100 -
    // 120 = -20, then -20 + 20 = 0, then 0 + 30 = 30. The status therefore goes from OVERPD
    // through PAID back to PARTPD.
    payment(1, 2, d("-20.00"));
    payment(1, 3, d("-30.00"));
    EXPECT_EQ(f_recalculate_payments_table(1), 0);
    EXPECT_EQ(status(1, 1), "OVERPD");
    EXPECT_EQ(owing(1, 2), d("0"));
    EXPECT_EQ(status(1, 2), "PAID");
    EXPECT_EQ(owing(1, 3), d("30.00"));
    EXPECT_EQ(status(1, 3), "PARTPD");
}

TEST_F(Recalculation, NullPaymentsOfEveryReservationBecomeZero) {
    reservation(1, d("100.00"), d("0"), d("0"), "No");
    payment(1, 1, d("10.00"));
    // This null belongs to reservation 2, while only reservation 1 is recalculated. It becomes 0
    // all the same, since the repair is not limited to one reservation.
    payment(2, 1, rt::Value());
    EXPECT_EQ(f_recalculate_payments_table(1), 0);
    EXPECT_EQ(count("payments_tb", "payment_amount IS NULL"), 0);
}

TEST_F(Recalculation, NothingToCountGivesOneAndWritesNothing) {
    reservation(1, d("100.00"), d("0"), d("0"), "No");
    payment(2, 1, d("10.00")); // no reservation row for 2
    // A successful run would turn this null into 0. It is still null at the end, so a call that
    // finds nothing to count leaves no repair behind either.
    payment(2, 2, rt::Value());
    EXPECT_EQ(f_recalculate_payments_table(1), 1); // no payments
    EXPECT_EQ(f_recalculate_payments_table(2), 1); // no reservation
    EXPECT_EQ(status(2, 1), "OWING");
    EXPECT_TRUE(owing(2, 1).isNull());
    EXPECT_EQ(count("payments_tb", "payment_amount IS NULL"), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Recalculation, AFailedPaymentUpdateIsShownAndRolledBack) {
    reservation(1, d("100.00"), d("0"), d("0"), "No");
    payment(1, 1, d("10.00"));
    payment(1, 2, d("20.00"));
    // The first payment is accepted and the second refused. The first must then be back at OWING,
    // since the payments of one reservation are stored together or not at all.
    refuse("no_second", "UPDATE", "payments_tb", "NEW.payment_no = 2");
    messages.expect("Payments Table Update");
    EXPECT_EQ(f_recalculate_payments_table(1), 1);
    EXPECT_EQ(messages.shown()[0].title, "WARNING! - SQL ERROR on Payments Table Update");
    EXPECT_EQ(status(1, 1), "OWING");
}

// Another program writes the database while this terminal sits with a read open (a
// window's list): the next recalculation still writes, and shows no error.
TEST_F(Recalculation, WritesAfterAnotherTerminalWroteDuringAnOpenRead) {
    reservation(1, 100, 10, 0, "No");
    EXPECT_EQ(count("reservations_tb"), 1);
    // Run straight on sqlca with no commit after it, so that this terminal's transaction is still
    // open while the other connection writes.
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM reservations_tb", {}, {}), 0);
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.execute("INSERT INTO payments_tb (reservation_number, payment_no, "
                            "payment_amount, status) VALUES (1, 1, 30, 'OWING')"),
              0);
    // Until this commit the payment is visible to the other connection only.
    ASSERT_EQ(other.commit(), 0);
    other.disconnect();
    EXPECT_EQ(f_recalculate_table(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column("guest_payments", 1), rt::Decimal(30));
    // 100 + 10 - 30 = 80. The figure needs the other terminal's payment, so a run that still saw
    // the database as it was at the open read would give 110.
    EXPECT_EQ(column("balance_due", 1), rt::Decimal(80));
}

// A reservation whose figures cannot be worked out from what is stored: an amount that
// is no number Lodvane can read, or figures with more digits than the database keeps.
struct LeftCase {
    // Becomes the last part of the test's name, so it may hold letters and digits only and must
    // differ from case to case.
    const char* name;
    std::vector<const char*> stored; // statements that store it for reservation 7
    // A case that is off for the database in use is skipped: the amounts past all range are run on
    // SQLite only.
    bool onSqlite, onPostgres;       // where the database can hold it
    // The middle of the message. The test puts the reservation in front and the closing sentence
    // behind it.
    const char* told;
    bool totalsKept = true; // false: the totals are right, only the balance is left
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise show the bytes of the struct.
void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.name;
}

class RecalculationLeaves : public Recalculation, public testing::WithParamInterface<LeftCase> {
protected:
    // The order matters: the test compares the tail of this list, so the balance has to stay last.
    // The figures are compared as stored text, which shows any change in what the database holds.
    QStringList figures(qint64 reservation) {
        return storedText(reservation,
                          {"guest_payments", "guest_charges", "charges_tax_amount", "balance_due"});
    }
};

// The reservation keeps the figures worked out from it as stored and is named with what
// makes it so; every other reservation is brought up to date. A second run tells it
// again.
TEST_P(RecalculationLeaves, TheReservationKeepsItsFiguresAndIsNamed) {
    const LeftCase& c = GetParam();
    if (!(testdb::onPostgres() ? c.onPostgres : c.onSqlite))
        GTEST_SKIP() << "this database cannot store it in a money column";
    reservation(7, d("200.00"), d("20.00"), d("0"), "No", d("0"), d("220.00"));
    // The insert leaves these totals null. They are set to 0, which together with the balance of
    // 220.00 is right for a reservation without payments or charges, so any later change comes
    // from the run.
    run("UPDATE reservations_tb SET guest_payments = 0, guest_charges = 0,"
        " charges_tax_amount = 0 WHERE reservation_number = 7");
    // A sound reservation beside the other one. It must come out with 30.00 paid and a balance of
    // 70.00, so one bad row may not hold up the rest.
    reservation(8, d("100.00"), d("0"), d("0"), "No");
    payment(8, 1, d("30.00"));
    for (const char* statement : c.stored)
        run(QString::fromLatin1(statement));
    const QStringList before = figures(7);
    // With 4 the comparison starts at the first figure and covers them all; with 1 it starts at
    // the fourth and covers the balance alone.
    const int kept = c.totalsKept ? 4 : 1; // the balance comes last
    for (int round = 1; round <= 2; ++round) {
        messages.clear();
        messages.expect("UPDATE ERROR");
        // Leaving a reservation out is reported by a message but is not a failed run, so the
        // result is 0 and not 1.
        EXPECT_EQ(f_recalculate_table(), 0) << round;
        EXPECT_EQ(messages.pending(), 0) << round;
        ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
        EXPECT_EQ(messages.shown()[0].text,
                  QStringLiteral("Reservation 7: ") + QString::fromLatin1(c.told) +
                      QStringLiteral("\n\nThe figures worked out from these are left as they "
                                     "are stored."))
            << messages.shown()[0].text.toStdString();
        EXPECT_EQ(figures(7).mid(4 - kept), before.mid(4 - kept)) << round;
        EXPECT_EQ(column("guest_payments", 8), d("30.00")) << round;
        EXPECT_EQ(column("balance_due", 8), d("70.00")) << round;
    }
}

// The cases are of two kinds: a stored amount that cannot be read, or readable amounts whose
// result has more than 13 digits before the point. In PaymentNotANumber a good payment of 50
// stands beside the bad one and must not be summed alone. In the too-large pairs each amount fits
// by itself and only the sum does not. The last case is the one with totalsKept false: its payment
// total fits, but 200 + 20 + 9,999,999,999,999.50 is too large for the balance.
INSTANTIATE_TEST_SUITE_P(
    , RecalculationLeaves,
    testing::Values(
        LeftCase{"PaymentPastAnyAmount",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, 1e36, 'OWING')"},
                 true,
                 false,
                 "Payment 1 is stored as '1.0e+36', which Lodvane cannot read."},
        LeftCase{"PaymentInfinite",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, 9e999, 'OWING')"},
                 true,
                 false,
                 "Payment 1 is stored as 'Inf', which Lodvane cannot read."},
        LeftCase{"PaymentOfSixtyDigits",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, "
                  "'123456789012345678901234567890123456789012345678901234567890', 'OWING')"},
                 true,
                 false,
                 "Payment 1 is stored as '1.23456789012346e+59', which Lodvane cannot read."},
        LeftCase{"PaymentNotANumber",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, 'NaN', 'OWING')",
                  "INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 2, 50, 'OWING')"},
                 true,
                 true,
                 "Payment 1 is stored as 'NaN', which Lodvane cannot read."},
        LeftCase{"ChargeTaxNotANumber",
                 {"INSERT INTO charges_tb (reservation_number, charge_no, charge_amount,"
                  " charge_tax_amount) VALUES (7, 1, 5, 'NaN')"},
                 true,
                 true,
                 "The tax of Charge 1 is stored as 'NaN', which Lodvane cannot read."},
        LeftCase{"RoomRentNotANumber",
                 {"UPDATE reservations_tb SET room_rent = 'NaN' WHERE reservation_number = 7"},
                 true,
                 true,
                 "Total Room Charge is stored as 'NaN', which Lodvane cannot read."},
        LeftCase{"PaymentsTooLargeTogether",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, 9999999999999.5, 'OWING')",
                  "INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 2, 9999999999999, 'OWING')"},
                 true,
                 true,
                 "Payment Amount would make Guest Payments 19,999,999,999,998.50, more than the "
                 "13 digits before the decimal point the database keeps."},
        LeftCase{"ChargesTooLargeTogether",
                 {"INSERT INTO charges_tb (reservation_number, charge_no, charge_amount,"
                  " charge_tax_amount) VALUES (7, 1, 9999999999999, 1)",
                  "INSERT INTO charges_tb (reservation_number, charge_no, charge_amount,"
                  " charge_tax_amount) VALUES (7, 2, 9999999999999, 1)"},
                 true,
                 true,
                 "Charge Amount would make Guest Charges 19,999,999,999,998.00, more than the "
                 "13 digits before the decimal point the database keeps."},
        LeftCase{"ARefundTooLargeForTheBalance",
                 {"INSERT INTO payments_tb (reservation_number, payment_no, payment_amount,"
                  " status) VALUES (7, 1, -9999999999999.5, 'OWING')"},
                 true,
                 true,
                 "This would make Balance Due 10,000,000,000,219.50, more than the 13 digits "
                 "before the decimal point the database keeps.",
                 false}),
    [](const testing::TestParamInfo<LeftCase>& i) { return std::string(i.param.name); });

// The payments' amounts owing are not worked out from a payment that cannot be read:
// nothing is written, and the totals recalculation is the one that names it.
TEST_F(Recalculation, NoAmountOwingIsWorkedOutFromAPaymentThatCannotBeRead) {
    reservation(7, d("200.00"), d("20.00"), d("0"), "No");
    run("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount, status)"
        " VALUES (7, 1, 'NaN', 'OWING')");
    // This payment could be read, but its amount owing depends on the one before it. It therefore
    // stays null and OWING like a payment not yet counted.
    payment(7, 2, d("50.00"));
    EXPECT_EQ(f_recalculate_payments_table(7), 1);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(owing(7, 2).isNull());
    EXPECT_EQ(status(7, 2), "OWING");
}

// An amount owing with more digits than the database keeps is refused before anything
// is written, naming what makes it so, instead of the server's refusal or a
// floating-point number.
TEST_F(Recalculation, AnAmountOwingTooLargeToKeepIsRefused) {
    reservation(7, d("200.00"), d("20.00"), d("0"), "No");
    // 220.00 less this payment is -9,999,999,999,779.99, which still has 13 digits and could be
    // stored. Only the second payment takes the amount past the limit.
    payment(7, 1, d("9999999999999.99"));
    payment(7, 2, d("9999999999999.99"));
    messages.expect("UPDATE");
    EXPECT_EQ(f_recalculate_payments_table(7), 1);
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Payment Amount would make Amount Owing "
                          "-19,999,999,999,779.98, more than the 13 digits before the decimal "
                          "point the database keeps.\nNothing has been saved."});
    // The first payment's figure would have fitted, and still it is not written: all amounts are
    // worked out and checked before the first update.
    EXPECT_TRUE(owing(7, 1).isNull());
    EXPECT_EQ(status(7, 1), "OWING");
}
