/*
 * Runs the purge window against a small hotel whose rows lie on both sides of one purge date, and
 * checks which rows go, which messages appear and what a refused or failed run leaves behind.
 * SetUp stores the rows first and then opens the window from the hub. A test ticks boxes, sets the
 * date and queues the expected message titles with their answers before it presses cb_purge,
 * because the messages come up during that press. Row counts taken as a snapshot before and after
 * show whether a run changed anything.
 */
#include "controls/table_purge.h"
#include "controls/w_table_purge.h"
#include "tests/controls/setuptest.h"
#include "tests/support/userinput.h"

#include <QApplication>

namespace {

// A hotel with a row in every table the purge touches, around a purge date of 6/30/2026:
// reservation 1 dated before it (room 101, agent Globe, discount WINTER), paid and
// charged after it; reservation 2 dated the day after (room 102, agent Atlas), with a
// payment and a charge dated before it; a payment and a charge of no reservation on
// each side of the date.
class PurgeTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // Reservation 9 is gone and its payments and charges are left, as an earlier
        // version could leave them.
        withoutReservationReferences();
        // The value before is the purge date itself and after is the very next day, so the tests
        // pin the boundary: a row dated 6/30 is purged and one dated 7/1 stays.
        const QDate before(2026, 6, 30), after(2026, 7, 1), early(2026, 1, 5);
        // The reservation date decides the purge, not the departure. This stay ends on 7/4, so it
        // is purged and also reported as departing after the purge date.
        run("INSERT INTO reservations_tb (reservation_number, reservation_date, departure_date, "
            "room_number, discount_code, agent_name) VALUES (1, ?, ?, 101, 'WINTER', 'Globe')",
            {before, QDate(2026, 7, 4)});
        run("INSERT INTO reservations_tb (reservation_number, reservation_date, departure_date, "
            "room_number, agent_name) VALUES (2, ?, ?, 102, 'Atlas')",
            {after, QDate(2026, 7, 9)});
        // Payment dates deliberately disagree with the dates of their reservations: 1 goes
        // although its payment is dated 7/1, and 2 stays although its payment is dated 1/5. Only
        // the rows of reservation 9, which has no parent, are judged by their own dates.
        const struct {
            int reservation, no;
            QDate date;
            const char* method;
        } payments[] = {{1, 1, after, "Visa"},
                        {2, 1, early, "Amex"},
                        {9, 1, early, "Cash"},
                        {9, 2, after, "Cash"}};
        for (const auto& p : payments)
            run("INSERT INTO payments_tb (reservation_number, payment_no, payment_date, "
                "payment_method) VALUES (?, ?, ?, ?)",
                {p.reservation, p.no, p.date, QString::fromLatin1(p.method)});
        const struct {
            int reservation, no;
            QDate date;
            const char* service;
        } charges[] = {{1, 1, after, "Bar"},
                       {2, 1, early, "Spa"},
                       {9, 1, early, "Bar"},
                       {9, 2, after, "Laundry"}};
        for (const auto& c : charges)
            run("INSERT INTO charges_tb (reservation_number, charge_no, charge_date, "
                "service_type) VALUES (?, ?, ?, ?)",
                {c.reservation, c.no, c.date, QString::fromLatin1(c.service)});
        run("INSERT INTO housekeeping_tb (room_number, departure_date) VALUES (101, ?)", {before});
        run("INSERT INTO housekeeping_tb (room_number, departure_date) VALUES (102, ?)", {after});
        // Diners is used by no payment, Visa only by reservation 1 and Amex only by reservation 2,
        // so each card shows a different outcome.
        insert("credit_card_tb", "credit_card_name", {"Visa", "Amex", "Diners"});
        rooms({101, 102, 103});
        parameters({"Rack", "Web"}, {"Single"}, {"High", "Low"});
        // Low is used only by the rate of room 103, which no reservation names. It can therefore
        // go only after that room's rate has gone, which makes the order of the purge steps
        // visible.
        for (qint64 room : {101, 102, 103})
            run("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, season_name) "
                "VALUES (?, 'Rack', 'Single', ?)",
                {room, room == 103 ? QStringLiteral("Low") : QStringLiteral("High")});
        insert("service_tb", "service_type", {"Bar", "Spa", "Laundry", "Sauna"});
        run("INSERT INTO company_tb (company_name, currency_sign, city) VALUES ('Lakeside', "
            "'E', 'Leeds')");
        insert("discount_tb", "discount_code", {"WINTER", "SUMMER"});
        insert("agents_tb", "name", {"Globe", "Atlas", "Nomad"});
        run("INSERT INTO month_income_tb (year, month) VALUES (2026, 1)");
        run("INSERT INTO year_income_tb (year, month) VALUES (2026, 0)");
        run("INSERT INTO checkout_tb (reservation_number) VALUES (1)");
        run("INSERT INTO user_tb (user_name, user_id, password, access_code) VALUES ('U', 'u', "
            "'h', 1)");
        run("INSERT INTO access_tb (window_name, access_code) VALUES ('Purge Test', 1)");
        run("INSERT INTO color_tb (window_name, color_code) VALUES ('w_setup', '255')");
        // Opened last and through the hub's own button, so the window starts over filled tables
        // and the hub is disabled as in normal use.
        press(hub, "pb_purge");
        w = rt::find<w_table_purge>("w_table_purge");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w
        // without checking it again.
        ASSERT_NE(w, nullptr);
    }
    // Only ticks: boxes set by an earlier call stay ticked, and a test that wants one off has to
    // clear it itself.
    void check(std::initializer_list<const char*> boxes) {
        for (const char* b : boxes)
            rt::setChecked(w->control(QString::fromLatin1(b)), true);
    }
    void checkAll() {
        for (const char* b : w_table_purge::kBoxes)
            rt::setChecked(w->control(QString::fromLatin1(b)), true);
    }
    // Puts the text in directly, without keystrokes, so a test can also supply an empty or
    // impossible date.
    void date(const QString& text) { rt::setText(w->control("em_date"), text); }
    // Every table's rows, as "table=n" in a fixed order.
    QStringList counts() {
        // One string per table, such as "rooms_tb=3", lets a single comparison cover the whole
        // database and makes a failure name the table that differs.
        QStringList out;
        for (const char* t :
             {"reservations_tb", "payments_tb", "charges_tb",      "housekeeping_tb",
              "credit_card_tb",  "rooms_tb",    "room_rate_tb",    "rate_type_tb",
              "occupancy_tb",    "season_tb",   "service_tb",      "company_tb",
              "discount_tb",     "agents_tb",   "month_income_tb", "year_income_tb",
              "checkout_tb",     "user_tb",     "access_tb",       "color_tb"})
            out << QStringLiteral("%1=%2").arg(QLatin1String(t)).arg(count(QString::fromLatin1(t)));
        return out;
    }
    // Searches from the newest message back. The question and the "No Tables" notice share the
    // title PURGE, so the start of the text picks out the report; without a report the result is a
    // null string.
    QString summary() const {
        for (auto it = messages.shown().rbegin(); it != messages.shown().rend(); ++it)
            if (it->title == "PURGE" && it->text.startsWith("Purge Operation"))
                return it->text;
        return {};
    }
    w_table_purge* w = nullptr;
};

TEST_F(PurgeTest, OpensOverTheDisabledHubWithNothingChecked) {
    EXPECT_EQ(w->windowTitle(), "Purge Data and Control Tables");
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_table_purge");
    for (const char* b : w_table_purge::kBoxes)
        EXPECT_FALSE(rt::isChecked(w->control(QString::fromLatin1(b)))) << b;
    EXPECT_EQ(rt::text(w->control("pb_check_all")), "Check All Tables");
    EXPECT_FALSE(w->control("sle_date")->isVisible());
    // The button works as a toggle: the first press ticks every box and changes its own caption,
    // the second clears them again.
    press(w, "pb_check_all");
    for (const char* b : w_table_purge::kBoxes)
        EXPECT_TRUE(rt::isChecked(w->control(QString::fromLatin1(b)))) << b;
    EXPECT_EQ(rt::text(w->control("pb_check_all")), "Uncheck All Tables");
    press(w, "pb_check_all");
    EXPECT_FALSE(rt::isChecked(w->control("cbx_agents")));
    rt::close(w);
    EXPECT_TRUE(hub->isEnabled());
}

TEST_F(PurgeTest, TheBackupNoticeNamesTheDatabaseInUse) {
    // The hotel's file has a name of its own, or the database is a server's.
    if (!testdb::onPostgres()) {
        // The open window was built while the earlier database was connected, so it is closed, the
        // connection is moved to the new file, and a fresh window is opened to compose its notice
        // again.
        rt::close(w);
        sqlca.disconnect();
        sqlca.Database = dataPath("Hotel.db");
        ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
        press(hub, "pb_purge");
        w = rt::find<w_table_purge>("w_table_purge");
        ASSERT_NE(w, nullptr);
    }
    // For a file the notice gives the bare name, Hotel.db, and not the full path held in
    // sqlca.Database. For a server it gives both the database and the server.
    const QString expected =
        testdb::onPostgres()
            ? QStringLiteral("The Database is %1 on server %2 and can be copied as a backup "
                             "before proceeding with the Purge.")
                  .arg(sqlca.Database, sqlca.ServerName)
            : QStringLiteral("The Database is a file called Hotel.db and can be copied to "
                             "another location as a backup before proceeding with the Purge.");
    EXPECT_EQ(rt::text(w->control("st_backup_notice")), expected);
}

// One way for a run to stop early: the boxes ticked, the date entered and the messages expected,
// in order. That list is also the complete set, since the test compares its length with the
// messages shown.
struct RefusalCase {
    const char* name;
    std::vector<const char*> boxes;
    const char* date;
    std::vector<std::pair<const char*, int>> boxesShown; // title, answer
};

// The fixture already brings a ::testing::Test base, so the parameters are mixed in through
// WithParamInterface; TestWithParam would add a second one.
class PurgeRefused : public PurgeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PurgeRefused, NothingIsDeleted) {
    const RefusalCase& c = GetParam();
    const QStringList before = counts();
    // check takes an initializer_list, which cannot be built from a vector, so the boxes are
    // passed one at a time.
    for (const char* b : c.boxes)
        check({b});
    date(QString::fromLatin1(c.date));
    for (const auto& [title, answer] : c.boxesShown)
        messages.expect(QString::fromLatin1(title), answer);
    press(w, "cb_purge");
    // Nothing pending means each expected message came up; the size check that follows rules out
    // extra ones.
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(int(messages.shown().size()), int(c.boxesShown.size()));
    EXPECT_EQ(counts(), before);
}

// WarningNo has an empty date and still shows only the warning, so the control table warning is
// asked before the date is checked. CountsNo gets no warning, because reservations alone involve
// no control table. Year1900 is the near side of the limit whose accepted side, 01/01/1901, has
// its own test below.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeRefused,
    ::testing::Values(
        RefusalCase{"NoBox", {}, "06/30/2026", {{"ERROR", 1}}},
        RefusalCase{"EmptyDate", {"cbx_reservations"}, "", {{"ERROR", 1}}},
        RefusalCase{"InvalidDate", {"cbx_reservations"}, "13/45/2026", {{"ERROR", 1}}},
        RefusalCase{"Year1900", {"cbx_reservations"}, "01/01/1900", {{"ERROR", 1}}},
        RefusalCase{"WarningNo", {"cbx_reservations", "cbx_agents"}, "", {{"PURGE WARNING", 2}}},
        RefusalCase{"CountsNo", {"cbx_reservations"}, "06/30/2026", {{"PURGE", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A date typed as digits alone fills the date's form, as in every date field, and is read.
TEST_F(PurgeTest, ADateTypedAsDigitsAloneIsRead) {
    const QStringList before = counts();
    // Keyboard focus in Qt belongs to the active window, so the window is activated before clicks
    // and keys are sent to it.
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(input::click(w->control("cbx_reservations")));
    EXPECT_TRUE(input::click(w->control("em_date")));
    EXPECT_TRUE(input::type("06302026"));
    EXPECT_EQ(rt::text(w->control("em_date")), "06/30/2026");
    // Reaching this question instead of an ERROR shows the date was read. Answer 2 declines, so
    // the tables must stay as they were.
    messages.expect("PURGE", 2);
    EXPECT_TRUE(input::click(w->control("cb_purge")));
    EXPECT_EQ(messages.log().size(), 1);
    EXPECT_TRUE(messages.log().value(0).startsWith("PURGE: The Purge will delete:"))
        << messages.log().join("|").toStdString();
    EXPECT_EQ(counts(), before);
}

TEST_F(PurgeTest, The1901DateIsAccepted) {
    check({"cbx_reservations"});
    date("01/01/1901");
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    // All rows date from 2026, so nothing is old enough to go. The report still names four tables,
    // because it lists the tables the run covered and not those that lost rows.
    EXPECT_EQ(summary(),
              "Purge Operation completed for these Tables:\n\n\tPayments Table\n\tCharges "
              "Table\n\tReservations Table\n\tHousekeeping Table");
    EXPECT_EQ(count("reservations_tb"), 2);
}

TEST_F(PurgeTest, AReservationGoesWithItsPaymentsAndChargesAndAKeptOneKeepsThem) {
    check({"cbx_reservations"});
    date("06/30/2026");
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    // Fatal on purpose, since the next lines index into the messages.
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join("|").toStdString();
    // The question counts exactly what goes, and the stay still running.
    EXPECT_EQ(messages.shown()[0].text,
              "The Purge will delete:\n\n\tPayments Table: 2 rows\n\tCharges Table: 2 rows"
              "\n\tReservations Table: 1 row\n\t\t(1 departing after the Purge Date)"
              "\n\tHousekeeping Table: 1 row\n\n\t\tDo you wish to proceed?");
    // Button 2 is the refusal, so pressing Enter by reflex does not purge.
    EXPECT_EQ(messages.shown()[0].defaultButton, 2);
    EXPECT_EQ(count("reservations_tb"), 1);
    EXPECT_EQ(count("reservations_tb", "reservation_number = 2"), 1);
    // Reservation 1's payment and charge dated after the purge date went with it; 2's
    // dated before it stayed; the orphans went by their own dates.
    EXPECT_EQ(count("payments_tb", "reservation_number = 1"), 0);
    // Deleting by the payment's own date would also remove two rows, 2/1 and 9/1, the same total
    // as the question shows. Only these counts per reservation tell the two rules apart.
    EXPECT_EQ(count("payments_tb", "reservation_number = 2"), 1);
    EXPECT_EQ(count("payments_tb", "reservation_number = 9"), 1);
    EXPECT_EQ(count("charges_tb", "reservation_number = 1"), 0);
    EXPECT_EQ(count("charges_tb", "reservation_number = 2"), 1);
    EXPECT_EQ(count("charges_tb", "reservation_number = 9 AND charge_no = 2"), 1);
    EXPECT_EQ(count("housekeeping_tb"), 1);
    // Counts cannot be negative, so a sum of 0 means all three tables are empty. They are cleared
    // with the reservations although the question does not list them.
    EXPECT_EQ(count("month_income_tb") + count("year_income_tb") + count("checkout_tb"), 0);
    EXPECT_EQ(count("rooms_tb"), 3) << "control tables unchecked";
}

// Reservation 2 is the one that stays, and it keeps Amex, Atlas and room 102 with its Rack,
// Single, High rate. Visa, Globe, WINTER and room 101 lost their last use with reservation 1.
// Charges 2/1 and 9/2 keep Spa and Laundry, so service_tb ends at 2 while discount_tb ends at 0.
TEST_F(PurgeTest, AllTenPurgeThirteenTablesInOrderAndReplaceTheCompany) {
    checkAll();
    date("06/30/2026");
    messages.expect("PURGE WARNING", 1);
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(summary(),
              "Purge Operation completed for these Tables:\n\n\tPayments Table\n\tCharges "
              "Table\n\tReservations Table\n\tHousekeeping Table\n\tCredit Card Table\n\tRooms "
              "and Rates Tables\n\tRate Name Table\n\tRate Occupancy Table\n\tRate Season "
              "Table\n\tService Fees Table\n\tCompany Details Table\n\tDiscount Type "
              "Table\n\tAgents Table");
    // Counts the lines of the report: four from the reservations box and one from each of the nine
    // others. Rooms and rates are two tables but share one line.
    EXPECT_EQ(w->ii_purged_count, 13);
    // What nothing names any more went in the same run.
    EXPECT_EQ(
        counts(),
        (QStringList{"reservations_tb=1", "payments_tb=2", "charges_tb=2",      "housekeeping_tb=1",
                     "credit_card_tb=1",  "rooms_tb=1",    "room_rate_tb=1",    "rate_type_tb=1",
                     "occupancy_tb=1",    "season_tb=1",   "service_tb=2",      "company_tb=1",
                     "discount_tb=0",     "agents_tb=1",   "month_income_tb=0", "year_income_tb=0",
                     "checkout_tb=0",     "user_tb=1",     "access_tb=11",      "color_tb=1"}));
    // The company row is replaced by defaults and not just removed, so company_tb still holds one
    // row. The globals must follow it, as they hold the name and currency in memory.
    EXPECT_EQ(value("SELECT company_name FROM company_tb").toString(), "Your Company Name");
    EXPECT_EQ(value("SELECT currency_sign FROM company_tb").toString(), "$");
    EXPECT_TRUE(value("SELECT city FROM company_tb").isNull());
    EXPECT_EQ(gs_company_name, "Your Company Name");
    EXPECT_EQ(gs_currency_sign, "$");
}

TEST_F(PurgeTest, TheCompanyStaysUnlessAllNineOthersAreChecked) {
    checkAll();
    // One box short is enough to keep the company. Both discount codes stay too, although WINTER
    // has no reservation left after this run.
    rt::setChecked(w->control("cbx_discount"), false);
    date("06/30/2026");
    messages.expect("PURGE WARNING", 1);
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    EXPECT_FALSE(summary().contains("Company Details Table"));
    EXPECT_EQ(value("SELECT company_name FROM company_tb").toString(), "Lakeside");
    EXPECT_EQ(count("discount_tb"), 2);
}

TEST_F(PurgeTest, ANullAmongTheNamesStillLetsTheUnusedGo) {
    // A payment without a method puts a NULL among the names in use. In SQL a NOT IN over a list
    // holding NULL is never true, so such a test would delete no card at all.
    run("INSERT INTO payments_tb (reservation_number, payment_no, payment_date) VALUES (2, 2, ?)",
        {QDate(2026, 8, 1)});
    check({"cbx_creditcards"});
    // No date is set here: with the reservations box clear the run goes straight from the warning
    // to the question.
    messages.expect("PURGE WARNING", 1);
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    EXPECT_EQ(count("credit_card_tb"), 2);
    EXPECT_EQ(count("credit_card_tb", "credit_card_name = 'Diners'"), 0);
}

struct FailureCase {
    const char* name;
    const char* table;
    const char* title;
};

class PurgeFailure : public PurgeTest, public ::testing::WithParamInterface<FailureCase> {};

// The refusal hits a single table while every box is ticked, so the deletes already made by other
// steps have to be undone with it.
TEST_P(PurgeFailure, AFailureLeavesEveryTableAsItWas) {
    const FailureCase& c = GetParam();
    const QStringList before = counts();
    checkAll();
    date("06/30/2026");
    ASSERT_EQ(refuseWrites("purge_refused", "DELETE", QString::fromLatin1(c.table)), 0);
    // Committed on its own, so that the rollback of the failed purge does not take the refusal
    // away as well.
    sqlca.commit();
    messages.expect("PURGE WARNING", 1);
    // The error arrives where the counts question would otherwise come. The deletes are thus tried
    // before that question is asked, and a No to it, as in CountsNo, has to undo them.
    messages.expect(QString::fromLatin1(c.title));
    messages.expect("PURGE");
    press(w, "cb_purge");
    EXPECT_EQ(messages.pending(), 0);
    const QStringList log = messages.log();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].contains("refused by test")) << log[1].toStdString();
    EXPECT_EQ(log[2], "PURGE: No Tables have been Purged");
    dropRefusal("purge_refused", QString::fromLatin1(c.table));
    sqlca.commit();
    EXPECT_EQ(counts(), before);
    // This is neither the default name nor the stored row's "Lakeside", so the failed run has not
    // touched the global.
    EXPECT_EQ(gs_company_name, "Lakeside Inn");
}

// The title names the step and not the table that refused: housekeeping_tb fails under
// Reservations and room_rate_tb under Rooms.
INSTANTIATE_TEST_SUITE_P(
    Tables, PurgeFailure,
    ::testing::Values(
        FailureCase{"Housekeeping", "housekeeping_tb",
                    "WARNING! - ERROR on Reservations Table Purge"},
        FailureCase{"RoomRates", "room_rate_tb", "WARNING! - ERROR on Rooms Table Purge"},
        FailureCase{"Agents", "agents_tb", "WARNING! - ERROR on Agents Table Purge"},
        FailureCase{"WorkTable", "checkout_tb", "WARNING! - ERROR on Work Tables Purge"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PurgeTest, ASecondRunListsOnlyItsOwnTables) {
    check({"cbx_reservations", "cbx_agents"});
    date("06/30/2026");
    messages.expect("PURGE WARNING", 1);
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    // Four lines from the reservations box and one for the agents.
    EXPECT_EQ(w->ii_purged_count, 5);
    rt::setChecked(w->control("cbx_reservations"), false);
    messages.clear();
    messages.expect("PURGE WARNING", 1);
    messages.expect("PURGE", 1);
    messages.expect("PURGE");
    press(w, "cb_purge");
    EXPECT_EQ(summary(), "Purge Operation completed for these Tables:\n\n\tAgents Table");
    EXPECT_EQ(w->ii_purged_count, 1);
    // The second run has one entry, in slot 0. Slot 1 was filled by the first run's five, so a
    // null there shows that the old list was cleared.
    EXPECT_TRUE(w->is_table_checked[1].isNull());
}

} // namespace
