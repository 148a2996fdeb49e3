// A desk that may only read another user's database writes nothing the clerk did not ask
// for: opening and closing the frame's windows shows no box and leaves the file byte for
// byte as it was; its start says nothing untrue. The reader's desk is this test program in a
// process of its own (ReadingDeskAtWork.Child), run as an ordinary user and driven by
// clicks and keys; the database is the owner's (daemon's), 644 in a folder of the owner's.
#include "reading_desks.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/windowlist.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_password.h"
#include "tests/support/databasefile.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

const QString kSaid = QStringLiteral("desk: ");

// The windows the reader's desk's "every" does not open by their class names.
bool everyLeavesOut(const QString& name) {
    return name == QLatin1String("w_logon") || name == QLatin1String("w_main") ||
           name.startsWith(QLatin1String("w_search_")) || name == QLatin1String("w_suppliers2");
}

// The owner's hotel: its company row, a clerk of the highest access, and a reservation with a
// charge and a payment whose stored totals are not yet worked out, as a desk of an earlier
// version left them, so that any recalculation would change the file.
void ownersHotel() {
    ASSERT_TRUE(sqlca.isConnected());
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO company_tb (company_name, currency_sign, "
                                           "checkin_time, checkout_time, welcome_flag, "
                                           "include_tax, stat_hdr_lines, version) VALUES ('Inn', "
                                           "'$', '14:00:00', '11:00:00', 'OFF', 'Yes', 0, "
                                           "'3.5')")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO user_tb (user_name, user_id, password, "
                                           "access_code) VALUES ('Clerk', 'clerk', ?, 1)"),
                            {f_hash_password(QStringLiteral("pw"))}),
              0);
    ASSERT_EQ(sqlca.execute(QStringLiteral(
                  "INSERT INTO reservations_tb (reservation_number, reservation_date, guest_name, "
                  "room_number, arrival_date, departure_date, room_rent, tax_amount, "
                  "guest_payments, guest_charges, balance_due) VALUES (7, '2026-12-01', "
                  "'Émond, Luc', 101, '2026-12-14', '2026-12-16', 200, 20, 0, 0, 220)")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                                           "charge_amount, charge_tax_amount) VALUES (7, 1, 15, "
                                           "1.5)")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO payments_tb (reservation_number, "
                                           "payment_no, payment_amount) VALUES (7, 1, 50)")),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.SQLErrText.toStdString();
}

class OwnersHotel : public ReadingDesks {
protected:
    // The reader's desk started on the owner's file, at its logon window.
    void startReader(ChildTest& desk, const QString& database) {
        ASSERT_TRUE(startDesk(desk, QStringLiteral("ReadingDeskAtWork.Child"), reader,
                              deskFolder(reader, QStringLiteral("reader"), database)));
        ASSERT_EQ(desk.next().toStdString(), "logon: Lodvane Log On (read-only) | boxes []")
            << desk.log().toStdString();
    }
    // The owner's hotel as a file of the owner's (644), and the reader's desk on it logged on
    // at the frame; the file's digest in `before`.
    QString readerAtTheFrame(ChildTest& desk, QByteArray* before) {
        connectDatabase();
        EXPECT_NO_FATAL_FAILURE(ownersHotel());
        const QString database = ownersDatabase(0644);
        *before = dbfile::digest(database);
        EXPECT_NO_FATAL_FAILURE(startReader(desk, database));
        EXPECT_NO_FATAL_FAILURE(logOnReader(desk));
        return database;
    }
    void logOnReader(ChildTest& desk) {
        desk.tell("logon clerk pw");
        ASSERT_EQ(desk.next().toStdString(),
                  "frame: Lodvane  -  Main Window (read-only) | boxes []")
            << desk.log().toStdString();
    }
};

// A button of the frame, the tab of the window it opens clicked then (0: none), and the
// windows open then over the frame.
struct FrameWindow {
    const char* name;
    const char* button;
    int tab;
    const char* windows;
};

void PrintTo(const FrameWindow& c, std::ostream* os) {
    *os << c.name;
}

class ReadingDeskOpens : public OwnersHotel, public ::testing::WithParamInterface<FrameWindow> {};

TEST_P(ReadingDeskOpens, AndClosesAWindowWithoutABoxOrAWrite) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    desk.tell(QByteArray("open ") + GetParam().button + ' ' + QByteArray::number(GetParam().tab));
    EXPECT_EQ(desk.next().toStdString(),
              "opened: " + std::string(GetParam().windows) + " | boxes []")
        << desk.log().toStdString();
    desk.tell("close");
    EXPECT_EQ(desk.next().toStdString(), "closed: w_main | boxes []") << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
    EXPECT_EQ(filesOf(reader, database), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ReadingDeskOpens,
    ::testing::Values(
        FrameWindow{"Reservations", "pb_reservations", 0, "w_reservations"},
        FrameWindow{"ReservationDetail", "pb_reservations", 2, "w_reservations"},
        FrameWindow{"ReservationCharges", "pb_reservations", 3, "w_reservations,w_charges"},
        FrameWindow{"ReservationPayments", "pb_reservations", 4, "w_reservations,w_payments"},
        FrameWindow{"Charges", "pb_charges", 0, "w_charges"},
        FrameWindow{"Payments", "pb_payments", 0, "w_payments"},
        FrameWindow{"RoomsAvailable", "pb_available", 0, "w_rooms_available"},
        FrameWindow{"Bookings", "pb_bookings", 0, "w_bookings"},
        FrameWindow{"Checkouts", "pb_checkouts", 0, "w_checkout"},
        FrameWindow{"Housekeeping", "pb_housekeeping", 0, "w_housekeeping"},
        FrameWindow{"Setup", "pb_setup", 0, "w_setup"},
        FrameWindow{"Inventory", "pb_inventory", 0, "w_inventory"},
        FrameWindow{"Financials", "pb_financials", 0, "w_financials"}),
    [](const auto& i) { return std::string(i.param.name); });

// Whether the hotel has users of its own, and the logon typed then.
struct StartCase {
    const char* name;
    bool users;
    const char* logon;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingDeskStarts : public OwnersHotel, public ::testing::WithParamInterface<StartCase> {};

// A desk that may only read cannot set up users: a hotel without them greets the reader's
// desk as the first logon at its first start alone, and a hotel with them never does.
TEST_P(ReadingDeskStarts, GreetsAFirstLogonOnlyAtTheFirst) {
    connectDatabase();
    ASSERT_NO_FATAL_FAILURE(ownersHotel());
    if (!GetParam().users) {
        ASSERT_EQ(sqlca.execute(QStringLiteral("DELETE FROM user_tb")), 0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    const QString database = ownersDatabase(0644);
    const QByteArray before = dbfile::digest(database);
    const QString folder = deskFolder(reader, QStringLiteral("reader"), database);
    for (int start = 1; start <= 2; ++start) {
        ChildTest desk(kSaid);
        ASSERT_TRUE(startDesk(desk, QStringLiteral("ReadingDeskAtWork.Child"), reader, folder));
        const std::string logon = desk.next().toStdString();
        const std::string title = "logon: Lodvane Log On (read-only) | boxes [";
        if (start == 1 && !GetParam().users)
            EXPECT_EQ(logon.rfind(title + "FIRST LOGON: Setting up", 0), 0u) << logon;
        else
            EXPECT_EQ(logon, title + "]") << "start " << start;
        desk.tell(QByteArray("logon ") + GetParam().logon);
        EXPECT_EQ(desk.next().toStdString(),
                  "frame: Lodvane  -  Main Window (read-only) | boxes []")
            << desk.log().toStdString();
        desk.tell("quit");
        EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    }
    dbfile::expectUntouched(database, before);
}

INSTANTIATE_TEST_SUITE_P(Shell, ReadingDeskStarts,
                         ::testing::Values(StartCase{"WithoutUsers", false, "vxk kfw"},
                                           StartCase{"WithUsers", true, "clerk pw"}),
                         [](const auto& i) { return std::string(i.param.name); });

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
    for (const Step& step : c.before) {
        desk.tell(step.command);
        ASSERT_EQ(desk.next().toStdString(), std::string(step.reached) + " | boxes []")
            << desk.log().toStdString();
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
        ClosedCase{
            "GuestList",
            "clerk pw",
            {kList,
             {"click w_reservations cb_guest_reports", "clicked: w_reservations,w_guest_reports"}},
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
                   Closes::Folder}),
    [](const auto& i) { return std::string(i.param.name); });

// The greeting switched on from the frame's Help menu: the switch cannot be stored, which
// one box says, and no second box says it will remain so.
TEST_F(OwnersHotel, GreetingSwitchIsToldOnceThatItWasNotStored) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    desk.tell("menu m_help m_undisplayuserwelcome");
    EXPECT_EQ(desk.next().toStdString(),
              "chose: (Un)Display User Welcome | boxes [WARNING! - SQL ERROR on Company Table "
              "Update: The database " +
                  database.toStdString() +
                  " is open only to be read: this user may not change it. Nothing was saved.] "
                  "| writes [UPDATE company_tb SET welcome_flag = ?]")
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
}

// A save the clerk asks for: the window, its Add button ("-" none), what is typed, its Save.
struct SaveCase {
    const char* name;
    const char* window;
    const char* add;
    const char* typed;
    const char* save;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingDeskSaves : public OwnersHotel, public ::testing::WithParamInterface<SaveCase> {};

// Told once, plainly, that the database is open only to be read and nothing was saved.
TEST_P(ReadingDeskSaves, IsToldOnceThatNothingWasSaved) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    const SaveCase& c = GetParam();
    desk.tell(QByteArray("save ") + c.window + ' ' + c.add + ' ' + c.typed + ' ' + c.save);
    const std::string said = desk.next().toStdString();
    const std::string text = "The database " + database.toStdString() +
                             " is open only to be read: this user may not change it. Nothing "
                             "was saved.";
    ASSERT_EQ(said.rfind("saved: " + std::string(c.window) + " | boxes [", 0), 0u)
        << desk.log().toStdString();
    EXPECT_NE(said.find(text + "]"), std::string::npos) << said;
    const size_t boxes = said.find(" | boxes [");
    const std::string shown = said.substr(boxes, said.find("]", boxes) - boxes);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '|'), 1) << "one box: " << said;
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ReadingDeskSaves,
    ::testing::Values(SaveCase{"CreditCard", "w_credit_card", "cb_add", "Visa", "cb_update"},
                      SaveCase{"Company", "w_company", "-", "Hotel", "cb_update"},
                      SaveCase{"Service", "w_service", "cb_add", "Bar", "cb_update"},
                      SaveCase{"Rooms", "w_rooms", "cb_add", "102", "cb_update"},
                      // The security windows' lists, saved as a whole.
                      SaveCase{"Users", "w_user", "cb_add",
                               "user_name=Ann;user_id=ann;password=moon", "cb_update"},
                      SaveCase{"Access", "w_access", "-", "access_code=M", "cb_update"}),
    [](const auto& i) { return std::string(i.param.name); });

// A Save whose window works out and shows figures before it writes: a reservation's detail
// changed, a new charge, a payment. The save line sent to the reader's desk, and what the
// window's list then shows in a column ("" none to look at) with what it must show.
struct StoreCase {
    const char* name;
    const char* save;
    const char* shown;
    const char* expected;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadingDeskStores : public OwnersHotel, public ::testing::WithParamInterface<StoreCase> {};

// One box says, in the database's words, that nothing was saved: no "paid in full" before it,
// no second "not successful" after it, and no row shown as posted that is not stored.
TEST_P(ReadingDeskStores, IsRefusedInOneBoxAndShowsNothingAsStored) {
    connectDatabase();
    ASSERT_NO_FATAL_FAILURE(ownersHotel());
    // The stored charge and payment as their windows' checks would have them.
    for (const char* sql :
         {"INSERT INTO service_tb (service_type, service_fee, tax_percentage) VALUES ('Bar', 12, "
          "0)",
          "UPDATE charges_tb SET service_type = 'Bar', charge_date = '2026-12-14'",
          "UPDATE payments_tb SET payment_method = 'Cash', payment_date = '2026-12-14', "
          "amount_owing = 170, status = 'PARTPD'"})
        ASSERT_EQ(sqlca.execute(QString::fromLatin1(sql)), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    const QString database = ownersDatabase(0644);
    const QByteArray before = dbfile::digest(database);
    ChildTest desk(kSaid);
    ASSERT_NO_FATAL_FAILURE(startReader(desk, database));
    ASSERT_NO_FATAL_FAILURE(logOnReader(desk));
    const StoreCase& c = GetParam();
    desk.tell(QByteArray("save ") + c.save);
    const std::string said = desk.next().toStdString();
    const std::string window =
        QString::fromLatin1(c.save).section(QLatin1Char(' '), 0, 0).toStdString();
    EXPECT_EQ(said, "saved: " + window + " | boxes [UPDATE: The database " +
                        database.toStdString() +
                        " is open only to be read: this user may not change it. Nothing was "
                        "saved.]")
        << desk.log().toStdString();
    if (*c.shown) {
        desk.tell(QByteArray("shown ") + c.shown);
        EXPECT_EQ(desk.next().toStdString(), std::string("shown: ") + c.expected + " | boxes []")
            << desk.log().toStdString();
    }
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ReadingDeskStores,
    ::testing::Values(StoreCase{"Reservation",
                                "w_reservations tab:2 guest_name=Brook uo_buttons_2/pb_update", "",
                                ""},
                      // The stored charge stays as stored, the new one unposted.
                      StoreCase{"Charge",
                                "w_charges cb_add service_type=Bar;charge_amount=12 cb_update",
                                "w_charges dw_detail charges_tb_status", ","},
                      StoreCase{"Payment", "w_payments cb_add>cb_payment - cb_update", "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// Every window, opened by its class name as the windows open one another and closed by its
// close box, writes nothing; the only boxes are those two windows show about rows the small
// hotel lacks.
TEST_F(OwnersHotel, EveryWindowOpensAndClosesWithoutAWrite) {
    ChildTest desk(kSaid);
    QByteArray before;
    const QString database = readerAtTheFrame(desk, &before);
    ASSERT_FALSE(HasFailure()) << desk.log().toStdString();
    desk.tell("every");
    EXPECT_EQ(desk.next(600000).toStdString(),
              "every: w_report_ancestor: RETRIEVE: No Records in Table ## w_rooms_select: "
              "RETRIEVE: No Data Available|SEARCH: No Rows Available | boxes []")
        << desk.log().toStdString();
    desk.tell("quit");
    EXPECT_EQ(desk.next().toStdString(), "ended") << desk.log().toStdString();
    dbfile::expectUntouched(database, before);
    EXPECT_EQ(filesOf(reader, database), QStringList());
}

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

// The reader's desk: says the logon window's title and the boxes shown so far, then on each
// line: "logon ID PASSWORD" types them and clicks OK; "open pb_x N" clicks that button of the
// frame, then tab N of the window it opened (none for 0); "click W C" clicks the control C of
// the open window W; "close" closes the windows over the frame by their close boxes; "save",
// "menu", "every" and "read" do what their tests say; "exit"
// clicks the frame's Exit; "quit" ends. Each says what it reached, the boxes shown meanwhile
// and any statement sent that would write to the file.
class ReadingDeskAtWork : public ReadingDeskChild {
protected:
    // A control of `w` by its path: a user object's control as "uo_x/pb_y".
    static QWidget* control(rt::Window* w, const QString& path) {
        QWidget* at = w;
        for (const QString& name : path.split(QLatin1Char('/'))) {
            QWidget* found = nullptr;
            for (QWidget* c : at ? at->findChildren<QWidget*>(name) : QList<QWidget*>())
                if (c->isVisibleTo(w) || !found)
                    found = c;
            at = found;
        }
        return at;
    }
};

TEST_F(ReadingDeskAtWork, Child) {
    if (!takeReadingDeskFolder())
        GTEST_SKIP() << "run by the reading desk tests in a process of its own";
    messages.allow(QString());
    // A window that waits for an answer is closed by its close box once it shows, or
    // answered by the button a save names.
    QStringList answered;
    QString answer;
    rt::WindowRegistry::setResponseHook([&answered, &answer](rt::Window* w) {
        answered << w->className();
        if (QWidget* button = answer.isEmpty() ? nullptr : w->control(answer))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            w->QWidget::close();
    });
    const std::string said = kSaid.toStdString();
    // Every statement sent that would write to the file, whether or not the file took it.
    QStringList writes;
    auto say = [this, &said, &writes](const QString& what) {
        std::cout << said << what.toStdString() << " | boxes ["
                  << messages.log().join(QLatin1Char('|')).simplified().toStdString() << "]";
        if (!writes.isEmpty())
            std::cout << " | writes [" << writes.join(QLatin1Char('|')).toStdString() << "]";
        std::cout << std::endl;
        messages.clear();
        writes.clear();
    };
    // Runs the events until `reached` holds, or a deadline a loaded machine meets.
    auto waitFor = [](const std::function<bool()>& reached) {
        QDeadlineTimer deadline(60000);
        while (!reached() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        flush();
        return reached();
    };
    // The windows open over the frame, after those that were answered.
    auto over = [&answered] {
        QStringList names = answered;
        for (rt::Window* w : rt::WindowRegistry::openWindows())
            if (w->className() != QLatin1String("w_main"))
                names << w->className();
        return names;
    };
    start();
    // The connection's own temporary tables are no write to the file.
    sqlca.onStatement = [&writes](const QString& sql, const std::vector<rt::Value>&) {
        const QString statement = sql.simplified();
        static const QRegularExpression own(
            QStringLiteral("^(SELECT|WITH|CREATE TEMPORARY)|\\b(room_marks_tb|month_income_tb|"
                           "year_income_tb)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!own.match(statement).hasMatch())
            writes << statement.left(80);
    };
    if (!logon() || app->ended()) {
        say(QStringLiteral("stopped"));
        return;
    }
    say(QStringLiteral("logon: ") + logon()->windowTitle());
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
        const QString command = QString::fromStdString(line);
        if (command.startsWith(QLatin1String("logon "))) {
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = logon();
            auto* id = w->control<QLineEdit>(QStringLiteral("sle_user_id"));
            // Over the ID a start may have put there from the desk's settings.
            QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(id, words.value(1));
            QTest::keyClicks(w->control(QStringLiteral("sle_password")), words.value(2));
            QTest::mouseClick(w->control(QStringLiteral("cb_ok")), Qt::LeftButton);
            waitFor([] { return frame() != nullptr; });
            say(QStringLiteral("frame: ") + (frame() ? frame()->windowTitle() : QString()));
        } else if (command.startsWith(QLatin1String("open "))) {
            const QStringList words = command.split(QLatin1Char(' '));
            QWidget* button = frame() ? frame()->control(words.value(1)) : nullptr;
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            // Or the box that refuses it.
            waitFor([this, &over] { return !over().isEmpty() || !messages.log().isEmpty(); });
            // Then a tab of the window it opened.
            const int tab = words.value(2).toInt() - 1;
            const QStringList before = over();
            rt::Window* first = rt::WindowRegistry::instance(before.value(0));
            auto* tabs = first ? first->findChild<QTabWidget*>() : nullptr;
            if (tab >= 0 && tabs) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(tab).center());
                waitFor([&] { return over() != before || tabs->currentIndex() == tab; });
            }
            say(QStringLiteral("opened: ") + over().join(QLatin1Char(',')));
        } else if (command == QLatin1String("close")) {
            // The last opened first, each by its close box, until only the frame is left.
            answered.clear();
            for (int left = 10; left > 0 && !over().isEmpty(); --left) {
                const QStringList open = over();
                rt::WindowRegistry::instance(open.last())->QWidget::close();
                waitFor([&open, &over] { return over() != open; });
            }
            waitFor([] { return frame() != nullptr; });
            QStringList now;
            for (rt::Window* w : rt::WindowRegistry::openWindows())
                now << w->className();
            say(QStringLiteral("closed: ") + now.join(QLatin1Char(',')));
        } else if (command == QLatin1String("every")) {
            // Each window opened by its class name and closed, saying those that show a box.
            QStringList found;
            for (const QString& name : rt::registeredWindows()) {
                if (everyLeavesOut(name))
                    continue;
                messages.clear();
                answered.clear();
                rt::open(name);
                flush();
                for (int left = 10; left > 0 && !over().isEmpty(); --left) {
                    const QStringList open = over();
                    if (rt::Window* w = rt::WindowRegistry::instance(open.last()))
                        w->QWidget::close();
                    answered.clear();
                    waitFor([&open, &over] { return over() != open; });
                }
                if (!frame())
                    rt::open(QStringLiteral("w_main"));
                flush();
                if (!messages.log().isEmpty())
                    found << name + QStringLiteral(": ") +
                                 messages.log().join(QLatin1Char('|')).simplified();
                if (!writes.isEmpty())
                    found << name + QStringLiteral(" writes: ") + writes.join(QLatin1Char('|'));
                writes.clear();
            }
            messages.clear();
            say(QStringLiteral("every: ") + found.join(QStringLiteral(" ## ")));
        } else if (command.startsWith(QLatin1String("save "))) {
            // The window, its button that adds a row ("-": none; "tab:N" its tab N; "cb_x>cb_y"
            // cb_x, and cb_y of the window that then asks which row), the
            // text typed where the keyboard then is ("-": none; "column=text;..." into those
            // cells of the current row of the list that has the keyboard), and the button
            // that saves (its user object first: "uo_x/pb_y").
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::open(words.value(1));
            waitFor([w] { return w && w->isActiveWindow(); });
            const QString add = words.value(2);
            if (w && add.startsWith(QLatin1String("tab:"))) {
                auto* tabs = w->findChild<QTabWidget*>();
                const int tab = add.mid(4).toInt() - 1;
                if (tabs)
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                      tabs->tabBar()->tabRect(tab).center());
            } else if (w && add != QLatin1String("-")) {
                answer = add.section(QLatin1Char('>'), 1);
                QTest::mouseClick(control(w, add.section(QLatin1Char('>'), 0, 0)), Qt::LeftButton);
                answer.clear();
            }
            flush();
            const QString typed = words.value(3);
            if (typed.contains(QLatin1Char('='))) {
                for (const QString& cell : typed.split(QLatin1Char(';'))) {
                    rt::DataWindow* dw = nullptr;
                    for (QWidget* at = QApplication::focusWidget(); at && !dw;
                         at = at->parentWidget())
                        dw = qobject_cast<rt::DataWindow*>(at);
                    // Or the window's one list, where the keyboard is on a button.
                    if (!dw && w && w->findChildren<rt::DataWindow*>().size() == 1)
                        dw = w->findChild<rt::DataWindow*>();
                    if (!dw)
                        break;
                    const QString column = cell.section(QLatin1Char('='), 0, 0);
                    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {},
                                      dw->pointOf(column, dw->getrow()));
                    flush();
                    QTest::keyClicks(QApplication::focusWidget(),
                                     cell.section(QLatin1Char('='), 1));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    flush();
                }
            } else if (typed != QLatin1String("-")) {
                QTest::keyClicks(QApplication::focusWidget(), typed);
            }
            messages.clear();
            if (w)
                QTest::mouseClick(control(w, words.value(4)), Qt::LeftButton);
            flush();
            say(QStringLiteral("saved: ") + words.value(1));
        } else if (command.startsWith(QLatin1String("click "))) {
            // The control C of the open window W, clicked; the windows over the frame then.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            QWidget* button = w ? control(w, words.value(2)) : nullptr;
            const QStringList before = over();
            if (button) {
                QTest::mouseClick(button, Qt::LeftButton);
                waitFor([&] { return over() != before || !messages.log().isEmpty(); });
            }
            say(QStringLiteral("clicked: ") + over().join(QLatin1Char(',')));
        } else if (command.startsWith(QLatin1String("tab "))) {
            // Tab N of the window W, clicked.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            auto* tabs = w ? w->findChild<QTabWidget*>() : nullptr;
            const QStringList before = over();
            if (tabs) {
                const int tab = words.value(2).toInt() - 1;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(tab).center());
                waitFor([&] {
                    return over() != before || tabs->currentIndex() == tab ||
                           !messages.log().isEmpty();
                });
            }
            say(QStringLiteral("tabbed: ") + over().join(QLatin1Char(',')));
        } else if (command == QLatin1String("title")) {
            say(QStringLiteral("title: ") + (frame() ? frame()->windowTitle() : QString()));
        } else if (command.startsWith(QLatin1String("shown "))) {
            // What the window's list shows in a column, row by row.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Window* w = rt::WindowRegistry::instance(words.value(1));
            auto* dw = w ? qobject_cast<rt::DataWindow*>(control(w, words.value(2))) : nullptr;
            QStringList cells;
            for (long row = 1; dw && row <= dw->rowcount(); ++row)
                cells << dw->getitemstring(row, words.value(3));
            say(QStringLiteral("shown: ") + cells.join(QLatin1Char(',')));
        } else if (command.startsWith(QLatin1String("menu "))) {
            // The frame's menu, then its item, clicked.
            const QStringList words = command.split(QLatin1Char(' '));
            rt::Menu* menu = frame() ? frame()->menu() : nullptr;
            QAction* top = menu ? menu->item(words.value(1)) : nullptr;
            QAction* item = menu ? menu->item(words.value(2)) : nullptr;
            if (top && item) {
                QMenuBar* bar = menu->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
                waitFor([top] { return top->menu() && top->menu()->isVisible(); });
                QTest::mouseClick(top->menu(), Qt::LeftButton, {},
                                  top->menu()->actionGeometry(item).center());
                flush();
            }
            say(QStringLiteral("chose: ") + (item ? item->text() : QString()));
        } else if (command == QLatin1String("read")) {
            // What a window's first read meets.
            long rooms = 0;
            say(sqlca.selectInto(QStringLiteral("SELECT count(*) FROM reservations_tb"), {},
                                 {&rooms}) == 0
                    ? QStringLiteral("read: %1").arg(rooms)
                    : QStringLiteral("read: failed: ") + sqlca.SQLErrText.simplified());
        } else if (command == QLatin1String("exit")) {
            if (frame())
                QTest::mouseClick(frame()->control(QStringLiteral("pb_close")), Qt::LeftButton);
            waitFor([this] { return app->ended(); });
            say(app->ended() ? QStringLiteral("exited") : QStringLiteral("still running"));
        }
    }
    rt::WindowRegistry::setResponseHook(nullptr);
    endDesk(said);
}

} // namespace
