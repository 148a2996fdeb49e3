#include "functions/recalculation.h"

#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dw/datastore.h"
#include "runtime/messagebox.h"

#include <QStringList>
#include <vector>

namespace {

struct Group {
    const char* title;
    QStringList statements;
};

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

// Statements write only rows whose value changes: after the first call most rows are
// already right, and rewriting them all would cost the whole table every time.
std::vector<Group> groups() {
    const QString balance = QString::fromLatin1(balanceExpr);
    const QString reservationDate =
        QStringLiteral("(SELECT r.reservation_date FROM reservations_tb r"
                       " WHERE r.reservation_number = payments_tb.reservation_number)");
    const QString nullPayments =
        QStringLiteral("UPDATE payments_tb SET payment_amount = 0 WHERE payment_amount IS NULL");
    return {
        {"WARNING! - SQL ERROR on Charges and Payments Tables Update 1",
         {QStringLiteral("UPDATE charges_tb SET charge_amount = COALESCE(charge_amount, 0),"
                         " charge_tax_amount = COALESCE(charge_tax_amount, 0)"
                         " WHERE charge_amount IS NULL OR charge_tax_amount IS NULL"),
          nullPayments}},
        // A reservation without payments or charges sums to 0. The charge sums are
        // compared in one look-up of the charges.
        {"WARNING! - SQL ERROR on Reservations Table Update 2",
         {QStringLiteral("UPDATE reservations_tb SET guest_payments = %1,"
                         " guest_charges = %2, charges_tax_amount = %3"
                         " WHERE guest_payments IS DISTINCT FROM %1"
                         " OR NOT EXISTS (SELECT count(*) FROM charges_tb x"
                         " WHERE x.reservation_number = reservations_tb.reservation_number"
                         " HAVING COALESCE(ROUND(SUM(x.charge_amount), 2), 0)"
                         " IS NOT DISTINCT FROM reservations_tb.guest_charges"
                         " AND COALESCE(ROUND(SUM(x.charge_tax_amount), 2), 0)"
                         " IS NOT DISTINCT FROM reservations_tb.charges_tax_amount)")
              .arg(sumOf("payment_amount", "payments_tb"), sumOf("charge_amount", "charges_tb"),
                   sumOf("charge_tax_amount", "charges_tb"))}},
        {"WARNING! - SQL ERROR on Reservations Table Update 3",
         {QStringLiteral("UPDATE reservations_tb SET guest_payments = COALESCE(guest_payments, 0),"
                         " guest_charges = COALESCE(guest_charges, 0),"
                         " charges_tax_amount = COALESCE(charges_tax_amount, 0),"
                         " discount = COALESCE(discount, 0)"
                         " WHERE guest_payments IS NULL OR guest_charges IS NULL"
                         " OR charges_tax_amount IS NULL OR discount IS NULL")}},
        {"WARNING! - SQL ERROR on Reservations Table Update 4",
         // A null subtract_deposit becomes "No" in the same pass; its balance is the
         // "No" balance either way.
         {QStringLiteral("UPDATE reservations_tb SET subtract_deposit ="
                         " COALESCE(subtract_deposit, 'No'), balance_due = %1"
                         " WHERE subtract_deposit IS NULL OR balance_due IS DISTINCT FROM %1")
              .arg(balance)}},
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
    for (const Group& g : groups()) {
        // Each group writes from the start of its own transaction: a read left open would
        // make its writes fail once another terminal has written. Another terminal's
        // recalculation may get in the way: the group then runs again, unless it is part
        // of a larger unit.
        for (int attempt = 1;; ++attempt) {
            bool ok = trans.beginWrite() == 0;
            for (const QString& statement : g.statements)
                if (ok && trans.execute(statement) != 0)
                    ok = false;
            if (ok && trans.commit() == 0)
                break;
            if (attempt < 3 && !trans.inUnit() &&
                trans.SQLFailure == rt::SqlDialect::Failure::Conflict) {
                trans.rollback();
                continue;
            }
            return sqlErrorRollback(QString::fromLatin1(g.title), trans);
        }
    }
    return 0;
}

int f_recalculate_payments_table(qint64 ll_reservation_no) {
    const QString title = QStringLiteral("WARNING! - SQL ERROR on Payments Table Update");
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
