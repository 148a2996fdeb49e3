// A hotel on a database that the earlier README made (owned by the hotel's role, whose
// name the shell and SQL take only quoted, on a server with the C locale), holding names
// stored two and three times among rate names, seasons, occupancies and agents, and a name
// of its own that a renamed price would otherwise take, is moved by the commands that the
// refusal and the README give, each run as written by the role it names: every row, price
// and reservation arrives, one spelling of each name stays, every key is made, and the
// agent statement counts each reservation once.
#include "globals/globals.h"
#include "globals/schema/schemadefinition.h"
#include "runtime/dw/datastore.h"
#include "tests/schema/serverconnection.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString kPassword = QStringLiteral("hotel-password");

// The hotel as an earlier version kept it, where "Émeraude" and "émeraude" were two names
// and "Été", "été" and "ÉTÉ" three: rate rows over several rooms that the spellings price
// alike, apart or alone, seasons "Été (2)" (priced and booked) and "été (3)" (listed
// alone) of the hotel's own, and reservations, charges and payments naming each spelling.
const char* const kEarlierHotel = R"(
INSERT INTO company_tb (company_name, city) VALUES ('Hôtel du Port', 'Sète');
INSERT INTO rooms_tb (room_number, location) VALUES (1, 'Mer'), (2, 'Mer'), (3, 'Parc'), (4, 'Parc');
INSERT INTO rate_type_tb VALUES ('Émeraude'), ('émeraude'), ('Standard');
INSERT INTO occupancy_tb VALUES ('Single'), ('Étudiant en chambre double à deux'),
  ('étudiant en chambre double à deux');
INSERT INTO season_tb VALUES ('Été'), ('été'), ('ÉTÉ'), ('Hiver'), ('Été (2)'), ('été (3)');
INSERT INTO agents_tb (name, city, commission_percentage) VALUES ('Voyages Été', 'Nice', 10);
INSERT INTO agents_tb (name, street, commission_percentage)
  VALUES ('voyages été', '2 quai Est', 12);
INSERT INTO agents_tb (name, phone, commission_percentage)
  VALUES ('VOYAGES ÉTÉ', '04 67 00 00 00', 15);
INSERT INTO service_tb VALUES ('Bar', 5, 10);
INSERT INTO credit_card_tb VALUES ('Visa');
INSERT INTO room_rate_tb SELECT r, 'Émeraude', 'Single', 'Hiver', 100 FROM generate_series(1, 4) r;
INSERT INTO room_rate_tb VALUES (1, 'émeraude', 'Single', 'Hiver', 100),
  (2, 'émeraude', 'Single', 'Hiver', 100), (3, 'émeraude', 'Single', 'Hiver', NULL),
  (4, 'émeraude', 'Single', 'Hiver', 120);
INSERT INTO room_rate_tb SELECT r, 'émeraude', 'Single', 'Été', 90 FROM generate_series(1, 4) r;
INSERT INTO room_rate_tb VALUES (1, 'Émeraude', 'Single', 'été', 90),
  (1, 'Émeraude', 'Étudiant en chambre double à deux', 'Hiver', NULL),
  (1, 'émeraude', 'Étudiant en chambre double à deux', 'Hiver', 70);
INSERT INTO room_rate_tb SELECT r, 'Standard', 'Single', 'Été', 60 FROM generate_series(1, 4) r;
INSERT INTO room_rate_tb SELECT r, 'Standard', 'Single', 'été', CASE r WHEN 2 THEN 65 ELSE 60 END
  FROM generate_series(1, 4) r;
INSERT INTO room_rate_tb SELECT r, 'Standard', 'Étudiant en chambre double à deux', 'Hiver', 50
  FROM generate_series(1, 4) r;
INSERT INTO room_rate_tb VALUES (1, 'Standard', 'Single', 'ÉTÉ', 60),
  (2, 'Standard', 'Single', 'ÉTÉ', 68), (2, 'Émeraude', 'Étudiant en chambre double à deux', 'ÉTÉ', 75),
  (2, 'Standard', 'Single', 'Été (2)', 70);
INSERT INTO room_rate_tb SELECT r, 'Standard', 'étudiant en chambre double à deux', 'Hiver',
  CASE r WHEN 4 THEN 55 ELSE 50 END FROM generate_series(3, 4) r;
INSERT INTO reservations_tb (reservation_number, reservation_date, room_number, guest_name,
  arrival_date, departure_date, room_rate, room_rent, rate_type, occupancy, season, agent_name,
  commission_rate, commission_amount, guest_charges, guest_payments, balance_due) VALUES
  (1, '2026-06-01', 1, 'Émond, Luc', '2026-07-07', '2026-07-10', 90, 270, 'émeraude', 'Single',
   'été', 'voyages été', 12, 32.40, 12.50, 282.50, 0),
  (2, '2026-06-02', 4, 'Ng, Ann', '2026-07-10', '2026-07-12', 120, 240, 'émeraude', 'Single',
   'Hiver', 'Voyages Été', 10, 24.00, 0, 50, 190),
  (3, '2026-06-03', 2, 'Roy, Ève', '2026-07-20', '2026-07-22', 65, 130, 'Standard',
   'étudiant en chambre double à deux', 'été', 'voyages été', 12, 15.60, 8, 0, 138),
  (4, '2026-06-04', 3, 'Lee, Bo', '2026-07-01', '2026-07-02', 100, 100, 'Émeraude',
   'Étudiant en chambre double à deux', 'Hiver', NULL, NULL, NULL, 0, 0, 100),
  (5, '2026-06-05', 4, 'Diaz, Ana', '2026-07-15', '2026-07-16', 90, 90, 'émeraude', 'Single',
   'ÉTÉ', 'VOYAGES ÉTÉ', 15, 13.50, 0, 0, 90),
  (6, '2026-06-06', 2, 'Moreau, Lise', '2026-07-24', '2026-07-25', 70, 70, 'Standard', 'Single',
   'Été (2)', NULL, NULL, NULL, 0, 0, 70);
INSERT INTO charges_tb (reservation_number, charge_no, service_type, charge_date, charge_amount)
  VALUES (1, 1, 'Bar', '2026-07-08', 12.50), (3, 1, 'Bar', '2026-07-21', 8);
INSERT INTO payments_tb (reservation_number, payment_no, payment_date, payment_method,
  payment_amount) VALUES (1, 1, '2026-07-10', 'Visa', 282.50), (2, 1, '2026-07-12', 'Visa', 50);
)";

// The lists and the rate rows once one spelling of each name is kept: prices the
// spellings set alike merged, those only another spelling set on the kept name, and
// those set apart kept under a name of their own that no name of the list holds in any
// capitals (the hotel's "Été (2)" and "été (3)" take "ÉTÉ (2)", "ÉTÉ (3)" and "été (3)"),
// the first spelling in the order of its characters' codes taking the first free number,
// and that fits the column.
const char* const kRatesAfter = "1|Émeraude|Single|Hiver|100.00\n"
                                "1|Émeraude|Single|Été|90.00\n"
                                "1|Émeraude|Étudiant en chambre double à deux|Hiver|70.00\n"
                                "1|Standard|Single|Été|60.00\n"
                                "1|Standard|Étudiant en chambre double à deux|Hiver|50.00\n"
                                "2|Émeraude|Single|Hiver|100.00\n"
                                "2|Émeraude|Single|Été|90.00\n"
                                "2|Émeraude|Étudiant en chambre double à deux|Été|75.00\n"
                                "2|Standard|Single|Été (2)|70.00\n"
                                "2|Standard|Single|ÉTÉ (4)|68.00\n"
                                "2|Standard|Single|été (5)|65.00\n"
                                "2|Standard|Single|Été|60.00\n"
                                "2|Standard|Étudiant en chambre double à deux|Hiver|50.00\n"
                                "3|Émeraude|Single|Hiver|100.00\n"
                                "3|Émeraude|Single|Été|90.00\n"
                                "3|Standard|Single|Été|60.00\n"
                                "3|Standard|Étudiant en chambre double à deux|Hiver|50.00\n"
                                "4|émeraude (2)|Single|Hiver|120.00\n"
                                "4|Émeraude|Single|Hiver|100.00\n"
                                "4|Émeraude|Single|Été|90.00\n"
                                "4|Standard|Single|Été|60.00\n"
                                "4|Standard|Étudiant en chambre double à deux|Hiver|50.00\n"
                                "4|Standard|étudiant en chambre double à de (2)|Hiver|55.00";

struct Expected {
    const char* sql;
    const char* rows;
};
const Expected kAfter[] = {
    {"SELECT room_number || '|' || rate_type || '|' || occupancy_type || '|' || season_name || "
     "'|' || room_rate FROM room_rate_tb",
     kRatesAfter},
    {"SELECT rate_type FROM rate_type_tb", "Standard\némeraude (2)\nÉmeraude"},
    {"SELECT season_name FROM season_tb", "Hiver\nÉté (2)\nété (3)\nÉTÉ (4)\nété (5)\nÉté"},
    {"SELECT occupancy_type FROM occupancy_tb",
     "Single\nÉtudiant en chambre double à deux\nétudiant en chambre double à de (2)"},
    // One agency, with the address and commission of every spelling where the kept one
    // had none.
    {"SELECT concat_ws('|', name, street, city, phone, commission_percentage) FROM agents_tb",
     "Voyages Été|2 quai Est|Nice|04 67 00 00 00|10.00"},
    {"SELECT concat_ws('|', reservation_number, rate_type, occupancy, season, agent_name) "
     "FROM reservations_tb",
     "1|Émeraude|Single|Été|Voyages Été\n"
     "2|Émeraude|Single|Hiver|Voyages Été\n"
     "3|Standard|Étudiant en chambre double à deux|Été|Voyages Été\n"
     "4|Émeraude|Étudiant en chambre double à deux|Hiver\n"
     "5|Émeraude|Single|Été|Voyages Été\n"
     "6|Standard|Single|Été (2)"},
};

// The indented blocks of the README's section on the move, each a script, in order; and
// the section's text with its white space made single.
QStringList readmeBlocks(QString* prose) {
    QFile file(QDir::cleanPath(QStringLiteral(LODVANE_TEST_DATA "/../../../README.md")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QString head = QStringLiteral("### Moving a database made without a UTF-8 locale\n");
    const qsizetype from = text.indexOf(head);
    if (from < 0)
        return {};
    const qsizetype to = text.indexOf(QStringLiteral("\n#"), from + head.size());
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    *prose = section.simplified();
    QStringList blocks;
    bool inBlock = false;
    for (const QString& line : section.split(QLatin1Char('\n'))) {
        const bool code = line.startsWith(QStringLiteral("    "));
        if (code && !inBlock)
            blocks << QString();
        if (code)
            blocks.last() += line.mid(4) + QLatin1Char('\n');
        inBlock = code;
    }
    return blocks;
}

// `name` as SQL takes it as one identifier.
QString sqlName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// `name` as the shell takes it as one word: between single quotes, each ' written '\''.
QString shellName(const QString& name) {
    return QLatin1Char('\'') + QString(name).replace(QLatin1String("'"), QLatin1String("'\\''")) +
           QLatin1Char('\'');
}

class MoveAsWritten : public LodvaneTest {
protected:
    void SetUp() override {
        if (!testdb::onPostgres())
            GTEST_SKIP() << "a move between two databases of a PostgreSQL server";
        LodvaneTest::SetUp();
        for (const char* tool : {"pg_dump", "psql", "createdb"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        sqlca.disconnect();
        // The hotel's role and database: a name with capitals, spaces, an accent and both
        // quotes, which a shell and SQL take only quoted.
        hotel_ =
            QStringLiteral("Gästehaus \"Port\" d'Été %1").arg(QCoreApplication::applicationPid());
        dropAll();
        ASSERT_EQ(ServerConnection(QStringLiteral("postgres"))
                      .run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                               .arg(sqlName(hotel_), kPassword)),
                  QString());
    }
    void TearDown() override {
        if (!hotel_.isEmpty()) {
            if (sqlca.isConnected())
                sqlca.disconnect();
            dropAll();
        }
        LodvaneTest::TearDown();
    }
    void dropAll() const {
        const ServerConnection root(QStringLiteral("postgres"));
        for (const char* suffix : {"", "_c", "_box", "_made"})
            root.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                         .arg(sqlName(hotel_ + QLatin1String(suffix))));
        root.run(QStringLiteral("DROP ROLE IF EXISTS %1").arg(sqlName(hotel_)));
    }

    // `script` in bash as written, each command as the role it names: `sudo -u postgres`
    // as the test server's own role, any other with the hotel role's password alone, so
    // that one naming no role connects as none. The first command that fails ends it.
    QString run(const QString& script, int* exitCode) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"PGUSER", "PGPASSWORD", "PGDATABASE", "PGOPTIONS", "PGSERVICE"})
            env.remove(QLatin1String(name));
        const QString server = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
        env.insert(QStringLiteral("PGHOST"), server.section(QLatin1Char(':'), 0, 0));
        env.insert(QStringLiteral("PGPORT"), server.section(QLatin1Char(':'), 1));
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/dev/null"));
        env.insert(QStringLiteral("PGPASSWORD"), kPassword);
        env.insert(QStringLiteral("TEST_SERVER_USER"), ServerConnection::user());
        env.insert(QStringLiteral("TEST_SERVER_PASSWORD"), qEnvironmentVariable("PGPASSWORD"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("set -e -o pipefail\n"
                                "sudo() {\n"
                                "  [ \"$1\" = -u ] && [ \"$2\" = postgres ] || return 1\n"
                                "  shift 2\n"
                                "  PGUSER=\"$TEST_SERVER_USER\" "
                                "PGPASSWORD=\"$TEST_SERVER_PASSWORD\" \"$@\"\n"
                                "}\n") +
                     script});
        p.waitForFinished(120000);
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAll());
    }
    // Runs `script`, which must succeed, and whose only errors are the keys that names
    // stored twice keep from being made.
    void runAll(const QString& script) const {
        int exitCode = -1;
        const QString out = run(script, &exitCode);
        EXPECT_EQ(exitCode, 0) << script.toStdString() << "\n" << out.toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("ERROR:"))) {
                EXPECT_TRUE(line.contains(QStringLiteral("could not create unique index")))
                    << script.toStdString() << "\n"
                    << out.toStdString();
            }
        }
    }
    // A start of Lodvane on `database` as the hotel's role: 0, or -1 with its refusal in
    // sqlca's message.
    long start(const QString& database) {
        if (sqlca.isConnected())
            sqlca.disconnect();
        sqlca.Database = database;
        sqlca.UserID = hotel_;
        sqlca.DBPass = kPassword;
        sqlca.DbParm = QString();
        const long rc = sqlca.connect();
        if (rc != 0 && sqlca.isConnected())
            sqlca.disconnect();
        return rc;
    }
    // The rows of each table as text, in order: `names` false leaves out the columns that
    // name a rate, occupancy, season or agent, which the move may respell.
    QStringList contents(const QString& database, bool names) const {
        static const QStringList named = {"rate_type", "occupancy", "season", "agent_name"};
        static const QStringList lists = {"room_rate_tb", "rate_type_tb", "occupancy_tb",
                                          "season_tb", "agents_tb"};
        const ServerConnection db(database, {}, hotel_, kPassword);
        QStringList out;
        for (const schema::Table& table : schema::tables()) {
            const QString name = QLatin1String(table.name);
            if (!names && lists.contains(name))
                continue;
            QStringList columns;
            for (const schema::Column& c : table.columns)
                if (names || name != QLatin1String("reservations_tb") ||
                    !named.contains(QLatin1String(c.name)))
                    columns << QLatin1String(c.name);
            out << name + QLatin1Char(' ') +
                       db.value(QStringLiteral("SELECT string_agg(ROW(%1)::text, E'\\n' ORDER BY "
                                               "ROW(%1)::text) FROM %2")
                                    .arg(columns.join(QStringLiteral(", ")), name));
        }
        return out;
    }
    // Lodvane's tables on `database` that the hotel's role does not own, or that are not
    // there.
    QStringList notOwned(const QString& database) const {
        const ServerConnection db(database, {}, hotel_, kPassword);
        QStringList out;
        for (const schema::Table& table : schema::tables())
            if (db.value(QStringLiteral("SELECT tableowner = current_user FROM pg_tables WHERE "
                                        "schemaname = 'public' AND tablename = '%1'")
                             .arg(QLatin1String(table.name))) != QStringLiteral("true"))
                out << QLatin1String(table.name);
        return out;
    }

    // The earlier README's database, on a server with the C locale, owned by the hotel's
    // role, with Lodvane's tables as Lodvane made them for that role, and the earlier
    // hotel's rows.
    void makeEarlierHotel() {
        const ServerConnection root(QStringLiteral("postgres"));
        const QString made = hotel_ + QStringLiteral("_made");
        ASSERT_EQ(root.run(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 "
                                          "ENCODING 'UTF8' LOCALE 'C.UTF-8'")
                               .arg(sqlName(made), sqlName(hotel_))),
                  QString());
        ASSERT_EQ(start(made), 0) << sqlca.SQLErrText.toStdString();
        sqlca.disconnect();
        ASSERT_EQ(root.run(QStringLiteral("CREATE DATABASE %1 OWNER %1 TEMPLATE template0 ENCODING "
                                          "'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'")
                               .arg(sqlName(hotel_))),
                  QString());
        int exitCode = -1;
        const QString role = shellName(hotel_);
        const QString copied =
            run(QStringLiteral("pg_dump --schema-only -U %1 -d %2 | psql -q -v ON_ERROR_STOP=1 "
                               "-U %1 -d %1")
                    .arg(role, shellName(made)),
                &exitCode);
        ASSERT_EQ(exitCode, 0) << copied.toStdString();
        {
            const ServerConnection earlier(hotel_, {}, hotel_, kPassword);
            // A statement at a time: the server's words for each.
            for (const QString& sql :
                 QString::fromUtf8(kEarlierHotel).split(QStringLiteral(";\n"))) {
                if (!sql.trimmed().isEmpty()) {
                    ASSERT_EQ(earlier.run(sql), QString()) << sql.toStdString();
                }
            }
        }
        before_ = contents(hotel_, true);
        kept_ = contents(hotel_, false);
    }

    QString hotel_;
    // Every table's rows on the earlier database, and those less the names the move may
    // respell.
    QStringList before_, kept_;
};

// The refusal's commands, NEW named, each as the role it names: the copy arrives whole,
// owned by the hotel's role, and its first start names the names stored twice.
TEST_F(MoveAsWritten, TheRefusalsCommandsCopyTheWholeHotelAsItsRole) {
    ASSERT_NO_FATAL_FAILURE(makeEarlierHotel());
    ASSERT_NE(start(hotel_), 0);
    const QString refusal = sqlca.SQLErrText;
    QStringList boxCommands;
    for (const QString& line : refusal.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("    ")))
            boxCommands << line.mid(4).replace(QRegularExpression(QStringLiteral("\\bNEW\\b")),
                                               shellName(hotel_ + QStringLiteral("_box")));
    ASSERT_EQ(boxCommands.size(), 2) << refusal.toStdString();
    EXPECT_TRUE(boxCommands[0].startsWith(QStringLiteral("sudo -u postgres ")))
        << refusal.toStdString();
    runAll(boxCommands.join(QLatin1Char('\n')));
    EXPECT_EQ(notOwned(hotel_ + QStringLiteral("_box")), QStringList());
    EXPECT_EQ(contents(hotel_ + QStringLiteral("_box"), true), before_);

    ASSERT_NE(start(hotel_ + QStringLiteral("_box")), 0);
    EXPECT_TRUE(
        sqlca.SQLErrText.contains(QStringLiteral("Rate Types:\n    Émeraude\n    émeraude")))
        << sqlca.SQLErrText.toStdString();
}

// The README's commands, with the test server's address and the hotel's role and database
// written between their quotes as the README says, each as the role it names: one
// spelling of each name kept, every price and reservation whole, every key made.
TEST_F(MoveAsWritten, TheReadmesCommandsKeepOneSpellingAndEveryPriceAndReservation) {
    ASSERT_NO_FATAL_FAILURE(makeEarlierHotel());
    QString prose;
    QStringList blocks = readmeBlocks(&prose);
    ASSERT_EQ(blocks.size(), 4) << "the move, a name kept, an agent kept, the keys";
    const QString host =
        qEnvironmentVariable("LODVANE_TEST_PGSERVER").section(QLatin1Char(':'), 0, 0);
    // The README's own names between its single quotes give way to the hotel's, written
    // there as the README says.
    for (QString& block : blocks) {
        block.replace(QStringLiteral("192.168.1.10"), host)
            .replace(QStringLiteral("'lodvane_c'"), shellName(hotel_ + QStringLiteral("_c")))
            .replace(QStringLiteral("'lodvane'"), shellName(hotel_));
        EXPECT_FALSE(block.contains(QStringLiteral("lodvane"))) << block.toStdString();
    }
    runAll(blocks[0]);
    EXPECT_EQ(notOwned(hotel_), QStringList());
    EXPECT_EQ(contents(hotel_, true), before_);

    // The start names the names stored more than once and the keys' statements.
    ASSERT_NE(start(hotel_), 0);
    const QString text = sqlca.SQLErrText;
    for (const char* twice :
         {"Rate Types:\n    Émeraude\n    émeraude", "Season Names:\n    ÉTÉ\n    Été\n    été",

          "Occupancy Types:\n    Étudiant en chambre double à deux\n    étudiant en chambre "
          "double à deux",
          "Agents:\n    VOYAGES ÉTÉ\n    Voyages Été\n    voyages été"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(twice))) << twice << "\n" << text.toStdString();
    const qsizetype then = text.indexOf(QStringLiteral("Then make the keys with\n    "));
    ASSERT_GE(then, 0) << text.toStdString();
    const QString statements =
        text.mid(then + 28).replace(QLatin1String("\n    "), QLatin1String(" "));

    // One spelling of each kept, a run each: the rate name as written, the season and the
    // occupancy with the options the README gives for them, then the agent and the keys.
    const QRegularExpression options(QStringLiteral("-v list=\\w+ -v name=\\w+ -v booked=\\w+"));
    const QRegularExpression keep(QStringLiteral("-v keep='[^']*'"));
    QStringList others;
    for (auto m = options.globalMatch(prose); m.hasNext();)
        others << m.next().captured(0);
    ASSERT_EQ(others.size(), 3) << prose.toStdString();
    ASSERT_TRUE(blocks[1].contains(others[0])) << blocks[1].toStdString();
    auto keeping = [&](int kind, const char* name) {
        return QString(blocks[1])
            .replace(others[0], others[kind])
            .replace(keep, QStringLiteral("-v keep='%1'").arg(QString::fromUtf8(name)));
    };
    const QStringList scripts = {
        blocks[1], keeping(1, "Été"), keeping(2, "Étudiant en chambre double à deux"),
        QString(blocks[2]).replace(keep, QStringLiteral("-v keep='Voyages Été'")),
        QString(blocks[3]).replace(QRegularExpression(QStringLiteral("-c \"[^\"]*\"")),
                                   QStringLiteral("-c \"%1\"").arg(statements))};
    for (const QString& script : scripts) {
        int exitCode = -1;
        const QString out = run(script, &exitCode);
        ASSERT_EQ(exitCode, 0) << script.toStdString() << "\n" << out.toStdString();
    }
    // Run again, a script finds no other spelling and changes nothing; a spelling that is
    // not stored stops it, changing nothing.
    for (const char* name : {"Été", "été", "Printemps"}) {
        int exitCode = -1;
        const QString out = run(keeping(1, name), &exitCode);
        if (qstrcmp(name, "Été") == 0) {
            EXPECT_EQ(exitCode, 0) << out.toStdString();
        } else {
            EXPECT_NE(exitCode, 0) << name;
            EXPECT_TRUE(out.contains(QStringLiteral("No name in season_tb is spelled \"%1\"")
                                         .arg(QString::fromUtf8(name))))
                << out.toStdString();
        }
    }

    // Lodvane starts with every key, every row kept, one spelling of each name.
    ASSERT_EQ(start(hotel_), 0) << sqlca.SQLErrText.toStdString();
    QStringList tables;
    for (const schema::Table& table : schema::tables())
        tables << QLatin1String(table.name);
    EXPECT_EQ(sqlca.dialect().withoutPrimaryKey(sqlca.database(), tables), QStringList());
    EXPECT_EQ(contents(hotel_, false), kept_);
    for (const Expected& e : kAfter) {
        QStringList rows;
        ASSERT_EQ(sqlca.selectRows(QString::fromUtf8(e.sql), {},
                                   [&rows](std::vector<rt::Value>& v) { rows << v[0].toString(); }),
                  0)
            << e.sql;
        QStringList expected = QString::fromUtf8(e.rows).split(QLatin1Char('\n'));
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << e.sql;
    }
    EXPECT_NE(sqlca.execute("INSERT INTO agents_tb (name) VALUES ('voyages été')"), 0);
    sqlca.rollback();

    // The agency's statement for July lists each of its reservations once.
    rt::DataStore statement(QStringLiteral("d_agent_commissions"));
    statement.settransobject(sqlca);
    ASSERT_GE(statement.retrieve(QStringLiteral("Voyages Été"), 2026, 7), 0);
    QStringList numbers;
    for (long r = 1; r <= statement.rowcount(); ++r)
        numbers << QString::number(statement.getitemnumber(r, "reservation_number").toLongLong());
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "5"}));
}

} // namespace
