/*
 * Starts the program, logs on through its window and reads the outcome from the globals, the
 * message log, the settings file and whether frame() exists. Users and settings go in before
 * start(), because the start decides on the first-logon notice and fills in the remembered ID. An
 * expected message is announced with messages.expect before the step that raises it. A successful
 * logon leaves a frame and no logon window; a refused one leaves no frame.
 */
#include "runtime/profile.h"
#include "security/f_password.h"
#include "security/f_security_check.h"
#include "shell_fixture.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace {

class Logon : public ShellTest {
protected:
    // A user added before the program starts, so that no first-logon notice comes.
    void addUser(const QString& name, const QString& id, const QString& password, int code) {
        // Rows go in ahead of start(), so the connection may not be open yet; a second call in the
        // same test reuses the first one's.
        if (!sqlca.isConnected())
            connectDatabase();
        // The password is stored as its hash, so a test compares it through f_check_password and
        // not as text.
        ASSERT_EQ(sqlca.execute("INSERT INTO user_tb (user_name, user_id, password, access_code) "
                                "VALUES (?, ?, ?, ?)",
                                {name, id, f_hash_password(password), code}),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // "(none)" is the default for a missing key, which tells an ID that was never written from one
    // that was.
    QString rememberedId() {
        return rt::ProfileString(dataPath("Lodvane.ini"), "UserID", "id", "(none)");
    }
    // Needs the logon window open: after a successful logon logon() is null.
    QLineEdit* field(const char* name) {
        return logon()->control<QLineEdit>(QString::fromLatin1(name));
    }
};

TEST_F(Logon, BuiltInLogonInAnyCaseOpensTheFrame) {
    // No user was added, so the start shows the notice.
    messages.expect("FIRST LOGON");
    start();
    logOn("VxK", "KFw");
    EXPECT_EQ(logon(), nullptr);
    EXPECT_NE(frame(), nullptr);
    EXPECT_EQ(gi_access, 1);
    EXPECT_EQ(gs_username, "System Manager");
    EXPECT_EQ(gs_user_id, "vxk");
    // The built-in logon leaves this empty, while a user_tb logon puts the row's hash here.
    EXPECT_TRUE(gs_password.isEmpty());
    EXPECT_EQ(rememberedId(), "vxk");
}

// Unset values are empty strings, not null, because the test reads their first character.
struct ManagerCase {
    const char* name;
    const char* id;       // [Logon] ManagerID, empty: not set
    const char* password; // [Logon] ManagerPassword, empty: not set
    const char* logonId;  // the manager logon then in force
    const char* logonPassword;
};

class ManagerLogon : public Logon, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ManagerLogon, TheNoticeShowsOnlyTheBuiltInLogonAndTheSettingsReplaceIt) {
    const ManagerCase& c = GetParam();
    // One setting is enough: IdOnly has "Chief" and "", which gives true.
    const bool fromSettings = *c.id || *c.password;
    // An empty value leaves the key out of the file instead of writing it blank.
    if (*c.id)
        setIni("Logon", "ManagerID", c.id);
    if (*c.password)
        setIni("Logon", "ManagerPassword", c.password);
    messages.expect("FIRST LOGON");
    start();
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString notice = messages.shown()[0].text;
    if (fromSettings) {
        // Whoever starts the program learns where the logon is kept, not what it is.
        EXPECT_TRUE(notice.contains("set in the settings file\n(section [Logon] of Lodvane.ini)"))
            << notice.toStdString();
        // The half that was not set is secret too: for IdOnly the notice may show neither "chief"
        // nor the built-in "kfw", which is still in force.
        for (const char* secret : {c.logonId, c.logonPassword})
            EXPECT_FALSE(notice.contains(QString::fromLatin1(secret), Qt::CaseInsensitive))
                << secret;
        EXPECT_FALSE(notice.contains("LogOn ID\t- "));
    } else {
        EXPECT_TRUE(notice.contains("\tLogOn ID\t- vxk\n\tPassword\t- kfw\n"));
    }
    EXPECT_TRUE(notice.startsWith("Setting up and using the INVENTORY SUBSYSTEM is\n"));
    EXPECT_TRUE(notice.endsWith("SETUP / USER MAINTENANCE / MAINTAIN USERS"));
    // Replacing either half must end the built-in pair: IdOnly now wants chief/kfw, PasswordOnly
    // vxk/key9, so vxk/kfw fails in both. This uses up one failed try, and the logon below must
    // still be let in.
    if (fromSettings) {
        messages.expect("LogOn Error");
        logOn("vxk", "kfw");
        EXPECT_EQ(frame(), nullptr);
    }
    // For Both, CHIEF/key9 is typed against the stored Chief/Key9, so the settings too are matched
    // without regard to case.
    logOn(QString::fromLatin1(c.logonId).toUpper(), QString::fromLatin1(c.logonPassword));
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(gs_username, "System Manager");
}

// The lambda turns each case's name into the test's name, so names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Settings, ManagerLogon,
                         ::testing::Values(ManagerCase{"BuiltIn", "", "", "vxk", "kfw"},
                                           ManagerCase{"Both", "Chief", "Key9", "chief", "key9"},
                                           ManagerCase{"IdOnly", "Chief", "", "chief", "kfw"},
                                           ManagerCase{"PasswordOnly", "", "Key9", "vxk", "key9"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Also the four-character passwords stored before longer ones were allowed.
TEST_F(Logon, UserRowMatchesWithoutRegardToCase) {
    // Stored as "Front", typed as "fRONT", and kept as "front" in gs_user_id and the settings
    // file.
    addUser("Front Desk", "Front", "Ab12", 2);
    start(); // no first-logon notice: user_tb has a row
    logOn("fRONT", "aB12");
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(gi_access, 2);
    EXPECT_EQ(gs_username, "Front Desk");
    EXPECT_EQ(gs_user_id, "front");
    EXPECT_TRUE(f_check_password("ab12", gs_password)); // the row's hash, not the password
    EXPECT_NE(gs_password.toLower(), "ab12");
    EXPECT_EQ(rememberedId(), "front");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Logon, UserIdsBeyondAsciiMatchWithoutRegardToCase) {
    // SQLite's own NOCASE folds only A to Z, so these accented letters match only if the program
    // folds them itself.
    addUser("Reception", "\u00C9lodie", "\u00C5se1", 3);
    start();
    logOn("\u00C9LODIE", "\u00E5SE1");
    ASSERT_NE(frame(), nullptr) << messages.log().join(" | ").toStdString();
    EXPECT_EQ(gs_user_id, "\u00E9lodie");
    EXPECT_EQ(gs_username, "Reception");
    EXPECT_EQ(rememberedId(), "\u00E9lodie");
    // The frame's guarded windows find the same user.
    ASSERT_EQ(sqlca.execute("UPDATE access_tb SET access_code = 3 WHERE window_name = 'Setup'"), 0);
    // The user was added with code 3, the code just set for Setup.
    EXPECT_EQ(f_security_check("w_setup"), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Logon, ThreeFailuresThenTheFourthPressEndsWithoutDisconnect) {
    addUser("Front Desk", "front", "ab12", 2);
    start();
    // Three tries are allowed. Each failure keeps the window open with the whole password
    // selected, ready to be typed over.
    for (const char* password : {"x", "y", "z"}) {
        messages.expect("LogOn Error");
        logOn("front", password);
        ASSERT_NE(logon(), nullptr);
        EXPECT_EQ(messages.log().last(), "LogOn Error: Unknown ID/Password Combination");
        EXPECT_EQ(field("sle_password")->selectedText(), QString::fromLatin1(password));
    }
    // Failed tries must not store the ID.
    EXPECT_EQ(rememberedId(), "(none)");
    messages.expect("LogOn Error");
    // The count is what refuses this one, since the password is correct; with the three before it,
    // that makes four messages.
    logOn("front", "ab12"); // right this time, but too late
    EXPECT_EQ(messages.log().last(), "LogOn Error: Permitted number of Logons exceeded");
    EXPECT_EQ(messages.shown().size(), 4u);
    EXPECT_TRUE(gb_windows_error);
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(sqlca.isConnected()); // the close handler skipped the disconnect
    EXPECT_EQ(rememberedId(), "(none)");
}

TEST_F(Logon, BuiltInIdWithAnotherPasswordIsAnIncorrectPassword) {
    // The ID equals the built-in one but for case, so the built-in password decides, and the
    // message differs from the one for an unknown combination.
    addUser("Impostor", "VXK", "own1", 1); // its own password never gets in
    start();
    messages.expect("LogOn Error");
    logOn("vxk", "own1");
    EXPECT_EQ(messages.log().last(), "LogOn Error: Incorrect Password");
    EXPECT_NE(logon(), nullptr);
}

TEST_F(Logon, TwoRowsWithTheSameIdAndPasswordAreRefused) {
    // The IDs differ only in case, so "twin" with "pw" fits both rows. Their access codes are 1
    // and 3, and the logon is refused rather than one of them picked.
    addUser("One", "twin", "pw", 1);
    addUser("Two", "TWIN", "pw", 3);
    start();
    messages.expect("LogOn Error");
    logOn("twin", "pw");
    EXPECT_EQ(messages.log().last(), "LogOn Error: Unknown ID/Password Combination");
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(Logon, RememberedIdIsFilledIn) {
    setIni("UserID", "id", "front");
    addUser("Front Desk", "front", "ab12", 2);
    start();
    EXPECT_EQ(field("sle_user_id")->text(), "front");
    // With the ID filled in, only the password is left to type.
    EXPECT_EQ(logon()->focusWidget(), field("sle_password"));
    EXPECT_TRUE(field("sle_password")->echoMode() == QLineEdit::Password);
    EXPECT_EQ(logon()->windowTitle(), "Lodvane Log On");
    // A title bar and control menu, but no minimise or maximise box.
    const Qt::WindowFlags flags = logon()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(Logon, EnterActsAsOkAndEscAsExit) {
    addUser("Front Desk", "front", "ab12", 2);
    start();
    field("sle_user_id")->setText("front");
    field("sle_password")->setText("ab12");
    // The "key" event is triggered without naming a key, so Enter is first marked as held in the
    // tracker, and released afterwards.
    rt::KeyTracker::install()->press(rt::KeyEnter);
    logon()->triggerevent("key");
    rt::KeyTracker::install()->releaseAll();
    flush();
    EXPECT_NE(frame(), nullptr);
}

TEST_F(Logon, DraggingIntoTheUserIdIsRefusedAndChangesNothing) {
    addUser("Front Desk", "front", "ab12", 2);
    start();
    // The event keeps only a pointer to this data, so it must outlive the event.
    QMimeData data;
    data.setText("intruder");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    messages.expect("LOGON ERROR");
    QCoreApplication::sendEvent(field("sle_user_id"), &enter);
    flush();
    EXPECT_FALSE(enter.isAccepted());
    // Comparing the whole log also proves that no second message came.
    EXPECT_EQ(messages.log(),
              QStringList{"LOGON ERROR: Logon not successful. \nCursor dragged across window."});
    EXPECT_EQ(field("sle_user_id")->text(), "");
    EXPECT_NE(logon(), nullptr);
}

TEST_F(Logon, ExitEndsWithADisconnect) {
    addUser("Front Desk", "front", "ab12", 2);
    start();
    // Escape with both fields untouched; unlike the fourth failed press, this way out disconnects
    // and leaves gb_windows_error false.
    rt::KeyTracker::install()->press(rt::KeyEscape);
    logon()->triggerevent("key");
    flush();
    EXPECT_TRUE(app->ended());
    EXPECT_FALSE(sqlca.isConnected());
    EXPECT_FALSE(gb_windows_error);
}

} // namespace
