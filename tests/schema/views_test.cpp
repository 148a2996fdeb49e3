/*
 * Checks the program's database views by what they return. Each case in kCases pairs a fixture of
 * INSERT statements with a select and the exact rows it should give, and Views runs it as a test
 * of its own: the fixture goes in, the select is read through sqlca's dialect, and text() spells
 * each value so that a whole row is compared as one string. The two fixtures are shared by several
 * cases, so a changed figure in one can alter the expected rows of many.
 */
#include "globals/globals.h"
#include "tests/support/harness.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One view on a small fixture: the rows put in, a select as a report makes it, and the
// rows that come out ("|" between the values, "null" for a null).
struct ViewCase {
    // Becomes the last part of the test's name, so it must be unique in kCases and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Separate statements, run in this order before the select.
    QStringList fixture;
    // Needs an ORDER BY wherever more than one row comes back, since the rows are compared in
    // sequence.
    const char* select;
    QStringList rows;
};

// Gives numbers one spelling whatever type they arrive as, so that the expected rows can be
// written without trailing zeros: 300.00 becomes "300" and 120.50 becomes "120.5". Fifteen
// significant digits keep the stored places, as in 0.3333, yet hide the binary noise of a double.
QString text(const QVariant& v) {
    // Nulls are sorted out first, because a null QVariant can still carry a type and would
    // otherwise come out as 0 or as empty text.
    if (v.isNull())
        return QStringLiteral("null");
    if (v.metaType() == QMetaType::fromType<rt::Decimal>())
        return QString::number(v.value<rt::Decimal>().toString().toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Reservation 1 spells its agent in another case than agents_tb does, and reservation 3 names an
// agent with no row there. Reservation 2 arrives in 2026 but departs in 2027, which shows that
// years and months go by departure, and its null amounts must count as 0 in the income view.
const QStringList kReservations = {
    "INSERT INTO reservations_tb (reservation_number, reservation_date, room_number, confirmed, "
    "guest_name, arrival_date, departure_date, room_rent, balance_due, check_in_time, "
    "check_out_time, guest_charges, commission_rate, commission_amount, tax_amount, "
    "charges_tax_amount, agent_name) VALUES "
    "(1, '2026-11-02', 102, 'Yes', 'Smith, Ann', '2026-12-20', '2026-12-22', 300.00, 120.50, "
    "'14:00:00', '11:00:00', 45.50, 10.00, 30.00, 21.75, 3.41, 'sunway TRAVEL'),"
    "(2, '2026-11-05', 101, 'No', 'Jones, Bob', '2026-12-30', '2027-01-02', 200.00, 200.00, "
    "'15:00:00', '10:00:00', NULL, NULL, NULL, NULL, NULL, NULL),"
    "(3, '2026-02-11', 101, 'Yes', 'Brown, Cy', '2026-03-01', '2026-03-05', 100.00, 0, "
    "'14:00:00', '11:00:00', NULL, NULL, NULL, 7.25, NULL, 'Nobody Tours')",
    "INSERT INTO agents_tb (name, street, city, country, postal_code) VALUES "
    "('Sunway Travel', '1 High St', 'Leeds', 'UK', 'LS1 4AB')",
};

// Item 2 has no batches and the batch of item 9 has no item, so each side of the joins has a row
// without a partner. Soap has 20 + 10 = 30 units on hand against a minimum of 50, which makes 20
// to reorder, shown on both its batches; Cups has 40 against 10 and needs none.
const QStringList kInventory = {
    "INSERT INTO inventory_items_tb (item_no, item_name, minimum_units) VALUES "
    "(1, 'Soap', 50), (2, 'Towels', 5), (3, 'Cups', 10)",
    "INSERT INTO inventory_purchased_tb (item_no, batch_no, date_purchased, batch_cost, "
    "units_in_batch, unit_cost, units_on_hand, location, supplier) VALUES "
    "(1, 1, '2026-11-01', 10.00, 30, 0.3333, 20, 'Store', 'Acme'),"
    "(1, 2, '2026-12-01', 7.00, 20, 0.35, 10, 'Cellar', 'Acme'),"
    "(3, 1, '2026-10-15', 40.00, 40, 1.00, 40, 'Kitchen', 'Brite'),"
    "(9, 1, '2026-09-09', 5.00, 5, 1.00, 5, 'Store', 'Acme')",
    "INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, units_used, "
    "unit_cost, total_cost) VALUES "
    "(1, 1, 1, '2026-12-03', 4, 0.3333, 1.3332),"
    "(1, 1, 2, '2027-01-04', 6, 0.3333, 1.9998)",
};

// Must stay below the two fixtures: these lists are filled at run time in the order they stand in
// the file, and each case copies its fixture. In the income rows, reservation 1 gives 300 + 45.5 -
// 30 = 315.5 as income, 345.5 before commission, and 21.75 + 3.41 = 25.16 in taxes.
const ViewCase kCases[] = {
    {"BookingsOfAYearInArrivalOrder",
     kReservations,
     "SELECT reservation_number, room_number, guest_name, confirmed, room_rent, balance_due, "
     "arrival_date, departure_date, check_in_time, check_out_time FROM bookings_vw "
     "WHERE year(departure_date) = 2026 ORDER BY arrival_date, room_number",
     {"3|101|Brown, Cy|Yes|100|0|2026-03-01|2026-03-05|14:00:00|11:00:00",
      "1|102|Smith, Ann|Yes|300|120.5|2026-12-20|2026-12-22|14:00:00|11:00:00"}},
    {"IncomeAndTaxesPerReservation",
     kReservations,
     "SELECT month, reservation_number, room_number, room_rent, guest_charges, commissions, "
     "income, total_income, room_tax, charges_tax, total_taxes FROM income_vw "
     "ORDER BY reservation_number",
     {"Dec|1|102|300|45.5|30|315.5|345.5|21.75|3.41|25.16", "Jan|2|101|200|0|0|200|200|0|0|0",
      "Mar|3|101|100|0|0|100|100|7.25|0|7.25"}},
    {"IncomeOfOneMonth",
     kReservations,
     "SELECT reservation_number, income FROM income_vw "
     "WHERE year(departure_date) = 2026 AND month(departure_date) = 12",
     {"1|315.5"}},
    {"AgentStatementOnlyForKnownAgentsAsTheReservationSpellsThem",
     kReservations,
     "SELECT agent_name, street, city, country, postal_code, guest_name, reservation_number, "
     "reservation_date, arrival_date, departure_date, commission_rate, room_rent, "
     "commission_amount FROM agent_statement_vw",
     {"sunway TRAVEL|1 High St|Leeds|UK|LS1 4AB|Smith, Ann|1|2026-11-02|2026-12-20|"
      "2026-12-22|10|300|30"}},
    {"AgentStatementOfOneAgentAndMonth",
     kReservations,
     "SELECT reservation_number FROM agent_statement_vw WHERE agent_name = 'Sunway Travel' "
     "AND year(departure_date) = 2026 AND month(departure_date) = 12",
     {"1"}},
    {"StockOnHandPerBatch",
     kInventory,
     "SELECT item_no, item_name, minimum_units, batch_no, date_purchased, units_on_hand, "
     "unit_cost, total_cost, location, supplier, units_in_batch FROM inventory_report_vw "
     "ORDER BY item_no, batch_no",
     {"1|Soap|50|1|2026-11-01|20|0.3333|6.666|Store|Acme|30",
      "1|Soap|50|2|2026-12-01|10|0.35|3.5|Cellar|Acme|20",
      "3|Cups|10|1|2026-10-15|40|1|40|Kitchen|Brite|40",
      "9|null|null|1|2026-09-09|5|1|5|Store|Acme|5"}},
    {"OnHandPerItemAlsoWithoutBatches",
     kInventory,
     "SELECT item_no, units_on_hand FROM inventory_onhand_vw ORDER BY item_no",
     {"1|30", "2|0", "3|40"}},
    {"ReorderUnitsOfTheItemOnEachBatch",
     kInventory,
     "SELECT item_no, item_name, batch_no, units_on_hand, unit_cost, total_cost, location, "
     "supplier, minimum_units, reorder_units FROM inventory_reorder_vw "
     "ORDER BY item_no, batch_no",
     {"1|Soap|1|20|0.33|6.67|Store|Acme|50|20", "1|Soap|2|10|0.35|3.5|Cellar|Acme|50|20",
      "2|Towels|null|null|null|null|null|null|5|5", "3|Cups|1|40|1|40|Kitchen|Brite|10|0"}},
    {"ReorderSummaryAsTheReportJoinsIt",
     kInventory,
     "SELECT DISTINCT r.item_no, r.item_name, r.minimum_units, o.units_on_hand "
     "FROM inventory_reorder_vw r JOIN inventory_onhand_vw o ON o.item_no = r.item_no "
     "ORDER BY r.item_no",
     {"1|Soap|50|30", "2|Towels|5|0", "3|Cups|10|40"}},
    // Unit costs keep their four stored places; the cost used is rounded to cents.
    {"SuppliesUsedWithYearAndMonth",
     kInventory,
     "SELECT year, month, date_used, item_name, item_no, batch_no, use_no, units_used, "
     "unit_cost, total_cost_used FROM supplies_used_vw ORDER BY date_used",
     {"2026|12|2026-12-03|Soap|1|1|1|4|0.3333|1.33", "2027|1|2027-01-04|Soap|1|1|2|6|0.3333|2"}},
};

class Views : public LodvaneTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(Views, GiveTheRowsTheReportsRead) {
    for (const QString& sql : GetParam().fixture)
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
    auto q = sqlca.query(QString::fromLatin1(GetParam().select), {});
    // Stops the test here if the select failed, as the loop below would otherwise use an empty
    // optional.
    ASSERT_TRUE(q.has_value()) << sqlca.SQLErrText.toStdString();
    QStringList rows;
    while (q->next()) {
        QStringList values;
        for (int i = 0; i < q->record().count(); ++i)
            values << text(sqlca.dialect().read(*q, i));
        rows << values.join('|');
    }
    // Compares number, order and content of the rows, so a surplus row from a join fails as surely
    // as a wrong value.
    EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Schema, Views, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
