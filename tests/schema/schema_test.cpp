/*
 * Holds the expected database layout in two maps and compares it with what the database's own
 * catalog reports, then tries how the layout behaves in use. The reading helpers hide the
 * difference between SQLite and PostgreSQL, so one expectation serves both. All the tests work
 * through the shared connection `sqlca`, whose calls give 0 on success and leave the database's
 * words in SQLErrText on failure. Tests that disconnect must commit first, because what they check
 * is the state a later connection finds. The checks on query plans run on SQLite only.
 */
#include "globals/globals.h"
#include "globals/schema/duplicatenames.h"
#include "globals/schema/schema.h"
#include "globals/schema/schemadefinition.h"
#include "tests/support/harness.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <map>
#include <optional>

namespace {

// The layout as the hotel's data model gives it, in its own notation: char(n),
// decimal(s), date, time, integer; "key" marks the key columns in their order.
const std::map<QString, QStringList> kTables = {
    {"reservations_tb",
     {"reservation_number decimal(0) key",
      "reservation_date date",
      "room_number decimal(0)",
      "confirmed char(5)",
      "guest_name char(35)",
      "street_address char(35)",
      "city char(35)",
      "postal_code char(35)",
      "state_province char(35)",
      "country char(35)",
      "phone_number char(35)",
      "email_address char(35)",
      "number_in_party decimal(0)",
      "arrival_date date",
      "departure_date date",
      "deposit_received decimal(2)",
      "personal_id char(100)",
      "room_rate decimal(2)",
      "room_rent decimal(2)",
      "tax_rate decimal(2)",
      "tax_amount decimal(2)",
      "guest_payments decimal(2)",
      "guest_charges decimal(2)",
      "season char(35)",
      "rate_type char(35)",
      "balance_due decimal(2)",
      "charges_tax_amount decimal(2)",
      "agent_name char(35)",
      "commission_rate decimal(2)",
      "commission_amount decimal(2)",
      "occupancy char(35)",
      "discount decimal(2)",
      "discount_percentage decimal(2)",
      "discount_code char(10)",
      "note char(2000)",
      "check_in_time time",
      "check_out_time time",
      "subtract_deposit char(5)",
      "booking_source char(35)",
      "inverted_guest_name char(35)",
      "company_taxname char(25)",
      "company_taxnumber char(25)",
      "status char(6)"}},
    {"payments_tb",
     {"reservation_number decimal(0) key", "payment_no decimal(0) key", "payment_date date",
      "payment_method char(42)", "credit_card_number char(35)", "credit_card_expiry_date char(10)",
      "payment_amount decimal(2)", "amount_owing decimal(2)", "status char(6)",
      "reservation_date date"}},
    {"charges_tb",
     {"reservation_number decimal(0) key", "charge_no decimal(0) key", "service_type char(25)",
      "charge_date date", "charge_amount decimal(2)", "status char(6)", "reservation_date date",
      "charge_tax_rate decimal(2)", "charge_tax_amount decimal(2)"}},
    {"checkout_tb",
     {"reservation_number decimal(0) key", "credit_card_name char(35)",
      "credit_card_number char(35)", "credit_card_expiry_date char(10)",
      "payment_method char(10)"}},
    {"housekeeping_tb",
     {"room_number decimal(0) key", "location char(35)", "departure_date date",
      "check_out_time time", "inverted_guest_name char(35)", "guest_name char(35)",
      "reservation_number decimal(0)", "room_status char(35)"}},
    {"rooms_tb",
     {"room_number decimal(0) key", "location char(35)", "phone char(5)", "tv char(5)",
      "bath_or_shower char(6)", "number_of_single_beds decimal(0)",
      "number_of_double_beds decimal(0)", "number_of_queensize_beds decimal(0)",
      "number_of_kingsize_beds decimal(0)", "status char(6)"}},
    {"room_rate_tb",
     {"room_number decimal(0) key", "rate_type char(35) key", "occupancy_type char(35) key",
      "season_name char(35) key", "room_rate decimal(2)"}},
    {"rate_type_tb", {"rate_type char(35) key"}},
    {"occupancy_tb", {"occupancy_type char(35) key"}},
    {"season_tb", {"season_name char(35) key"}},
    {"discount_tb",
     {"discount_code char(10) key", "discount_name char(35)", "discount_percentage decimal(2)",
      "discount_amount decimal(2)"}},
    {"service_tb",
     {"service_type char(25) key", "service_fee decimal(2)", "tax_percentage decimal(2)"}},
    {"credit_card_tb", {"credit_card_name char(35) key"}},
    {"company_tb",
     {"company_name char(35) key", "street_address char(35)", "city char(35)", "country char(35)",
      "postal_code char(25)", "phone char(25)", "fax char(25)", "email char(25)",
      "currency_sign char(1)", "taxnumber char(25)", "taxname char(25)",
      "tax_percentage decimal(2)", "checkin_time time", "checkout_time time",
      "stat_hdr_lines integer", "include_tax char(10)", "version char(25)",
      "welcome_flag char(5)"}},
    {"agents_tb",
     {"name char(35) key", "street char(35)", "city char(35)", "country char(35)",
      "postal_code char(25)", "phone char(25)", "fax char(25)", "email char(25)",
      "commission_percentage decimal(2)", "commission_amount decimal(2)"}},
    {"user_tb",
     {"user_name char(25) key", "user_id char(25)", "password char(128)",
      "access_code decimal(0)"}},
    {"access_tb", {"window_name char(20) key", "access_code decimal(0)"}},
    {"color_tb", {"window_name char(40) key", "color_code char(20)"}},
    {"month_income_tb",
     {"year decimal(0) key", "month decimal(0) key", "month_name char(9)", "room_rent decimal(2)",
      "guest_charges decimal(2)", "commissions decimal(2)", "room_tax decimal(2)",
      "charges_tax decimal(2)", "total_cost decimal(2)"}},
    {"year_income_tb",
     {"year decimal(0) key", "month decimal(0) key", "month_name char(9)", "room_rent decimal(2)",
      "guest_charges decimal(2)", "commissions decimal(2)", "room_tax decimal(2)",
      "charges_tax decimal(2)", "total_cost decimal(2)"}},
    {"inventory_items_tb",
     {"item_no decimal(0) key", "item_name char(35)", "minimum_units decimal(0)"}},
    {"supplier_tb",
     {"supplier_no decimal(0) key", "name char(35)", "street_address1 char(35)",
      "street_address2 char(35)", "city char(35)", "state_prov char(35)", "zip_postalcode char(25)",
      "phone char(25)", "fax char(25)", "email char(25)", "contact_name char(35)"}},
    {"inventory_purchased_tb",
     {"item_no decimal(0) key", "batch_no decimal(0) key", "date_purchased date",
      "batch_cost decimal(2)", "units_in_batch decimal(0)", "unit_cost decimal(4)",
      "units_on_hand decimal(0)", "location char(35)", "supplier char(35)"}},
    {"inventory_used_tb",
     {"item_no decimal(0) key", "batch_no decimal(0) key", "use_no decimal(0) key",
      "date_used date", "units_used decimal(0)", "unit_cost decimal(4)", "total_cost decimal(4)"}},
};

// The columns of each view in the order a SELECT * gives them. There are no types or keys here,
// because only the names and their order are compared.
const std::map<QString, QStringList> kViews = {
    {"bookings_vw",
     {"arrival_date", "departure_date", "room_number", "reservation_number", "guest_name",
      "confirmed", "room_rent", "balance_due", "check_in_time", "check_out_time"}},
    {"income_vw",
     {"month", "room_number", "arrival_date", "departure_date", "reservation_number", "room_rent",
      "guest_charges", "commissions", "income", "total_income", "room_tax", "charges_tax",
      "total_taxes"}},
    {"agent_statement_vw",
     {"agent_name", "street", "city", "country", "postal_code", "guest_name", "reservation_number",
      "reservation_date", "arrival_date", "departure_date", "commission_rate", "room_rent",
      "commission_amount"}},
    {"inventory_report_vw",
     {"item_no", "item_name", "minimum_units", "batch_no", "date_purchased", "units_on_hand",
      "unit_cost", "total_cost", "location", "supplier", "units_in_batch"}},
    {"inventory_reorder_vw",
     {"item_no", "item_name", "batch_no", "units_on_hand", "unit_cost", "total_cost", "location",
      "supplier", "minimum_units", "reorder_units"}},
    {"inventory_onhand_vw", {"item_no", "units_on_hand"}},
    {"supplies_used_vw",
     {"year", "month", "date_used", "item_name", "item_no", "batch_no", "use_no", "units_used",
      "unit_cost", "total_cost_used"}},
};

// The notation's types as the database declares them.
QString declared(const QString& notation) {
    // The anchors make the whole notation match, so a misspelt entry such as "char(35" isn't taken
    // for a text type but falls through to the lookup below.
    static const QRegularExpression text("^char\\((\\d+)\\)$");
    // The length is carried over as it is written: "char(35)" captures 35 and gives "varchar(35)".
    if (auto m = text.match(notation); m.hasMatch())
        return QStringLiteral("varchar(%1)").arg(m.captured(1));
    // These are looked up as whole strings, so a decimal with another number of places needs an
    // entry of its own before kTables can use it.
    static const std::map<QString, QString> types = {{"decimal(0)", "NUMERIC(15,0)"},
                                                     {"decimal(2)", "NUMERIC(15,2)"},
                                                     {"decimal(4)", "NUMERIC(15,4)"},
                                                     {"date", "DATE"},
                                                     {"time", "TIME"},
                                                     {"integer", "INTEGER"}};
    // An unknown notation comes back with a question mark, for example "decimal(3)" as
    // "?decimal(3)". No declared type equals that, so a typing error in kTables shows up as a
    // failed comparison that names the culprit.
    auto it = types.find(notation);
    return it == types.end() ? QStringLiteral("?") + notation : it->second;
}

// The tables, views or indexes ("table", "view", "index") of the database.
QStringList objectNames(const QString& type) {
    // Stays empty when the query fails. The callers compare with lists that have entries, so a
    // failure can't pass for a match.
    QStringList names;
    std::optional<QSqlQuery> q;
    // SQLite lists all three kinds in sqlite_master under the same words that `type` uses, so the
    // word is bound directly. Names starting with "sqlite" are left out because SQLite makes such
    // objects itself, for example the automatic indexes behind primary keys. PostgreSQL needs a
    // catalog for indexes and another for tables and views; there the primary keys' own indexes,
    // ending in "_pkey", are left out for the same reason.
    if (!testdb::onPostgres())
        q = sqlca.query("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE "
                        "'sqlite%' ORDER BY name",
                        {type});
    else if (type == "index")
        q = sqlca.query("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                        "AND indexname NOT LIKE '%_pkey' ORDER BY indexname",
                        {});
    else
        q = sqlca.query("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                        "current_schema() AND table_type = ? ORDER BY table_name",
                        {type == "view" ? QStringLiteral("VIEW") : QStringLiteral("BASE TABLE")});
    // `q` is tested before each step because a failed query leaves the optional without a value.
    while (q && q->next())
        names << q->value(0).toString();
    return names;
}

// One column as either database reports it, brought to a common form so that the tests need no
// branch for the database.
struct ColumnInfo {
    QString name, type;
    // The place of the column in the primary key, counted from 1, or 0 outside the key. In
    // room_rate_tb the four key columns have 1 to 4 and room_rate has 0.
    int pk = 0;
    // Taken from the column's own declaration, not worked out from `pk`, so that the two can be
    // checked separately.
    bool notNull = false;
};

// The columns as the database declares them, in the data model's notation of types.
std::vector<ColumnInfo> columnsOf(const QString& table) {
    // An unknown table or a failed query leaves this empty, which the callers notice when they
    // compare it with the expected columns.
    std::vector<ColumnInfo> out;
    auto q =
        !testdb::onPostgres()
            ? sqlca.query(
                  "SELECT name, type, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY cid",
                  {table})
            : sqlca.query("SELECT a.attname, CASE format_type(a.atttypid, a.atttypmod)"
                          " WHEN 'citext' THEN 'varchar(' || (SELECT (regexp_match("
                          "pg_get_constraintdef(k.oid), '<= (\\d+)'))[1] FROM pg_constraint k"
                          " WHERE k.conrelid = c.oid AND k.contype = 'c'"
                          " AND k.conkey = ARRAY[a.attnum]) || ')'"
                          " WHEN 'time without time zone' THEN 'TIME'"
                          " ELSE upper(format_type(a.atttypid, a.atttypmod)) END,"
                          " COALESCE(array_position(CAST(i.indkey AS int2[]), a.attnum) + 1, 0),"
                          " CASE WHEN a.attnotnull THEN 1 ELSE 0 END"
                          " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid"
                          " LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary"
                          " WHERE c.relname = ? AND c.relnamespace = CAST(current_schema() AS "
                          "regnamespace) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
                          {table});
    // The order of the values is that of the SELECT lists above and of the fields of ColumnInfo;
    // the three must change together.
    while (q && q->next())
        out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toInt(),
                       q->value(3).toBool()});
    return out;
}

// Adds nothing to the harness's fixture. It gives these tests a common name.
class Schema : public LodvaneTest {};

// Both directions are checked at once: a missing object and an unexpected one each make the lists
// differ.
TEST_F(Schema, ANewDatabaseHasEveryTableAndViewAndNothingElse) {
    QStringList tables, views;
    // A std::map is walked in the order of its keys, so the names come out sorted and can be
    // compared with the result of an ORDER BY without a sort here.
    for (const auto& [name, cols] : kTables)
        tables << name;
    for (const auto& [name, cols] : kViews)
        views << name;
    // The fixed counts guard the maps themselves. If a table were removed from the schema and from
    // kTables alike, the list comparison below would still hold, but this would fail.
    EXPECT_EQ(tables.size(), 24);
    EXPECT_EQ(views.size(), 7);
    EXPECT_EQ(objectNames("table"), tables);
    EXPECT_EQ(objectNames("view"), views);
}

// Columns are compared by position, so a column that has moved fails here even when its name and
// type are right.
TEST_F(Schema, EveryTableHasTheColumnsTypesAndKeysOfTheDataModel) {
    for (const auto& [table, expected] : kTables) {
        // Adds the table's name to each failure reported in this round of the loop; the trace on
        // the column below does the same for its notation.
        SCOPED_TRACE(table.toStdString());
        std::vector<ColumnInfo> actual = columnsOf(table);
        // This has to stop the test, not only report: the loop below indexes `actual` by the
        // length of `expected` and would read past the end of a shorter vector.
        ASSERT_EQ(actual.size(), size_t(expected.size()));
        // Starts again for each table and moves on only at a key column, so it is the place in the
        // key and not the place in the table.
        int keyNo = 0;
        for (int i = 0; i < expected.size(); ++i) {
            // "payment_no decimal(0) key" splits into the name, the type and the mark. Neither
            // names nor types may contain a space.
            const QStringList parts = expected[i].split(' ');
            // The size is tested first because a column outside the key has only two parts, and
            // reading a third would be out of range.
            const bool key = parts.size() > 2 && parts[2] == "key";
            SCOPED_TRACE(expected[i].toStdString());
            EXPECT_EQ(actual[size_t(i)].name, parts[0]);
            EXPECT_EQ(actual[size_t(i)].type, declared(parts[1]));
            // For payments_tb this expects 1 for reservation_number, 2 for payment_no and 0 for
            // the rest. It relies on the key columns being listed in the order they have in the
            // key.
            EXPECT_EQ(actual[size_t(i)].pk, key ? ++keyNo : 0);
            // Only the key columns refuse null.
            EXPECT_EQ(actual[size_t(i)].notNull, key);
        }
    }
}

// The catalog is asked for the names first and the view is read afterwards, because a view can be
// listed with its columns and still fail when it is run.
TEST_F(Schema, EveryViewHasItsColumnsInOrder) {
    for (const auto& [view, expected] : kViews) {
        SCOPED_TRACE(view.toStdString());
        QStringList actual;
        // columnsOf() works for views as well as tables; only the names are used here.
        for (const ColumnInfo& c : columnsOf(view))
            actual << c.name;
        EXPECT_EQ(actual, expected);
        // The view can be read (every function it uses exists on the connection).
        EXPECT_TRUE(sqlca.query(QStringLiteral("SELECT * FROM %1").arg(view), {}).has_value())
            << sqlca.SQLErrText.toStdString();
    }
}

// The stored name, the sought name and the second insert differ only in the case of their letters,
// so a comparison by character codes would fail both checks.
TEST_F(Schema, TextComparesWithoutRegardToCase) {
    ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name, city) VALUES (?, ?)",
                            {"Sunway Travel", "Leeds"}),
              0);
    QString city;
    // A select that finds no row would leave `city` empty, so the comparison after it also shows
    // that the row was really found.
    EXPECT_EQ(
        sqlca.selectInto("SELECT city FROM agents_tb WHERE name = ?", {"SUNWAY travel"}, {&city}),
        0);
    EXPECT_EQ(city, "Leeds");
    // The key is case-insensitive too: the same name in other letters is the same agent.
    EXPECT_NE(sqlca.execute("INSERT INTO agents_tb (name) VALUES (?)", {"sunway travel"}), 0);
}

// One statement that the database must turn down, with the values it binds.
struct Refusal {
    // Becomes the last part of the test's name. GoogleTest accepts only letters, digits and
    // underscores there, and the names must differ within the suite.
    const char* name;
    const char* sql;
    // One value for each question mark in `sql`, in the same order.
    std::vector<rt::Value> args;
};

// Joins the database fixture with a parameter, so each Refusal runs as a test of its own.
class SchemaRefuses : public LodvaneTest, public ::testing::WithParamInterface<Refusal> {};

// Each case starts from the same rows: the user Ann Lee, reservation 7 and its payment 1. The
// cases below are written against exactly these, so a change here can turn a refusal into a
// success.
TEST_P(SchemaRefuses, TheRow) {
    // Setup is asserted, because a missing row would make some of the cases fail or pass for the
    // wrong reason.
    ASSERT_EQ(sqlca.execute("INSERT INTO user_tb (user_name, user_id, access_code) "
                            "VALUES ('Ann Lee', 'ann', 1)"),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute("INSERT INTO reservations_tb (reservation_number) VALUES (7)"), 0);
    // Has to follow the reservation: a payment without one is itself among the refused rows.
    ASSERT_EQ(sqlca.execute("INSERT INTO payments_tb (reservation_number, payment_no) "
                            "VALUES (7, 1)"),
              0);
    // The statement must be reported as failed, and the next line asks that a message for the user
    // comes with it.
    EXPECT_EQ(sqlca.execute(QString::fromLatin1(GetParam().sql), GetParam().args), -1);
    EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
}

// SameUserTwice uses capitals, so it needs a key that ignores case as well as a unique one.
// Reservation 8 was never stored, so its payment and its charge have no parent row. Deleting
// reservation 7 would leave payment 1 without one. KeyWithoutValue binds an empty rt::Value as the
// room number. SecondColourOfAWindow needs no stored row: its two rows, "w_main" and "W_MAIN",
// clash with each other inside one statement.
INSTANTIATE_TEST_SUITE_P(
    Schema, SchemaRefuses,
    ::testing::Values(
        Refusal{"SameUserTwice", "INSERT INTO user_tb (user_name) VALUES (?)", {"ANN LEE"}},
        Refusal{"SecondPaymentWithTheSameNumber",
                "INSERT INTO payments_tb (reservation_number, payment_no) VALUES (?, ?)",
                {7, 1}},
        Refusal{"PaymentWithoutItsReservation",
                "INSERT INTO payments_tb (reservation_number, payment_no) VALUES (?, ?)",
                {8, 1}},
        Refusal{"ChargeWithoutItsReservation",
                "INSERT INTO charges_tb (reservation_number, charge_no) VALUES (?, ?)",
                {8, 1}},
        Refusal{"ReservationWithItsPayments",
                "DELETE FROM reservations_tb WHERE reservation_number = ?",
                {7}},
        Refusal{"KeyWithoutValue",
                "INSERT INTO rooms_tb (room_number, location) VALUES (?, ?)",
                {rt::Value(), "North"}},
        Refusal{"SecondColourOfAWindow",
                "INSERT INTO color_tb (window_name, color_code) VALUES (?, ?), (?, ?)",
                {"w_main", "255", "W_MAIN", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers four things at once: a table whose columns differ, a missing view, a missing table and a
// stored row.
TEST_F(Schema, ReconnectingLeavesAnExistingDatabaseAsItIs) {
    // An older company table and a user's own view stay untouched; a missing table and
    // view are created again.
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE company_tb"), 0);
    // Has the name of the real table but only two columns, one of them unknown to the data model,
    // so any attempt to replace or complete it would show in its list of columns.
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE company_tb (company_name varchar(35), "
                                     "statement_header_lines integer)"),
              0);
    ASSERT_EQ(sqlca.executeImmediate("DROP VIEW bookings_vw"), 0);
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE season_tb"), 0);
    // A witness for the data: a table that was dropped and made again would have the right columns
    // but no row.
    ASSERT_EQ(sqlca.execute("INSERT INTO rooms_tb (room_number) VALUES (101)"), 0);
    // Stores the changes before the connection closes, so that the next one meets them as an
    // existing database.
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    connectDatabase();
    ASSERT_TRUE(sqlca.isConnected());

    // Still the two columns from above. An existing table is thus kept by its name alone, whether
    // or not its columns are the expected ones.
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), "company_tb"),
              QStringList({"company_name", "statement_header_lines"}));
    // These two were dropped and must be back in full, the view with the same columns as in a new
    // database.
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), "season_tb"), QStringList({"season_name"}));
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), "bookings_vw"), kViews.at("bookings_vw"));
    long rooms = 0;
    // Exactly the one room stored before the disconnect.
    EXPECT_EQ(sqlca.selectInto("SELECT count(*) FROM rooms_tb", {}, {&rooms}), 0);
    EXPECT_EQ(rooms, 1);
}

// Two tables are missing: one that can be created and one that can't. The first shows whether the
// work done before the failure is undone.
TEST_F(Schema, AFailedCreationFailsTheConnectWithTheDatabasesMessage) {
    // An index that holds the name of a missing table makes its creation fail.
    // (the server drops the views that read the table with it; they are made again too)
    ASSERT_EQ(sqlca.executeImmediate(testdb::onPostgres() ? "DROP TABLE reservations_tb CASCADE"
                                                          : "DROP TABLE reservations_tb"),
              0);
    // The table has to go first, both to be missing at the next connect and to free its name for
    // the index.
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE season_tb"), 0);
    // Tables and indexes share one set of names in both databases, so no table season_tb can be
    // created while this index exists.
    ASSERT_EQ(sqlca.executeImmediate("CREATE INDEX season_tb ON rooms_tb (location)"), 0);
    // The next connect must find the blocked name in the stored database, so the preparation can't
    // be left in an open transaction.
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();

    // A failure during creation makes the whole connect fail, and the connection isn't left open
    // with half a schema.
    EXPECT_EQ(sqlca.connect(), -1);
    // The message must name the object, which shows that it is the database's own text about this
    // failure.
    EXPECT_TRUE(sqlca.SQLErrText.contains("season_tb")) << sqlca.SQLErrText.toStdString();
    EXPECT_FALSE(sqlca.isConnected());

    // The tables created before the failure are rolled back with it.
    sqlca.onConnect = nullptr;
    // With the hook cleared, this connect creates nothing and shows the database just as the
    // failed attempt left it.
    ASSERT_EQ(sqlca.connect(), 0);
    // No columns means no table. Had the failed attempt kept its earlier work, reservations_tb
    // would be listed here.
    EXPECT_TRUE(sqlca.dialect().columns(sqlca.database(), "reservations_tb").isEmpty());
}

// The expected names come from the program's own schema definition, not from a list in this test.
// It therefore shows that each defined index is really created and that there are no others, but
// not that the definition is complete.
TEST_F(Schema, EveryIndexExists) {
    QStringList expected;
    for (const schema::Index& index : schema::indexes())
        expected << QString::fromLatin1(index.name);
    // SQLite's key checks look in an index of the text keys' classes under the fold; the
    // rate rows' names are checked against their lists instead.
    if (!testdb::onPostgres())
        for (const schema::Table& table : schema::tables())
            if (!schema::keyColumns(table, true).isEmpty() && schema::keyLists(table).isEmpty())
                expected << QString::fromLatin1(table.name) + QStringLiteral("_fold_ix");
    // The names come from two sources, one after the other, while objectNames() returns them in
    // order.
    expected.sort();
    EXPECT_EQ(objectNames("index"), expected);
}

// Guards the speed of the search for a free room: two stays overlap when one arrives before the
// other leaves, and this must not read all reservations.
TEST_F(Schema, AvailabilityFindsTheStaysOfARoomThroughAnIndex) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "query plans are read from SQLite";
    // EXPLAIN QUERY PLAN returns the steps SQLite would take without running the statement, so no
    // reservations need to be stored.
    auto q = sqlca.query("EXPLAIN QUERY PLAN SELECT count(*) FROM reservations_tb "
                         "WHERE room_number = ? AND arrival_date <= ? AND departure_date >= ?",
                         {101, "2026-12-20", "2026-12-14"});
    ASSERT_TRUE(q.has_value());
    QString plan;
    // The fourth column of a plan row is the description in words.
    while (q->next())
        plan += q->value(3).toString();
    // The two words are sought apart because SQLite writes "USING INDEX" or "USING COVERING
    // INDEX". A lookup by row id reads "USING INTEGER PRIMARY KEY" and so doesn't pass.
    EXPECT_TRUE(plan.contains("USING") && plan.contains("INDEX")) << plan.toStdString();
}

TEST_F(Schema, RecalculationStatementsFindTheirRowsThroughIndexes) {
    // The recalculations run after every save over all reservations: none of these may
    // read a whole table.
    if (testdb::onPostgres())
        GTEST_SKIP() << "query plans are read from SQLite";
    // Each statement is paired with words its plan must contain. The two sums ask for a covering
    // index, one that holds the amounts as well as the reservation number, so the table's rows
    // aren't read at all. The updates need only find their rows by the named index. Renaming an
    // index in the schema means renaming it here.
    const std::pair<const char*, const char*> statements[] = {
        {"SELECT sum(payment_amount) FROM payments_tb WHERE reservation_number = 7",
         "COVERING INDEX payments_amount_ix"},
        {"SELECT sum(charge_amount), sum(charge_tax_amount) FROM charges_tb "
         "WHERE reservation_number = 7",
         "COVERING INDEX charges_amount_ix"},
        {"UPDATE payments_tb SET payment_amount = 0 WHERE payment_amount IS NULL",
         "payments_null_amount_ix"},
        {"UPDATE charges_tb SET charge_amount = 0 WHERE charge_amount IS NULL OR "
         "charge_tax_amount IS NULL",
         "charges_null_tax_ix"},
        {"UPDATE reservations_tb SET discount = 0 WHERE guest_payments IS NULL OR "
         "guest_charges IS NULL OR charges_tax_amount IS NULL OR discount IS NULL",
         "reservations_null_discount_ix"},
        {"UPDATE reservations_tb SET subtract_deposit = 'No' WHERE subtract_deposit IS NULL",
         "reservations_null_deposit_ix"},
        {"UPDATE reservations_tb SET balance_due = 0 WHERE balance_due IS NULL",
         "reservations_null_balance_ix"},
    };
    for (const auto& [statement, index] : statements) {
        // The updates are only explained, so they change no rows.
        auto q = sqlca.query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement, {});
        ASSERT_TRUE(q.has_value()) << statement;
        QString plan;
        // A plan can have several steps. The line breaks keep them apart in the failure message.
        while (q->next())
            plan += q->value(3).toString() + '\n';
        // Both conditions are needed: SQLite writes SEARCH for a step that goes straight to
        // matching rows and SCAN for one that walks a whole table or index, and a plan could name
        // the right index and still scan.
        EXPECT_TRUE(plan.contains(index) && !plan.contains("SCAN")) << plan.toStdString();
    }
    sqlca.commit();
}

} // namespace
