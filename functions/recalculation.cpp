#include "functions/recalculation.h"

#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dw/datastore.h"
#include "runtime/messagebox.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// The database's money columns.
rt::ColumnType money() {
    return rt::ColumnType::decimal(2);
}

// The Saves' digit check of a money figure (rt::ColumnType::fitsStored) in SQL, for the
// statements that work out every reservation's figures at once. Compared both ways:
// the absolute value of the lowest whole number would overflow in SQLite.
QString limit() {
    return QLatin1Char('1') + QString(money().wholeDigits(), QLatin1Char('0'));
}
QString fits(const QString& expr) {
    return QStringLiteral("(%1 > -%2 AND %1 < %2)").arg(expr, limit());
}

// A stored amount Lodvane can read: none, or a number a money column keeps. Not a text
// (SQLite keeps one anywhere), not NaN or infinite.
QString readable(const rt::Transaction& trans, const QString& column) {
    return QStringLiteral("(%1 IS NULL OR (%2 AND %3))")
        .arg(column, trans.dialect().holdsNumber(column), fits(column));
}

// The reservation's own stored amounts its balance is worked out from, with their names.
const std::pair<const char*, const char*> kOwnAmounts[] = {
    {"room_rent", "Total Room Charge"},
    {"tax_amount", "Room Tax Amount"},
    {"discount", "Discount Amount"},
    {"deposit_received", "Guest Deposit"},
};

QString ownAmountsReadable(const rt::Transaction& trans) {
    QStringList terms;
    for (const auto& [column, name] : kOwnAmounts)
        terms << readable(trans, QLatin1String(column));
    return terms.join(QStringLiteral(" AND "));
}

// The balance a reservation owes from its stored amounts; a deposit counts only when
// subtract_deposit is "Yes".
const char* const balanceExpr =
    "COALESCE(ROUND(room_rent + tax_amount + guest_charges + charges_tax_amount"
    " - guest_payments - discount"
    " - CASE WHEN subtract_deposit = 'Yes' THEN deposit_received ELSE 0 END, 2), 0)";

// The reservation's total of one amount column of its payments or charges.
QString sumOf(const char* column, const char* table) {
    return QStringLiteral("COALESCE((SELECT ROUND(SUM(x.%1), 2) FROM %2 x"
                          " WHERE x.reservation_number = reservations_tb.reservation_number), 0)")
        .arg(QLatin1String(column), QLatin1String(table));
}

// What one reservation's figures are not worked out from, in one sentence; `unreadable`
// when it is an amount that cannot be read, named once the groups are over.
struct Left {
    qint64 number;
    bool unreadable;
    QString why;
};

// What a run has found: the reservations whose figures it leaves as stored, and those
// whose balance it writes.
struct Leaving {
    std::vector<Left> left;
    std::vector<qint64> untotalled; // payments or charges that cannot be totalled
    std::vector<qint64> balanced;   // a balance to write, when few
    bool manyBalances = false;      // more to write than are worth naming one by one
};

// One statement with its arguments.
struct Statement {
    QString sql;
    std::vector<rt::Value> args;
};

// The clause that keeps a statement to the reservations `numbers` (`in`) or away from
// them, its arguments added to `args`.
QString numbered(const std::vector<qint64>& numbers, bool in, std::vector<rt::Value>& args) {
    QStringList marks;
    for (qint64 n : numbers) {
        marks << QStringLiteral("?");
        args.emplace_back(n);
    }
    return QStringLiteral(" AND reservation_number %1 (%2)")
        .arg(in ? QStringLiteral("IN") : QStringLiteral("NOT IN"), marks.join(u", "));
}

// Whether every amount of `columns` of `table` is one a money column keeps, and all of
// them together, counted as positive, stay below the largest figure: then no total of
// them can be too large. One look at the table, without grouping: the usual answer.
QString allFit(const char* table, std::initializer_list<const char*> columns) {
    QStringList terms;
    QString any;
    for (const char* c : columns) {
        const QString column = QLatin1String(c);
        any = column;
        // Compared as they sort: a text or NaN above every number, -Inf below.
        terms << QStringLiteral("MIN(%1) > -%2 AND MAX(%1) < %2").arg(column, limit())
              // Worked out as a fraction: SQLite's whole numbers would overflow.
              << QStringLiteral("SUM(CASE WHEN %1 < 0 THEN -%1 ELSE %1 END * 1.0) < %2")
                     .arg(column, limit());
    }
    return QStringLiteral("(SELECT CASE WHEN MIN(%1) IS NULL OR (%2) THEN 1 ELSE 0 END FROM %3)")
        .arg(any, terms.join(QStringLiteral(" AND ")), QLatin1String(table));
}

// Finds the reservations whose payments or charges cannot be totalled: one of them
// cannot be read, or a total would have more digits than the database keeps.
bool findUntotalled(rt::Transaction& trans, Leaving& leaving) {
    qint64 paymentsFit = 0, chargesFit = 0;
    if (trans.selectInto(QStringLiteral("SELECT %1, %2")
                             .arg(allFit("payments_tb", {"payment_amount"}),
                                  allFit("charges_tb", {"charge_amount", "charge_tax_amount"})),
                         {}, {&paymentsFit, &chargesFit}) != 0)
        return false;
    if (paymentsFit == 1 && chargesFit == 1)
        return true;
    const QString p = readable(trans, QStringLiteral("payment_amount"));
    const QString c = readable(trans, QStringLiteral("charge_amount"));
    const QString t = readable(trans, QStringLiteral("charge_tax_amount"));
    const QString paid = QStringLiteral("COALESCE(ROUND(SUM(CASE WHEN %1 THEN payment_amount "
                                        "END), 2), 0)")
                             .arg(p);
    const QString charged = QStringLiteral("COALESCE(ROUND(SUM(CASE WHEN %1 THEN charge_amount "
                                           "END), 2), 0)")
                                .arg(c);
    const QString taxed = QStringLiteral("COALESCE(ROUND(SUM(CASE WHEN %1 THEN "
                                         "charge_tax_amount END), 2), 0)")
                              .arg(t);
    const QString sql =
        QStringLiteral(
            "SELECT q.reservation_number, q.kind, q.ok, q.total, q.tax FROM ("
            "SELECT reservation_number, 1 AS kind, MIN(CASE WHEN %1 THEN 1 ELSE 0 END) AS ok,"
            " %2 AS total, 0 AS tax FROM payments_tb GROUP BY reservation_number"
            " HAVING MIN(CASE WHEN %1 THEN 1 ELSE 0 END) = 0 OR NOT %3"
            " UNION ALL SELECT reservation_number, 2, MIN(CASE WHEN %4 AND %5 THEN 1 ELSE 0 "
            "END), %6, %7 FROM charges_tb GROUP BY reservation_number"
            " HAVING MIN(CASE WHEN %4 AND %5 THEN 1 ELSE 0 END) = 0 OR NOT %8 OR NOT %9) q"
            " WHERE EXISTS (SELECT 1 FROM reservations_tb r"
            " WHERE r.reservation_number = q.reservation_number)"
            " ORDER BY q.reservation_number, q.kind")
            .arg(p, paid, fits(paid), c, t, charged, taxed, fits(charged), fits(taxed));
    return trans.selectRows(sql, {}, [&leaving](std::vector<rt::Value>& v) {
        const qint64 number = v[0].toLong();
        if (leaving.untotalled.empty() || leaving.untotalled.back() != number)
            leaving.untotalled.push_back(number);
        if (v[2].toLong() == 0) {
            leaving.left.push_back({number, true, {}});
            return;
        }
        const bool payments = v[1].toLong() == 1;
        const std::pair<const char*, rt::Value> figures[] = {
            {payments ? "Guest Payments" : "Guest Charges", v[3]},
            {"Charges Tax", payments ? rt::Value() : v[4]}};
        for (const auto& [figure, value] : figures)
            if (!value.isNull() && !money().fitsStored(value))
                leaving.left.push_back(
                    {number, false,
                     rt::DataStore::tooLargeFigureText(payments ? QStringLiteral("Payment Amount")
                                                                : QStringLiteral("Charge Amount"),
                                                       QLatin1String(figure), value, money())});
    }) != -1;
}

// Of the reservations whose balance is not the one their stored amounts give, finds
// those whose balance cannot be worked out (one of its own amounts cannot be read, or
// the balance would have more digits than the database keeps) and those to write.
bool findUnbalanced(rt::Transaction& trans, Leaving& leaving) {
    constexpr size_t kNamed = 500;
    const QString balance = QString::fromLatin1(balanceExpr);
    const QString sql =
        QStringLiteral("SELECT reservation_number, CASE WHEN %1 THEN 1 ELSE 0 END, %2"
                       " FROM reservations_tb WHERE subtract_deposit IS NULL"
                       " OR balance_due IS DISTINCT FROM %2 ORDER BY reservation_number")
            .arg(ownAmountsReadable(trans), balance);
    const std::vector<qint64> untotalled = leaving.untotalled;
    return trans.selectRows(sql, {}, [&](std::vector<rt::Value>& v) {
        const qint64 number = v[0].toLong();
        // Told already: its totals were not worked out.
        if (std::find(untotalled.begin(), untotalled.end(), number) != untotalled.end())
            return;
        if (v[1].toLong() == 1 && money().fitsStored(v[2])) {
            if (leaving.balanced.size() < kNamed)
                leaving.balanced.push_back(number);
            else
                leaving.manyBalances = true;
        } else if (v[1].toLong() == 0)
            leaving.left.push_back({number, true, {}});
        else
            leaving.left.push_back({number, false,
                                    rt::DataStore::tooLargeFigureText(
                                        {}, QStringLiteral("Balance Due"), v[2], money())});
    }) != -1;
}

// The operator is told which reservations keep their stored figures, and why.
void tellLeft(rt::Transaction& trans, std::vector<Left> left) {
    if (left.empty())
        return;
    std::stable_sort(left.begin(), left.end(),
                     [](const Left& a, const Left& b) { return a.number < b.number; });
    constexpr int kShown = 10;
    QStringList lines;
    int more = 0;
    qint64 named = 0;
    for (const Left& l : left) {
        if (l.unreadable && l.number == named)
            continue;
        if (lines.size() >= kShown) {
            ++more;
            continue;
        }
        QStringList why{l.why};
        if (l.unreadable) {
            named = l.number;
            why = f_unreadable_amounts(l.number, trans);
        }
        for (const QString& w : why)
            lines << QStringLiteral("Reservation %1: %2").arg(l.number).arg(w);
    }
    // Put right meanwhile: nothing to tell.
    if (lines.isEmpty())
        return;
    if (more > 0)
        lines << QStringLiteral("... and %1 more.").arg(more);
    rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                   lines.join(u'\n') +
                       QStringLiteral("\n\nThe figures worked out from these are left as they "
                                      "are stored."),
                   rt::Exclamation);
}

struct Group {
    const char* title;
    QStringList statements;
    // For statements that depend on what the run finds: run first in the group's
    // transaction, it finds what they must leave as stored and makes them. False when a
    // statement failed.
    std::function<bool(rt::Transaction&, Leaving&, std::vector<Statement>&)> make = {};
};

// Statements write only rows whose value changes: after the first call most rows are
// already right, and rewriting them all would cost the whole table every time.
std::vector<Group> groups(const rt::Transaction& trans) {
    const QString balance = QString::fromLatin1(balanceExpr);
    const QString reservationDate =
        QStringLiteral("(SELECT r.reservation_date FROM reservations_tb r"
                       " WHERE r.reservation_number = payments_tb.reservation_number)");
    const QString nullPayments =
        QStringLiteral("UPDATE payments_tb SET payment_amount = 0 WHERE payment_amount IS NULL");
    // A reservation without payments or charges sums to 0. The charge sums are compared
    // in one look-up of the charges.
    const QString totals =
        QStringLiteral("UPDATE reservations_tb SET guest_payments = %1,"
                       " guest_charges = %2, charges_tax_amount = %3"
                       " WHERE (guest_payments IS DISTINCT FROM %1"
                       " OR NOT EXISTS (SELECT count(*) FROM charges_tb x"
                       " WHERE x.reservation_number = reservations_tb.reservation_number"
                       " HAVING COALESCE(ROUND(SUM(x.charge_amount), 2), 0)"
                       " IS NOT DISTINCT FROM reservations_tb.guest_charges"
                       " AND COALESCE(ROUND(SUM(x.charge_tax_amount), 2), 0)"
                       " IS NOT DISTINCT FROM reservations_tb.charges_tax_amount))")
            .arg(sumOf("payment_amount", "payments_tb"), sumOf("charge_amount", "charges_tb"),
                 sumOf("charge_tax_amount", "charges_tb"));
    // A null subtract_deposit becomes "No" in the same pass; its balance is the "No"
    // balance either way. A balance that cannot be worked out is never written.
    const QString balances =
        QStringLiteral("UPDATE reservations_tb SET subtract_deposit ="
                       " COALESCE(subtract_deposit, 'No'), balance_due = %1"
                       " WHERE (subtract_deposit IS NULL OR balance_due IS DISTINCT FROM %1)"
                       " AND %2 AND %3")
            .arg(balance, ownAmountsReadable(trans), fits(balance));
    return {
        {"WARNING! - SQL ERROR on Charges and Payments Tables Update 1",
         {QStringLiteral("UPDATE charges_tb SET charge_amount = COALESCE(charge_amount, 0),"
                         " charge_tax_amount = COALESCE(charge_tax_amount, 0)"
                         " WHERE charge_amount IS NULL OR charge_tax_amount IS NULL"),
          nullPayments}},
        // A reservation without payments or charges sums to 0. The charge sums are
        // compared in one look-up of the charges.
        {"WARNING! - SQL ERROR on Reservations Table Update 2",
         {},
         [totals](rt::Transaction& t, Leaving& leaving, std::vector<Statement>& made) {
             if (!findUntotalled(t, leaving))
                 return false;
             Statement st{totals, {}};
             if (!leaving.untotalled.empty())
                 st.sql += numbered(leaving.untotalled, false, st.args);
             made.push_back(st);
             return true;
         }},
        {"WARNING! - SQL ERROR on Reservations Table Update 3",
         {QStringLiteral("UPDATE reservations_tb SET guest_payments = COALESCE(guest_payments, 0),"
                         " guest_charges = COALESCE(guest_charges, 0),"
                         " charges_tax_amount = COALESCE(charges_tax_amount, 0),"
                         " discount = COALESCE(discount, 0)"
                         " WHERE guest_payments IS NULL OR guest_charges IS NULL"
                         " OR charges_tax_amount IS NULL OR discount IS NULL")}},
        {"WARNING! - SQL ERROR on Reservations Table Update 4",
         {},
         [balances](rt::Transaction& t, Leaving& leaving, std::vector<Statement>& made) {
             if (!findUnbalanced(t, leaving))
                 return false;
             // Usually none or a few, written by their numbers; otherwise every one that
             // can be, as the rows are read.
             Statement st{balances, {}};
             if (leaving.manyBalances) {
                 if (!leaving.untotalled.empty())
                     st.sql += numbered(leaving.untotalled, false, st.args);
             } else if (!leaving.balanced.empty()) {
                 st.sql += numbered(leaving.balanced, true, st.args);
             } else {
                 return true;
             }
             made.push_back(st);
             return true;
         }},
        {"WARNING! - SQL ERROR on Reservations Table Update 5",
         {QStringLiteral("UPDATE reservations_tb SET balance_due = 0 WHERE balance_due IS NULL")}},
        {"WARNING! - SQL ERROR on Payments Table Update 1",
         {QStringLiteral("UPDATE payments_tb SET reservation_date = %1"
                         " WHERE reservation_date IS DISTINCT FROM %1")
              .arg(reservationDate)}},
        {"WARNING! - SQL ERROR on Payments Table Update 2", {nullPayments}},
    };
}

} // namespace

int f_recalculate_table() {
    return f_recalculate_table(sqlca);
}

int f_recalculate_table(rt::Transaction& trans) {
    // A database open only to be read keeps its figures as stored, and is shown so.
    if (trans.readOnly())
        return 0;
    Leaving leaving;
    for (const Group& g : groups(trans)) {
        // Each group writes from the start of its own transaction: a read left open would
        // make its writes fail once another terminal has written. Another terminal's
        // recalculation may get in the way: the group then runs again, unless it is part
        // of a larger unit. What a group leaves is found in its own transaction, so that
        // no amount stored meanwhile gets into its figures.
        for (int attempt = 1;; ++attempt) {
            const Leaving before = leaving;
            bool ok = trans.beginWrite() == 0;
            std::vector<Statement> statements;
            for (const QString& sql : g.statements)
                statements.push_back({sql, {}});
            if (ok && g.make)
                ok = g.make(trans, leaving, statements);
            for (const Statement& st : statements)
                if (ok && trans.execute(st.sql, st.args) != 0)
                    ok = false;
            if (ok && trans.commit() == 0)
                break;
            leaving = before;
            if (attempt < 3 && !trans.inUnit() &&
                trans.SQLFailure == rt::SqlDialect::Failure::Conflict) {
                trans.rollback();
                continue;
            }
            return sqlErrorRollback(QString::fromLatin1(g.title), trans);
        }
    }
    tellLeft(trans, leaving.left);
    return 0;
}

int f_recalculate_payments_table(qint64 ll_reservation_no) {
    const QString title = QStringLiteral("WARNING! - SQL ERROR on Payments Table Update");
    // As for the totals: what is stored is shown.
    if (sqlca.readOnly())
        return 1;
    // The statuses are computed from what is read here: nobody writes in between.
    if (sqlca.beginWrite() != 0)
        return sqlErrorRollback(title);
    rt::Decimal ld_room_rent, ld_tax_amount, ld_guest_charges, ld_charges_tax_amount, ld_discount,
        ld_deposit_received;
    QString ls_subtract_deposit;
    sqlca.selectInto(QStringLiteral("SELECT room_rent, tax_amount, guest_charges,"
                                    " charges_tax_amount, discount, deposit_received,"
                                    " subtract_deposit FROM reservations_tb"
                                    " WHERE reservation_number = ?"),
                     {ll_reservation_no},
                     {{&ld_room_rent, 2},
                      {&ld_tax_amount, 2},
                      {&ld_guest_charges, 2},
                      {&ld_charges_tax_amount, 2},
                      {&ld_discount, 2},
                      {&ld_deposit_received, 2},
                      &ls_subtract_deposit});
    // Without its reservation there is no total to count the payments against.
    if (sqlca.SQLCode == 100) {
        sqlca.commit();
        return 1;
    }
    if (sqlca.SQLCode != 0)
        return sqlErrorRollback(title);
    // Nor with an amount that cannot be read: the totals recalculation names it.
    const QStringList unreadable = f_unreadable_amounts(ll_reservation_no, sqlca);
    if (sqlca.SQLCode == -1)
        return sqlErrorRollback(title);
    if (!unreadable.isEmpty()) {
        sqlca.commit();
        return 1;
    }

    for (rt::Decimal* d : {&ld_room_rent, &ld_tax_amount, &ld_guest_charges, &ld_charges_tax_amount,
                           &ld_discount, &ld_deposit_received})
        if (d->isNull())
            *d = rt::Decimal(0);
    rt::Decimal ld_total_due =
        ld_room_rent + ld_tax_amount + ld_guest_charges + ld_charges_tax_amount - ld_discount;
    // Compared as the balance's own recalculation compares it (the database ignores case),
    // so that the last payment's amount owing and the balance agree.
    if (ls_subtract_deposit.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        ld_total_due -= ld_deposit_received;

    // Payments in number order; a payment of 0 or none keeps what it had.
    struct Payment {
        qint64 number;
        rt::Decimal amount;
    };
    std::vector<Payment> payments;
    rt::Cursor cursor = sqlca.declare(
        QStringLiteral("SELECT payment_no, payment_amount FROM payments_tb"
                       " WHERE reservation_number = ? AND payment_no >= 1 ORDER BY payment_no"));
    cursor.open({ll_reservation_no});
    if (sqlca.SQLCode != 0)
        return sqlErrorRollback(title);
    for (;;) {
        Payment p{0, rt::Decimal()};
        long long number = 0;
        if (cursor.fetch({&number, {&p.amount, 2}}) != 0)
            break;
        p.number = number;
        payments.push_back(p);
    }
    const bool failed = sqlca.SQLCode != 100;
    cursor.close();
    if (failed)
        return sqlErrorRollback(title);
    if (payments.empty()) {
        sqlca.commit();
        return 1;
    }

    for (const Payment& p : payments) {
        if (p.amount.isNull() || p.amount.isZero())
            continue;
        ld_total_due -= p.amount;
        if (!f_figure_fits(QStringLiteral("Amount Owing"), ld_total_due,
                           QStringLiteral("Payment Amount"))) {
            sqlca.rollback();
            return 1;
        }
        const QString ls_status = ld_total_due > rt::Decimal(0)    ? QStringLiteral("PARTPD")
                                  : ld_total_due == rt::Decimal(0) ? QStringLiteral("PAID")
                                                                   : QStringLiteral("OVERPD");
        // A payment that already shows its amount and status is left unwritten.
        sqlca.execute(
            QStringLiteral("UPDATE payments_tb SET amount_owing = ?, status = ?"
                           " WHERE reservation_number = ? AND payment_no = ?"
                           " AND (amount_owing IS DISTINCT FROM ?"
                           " OR status IS DISTINCT FROM ?)"),
            {ld_total_due, ls_status, ll_reservation_no, p.number, ld_total_due, ls_status});
        if (sqlca.SQLCode != 0)
            return sqlErrorRollback(title);
    }

    sqlca.execute(
        QStringLiteral("UPDATE payments_tb SET payment_amount = 0 WHERE payment_amount IS NULL"));
    if (sqlca.SQLCode != 0 || sqlca.commit() != 0)
        return sqlErrorRollback(title);
    return 0;
}

rt::Decimal f_commission_amount(const rt::Decimal& rent, const rt::Decimal& rate,
                                const rt::Decimal& amount) {
    if (rate.isNull() || rate <= rt::Decimal(0) || rent.isNull())
        return amount;
    return (rent * (rate / rt::Decimal(100))).round(2);
}

bool f_figure_fits(const QString& figure, const rt::Decimal& value, const QString& entry) {
    const rt::ColumnType money = rt::ColumnType::decimal(2);
    if (money.fitsStored(value))
        return true;
    rt::MessageBox(QStringLiteral("UPDATE"),
                   rt::DataStore::tooLargeText(entry, figure, value, money), rt::Exclamation);
    return false;
}

QStringList f_unreadable_amounts(qint64 number, rt::Transaction& trans) {
    QStringList selects{
        QStringLiteral("SELECT 1, payment_no, CAST(payment_amount AS TEXT) FROM payments_tb"
                       " WHERE reservation_number = ? AND NOT %1")
            .arg(readable(trans, QStringLiteral("payment_amount"))),
        QStringLiteral("SELECT 2, charge_no, CAST(charge_amount AS TEXT) FROM charges_tb"
                       " WHERE reservation_number = ? AND NOT %1")
            .arg(readable(trans, QStringLiteral("charge_amount"))),
        QStringLiteral("SELECT 3, charge_no, CAST(charge_tax_amount AS TEXT) FROM charges_tb"
                       " WHERE reservation_number = ? AND NOT %1")
            .arg(readable(trans, QStringLiteral("charge_tax_amount")))};
    int kind = 3;
    for (const auto& [column, name] : kOwnAmounts)
        selects << QStringLiteral("SELECT %1, 0, CAST(%2 AS TEXT) FROM reservations_tb"
                                  " WHERE reservation_number = ? AND NOT %3")
                       .arg(++kind)
                       .arg(QLatin1String(column), readable(trans, QLatin1String(column)));
    const std::vector<rt::Value> args(size_t(selects.size()), rt::Value(number));
    QStringList found;
    trans.selectRows(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"),
                     args, [&found](std::vector<rt::Value>& v) {
                         const int kind = int(v[0].toLong());
                         const QString entry =
                             kind == 1   ? QStringLiteral("Payment %1").arg(v[1].toLong())
                             : kind == 2 ? QStringLiteral("Charge %1").arg(v[1].toLong())
                             : kind == 3 ? QStringLiteral("The tax of Charge %1").arg(v[1].toLong())
                                         : QString::fromLatin1(kOwnAmounts[kind - 4].second);
                         found << QStringLiteral("%1 is stored as '%2', which Lodvane cannot read.")
                                      .arg(entry, v[2].toString());
                     });
    return found;
}

bool f_amounts_readable(qint64 number, const QString& title) {
    const QStringList unreadable = f_unreadable_amounts(number, sqlca);
    if (unreadable.isEmpty())
        return true;
    rt::MessageBox(title,
                   QStringLiteral("Reservation %1: ").arg(number) +
                       unreadable.join(QStringLiteral("\nReservation %1: ").arg(number)) +
                       QStringLiteral("\n\nIts totals and balance are not worked out from it, "
                                      "and nothing has been saved."),
                   rt::Exclamation);
    return false;
}
