/*
 * Drives the housekeeping list through its window: opening from either caller, keys, sorting,
 * searches, printing and saving. The fixture commits rooms 101, 102 and 103, which the list shows
 * in that order, so row 1 is room 101 and row 3 is room 103. The save tests edit statuses in the
 * DataWindow, trigger cb_save and then compare the table with the list, because a refused save
 * must leave the table alone and keep the edits pending. A message box that a test provokes is
 * announced to `messages` before the action that raises it.
 */
#include "reports/occupancy/d_housekeeping.h"
#include "reports/occupancy/w_housekeeping.h"
#include "runtime/ui/printersettings.h"
#include "tests/reports/occupancytest.h"

#include <QAbstractButton>
#include <QFile>
#include <QPrinter>
#include <QTest>

namespace {

class HousekeepingTest : public OccupancyTest {
protected:
    // The rows go in as 103, 101, 102, so a list in room order cannot simply be echoing the order
    // of insertion.
    void SetUp() override {
        OccupancyTest::SetUp();
        // By room 101 to 103; by the name shown (surname first) Brown, Smith, Young; by
        // the name as entered Ann, Bob, Di.
        checkedOut(103, 7, "Tower", "Smith, Ann", "Ann Smith", "To be cleaned");
        checkedOut(101, 5, "Garden", "Brown, Bob", "Bob Brown", "To be cleaned");
        checkedOut(102, 6, "Harbour", "Young, Di", "Di Young", "Not Cleaned");
    }
    static void checkedOut(qint64 room, qint64 reservation, const char* location,
                           const char* inverted, const char* name, const char* status) {
        // The values follow the column list and not the parameter order: the reservation number
        // comes second to last. The date is the same for every row and is the one looked for on
        // the printed list.
        exec(QStringLiteral("INSERT INTO housekeeping_tb (room_number, location, departure_date, "
                            "check_out_time, inverted_guest_name, guest_name, "
                            "reservation_number, room_status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {room, QString::fromLatin1(location), QDate(2026, 12, 14), QTime(11, 0),
              QString::fromLatin1(inverted), QString::fromLatin1(name), reservation,
              QString::fromLatin1(status)});
    }
    // Reads the table itself, not the list, so it shows what a save really stored. The commit
    // keeps the read from leaving a transaction open on sqlca.
    static QString statusOf(qint64 room) {
        QString s;
        sqlca.selectInto(QStringLiteral("SELECT room_status FROM housekeeping_tb WHERE "
                                        "room_number = ?"),
                         {room}, {&s});
        sqlca.commit();
        return s;
    }
    // The result is null if the registry builds another class under this name, as it would with a
    // StandinWindow.
    static w_housekeeping* openList() {
        return dynamic_cast<w_housekeeping*>(rt::open(QStringLiteral("w_housekeeping")));
    }
    static QList<qint64> rows(w_housekeeping* w) { return listed(w->dw_datawindow()); }
};

// --- Opening and closing -----------------------------------------------------------------

struct CallerCase {
    const char* name;
    bool fromHub;
    const char* caller;
};

class HousekeepingCaller : public HousekeepingTest,
                           public ::testing::WithParamInterface<CallerCase> {};

TEST_P(HousekeepingCaller, CallerIsDisabledWhileOpenAndNamedAfterExit) {
    rt::Window* caller = rt::open(QString::fromLatin1(GetParam().caller));
    // Set before the list opens, since the flag is what tells the list whether the hub or the main
    // window called it. It must be false again after Exit in both cases.
    gb_guest_reports_call = GetParam().fromHub;
    w_housekeeping* w = openList();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(gs_current_window, "w_housekeeping");
    EXPECT_EQ(rows(w), (QList<qint64>{101, 102, 103}));
    EXPECT_TRUE(w->dw_datawindow()->isVisible());
    w->triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    flush();
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(gs_current_window, GetParam().caller);
    EXPECT_FALSE(gb_guest_reports_call);
}

INSTANTIATE_TEST_SUITE_P(Cases, HousekeepingCaller,
                         ::testing::Values(CallerCase{"Frame", false, "w_main"},
                                           CallerCase{"Hub", true, "w_guest_reports"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HousekeepingTest, AnEmptyTableShowsTheNoticeOverTheList) {
    exec(QStringLiteral("DELETE FROM housekeeping_tb"));
    w_housekeeping* w = openList();
    // isVisibleTo asks whether the notice would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(w->control(QStringLiteral("st_message"))->isVisibleTo(w));
    EXPECT_EQ(textOf(w, "st_message"), "No Housekeeping has been scheduled");
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked); // nothing to do
}

TEST_F(HousekeepingTest, StatusIsLockedUntilTheListIsClicked) {
    w_housekeeping* w = openList();
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_FALSE(w->control(QStringLiteral("st_message"))->isVisibleTo(w));
    EXPECT_EQ(dw->describe(QStringLiteral("room_status.protect")), "Yes");
    // Even a click that hits no row must lift the protection, so the user need not click on a
    // status first.
    dw->clicked(0, QString()); // a click in the heading band
    EXPECT_EQ(dw->describe(QStringLiteral("room_status.protect")), "No");
}

// --- Keys --------------------------------------------------------------------------------

TEST_F(HousekeepingTest, UpAndDownWrapAroundTheList) {
    w_housekeeping* w = openList();
    // The steps build on one another, starting from no row: up from 0 goes to the last row, 3;
    // down from 3 wraps to 1; down again gives 2.
    const struct {
        int key;
        long row;
    } steps[] = {{rt::KeyUpArrow, 3}, {rt::KeyDownArrow, 1}, {rt::KeyDownArrow, 2}};
    w->il_rownum = 0;
    for (const auto& s : steps) {
        press(w, {s.key});
        EXPECT_EQ(w->il_rownum, s.row);
        // getselectedrow(0) looks for the first selected row after row 0, that is, from the top of
        // the list.
        EXPECT_EQ(w->dw_datawindow()->getselectedrow(0), s.row);
    }
}

// --- Sort, searches and the printed list ------------------------------------------------

// A click on the "Guest Name" heading sorts by the name shown, surname first; the next
// heading click sorts the other way.
TEST_F(HousekeepingTest, TheGuestNameHeadingSortsByTheNameShown) {
    w_housekeeping* w = openList();
    w->show();
    rt::DataWindow* dw = w->dw_datawindow();
    const QPoint heading = dw->pointOf(QStringLiteral("inverted_guest_name_t"), 0);
    ASSERT_NE(heading, QPoint(-1, -1));
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, heading);
    // Brown, Smith, Young gives 101, 103, 102. Sorting by the name as entered would give Ann, Bob,
    // Di, that is 103, 101, 102, so the two columns cannot be confused unnoticed.
    EXPECT_EQ(rows(w), (QList<qint64>{101, 103, 102}));
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, heading);
    EXPECT_EQ(rows(w), (QList<qint64>{102, 103, 101}));
}

struct SearchCase {
    const char* name;
    Qt::Key letter;
    const char* field;
    const char* typed;
    const char* message; // nullptr: found
    qint64 room;         // the room highlighted afterwards
};

class HousekeepingSearch : public HousekeepingTest,
                           public ::testing::WithParamInterface<SearchCase> {};

// The letter key opens the search; what is typed there finds a room, and the list shows
// it highlighted (the room number, or the guest's name as entered, not as shown).
TEST_P(HousekeepingSearch, TheRoomFoundIsHighlighted) {
    const SearchCase& c = GetParam();
    w_housekeeping* w = openList();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    rt::DataWindow* dw = w->dw_datawindow();
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {},
                      dw->pointOf(QStringLiteral("location"), 1));
    // The click on row 1 makes 101 the current room, which is what a search that finds nothing
    // must leave in place.
    ASSERT_EQ(w->il_room_number, 101);
    QString dialog;
    // Set before the letter key is sent, because the search is a response window and the key click
    // does not return until it has closed.
    rt::WindowRegistry::setResponseHook([&](rt::Window* search) {
        dialog = search->className();
        auto* field = search->control(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        if (c.message)
            messages.expect(QStringLiteral("SEARCH"));
        QTest::mouseClick(search->control<QAbstractButton>("cb_search"), Qt::LeftButton);
        // A search still open at this point has to be closed here, or the key click that opened it
        // would not return.
        if (search->isOpen())
            rt::close(search);
    });
    QTest::keyClick(dw, c.letter);
    // Cleared at once, as the hook refers to locals of this test.
    rt::WindowRegistry::setResponseHook({});
    EXPECT_EQ(dialog, c.letter == Qt::Key_N ? "w_searchname" : "w_searchnumber");
    EXPECT_EQ(messages.log(),
              c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
    EXPECT_EQ(w->il_room_number, c.room);
    const long row = dw->getselectedrow(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(dw->getitemnumber(row, Housekeeping::room_number).toLongLong(), c.room);
    // No selected row after the first one means that exactly one row is highlighted, so the
    // earlier highlight on room 101 has been taken off when another room is found.
    EXPECT_EQ(dw->getselectedrow(row), 0);
}

// Typing "di" finds "Di Young", so case is ignored. "Young" is not found although "Di Young"
// contains it, so a match has to begin at the start of the name as entered. Both failed searches
// leave room 101 highlighted.
INSTANTIATE_TEST_SUITE_P(
    Cases, HousekeepingSearch,
    ::testing::Values(SearchCase{"Room", Qt::Key_R, "sle_number", "103", nullptr, 103},
                      SearchCase{"RoomNotOnFile", Qt::Key_R, "sle_number", "109",
                                 "SEARCH: Number is not on file", 101},
                      SearchCase{"NameAsEntered", Qt::Key_N, "sle_name", "di", nullptr, 102},
                      SearchCase{"NotTheNameShown", Qt::Key_N, "sle_name", "Young",
                                 "SEARCH: Name is not on file", 101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HousekeepingTest, ThePrintedListCarriesItsTitleDateAndPageCount) {
    w_housekeeping* w = openList();
    w->show();
    QTest::keyClick(w->dw_datawindow(), Qt::Key_P);
    rt::Window* print = rt::WindowRegistry::instance(QStringLiteral("w_print"));
    ASSERT_NE(print, nullptr);
    print->triggerevent(QStringLiteral("cb_print"), rt::Event::Clicked);
    // simplified() folds the runs of spaces and line breaks left by the layout mode into single
    // spaces, so that phrases such as "Page 1 of 1" can be matched.
    const QString text = pdfText(QStringLiteral("d_housekeeping.pdf")).simplified();
    EXPECT_TRUE(text.contains("Housekeeping")) << text.toStdString();
    EXPECT_TRUE(text.contains("12/14/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Smith, Ann")) << text.toStdString();
}

// A list larger than the file's buffer, printed to Print Setup's output file on a full
// disk: its writes fail while the pages are drawn, and the box says why.
class HousekeepingOnAFullDisk : public HousekeepingTest {
protected:
    // The printer is held in static settings and would outlive the test, sending later prints to
    // the full device as well.
    void TearDown() override {
        rt::PrinterSettings::setPrinter(nullptr);
        HousekeepingTest::TearDown();
    }
};

TEST_F(HousekeepingOnAFullDisk, APrintThatFailsAsItsPagesAreDrawnSaysWhy) {
    // /dev/full is a Linux device on which every write fails as if the disk were full; other
    // systems may lack it.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    // Adds 400 rooms, 200 to 599, to the fixture's three.
    for (qint64 room = 200; room < 600; ++room)
        checkedOut(room, room, "Garden Wing", "Guest, Ann", "Ann Guest", "To be cleaned");
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFileName(QStringLiteral("/dev/full"));
    // Ownership of the printer passes to the settings here, so `printer` must not be used
    // afterwards.
    rt::PrinterSettings::setPrinter(std::move(printer));
    w_housekeeping* w = openList();
    w->show();
    QTest::keyClick(w->dw_datawindow(), Qt::Key_P);
    rt::Window* print = rt::WindowRegistry::instance(QStringLiteral("w_print"));
    ASSERT_NE(print, nullptr);
    messages.expect("PRINT");
    print->triggerevent(QStringLiteral("cb_print"), rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{"PRINT: Print Failed\n\nThe file /dev/full could not be "
                                          "written: No space left on device."});
}

// --- Save --------------------------------------------------------------------------------

TEST_F(HousekeepingTest, SaveWritesTheChangedStatusesOnly) {
    w_housekeeping* w = openList();
    rt::DataWindow* dw = w->dw_datawindow();
    // Rows 1 and 3 are rooms 101 and 103. Room 102 is left untouched between them, to show that
    // its stored status survives the save.
    dw->setitem(1, Housekeeping::room_status, QStringLiteral("Cleaned and Ready"));
    dw->setitem(3, Housekeeping::room_status, QStringLiteral("Occupied"));
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
    EXPECT_EQ(statusOf(101), "Cleaned and Ready");
    EXPECT_EQ(statusOf(102), "Not Cleaned");
    EXPECT_EQ(statusOf(103), "Occupied");
    // A successful save also clears the modified marks, so a second Save would have nothing to
    // write.
    EXPECT_EQ(dw->modifiedcount(), 0);
    EXPECT_EQ(dw->getselectedrow(0), 1); // row 0 counts as row 1
}

// Another terminal changes room 101's row between this list's read and its Save.
struct ConflictCase {
    const char* name;
    const char* elsewhere; // SQL run on the other connection
    const char* message;
    const char* status101; // in the table afterwards
};

class HousekeepingConflict : public HousekeepingTest,
                             public ::testing::WithParamInterface<ConflictCase> {};

// Row 1 is edited both here and on the other connection, while row 3 is edited only here. The save
// must be all or nothing: the clash on room 101 also keeps the sound change to room 103 out of the
// table, yet that change stays in the list for another try.
TEST_P(HousekeepingConflict, ARowChangedMeanwhileStopsTheWholeSave) {
    w_housekeeping* w = openList();
    rt::DataWindow* dw = w->dw_datawindow();
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.execute(QString::fromLatin1(GetParam().elsewhere)), 0)
        << other.SQLErrText.toStdString();
    ASSERT_EQ(other.commit(), 0);
    // The other change is committed and its connection closed before Save, so Save meets a changed
    // row and not a lock.
    other.disconnect();

    dw->setitem(1, Housekeeping::room_status, QStringLiteral("Not Cleaned"));
    dw->setitem(3, Housekeeping::room_status, QStringLiteral("Occupied"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(GetParam().message)});
    EXPECT_EQ(statusOf(101), GetParam().status101);
    EXPECT_EQ(statusOf(103), "To be cleaned"); // rolled back with the rest
    // The list shows the table again, with the other change still pending.
    const long row103 = dw->find(QStringLiteral("room_number = 103"), 1, dw->rowcount());
    ASSERT_GT(row103, 0);
    EXPECT_EQ(dw->getitemstring(row103, Housekeeping::room_status), "Occupied");
    EXPECT_EQ(dw->getitemstatus(row103, Housekeeping::room_status), rt::ItemStatus::DataModified);
    const long row101 = dw->find(QStringLiteral("room_number = 101"), 1, dw->rowcount());
    // Room 101 may have dropped out of the list. If it is still there, it must show the status
    // from the table and not the "Not Cleaned" set above.
    if (row101 > 0) {
        EXPECT_EQ(dw->getitemstring(row101, Housekeeping::room_status), GetParam().status101);
    }
}

// In the second case the status is untouched but the reservation number goes from 5 to 9. The row
// is then no longer the stay that was listed, so the message says the room has left the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HousekeepingConflict,
    ::testing::Values(
        ConflictCase{"StatusSavedElsewhere",
                     "UPDATE housekeeping_tb SET room_status = 'Cleaned and Ready' "
                     "WHERE room_number = 101",
                     "UPDATE ERROR: Room 101 has been changed meanwhile: its status is now "
                     "\"Cleaned and Ready\". No status has been saved.",
                     "Cleaned and Ready"},
        ConflictCase{"CheckedOutAgain",
                     "UPDATE housekeeping_tb SET reservation_number = 9 WHERE room_number = 101",
                     "UPDATE ERROR: Room 101 has left the list meanwhile. No status has been "
                     "saved.",
                     "To be cleaned"}),
    [](const auto& info) { return std::string(info.param.name); });

// A status typed that the list does not hold is refused with its reason.
TEST_F(HousekeepingTest, AStatusNotInTheListIsRefusedWithItsReason) {
    w_housekeeping* w = openList();
    rt::DataWindow* dw = w->dw_datawindow();
    dw->setrow(1);
    dw->setcolumn(Housekeeping::room_status);
    // settext only fills the edit field, as typing does, whereas setitem would change the row
    // directly. The text is thus still unaccepted when Save is triggered.
    dw->settext(QStringLiteral("Painted"));
    // The DataWindow's own error box may appear but is not required, while the UPDATE ERROR box
    // must come. That is why the text is checked on the last message logged.
    messages.allow(QStringLiteral("DataWindow Error"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.log().last(), "UPDATE ERROR: The status typed is not one of the list's "
                                     "statuses.\nNo status has been saved.");
    EXPECT_EQ(statusOf(101), "To be cleaned");
}

TEST_F(HousekeepingTest, ARefusedSaveShowsTheDatabaseTextAndKeepsTheChanges) {
    w_housekeeping* w = openList();
    rt::DataWindow* dw = w->dw_datawindow();
    // Makes the database refuse updates to the table, so the failure comes from the server and not
    // from the window's own checks. Both setting up and dropping the refusal are committed before
    // the next Save.
    ASSERT_EQ(refuseWrites(QStringLiteral("no_status"), QStringLiteral("UPDATE"),
                           QStringLiteral("housekeeping_tb")),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    dw->setitem(2, Housekeeping::room_status, QStringLiteral("Stayover"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.log().front().contains(QLatin1String("refused by test")))
        << messages.log().front().toStdString();
    EXPECT_EQ(dw->getitemstatus(2, Housekeeping::room_status), rt::ItemStatus::DataModified);
    ASSERT_EQ(dropRefusal(QStringLiteral("no_status"), QStringLiteral("housekeeping_tb")), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Saves again without a new edit: the status can reach the table only because the refused save
    // left row 2 marked as modified.
    w->triggerevent(QStringLiteral("cb_save"), rt::Event::Clicked);
    EXPECT_EQ(statusOf(102), "Stayover");
}

} // namespace
