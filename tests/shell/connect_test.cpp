/*
 * Tries f_connect against a settings file. The tests write keys of the Database section with
 * setIni, call f_connect, then read the global sqlca and the message boxes that the harness
 * recorded. A box that should appear is announced with messages.expect before the call.
 * testdb::onPostgres() decides which tests run, since some make sense only for the embedded
 * database and one only for a server. The SSL cases bring a server of their own, started once for
 * their suite and shared through a static pointer.
 */
#include "globals/globals.h"
#include "shell/f_connect.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

namespace {

class Connect : public LodvaneTest {
protected:
    // False leaves the connecting to the tests, which must write their settings before they call
    // f_connect.
    bool connectOnSetUp() const override { return false; }
};

TEST_F(Connect, ReadsTheDatabaseSectionAndFixesTheLockLevel) {
    setIni("Database", "DBMS", "SQLite");
    setIni("Database", "DataBase", "Hotel.db");
    setIni("Database", "LogID", "front");
    setIni("Database", "LogPass", "lp");
    setIni("Database", "ServerName", "srv");
    setIni("Database", "UserID", "dba");
    setIni("Database", "DBPass", "dp");
    setIni("Database", "Lock", "RU");
    setIni("Database", "DbParm", "parm");
    ASSERT_TRUE(f_connect());
    EXPECT_TRUE(sqlca.isConnected());
    EXPECT_TRUE(QFile::exists(dataPath("Hotel.db")));
    EXPECT_EQ(sqlca.DBMS, "SQLite");
    EXPECT_EQ(sqlca.Database, "Hotel.db");
    EXPECT_EQ(sqlca.LogID, "front");
    EXPECT_EQ(sqlca.LogPass, "lp");
    EXPECT_EQ(sqlca.ServerName, "srv");
    EXPECT_EQ(sqlca.UserID, "dba");
    EXPECT_EQ(sqlca.DBPass, "dp");
    // The settings say RU, yet sqlca ends with TS: the key in the file has no say in the lock
    // level. The next test sees the same TS with no key at all.
    EXPECT_EQ(sqlca.Lock, "TS");
    EXPECT_EQ(sqlca.DbParm, "parm");
    EXPECT_TRUE(messages.shown().empty());
    // It holds passwords: only its owner may read it.
    EXPECT_EQ(QFile::permissions(dataPath("Lodvane.ini")) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              0);
}

TEST_F(Connect, MissingSettingsAreSingleBlanks) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "the settings file names the test server";
    ASSERT_TRUE(f_connect()); // blanks choose the embedded database in the data folder
    // A missing key arrives as one blank, not as an empty string, so a check with isEmpty() alone
    // would take it for a value.
    EXPECT_EQ(sqlca.DBMS, " ");
    EXPECT_EQ(sqlca.Database, " ");
    EXPECT_EQ(sqlca.LogID, " ");
    EXPECT_EQ(sqlca.DbParm, " ");
    EXPECT_EQ(sqlca.Lock, "TS");
    EXPECT_TRUE(QFile::exists(dataPath("Lodvane.db")));
}

TEST_F(Connect, FailureShowsTheDatabaseText) {
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    setIni("Database", "DataBase", dataPath("missing/folder/Lodvane.db"));
    messages.expect("Database Connect Error");
    EXPECT_FALSE(f_connect());
    EXPECT_FALSE(sqlca.isConnected());
    ASSERT_EQ(messages.shown().size(), 1u);
    // Checked before the comparison below, because two empty texts would be equal as well.
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    EXPECT_EQ(messages.shown()[0].text, sqlca.SQLErrText);
}

} // namespace

namespace {

// A shared server refuses a wrong password with its own words, never the password's.
TEST_F(Connect, AWrongServerPasswordGivesTheServersMessageWithoutThePassword) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "the embedded database has no password";
    // Only the password is replaced; the other settings go on naming the test server. The value is
    // unusual enough that finding it in the message could not be chance.
    setIni("Database", "DBPass", "wrong-secret-7391");
    messages.expect("Database Connect Error");
    EXPECT_FALSE(f_connect());
    EXPECT_FALSE(sqlca.isConnected());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("password", Qt::CaseInsensitive))
        << messages.shown()[0].text.toStdString();
    EXPECT_FALSE(messages.shown()[0].text.contains("wrong-secret-7391"));
}

} // namespace

namespace {

// A PostgreSQL server of the suite's own, without SSL, started with Debian's pg_virtualenv
// in a temporary folder on a free port of 5460-5469, and dropped when the suite ends.
class ServerWithoutSsl {
public:
    ServerWithoutSsl() {
        // An empty result means the tool is not on the search path. The constructor then leaves
        // server empty and fills why, which the tests turn into a skip instead of a failure.
        const QString virtualenv = QStandardPaths::findExecutable(QStringLiteral("pg_virtualenv"));
        if (virtualenv.isEmpty()) {
            why = "pg_virtualenv (Debian's postgresql-common) is not installed";
            return;
        }
        // Test programs run side by side: each tries the ports from one of its own, and
        // the next one when another program took it first.
        const int first = int(QCoreApplication::applicationPid() % 10);
        for (int i = 0; i < 10 && server.isEmpty(); ++i) {
            // Process id 12347 gives first = 7, so the ports are tried in the order 5467, 5468,
            // 5469, 5460 and so on up to 5466.
            const int port = 5460 + (first + i) % 10;
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, quint16(port)))
                continue;
            // The probe only finds out whether the port is free and must let go of it before the
            // server can listen there. If another program takes it in between, start() leaves
            // server empty and the loop goes on.
            probe.close();
            start(virtualenv, port);
        }
        // A reason left by a failed start is kept, as it tells more than this one.
        if (server.isEmpty() && why.empty())
            why = "no free port in 5460-5469";
    }
    ~ServerWithoutSsl() {
        // The end of its input stops the `cat` that keeps the shell alive, so pg_virtualenv can
        // end by itself and clear up its server. Killing is the last resort after a minute.
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            process.kill();
    }
    ServerWithoutSsl(const ServerWithoutSsl&) = delete;
    ServerWithoutSsl& operator=(const ServerWithoutSsl&) = delete;

    // Starts pg_virtualenv on `port`; the server lives until its standard input closes.
    void start(const QString& virtualenv, int port) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPORT"), QString::number(port));
        process.setProcessEnvironment(env);
        // The shell prints one line with the connection data that pg_virtualenv put in its
        // environment, then `cat` blocks until the write channel is closed.
        process.start(virtualenv,
                      {"-t", "-o", "ssl=off", "sh", "-c",
                       "echo \"server $PGHOST:$PGPORT $PGUSER $PGPASSWORD\"; cat >/dev/null"});
        QByteArray out;
        // Output can come in pieces, so it is gathered in out and read only once a whole "server"
        // line is there. The loop also ends when the process exits or stays silent for a minute.
        while (process.waitForReadyRead(60000)) {
            out += process.readAllStandardOutput();
            const int at = out.indexOf("server ");
            if (at >= 0 && out.indexOf('\n', at) > at) {
                // For example "server localhost:5467 ann pw" gives four words; the second, host
                // and port together, later serves as ServerName.
                const QList<QByteArray> words =
                    out.mid(at, out.indexOf('\n', at) - at).trimmed().split(' ');
                if (words.size() == 4) {
                    server = QString::fromUtf8(words[1]);
                    user = QString::fromUtf8(words[2]);
                    password = QString::fromUtf8(words[3]);
                }
                return;
            }
        }
        // Whatever the process wrote on either channel goes into the reason. Waiting for its end
        // lets the same QProcess be started again on the next port.
        why = "pg_virtualenv did not start a server: " +
              (out + process.readAllStandardError()).toStdString();
        process.closeWriteChannel();
        process.waitForFinished(60000);
    }

    QProcess process;
    QString server, user, password;
    // Why there is no server, for the skip message; it counts only while server is empty.
    std::string why;
};

struct SslCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* mode;  // the [Database] SSLMode key
    const char* words; // in the refusal, or nullptr when the link is made
};

class SslLink : public Connect, public ::testing::WithParamInterface<SslCase> {
protected:
    // The PostgreSQL pass skips these cases: no server is started for it.
    static void SetUpTestSuite() { plain = testdb::onPostgres() ? nullptr : new ServerWithoutSsl; }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also suits the PostgreSQL pass.
        delete plain;
        plain = nullptr;
    }
    static ServerWithoutSsl* plain;
};

ServerWithoutSsl* SslLink::plain = nullptr;

TEST_P(SslLink, TheSettingsChooseHowTheServerLinkIsSecured) {
    const SslCase& c = GetParam();
    // Must come before any use of plain, which is null in that pass.
    if (testdb::onPostgres())
        GTEST_SKIP() << "the suite's own server serves both passes: the SQLite pass covers it";
    if (plain->server.isEmpty())
        GTEST_SKIP() << "no server without SSL: " << plain->why;
    setIni("Database", "DBMS", "PostgreSQL");
    setIni("Database", "DataBase", "postgres");
    setIni("Database", "ServerName", plain->server);
    setIni("Database", "UserID", plain->user);
    setIni("Database", "DBPass", plain->password);
    // An empty mode writes no key at all, so NotSet tries the default.
    if (*c.mode)
        setIni("Database", "SSLMode", c.mode);
    sqlca.onConnect = nullptr; // the link is what is tried here, not the hotel's tables
    if (c.words)
        messages.expect("Database Connect Error");
    // A case without words is one that must connect; the same field gives both the expected result
    // and the expected text.
    EXPECT_EQ(f_connect(), c.words == nullptr);
    EXPECT_EQ(sqlca.isConnected(), c.words == nullptr);
    if (c.words) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.contains(QString::fromLatin1(c.words)))
            << messages.shown()[0].text.toStdString();
        EXPECT_FALSE(messages.shown()[0].text.contains(plain->password));
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
}

// Verify-Full must get the server's refusal and not the "is not one of" text, which shows that
// capitals are accepted. The last case starts with a valid mode, yet the value is judged as a
// whole and refused.
INSTANTIATE_TEST_SUITE_P(
    Modes, SslLink,
    ::testing::Values(
        SslCase{"NotSet", "", nullptr}, SslCase{"Prefer", "prefer", nullptr},
        SslCase{"Require", "require", "server does not support SSL, but SSL was required"},
        SslCase{"VerifyFullInCapitals", "Verify-Full",
                "server does not support SSL, but SSL was required"},
        SslCase{"NotAMode", "disable sslcert=/tmp/x",
                "SSLMode disable sslcert=/tmp/x is not one of disable, allow, prefer, require, "
                "verify-ca, verify-full."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A start on a file that holds something else names the file and what is wrong with it,
// and leaves the file as it was.
TEST_F(Connect, AFileThatIsNotADatabaseIsNamedSo) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a server keeps its databases itself";
    const QString path = dataPath("Guests.db");
    QByteArray text;
    // Forty lines of 66 bytes make 2640 bytes, well past SQLite's 100-byte header, so the file
    // cannot pass for an empty database.
    for (int i = 0; i < 40; ++i)
        text += "Adams, Bo; Baker, Jo; Carter, Sam: to be called back before noon.\n";
    {
        // The inner block closes the file, so its text is written out before f_connect opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    setIni("Database", "DataBase", path);
    messages.expect("Database Connect Error");
    EXPECT_FALSE(f_connect());
    EXPECT_FALSE(sqlca.isConnected());
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString told = messages.shown()[0].text;
    EXPECT_TRUE(told.startsWith(
        QStringLiteral("The file %1 is not a database.").arg(QDir::toNativeSeparators(path))))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("brought up to date"))) << told.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the whole content, so even one changed byte in the user's file would show.
    EXPECT_EQ(file.readAll(), text);
}

} // namespace
