/*
 * Clicks the Add command of the reservation window and checks the row it prepares: which number it
 * takes, what it copies from the highlighted guest and what it leaves at the new-stay values. Rows
 * are put straight into the tables, the window is reopened over them where the list matters, and
 * the click is followed by checks on the window's fields, the detail row and the messages shown.
 * An expected message and its answer have to be queued before the click that raises it. The last
 * tests cover an Add that cannot go ahead and a number that is taken before the save.
 */
#include "reservations/uo_bartab_1.h"
#include "tests/reservations/savetest.h"

namespace {

using D = ReservationsDetail;
const QDate kToday(2026, 12, 14);

// One starting table and the number Add must choose from it. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct NumberCase {
    const char* name;
    // Numbers already in the table before the click. An empty vector also means that no duplicate
    // question is expected, because there is no guest to copy.
    std::vector<qint64> stored;
    // Normally the highest stored number plus one, as 41 gives 42. Once 2000000000 is stored it is
    // the lowest gap: with 1, 2 and 4 taken that is 3, not 5.
    qint64 next;
};

const NumberCase numberCases[] = {
    {"EmptyTable", {}, 1},
    {"AfterTheHighest", {3, 41}, 42},
    {"TheLargestNumber", {1999999999}, 2000000000},
    // Past the largest number: the lowest number that is free.
    {"WrapToOne", {5, 2000000000}, 1},
    {"WrapPastTheTakenOnes", {1, 2, 4, 2000000000}, 3},
};

class AddNumber : public SaveTest, public testing::WithParamInterface<NumberCase> {};

} // namespace

TEST_P(AddNumber, ANewReservationTakesTheNextFreeNumber) {
    const NumberCase& c = GetParam();
    // Each stored number gets its own guest name and the same one-night stay, so the number is
    // what sets the cases apart.
    for (qint64 n : c.stored)
        addReservation(n, QStringLiteral("Guest %1").arg(n), kToday, kToday.addDays(1));
    reopen();
    if (!c.stored.empty())
        messages.expect(QStringLiteral("NEW RESERVATION"), 2);
    // With rows in the list the question is answered 2, No, so the row is prepared without
    // copying; only its number is of interest here.
    w->pb_add_clicked();
    EXPECT_EQ(w->il_reservation_number, c.next);
    ASSERT_EQ(detail().rowcount(), 1);
    // The number has to agree in two places, the window's own field and the detail row.
    EXPECT_EQ(detail().getitemnumber(1, D::reservation_number), rt::Decimal(c.next));
    EXPECT_TRUE(w->ib_add);
    EXPECT_EQ(w->selectedTabPage(), 2);
}

INSTANTIATE_TEST_SUITE_P(Numbers, AddNumber, testing::ValuesIn(numberCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One answer to the duplicate question. Yes and No both lead to a new row; Cancel leaves the
// window as it was.
struct AnswerCase {
    const char* name;
    int answer; // 1 Yes, 2 No, 3 Cancel
};

class AddAnswer : public SaveTest, public testing::WithParamInterface<AnswerCase> {};

} // namespace

TEST_P(AddAnswer, TheHighlightedGuestIsCopiedOnlyWhenAsked) {
    const AnswerCase& c = GetParam();
    run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, commission_amount) "
                       "VALUES ('Tours Ltd', 12.5, NULL)"));
    // The stay values here (room 101, party of 3, 20 to 22 December, confirmed, rate 100) all
    // differ from those of a new row, so any that was copied by mistake would show in the checks
    // below.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, "
                       "street_address, city, state_province, country, postal_code, "
                       "phone_number, email_address, personal_id, note, agent_name, "
                       "room_number, number_in_party, arrival_date, departure_date, "
                       "confirmed, room_rate) VALUES (41, 'Avery, Jo', '1 Quay', 'Port', "
                       "'North', 'Norland', '9000', '555', 'jo@example.com', 'P1', 'Late', "
                       "'Tours Ltd', 101, 3, '2026-12-20', '2026-12-22', 'Yes', 100)"));
    reopen();
    // The list bar carries the new row's agent: what it held before counts for nothing.
    auto* bar = w->control<uo_bartab_1>("uo_buttons_1");
    ASSERT_NE(bar, nullptr);
    // Leftovers that match neither outcome: Yes must replace them with Tours Ltd at 12.50, and No
    // must clear them to an empty name and 0.
    bar->is_agent_name = QStringLiteral("Gone Travel");
    bar->id_commission_rate = money("99.00");
    messages.expect(QStringLiteral("NEW RESERVATION"), c.answer);
    w->pb_add_clicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Duplicate the Existing Detail Entries\nfrom the Highlighted Reservation?");
    EXPECT_EQ(messages.shown()[0].icon, rt::Question);
    EXPECT_EQ(messages.shown()[0].buttons, rt::YesNoCancel);
    // Cancel must leave no trace: add mode stays off, the list page stays in front and reservation
    // 41 is still the current one. The remaining checks need a new row, so the case ends here.
    if (c.answer == 3) {
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(w->selectedTabPage(), 1);
        EXPECT_EQ(w->il_reservation_number, 41);
        return;
    }
    rt::DataWindow& dw = detail();
    const bool yes = c.answer == 1;
    const struct {
        int column;
        const char* copied;
    } guestColumns[] = {
        {D::guest_name, "Avery, Jo"},
        {D::street_address, "1 Quay"},
        {D::city, "Port"},
        {D::state_province, "North"},
        {D::country, "Norland"},
        {D::postal_code, "9000"},
        {D::phone_number, "555"},
        {D::email_address, "jo@example.com"},
        {D::personal_id, "P1"},
        {D::note, "Late"},
        {D::agent_name, "Tours Ltd"},
    };
    // Yes expects the stored text and No expects an empty string in the same columns. The column
    // number is printed on a failure, since the loop would otherwise hide which one differed.
    for (const auto& g : guestColumns)
        EXPECT_EQ(dw.getitemstring(1, g.column), yes ? g.copied : "") << g.column;
    // The reservation was stored without a commission rate of its own, so the 12.50 can only come
    // from the agent's row in agents_tb.
    EXPECT_EQ(dw.getitemdecimal(1, D::commission_rate), yes ? money("12.50") : rt::Decimal(0));
    EXPECT_EQ(bar->is_agent_name, yes ? "Tours Ltd" : "");
    EXPECT_EQ(bar->id_commission_rate, yes ? money("12.50") : rt::Decimal(0));
    // The stay is a new one's whatever the answer.
    EXPECT_EQ(dw.getitemnumber(1, D::reservation_number), rt::Decimal(42));
    EXPECT_EQ(dw.getitemdate(1, D::reservation_date), kToday);
    EXPECT_EQ(dw.getitemdate(1, D::arrival_date), kToday);
    EXPECT_EQ(dw.getitemdate(1, D::departure_date), kToday.addDays(1));
    EXPECT_EQ(dw.getitemtime(1, D::check_in_time), QTime(14, 0));
    EXPECT_EQ(dw.getitemtime(1, D::check_out_time), QTime(11, 0));
    EXPECT_EQ(dw.getitemnumber(1, D::room_number), rt::Decimal(0));
    EXPECT_EQ(dw.getitemnumber(1, D::number_in_party), rt::Decimal(1));
    EXPECT_EQ(dw.getitemstring(1, D::confirmed), "No");
    EXPECT_EQ(dw.getitemstring(1, D::subtract_deposit), "No");
    EXPECT_EQ(dw.getitemdecimal(1, D::room_rate), rt::Decimal(0));
    EXPECT_EQ(dw.getitemstring(1, D::rate_type), "");
    EXPECT_EQ(rt::text(w->control("st_new")), "Detail Display - New Reservation");
    // isHidden() reports only whether the control itself was hidden, so the check does not depend
    // on its parent page being on screen.
    EXPECT_FALSE(w->control("uo_buttons_2")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Answers, AddAnswer,
                         testing::Values(AnswerCase{"Yes", 1}, AnswerCase{"No", 2},
                                         AnswerCase{"Cancel", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With season_tb emptied the set-up check comes before anything else: its message names the table
// and is the only one shown, and neither add mode nor the page changes.
TEST_F(SaveTest, AddWithAnEmptyControlTableChangesNothing) {
    run(QStringLiteral("DELETE FROM season_tb"));
    messages.expect(QStringLiteral("SETUP CHECK"));
    w->pb_add_clicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.endsWith("\n\tSeason Name Parameter Table"));
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->selectedTabPage(), 1);
}

TEST_F(SaveTest, AnUnreadableHighestNumberPreparesNoRow) {
    // The table cannot be read: its message, and the list page stays.
    run(QStringLiteral("ALTER TABLE reservations_tb RENAME TO reservations_gone"));
    messages.expect(QStringLiteral("Reservations Table Number"));
    w->pb_add_clicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(detail().rowcount(), 0);
    // Gives the table back the name that was changed for this test.
    run(QStringLiteral("ALTER TABLE reservations_gone RENAME TO reservations_tb"));
}

// The number is handed out when the row is prepared but only becomes final at the save. Here 1 is
// taken in between, so the save must move Smith to 2 and leave the other guest's row untouched.
TEST_F(SaveTest, ANumberTakenMeanwhileIsReplacedAtSave) {
    newReservation(QStringLiteral("Smith, John"), 101, kToday, kToday.addDays(1));
    ASSERT_EQ(w->il_reservation_number, 1);
    // Another terminal saves reservation 1 in another room first.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, room_number, "
                       "arrival_date, departure_date) VALUES (1, 'Other, Guest', 102, "
                       "'2026-12-14', '2026-12-15')"));
    // The rooms differ, 101 and 102, so the equal dates are no clash and the number is the one
    // conflict. It is settled without telling the operator.
    w->pb_update_clicked();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT guest_name FROM reservations_tb WHERE "
                                   "reservation_number = 2"))
                  .toString(),
              "Smith, John");
    EXPECT_EQ(value(QStringLiteral("SELECT guest_name FROM reservations_tb WHERE "
                                   "reservation_number = 1"))
                  .toString(),
              "Other, Guest");
}
