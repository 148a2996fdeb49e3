/*
 * Exercises the options dialog that a save opens, by calling wf_save_reservation directly instead
 * of running the whole save. A test sets the window's fields and globals such as gb_checkout, then
 * the answer callback, which works the dialog while that call waits for it. The results come back
 * as the return value, 0 to go on and 1 to stop, in ib_save and istr_save_specs, and, for a
 * check-out, as a row in checkout_tb. The cases cover which options appear, what the ticked boxes
 * return, the card checks, entry by mouse and keyboard, and the scaling of the dialog.
 */
#include "display/f_set_resize_factor.h"
#include "runtime/ui/units.h"
#include "tests/reservations/savetest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>

namespace {

using D = ReservationsDetail;
const QDate kToday(2026, 12, 14);

// The name must be that of a button, since the cast gives null for anything else. click() also
// works on a button that is hidden, but does nothing on a disabled one.
void click(rt::Window& d, const char* name) {
    qobject_cast<QAbstractButton*>(d.control(QString::fromLatin1(name)))->click();
}

struct OptionCase {
    const char* name;
    // One guest or none is no party; from the cases, two guests bring up the party option.
    qint64 party;
    const char* discountCode;
    // Matters only without a discount code, and then only above zero: 5 brings up cbx_discamount,
    // -5 nothing.
    const char* discountAmount;
    // Whether reservation 9 has a charge on file, which adds cbx_roomcharge to the discount
    // choices.
    bool charges;
    const char* agent; // "Tours Ltd" is on file
    bool checkout;
    const char* shown; // the visible boxes and texts; "" when the dialog closed at once
};

// The expected names run in the order party, discount, agent, payment. Where one of the first
// three does not apply, its _noreq text stands in its place. If none applies and there is no
// check-out, the dialog does not stay open for an answer.
const OptionCase optionCases[] = {
    {"NothingApplies", 1, "", "0", false, "", false, ""},
    {"NothingAppliesNoParty", 0, "", "-5", false, "", false, ""},
    {"PartyOfTwo", 2, "", "0", false, "", false, "cbx_sourceparty st_disc_noreq st_agents_noreq"},
    {"DiscountAmount", 1, "", "5", false, "", false,
     "st_party_noreq cbx_discamount st_agents_noreq"},
    {"CodeWithoutCharges", 1, "WINTER", "5", false, "", false,
     "st_party_noreq cbx_nodiscount cbx_roomrental st_agents_noreq"},
    {"CodeWithCharges", 1, "WINTER", "0", true, "", false,
     "st_party_noreq cbx_nodiscount cbx_roomrental cbx_roomcharge st_agents_noreq"},
    {"KnownAgent", 1, "", "0", false, "Tours Ltd", false,
     "st_party_noreq st_disc_noreq cbx_agentrate"},
    {"NewAgent", 1, "", "0", false, "Fresh Travel", false,
     "st_party_noreq st_disc_noreq cbx_newagent"},
    // At a check-out the payment is always asked for.
    {"CheckOutWithNothingElse", 1, "", "0", false, "", true,
     "st_party_noreq st_disc_noreq st_agents_noreq st_4 cbx_cash cbx_check cbx_credit_card"},
};

class SaveOptions : public SaveTest, public testing::WithParamInterface<OptionCase> {};

} // namespace

TEST_P(SaveOptions, OnlyTheOptionsThatApplyAreShown) {
    const OptionCase& c = GetParam();
    run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage) VALUES ('Tours Ltd', "
                       "10)"));
    if (c.charges) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number) VALUES (9)"));
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no) VALUES (9, "
                           "1)"));
    }
    // The same number as the charge stored above, so that the charge is found. The other fields
    // are set directly because wf_save_reservation is called without a reservation shown.
    w->il_reservation_number = 9;
    w->il_number_in_party = c.party;
    w->is_discount_code = QString::fromLatin1(c.discountCode);
    w->id_discount_amount = money(c.discountAmount);
    w->is_agent_name = QString::fromLatin1(c.agent);
    gb_checkout = c.checkout;
    answer = [](w_save_reservation& d) {
        click(d, "cb_ok");
    };
    // 0 lets the save go on, and it is expected even where there was nothing to ask.
    EXPECT_EQ(w->wf_save_reservation(), 0);
    const QString shown = QString::fromLatin1(c.shown);
    EXPECT_EQ(dialogOpened, shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        EXPECT_EQ(shownOptions.join(' '), shown);
    }
    EXPECT_TRUE(w->ib_save);
    // The name of the current window has to be back on the reservations window once the dialog is
    // gone.
    EXPECT_EQ(gs_current_window, "w_reservations");
}

INSTANTIATE_TEST_SUITE_P(Reservations, SaveOptions, testing::ValuesIn(optionCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ReturnCase {
    const char* name;
    // Clicked in this order, which matters for boxes that exclude each other.
    std::vector<const char*> clicks;
    bool cancel;
    const char* discount;
    // The flags expected in istr_save_specs after the dialog has closed.
    bool discamount, agentrate, newagent, sourceparty;
    bool saves;
};

// With a discount code the dialog opens on "NoDiscount". Clicking cbx_roomrental and then
// cbx_roomcharge leaves only the last, "RoomCharge". Clicking cbx_discamount empties the discount
// text and sets its own flag instead.
const ReturnCase returnCases[] = {
    {"AsOpened", {}, false, "NoDiscount", false, false, false, false, true},
    {"RoomRental", {"cbx_roomrental"}, false, "RoomRental", false, false, false, false, true},
    {"RoomCharge",
     {"cbx_roomrental", "cbx_roomcharge"},
     false,
     "RoomCharge",
     false,
     false,
     false,
     false,
     true},
    {"AmountAndParty",
     {"cbx_discamount", "cbx_sourceparty", "cbx_agentrate"},
     false,
     "",
     true,
     true,
     false,
     true,
     true},
    {"Cancelled",
     {"cbx_roomrental", "cbx_sourceparty"},
     true,
     "",
     false,
     false,
     false,
     false,
     false},
};

class ReturnedOptions : public SaveTest, public testing::WithParamInterface<ReturnCase> {};

} // namespace

TEST_P(ReturnedOptions, TheTickedBoxesComeBack) {
    const ReturnCase& c = GetParam();
    // Two guests, a code and an agent already give the dialog something to ask in each of the
    // three groups, so it stays open for the clicks.
    w->il_number_in_party = 2;
    w->is_discount_code = QStringLiteral("WINTER");
    w->is_agent_name = QStringLiteral("Tours Ltd");
    // A mark from an earlier save: still there after Cancel, replaced after OK.
    w->istr_save_specs.discount = QStringLiteral("Before");
    answer = [&c](w_save_reservation& d) {
        // Some of these boxes are not visible with this setup; cbx_discamount, for one, is not
        // shown beside a discount code. click() reaches them all the same.
        for (const char* box : c.clicks)
            click(d, box);
        click(d, c.cancel ? "cb_cancel" : "cb_ok");
    };
    // Cancel returns 1, which tells the caller to stop the save.
    EXPECT_EQ(w->wf_save_reservation(), c.saves ? 0 : 1);
    EXPECT_EQ(w->ib_save, c.saves);
    // Cancelled: the options of the last save stay.
    const gstr_save_specs& s = w->istr_save_specs;
    EXPECT_EQ(s.discount, c.saves ? c.discount : "Before");
    EXPECT_EQ(s.discamount, c.discamount);
    EXPECT_EQ(s.agentrate, c.agentrate);
    EXPECT_EQ(s.newagent, c.newagent);
    EXPECT_EQ(s.sourceparty, c.sourceparty);
    // No case ticks a box for this flag, so it has to stay false throughout.
    EXPECT_FALSE(s.destinparty);
    EXPECT_EQ(gs_current_window, "w_reservations");
}

INSTANTIATE_TEST_SUITE_P(Boxes, ReturnedOptions, testing::ValuesIn(returnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter in the dialog saves with the boxes ticked; Esc does nothing.
TEST_F(SaveTest, EnterInTheOptionsDialogSavesAndEscDoesNothing) {
    w->il_number_in_party = 2;
    // The code is what brings up cbx_roomrental, the box clicked below.
    w->is_discount_code = QStringLiteral("WINTER");
    bool openAfterEsc = false;
    bool openAfterEnter = true;
    answer = [&](w_save_reservation& d) {
        // Key presses go to the widget with the focus, so the dialog has to be the active window
        // first.
        activate(&d);
        QTest::mouseClick(d.control<QAbstractButton>("cbx_roomrental"), Qt::LeftButton);
        // Qt may report no focus widget; the keys then go to the dialog itself. The widget is
        // looked up again before Enter because the focus may have moved.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
        QTest::keyClick(focus, Qt::Key_Escape);
        openAfterEsc = d.isOpen();
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
        QTest::keyClick(focus, Qt::Key_Return);
        openAfterEnter = d.isOpen();
        // If Enter did not close the dialog, Cancel does, so that wf_save_reservation returns and
        // the checks below can report the failure.
        if (d.isOpen())
            click(d, "cb_cancel");
    };
    EXPECT_EQ(w->wf_save_reservation(), 0);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_FALSE(openAfterEnter);
    EXPECT_TRUE(w->ib_save);
    EXPECT_EQ(w->istr_save_specs.discount, "RoomRental");
}

namespace {

struct CardCase {
    const char* name;
    const char* card;
    // An rt::Value and not text, so that a case can leave the number null.
    rt::Value number;
    const char* expiry;
    const char* title; // "" when the card passes
    const char* text;
};

// The cases mark the limits: 99 is refused and 100 passes, months run from 01 to 12, and years
// begin at 2005. The expiry is not compared with today, so 032009 passes. 132004 is wrong in both
// parts and gets the month's message, so the month is checked first. A null number passes, but
// text that is not all digits does not.
const CardCase cardCases[] = {
    {"Passes", "Visa", QStringLiteral("4111111111111234"), "122027", "", ""},
    {"ExpiredStillPasses", "Visa", QStringLiteral("4111111111111234"), "032009", "", ""},
    {"NullNumberPasses", "Visa", rt::Value(), "122027", "", ""},
    {"HundredPasses", "Visa", QStringLiteral("100"), "122027", "", ""},
    {"NotListed", "Amex", QStringLiteral("4111111111111234"), "122027", "CREDIT CARD ERROR",
     "Please select a Credit Card\nfrom the Drop-Down List"},
    {"NinetyNine", "Visa", QStringLiteral("99"), "122027", "CREDIT CARD ERROR",
     "Please enter a valid Credit Card Number"},
    {"NotDigits", "Visa", QStringLiteral("4111-x"), "122027", "CREDIT CARD ERROR",
     "Please enter a valid Credit Card Number"},
    // A masked number is what the program stores, never what a guest's card says.
    {"TypedMask", "Visa", QStringLiteral("**** 5"), "122027", "CREDIT CARD ERROR",
     "Please enter a valid Credit Card Number"},
    {"MonthZero", "Visa", QStringLiteral("4111111111111234"), "002027", "DATE ERROR",
     "Month is incorrect"},
    {"MonthThirteenBeforeYear", "Visa", QStringLiteral("4111111111111234"), "132004", "DATE ERROR",
     "Month is incorrect"},
    {"Year2004", "Visa", QStringLiteral("4111111111111234"), "122004", "DATE ERROR",
     "Years begin at 2005"},
};

class CardChecks : public SaveTest, public testing::WithParamInterface<CardCase> {};

} // namespace

TEST_P(CardChecks, SaveChecksTheCardAndTheTitleBarCloseToo) {
    const CardCase& c = GetParam();
    // A case without a title is a card that must pass.
    const bool refused = *c.title != '\0';
    w->il_reservation_number = 9;
    gb_checkout = true;
    // Both ways out of the dialog have to run the same checks, so each card goes through OK and
    // then through the title bar.
    for (bool titleBar : {false, true}) {
        messages.clear();
        if (refused)
            messages.expect(QString::fromLatin1(c.title));
        bool stayedOpen = false;
        answer = [&](w_save_reservation& d) {
            click(d, "cbx_credit_card");
            rt::DataWindow& card = d.dw_payment_method();
            card.setitem(1, 1, QString::fromLatin1(c.card));
            card.setitem(1, 2, c.number);
            card.setitem(1, 3, QString::fromLatin1(c.expiry));
            // The qualified call picks Qt's own close(), which sends a close event as the title
            // bar's button does.
            if (titleBar)
                d.QMainWindow::close();
            else
                click(d, "cb_ok");
            // A refused card must leave the dialog open. It is then cancelled so that the call can
            // return, which is why a refusal ends in 1 below.
            stayedOpen = d.isOpen();
            if (stayedOpen)
                click(d, "cb_cancel");
        };
        EXPECT_EQ(w->wf_save_reservation(), refused ? 1 : 0) << titleBar;
        EXPECT_EQ(stayedOpen, refused);
        if (refused) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].text, c.text);
            // A refused card must not leave a payment behind, not even a partly filled row.
            EXPECT_EQ(count(QStringLiteral("checkout_tb")), 0);
        } else {
            EXPECT_TRUE(messages.shown().empty());
            // Only the last four digits are kept behind the mask: 4111111111111234 becomes "****
            // 1234". A shorter number keeps all its digits, so 100 becomes "**** 100". A null
            // number stays null.
            EXPECT_EQ(value(QStringLiteral("SELECT credit_card_number FROM checkout_tb")),
                      c.number.isNull()
                          ? rt::Value()
                          : rt::Value(QStringLiteral("**** ") + c.number.toString().right(4)));
            EXPECT_EQ(value(QStringLiteral("SELECT payment_method FROM checkout_tb")).toString(),
                      "Card");
            // Empties the table for the second turn, so that its queries cannot read the row of
            // the first.
            run(QStringLiteral("DELETE FROM checkout_tb"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CardChecks, testing::ValuesIn(cardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A card picked from the drop-down with the mouse stays when the number field is clicked
// next, and is the one stored.
TEST_F(SaveTest, ACardPickedWithTheMouseIsKept) {
    // Gives the list another name beside "Visa", so the card shown has to come from the pick and
    // not from being the only one.
    run(QStringLiteral("INSERT INTO credit_card_tb (credit_card_name) VALUES ('Master Card')"));
    w->il_reservation_number = 9;
    gb_checkout = true;
    QString pickedShown;
    answer = [&](w_save_reservation& d) {
        activate(&d);
        QTest::mouseClick(d.control<QAbstractButton>("cbx_credit_card"), Qt::LeftButton);
        rt::DataWindow& card = d.dw_payment_method();
        // Clicks the middle of editing where a user would: on the first row's cell, through the
        // viewport, which receives a scroll area's mouse events. A column that cannot be found
        // gives a negative point and fails here.
        const auto clickCell = [&card](const char* column) {
            const QPoint at = card.pointOf(QString::fromLatin1(column), 1);
            ASSERT_GE(at.x(), 0) << column;
            QTest::mouseClick(card.viewport(), Qt::LeftButton, {}, at);
        };
        clickCell("checkout_tb_credit_card_name");
        // The drop-down is looked up only after the click on the cell, which has to bring it into
        // view.
        auto* box = card.findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        // Finds the row by its exact text, so the test does not depend on where "Visa" stands in
        // the list.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, box->modelColumn()), Qt::DisplayRole,
                                 "Visa", 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect item = list->visualRect(found.first());
        // The list takes no release that comes straight after it opened, unless the pointer
        // went on from where it was pressed: it goes to the list's far end and back to the
        // item, through the list's window as a mouse moves.
        QWindow* popup = list->window()->windowHandle();
        ASSERT_NE(popup, nullptr);
        const QPoint pressed = box->mapToGlobal(box->rect().center());
        const QRect area(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
        // Takes the corner farther from the press, so the pointer covers a clear distance whether
        // the list opened above or below the box.
        const QPoint away = (area.topLeft() - pressed).manhattanLength() >
                                    (area.bottomRight() - pressed).manhattanLength()
                                ? area.topLeft()
                                : area.bottomRight();
        // The points are in screen coordinates and each is mapped back to the popup, because QTest
        // expects positions relative to the window it sends to.
        for (const QPoint& to : {away, list->viewport()->mapToGlobal(item.center())})
            QTest::mouseMove(popup, popup->mapFromGlobal(to));
        QTest::mouseClick(popup, Qt::LeftButton, {},
                          popup->mapFromGlobal(list->viewport()->mapToGlobal(item.center())));
        // Leaving the drop-down for the next field is the step at which the picked card could be
        // lost.
        clickCell("credit_card_number");
        // The clicked cell has opened its editor, and that editor now holds the focus.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4111111111111234"));
        clickCell("credit_card_expiry_date");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("122027"));
        // Read before OK, so a card lost in the dialog can be told from one lost while storing.
        pickedShown = card.getitemstring(1, 1);
        QTest::mouseClick(d.control<QAbstractButton>("cb_ok"), Qt::LeftButton);
        if (d.isOpen())
            click(d, "cb_cancel");
    };
    EXPECT_EQ(w->wf_save_reservation(), 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(pickedShown, "Visa");
    EXPECT_EQ(value(QStringLiteral("SELECT credit_card_name FROM checkout_tb")).toString(), "Visa");
    EXPECT_EQ(value(QStringLiteral("SELECT credit_card_number FROM checkout_tb")).toString(),
              "**** 1234");
}

namespace {

struct ExpiryCase {
    const char* name;
    // What is typed into the expiry field, character by character.
    const char* typed;
};

class CheckoutExpiry : public SaveTest, public testing::WithParamInterface<ExpiryCase> {};

} // namespace

// The card's expiry typed into the check-out dialog in the forms the payments window takes:
// the dialog takes each and stores one form, month then the four-digit year.
TEST_P(CheckoutExpiry, IsTakenInThePaymentFormsAndStoredWithTheYearWhole) {
    w->il_reservation_number = 9;
    gb_checkout = true;
    answer = [&](w_save_reservation& d) {
        activate(&d);
        QTest::mouseClick(d.control<QAbstractButton>("cbx_credit_card"), Qt::LeftButton);
        rt::DataWindow& card = d.dw_payment_method();
        // Only the card name is set directly. The number and the expiry are typed, because setitem
        // would pass by the field's own handling of keys.
        card.setitem(1, 1, QStringLiteral("Visa"));
        for (auto [column, text] : {std::pair{"credit_card_number", "4111111111111234"},
                                    {"credit_card_expiry_date", GetParam().typed}}) {
            // The field has to be clicked first, so that the typed text goes to its editor.
            const QPoint at = card.pointOf(QString::fromLatin1(column), 1);
            ASSERT_GE(at.x(), 0) << column;
            QTest::mouseClick(card.viewport(), Qt::LeftButton, {}, at);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        }
        QTest::mouseClick(d.control<QAbstractButton>("cb_ok"), Qt::LeftButton);
        // Closes a dialog that refused the entry; the return value of 1 then fails the test
        // instead of leaving the call waiting.
        if (d.isOpen())
            click(d, "cb_cancel");
    };
    EXPECT_EQ(w->wf_save_reservation(), 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // Each form ends as the same six digits: "12/28" and "1228" have their short year 28 completed
    // to 2028.
    EXPECT_EQ(value(QStringLiteral("SELECT credit_card_expiry_date FROM checkout_tb")).toString(),
              "122028");
}

// Month and year with and without the slash, each with a short and a whole year.
INSTANTIATE_TEST_SUITE_P(Forms, CheckoutExpiry,
                         testing::Values(ExpiryCase{"MonthSlashShortYear", "12/28"},
                                         ExpiryCase{"MonthSlashYear", "12/2028"},
                                         ExpiryCase{"DigitsShortYear", "1228"},
                                         ExpiryCase{"DigitsWholeYear", "122028"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SizeCase {
    const char* name;
    const char* factor;
    // Only the width and height are compared, so the zeros for its position have no effect.
    rt::UnitRect window;
    rt::UnitRect banner;
    // The height of the payment frame r_4 without the card fields and with them.
    int cashHeight, cardHeight;
};

const SizeCase sizeCases[] = {
    {"AtOne", "1.00", {0, 0, 3497, 1936}, {677, 64, 2149, 268}, 124, 448},
    {"At128", "1.28", {0, 0, 4476, 2478}, {867, 82, 2751, 343}, 159, 573},
    {"At080", "0.80", {0, 0, 2798, 1549}, {542, 51, 1719, 214}, 99, 358},
};

class DialogSize : public SaveTest, public testing::WithParamInterface<SizeCase> {};

} // namespace

TEST_P(DialogSize, TheDialogAndItsPaymentFrameScale) {
    const SizeCase& c = GetParam();
    // Set before the dialog is opened, since its sizes are read as soon as the callback gets it.
    gd_resize_factor = money(c.factor);
    // A month below ten, so that the expiry filled in on opening shows whether the leading zero is
    // kept.
    fixClock(QDateTime(QDate(2009, 5, 10), QTime(10, 0)));
    gb_checkout = true;
    answer = [&c](w_save_reservation& d) {
        const rt::UnitRect r = rt::unitGeometry(&d);
        EXPECT_EQ(r.width, c.window.width);
        EXPECT_EQ(r.height, c.window.height);
        EXPECT_EQ(rt::unitGeometry(d.control("st_banner")), c.banner);
        // The frame opens at its small height, grows when the card is chosen to make room for the
        // card fields, and shrinks again for a check.
        EXPECT_EQ(rt::unitGeometry(d.control("r_4")).height, c.cashHeight);
        click(d, "cbx_credit_card");
        EXPECT_EQ(rt::unitGeometry(d.control("r_4")).height, c.cardHeight);
        // isHidden() tells whether the widget itself was hidden, whatever the state of the windows
        // around it.
        EXPECT_FALSE(d.control("dw_payment_method")->isHidden());
        // Today's month and year, the month with its leading zero.
        EXPECT_EQ(d.dw_payment_method().getitemstring(1, 3), "052009");
        click(d, "cbx_check");
        EXPECT_EQ(rt::unitGeometry(d.control("r_4")).height, c.cashHeight);
        EXPECT_TRUE(d.control("dw_payment_method")->isHidden());
        click(d, "cb_ok");
    };
    EXPECT_EQ(w->wf_save_reservation(), 0);
    EXPECT_EQ(dialogOpened, 1);
    // The card was chosen for a while, but only the last choice may be stored.
    EXPECT_EQ(value(QStringLiteral("SELECT payment_method FROM checkout_tb")).toString(), "Check");
}

INSTANTIATE_TEST_SUITE_P(Factors, DialogSize, testing::ValuesIn(sizeCases),
                         [](const auto& info) { return std::string(info.param.name); });
