/*
 * Holds the tables and indexes of the database as plain data and turns that data into SQL text.
 * The start-up code walks the two lists to see what a database lacks, then asks the builders here
 * for the statement that makes each missing piece; nothing in these functions runs SQL or reads a
 * database. What differs between databases, such as how a text column or a text key is spelled, is
 * left to the dialect passed in. The only state is the two lists, each built at its first call and
 * constant from then on, so the builders may be called in any order.
 */
#include "globals/schema/schemadefinition.h"

namespace schema {

namespace {

// Short names that keep a column on one line as name, kind, length, key. Only a text column's
// length is read, by columnType, so a number key such as {"room_number", N, 0, Key} carries 0
// merely to reach the fourth place.
constexpr Kind T = Kind::Text;
constexpr Kind N = Kind::Number;
constexpr Kind M = Kind::Money;
constexpr Kind U = Kind::UnitCost;
constexpr Kind D = Kind::Date;
constexpr Kind H = Kind::Time;
constexpr Kind I = Kind::Integer;
constexpr bool Key = true;
// Checked at each statement; a bulk load may put the check off to its COMMIT.
constexpr const char* kOfReservation =
    "FOREIGN KEY (reservation_number) REFERENCES reservations_tb (reservation_number) "
    "DEFERRABLE INITIALLY IMMEDIATE";

// The two income work tables share their columns.
std::vector<Column> incomeColumns() {
    // Year and month together are the key, so each table holds one row for a month of a year.
    // Every call builds a fresh list, and the two tables share no data. A column added here goes
    // into both.
    return {{"year", N, 0, Key}, {"month", N, 0, Key}, {"month_name", T, 9},
            {"room_rent", M},    {"guest_charges", M}, {"commissions", M},
            {"room_tax", M},     {"charges_tax", M},   {"total_cost", M}};
}

} // namespace

// The order matters: createMissing makes the tables from first to last, so a table that others
// refer to stands before them, as reservations_tb does before payments_tb and
// inventory_purchased_tb before inventory_used_tb. A database that checks a reference when the
// table is made would refuse the other order. createMissing passes over a table that exists, so a
// column added here does not reach it that way.
const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        // Reservations and what hangs on them.
        {"reservations_tb",
         {{"reservation_number", N, 0, Key},
          {"reservation_date", D},
          {"room_number", N},
          {"confirmed", T, 5},
          {"guest_name", T, 35},
          {"street_address", T, 35},
          {"city", T, 35},
          {"postal_code", T, 35},
          {"state_province", T, 35},
          {"country", T, 35},
          {"phone_number", T, 35},
          {"email_address", T, 35},
          {"number_in_party", N},
          {"arrival_date", D},
          {"departure_date", D},
          {"deposit_received", M},
          {"personal_id", T, 100},
          {"room_rate", M},
          {"room_rent", M},
          {"tax_rate", M},
          {"tax_amount", M},
          {"guest_payments", M},
          {"guest_charges", M},
          {"season", T, 35},
          {"rate_type", T, 35},
          {"balance_due", M},
          {"charges_tax_amount", M},
          {"agent_name", T, 35},
          {"commission_rate", M},
          {"commission_amount", M},
          {"occupancy", T, 35},
          {"discount", M},
          {"discount_percentage", M},
          {"discount_code", T, 10},
          {"note", T, 2000},
          {"check_in_time", H},
          {"check_out_time", H},
          {"subtract_deposit", T, 5},
          {"booking_source", T, 35},
          {"inverted_guest_name", T, 35},
          {"company_taxname", T, 25},
          {"company_taxnumber", T, 25},
          {"status", T, 6}}},
        {"payments_tb",
         {{"reservation_number", N, 0, Key},
          {"payment_no", N, 0, Key},
          {"payment_date", D},
          {"payment_method", T, 42},
          {"credit_card_number", T, 35},
          {"credit_card_expiry_date", T, 10},
          {"payment_amount", M},
          {"amount_owing", M},
          {"status", T, 6},
          {"reservation_date", D}},
         // A payment or charge is refused once its reservation is gone, whichever
         // terminal saves it.
         kOfReservation},
        {"charges_tb",
         {{"reservation_number", N, 0, Key},
          {"charge_no", N, 0, Key},
          {"service_type", T, 25},
          {"charge_date", D},
          {"charge_amount", M},
          {"status", T, 6},
          {"reservation_date", D},
          {"charge_tax_rate", M},
          {"charge_tax_amount", M}},
         kOfReservation},
        {"checkout_tb",
         {{"reservation_number", N, 0, Key},
          {"credit_card_name", T, 35},
          {"credit_card_number", T, 35},
          {"credit_card_expiry_date", T, 10},
          {"payment_method", T, 10}}},
        {"housekeeping_tb",
         {{"room_number", N, 0, Key},
          {"location", T, 35},
          {"departure_date", D},
          {"check_out_time", H},
          {"inverted_guest_name", T, 35},
          {"guest_name", T, 35},
          {"reservation_number", N},
          {"room_status", T, 35}}},

        // Control tables.
        {"rooms_tb",
         {{"room_number", N, 0, Key},
          {"location", T, 35},
          {"phone", T, 5},
          {"tv", T, 5},
          {"bath_or_shower", T, 6},
          {"number_of_single_beds", N},
          {"number_of_double_beds", N},
          {"number_of_queensize_beds", N},
          {"number_of_kingsize_beds", N},
          {"status", T, 6}}},
        {"room_rate_tb",
         {{"room_number", N, 0, Key},
          {"rate_type", T, 35, Key},
          {"occupancy_type", T, 35, Key},
          {"season_name", T, 35, Key},
          {"room_rate", M}}},
        {"rate_type_tb", {{"rate_type", T, 35, Key}}},
        {"occupancy_tb", {{"occupancy_type", T, 35, Key}}},
        {"season_tb", {{"season_name", T, 35, Key}}},
        {"discount_tb",
         {{"discount_code", T, 10, Key},
          {"discount_name", T, 35},
          {"discount_percentage", M},
          {"discount_amount", M}}},
        {"service_tb", {{"service_type", T, 25, Key}, {"service_fee", M}, {"tax_percentage", M}}},
        {"credit_card_tb", {{"credit_card_name", T, 35, Key}}},
        {"company_tb",
         {{"company_name", T, 35, Key},
          {"street_address", T, 35},
          {"city", T, 35},
          {"country", T, 35},
          {"postal_code", T, 25},
          {"phone", T, 25},
          {"fax", T, 25},
          {"email", T, 25},
          {"currency_sign", T, 1},
          {"taxnumber", T, 25},
          {"taxname", T, 25},
          {"tax_percentage", M},
          {"checkin_time", H},
          {"checkout_time", H},
          {"stat_hdr_lines", I},
          {"include_tax", T, 10},
          {"version", T, 25},
          {"welcome_flag", T, 5}}},
        {"agents_tb",
         {{"name", T, 35, Key},
          {"street", T, 35},
          {"city", T, 35},
          {"country", T, 35},
          {"postal_code", T, 25},
          {"phone", T, 25},
          {"fax", T, 25},
          {"email", T, 25},
          {"commission_percentage", M},
          {"commission_amount", M}}},
        // The password column holds the password's hash; the length of a typed password
        // is the user window's to enforce.
        {"user_tb",
         {{"user_name", T, 25, Key}, {"user_id", T, 25}, {"password", T, 128}, {"access_code", N}}},
        {"access_tb", {{"window_name", T, 20, Key}, {"access_code", N}}},
        {"color_tb", {{"window_name", T, 40, Key}, {"color_code", T, 20}}},

        // Income statements' work tables.
        {"month_income_tb", incomeColumns()},
        {"year_income_tb", incomeColumns()},

        // Supplies inventory.
        {"inventory_items_tb",
         {{"item_no", N, 0, Key}, {"item_name", T, 35}, {"minimum_units", N}}},
        {"supplier_tb",
         {{"supplier_no", N, 0, Key},
          {"name", T, 35},
          {"street_address1", T, 35},
          {"street_address2", T, 35},
          {"city", T, 35},
          {"state_prov", T, 35},
          {"zip_postalcode", T, 25},
          {"phone", T, 25},
          {"fax", T, 25},
          {"email", T, 25},
          {"contact_name", T, 35}}},
        {"inventory_purchased_tb",
         {{"item_no", N, 0, Key},
          {"batch_no", N, 0, Key},
          {"date_purchased", D},
          {"batch_cost", M},
          {"units_in_batch", N},
          {"unit_cost", U},
          {"units_on_hand", N},
          {"location", T, 35},
          {"supplier", T, 35}}},
        {"inventory_used_tb",
         {{"item_no", N, 0, Key},
          {"batch_no", N, 0, Key},
          {"use_no", N, 0, Key},
          {"date_used", D},
          {"units_used", N},
          {"unit_cost", U},
          {"total_cost", U}},
         // A batch that a use names cannot go, whichever terminal deletes it.
         "FOREIGN KEY (item_no, batch_no) REFERENCES inventory_purchased_tb (item_no, batch_no)"},
    };
    // The list lives until the program ends and never changes, which callers count on: keysToFold
    // hands out pointers to its elements, and upgradeKeys follows them later.
    return all;
}

// createMissing picks a table's indexes out of this list by the exact table name, and makes them
// right after the table itself. An index whose table name matches no entry of tables() would be
// passed over without a message, and one added here is not made by that step for a table that
// already exists.
const std::vector<Index>& indexes() {
    // Payments and charges are found by reservation through their keys' first column.
    static const std::vector<Index> all = {
        // Room availability: the stays booked in a room.
        {"reservations_room_stay_ix", "reservations_tb",
         "room_number, arrival_date, departure_date"},
        // The reports select by departure year and month.
        {"reservations_departure_ix", "reservations_tb", "departure_date"},
        // The totals recalculation sums each reservation's payments and charges from
        // these alone, without reading the rows.
        {"payments_amount_ix", "payments_tb", "reservation_number, payment_amount"},
        {"charges_amount_ix", "charges_tb", "reservation_number, charge_amount, charge_tax_amount"},
        // The recalculations repair null amounts after every save; these hold only the
        // null rows, so that finding none costs nothing.
        {"payments_null_amount_ix", "payments_tb", "payment_amount", "payment_amount IS NULL"},
        {"charges_null_amount_ix", "charges_tb", "charge_amount", "charge_amount IS NULL"},
        {"charges_null_tax_ix", "charges_tb", "charge_tax_amount", "charge_tax_amount IS NULL"},
        {"reservations_null_payments_ix", "reservations_tb", "guest_payments",
         "guest_payments IS NULL"},
        {"reservations_null_charges_ix", "reservations_tb", "guest_charges",
         "guest_charges IS NULL"},
        {"reservations_null_tax_ix", "reservations_tb", "charges_tax_amount",
         "charges_tax_amount IS NULL"},
        {"reservations_null_discount_ix", "reservations_tb", "discount", "discount IS NULL"},
        {"reservations_null_deposit_ix", "reservations_tb", "subtract_deposit",
         "subtract_deposit IS NULL"},
        {"reservations_null_balance_ix", "reservations_tb", "balance_due", "balance_due IS NULL"},
    };
    return all;
}

// The type of one column as it stands in CREATE TABLE, without NOT NULL or key, which
// createTableSql adds.
QString columnType(const Column& c, const rt::SqlDialect& dialect) {
    // There is no default case, so a compiler that warns of unhandled enumerators points here when
    // a kind is added.
    switch (c.kind) {
    case Kind::Text:
        return dialect.textType(c.length, QLatin1String(c.name));
    case Kind::Number:
        // All 15 digits stand before the point. SQLite takes these NUMERIC types as an affinity
        // only and neither rounds to the scale nor refuses further digits, so a value's rounding
        // cannot be left to the column there.
        return QStringLiteral("NUMERIC(15,0)");
    case Kind::Money:
        return QStringLiteral("NUMERIC(15,2)");
    case Kind::UnitCost:
        // Four decimals keep small costs apart: 10.00 over 24 units is 0.4167 here, where two
        // decimals would leave 0.42, and 24 times that is 10.08.
        return QStringLiteral("NUMERIC(15,4)");
    case Kind::Date:
        return QStringLiteral("DATE");
    case Kind::Time:
        return QStringLiteral("TIME");
    case Kind::Integer:
        return QStringLiteral("INTEGER");
    }
    // Reached only by a value outside the enumerators; the column would then be declared without a
    // type.
    return {};
}

// Made from the table's name alone, as in payments_tb_ref, so a table can have one reference.
// hasReferences looks for exactly this name in the database: with another pattern, existing
// references would count as missing and the upgrade would run.
QString referenceName(const Table& t) {
    return QLatin1String(t.name) + QStringLiteral("_ref");
}

// Columns come first, in the list's order, then the primary key, then the reference, since table
// constraints follow the columns. makeOwnWorkTables swaps the words CREATE TABLE in the result for
// their temporary form, so the statement must keep them in exactly that spelling.
QString createTableSql(const Table& t, const rt::SqlDialect& dialect) {
    QStringList parts;
    QStringList keys;
    for (const Column& c : t.columns) {
        QString def = QStringLiteral("%1 %2").arg(QLatin1String(c.name), columnType(c, dialect));
        if (c.key) {
            // Said outright because SQLite otherwise lets nulls into a primary key that is not an
            // INTEGER one, and nulls do not count as equal, so such rows could repeat.
            def += QStringLiteral(" NOT NULL");
            // Keys gather in column order, which becomes the order of the primary key: payments_tb
            // gets reservation_number before payment_no, and can be searched by reservation alone.
            keys << (c.kind == Kind::Text ? dialect.textKeyColumn(QLatin1String(c.name))
                                          : QLatin1String(c.name));
        }
        parts << def;
    }
    // An empty PRIMARY KEY () would be a syntax error, so a table without key columns gets no such
    // line.
    if (!keys.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    // The reference is named, not left to the database to name, so that a later start can find it
    // again by referenceName.
    if (t.reference)
        parts
            << QStringLiteral("CONSTRAINT %1 %2").arg(referenceName(t), QLatin1String(t.reference));
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
        .arg(QLatin1String(t.name), parts.join(QStringLiteral(",\n    ")));
}

// Bare column names in key order, without the dialect's wording for text keys. For room_rate_tb
// that is room_number, rate_type, occupancy_type, season_name, and with textOnly the last three.
// For payments_tb textOnly gives an empty list, which foldedKeySql takes to mean that the table
// needs no checks on capitals.
QStringList keyColumns(const Table& t, bool textOnly) {
    QStringList keys;
    for (const Column& c : t.columns)
        if (c.key && (!textOnly || c.kind == Kind::Text))
            keys << QLatin1String(c.name);
    return keys;
}

QString createIndexSql(const Index& i) {
    QString sql = QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(QLatin1String(i.name), QLatin1String(i.table), QLatin1String(i.columns));
    // A null condition means an index over every row. With one, payments_null_amount_ix ends in
    // "(payment_amount) WHERE payment_amount IS NULL" and holds only those rows.
    if (i.where)
        sql += QStringLiteral(" WHERE ") + QLatin1String(i.where);
    return sql;
}

QString createViewSql(const View& v) {
    // Both values go in through one arg call, which fills the markers in a single pass; with two
    // chained calls, a "%2" or the like inside the first text would be taken for a marker.
    return QStringLiteral("CREATE VIEW %1 AS\n%2")
        .arg(QLatin1String(v.name), QLatin1String(v.select));
}

// Run at the end of every successful start, as a temporary table lasts only as long as its
// connection. IF NOT EXISTS lets it run again on the same connection and keeps the marks already
// there. The key allows one mark for a room, and status has the length that rooms_tb gives its
// own.
QString createRoomMarksSql(const rt::SqlDialect& dialect) {
    return QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS room_marks_tb ("
                          "room_number NUMERIC(15,0) NOT NULL PRIMARY KEY, status %1)")
        .arg(dialect.textType(6, QStringLiteral("status")));
}

} // namespace schema
