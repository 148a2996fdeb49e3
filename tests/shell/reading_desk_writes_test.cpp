// A desk that may only read another user's database writes nothing the clerk did not ask
// for: opening and closing the frame's windows shows no box and leaves the file byte for
// byte as it was; its start says nothing untrue; a save it is asked for says in one box that
// nothing was saved. The reader's desk is this test program in a process of its own
// (ReadingDeskAtWork.Child), run as an ordinary user and driven by clicks and keys; the
// database is the owner's (daemon's), 644 in a folder of the owner's.
#include "reading_desk_hotel.h"
#include "tests/support/databasefile.h"

#include <QString>
#include <algorithm>
#include <string>

namespace {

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

} // namespace
