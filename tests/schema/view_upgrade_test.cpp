#include "globals/globals.h"
#include "globals/schema/schema.h"
#include "tests/support/harness.h"

namespace {

// A database that an earlier version of the program made keeps its tables; the agents'
// statement view is brought to the current query when the database is opened.
class ViewUpgrade : public LodvaneTest {
protected:
    static void run(const QString& sql) {
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    static QStringList statement() {
        QStringList out;
        auto q = sqlca.query(QStringLiteral("SELECT agent_name, reservation_number FROM "
                                            "agent_statement_vw ORDER BY reservation_number"),
                             {});
        while (q && q->next())
            out << q->value(0).toString() + QLatin1Char('|') + q->value(1).toString();
        sqlca.commit();
        return out;
    }
};

TEST_F(ViewUpgrade, TheAgentsStatementKeepsOnlyCommissionsOwedAsTheReservationSpellsThem) {
    run(QStringLiteral("INSERT INTO agents_tb (name, city) VALUES ('Sunway Travel', 'Leeds')"));
    run(QStringLiteral(
        "INSERT INTO reservations_tb (reservation_number, agent_name, commission_amount, "
        "departure_date) VALUES (1, 'sunway TRAVEL', 30, '2009-03-02'), "
        "(2, 'Sunway Travel', 0, '2009-03-03'), (3, 'Sunway Travel', -4, '2009-03-04'), "
        "(4, 'Sunway Travel', NULL, '2009-03-05'), (5, 'Nobody Tours', 8, '2009-03-06')"));
    const QStringList current = {"sunway TRAVEL|1"};
    EXPECT_EQ(statement(), current);
    // The view as the program first made it: the agent's own spelling, every commission.
    run(QStringLiteral("DROP VIEW agent_statement_vw"));
    run(QStringLiteral(
        "CREATE VIEW agent_statement_vw AS\n"
        "SELECT a.name AS agent_name, a.street, a.city, a.country, a.postal_code,\n"
        "       r.guest_name, r.reservation_number, r.reservation_date, r.arrival_date,\n"
        "       r.departure_date, r.commission_rate, r.room_rent, r.commission_amount\n"
        "FROM reservations_tb r\n"
        "JOIN agents_tb a ON a.name = r.agent_name"));
    ASSERT_EQ(statement().size(), 4);
    ASSERT_TRUE(f_install_schema(sqlca)) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(statement(), current);
}

} // namespace
