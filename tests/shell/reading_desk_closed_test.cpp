// The owner makes the file theirs alone again while a reader's desk is at work on it: what
// the reader's desk then does says so once, in the access check's words, and shows nothing
// read from nothing. The reader's desk is ReadingDeskAtWork.Child, as in
// reading_desk_writes_test. A PostgreSQL server that ends the session is told alike.
#include "reading_desk_hotel.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/windowlist.h"
#include "runtime/ui/windowregistry.h"
#include "tests/support/databasefile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

namespace {

// The owner's desk makes the file its owner's alone while the reader's desk is open: the
// reader's next read says it can no longer read it, and Exit then ends the desk without a word, as
// there is no connection left to end.
TEST_F(OwnersHotel, ExitAfterTheOwnerClosedTheFileSaysNothingUntrue) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    // The owner's desk, started, makes the file the owner's alone again, and saves.
    {
        ChildTest ownersDesk(kSaid);
        ASSERT_TRUE(startDesk(ownersDesk, QStringLiteral("ReadingDesk.Child"), owner,
                              deskFolder(owner, QStringLiteral("desk"), database)));
        ASSERT_EQ(ownersDesk.next().toStdString(), "logon: Lodvane Log On")
            << ownersDesk.log().toStdString();
        ownersDesk.tell("save");
        ASSERT_EQ(ownersDesk.next().toStdString(), "saved") << ownersDesk.log().toStdString();
        ownersDesk.tell("quit");
        ASSERT_EQ(ownersDesk.next().toStdString(), "ended") << ownersDesk.log().toStdString();
    }
    desk.tell("read");
    const std::string read = desk.next().toStdString();
    EXPECT_EQ(read.rfind("read: failed", 0), 0u) << read;
    desk.tell("exit");
    EXPECT_EQ(desk.next().toStdString(), "exited | boxes []") << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
}

// The owner makes the file theirs alone again (600), or the folder it is in (700), while the
// reader's desk is at work: the reader's next look says once that it may no longer read the
// file, and why, asks to update nothing and opens nothing (no report built from nothing), and
// the frame's title still says that the desk may only read; Exit then says nothing.
struct Step {
    const char* command;
    const char* reached;
};

enum class Closes { File, Folder };

struct ClosedCase {
    const char* name;
    const char* logon;        // the clerk's, or the system manager's that no access check reads
    std::vector<Step> before; // what the reader's desk does before the owner closes the file
    const char* look;         // its next look
    const char* reached;
    Closes closes = Closes::File;
    // A window open before, whose report or list shows after the look what it showed before
    // ("": none to look at).
    const char* kept = "";
};

void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingDeskClosedOut : public OwnersHotel,
                             public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ReadingDeskClosedOut, IsToldOnceAndKeepsItsTitleTrue) {
    const ClosedCase& c = GetParam();
    connectDatabase();
    ASSERT_NO_FATAL_FAILURE(ownersHotel());
    const QString database = ownersDatabase(0644);
    const QByteArray before = dbfile::digest(database);
    ChildTest desk(kSaid);
    ASSERT_NO_FATAL_FAILURE(startReader(desk, database));
    desk.tell(QByteArray("logon ") + c.logon);
    ASSERT_EQ(desk.next().toStdString(), "frame: Lodvane  -  Main Window (read-only) | boxes []")
        << desk.log().toStdString();
    // The reports show the year and month of the owner's reservation.
    desk.tell("today 2026-12-18");
    ASSERT_EQ(desk.next().toStdString(), "today: 2026-12-18 | boxes []")
        << desk.log().toStdString();
    for (const Step& step : c.before) {
        desk.tell(step.command);
        ASSERT_EQ(desk.next().toStdString(), std::string(step.reached) + " | boxes []")
            << desk.log().toStdString();
    }
    std::string shown;
    if (*c.kept) {
        desk.tell(QByteArray("report ") + c.kept);
        shown = desk.next().toStdString();
        ASSERT_EQ(shown.rfind("report: ", 0), 0u) << desk.log().toStdString();
    }
    const QString folder = QFileInfo(database).path();
    std::string why = "its owner keeps it to themselves.";
    if (c.closes == Closes::Folder) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        why = "its owner keeps the folder " + folder.toStdString() +
              " to themselves (Permission denied).";
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0600), 0);
    }
    desk.tell(c.look);
    EXPECT_EQ(desk.next().toStdString(),
              std::string(c.reached) +
                  " | boxes [Database Connect Error: The database connection was lost. The "
                  "database " +
                  database.toStdString() + " may not be read by this user: " + why +
                  " Nothing was changed.]")
        << desk.log().toStdString();
    if (*c.kept) {
        desk.tell(QByteArray("report ") + c.kept);
        EXPECT_EQ(desk.next().toStdString(), shown) << desk.log().toStdString();
    }
    if (!c.before.empty()) {
        desk.tell("close");
        EXPECT_EQ(desk.next().toStdString(), "closed: w_main | boxes []")
            << desk.log().toStdString();
    }
    desk.tell("title");
    EXPECT_EQ(desk.next().toStdString(), "title: Lodvane  -  Main Window (read-only) | boxes []")
        << desk.log().toStdString();
    desk.tell("exit");
    EXPECT_EQ(desk.next().toStdString(), "exited | boxes []") << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    dbfile::expectUntouched(database, before);
}

const Step kList{"open pb_reservations 0", "opened: w_reservations"};
const Step kFinancials{"open pb_financials 0", "opened: w_financials"};
const Step kGuestReports{"click w_reservations cb_guest_reports",
                         "clicked: w_reservations,w_guest_reports"};

INSTANTIATE_TEST_SUITE_P(
    Shell, ReadingDeskClosedOut,
    ::testing::Values(
        ClosedCase{"AtTheFrame", "clerk pw", {}, "open pb_reservations 0", "opened: "},
        ClosedCase{"AtTheFrameAsTheManager", "vxk kfw", {}, "open pb_reservations 0", "opened: "},
        ClosedCase{"WhileTheListIsOpen",
                   "clerk pw",
                   {kList},
                   "tab w_reservations 3",
                   "tabbed: w_reservations"},
        // Windows that other windows open, past the frame's and the tabs' access check.
        ClosedCase{"GuestStatement",
                   "clerk pw",
                   {kList},
                   "click w_reservations cb_statement",
                   "clicked: w_reservations"},
        ClosedCase{"GuestList",
                   "clerk pw",
                   {kList, kGuestReports},
                   "click w_guest_reports pb_guest_list",
                   "clicked: w_reservations,w_guest_reports"},
        ClosedCase{"IncomeReport",
                   "clerk pw",
                   {kFinancials},
                   "click w_financials pb_income_report",
                   "clicked: w_financials"},
        ClosedCase{"IncomeStatement",
                   "clerk pw",
                   {kFinancials},
                   "click w_financials pb_income_statement",
                   "clicked: w_financials"},
        ClosedCase{"PaymentsReport",
                   "clerk pw",
                   {kFinancials},
                   "click w_financials pb_payments_report",
                   "clicked: w_financials"},
        ClosedCase{"FolderAtTheFrame",
                   "clerk pw",
                   {},
                   "open pb_reservations 0",
                   "opened: ",
                   Closes::Folder},
        ClosedCase{"FolderPaymentsReport",
                   "clerk pw",
                   {kFinancials},
                   "click w_financials pb_payments_report",
                   "clicked: w_financials",
                   Closes::Folder},
        // Windows already open: their Display, Delete or Save reads nothing from nothing, and
        // the report or list they show stays.
        ClosedCase{"GuestListDisplay",
                   "clerk pw",
                   {kList,
                    kGuestReports,
                    {"click w_guest_reports pb_guest_list",
                     "clicked: w_reservations,w_guest_reports,w_guest_list"}},
                   "click w_guest_list cb_display",
                   "clicked: w_reservations,w_guest_reports,w_guest_list",
                   Closes::File,
                   "w_guest_list"},
        ClosedCase{"IncomeStatementDisplay",
                   "clerk pw",
                   {kFinancials,
                    {"click w_financials pb_income_statement",
                     "clicked: w_financials,w_income_statements"}},
                   "click w_income_statements cb_display",
                   "clicked: w_financials,w_income_statements",
                   Closes::File,
                   "w_income_statements"},
        ClosedCase{"BookingsDisplay",
                   "clerk pw",
                   {{"open pb_bookings 0", "opened: w_bookings"}},
                   "click w_bookings cb_display",
                   "clicked: w_bookings",
                   Closes::File,
                   "w_bookings"},
        ClosedCase{"ListDelete",
                   "clerk pw",
                   {kList},
                   "click w_reservations pb_delete",
                   "clicked: w_reservations",
                   Closes::File,
                   "w_reservations"},
        ClosedCase{"ChargeDelete",
                   "clerk pw",
                   {{"open pb_charges 0", "opened: w_charges"},
                    {"click w_charges dw_detail 1 charge_amount", "clicked: w_charges"}},
                   "click w_charges cb_delete",
                   "clicked: w_charges",
                   Closes::File,
                   "w_charges"},
        ClosedCase{"DetailSave",
                   "clerk pw",
                   {{"open pb_reservations 2", "opened: w_reservations"}},
                   "save w_reservations - guest_name=Brook uo_buttons_2/pb_update",
                   "saved: w_reservations"}),
    [](const auto& i) { return std::string(i.param.name); });

// Every window opened by its class name, as the windows open one another, once the owner has
// made the file theirs alone: each says once that the file can no longer be read, and none
// opens to show a report built from nothing.
TEST_F(OwnersHotel, EveryWindowAfterTheOwnerClosedTheFileSaysSoOnce) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0600), 0);
    desk.tell("every");
    const QString box = QStringLiteral("Database Connect Error: The database connection was "
                                       "lost. The database %1 may not be read by this user: its "
                                       "owner keeps it to themselves. Nothing was changed.")
                            .arg(database);
    QStringList each;
    for (const QString& name : rt::registeredWindows())
        if (!everyLeavesOut(name))
            each << name + QStringLiteral(": ") + box;
    EXPECT_EQ(desk.next(600000).toStdString(),
              "every: " + each.join(QStringLiteral(" ## ")).toStdString() + " | boxes []")
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
}

// A PostgreSQL server that ends the desk's session under an open report (as a restart of the
// server does): the report's Display says once that the connection was lost and keeps what
// it shows, and the next Display, connected again, reads the report as stored.
class SessionEnded : public ShellTest {};

TEST_F(SessionEnded, AnOpenReportIsToldOnceAndReadsAgainAtTheNextDisplay) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "a server's session";
    fixClock(QDateTime(QDate(2026, 12, 18), QTime(12, 0)));
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ownersReservation());
    ASSERT_EQ(sqlca.commit(), 0);
    QTest::mouseClick(frame()->control(QStringLiteral("pb_bookings")), Qt::LeftButton);
    flush();
    rt::Window* bookings = rt::WindowRegistry::instance(QStringLiteral("w_bookings"));
    ASSERT_NE(bookings, nullptr);
    auto* report = bookings->control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
    ASSERT_EQ(report->rowcount(), 1);
    ASSERT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    dropConnection();
    messages.allow(QStringLiteral("Database Connect Error"));
    QTest::mouseClick(bookings->control(QStringLiteral("cb_display")), Qt::LeftButton);
    flush();
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown().front().title.toStdString(), "Database Connect Error");
    EXPECT_TRUE(messages.shown().front().text.startsWith(
        QStringLiteral("The database connection was lost.")))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(report->rowcount(), 1);
    EXPECT_FALSE(bookings->control(QStringLiteral("st_message"))->isVisible());
    messages.clear();
    QTest::mouseClick(bookings->control(QStringLiteral("cb_display")), Qt::LeftButton);
    flush();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(report->rowcount(), 1);
    EXPECT_EQ(report->getitemstring(1, QStringLiteral("guest_name")), QStringLiteral("Émond, Luc"));
}

} // namespace
