#include "globals/globals.h"
#include "globals/schema/schema.h"
#include "globals/schema/schemadefinition.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// A database that an earlier version of the program made keeps its tables; the agents'
// statement view is brought to the current query when the database is opened.
class ViewUpgrade : public LodvaneTest {
protected:
    static void run(const QString& sql) {
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // The usage view as an earlier version made it, with two columns.
    static void oldUsageView() {
        run(QStringLiteral("DROP VIEW supplies_used_vw"));
        run(QStringLiteral("CREATE VIEW supplies_used_vw AS SELECT u.item_no, u.batch_no FROM "
                           "inventory_used_tb u"));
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

// The usage view as a database made before unit costs kept four places has it: every
// view whose query differs from today's is replaced as the database is opened, and a
// view that is today's is left as it is.
TEST_F(ViewUpgrade, AViewMadeByAnEarlierVersionIsReplacedAndACurrentOneKept) {
    run(QStringLiteral("INSERT INTO inventory_items_tb (item_no, item_name) VALUES (1, 'Soap')"));
    run(QStringLiteral("INSERT INTO inventory_purchased_tb (item_no, batch_no, unit_cost) VALUES "
                       "(1, 1, 1.2345)"));
    run(QStringLiteral("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, "
                       "units_used, unit_cost, total_cost) VALUES (1, 1, 1, '2026-12-01', 2, "
                       "1.2345, 2.469)"));
    auto unitCost = [] {
        rt::Decimal cost;
        sqlca.selectInto(QStringLiteral("SELECT unit_cost FROM supplies_used_vw"), {},
                         {{&cost, 4}});
        sqlca.commit();
        return cost.toString(4);
    };
    ASSERT_EQ(unitCost(), "1.2345");
    QStringList dropped;
    sqlca.onStatement = [&dropped](const QString& sql, const std::vector<rt::Value>&) {
        if (sql.startsWith(QLatin1String("DROP VIEW")) && !sql.contains(QLatin1String("probe")))
            dropped << sql;
    };
    ASSERT_TRUE(f_install_schema(sqlca)) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_TRUE(dropped.isEmpty()) << dropped.join('\n').toStdString();

    run(QStringLiteral("DROP VIEW supplies_used_vw"));
    run(QStringLiteral("CREATE VIEW supplies_used_vw AS\n"
                       "SELECT year(u.date_used) AS year, month(u.date_used) AS month, "
                       "u.date_used,\n"
                       "       i.item_name, u.item_no, u.batch_no, u.use_no, u.units_used,\n"
                       "       ROUND(u.unit_cost, 2) AS unit_cost,\n"
                       "       ROUND(u.total_cost, 2) AS total_cost_used\n"
                       "FROM inventory_used_tb u\n"
                       "LEFT JOIN inventory_items_tb i ON i.item_no = u.item_no"));
    ASSERT_EQ(unitCost(), "1.2300");
    dropped.clear();
    ASSERT_TRUE(f_install_schema(sqlca)) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.onStatement = nullptr;
    EXPECT_EQ(unitCost(), "1.2345");
    EXPECT_EQ(dropped.size(), 1);
}

// What a start sends to the database besides reading.
QStringList writesOfAStart() {
    QStringList sent;
    sqlca.onStatement = [&sent](const QString& sql, const std::vector<rt::Value>&) {
        if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            sent << sql.simplified().left(60);
    };
    const long code = sqlca.connect();
    sqlca.onStatement = nullptr;
    EXPECT_EQ(code, 0) << sqlca.SQLErrText.toStdString();
    // The connection's own marks of free rooms live in its temporary space.
    sent.removeIf([](const QString& sql) { return sql.startsWith("CREATE TEMPORARY TABLE"); });
    return sent;
}

// A start on a current database only reads, so it never waits for a terminal that is
// saving; the start after an upgrade is such a start.
TEST_F(ViewUpgrade, AStartWritesOnlyWhenTheDatabaseIsOlder) {
    EXPECT_EQ(writesOfAStart(), QStringList());
    // An earlier version's database: its usage view as it once was, and on a server no
    // view carries the statement it was made from, which changes nothing.
    oldUsageView();
    if (testdb::onPostgres())
        for (const char* view : {"bookings_vw", "income_vw"})
            run(QStringLiteral("COMMENT ON VIEW %1 IS NULL").arg(QLatin1String(view)));
    const QStringList upgrade = writesOfAStart();
    EXPECT_TRUE(upgrade.filter(QStringLiteral("DROP VIEW")).join('|').contains("supplies_used_vw"))
        << upgrade.join('\n').toStdString();
    EXPECT_EQ(upgrade.filter(QStringLiteral("DROP VIEW")).size(), 1)
        << upgrade.join('\n').toStdString();
    EXPECT_EQ(writesOfAStart(), QStringList());
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), QStringLiteral("supplies_used_vw")).size(),
              10);
}

// An upgrade waits for the database as a save does; one that still cannot have it stops
// the start and says why, and the next start does it.
TEST_F(ViewUpgrade, AnUpgradeThatCannotHaveTheDatabaseSaysWhy) {
    oldUsageView();
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    if (testdb::onPostgres()) {
        // A report reading the view; the server's wait is cut short here.
        ASSERT_EQ(other.execute(QStringLiteral("LOCK TABLE supplies_used_vw IN ACCESS SHARE "
                                               "MODE")),
                  0)
            << other.SQLErrText.toStdString();
        sqlca.DbParm.replace(QStringLiteral("client_min_messages=warning"),
                             QStringLiteral("client_min_messages=warning -c lock_timeout=300"));
    } else {
        ASSERT_EQ(other.beginWrite(), 0) << other.SQLErrText.toStdString();
        ASSERT_EQ(other.execute(QStringLiteral("UPDATE company_tb SET fax = fax")), 0);
    }
    EXPECT_NE(sqlca.connect(), 0);
    EXPECT_FALSE(sqlca.isConnected());
    EXPECT_TRUE(sqlca.SQLErrText.startsWith(
        "The database could not be brought up to date for this version of Lodvane: another "
        "terminal kept it busy. Start again once that terminal has saved.\n\n"))
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(other.rollback(), 0);
    EXPECT_EQ(writesOfAStart().filter(QStringLiteral("DROP VIEW")).size(), 1);
    EXPECT_EQ(writesOfAStart(), QStringList());
}

} // namespace

namespace {

// On a server the start compares each view's query with today's, both as the server keeps
// them, whatever note a view carries; a view of the administrator's own built on one of
// the program's is never dropped.
class ViewDefinition : public ViewUpgrade {
protected:
    void SetUp() override {
        ViewUpgrade::SetUp();
        if (!testdb::onPostgres())
            GTEST_SKIP() << "the embedded database keeps each view's statement as given";
    }
    static long rows(const char* view) {
        long n = -1;
        sqlca.selectInto(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(view)), {},
                         {&n});
        sqlca.commit();
        return n;
    }
    static bool isView(const char* view) {
        return !sqlca.dialect().columns(sqlca.database(), QLatin1String(view)).isEmpty();
    }
};

// Replaced by hand with the same columns and another query, keeping its note: mended in
// place, so that the view built on it stays and reads what it should.
TEST_F(ViewDefinition, AViewReplacedByHandIsMendedInPlace) {
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name) VALUES "
                       "(1, 'Adams, Bo')"));
    run(QStringLiteral("CREATE OR REPLACE VIEW bookings_vw AS\n"
                       "SELECT arrival_date, departure_date, room_number, reservation_number, "
                       "guest_name, confirmed, room_rent, balance_due, check_in_time, "
                       "check_out_time FROM reservations_tb WHERE reservation_number < 0"));
    run(QStringLiteral("CREATE VIEW desk_bookings_vw AS SELECT reservation_number FROM "
                       "bookings_vw"));
    ASSERT_EQ(rows("desk_bookings_vw"), 0);
    const QStringList sent = writesOfAStart();
    EXPECT_TRUE(sent.filter(QStringLiteral("DROP")).isEmpty()) << sent.join('\n').toStdString();
    EXPECT_EQ(sent.filter(QStringLiteral("CREATE OR REPLACE VIEW bookings_vw")).size(), 1)
        << sent.join('\n').toStdString();
    EXPECT_EQ(rows("bookings_vw"), 1);
    EXPECT_EQ(rows("desk_bookings_vw"), 1);
    EXPECT_EQ(writesOfAStart(), QStringList());
}

// A note changed by hand changes nothing: the view is today's, and the start writes
// nothing and drops nothing.
TEST_F(ViewDefinition, ANoteChangedByHandLeavesTheViewsAsTheyAre) {
    run(QStringLiteral("COMMENT ON VIEW bookings_vw IS 'The front desk list'"));
    run(QStringLiteral("CREATE VIEW desk_bookings_vw AS SELECT reservation_number FROM "
                       "bookings_vw"));
    EXPECT_EQ(writesOfAStart(), QStringList());
    EXPECT_TRUE(isView("desk_bookings_vw"));
}

// A view whose columns change cannot be replaced in place: a view of someone else's built
// on it stops the start, which names both and changes nothing.
TEST_F(ViewDefinition, AViewBuiltOnOneWhoseColumnsChangeIsNamedAndKept) {
    oldUsageView();
    run(QStringLiteral("CREATE VIEW stock_use_vw AS SELECT item_no FROM supplies_used_vw"));
    EXPECT_NE(sqlca.connect(), 0);
    EXPECT_FALSE(sqlca.isConnected());
    EXPECT_TRUE(sqlca.SQLErrText.startsWith(
        "The database could not be brought up to date for this version of Lodvane.\n\nThe view "
        "stock_use_vw is built on the view supplies_used_vw, whose columns this version of "
        "Lodvane changes. Drop stock_use_vw, start Lodvane, then make stock_use_vw again."))
        << sqlca.SQLErrText.toStdString();
    sqlca.onConnect = nullptr;
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    EXPECT_TRUE(isView("stock_use_vw"));
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), QStringLiteral("supplies_used_vw")).size(),
              2);
}

// The program's own views built on one whose columns change, today's as they are, are
// dropped with it and made anew; nothing else is dropped.
TEST_F(ViewDefinition, TheProgramsViewsBuiltOnAChangedOneAreMadeAnew) {
    run(QStringLiteral("DROP VIEW inventory_onhand_vw CASCADE"));
    run(QStringLiteral("CREATE VIEW inventory_onhand_vw AS SELECT i.item_no, 0 AS units_on_hand, "
                       "i.item_name FROM inventory_items_tb i"));
    for (const schema::View& view : schema::views())
        if (qstrcmp(view.name, "inventory_reorder_vw") == 0)
            run(schema::createViewSql(view));
    run(QStringLiteral("CREATE VIEW desk_bookings_vw AS SELECT reservation_number FROM "
                       "bookings_vw"));
    const QStringList drops = writesOfAStart().filter(QStringLiteral("DROP"));
    EXPECT_EQ(drops, (QStringList{"DROP VIEW IF EXISTS inventory_reorder_vw",
                                  "DROP VIEW IF EXISTS inventory_onhand_vw"}));
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), QStringLiteral("inventory_onhand_vw")),
              (QStringList{"item_no", "units_on_hand"}));
    EXPECT_EQ(
        sqlca.dialect().columns(sqlca.database(), QStringLiteral("inventory_reorder_vw")).size(),
        10);
    EXPECT_TRUE(isView("desk_bookings_vw"));
    EXPECT_EQ(writesOfAStart(), QStringList());
}

} // namespace

namespace {

// A hotel's database on a server hardened as many are: nobody may make temporary objects
// there but those it is granted to. The database, its owning role and a desk's role with
// rights on the tables only are the test's own, made and dropped by it.
class WithoutTemporary : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        LodvaneTest::SetUp();
        if (!testdb::onPostgres())
            GTEST_SKIP() << "the embedded database always has a temporary space";
        const QString id = QString::number(QCoreApplication::applicationPid());
        database = QStringLiteral("lodvane_notemp_") + id;
        owner = QStringLiteral("lodvane_owner_") + id;
        desk = QStringLiteral("lodvane_desk_") + id;
        password = QUuid::createUuid().toString(QUuid::WithoutBraces);
        cleanUp();
        for (const QString& role : {owner, desk})
            admin(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password));
        admin(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, owner));
        // The first start, as the owner, makes the schema; then the hardening.
        rt::Transaction first;
        ASSERT_EQ(start(first, owner), 0) << first.SQLErrText.toStdString();
        first.disconnect();
        inDatabase(
            QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC, %2").arg(database, owner));
        inDatabase(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(desk));
        tableRights();
    }
    void TearDown() override {
        if (!database.isEmpty())
            cleanUp();
        LodvaneTest::TearDown();
    }

    // A start of the program as `role`: 0, or the code with the text on `t`.
    long start(rt::Transaction& t, const QString& role) {
        t.DBMS = QStringLiteral("PostgreSQL");
        t.Database = database;
        t.ServerName = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
        t.UserID = role;
        t.DBPass = password;
        t.DbParm = QStringLiteral("options='-c client_min_messages=warning'");
        t.onConnect = &f_install_schema;
        return t.connect();
    }
    // Each view of the database: its name, object number and query as the server keeps it.
    QStringList views() {
        QStringList out;
        QSqlQuery q(connection(database));
        q.exec(QStringLiteral("SELECT relname || ' ' || oid || ' ' || pg_get_viewdef(oid) FROM "
                              "pg_class WHERE relkind = 'v' AND relnamespace = "
                              "'public'::regnamespace ORDER BY relname"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The desk's rights on the tables and views there are.
    void tableRights() {
        inDatabase(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                                  "public TO %1")
                       .arg(desk));
    }
    void admin(const QString& sql) { runOn(QStringLiteral("postgres"), sql); }
    void inDatabase(const QString& sql) { runOn(database, sql); }

    QString database, owner, desk, password;

private:
    static QSqlDatabase connection(const QString& name) {
        const QString id = QStringLiteral("notemp-") + name;
        QSqlDatabase db = QSqlDatabase::contains(id) ? QSqlDatabase::database(id, false)
                                                     : QSqlDatabase::addDatabase("QPSQL", id);
        if (!db.isOpen()) {
            const QString server = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
            const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
            db.setHostName(server.left(colon));
            db.setPort(server.mid(colon + 1).toInt());
            db.setDatabaseName(name);
            db.setUserName(qEnvironmentVariable("PGUSER"));
            db.setPassword(qEnvironmentVariable("PGPASSWORD"));
            db.open();
        }
        return db;
    }
    static void runOn(const QString& name, const QString& sql) {
        QSqlQuery q(connection(name));
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    void cleanUp() {
        if (QSqlDatabase::contains(QStringLiteral("notemp-") + database)) {
            QSqlDatabase::database(QStringLiteral("notemp-") + database, false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("notemp-") + database);
        }
        admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        for (const QString& role : {owner, desk})
            admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }
};

// Neither the desk's role nor the owner may make temporary objects: the start says so,
// naming the privilege and how to give it, and leaves every view as it was, also one
// that needs an upgrade. Once given, the start brings the database up to date.
TEST_F(WithoutTemporary, TheStartNamesThePrivilegeAndChangesNoView) {
    auto refused = [this](const QString& role) {
        SCOPED_TRACE(role.toStdString());
        const QStringList before = views();
        ASSERT_EQ(before.size(), int(schema::views().size()));
        rt::Transaction t;
        EXPECT_NE(start(t, role), 0);
        EXPECT_FALSE(t.isConnected());
        EXPECT_TRUE(t.SQLErrText.contains("the TEMPORARY privilege")) << t.SQLErrText.toStdString();
        EXPECT_TRUE(t.SQLErrText.contains(
            QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2").arg(database, role)))
            << t.SQLErrText.toStdString();
        EXPECT_TRUE(t.SQLErrText.contains("Nothing was changed.")) << t.SQLErrText.toStdString();
        EXPECT_EQ(views(), before) << "a view was dropped or replaced";
    };
    refused(desk);
    refused(owner);

    // The usage view as an earlier version made it.
    inDatabase(QStringLiteral("DROP VIEW supplies_used_vw"));
    inDatabase(QStringLiteral("CREATE VIEW supplies_used_vw AS SELECT u.item_no, u.batch_no FROM "
                              "inventory_used_tb u"));
    inDatabase(QStringLiteral("ALTER VIEW supplies_used_vw OWNER TO %1").arg(owner));
    refused(owner);

    inDatabase(
        QStringLiteral("GRANT TEMPORARY ON DATABASE %1 TO %2, %3").arg(database, owner, desk));
    rt::Transaction t;
    ASSERT_EQ(start(t, owner), 0) << t.SQLErrText.toStdString();
    EXPECT_EQ(t.dialect().columns(t.database(), QStringLiteral("supplies_used_vw")).size(), 10);
    t.disconnect();
    tableRights(); // on the view made anew
    const QStringList upgraded = views();
    ASSERT_EQ(start(t, desk), 0) << t.SQLErrText.toStdString();
    t.disconnect();
    EXPECT_EQ(views(), upgraded);
}

// Views this program made are recognised as today's without a temporary object; one
// changed by hand, which only a temporary look can compare, is never taken as different.
TEST_F(WithoutTemporary, TheProgramsViewsAreKnownWithoutATemporaryLook) {
    rt::Transaction t;
    t.DBMS = QStringLiteral("PostgreSQL");
    t.Database = database;
    t.ServerName = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
    t.UserID = desk;
    t.DBPass = password;
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText.toStdString();
    for (const schema::View& view : schema::views())
        EXPECT_EQ(t.dialect().viewState(t.database(), QLatin1String(view.name),
                                        QLatin1String(view.select)),
                  rt::SqlDialect::ViewState::Current)
            << view.name;

    inDatabase(QStringLiteral("CREATE OR REPLACE VIEW bookings_vw AS\n"
                              "SELECT arrival_date, departure_date, room_number, "
                              "reservation_number, guest_name, confirmed, room_rent, balance_due, "
                              "check_in_time, check_out_time FROM reservations_tb WHERE "
                              "reservation_number < 0"));
    const schema::View& bookings = schema::views().front();
    ASSERT_STREQ(bookings.name, "bookings_vw");
    QString why;
    EXPECT_EQ(t.dialect().viewState(t.database(), QStringLiteral("bookings_vw"),
                                    QLatin1String(bookings.select), &why),
              rt::SqlDialect::ViewState::Unknown);
    EXPECT_TRUE(why.contains("permission denied to create temporary tables")) << why.toStdString();
    t.disconnect();
}

} // namespace
