/*
 * Checks the data object definitions behind the reservation list, its detail and two drop-downs.
 * The plain tests look a definition up by name and compare its columns with the numeric constants
 * that other code uses to address them, so a reordered result set shows up here. The ListRows
 * tests go on to store reservations and retrieve them through a DataStore, which must be given
 * sqlca before it can retrieve. They check what the definitions compute: sort order, text colour
 * and length of stay.
 */
#include "reservations/d_reservations_detail.h"
#include "reservations/d_reservations_list.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dw/expression.h"
#include "tests/reservations/reservationstest.h"

#include <algorithm>

namespace {

// Looks a definition up by name. The result can be null, so each test asserts on it before using
// it.
std::shared_ptr<const rt::DataObjectDef> def(const char* name) {
    return rt::DataObjects::find(QString::fromLatin1(name));
}

// Pairs a column name with the constant that should hold its position in the result set.
struct Numbered {
    const char* column;
    int number;
};

} // namespace

// A constant that no longer matches its column would make code read a neighbouring one without an
// error, hence the comparison by name.
TEST(ReservationDataObjects, ListColumnConstantsFollowTheResultSet) {
    const Numbered list[] = {{"reservation_number", ReservationsList::reservation_number},
                             {"arrival_date", ReservationsList::arrival_date},
                             {"room_number", ReservationsList::room_number},
                             {"discount", ReservationsList::discount},
                             {"balance_due", ReservationsList::balance_due},
                             {"guest_name", ReservationsList::guest_name},
                             {"phone_number", ReservationsList::phone_number},
                             {"confirmed", ReservationsList::confirmed},
                             {"check_out_time", ReservationsList::check_out_time}};
    auto d = def("d_reservations_list");
    ASSERT_TRUE(d);
    EXPECT_EQ(int(d->columns.size()), ReservationsList::columnCount);
    // Written out as numbers, so that a constant and the definition moving together is noticed as
    // well.
    EXPECT_EQ(ReservationsList::balance_due, 21);
    EXPECT_EQ(ReservationsList::phone_number, 28);
    for (const Numbered& n : list)
        EXPECT_EQ(d->columnNumber(QString::fromLatin1(n.column)), n.number) << n.column;
    EXPECT_EQ(d->updateTable, QStringLiteral("reservations_tb"));
    // In the list just the reservation number is marked updatable; every other column must not be.
    for (const rt::ColumnDef& c : d->columns)
        EXPECT_EQ(c.isUpdatable, c.name == QLatin1String("reservation_number"))
            << c.name.toStdString();
}

// Unlike the list, the detail marks all its columns as updatable.
TEST(ReservationDataObjects, DetailColumnConstantsFollowTheResultSet) {
    const Numbered detail[] = {{"confirmed", ReservationsDetail::confirmed},
                               {"postal_code", ReservationsDetail::postal_code},
                               {"number_in_party", ReservationsDetail::number_in_party},
                               {"balance_due", ReservationsDetail::balance_due},
                               {"agent_name", ReservationsDetail::agent_name},
                               {"discount", ReservationsDetail::discount},
                               {"subtract_deposit", ReservationsDetail::subtract_deposit},
                               {"booking_source", ReservationsDetail::booking_source}};
    auto d = def("d_reservations_detail");
    ASSERT_TRUE(d);
    EXPECT_EQ(int(d->columns.size()), ReservationsDetail::columnCount);
    EXPECT_EQ(ReservationsDetail::agent_name, 28);
    for (const Numbered& n : detail)
        EXPECT_EQ(d->columnNumber(QString::fromLatin1(n.column)), n.number) << n.column;
    for (const rt::ColumnDef& c : d->columns)
        EXPECT_TRUE(c.isUpdatable) << c.name.toStdString();
    // No rule on the confirmation flag: its drop-down stores "No" or "Yes" as chosen.
    EXPECT_TRUE(d->findColumn(QStringLiteral("confirmed"))->validation.isEmpty());
}

// The agents list names no update table, whereas the discounts name discount_tb.
TEST(ReservationDataObjects, DropDownsListAgentsAndDiscounts) {
    auto agents = def("d_agents_list");
    auto discounts = def("d_discounts");
    ASSERT_TRUE(agents);
    ASSERT_TRUE(discounts);
    EXPECT_EQ(agents->columnNumber(QStringLiteral("name")), 1);
    EXPECT_EQ(agents->sort, QStringLiteral("name A"));
    EXPECT_TRUE(agents->updateTable.isEmpty());
    EXPECT_EQ(discounts->columnNumber(QStringLiteral("discount_amount")), 4);
    EXPECT_EQ(discounts->updateTable, QStringLiteral("discount_tb"));
    // Where the discount columns and their titles stand, and how they align.
    const struct {
        const char* column;
        int x, width;
        // The columns stand side by side with a gap of 9: the code column ends at 9 + 398 = 407
        // and the name starts at 416, which ends at 1385 with the percentage at 1394. Changing one
        // width means moving the columns after it.
        rt::Alignment align;
    } places[] = {{"discount_code", 9, 398, rt::Alignment::Center},
                  {"discount_name", 416, 969, rt::Alignment::Left},
                  {"discount_percentage", 1394, 270, rt::Alignment::Center},
                  {"discount_amount", 1673, 375, rt::Alignment::Right}};
    for (const auto& p : places) {
        const QString name = QString::fromLatin1(p.column);
        const rt::ColumnDef* c = discounts->findColumn(name);
        ASSERT_NE(c, nullptr) << p.column;
        EXPECT_EQ(c->x(), p.x) << p.column;
        EXPECT_EQ(c->width(), p.width) << p.column;
        // Alignment is stored as the text of a number, so the enum value is converted before
        // comparing; "0" is the fallback for a column that states none.
        EXPECT_EQ(c->prop(QStringLiteral("alignment"), QStringLiteral("0")),
                  QString::number(int(p.align)))
            << p.column;
        // A title carries its column's name with "_t" added. It shares the column's place and
        // width but is centred whatever the column's own alignment.
        const auto title = std::find_if(
            discounts->texts.begin(), discounts->texts.end(),
            [&name](const rt::TextDef& t) { return t.name == name + QStringLiteral("_t"); });
        ASSERT_NE(title, discounts->texts.end()) << p.column;
        EXPECT_EQ(title->x(), p.x) << p.column;
        EXPECT_EQ(title->width(), p.width) << p.column;
        EXPECT_EQ(title->prop(QStringLiteral("alignment")),
                  QString::number(int(rt::Alignment::Center)))
            << p.column;
    }
}

class ListRows : public ReservationsTest {};

// The four rows differ in balance and departure so that each part of the colour rule is tried: a
// future departure owing 50, a past one owing nothing, a past one with -5, and one leaving today
// owing 0.01.
TEST_F(ListRows, SortByGuestThenArrivalAndOverdueBalancesInRed) {
    const QDate today(2026, 12, 14);
    addReservation(1, "Young, Ann", today.addDays(-3), today, rt::Decimal::fromString("0.01"));
    addReservation(2, "Adams, Bo", today.addDays(2), today.addDays(4), rt::Decimal(50));
    addReservation(3, "Adams, Bo", today.addDays(-5), today.addDays(-1), rt::Decimal(0));
    addReservation(4, "Kerr, Di", today.addDays(-5), today.addDays(-2), rt::Decimal(-5));
    rt::DataStore list("d_reservations_list");
    list.settransobject(sqlca);
    ASSERT_EQ(list.retrieve(), 4);
    QList<qint64> order;
    for (long r = 1; r <= 4; ++r)
        order << list.getitemnumber(r, ReservationsList::reservation_number).toLongLong();
    // The two rows of the same guest are ordered by arrival: reservation 3 came five days ago and
    // reservation 2 arrives in two days, so 3 comes first.
    EXPECT_EQ(order, QList<qint64>({3, 2, 4, 1}));

    const QString stored = list.definition().findColumn("balance_due")->prop("color");
    // The colour property holds a fixed value, a tab and then the expression. section() from index
    // 1 takes everything after the first tab, which is the part to parse.
    const rt::Expression red = rt::Expression::parse(stored.section(QLatin1Char('\t'), 1));
    ASSERT_TRUE(red.isValid()) << red.error().toStdString();
    const qint64 redColour = 255;
    QList<qint64> colours;
    // Evaluated in list order, 3, 2, 4, 1, so the expected red belongs to the last entry. The
    // expression depends on the current day, which has to agree with today above.
    for (long r = 1; r <= 4; ++r)
        colours << red.evaluate(list, r).toLong();
    // Reservation 1 leaves today owing 0.01: red; the others are black.
    EXPECT_EQ(colours, QList<qint64>({0, 0, 0, redColour}));
}

// The count is departure minus arrival: 28 April to 1 May is 3, the same day is 0, and a departure
// two days before arrival stays at -2. A missing arrival gives null, not zero.
TEST_F(ListRows, DetailCountsTheDaysOfTheStay) {
    struct Case {
        QDate arrival, departure;
        rt::Value days;
    };
    const Case cases[] = {{QDate(2026, 4, 28), QDate(2026, 5, 1), 3},
                          {QDate(2026, 5, 1), QDate(2026, 5, 1), 0},
                          {QDate(2026, 5, 3), QDate(2026, 5, 1), -2},
                          {QDate(), QDate(2026, 5, 1), rt::Value()}};
    qint64 n = 0;
    for (const Case& c : cases) {
        // Rows of earlier cases remain in the table, so each case takes the next number and
        // retrieves by it.
        ++n;
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, arrival_date, "
                           "departure_date) VALUES (?, ?, ?)"),
            {n, c.arrival, c.departure});
        rt::DataStore detail("d_reservations_detail");
        detail.settransobject(sqlca);
        ASSERT_EQ(detail.retrieve(n), 1);
        const rt::Value days = detail.evaluateField(QStringLiteral("number_of_days"), 1);
        EXPECT_EQ(days.isNull(), c.days.isNull()) << n;
        // A null has no number to compare; the line above has already checked that case.
        if (!c.days.isNull()) {
            EXPECT_EQ(days.toLong(), c.days.toLong()) << n;
        }
    }
    rt::DataStore detail("d_reservations_detail");
    detail.settransobject(sqlca);
    // An unknown reservation gives zero rows rather than an error.
    EXPECT_EQ(detail.retrieve(99), 0);
}
