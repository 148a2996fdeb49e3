/*
 * Drives the room set-up window through its buttons, fields and keyboard, then checks the window,
 * the logged messages and the rows in rooms_tb and room_rate_tb. Rows a test needs are stored
 * before open(), which also fills the window, list and detail pointers the tests share. Messages a
 * test provokes are announced with messages.expect() before the press that raises them. The rule
 * behind many of the tests is that a room and its rate rows are saved, renumbered and deleted
 * together, or not at all.
 */
#include "controls/room_dataobjects.h"
#include "controls/w_rooms.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

using namespace RoomsDetail;

class RoomsTest : public ControlsTest {
protected:
    // Call it after storing the rows the list should show; list and detail stay null until it has
    // run.
    void open() {
        window = openWindow<w_rooms>("w_rooms");
        ASSERT_NE(window, nullptr);
        list = window->dw_list();
        detail = window->dw_detail();
    }
    // Three rate names, two occupancies, four seasons: 24 rate rows a room.
    void rateParameters() {
        parameters({"Rack", "Web", "Corporate"}, {"Single", "Double"},
                   {"High", "Low", "Off", "Holiday"});
    }
    // Changes the price on rate rows that exist and adds none, so the rate table has to be
    // populated first.
    void priced(qint64 room, int price) {
        run("UPDATE room_rate_tb SET room_rate = ? WHERE room_number = ?", {price, room});
    }
    // Without a condition it counts the rate rows of all rooms together.
    qint64 rates(const QString& where = QString()) { return count("room_rate_tb", where); }
    // Room 1 stored, the window shown with the keyboard; Add clicked and the location typed.
    void addRoomTyped(const QString& location) {
        // With room 1 stored, Add proposes 2, which is why the tests using this helper look for
        // room_number = 2 in the table.
        rooms({1});
        open();
        window->show();
        window->activateWindow();
        // Keys go to the application's focus widget, and there is one only while a window of the
        // application is active.
        QApplication::setActiveWindow(window);
        QTest::mouseClick(window->control<QAbstractButton>("cb_add"), Qt::LeftButton);
        ASSERT_TRUE(window->ib_add);
        QTest::mouseClick(detail->viewport(), Qt::LeftButton, {},
                          detail->pointOf(QStringLiteral("location"), 1));
        // The text goes to whichever widget took the focus from the click, so this also shows that
        // a click makes the field ready for typing.
        QTest::keyClicks(QApplication::focusWidget(), location);
    }
    // Where a list's arrow stands in it.
    static QRect arrowOf(QComboBox* box) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        // The rectangle is in the box's own coordinates: usable as it is for a click on the box,
        // but to be mapped before it is compared with the form.
        return box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow,
                                            box);
    }
    w_rooms* window = nullptr;
    rt::DataWindow* list = nullptr;
    rt::DataWindow* detail = nullptr;
};

TEST_F(RoomsTest, OpensWithTheFirstRoomShown) {
    // Stored out of order on purpose: the list sorts by number, so room 5 lands in row 3 and room
    // 1 is the first one shown.
    rooms({5, 1, 2});
    open();
    EXPECT_EQ(window->windowTitle(), "Set Up Room Details");
    ASSERT_EQ(list->rowcount(), 3);
    EXPECT_EQ(list->getitemnumber(3, 1), rt::Decimal(5));
    EXPECT_TRUE(list->isselected(1));
    ASSERT_EQ(detail->rowcount(), 1);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(1));
    // The hub stays disabled for as long as the window is open, and closing the window enables it
    // again.
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_rooms");
    press(window, "cb_close");
    EXPECT_TRUE(hub->isEnabled());
}

// One case of the numbering: the rooms already stored and the number Add should propose. The name
// becomes the test's suffix.
struct Proposal {
    const char* name;
    std::vector<qint64> stored;
    qint64 proposed;
};

class RoomsAdd : public RoomsTest, public ::testing::WithParamInterface<Proposal> {};

TEST_P(RoomsAdd, ProposesTheHighestNumberPlusOne) {
    for (qint64 r : GetParam().stored)
        rooms({r});
    open();
    press(window, "cb_add");
    EXPECT_TRUE(window->ib_add);
    ASSERT_EQ(detail->rowcount(), 1);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(GetParam().proposed));
    // The cursor waits on the number, so the operator can type over the proposal.
    EXPECT_EQ(detail->getcolumn(), room_number);
    // Add prepares a row in the form alone; the table is unchanged until Save.
    EXPECT_EQ(count("rooms_tb"), qint64(GetParam().stored.size()));
}

// With 1, 2 and 5 stored the highest is 5, so 6 is proposed and not the free 3. An empty table has
// no highest number, and the count starts at 1.
INSTANTIATE_TEST_SUITE_P(Add, RoomsAdd,
                         ::testing::Values(Proposal{"GapsAreNotFilled", {1, 2, 5}, 6},
                                           Proposal{"EmptyTable", {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomsTest, ANewRoomIsStoredWithOneRateRowPerCombination) {
    // The rate names, occupancies and seasons must be there before the save, since the new room's
    // rate rows are built from their combinations.
    rateParameters();
    open();
    press(window, "cb_add");
    detail->setitem(1, location, QStringLiteral("Garden"));
    detail->setitem(1, number_of_double_beds, 40000); // no 16-bit limit
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rates("room_number = 1"), 24);
    // The new rows carry null, which means no rate has been given yet; a rate of zero would be a
    // price.
    EXPECT_EQ(rates("room_rate IS NULL"), 24);
    EXPECT_EQ(value("SELECT number_of_single_beds FROM rooms_tb").toLong(), 0)
        << "an empty count is 0";
    EXPECT_EQ(value("SELECT number_of_double_beds FROM rooms_tb").toLong(), 40000);
    EXPECT_EQ(list->rowcount(), 1);
    EXPECT_FALSE(window->ib_add);
}

// Room 1 starts with 24 rows at 80. Deleting one season removes 3 rate names x 2 occupancies = 6
// of them and leaves 18. The save must put those 6 back without a price, keep the 18 as they are,
// and leave room 2's 24 rows at 95 alone: 48 in all.
TEST_F(RoomsTest, SavingAStoredRoomKeepsItsRatesAndAddsOnlyWhatIsMissing) {
    rooms({1, 2});
    rateParameters();
    // The argument 0 fills in the rows of every stored room, here both of them.
    f_populate_rate_table(0);
    priced(1, 80);
    priced(2, 95);
    run("DELETE FROM room_rate_tb WHERE room_number = 1 AND season_name = 'Holiday'");
    open();
    detail->setitem(1, location, QStringLiteral("Garden"));
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rates(), 48);
    EXPECT_EQ(rates("room_number = 1 AND room_rate = 80"), 18);
    EXPECT_EQ(rates("room_number = 1 AND room_rate IS NULL"), 6);
    EXPECT_EQ(rates("room_number = 2 AND room_rate = 95"), 24);
    EXPECT_EQ(value("SELECT location FROM rooms_tb WHERE room_number = 1").toString(), "Garden");
}

// For f_populate_rate_table the argument 0 stands for all rooms, yet 0 can also be typed as a room
// number. Saving room 0 must therefore add its own 24 rows and leave the price of 80 on room 1's
// rows.
TEST_F(RoomsTest, RoomZeroIsOneRoomNotEveryRoom) {
    rooms({1});
    rateParameters();
    f_populate_rate_table(0);
    priced(1, 80);
    open();
    press(window, "cb_add");
    // Replaces the proposed number 2.
    detail->setitem(1, room_number, 0);
    press(window, "cb_update");
    EXPECT_EQ(rates("room_number = 0 AND room_rate IS NULL"), 24);
    EXPECT_EQ(rates("room_number = 1 AND room_rate = 80"), 24);
}

// Room 1 is shown and renumbered to 2, which is taken. The save has to fail as a whole: if the
// rate rows were moved or replaced before the refusal, room 2 would lose its 95 or the total would
// differ from 2 x 24 = 48.
TEST_F(RoomsTest, ANumberChangedToAnotherRoomsIsRefusedAndThatRoomKeepsItsRates) {
    rooms({1, 2});
    rateParameters();
    f_populate_rate_table(0);
    priced(2, 95);
    open();
    detail->setitem(1, room_number, 2);
    // The expectation takes the message's title; the full text is compared afterwards through the
    // log, where title and text are joined by a colon.
    messages.expect("UPDATE");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Room Number 2 already exists. \nUpdate was not successful"});
    EXPECT_EQ(rates("room_number = 2 AND room_rate = 95"), 24);
    EXPECT_EQ(rates(), 48);
    // After the refusal the cursor is back on the field to correct.
    EXPECT_EQ(detail->getcolumn(), room_number);
}

// A number no reservation uses may change, and the rate rows follow it with their prices: all 24
// rows at 80 move from room 1 to room 7 and none stay behind.
TEST_F(RoomsTest, AnUnreferencedRoomNumberCarriesItsRates) {
    rooms({1, 2});
    rateParameters();
    f_populate_rate_table(0);
    priced(1, 80);
    open();
    detail->setitem(1, room_number, 7);
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rates("room_number = 7 AND room_rate = 80"), 24);
    EXPECT_EQ(rates("room_number = 1"), 0);
    EXPECT_EQ(count("rooms_tb", "room_number = 7"), 1);
}

// The message names 12, the stored number the reservation refers to, not the 13 in the form.
TEST_F(RoomsTest, AReferencedRoomNumberCannotBeChanged) {
    rooms({12});
    reservation(1, "room_number", 12);
    open();
    detail->setitem(1, room_number, 13);
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: Room Number 12 is referenced by a "
                                          "Reservation. \nIt cannot be changed now."});
    EXPECT_EQ(count("rooms_tb", "room_number = 12"), 1);
}

// A number that must not be saved and the whole message it brings. A default rt::Value is null,
// the empty field.
struct BadRoom {
    const char* name;
    rt::Value number;
    const char* message;
};

class RoomsSaveRefusal : public RoomsTest, public ::testing::WithParamInterface<BadRoom> {};

TEST_P(RoomsSaveRefusal, NothingIsWritten) {
    rooms({12});
    rateParameters();
    open();
    press(window, "cb_add");
    // Allowed and not expected, because this warning may or may not come up, depending on the
    // case.
    messages.allow("INPUT ERROR"); // the warning while typing
    detail->setitem(1, room_number, GetParam().number);
    // Takes the title from the front of the text: "UPDATE: Room Number 12 ..." gives "UPDATE".
    messages.expect(QString::fromUtf8(GetParam().message).section(':', 0, 0));
    press(window, "cb_update");
    // The last entry is compared, since the warning may stand in the log before it.
    EXPECT_EQ(messages.log().last(), GetParam().message);
    EXPECT_EQ(count("rooms_tb"), 1);
    // The parameters exist but no rate rows were made beforehand, so any row here would come from
    // the refused save.
    EXPECT_EQ(rates(), 0);
    // The window is still in add mode, so the operator can correct the number and save again.
    EXPECT_TRUE(window->ib_add);
}

// Add proposes 13 after room 12; each case overwrites that, once with nothing and once with the
// stored 12.
INSTANTIATE_TEST_SUITE_P(
    Save, RoomsSaveRefusal,
    ::testing::Values(BadRoom{"EmptyNumber", rt::Value(),
                              "INPUT ERROR: Room Number is Required. \nUpdate was not done."},
                      BadRoom{"StoredNumber", rt::Value(12),
                              "UPDATE: Room Number 12 already exists in Table.\nUpdate was not "
                              "done."}),
    [](const auto& info) { return std::string(info.param.name); });

// The room and its rate rows form one unit of work. When the rate rows fail, the room must not
// remain stored without them.
TEST_F(RoomsTest, ARoomWhoseRatesCannotBeWrittenIsNotStoredEither) {
    rateParameters();
    open();
    press(window, "cb_add");
    breakTable("room_rate_tb");
    messages.expect("Room Rate Table");
    press(window, "cb_update");
    restore();
    EXPECT_EQ(count("rooms_tb"), 0);
    EXPECT_TRUE(window->ib_add);
    // Pressed again with no new Add and nothing retyped, so what is stored now is what the form
    // kept from the failed attempt.
    press(window, "cb_update");
    EXPECT_EQ(count("rooms_tb"), 1) << "the form kept the room for the next Save";
    EXPECT_EQ(rates(), 24);
}

// The check runs on a changed field of the form, not just on the number. With the proposed 3,
// typing a location brings no message. With 2 in place the number warns, and the next location
// typed warns again because the number is still a stored one. Emptying the number gives the third
// message.
TEST_F(RoomsTest, TypingANumberWarnsOfAStoredOrMissingNumber) {
    rooms({1, 2});
    open();
    press(window, "cb_add"); // proposes 3
    type(detail, 1, location, QStringLiteral("Annex"));
    detail->accepttext();
    EXPECT_TRUE(messages.shown().empty());
    messages.expect("INPUT ERROR");
    type(detail, 1, room_number, QStringLiteral("2"));
    // Takes over the typed text, which is when the warning is raised.
    detail->accepttext();
    messages.expect("INPUT ERROR");
    type(detail, 1, location, QStringLiteral("Garden"));
    detail->accepttext();
    messages.expect("INPUT ERROR");
    type(detail, 1, room_number, QString());
    detail->accepttext();
    EXPECT_EQ(messages.log(), (QStringList{"INPUT ERROR: Room Number 2 already exists in Table.",
                                           "INPUT ERROR: Room Number 2 already exists in Table.",
                                           "INPUT ERROR: Room Number is Required."}));
    EXPECT_EQ(messages.shown()[2].icon, rt::Information);
    EXPECT_EQ(detail->getitemstring(1, location), "Garden") << "the typed values stay";
}

// The rooms are 1, 2 and 3 and the list is sorted, so the row number is also the number of the
// room deleted.
struct DeleteCase {
    const char* name;
    long row;
    qint64 shown;
};

class RoomsDelete : public RoomsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RoomsDelete, TheRoomAboveIsShownAfterwards) {
    rooms({1, 2, 3});
    rateParameters();
    // Three rooms with 24 rows each make 72; one delete must leave 48.
    f_populate_rate_table(0);
    open();
    list->setrow(GetParam().row);
    // The second argument is the button the test answers with: 1 goes on with the delete, 2 leaves
    // the room.
    messages.expect("DELETE", 1);
    press(window, "cb_delete");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("DELETE: All Rate Entries for Room "
                                                         "Number %1 will also be deleted. Do "
                                                         "you still wish to Delete?")
                                              .arg(GetParam().row)});
    EXPECT_EQ(count("rooms_tb"), 2);
    EXPECT_EQ(rates(), 48) << "the rate rows went with the room, committed";
    EXPECT_EQ(rates(QStringLiteral("room_number = %1").arg(GetParam().row)), 0);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(GetParam().shown));
    // The form, the current row and the marked row must agree on the same room after the delete.
    EXPECT_TRUE(list->isselected(list->getrow()));
    EXPECT_EQ(list->getitemnumber(list->getrow(), 1), rt::Decimal(GetParam().shown));
}

// Deleting row 3 shows room 2, the one above. Row 1 has none above it, so the room that moves up
// into its place is shown, again room 2.
INSTANTIATE_TEST_SUITE_P(Delete, RoomsDelete,
                         ::testing::Values(DeleteCase{"FirstOfThree", 1, 2},
                                           DeleteCase{"LastOfThree", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ways for a room to stay. Room 12 is refused outright because a reservation names it, so no
// question is asked. Room 14 is free, the question comes up, and the answer 2 stops the delete.
TEST_F(RoomsTest, AReferencedRoomOrAnAnsweredNoStays) {
    rooms({12, 14});
    reservation(1, "room_number", 12);
    open();
    messages.expect("DELETE");
    press(window, "cb_delete");
    list->setrow(2);
    messages.expect("DELETE", 2);
    press(window, "cb_delete");
    // value(0) gives an empty string if nothing was logged, so the comparison fails cleanly where
    // an index would run past the end.
    EXPECT_EQ(messages.log().value(0), "DELETE: Room Number 12 is referenced by a Reservation. "
                                       "\nIt cannot be deleted now.");
    EXPECT_EQ(count("rooms_tb"), 2);
    EXPECT_TRUE(list->isselected(2));
}

// With no neighbour left to show, the form must not keep the deleted room on display.
TEST_F(RoomsTest, DeletingTheOnlyRoomLeavesBothPanelsEmpty) {
    rooms({4});
    open();
    messages.expect("DELETE", 1);
    press(window, "cb_delete");
    EXPECT_EQ(list->rowcount(), 0);
    EXPECT_EQ(detail->rowcount(), 0);
    EXPECT_EQ(count("rooms_tb"), 0);
}

// In add mode Delete discards the unsaved row without a question. It must not fall through to the
// room marked in the list, which would cost that room and its 24 rates.
TEST_F(RoomsTest, DeleteWithANewRoomPendingOnlyDropsIt) {
    rooms({1, 2});
    rateParameters();
    f_populate_rate_table(0);
    open();
    press(window, "cb_add");
    press(window, "cb_delete");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(window->ib_add);
    EXPECT_EQ(count("rooms_tb"), 2);
    EXPECT_EQ(rates(), 48);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(1)) << "the listed room again";
}

TEST_F(RoomsTest, AFailedDeleteKeepsTheRoomAndItsRates) {
    rooms({1, 2});
    rateParameters();
    f_populate_rate_table(0);
    open();
    breakTable("room_rate_tb");
    // Two messages with the same title: the question, answered with 1, and then the report of the
    // failure.
    messages.expect("DELETE", 1);
    messages.expect("DELETE");
    press(window, "cb_delete");
    EXPECT_EQ(messages.log().value(1), "DELETE: Delete Failed.");
    // The table has to be usable again before the rates are counted.
    restore();
    EXPECT_EQ(count("rooms_tb"), 2);
    EXPECT_EQ(rates(), 48);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(1));
}

} // namespace

namespace {

// The number has no lower limit: -3 is stored without a message and gets its 24 rate rows like any
// other.
TEST_F(RoomsTest, ANegativeRoomNumberIsKeptAsTyped) {
    rateParameters();
    open();
    press(window, "cb_add");
    detail->setitem(1, room_number, -3);
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count("rooms_tb", "room_number = -3"), 1);
    EXPECT_EQ(rates("room_number = -3"), 24);
}

} // namespace

namespace {

// The operator picks a room, adds one numbered between the stored ones and saves it:
// the list then marks the saved room, the one the form shows.
TEST_F(RoomsTest, TheSavedRoomIsTheMarkedRowOfTheList) {
    rooms({1, 2, 5});
    open();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Makes row 2 current first, so a mark left on the old row after the save would be noticed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->pointOf(QStringLiteral("room_number"), 2));
    ASSERT_EQ(list->getrow(), 2);
    QTest::mouseClick(window->control<QAbstractButton>("cb_add"), Qt::LeftButton);
    ASSERT_TRUE(window->ib_add);
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {},
                      detail->pointOf(QStringLiteral("room_number"), 1));
    // Add proposes 6, one above the highest stored number 5. End and Backspace remove that digit,
    // and the 3 typed next sorts between 2 and 5, so the saved room belongs in row 3 of 4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::mouseClick(window->control<QAbstractButton>("cb_update"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(count("rooms_tb", "room_number = 3"), 1);
    ASSERT_EQ(list->rowcount(), 4);
    EXPECT_EQ(detail->getitemnumber(1, room_number), rt::Decimal(3));
    EXPECT_EQ(list->getrow(), 3);
    EXPECT_EQ(list->getitemnumber(3, 1), rt::Decimal(3));
    // Checks all four rows, since a second marked row would be as wrong as a missing one.
    for (long r = 1; r <= 4; ++r)
        EXPECT_EQ(list->isselected(r), r == 3) << "row " << r;
}

// Phone and Tv say whether the room has one: lists of "Y" and "N". Entered by Tab, each
// shows its list with the arrow; a letter typed picks its entry, in either case, and a
// digit, which is no entry, picks nothing.
TEST_F(RoomsTest, PhoneAndTvTakeTheirLettersTypedAndNoDigits) {
    // An ASSERT that fails inside a helper ends just the helper; the wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(addRoomTyped(QStringLiteral("Garden")));
    // Tabs to the next field and returns its list, or null if the focus is not on one. ASSERT
    // cannot be used in a function that returns a value, so the caller has to check the result for
    // null.
    auto entered = [this](const char* column) -> QComboBox* {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(detail->getcolumnname(), column);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!box)
            return nullptr;
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isEditable()) << column << " takes only its entries";
        const QRect arrow = arrowOf(box);
        EXPECT_FALSE(arrow.isEmpty());
        // The arrow's corner is mapped from the box to the form's viewport, so an arrow cut off at
        // the form's edge fails here.
        EXPECT_TRUE(detail->viewport()->rect().contains(
            QRect(box->mapTo(detail->viewport(), arrow.topLeft()), arrow.size())))
            << column << ": the arrow shows inside the form";
        return box;
    };
    QComboBox* phone = entered("phone");
    ASSERT_NE(phone, nullptr);
    QElapsedTimer sinceDigit;
    QTest::keyClicks(phone, QStringLiteral("5"));
    // Started after the key was sent, so this clock runs behind the list's own: once it passes the
    // interval, the list's has passed it too. The 60000 below is the longest wait in milliseconds,
    // not the length of the pause.
    sinceDigit.start();
    EXPECT_EQ(phone->currentText(), "");
    // A pause, as a person makes before the next try: letters typed at once are one search.
    // The list tells them apart by its own clock, not by the keys' times, so the pause is
    // time let pass on purpose: at least the list's interval, however busy the machine.
    ASSERT_TRUE(QTest::qWaitFor(
        [&sinceDigit] { return sinceDigit.elapsed() > QApplication::keyboardInputInterval(); },
        60000));
    QTest::keyClicks(phone, QStringLiteral("n"));
    EXPECT_EQ(phone->currentText(), "N");
    QComboBox* tv = entered("tv");
    ASSERT_NE(tv, nullptr);
    QTest::keyClicks(tv, QStringLiteral("Y"));
    EXPECT_EQ(tv->currentText(), "Y");
    QTest::mouseClick(window->control<QAbstractButton>("cb_update"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());
    // Reads the stored row, to show that the picked letters reached the table and not just the
    // boxes.
    EXPECT_EQ(count("rooms_tb", "room_number = 2 AND location = 'Garden' AND phone = 'N' AND "
                                "tv = 'Y'"),
              1);
}

// A list that takes typing keeps the entry its letters spell: "Yes" typed into Phone picks
// Y and keeps it, "no" typed into Tv picks N.
TEST_F(RoomsTest, AListKeepsTheEntryItsTypedLettersSpell) {
    // The entries are the single letters Y and N, so the second letter of "Yes" or "no" already
    // goes beyond the entry. Those further letters must not undo the pick made by the first.
    ASSERT_NO_FATAL_FAILURE(addRoomTyped(QStringLiteral("Garden")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(detail->getcolumnname(), "phone");
    // The entries shown, as a click on the list's arrow shows them.
    auto* phone = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(phone, nullptr);
    const QRect arrow = arrowOf(phone);
    QTest::mouseClick(phone, Qt::LeftButton, {}, arrow.center());
    ASSERT_TRUE(phone->view()->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Yes"));
    EXPECT_EQ(phone->currentText(), "Y");
    // Closes the opened list so that the next Tab moves on in the form. The Y found in the table
    // at the end shows that Escape did not take the pick back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(detail->getcolumnname(), "tv");
    // This time the list is not opened first, so the rule is tested on a closed list as well.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("no"));
    QTest::mouseClick(window->control<QAbstractButton>("cb_update"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count("rooms_tb", "room_number = 2 AND phone = 'Y' AND tv = 'N'"), 1);
}

} // namespace
