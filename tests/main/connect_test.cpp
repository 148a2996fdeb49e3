/*
 * These tests run f_connect() against a settings file and compare the global sqlca, and the
 * messages shown, with what the file held. The fixture turns off the connection at set-up, so the
 * settings a test writes are in place before the first connect. Some cases depend on the database
 * behind the run and skip themselves on the other kind.
 */
#include "main/f_connect.h"
#include "main/globals.h"
#include "tests/support/harness.h"

#include <QDir>

namespace {

class Connect : public LodvaneTest {
protected:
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
    // The one setting here that does not come back as written: RU goes in, yet sqlca.Lock holds TS
    // after the connect.
    setIni("Database", "Lock", "RU");
    setIni("Database", "DbParm", "parm");
    ASSERT_TRUE(f_connect());
    EXPECT_TRUE(sqlca.isConnected());
    // A bare file name lands in the data folder, not in the working directory.
    EXPECT_TRUE(QFile::exists(dataPath("Hotel.db")));
    EXPECT_EQ(sqlca.DBMS, "SQLite");
    EXPECT_EQ(sqlca.Database, "Hotel.db");
    EXPECT_EQ(sqlca.LogID, "front");
    EXPECT_EQ(sqlca.LogPass, "lp");
    EXPECT_EQ(sqlca.ServerName, "srv");
    EXPECT_EQ(sqlca.UserID, "dba");
    EXPECT_EQ(sqlca.DBPass, "dp");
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
    // A missing setting reads as one blank, so an isEmpty() test on these fields would not detect
    // it.
    EXPECT_EQ(sqlca.DBMS, " ");
    EXPECT_EQ(sqlca.Database, " ");
    EXPECT_EQ(sqlca.LogID, " ");
    EXPECT_EQ(sqlca.DbParm, " ");
    EXPECT_EQ(sqlca.Lock, "TS");
    EXPECT_TRUE(QFile::exists(dataPath("Lodvane.db")));
}

TEST_F(Connect, FailureShowsTheDatabaseText) {
    setIni("Database", "DataBase", dataPath("missing/folder/Lodvane.db"));
    messages.expect("Database Connect Error");
    EXPECT_FALSE(f_connect());
    EXPECT_FALSE(sqlca.isConnected());
    // Stops the test here on an empty list, since the lines below index its first entry.
    ASSERT_EQ(messages.shown().size(), 1u);
    // Checked on its own because two empty texts would pass the comparison that follows.
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    EXPECT_EQ(messages.shown()[0].text, sqlca.SQLErrText);
}

} // namespace

namespace {

// A shared server refuses a wrong password with its own words, never the password's.
TEST_F(Connect, AWrongServerPasswordGivesTheServersMessageWithoutThePassword) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "the embedded database has no password";
    // Only the password is replaced, by a text too odd to turn up in a server's message by chance.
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
