/*
 * Sums a month's or a year's reservation amounts and supplies cost and stores them as the single
 * row a statement prints from. Both entry points follow the same path: readSums() runs the two
 * totalling queries, the work table is emptied, and a row is inserted unless the total is 0. Every
 * statement goes through the shared sqlca, and failed() must follow each one directly, because it
 * judges the latest status. Nothing here commits.
 */
#include "financials/income_assembly.h"

#include "functions/date_helpers.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"

#include <vector>

namespace {

// total() adds commissions and supplies cost instead of deducting them, so it tells whether there
// is anything to show and is not the net income. Rent 1000, charges 200, commissions 100, taxes 80
// and 16 and supplies 50 give 1446, while the statement's income would be 1050.
struct Sums {
    rt::Decimal room_rent, guest_charges, commissions, room_tax, charges_tax, total_cost;
    rt::Decimal total() const {
        return room_rent + guest_charges + commissions + room_tax + charges_tax + total_cost;
    }
};

bool failed() {
    if (sqlca.SQLCode >= 0)
        return false;
    // Copied before the rollback, so that the message carries the failing statement's text
    // whatever the rollback leaves in sqlca.
    const QString text = sqlca.SQLErrText;
    sqlca.rollback();
    rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Income Statement"), text);
    return true;
}

// The period's sums; `month` 0 takes the whole year.
bool readSums(int month, int year, Sums& s) {
    // The month's condition on `column`; none for the whole year.
    const auto period = [month](const QString& column) {
        return month > 0 ? QStringLiteral(" AND month(%1) = ?").arg(column) : QString();
    };
    // The order follows the placeholders: the year's comes first and the month's is appended at
    // the end of the SQL. March 2024 binds {2024, 3}; a whole year binds {2024} alone.
    std::vector<rt::Value> args{year};
    if (month > 0)
        args.emplace_back(month);
    sqlca.selectInto(
        QStringLiteral("SELECT COALESCE(SUM(room_rent), 0), COALESCE(SUM(guest_charges), 0), "
                       "COALESCE(SUM(commission_amount), 0), COALESCE(SUM(tax_amount), 0), "
                       "COALESCE(SUM(charges_tax_amount), 0) FROM reservations_tb "
                       "WHERE year(departure_date) = ?") +
            period(QStringLiteral("departure_date")),
        args,
        {{&s.room_rent, 2},
         {&s.guest_charges, 2},
         {&s.commissions, 2},
         {&s.room_tax, 2},
         {&s.charges_tax, 2}});
    if (failed())
        return false;
    // A use whose batch has no purchase row is not counted.
    sqlca.selectInto(QStringLiteral("SELECT COALESCE(SUM(u.units_used * p.unit_cost), 0) "
                                    "FROM inventory_used_tb u JOIN inventory_purchased_tb p "
                                    "ON p.item_no = u.item_no AND p.batch_no = u.batch_no "
                                    "WHERE year(u.date_used) = ?") +
                         period(QStringLiteral("u.date_used")),
                     args, {{&s.total_cost, 2}});
    return !failed();
}

} // namespace

bool f_assemble_month_income(int month, int year, rt::Decimal& results) {
    results = rt::Decimal(0);
    Sums s;
    if (!readSums(month, year, s))
        return false;
    // All matching rows share one month, so DISTINCT leaves at most one name. A month with
    // supplies used but no departure finds none and takes its name from f_month_name().
    QString name;
    sqlca.selectInto(QStringLiteral("SELECT DISTINCT substr(monthname(departure_date), 1, 9) "
                                    "FROM reservations_tb WHERE year(departure_date) = ? "
                                    "AND month(departure_date) = ?"),
                     {year, month}, {&name});
    if (failed())
        return false;
    if (name.isEmpty())
        name = f_month_name(month);
    // Emptied before the test for 0, so that a period with nothing to show does not leave the
    // previous statement's row behind.
    sqlca.execute(QStringLiteral("DELETE FROM month_income_tb"));
    if (failed())
        return false;
    results = s.total();
    if (results == rt::Decimal(0))
        return true;
    sqlca.execute(QStringLiteral("INSERT INTO month_income_tb (year, month, month_name, "
                                 "room_rent, guest_charges, commissions, room_tax, "
                                 "charges_tax, total_cost) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {year, month, name, s.room_rent, s.guest_charges, s.commissions, s.room_tax,
                   s.charges_tax, s.total_cost});
    if (failed()) {
        // The sum was already handed out above; it is reset so that a failure never returns with
        // an amount.
        results = rt::Decimal(0);
        return false;
    }
    return true;
}

bool f_assemble_year_income(int year, rt::Decimal& results) {
    results = rt::Decimal(0);
    Sums s;
    if (!readSums(0, year, s))
        return false;
    sqlca.execute(QStringLiteral("DELETE FROM year_income_tb"));
    if (failed())
        return false;
    results = s.total();
    if (results == rt::Decimal(0))
        return true;
    // Month is stored as 0, the same value that makes readSums() take the whole year.
    sqlca.execute(QStringLiteral("INSERT INTO year_income_tb (year, month, room_rent, "
                                 "guest_charges, commissions, room_tax, charges_tax, "
                                 "total_cost) VALUES (?, 0, ?, ?, ?, ?, ?, ?)"),
                  {year, s.room_rent, s.guest_charges, s.commissions, s.room_tax, s.charges_tax,
                   s.total_cost});
    if (failed()) {
        results = rt::Decimal(0);
        return false;
    }
    return true;
}
