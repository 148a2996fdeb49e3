// A save that fails anywhere keeps nothing, says why, and leaves the operator's entry on
// the detail page for the next Save.
#include "tests/reservations/savetest.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A fixed day keeps the stays the same on every run: the test's entry runs from the 16th to the
// 18th.
const QDate kToday(2026, 12, 14);

// Makes every COMMIT after a new reservation fail: the database checks a row that a
// trigger adds only when the transaction ends. Lifted by adding the row it waits for.
void refuseCommitsOfNewReservations() {
    auto run = [](const QString& sql) {
        // A failed assertion leaves just this lambda. It marks the test as failed, but the
        // statements after it are still tried.
        ASSERT_EQ(sqlca.executeImmediate(sql), 0)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
    };
    run(QStringLiteral("CREATE TABLE commit_keys (k integer PRIMARY KEY)"));
    // Deferring is what moves the failure to the COMMIT. The trigger's row 1 has no match in
    // commit_keys, yet its INSERT passes; with an immediate check the reservation's own INSERT
    // would fail instead.
    run(QStringLiteral("CREATE TABLE commit_checks (k integer REFERENCES commit_keys (k) "
                       "DEFERRABLE INITIALLY DEFERRED)"));
    if (testdb::onPostgres()) {
        run(QStringLiteral("CREATE FUNCTION commit_check() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN INSERT INTO commit_checks VALUES (1); RETURN NEW; END $$"));
        run(QStringLiteral("CREATE TRIGGER commit_check AFTER INSERT ON reservations_tb FOR "
                           "EACH ROW EXECUTE FUNCTION commit_check()"));
        // Committed on its own, so that the rollback of the failed save doesn't take the tables
        // and the trigger with it.
        ASSERT_EQ(sqlca.commit(), 0);
    } else {
        run(QStringLiteral("CREATE TRIGGER commit_check AFTER INSERT ON reservations_tb BEGIN "
                           "INSERT INTO commit_checks VALUES (1); END"));
        ASSERT_EQ(sqlca.commit(), 0);
        // Checked only outside a transaction.
        ASSERT_TRUE(QSqlQuery(sqlca.database()).exec(QStringLiteral("PRAGMA foreign_keys = ON")));
    }
}

// The harness's refusals, for the case table.
struct Refusal : LodvaneTest {
    using LodvaneTest::dropRefusal;
    using LodvaneTest::refuseWrites;
};

void liftCommitRefusal() {
    // The trigger stays and adds its row 1 again on the next save, but that row now finds key 1
    // and the COMMIT passes.
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO commit_keys VALUES (1)")), 0);
    ASSERT_EQ(sqlca.commit(), 0);
}

struct FailureCase {
    const char* name;
    // Makes the save fail at one of its writes; `lift` undoes it.
    std::function<void()> refuse;
    std::function<void()> lift;
    // The title must match exactly, while text need only occur somewhere in the message.
    const char* title;
    const char* text;
};

class SaveFailure : public SaveTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void clickSave() {
        QWidget* save = bar().control(QStringLiteral("pb_update"));
        ASSERT_NE(save, nullptr);
        // A click on a hidden or disabled button would do nothing, and the test would then fail
        // later for a less obvious reason.
        ASSERT_TRUE(save->isVisible() && save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        flush();
    }
};

} // namespace

TEST_P(SaveFailure, KeepsNothingSaysWhyAndKeepsTheEntry) {
    const FailureCase& c = GetParam();
    newReservation(QStringLiteral("Smith, John"), 101, kToday.addDays(2), kToday.addDays(4));
    c.refuse();
    // Announced before the click because the message comes up while clickSave() runs.
    messages.expect(QString::fromLatin1(c.title));
    clickSave();
    // Stops the test unless there is exactly one message, since the lines below read the first.
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].title, QString::fromLatin1(c.title));
    // Databases word the same error differently: SQLite writes FOREIGN KEY in capitals, PostgreSQL
    // in small letters. A fragment compared without case fits both.
    EXPECT_TRUE(messages.shown()[0].text.contains(QString::fromLatin1(c.text), Qt::CaseInsensitive))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 0) << "nothing of the save is kept";
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_TRUE(w->ib_add);
    EXPECT_EQ(detail().getitemstring(1, ReservationsDetail::guest_name), "Smith, John");

    // The same entry saved again once the database takes it: stored once, whole.
    c.lift();
    // Drops the first save's message, so the check below sees only what the second save shows.
    messages.clear();
    clickSave();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 1);
    // One stored row doesn't prove a whole save, so columns are checked too: "Smith, John" must
    // have become "John Smith", the very column whose update the second case refuses.
    EXPECT_EQ(value(QStringLiteral("SELECT inverted_guest_name FROM reservations_tb")).toString(),
              "John Smith");
    EXPECT_EQ(value(QStringLiteral("SELECT company_taxname FROM reservations_tb")).toString(),
              "GST");
}

// The cases fail at different points: one when the transaction ends, the other at an UPDATE of a
// reservation row already inserted. The name becomes part of the test's name, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailure,
    ::testing::Values(
        FailureCase{"CommitRefused", refuseCommitsOfNewReservations, liftCommitRefusal,
                    "WARNING! - SQL ERROR on Reservations Table Update", "foreign key"},
        FailureCase{"InvertedNameRefused",
                    [] {
                        // Refuses updates of this one column, so the INSERT before it still
                        // succeeds and there is something to roll back.
                        ASSERT_EQ(Refusal::refuseWrites(QStringLiteral("no_inverted"),
                                                        QStringLiteral("UPDATE OF "
                                                                       "inverted_guest_name"),
                                                        QStringLiteral("reservations_tb")),
                                  0);
                        ASSERT_EQ(sqlca.commit(), 0);
                    },
                    [] {
                        ASSERT_EQ(Refusal::dropRefusal(QStringLiteral("no_inverted"),
                                                       QStringLiteral("reservations_tb")),
                                  0);
                        ASSERT_EQ(sqlca.commit(), 0);
                    },
                    "WARNING! - SQL ERROR on Reservations Table TaxName Update",
                    "refused by test"}),
    [](const auto& i) { return std::string(i.param.name); });
