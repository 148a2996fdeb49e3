// Terminals in processes of their own, each saving through the real windows against one
// database: two racing for a room, one killed in the middle of its work, one whose
// PostgreSQL server stops and starts again. The child terminals are this test program
// itself, run as Terminal.Child with the role in its environment.
//
// Rounds and kills (short forms by default, as CI runs them):
//   LODVANE_RACE_ROUNDS   rounds of the two-process race (20)
//   LODVANE_RANDOM_KILLS  kills at random moments after the kill at every write (0)
// The server-stop test controls the server with pg_ctlcluster: LODVANE_TEST_PGCLUSTER
// names it as "version/cluster". Without it no server is stopped: the test is skipped and
// says why.
#include "charges/d_charges_detail.h"
#include "charges/w_charges.h"
#include "functions/recalculation.h"
#include "payments/d_payments_detail.h"
#include "payments/w_payments.h"
#include "tests/reservations/savetest.h"
#include "tests/support/childlines.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

const QDate kToday(2026, 12, 14);
const char* const kRole = "LODVANE_TERMINAL";
const char* const kDatabase = "LODVANE_TERMINAL_DATABASE";
const char* const kDbParm = "LODVANE_TERMINAL_DBPARM";
const char* const kStopAt = "LODVANE_TERMINAL_STOP_AT";
const char* const kPauseAt = "LODVANE_TERMINAL_PAUSE_AT";
const QString kSaid = QStringLiteral("terminal: ");

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok ? n : fallback;
}

bool writes(const QString& sql) {
    return !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

// The hotel both terminals work in: two rooms, their rates, and a service to charge.
class Terminals : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        run(QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, "
                           "season_name, room_rate) VALUES (102, 'Standard', 'Double', "
                           "'Winter', 100)"));
        run(QStringLiteral("INSERT INTO service_tb (service_type, service_fee, tax_percentage) "
                           "VALUES ('Laundry', 20, 10)"));
    }
    void clickSave() {
        QWidget* save = bar().control(QStringLiteral("pb_update"));
        ASSERT_TRUE(save && save->isVisible() && save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        flush();
    }
    // A new reservation typed in, its room chosen, ready for Save.
    void prepare(const QString& guest, qint64 room, const QDate& arrival) {
        newReservation(guest, room, arrival, arrival.addDays(2));
    }
};

// One child terminal: started, spoken to line by line, and killed.
class ChildTerminal {
public:
    bool start(const QString& role, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = childOnThisDatabase(kDatabase, kDbParm);
        env.insert(QString::fromLatin1(kRole), role);
        // A killed child leaves its data folder: it goes with this one.
        env.insert(QStringLiteral("TMPDIR"), tmp_.path());
        for (const QString& k : extra.keys())
            env.insert(k, extra.value(k));
        const bool started = startChildTest(p_, QStringLiteral("Terminal.Child"), env);
        pid_ = p_.processId();
        return started;
    }
    // The next line the child says ("" when it ended or kept silent for `ms`).
    QString next(int ms = 60000) { return nextSaid(p_, kSaid, log_, ms); }
    void say(const QString& line) {
        p_.write((line + QLatin1Char('\n')).toUtf8());
        p_.waitForBytesWritten(5000);
    }
    // Waits for the end (a kill -9 from inside or a normal end); true when killed.
    bool killed(int ms = 120000) {
        if (!p_.waitForFinished(ms)) {
            p_.kill();
            p_.waitForFinished(5000);
            return false;
        }
        log_ << QString::fromUtf8(p_.readAll());
        return p_.exitStatus() == QProcess::CrashExit;
    }
    void kill() {
        p_.kill(); // SIGKILL
        p_.waitForFinished(10000);
    }
    QString log() const { return log_.join(QLatin1Char('\n')).right(3000); }
    ~ChildTerminal() {
        if (p_.state() != QProcess::NotRunning)
            kill();
        // And on the server, the schema of its own that a killed child could not drop.
        if (testdb::onPostgres() && pid_ > 0) {
            sqlca.rollback();
            sqlca.executeImmediate(QStringLiteral("DROP SCHEMA IF EXISTS t%1_1 CASCADE").arg(pid_));
            sqlca.commit();
        }
    }

private:
    QTemporaryDir tmp_;
    QProcess p_;
    qint64 pid_ = 0;
    QStringList log_;
};

void say(const QString& line) {
    std::cout << kSaid.toStdString() << line.toStdString() << std::endl;
}

QString hear() {
    std::string line;
    if (!std::getline(std::cin, line))
        return QString();
    return QString::fromStdString(line).trimmed();
}

// The stored state the invariants speak of, and what a recalculation makes of it.
class Invariants {
public:
    // Empty when every invariant holds; otherwise what broke.
    static QStringList broken() {
        QStringList broken;
        auto none = [&broken](const char* what, const QString& sql) {
            sqlca.rollback();
            qint64 n = -1;
            if (sqlca.selectInto(sql, {}, {&n}) != 0)
                broken << QStringLiteral("%1: %2").arg(QLatin1String(what), sqlca.SQLErrText);
            else if (n != 0)
                broken << QStringLiteral("%1: %2 rows").arg(QLatin1String(what)).arg(n);
        };
        if (!testdb::onPostgres()) {
            QString ok;
            sqlca.rollback();
            sqlca.selectInto(QStringLiteral("PRAGMA integrity_check"), {}, {&ok});
            if (ok != QLatin1String("ok"))
                broken << QStringLiteral("integrity_check: ") + ok + sqlca.SQLErrText;
        }
        none("payment without its reservation",
             QStringLiteral("SELECT count(*) FROM payments_tb p WHERE NOT EXISTS (SELECT 1 FROM "
                            "reservations_tb r WHERE r.reservation_number = "
                            "p.reservation_number)"));
        none("charge without its reservation",
             QStringLiteral("SELECT count(*) FROM charges_tb c WHERE NOT EXISTS (SELECT 1 FROM "
                            "reservations_tb r WHERE r.reservation_number = "
                            "c.reservation_number)"));
        none("PAID without a payment",
             QStringLiteral("SELECT count(*) FROM reservations_tb r WHERE r.status = 'PAID' AND "
                            "NOT EXISTS (SELECT 1 FROM payments_tb p WHERE "
                            "p.reservation_number = r.reservation_number)"));
        none("reservation without its inverted name",
             QStringLiteral("SELECT count(*) FROM reservations_tb WHERE inverted_guest_name IS "
                            "NULL OR inverted_guest_name = ''"));
        const QStringList before = totals();
        f_recalculate_table();
        for (qint64 r : reservations())
            f_recalculate_payments_table(r);
        const QStringList after = totals();
        for (int i = 0; i < std::max(before.size(), after.size()); ++i)
            if (before.value(i) != after.value(i))
                broken << QStringLiteral("stored %1, computed %2")
                              .arg(before.value(i), after.value(i));
        return broken;
    }

private:
    static std::vector<qint64> reservations() {
        std::vector<qint64> all;
        sqlca.rollback();
        sqlca.selectRows(QStringLiteral("SELECT reservation_number FROM reservations_tb"), {},
                         [&all](std::vector<rt::Value>& v) { all.push_back(v[0].toLong()); });
        sqlca.rollback();
        return all;
    }
    static QStringList totals() {
        QStringList rows;
        auto read = [&rows](const QString& sql) {
            sqlca.rollback();
            sqlca.selectRows(sql, {}, [&rows](std::vector<rt::Value>& v) {
                QStringList cells;
                for (const rt::Value& c : v)
                    cells << (c.isNull()     ? QStringLiteral("null")
                              : c.isNumber() ? c.toDecimal().toString(2)
                                             : c.toString());
                rows << cells.join(QLatin1Char(' '));
            });
            sqlca.rollback();
        };
        read(QStringLiteral("SELECT reservation_number, guest_payments, guest_charges, "
                            "charges_tax_amount, balance_due FROM reservations_tb ORDER BY 1"));
        read(QStringLiteral("SELECT reservation_number, payment_no, amount_owing, status FROM "
                            "payments_tb ORDER BY 1, 2"));
        return rows;
    }
};

} // namespace

// ---- the child terminal ------------------------------------------------------------

class Terminal : public Terminals {
protected:
    // On the parent's database, with the reservation window open on it.
    bool joinParent() {
        sqlca.disconnect();
        if (testdb::onPostgres())
            sqlca.DbParm = qEnvironmentVariable(kDbParm);
        else
            sqlca.Database = qEnvironmentVariable(kDatabase);
        if (sqlca.connect() != 0)
            return false;
        reopen();
        return w != nullptr;
    }
    // Races the parent: ready, then Save at "go", then says who won and what it saw.
    void race() {
        for (QString line = hear(); line.startsWith(QLatin1String("round ")); line = hear()) {
            const int round = line.mid(6).toInt();
            prepare(QStringLiteral("Child, Terminal"), 101, kToday.addDays(3 * round));
            messages.clear();
            say(QStringLiteral("ready"));
            if (hear() != QLatin1String("go"))
                return;
            clickSave();
            QStringList titles;
            for (const auto& m : messages.shown())
                titles << m.title;
            const bool won = w->selectedTabPage() == 1;
            say(QStringLiteral("%1 %2").arg(won ? QStringLiteral("won") : QStringLiteral("lost"),
                                            titles.join(QLatin1Char('|'))));
            if (!won)
                bar().pb_cancel_clicked();
        }
    }
    // One round of front-desk work: a reservation, a charge on it, a payment on it.
    void cycle(int k) {
        // The day after the last stay stored: no stay of an earlier cycle is in the way,
        // whichever of them were kept.
        QDate last;
        for (int i = 0; i < 2 && sqlca.selectInto(QStringLiteral("SELECT MAX(departure_date) "
                                                                 "FROM reservations_tb"),
                                                  {}, {&last}) != 0;
             ++i)
            sqlca.rollback();
        sqlca.rollback();
        const QDate arrival = last.isValid() ? last.addDays(1) : kToday;
        prepare(QStringLiteral("Guest%1, Cycle").arg(k), 101 + k % 2, arrival);
        clickSave();
        const qint64 number = w->il_reservation_number;
        saved_ = w->selectedTabPage() == 1 ? number : 0;
        if (!saved_)
            bar().pb_cancel_clicked();

        gb_reservation_call = false;
        withReservation<w_charges>("w_charges", number, [](w_charges* charges) {
            charges->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
            rt::DataWindow* detail = charges->dw_detail();
            detail->setrow(charges->il_detail_rownum);
            detail->setcolumn(ChargesDetail::service_type);
            detail->settext(QStringLiteral("Laundry"));
            detail->accepttext();
            charges->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
        });
        withReservation<w_payments>("w_payments", number, [](w_payments* payments) {
            auto saved = rt::WindowRegistry::setResponseHook([](rt::Window* dialog) {
                dialog->triggerevent(QStringLiteral("cb_payment"), rt::Event::Clicked);
            });
            payments->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
            rt::WindowRegistry::setResponseHook(std::move(saved));
            rt::DataWindow* detail = payments->dw_detail();
            if (detail->rowcount() > 0)
                detail->setitem(detail->rowcount(), PaymentsDetail::payment_amount,
                                rt::Decimal(50));
            payments->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
        });
        // Then the charge and the payment are deleted again, each with its totals.
        deleted_ = 0;
        withReservation<w_charges>("w_charges", number, [this](w_charges* charges) {
            deleted_ += deleteFirst(charges, charges->dw_detail());
        });
        withReservation<w_payments>("w_payments", number, [this](w_payments* payments) {
            deleted_ += deleteFirst(payments, payments->dw_detail());
        });
    }
    // Deletes the first row of a window's lower panel as its Delete button does: 1 when
    // a row went.
    static int deleteFirst(rt::Window* window, rt::DataWindow* detail) {
        const long before = detail->rowcount();
        if (before < 1)
            return 0;
        // As a click on the row puts the focus on the lower panel.
        gd_datawindow = detail;
        detail->setrow(1);
        window->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
        return detail->rowcount() < before ? 1 : 0;
    }
    // Opens the window, picks the reservation in its list as a click does, lets `work`
    // act, and closes it.
    template <class W>
    static void withReservation(const char* window, qint64 number,
                                const std::function<void(W*)>& work) {
        auto* win = dynamic_cast<W*>(rt::open(QString::fromLatin1(window)));
        if (!win)
            return;
        flush();
        rt::DataWindow* list = win->dw_list();
        const long row =
            list->find(QStringLiteral("reservation_number = %1").arg(number), 1, list->rowcount());
        if (row > 0) {
            win->dw_list_clicked(row);
            work(win);
        }
        rt::close(win);
        flush();
    }
    qint64 saved_ = 0;
    int deleted_ = 0;
};

TEST_F(Terminal, Child) {
    const QString role = qEnvironmentVariable(kRole);
    if (role.isEmpty())
        GTEST_SKIP() << "run by the terminal tests in a process of its own";
    messages.allow(QStringLiteral("NEW RESERVATION"), 2);
    messages.allow(QString());
    ASSERT_TRUE(joinParent()) << sqlca.SQLErrText.toStdString();
    if (role == QLatin1String("race")) {
        race();
        return;
    }
    // "cycle": counts the writes of one cycle, or works until killed, or pauses.
    const int stopAt = envNumber(kStopAt, 0);
    const int pauseAt = envNumber(kPauseAt, 0);
    qint64 first = 0;
    sqlca.selectInto(QStringLiteral("SELECT COALESCE(MAX(reservation_number), 0) FROM "
                                    "reservations_tb"),
                     {}, {&first});
    sqlca.rollback();
    int count = 0;
    sqlca.onStatement = [&count, stopAt, pauseAt](const QString& sql,
                                                  const std::vector<rt::Value>&) {
        if (!writes(sql))
            return;
        ++count;
        if (count == stopAt)
            ::kill(::getpid(), SIGKILL);
        if (count == pauseAt) {
            say(QStringLiteral("paused at ") + sql.simplified().left(100));
            hear();
        }
    };
    if (role == QLatin1String("count")) {
        cycle(int(first));
        say(QStringLiteral("writes %1 deleted %2").arg(count).arg(deleted_));
        return;
    }
    for (int k = int(first) + 1; k < int(first) + 1000; ++k) {
        const int before = count;
        cycle(k);
        // "next": once the cycle that paused is over, the operator's next action.
        if (before < pauseAt && pauseAt <= count)
            messages.clear();
        if (role == QLatin1String("next") && pauseAt <= before) {
            say(saved_ ? QStringLiteral("saved %1").arg(saved_)
                       : QStringLiteral("failed: ") +
                             messages.log().join(QLatin1Char('|')).simplified().right(400));
            return;
        }
    }
}

// ---- the tests ---------------------------------------------------------------------

namespace {

class TerminalRace : public Terminals {};

} // namespace

// Both terminals press Save on the same room and stay at once, round after round.
TEST_F(TerminalRace, ExactlyOneWinsEachRoundAndTheLoserIsToldWhy) {
    const int rounds = envNumber("LODVANE_RACE_ROUNDS", 20);
    ChildTerminal child;
    ASSERT_TRUE(child.start(QStringLiteral("race")));
    messages.allow(QStringLiteral("NEW RESERVATION"), 2);
    messages.allow(QStringLiteral("ROOM ERROR"));
    int childWins = 0;
    for (int round = 0; round < rounds; ++round) {
        const QDate arrival = kToday.addDays(3 * round);
        child.say(QStringLiteral("round %1").arg(round));
        prepare(QStringLiteral("Parent, Terminal"), 101, arrival);
        ASSERT_EQ(child.next(), "ready") << child.log().toStdString();
        messages.clear();
        child.say(QStringLiteral("go"));
        clickSave();
        const QString childSaw = child.next();
        QStringList parentSaw;
        for (const auto& m : messages.shown())
            parentSaw << m.title;
        const bool parentWon = w->selectedTabPage() == 1;
        const bool childWon = childSaw.startsWith(QLatin1String("won"));
        const std::string round_ = "round " + std::to_string(round) + ": parent saw " +
                                   parentSaw.join('|').toStdString() + ", child " +
                                   childSaw.toStdString();
        EXPECT_NE(parentWon, childWon) << round_ << "\n" << child.log().toStdString();
        if (parentWon) {
            EXPECT_EQ(childSaw, "lost ROOM ERROR") << round_;
        } else {
            EXPECT_EQ(parentSaw, QStringList{"ROOM ERROR"}) << round_;
        }
        // The winner's booking is the one stored; nothing is lost.
        EXPECT_EQ(value(QStringLiteral("SELECT guest_name FROM reservations_tb WHERE room_number "
                                       "= 101 AND arrival_date = ?"),
                        {arrival})
                      .toString(),
                  parentWon ? "Parent, Terminal" : "Child, Terminal")
            << round_;
        childWins += childWon ? 1 : 0;
        if (!parentWon)
            bar().pb_cancel_clicked();
    }
    child.say(QStringLiteral("end"));
    child.killed(30000);
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), rounds);
    std::cout << "child terminal won " << childWins << " of " << rounds << " rounds" << std::endl;
}

namespace {

class TerminalKill : public Terminals {
protected:
    // The writes of one cycle, counted by a child that does one.
    int writesOfOneCycle() {
        ChildTerminal child;
        EXPECT_TRUE(child.start(QStringLiteral("count")));
        const QStringList said = child.next().split(QLatin1Char(' '));
        child.killed(30000);
        EXPECT_EQ(said.size(), 4) << child.log().toStdString();
        EXPECT_EQ(said.value(0), "writes") << child.log().toStdString();
        // The cycle did its work: one reservation, whose charge and payment were stored
        // and then deleted.
        EXPECT_EQ(said.value(3), "2") << child.log().toStdString();
        EXPECT_EQ(count(QStringLiteral("reservations_tb")), 1) << child.log().toStdString();
        for (const char* table : {"charges_tb", "payments_tb"})
            EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table << "\n"
                                                            << child.log().toStdString();
        std::cout << "one cycle writes " << said.value(1).toStdString() << " statements"
                  << std::endl;
        return said.value(1).toInt();
    }
    void expectInvariants(const std::string& when) {
        const QStringList broken = Invariants::broken();
        EXPECT_TRUE(broken.isEmpty()) << when << ":\n" << broken.join('\n').toStdString();
    }
};

// pg_ctlcluster's version and name of the test server, when the test may stop it. Only
// a server named for it is stopped: other tests running beside it on a shared server
// would lose their connections.
QStringList controlledCluster(QString* why) {
    const QString named = qEnvironmentVariable("LODVANE_TEST_PGCLUSTER");
    if (named.count(QLatin1Char('/')) != 1) {
        *why = QStringLiteral("no server of its own to stop: LODVANE_TEST_PGCLUSTER names "
                              "the server of LODVANE_TEST_PGSERVER as pg_ctlcluster's "
                              "version/cluster (.ci/run does, after the other tests)");
        return {};
    }
    return named.split(QLatin1Char('/'));
}

bool pgctl(const QStringList& cluster, const QStringList& action) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("pg_ctlcluster"), QStringList{cluster[0], cluster[1]} + action);
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "pg_ctlcluster " << action.join(' ').toStdString() << ": "
                      << p.readAll().toStdString();
    return ok;
}

} // namespace

// A terminal killed before each write of one cycle of front-desk work, then at random
// moments: what is stored always holds together.
TEST_F(TerminalKill, EveryKillLeavesTheStoredWorkWhole) {
    const int writes = writesOfOneCycle();
    ASSERT_GT(writes, 3);
    expectInvariants("after one whole cycle");
    for (int at = 1; at <= writes; ++at) {
        ChildTerminal child;
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kRole), QStringLiteral("cycle"));
        env.insert(QString::fromLatin1(kStopAt), QString::number(at));
        ASSERT_TRUE(child.start(QStringLiteral("cycle"), env));
        EXPECT_TRUE(child.killed()) << "write " << at << "\n" << child.log().toStdString();
        expectInvariants("killed before write " + std::to_string(at) + " of " +
                         std::to_string(writes));
        if (HasFailure())
            return;
    }
    const int randomKills = envNumber("LODVANE_RANDOM_KILLS", 0);
    for (int i = 0; i < randomKills; ++i) {
        ChildTerminal child;
        ASSERT_TRUE(child.start(QStringLiteral("cycle")));
        QThread::msleep(500 + QRandomGenerator::global()->bounded(2500));
        child.kill();
        expectInvariants("killed at a random moment, kill " + std::to_string(i + 1));
        if (HasFailure())
            return;
    }
}

// The server stopped at once (as a crash stops it) while a terminal writes, then
// started: what is stored holds together, and the terminal's next Save works.
TEST_F(TerminalKill, AServerStoppedMidWorkComesBackAndTheNextSaveWorks) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "a server to stop";
    QString why;
    const QStringList cluster = controlledCluster(&why);
    if (cluster.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const int writes = writesOfOneCycle();
    ASSERT_GT(writes, 3);
    // LODVANE_SERVER_STOPS: "all" writes, or one write's number; two by default.
    std::vector<int> points;
    const QString stops = qEnvironmentVariable("LODVANE_SERVER_STOPS");
    if (stops == QLatin1String("all"))
        for (int at = 1; at <= writes; ++at)
            points.push_back(at);
    else if (stops.toInt() > 0)
        points = {stops.toInt()};
    else
        points = {writes / 3, 2 * writes / 3};
    for (int at : points) {
        ChildTerminal child;
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kPauseAt), QString::number(at));
        ASSERT_TRUE(child.start(QStringLiteral("next"), env));
        const QString paused = child.next();
        ASSERT_TRUE(paused.startsWith(QLatin1String("paused"))) << child.log().toStdString();
        ASSERT_TRUE(pgctl(
            cluster, {QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate")}));
        ASSERT_TRUE(pgctl(cluster, {QStringLiteral("start")}));
        child.say(QStringLiteral("continue"));
        const QString next = child.next(120000);
        EXPECT_TRUE(next.startsWith(QLatin1String("saved ")))
            << "stopped before write " << at << ", " << paused.toStdString() << "\n"
            << child.log().toStdString();
        child.killed(30000);
        // This terminal's own connection went with the server: its first statement says
        // so, the next connects again.
        sqlca.rollback();
        qint64 one = 0;
        if (sqlca.selectInto(QStringLiteral("SELECT 1"), {}, {&one}) != 0) {
            EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::Lost)
                << sqlca.SQLErrText.toStdString();
        }
        sqlca.rollback();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM reservations_tb WHERE "
                                       "reservation_number = ?"),
                        {next.mid(6).toLongLong()})
                      .toLong(),
                  1);
        expectInvariants("server stopped before write " + std::to_string(at));
        if (HasFailure())
            return;
    }
}
