// Two front desks on one reservation: the other desk saves first, then this desk saves
// from the copy it read before. Changes to different columns both stand; the second of
// two changes to one column is refused, changes nothing, and the form is read again.
#include "functions/save_delete_export.h"
#include "tests/reservations/savetest.h"

#include <QTest>

namespace {

using D = ReservationsDetail;

const QDate kToday(2026, 12, 14);

struct DeskCase {
    const char* name;
    const char* theirColumn;
    const char* theirs;
    int myColumn;
    const char* myColumnName;
    const char* mine;
    bool refused;
    const char* named; // the entry the refusal names
};

class TwoDesks : public SaveTest {
protected:
    void save() {
        answer = [](w_save_reservation& d) {
            d.cb_ok_clicked();
        };
        w->pb_update_clicked();
    }
    // Save on the detail page's bar, clicked.
    void clickSave() {
        answer = [](w_save_reservation& d) {
            d.cb_ok_clicked();
        };
        QWidget* button = bar().control(QStringLiteral("pb_update"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
    }
    QString oneBox() {
        EXPECT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
        return messages.shown().empty() ? QString() : messages.shown()[0].text;
    }
};

class TwoDesksReservation : public TwoDesks, public ::testing::WithParamInterface<DeskCase> {};

TEST_P(TwoDesksReservation, NothingIsLostWithoutAWord) {
    const DeskCase& c = GetParam();
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    showDetail(7);
    ASSERT_EQ(detail().rowcount(), 1);
    elsewhere(QStringLiteral("UPDATE reservations_tb SET %1 = ? WHERE reservation_number = 7")
                  .arg(QLatin1String(c.theirColumn)),
              {QString::fromLatin1(c.theirs)});
    detail().setitem(1, c.myColumn, QString::fromLatin1(c.mine));
    if (c.refused)
        messages.expect(QStringLiteral("UPDATE"));
    save();
    const QString mineStored = column(7, QString::fromLatin1(c.myColumnName)).toString();
    EXPECT_EQ(column(7, QString::fromLatin1(c.theirColumn)).toString(), c.theirs);
    if (!c.refused) {
        EXPECT_EQ(mineStored, c.mine);
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
        return;
    }
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        QStringLiteral("Row changed between retrieve and update.\n\nAnother terminal")))
        << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.contains(
        QStringLiteral("now stands in: %1.").arg(QLatin1String(c.named))))
        << messages.log().join('\n').toStdString();
    // Read again: the other desk's entry is shown, and this desk's next Save stands.
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(detail().getitemstring(1, c.myColumn), c.theirs);
    detail().setitem(1, c.myColumn, QString::fromLatin1(c.mine));
    messages.clear();
    save();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QString::fromLatin1(c.myColumnName)).toString(), c.mine);
}

INSTANTIATE_TEST_SUITE_P(, TwoDesksReservation,
                         ::testing::Values(DeskCase{"NoteThereCityHere", "note", "Late arrival",
                                                    D::city, "city", "Hull", false, ""},
                                           DeskCase{"NoteOnBoth", "note", "Late arrival", D::note,
                                                    "note", "Cot needed", true, "Make A Note"},
                                           // A change of case alone is a change all the same.
                                           DeskCase{"GuestNameCaseThereSpellingHere", "guest_name",
                                                    "AVERY, JO", D::guest_name, "guest_name",
                                                    "Avory, Jo", true, "Guest Name - Last, First"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check-out time as an import or a database tool stores it ('11:00' for 11:00:00, or
// with a fraction of a second) reads as that time, and a Save that changes it stands.
TEST_F(TwoDesks, ACheckOutTimeStoredInAnotherFormIsSavedOver) {
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    elsewhere(
        QStringLiteral("UPDATE reservations_tb SET check_out_time = %1 WHERE "
                       "reservation_number = 7")
            .arg(testdb::onPostgres() ? QLatin1String("'11:00:00.25'") : QLatin1String("'11:00'")));
    showDetail(7);
    ASSERT_EQ(detail().rowcount(), 1);
    EXPECT_EQ(detail().getitemtime(1, D::check_out_time), QTime(11, 0));
    detail().setitem(1, D::check_out_time, QTime(12, 15));
    save();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QStringLiteral("check_out_time")).toString(), "12:15:00");
}

// The other desk deleted the reservation this desk has on its detail page.
TEST_F(TwoDesks, ASaveOfAReservationDeletedMeanwhileSaysSoAndShowsTheListAgain) {
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    storedReservation(8, kToday.addDays(10), kToday.addDays(12), rt::Decimal(0),
                      QStringLiteral("Brook, Al"));
    showDetail(7);
    elsewhere(QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = 7"));
    detail().setitem(1, D::note, QStringLiteral("Cot needed"));
    messages.expect(QStringLiteral("UPDATE"));
    clickSave();
    const QString told = oneBox();
    EXPECT_TRUE(told.startsWith(f_deleted_meanwhile_text(detail()))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("stands in"))) << told.toStdString();
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 1);
    // The list, read again, is on show: no blank page with a silent Save.
    EXPECT_EQ(w->selectedTabPage(), 1);
    ASSERT_EQ(w->dw_1().rowcount(), 1);
    EXPECT_EQ(w->dw_1().getitemnumber(1, 1), rt::Decimal(8));
}

// Desk A changes what the figures are worked out from; desk B, the rate. B is refused
// with A's entry named, never a figure, and B's figures are worked out again from what is
// stored; B's second Save stores figures that agree with the entries stored.
struct FigureCase {
    const char* name;
    const char* theirs;  // A's statement on reservation 7, with its new departure date
    const char* payment; // the payment A stored with it, "" for none
    const char* named;   // what B's refusal names
    const char* stored;  // room rent | tax | balance after B's second Save
};

class TwoDesksFigures : public TwoDesks, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(TwoDesksFigures, AreNeverNamedAndAlwaysAgreeWithTheEntries) {
    const FigureCase& c = GetParam();
    storedReservation(7, kToday.addDays(3), kToday.addDays(5));
    showDetail(7);
    if (*c.payment)
        elsewhere(QString::fromLatin1(c.payment));
    elsewhere(QString::fromLatin1(c.theirs), {kToday.addDays(*c.payment ? 5 : 6)});
    detail().setitem(1, D::room_rate, rt::Decimal(120));
    messages.expect(QStringLiteral("UPDATE"));
    clickSave();
    const QString told = oneBox();
    EXPECT_TRUE(told.contains(
        QStringLiteral("The other terminal has changed: %1.").arg(QLatin1String(c.named))))
        << told.toStdString();
    for (const char* figure :
         {"Total Room Charge", "Room Tax Amount", "Balance Due", "Daily Room Rate", "stands in"})
        EXPECT_FALSE(told.contains(QLatin1String(figure))) << told.toStdString();
    EXPECT_EQ(column(7, QStringLiteral("room_rate")).toDecimal(), rt::Decimal(100));
    EXPECT_EQ(detail().getitemdecimal(1, D::room_rate), rt::Decimal(120));
    // The figures shown are worked out from what is stored and this desk's rate.
    EXPECT_EQ(detail().getitemdecimal(1, D::room_rent).toString(2) + QLatin1Char('|') +
                  detail().getitemdecimal(1, D::tax_amount).toString(2) + QLatin1Char('|') +
                  detail().getitemdecimal(1, D::balance_due).toString(2),
              QLatin1String(c.stored));

    messages.clear();
    clickSave();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QStringLiteral("room_rate")).toDecimal(), rt::Decimal(120));
    EXPECT_EQ(column(7, QStringLiteral("room_rent")).toDecimal().toString(2) + QLatin1Char('|') +
                  column(7, QStringLiteral("tax_amount")).toDecimal().toString(2) +
                  QLatin1Char('|') +
                  column(7, QStringLiteral("balance_due")).toDecimal().toString(2),
              QLatin1String(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    , TwoDesksFigures,
    ::testing::Values(
        FigureCase{"OneDayLonger",
                   "UPDATE reservations_tb SET departure_date = ?, room_rent = 300, tax_amount = "
                   "30, balance_due = 330 WHERE reservation_number = 7",
                   "", "Check-Out Date", "360.00|36.00|396.00"},
        FigureCase{"APaymentMade",
                   "UPDATE reservations_tb SET departure_date = ?, guest_payments = 50, "
                   "balance_due = 170 WHERE reservation_number = 7",
                   "INSERT INTO payments_tb (reservation_number, payment_no, payment_amount, "
                   "payment_method, status) VALUES (7, 1, 50, 'Cash', 'PARTPD')",
                   "Payments Made", "240.00|24.00|214.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
