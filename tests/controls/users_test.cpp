/*
 * Drives the user and access-level windows through their buttons and cells, then checks the
 * message log, the database and the logon that relies on them. Most tests store their rows first
 * and open the window afterwards, so that the list already shows them. The helpers for the user
 * window work on w and dw, which open() sets, so it has to run before addRow or shownTexts.
 * Messages are announced with expect or allow before the action that raises them. The refusal,
 * password length and DBA suites run one test body over a table of cases.
 */
#include "controls/user_columns.h"
#include "controls/w_access.h"
#include "controls/w_user.h"
#include "security/f_builtin_logon.h"
#include "security/f_password.h"
#include "security/f_security_check.h"
#include "tests/controls/controlstest.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace UserColumns;

class UsersTest : public ControlsTest {
protected:
    // Hashes the password as it goes in, so f_check_password and the logon work on the row as on a
    // saved one. Code 1 is the level shown as Highest, and 2 is Medium.
    void user(const char* name, const char* id, const char* password, int code) {
        run("INSERT INTO user_tb (user_name, user_id, password, access_code) VALUES (?, ?, ?, ?)",
            {QString::fromLatin1(name), QString::fromLatin1(id),
             f_hash_password(QString::fromLatin1(password)), code});
    }
    // Deletes before inserting because access_tb may already hold the window: a new hotel starts
    // with a row for each guarded one. The result is one row per window either way.
    void level(const char* window, int code) {
        run("DELETE FROM access_tb WHERE window_name = ?", {QString::fromLatin1(window)});
        run("INSERT INTO access_tb (window_name, access_code) VALUES (?, ?)",
            {QString::fromLatin1(window), code});
    }
    // Records a missing window with EXPECT_NE because ASSERT_NE cannot be used in a function that
    // returns a value.
    w_user* open() {
        w = openWindow<w_user>("w_user");
        EXPECT_NE(w, nullptr);
        dw = w->dw_datawindow();
        return w;
    }
    // Adds a row and types the four values as the operator does.
    long addRow(const char* name, const char* id, const char* password, const char* code) {
        press(w, "cb_add");
        // The new row is taken to be the last one, so its number is the row count after the press.
        const long row = dw->rowcount();
        const std::pair<int, const char*> cells[] = {{user_name, name},
                                                     {user_id, id},
                                                     {UserColumns::password, password},
                                                     {access_code, code}};
        for (const auto& [column, text] : cells) {
            // An empty text leaves the cell as cb_add made it. This is how the refusal cases get a
            // row with one field missing.
            if (!*text)
                continue;
            type(dw, row, column, QString::fromLatin1(text));
            // Accepts each cell before the next is typed, so that no value hangs on what happens
            // when the edit moves on.
            dw->accepttext();
        }
        return row;
    }
    // Reads the table and not the window, so it tells what has been saved while dw may hold a
    // pending change.
    QString storedHash(const char* id) {
        return value("SELECT password FROM user_tb WHERE user_id = ?", {QString::fromLatin1(id)})
            .toString();
    }
    // Everything the users list shows.
    QStringList shownTexts() {
        // Takes every drawn item whatever its column, so a password shown in an unexpected place
        // is caught as well.
        QStringList texts;
        for (const rt::DrawItem& item : dw->shownPage().items)
            texts << item.text;
        return texts;
    }
    w_user* w = nullptr;
    rt::DataWindow* dw = nullptr;
};

// Zoe is stored first and Adam second, so Adam on row 1 shows that the list is ordered by name and
// not by insertion. Clearing access_tb leaves two levels, which puts Bookings on row 1 and Setup,
// with code 1, on row 2.
TEST_F(UsersTest, OpensWithUsersByNameAndTheLevelsBeside) {
    user("Zoe Front", "zoe", "z1", 3);
    user("Adam Night", "adam", "a1", 2);
    run("DELETE FROM access_tb");
    level("Setup", 1);
    level("Bookings", 3);
    open();
    // The hub is disabled while the window is open and must come back when it closes, which the
    // last line checks.
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Maintain and Update User Table");
    EXPECT_EQ(dw->getitemstring(1, user_name), "Adam Night");
    EXPECT_TRUE(dw->isselected(1));
    EXPECT_EQ(w->dw_roles()->getitemstring(1, 1), "Bookings");
    EXPECT_EQ(w->dw_roles()->lookupDisplay(2, w->dw_roles()->getitem(2, 2)), "Highest");
    EXPECT_EQ(rt::text(w->control("st_1")), QString::fromLatin1(w_user::kCodesText));
    rt::close(w);
    EXPECT_TRUE(hub->isEnabled());
}

// An added row that was never typed in does not count as a change: Update answers that there is
// nothing to do instead of asking for the missing name. The one stored user makes the row count go
// from 1 to 2.
TEST_F(UsersTest, AddThenSaveWithNothingTypedStoresNothing) {
    user("Zoe Front", "zoe", "z1", 3);
    open();
    w->show();
    const qint64 before = count("user_tb");
    QTest::mouseClick(w->control<QAbstractButton>("cb_add"), Qt::LeftButton);
    EXPECT_EQ(dw->rowcount(), 2);
    messages.expect("TABLE UPDATE");
    QTest::mouseClick(w->control<QAbstractButton>("cb_update"), Qt::LeftButton);
    EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Nothing to update"});
    EXPECT_EQ(count("user_tb"), before);
}

// Follows one new user through the whole chain: typed row, stored hash, masked display, logon and
// access check.
TEST_F(UsersTest, ANewMediumUserIsStoredWithAHashAndLogsOn) {
    level("Bookings", 2);
    level("Setup", 1);
    open();
    addRow("Mary Desk", "mary", "ab12", "Medium");
    // Nothing is saved yet, but the cell must already hold more than the four characters typed.
    // Row 1 is the new row because no user was stored beforehand.
    EXPECT_EQ(dw->getitemstring(1, UserColumns::password).size() > 4, true);
    messages.expect("TABLE UPDATE");
    press(w, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Update Successful"});
    EXPECT_EQ(value("SELECT access_code FROM user_tb WHERE user_id = 'mary'").toLong(), 2);
    const QString hash = storedHash("mary");
    EXPECT_NE(hash, "ab12");
    // Typed as ab12 and checked as AB12, so the hash must not depend on capitals.
    EXPECT_TRUE(f_check_password("AB12", hash));
    // No cell shows the password or its hash.
    for (const QString& t : shownTexts()) {
        EXPECT_FALSE(t.contains("ab12", Qt::CaseInsensitive));
        EXPECT_FALSE(t.contains(hash));
    }
    EXPECT_TRUE(shownTexts().contains("****"));
    rt::close(w);

    // The logon finds her, and the access check lets her into Medium windows only.
    rt::Window* logon = rt::open("w_logon");
    ASSERT_NE(logon, nullptr);
    logon->control<QLineEdit>("sle_user_id")->setText("MARY");
    logon->control<QLineEdit>("sle_password")->setText("ab12");
    messages.allow("");
    logon->triggerevent("cb_ok", rt::Event::Clicked);
    // Lowered before comparing, so the test does not fix whether the id is kept as typed (MARY) or
    // as stored (mary).
    EXPECT_EQ(gs_user_id.toLower(), "mary");
    // After logon the global holds the stored hash, not the text typed. A password change has to
    // keep the two equal.
    EXPECT_EQ(gs_password, hash);
    messages.clear();
    // 0 means let in and 1 means refused. Mary has code 2, which is enough for Bookings at 2 but
    // not for Setup at 1: the smaller the number, the higher the right.
    EXPECT_EQ(f_security_check("w_bookings"), 0);
    EXPECT_EQ(f_security_check("w_setup"), 1);
}

// One row that must be refused. An empty string means the field is left untouched, and text is
// what follows the title in the message log.
struct RefusalCase {
    const char* name;
    const char* userName;
    const char* id;
    const char* password;
    const char* text;
};

class UsersRefused : public UsersTest, public ::testing::WithParamInterface<RefusalCase> {};

// One user is stored before the window opens, so a count of 1 afterwards shows that the refused
// row was not inserted. The log must hold exactly one message, so checking stops at the first
// fault.
TEST_P(UsersRefused, ANewRowIsCheckedBeforeAnythingIsWritten) {
    const RefusalCase& c = GetParam();
    user("Front Desk", "front", "f1", 3);
    open();
    // The level is filled in for each case, so a refusal can come only from the name, the id or
    // the password.
    addRow(c.userName, c.id, c.password, "Lowest");
    messages.expect("INPUT ERROR");
    press(w, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("INPUT ERROR: ") + c.text});
    EXPECT_EQ(count("user_tb"), 1);
}

// FRONT collides with the stored front, so ids are compared without regard to case, while the
// message repeats the id as typed. The name of each case becomes part of the test name, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsersRefused,
    ::testing::Values(RefusalCase{"NoName", "", "mary", "ab12", "Enter the User's Full Name."},
                      RefusalCase{"NoId", "Mary Desk", "", "ab12", "Enter the User Id."},
                      RefusalCase{"NoPassword", "Mary Desk", "mary", "", "Enter the Password."},
                      RefusalCase{"IdTakenInOtherCase", "Mary Desk", "FRONT", "ab12",
                                  "User Id FRONT is already given to another User."},
                      RefusalCase{"TheManagersId", "Mary Desk", "VXK", "ab12",
                                  "User Id VXK is reserved."}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored flag decides both which messages are expected and which of the two passwords must log
// on afterwards.
struct LengthCase {
    const char* name;
    int length;  // characters typed, or -1 for three blanks
    bool stored; // the new password replaces the old one
};

class UsersPasswordLength : public UsersTest, public ::testing::WithParamInterface<LengthCase> {
protected:
    // `n` characters of mixed case, so that the logon below can type them in other capitals.
    static QString password(int n) {
        if (n < 0)
            return QStringLiteral("   ");
        const QString pattern = QStringLiteral("Rk7#Lake-Side9");
        QString p;
        // The pattern has 14 characters and is repeated until it is long enough, then cut. For 64
        // it grows to 70 and loses 6; for 4 it gives Rk7#.
        while (p.size() < n)
            p += pattern;
        return p.left(n);
    }
    // Logs on through the logon window as the operator does; true when the frame opened.
    bool logsOn(const QString& id, const QString& typed) {
        // Cleared first, since a name left by an earlier logon would look like success at the end.
        gs_username.clear();
        rt::Window* logon = rt::open("w_logon");
        if (!logon)
            return false;
        for (const auto& [field, text] : {std::pair{"sle_user_id", id}, {"sle_password", typed}}) {
            auto* edit = logon->control<QLineEdit>(field);
            QTest::mouseClick(edit, Qt::LeftButton);
            // Selects what the field already holds, so that the keys replace it instead of adding
            // to it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        // Allowed and not expected, because the same helper serves logons that succeed and logons
        // that fail.
        messages.allow("LogOn Error");
        QTest::mouseClick(logon->control<QPushButton>("cb_ok"), Qt::LeftButton);
        // Deletes the objects waiting on deleteLater now, as no event loop runs here to do it
        // before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Success is recognised by the full name of the user stored by the length test, so the
        // helper works for that user only.
        const bool in = gs_username == "Front Desk";
        // A refused logon leaves its window open. It is closed here so that the next call starts
        // with a new one.
        if (!in)
            rt::close(logon);
        return in;
    }
};

// Works on an existing user, so each case has an old password that must either be replaced or stay
// in force. The limits are tried on both sides: 3 and 4, 64 and 65.
TEST_P(UsersPasswordLength, IsStoredWhole4To64CharactersOrRefusedWithNothingWritten) {
    const LengthCase& c = GetParam();
    user("Front Desk", "front", "old1", 3);
    const QString before = storedHash("front");
    open();
    // The operator clicks the password cell, types, and presses Update.
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("password", 1));
    auto* editor = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(editor, nullptr) << "the password cell takes no typing";
    const QString typed = password(c.length);
    QTest::keyClicks(editor, typed);
    messages.allow("INPUT ERROR");
    messages.allow("TABLE UPDATE");
    QTest::mouseClick(w->control<QPushButton>("cb_update"), Qt::LeftButton);
    // With 3 or 65 characters both messages come, in this order: the text is refused, and Update
    // then finds no change. Three blanks bring only the second, as if nothing had been typed.
    const QStringList refused = {"INPUT ERROR: A Password has 4 to 64 characters.",
                                 "TABLE UPDATE: Nothing to update"};
    if (c.stored) {
        EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Update Successful"});
        EXPECT_TRUE(f_check_password(typed, storedHash("front")));
    } else if (c.length < 0) {
        EXPECT_EQ(messages.log(), QStringList{refused[1]});
        EXPECT_EQ(storedHash("front"), before);
    } else {
        EXPECT_EQ(messages.log(), refused);
        EXPECT_EQ(storedHash("front"), before);
    }
    rt::close(w);
    messages.clear();
    // The password now in force logs on in any capitals; the other one does not.
    const QString newOne = typed.toUpper(), oldOne = QStringLiteral("OLD1");
    // Blanks are not tried as a password. For that case only the old one is checked, and it must
    // still log on.
    if (c.length >= 0) {
        EXPECT_EQ(logsOn("FRONT", newOne), c.stored);
    }
    EXPECT_EQ(logsOn("front", oldOne), !c.stored);
}

INSTANTIATE_TEST_SUITE_P(Lengths, UsersPasswordLength,
                         ::testing::Values(LengthCase{"Three", 3, false},
                                           LengthCase{"Four", 4, true}, LengthCase{"Five", 5, true},
                                           LengthCase{"SixtyFour", 64, true},
                                           LengthCase{"SixtyFive", 65, false},
                                           LengthCase{"Blanks", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// asked tells whether the window asks for confirmation, and left is how many of the two stored
// users remain.
struct DbaCase {
    const char* name;
    const char* id;
    bool asked;
    int left;
};

class UsersDba : public UsersTest, public ::testing::WithParamInterface<DbaCase> {};

// Administrator sorts before Front Desk, so row 1 is the row under test. With the id DBA the
// delete is refused and both rows stay; with dba it is confirmed and one is left.
TEST_P(UsersDba, OnlyTheExactDbaRowIsKept) {
    const DbaCase& c = GetParam();
    user("Administrator", c.id, "d1", 1);
    user("Front Desk", "front", "f1", 3);
    open();
    dw->setrow(1);
    messages.expect(c.asked ? "DELETE" : "DELETE", 1);
    press(w, "cb_delete");
    EXPECT_EQ(messages.shown()[0].text,
              c.asked ? "Confirm: Delete this row?" : "DBA Row may not be deleted");
    EXPECT_EQ(count("user_tb"), c.left);
    // The first column must be current again whether the row was deleted or kept.
    EXPECT_EQ(dw->getcolumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ids, UsersDba,
                         ::testing::Values(DbaCase{"Upper", "DBA", false, 2},
                                           DbaCase{"Lower", "dba", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Delete writes its own row at once but must not carry other changes along. Zoe's new password is
// pending while Adam is deleted, so her old one must still check afterwards; only the later Update
// stores the new one, and as a hash.
TEST_F(UsersTest, DeleteLeavesTheOtherPendingRowsForSaveToWriteAsHashes) {
    user("Adam Night", "adam", "a1", 2);
    user("Zoe Front", "zoe", "z1", 3);
    open();
    type(dw, 2, UserColumns::password, "new1");
    dw->accepttext();
    dw->setrow(1);
    messages.expect("DELETE", 1);
    press(w, "cb_delete");
    EXPECT_EQ(count("user_tb"), 1);
    EXPECT_TRUE(f_check_password("z1", storedHash("zoe")));
    messages.expect("TABLE UPDATE");
    press(w, "cb_update");
    EXPECT_TRUE(f_check_password("new1", storedHash("zoe")));
    EXPECT_EQ(count("user_tb", "password = 'new1'"), 0);
}

// The session globals are set as a logon leaves them, with the stored hash in gs_password. Saving
// a new password changes the hash in the table, so the global must change with it for the access
// check to return 0.
TEST_F(UsersTest, ChangingOnesOwnPasswordKeepsTheAccessCheckFindingOne) {
    user("Chief", "chief", "c1", 1);
    level("Setup", 1);
    gs_user_id = "chief";
    gs_password = value("SELECT password FROM user_tb").toString();
    open();
    type(dw, 1, UserColumns::password, "chief2");
    messages.expect("TABLE UPDATE");
    press(w, "cb_update");
    EXPECT_EQ(gs_password, storedHash("chief"));
    EXPECT_TRUE(f_check_password("chief2", gs_password));
    EXPECT_EQ(f_security_check("w_setup"), 0);
}

// Inherits the helper that sets a level. These tests open w_access themselves, so the inherited w
// and dw stay null here.
class AccessTest : public UsersTest {};

// Sets no level, so it sees the rows a fresh database starts with. The expected order ignores
// capitals: financials stands between Checkout and Housekeeping.
TEST_F(AccessTest, ANewHotelHasEveryGuardedWindowAtTheLowestLevel) {
    auto* a = openWindow<w_access>("w_access");
    ASSERT_NE(a, nullptr);
    rt::DataWindow* list = a->dw_datawindow();
    QStringList names;
    for (long r = 1; r <= list->rowcount(); ++r) {
        names << list->getitemstring(r, 1);
        EXPECT_EQ(list->lookupDisplay(2, list->getitem(r, 2)), "Lowest");
    }
    EXPECT_EQ(names,
              (QStringList{"Bookings", "Charges", "Checkout", "financials", "Housekeeping",
                           "inventory", "Payments", "Reservations", "Rooms Available", "Setup"}));
}

// Setup is stored first but appears on row 2, as the list goes by name. The second Update, with
// nothing typed in between, must find no change, which shows that the first one left no row marked
// as modified.
TEST_F(AccessTest, ChangesALevelAndSavesIt) {
    run("DELETE FROM access_tb");
    level("Setup", 3);
    level("Bookings", 2);
    auto* a = openWindow<w_access>("w_access");
    ASSERT_NE(a, nullptr);
    rt::DataWindow* list = a->dw_datawindow();
    EXPECT_EQ(a->windowTitle(), "Maintain and Update Access Table");
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_FALSE(a->control("cb_add")->isVisible());
    EXPECT_FALSE(a->control("cb_delete")->isEnabled());
    ASSERT_EQ(list->rowcount(), 2);
    EXPECT_EQ(list->getitemstring(2, 1), "Setup");
    type(list, 2, 2, "Highest");
    messages.expect("TABLE UPDATE");
    press(a, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Update Successful"});
    EXPECT_EQ(value("SELECT access_code FROM access_tb WHERE window_name = 'Setup'").toLong(), 1);
    EXPECT_TRUE(list->isselected(2));
    messages.expect("TABLE UPDATE");
    press(a, "cb_update");
    EXPECT_EQ(messages.log().back(), "TABLE UPDATE: Nothing to update");
    rt::close(a);
    EXPECT_TRUE(hub->isEnabled());
}

// The access code of the row in hand is shaded lavender, the others cream; the arrow
// keys move the shading with the row.
TEST_F(AccessTest, TheRowInHandStandsOutFromTheOthers) {
    auto* a = openWindow<w_access>("w_access");
    ASSERT_NE(a, nullptr);
    a->show();
    rt::DataWindow* list = a->dw_datawindow();
    // Two presses of the Down key from row 1 need a third row to land on.
    ASSERT_GE(list->rowcount(), 3);
    // Returns the rows whose access code is lavender and, on the way, fails for any other row that
    // is not cream. Items with a row below 1 belong to no data row and are passed over.
    const auto shaded = [list] {
        QList<long> rows;
        for (const rt::DrawItem& item : list->shownPage().items) {
            if (item.name != QLatin1String("access_code") || item.row < 1)
                continue;
            if (item.background == QColor(221, 221, 255))
                rows << item.row;
            else
                EXPECT_EQ(item.background, QColor(252, 255, 225)) << item.row;
        }
        return rows;
    };
    EXPECT_EQ(shaded(), QList<long>{1});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->getrow(), 3);
    EXPECT_EQ(shaded(), QList<long>{3});
    EXPECT_TRUE(list->isselected(3));
}

// A refused write brings two messages in a fixed order: first the database's own text, then the
// window's Update Failed.
TEST_F(AccessTest, AFailedSaveShowsTheDatabasesText) {
    level("Setup", 3);
    auto* a = openWindow<w_access>("w_access");
    ASSERT_NE(a, nullptr);
    type(a->dw_datawindow(), 1, 2, "Medium");
    refuseWrites("no_access", "UPDATE", "access_tb");
    messages.expect("DATABASE ERROR");
    messages.expect("TABLE UPDATE");
    press(a, "cb_update");
    // Lifted before the checks, since a failing ASSERT leaves the test at once and would skip it.
    dropRefusal("no_access", "access_tb");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[0].text.contains("refused by test"));
    EXPECT_EQ(messages.shown()[1].text, "Update Failed");
    EXPECT_EQ(value("SELECT access_code FROM access_tb WHERE window_name = 'Setup'").toLong(), 3);
}

} // namespace
