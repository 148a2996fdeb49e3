/*
 * Runs the application's start and end inside the test process and checks what they leave behind
 * in the globals, in sqlca, in the lock file and in the stored registry values. The message boxes
 * come up while start() or haltClose() is running, so each test tells messages which boxes to
 * answer before it makes that call. A start passes through the lock, the connection and the
 * registration of the data source to the logon. The tests stop it at different points and check
 * that the later steps did not happen. The closing tests call haltClose() or click Exit, and the
 * outcome depends on the connection and on gb_windows_error.
 */
#include "display/f_set_resize_factor.h"
#include "runtime/profile.h"
#include "shell_fixture.h"

#include <QLockFile>
#include <QTest>

namespace {

class StartUp : public ShellTest {};

TEST_F(StartUp, NewDataFolderRegistersConnectsAndShowsTheLogon) {
    messages.expect("FIRST LOGON");
    start();
    EXPECT_FALSE(app->ended());
    EXPECT_FALSE(gb_windows_error);
    EXPECT_TRUE(sqlca.isConnected());
    EXPECT_EQ(sqlca.Lock, "TS");
    EXPECT_NE(logon(), nullptr);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(rt::RegistryGet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane", "UID"),
              "dba");
    EXPECT_GT(gi_pixel_screenwidth, 0);
    EXPECT_GT(gi_screenwidth, gi_pixel_screenwidth); // layout units are finer than pixels
    // The factor follows the width in pixels, not the larger gi_screenwidth in layout units.
    EXPECT_EQ(gd_resize_factor, f_resize_factor_for_width(gi_pixel_screenwidth));
    // Fatal on purpose: the next check indexes the first box, which must exist.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("\tLogOn ID\t- vxk\n\tPassword\t- kfw\n"));
}

TEST_F(StartUp, SecondCopyIsRefusedBeforeAnythingElse) {
    // The test itself plays the first copy by holding the lock before start() runs.
    QLockFile running(dataPath("Lodvane.lock"));
    ASSERT_TRUE(running.tryLock(0));
    messages.expect("LODVANE");
    start();
    EXPECT_EQ(messages.log(), QStringList{"LODVANE: Lodvane is already open.\nIt has not been "
                                          "restarted."});
    EXPECT_TRUE(app->ended());
    EXPECT_FALSE(sqlca.isConnected());
    // With no registry file written and no connection made, the refusal must have come before both
    // steps.
    EXPECT_FALSE(QFile::exists(dataPath("registry.ini")));
    EXPECT_EQ(logon(), nullptr);
}

TEST_F(StartUp, TheLockIsHeldForTheWholeRunAndFreedAtTheEnd) {
    messages.allow("FIRST LOGON");
    start();
    // QLockFile objects on one path compete even within a process, so this one can stand in for
    // another copy.
    QLockFile second(dataPath("Lodvane.lock"));
    EXPECT_FALSE(second.tryLock(0));
    // Destroying the application object is what frees the lock; the same `second` that was refused
    // above can then take it.
    app.reset();
    EXPECT_TRUE(second.tryLock(0));
}

TEST_F(StartUp, ALongRunKeepsItsLock) {
    messages.allow("FIRST LOGON");
    start();
    // Hours later, a second start still finds the copy running.
    QFile lockFile(dataPath("Lodvane.lock"));
    // ReadWrite leaves the content in place, whereas WriteOnly alone would truncate the file and
    // lose the owner's details that QLockFile keeps there.
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    // By default QLockFile takes a lock file more than 30 seconds old for a stale one and may
    // remove it. Setting the time back 21,600 seconds therefore fails any start that relies on
    // that default.
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600),
                                     QFileDevice::FileModificationTime));
    lockFile.close();
    lodvane second;
    // This copy is made here and not by the fixture, so it gets an empty end handler and its end
    // is read from ended().
    second.setEndHandler([] {});
    messages.expect("LODVANE");
    second.start();
    EXPECT_TRUE(second.ended());
    // Only the last entry counts, because the first copy's start may have logged its own box
    // before it.
    EXPECT_EQ(messages.log().last(),
              "LODVANE: Lodvane is already open.\nIt has not been restarted.");
}

TEST_F(StartUp, ConnectFailureShowsBothMessagesAndEndsWithoutDisconnect) {
    // The path runs through folders the test never creates, so the database cannot be opened
    // there.
    setIni("Database", "DataBase", dataPath("no/such/folder/Lodvane.db"));
    messages.expect("Database Connect Error");
    messages.expect("Cannot Connect to Database");
    QStringList registered; // the data source's password as each box comes
    // Setting a null answerer hands back the one in place, which the lambda below wraps: it notes
    // the registry value, then lets the script answer as usual.
    rt::MessageAnswerer script = rt::SetMessageAnswerer(nullptr);
    rt::SetMessageAnswerer([&registered, &script](const rt::MessageRequest& r) {
        registered << rt::RegistryGet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane", "PWD",
                                      "(none)");
        return script(r);
    });
    start();
    // The lambda refers to two locals, so it must be replaced before they go out of scope. This
    // stands ahead of the first ASSERT, which could leave the function early.
    rt::SetMessageAnswerer(std::move(script));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].title, "Database Connect Error");
    EXPECT_EQ(messages.shown()[1].title, "Cannot Connect to Database");
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    EXPECT_EQ(messages.shown()[1].text, messages.shown()[0].text);
    EXPECT_TRUE(gb_windows_error);
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(logon(), nullptr);
    // The data source is written only once the connection is made: the data folder is left
    // as the start found it, at every box.
    EXPECT_EQ(registered, QStringList({"(none)", "(none)"}));
    EXPECT_FALSE(QFile::exists(dataPath("registry.ini")));
}

TEST_F(StartUp, CloseHandlerDisconnects) {
    messages.allow("FIRST LOGON");
    start();
    ASSERT_TRUE(sqlca.isConnected());
    // gb_windows_error is still false here, so closing goes through the disconnect; SQLCode 0
    // below shows that it succeeded.
    app->haltClose();
    EXPECT_TRUE(app->ended());
    EXPECT_FALSE(sqlca.isConnected());
    EXPECT_EQ(sqlca.SQLCode, 0);
    EXPECT_EQ(logon(), nullptr);
}

TEST_F(StartUp, FailedDisconnectIsReportedAndTheApplicationStillEnds) {
    messages.allow("FIRST LOGON");
    start();
    // Work left open whose COMMIT, made by the disconnect, the database refuses: a row naming
    // a key that no row holds, checked only as the transaction ends.
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE disconnect_keys (k integer PRIMARY KEY)"), 0);
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE disconnect_checks (k integer REFERENCES "
                                     "disconnect_keys (k) DEFERRABLE INITIALLY DEFERRED)"),
              0);
    // The tables are committed on their own, so the row inserted next is the only work still open
    // when the disconnect commits.
    ASSERT_EQ(sqlca.commit(), 0);
    // The insert itself returns 0 although disconnect_keys is empty: the check on key 7 is
    // deferred to the commit.
    ASSERT_EQ(sqlca.execute("INSERT INTO disconnect_checks (k) VALUES (7)"), 0);
    messages.expect("Disconnect Error");
    app->haltClose();
    EXPECT_TRUE(app->ended());
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().title, "Disconnect Error");
    // The box repeats the error the disconnect left in sqlca, so nothing may overwrite SQLErrText
    // between the failure and the box.
    EXPECT_EQ(messages.shown().back().text, sqlca.SQLErrText);
    EXPECT_FALSE(sqlca.SQLErrText.trimmed().isEmpty());
}

// The server ended the session and a read found it gone: Exit, clicked, ends the program
// without a word, as there is nothing left to disconnect. (An SQLite desk loses its
// connection when the owner of the file it reads closes it to others: see
// reading_desk_writes_test.)
TEST_F(StartUp, ExitAfterTheServerEndedTheSessionSaysNothingUntrue) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "a server's session";
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    dropConnection();
    long rooms = 0;
    // The count is never used: the read is there to fail with -1, after which sqlca reports itself
    // unconnected and the click on Exit meets that state.
    EXPECT_EQ(sqlca.selectInto("SELECT count(*) FROM rooms_tb", {}, {&rooms}), -1);
    ASSERT_FALSE(sqlca.isConnected());
    QTest::mouseClick(frame()->control("pb_close"), Qt::LeftButton);
    EXPECT_TRUE(app->ended());
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
}

TEST_F(StartUp, RecordedFailureSkipsTheDisconnect) {
    messages.allow("FIRST LOGON");
    start();
    // Set by hand after a good start, so the flag alone decides: haltClose() ends the application
    // but leaves the connection open, unlike in CloseHandlerDisconnects.
    gb_windows_error = true;
    app->haltClose();
    EXPECT_TRUE(app->ended());
    EXPECT_TRUE(sqlca.isConnected());
}

TEST_F(StartUp, DataSourceRegistrationWritesAllFifteenValues) {
    setIni("ODBC", "PWD", "other");
    // A hand-edited data source is overwritten.
    rt::RegistrySet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane", "DatabaseName", "X");
    lodvane application;
    // Called directly, without start(), so the registration is tested apart from the lock and the
    // logon.
    application.wf_register_odbc();
    // Chopping the last character drops the closing separator, so a folder "/tmp/a/" becomes
    // "/tmp/a" and the names below can be added with one slash.
    const QString dir = QDir::toNativeSeparators(dataPath(QString()).chopped(1));
    const QString ds = "HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane";
    const QString inst = "HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI\\";
    const QString drv = inst + "Sybase SQL Anywhere 5.0";
    const QString tr = drv + " Translator";
    const struct {
        QString key, name, value;
    } expected[] = {
        {ds, "Autostop", "True"},
        {ds, "DatabaseFile", dir + "/Lodvane.db"},
        {ds, "DatabaseName", "Lodvane"},
        {ds, "Driver", dir + "/wod50t.dll"},
        {ds, "PWD", "other"},
        {ds, "Start", dir + "/rtdsk50.exe -d -c512"},
        {ds, "UID", "dba"},
        {"HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", "Lodvane",
         "Sybase SQL Anywhere 5.0"},
        {inst + "ODBC Drivers", "Sybase SQL Anywhere 5.0", "Installed"},
        {inst + "ODBC Translators", "Sybase SQL Anywhere 5.0", "Installed"},
        {drv, "Lodvane Driver", dir + "/wod50t.dll"},
        {drv, "Lodvane Setup", dir + "/wod50t.dll"},
        {tr, "Lodvane Driver", dir + "/wtr50t.dll"},
        {tr, "Lodvane Setup", dir + "/wtr50t.dll"},
        {tr, "Lodvane Translator", dir + "/wtr50t.dll"},
    };
    // The fallback "(missing)" matches no expected value, so an absent entry fails and shows as
    // absent in the output.
    for (const auto& e : expected)
        EXPECT_EQ(rt::RegistryGet(e.key, e.name, "(missing)"), e.value)
            << e.key.toStdString() << " " << e.name.toStdString();
    // The mask keeps only the read bits of group and others: mode 0600 gives 0 and passes, while
    // 0640 leaves the group bit and fails.
    for (const char* file : {"registry.ini", "Lodvane.ini"})
        EXPECT_EQ(QFile::permissions(dataPath(file)) &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  0)
            << file;
}

} // namespace
