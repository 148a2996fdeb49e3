/*
 * Checks who may open which window. A test puts a user's code in user_tb and a window's level in
 * access_tb, sets gs_user_id and gs_password as a logon would, and calls f_security_check, which
 * gives 0 to let the user in or 1 with an ACCESS message to refuse. A test that awaits a refusal
 * announces the message before the call and compares its text afterwards. Further tests cover the
 * built-in logon with its settings and the hashing of passwords.
 */
#include "globals/globals.h"
#include "security/f_builtin_logon.h"
#include "security/f_password.h"
#include "security/f_security_check.h"
#include "tests/support/harness.h"

#include <QFile>
#include <optional>

namespace {

// These texts are compared in full, line breaks included, because the wording is what tells one
// reason for a refusal from another.
const char* const kUnauthorised = "ACCESS: You are not authorized to enter this area";
const char* const kNoUserCode = "ACCESS: An Access Code has not yet \nbeen set up for you";
const char* const kNoWindowCode =
    "ACCESS: An Access Code has not yet \nbeen set up for this Window";

class SecurityCheck : public LodvaneTest {
protected:
    // Each test gives the windows the levels it needs.
    void SetUp() override {
        // Has to come first, since the statement below needs sqlca ready for use.
        LodvaneTest::SetUp();
        // Clears whatever levels the set-up left, so that a window has a row only if the test
        // gives it one. The NoWindowRow cases depend on this.
        ASSERT_EQ(sqlca.execute(QStringLiteral("DELETE FROM access_tb")), 0);
    }
    // Adds a user and logs them on as the logon window does: the ID in lower case, the
    // stored hash of their row as the identity.
    void logOnAs(const QString& userId, std::optional<int> code) {
        // Hashed once and used for both the row and gs_password: the hash is salted, so a second
        // call would give a different string and the two would no longer agree.
        const QString hash = f_hash_password(QStringLiteral("pw"));
        ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO user_tb (user_name, user_id, password, "
                                               "access_code) VALUES (?, ?, ?, ?)"),
                                {QStringLiteral("Test User"), userId, hash,
                                 code ? rt::Value(*code) : rt::Value()}),
                  0)
            << sqlca.SQLErrText.toStdString();
        gs_user_id = userId.toLower();
        gs_password = hash;
    }
    // Takes the name shown to users, such as "Bookings", not the class name w_bookings. The old
    // row is deleted before the new one goes in, so a repeated call replaces the level instead of
    // adding a second row for the window.
    void setWindowLevel(const QString& displayName, int level) {
        ASSERT_EQ(sqlca.execute(QStringLiteral("DELETE FROM access_tb WHERE window_name = ?"),
                                {displayName}),
                  0);
        ASSERT_EQ(
            sqlca.execute(
                QStringLiteral("INSERT INTO access_tb (window_name, access_code) VALUES (?, ?)"),
                {displayName, level}),
            0)
            << sqlca.SQLErrText.toStdString();
    }
};

// One pairing of user code and window level. Code 1 has the most rights and 3 the least, and a
// window opens when the code is at least 1 and no greater than the level: code 2 is refused at
// level 1 and let in at level 2.
struct MatrixCase {
    const char* name;
    std::optional<int> userCode;    // nullopt: the user has no row
    std::optional<int> windowLevel; // nullopt: the window has no row
    // 0 lets the user in, 1 refuses.
    int result;
    const char* message; // nullptr: none
};

class SecurityMatrix : public SecurityCheck, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(SecurityMatrix, DecidesByUserCodeAndWindowLevel) {
    const MatrixCase& c = GetParam();
    // Without a code the identity is still set as after a logon, but no row goes into user_tb, so
    // the check has a name to look for and finds nothing.
    if (c.userCode)
        logOnAs(QStringLiteral("clerk"), *c.userCode);
    else {
        gs_user_id = QStringLiteral("clerk");
        gs_password = f_hash_password(QStringLiteral("pw"));
    }
    if (c.windowLevel)
        setWindowLevel(QStringLiteral("Bookings"), *c.windowLevel);
    // Announced before the call, because the message appears while f_security_check runs.
    if (c.message)
        messages.expect(QStringLiteral("ACCESS"));
    EXPECT_EQ(f_security_check(QStringLiteral("w_bookings")), c.result);
    if (c.message) {
        // Exactly one message may appear, even where both the user and the window lack a row. The
        // assertion also guards the index on the next line.
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log()[0], QString::fromLatin1(c.message));
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
}

// The cases fix the order of the decision too. With neither row present the missing user is
// reported, and code 0 is refused as unauthorised even if the window has no row, so the user is
// judged before the window. Code 0 also fails at level 3, although 0 is below 3. Levels outside 1
// to 3 are compared like others: 7 opens to code 3, and 0 refuses even code 1.
INSTANTIATE_TEST_SUITE_P(
    AccessRules, SecurityMatrix,
    ::testing::Values(MatrixCase{"Highest_Level1", 1, 1, 0, nullptr},
                      MatrixCase{"Highest_Level2", 1, 2, 0, nullptr},
                      MatrixCase{"Highest_Level3", 1, 3, 0, nullptr},
                      MatrixCase{"Highest_NoWindowRow", 1, std::nullopt, 1, kNoWindowCode},
                      MatrixCase{"Medium_Level1", 2, 1, 1, kUnauthorised},
                      MatrixCase{"Medium_Level2", 2, 2, 0, nullptr},
                      MatrixCase{"Medium_Level3", 2, 3, 0, nullptr},
                      MatrixCase{"Medium_NoWindowRow", 2, std::nullopt, 1, kNoWindowCode},
                      MatrixCase{"Lowest_Level1", 3, 1, 1, kUnauthorised},
                      MatrixCase{"Lowest_Level2", 3, 2, 1, kUnauthorised},
                      MatrixCase{"Lowest_Level3", 3, 3, 0, nullptr},
                      MatrixCase{"Lowest_NoWindowRow", 3, std::nullopt, 1, kNoWindowCode},
                      MatrixCase{"None_Level1", 0, 1, 1, kUnauthorised},
                      MatrixCase{"None_Level3", 0, 3, 1, kUnauthorised},
                      MatrixCase{"None_NoWindowRow", 0, std::nullopt, 1, kUnauthorised},
                      MatrixCase{"NoUserRow_Level3", std::nullopt, 3, 1, kNoUserCode},
                      MatrixCase{"NoUserRow_NoWindowRow", std::nullopt, std::nullopt, 1,
                                 kNoUserCode},
                      MatrixCase{"LevelAboveRange_OpensToLowest", 3, 7, 0, nullptr},
                      MatrixCase{"LevelBelowRange_RefusesHighest", 1, 0, 1, kUnauthorised}),
    [](const ::testing::TestParamInfo<MatrixCase>& info) { return std::string(info.param.name); });

// The spelling matters: "inventory" and "financials" are in lower case, unlike the rest. Each
// level is stored under the display name while the check is given the class name, so a wrong
// mapping would miss the row just written and refuse.
TEST_F(SecurityCheck, EveryGuardedWindowIsReadUnderItsDisplayName) {
    const std::pair<const char*, const char*> names[] = {{"w_setup", "Setup"},
                                                         {"w_reservations", "Reservations"},
                                                         {"w_charges", "Charges"},
                                                         {"w_payments", "Payments"},
                                                         {"w_rooms_available", "Rooms Available"},
                                                         {"w_bookings", "Bookings"},
                                                         {"w_checkout", "Checkout"},
                                                         {"w_housekeeping", "Housekeeping"},
                                                         {"w_inventory", "inventory"},
                                                         {"w_financials", "financials"}};
    // Code 2 at level 2 is the tightest pairing that still passes.
    logOnAs(QStringLiteral("clerk"), 2);
    for (const auto& [cls, display] : names) {
        setWindowLevel(QString::fromLatin1(display), 2);
        EXPECT_EQ(f_security_display_name(QString::fromLatin1(cls)), QString::fromLatin1(display));
        EXPECT_EQ(f_security_check(QString::fromLatin1(cls)), 0) << cls;
    }
    EXPECT_TRUE(messages.shown().empty());
    // A class outside the list keeps its own name.
    EXPECT_EQ(f_security_display_name(QStringLiteral("w_other")), QStringLiteral("w_other"));
}

// access_tb is empty here and no user is added, yet even a class with no display name passes, so
// for this ID the result doesn't depend on a level.
TEST_F(SecurityCheck, BuiltInLogonPassesWithoutAnyRows) {
    gs_user_id = QStringLiteral("vxk");
    gs_password.clear();
    for (const char* cls : {"w_setup", "w_reservations", "w_financials", "w_unknown"})
        EXPECT_EQ(f_security_check(QString::fromLatin1(cls)), 0) << cls;
    EXPECT_TRUE(messages.shown().empty());
}

// The configured ID is folded to lower case, "Boss" to "boss", to match how a logon records IDs.
// It replaces the default instead of joining it: the former ID is then looked up like an ordinary
// user and, having no row, is refused.
TEST_F(SecurityCheck, BuiltInLogonFollowsItsSetting) {
    setIni(QStringLiteral("Logon"), QStringLiteral("ManagerID"), QStringLiteral("Boss"));
    EXPECT_EQ(f_builtin_logon_id(), QStringLiteral("boss"));
    gs_user_id = QStringLiteral("boss");
    EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 0);
    gs_user_id = QStringLiteral("vxk");
    messages.expect(QStringLiteral("ACCESS"));
    EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 1);
    // value(0) gives an empty string if nothing was logged, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(messages.log().value(0), QString::fromLatin1(kNoUserCode));
}

TEST_F(SecurityCheck, SettingsHoldingTheBuiltInLogonAreTheOwnersOnly) {
    const QString ini = dataPath(QStringLiteral("Lodvane.ini"));
    // Reads the permissions anew at each call, as the test compares the file before and after the
    // password setting.
    const auto othersMayRead = [&ini] {
        return (QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0;
    };
    // Starts from a settings file with no password in it that group and others may read, so that a
    // later loss of those rights can be put down to the password.
    setIni(QStringLiteral("UserID"), QStringLiteral("id"), QStringLiteral("front"));
    QFile::setPermissions(ini, QFile::permissions(ini) | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
    EXPECT_EQ(f_builtin_logon_password(), QStringLiteral("kfw"));
    EXPECT_TRUE(othersMayRead()); // nothing secret in it
    setIni(QStringLiteral("Logon"), QStringLiteral("ManagerPassword"), QStringLiteral("Key9"));
    // The configured password is folded to lower case, as the ID is. Once it has been set and
    // read, the file must no longer be readable by group or others.
    EXPECT_EQ(f_builtin_logon_password(), QStringLiteral("key9"));
    EXPECT_FALSE(othersMayRead());
}

// Two of the pairs differ in letters outside ASCII, which a comparison that folds only A to Z
// would treat as different users.
TEST_F(SecurityCheck, UserIdMatchesWithoutRegardToCase) {
    // Stored ID, ID as the logon recorded it (the typed text lower-cased).
    const std::pair<const char*, const char*> ids[] = {{"Front.Desk", "front.desk"},
                                                       {"\u00C9LODIE", "\u00E9lodie"},
                                                       {"\u00D8yvind", "\u00F8yvind"}};
    for (const auto& [stored, typed] : ids) {
        logOnAs(QString::fromUtf8(stored), 1);
        setWindowLevel(QStringLiteral("Setup"), 1);
        // Replaces the ID that logOnAs recorded, so the lower-case form is the one written out in
        // the table above and not whatever toLower() makes of the stored ID.
        gs_user_id = QString::fromUtf8(typed);
        EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 0) << stored;
        EXPECT_TRUE(messages.shown().empty()) << stored;
        // Ends this round's transaction, so its user and level are not carried over to the next
        // ID.
        sqlca.rollback();
    }
}

// The user stays logged on throughout, so the second result shows that the code is read from
// user_tb at each check and not kept from the logon. Code 3 against level 1 is then refused.
TEST_F(SecurityCheck, ChangedCodeAppliesAtTheNextCheck) {
    logOnAs(QStringLiteral("clerk"), 1);
    setWindowLevel(QStringLiteral("Setup"), 1);
    EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 0);
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE user_tb SET access_code = 3")), 0);
    // Announced only now, since the first check must pass without a message.
    messages.expect(QStringLiteral("ACCESS"));
    EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 1);
    EXPECT_EQ(messages.log().value(0), QString::fromLatin1(kUnauthorised));
}

// Level 3 would admit any user with a code from 1 to 3, so the refusal can come only from the user
// not being found.
TEST_F(SecurityCheck, NoLogonRecordedFindsNoUser) {
    setWindowLevel(QStringLiteral("Setup"), 3);
    messages.expect(QStringLiteral("ACCESS"));
    EXPECT_EQ(f_security_check(QStringLiteral("w_setup")), 1);
    EXPECT_EQ(messages.log().value(0), QString::fromLatin1(kNoUserCode));
}

// Needs no database, hence a plain TEST. The two hashes come from passwords that differ only in
// case, and each is accepted for another spelling of its password.
TEST(Passwords, HashIsSaltedAndChecksWithoutRegardToCase) {
    const QString a = f_hash_password(QStringLiteral("Ab1"));
    const QString b = f_hash_password(QStringLiteral("ab1"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    // The hash must not carry the password in readable form, in either case.
    EXPECT_FALSE(a.contains(QStringLiteral("ab1"), Qt::CaseInsensitive));
    EXPECT_TRUE(f_check_password(QStringLiteral("AB1"), a));
    EXPECT_TRUE(f_check_password(QStringLiteral("ab1"), b));
    EXPECT_FALSE(f_check_password(QStringLiteral("ab2"), a));
    // An empty stored value matches no password, and neither does a stored plain text equal to the
    // one typed: only a value in the form f_hash_password gives can match.
    EXPECT_FALSE(f_check_password(QStringLiteral("ab1"), QString()));
    EXPECT_FALSE(f_check_password(QStringLiteral("ab1"), QStringLiteral("ab1")));
}

} // namespace
