/*
 * Checks the column layout, values, colours and row order of the payments list, detail and summary
 * data objects, then the answers of the payment-or-refund dialog. The data object tests create an
 * rt::DataStore by name; those that need rows first put them in the test database, attach sqlca
 * and retrieve. The dialog tests register what to do with the dialog before they call
 * openWithParm, since that action runs while the call is under way, and then judge the rt::Parm it
 * returns. Row and column numbers count from 1, as the window's code uses them.
 */
#include "payments/w_payment_refund.h"
#include "runtime/dw/expression.h"
#include "tests/payments/paymentstest.h"
#include "tests/support/userinput.h"

#include <QPushButton>
#include <QTest>

namespace {

using DataObjects = PaymentsTest;

// The window reads columns by number: each constant names the column at its place.
TEST_F(DataObjects, ColumnNumbersNameTheirColumns) {
    // Pairs a column number with the name expected there; count is the full number of columns, so
    // a column added or dropped is noticed even when the listed ones still match.
    struct Expect {
        const char* dataobject;
        std::vector<std::pair<int, const char*>> columns;
        int count;
    };
    const Expect expects[] = {
        {"d_payments_list",
         {{L::reservation_number, "reservation_number"},
          {L::room_number, "room_number"},
          {L::guest_name, "guest_name"},
          {L::room_rent, "room_rent"},
          {L::guest_charges, "guest_charges"},
          {L::deposit_received, "deposit_received"},
          {L::tax_amount, "tax_amount"},
          {L::charges_tax_amount, "charges_tax_amount"},
          {L::balance_due, "balance_due"},
          {L::discount, "discount"}},
         L::columnCount},
        {"d_payments_detail",
         {{D::reservation_number, "reservation_number"},
          {D::payment_no, "payment_no"},
          {D::payment_date, "payment_date"},
          {D::payment_method, "payments_tb_payment_method"},
          {D::credit_card_number, "payments_tb_credit_card_number"},
          {D::credit_card_expiry_date, "payments_tb_credit_card_expiry_date"},
          {D::payment_amount, "payment_amount"},
          {D::amount_owing, "payments_tb_amount_owing"},
          {D::status, "payments_tb_status"},
          {D::reservation_date, "payments_tb_reservation_date"}},
         D::columnCount},
    };
    for (const Expect& e : expects) {
        rt::DataStore ds(QString::fromLatin1(e.dataobject));
        const rt::DataObjectDef& def = ds.definition();
        // A wrong column count ends the test here, before the numbers below are used as indexes
        // into the columns.
        ASSERT_EQ(int(def.columns.size()), e.count) << e.dataobject;
        // Column numbers start at 1 and the vector at 0, so column number 1 is looked up at index
        // 0.
        for (const auto& [number, name] : e.columns)
            EXPECT_EQ(def.columns[size_t(number - 1)].name, QString::fromLatin1(name))
                << e.dataobject;
    }
    // The detail is the data object that payments are saved through, so it must name its table and
    // have its columns updatable.
    rt::DataStore detail(QStringLiteral("d_payments_detail"));
    EXPECT_EQ(detail.definition().updateTable, "payments_tb");
    for (const rt::ColumnDef& c : detail.definition().columns)
        EXPECT_TRUE(c.isUpdatable) << c.name.toStdString();
    rt::DataStore summary(QStringLiteral("d_balance_summary"));
    // These objects are looked up by name; renaming one in the data object would break code that
    // addresses it by that name, such as a describe of balance_due_t.text.
    for (const char* object :
         {"balance_due_t", "balance_due", "deposit_received_t", "deposit_received"})
        EXPECT_NE(summary.definition().findObject(QString::fromLatin1(object)), nullptr) << object;
    // The summary is for display: an updatable column here would let its figures take part in a
    // save.
    for (const rt::ColumnDef& c : summary.definition().columns)
        EXPECT_FALSE(c.isUpdatable) << c.name.toStdString();
}

// Detail rows in payment-number order with their total, refunds counted negative; the
// summary's amount due subtracts the deposit only for "Yes".
TEST_F(DataObjects, DetailTotalAndSummaryAmountDue) {
    // subtract is an rt::Value rather than text so that a case can hold a database null.
    struct Case {
        const char* name;
        rt::Value subtract;
        const char* due;
    };
    // With a deposit of 100.00, "Yes" gives 400.00 - 100.00 = 300.00. The match is exact: null and
    // "yes" in lower case both leave the 400.00 whole.
    const Case cases[] = {{"Yes", QStringLiteral("Yes"), "300.00"},
                          {"No", QStringLiteral("No"), "400.00"},
                          {"null", rt::Value(), "400.00"},
                          {"lower case", QStringLiteral("yes"), "400.00"}};
    qint64 n = 0;
    for (const Case& c : cases) {
        Stay s;
        // Reservations are numbered 1 to 4, one for each case, so that the retrieve by number
        // below finds exactly one row although the earlier cases stay in the table.
        s.number = ++n;
        s.deposit = "100.00";
        s.subtract = c.subtract;
        addReservation(s);
        rt::DataStore summary(QStringLiteral("d_balance_summary"));
        summary.settransobject(sqlca);
        ASSERT_EQ(summary.retrieve(n), 1);
        EXPECT_EQ(summary.evaluateField(QStringLiteral("balance_due"), 1).toDecimal(), dec(c.due))
            << c.name;
    }
    // Stored as 5, 2, 3 so that the rows can't come out in number order just by following
    // insertion. They belong to reservation 1, which the first case above added.
    addPayment(1, 5, "100.00");
    addPayment(1, 2, "300.00");
    addPayment(1, 3, "-50.00", QStringLiteral("Refund"));
    rt::DataStore payments(QStringLiteral("d_payments_detail"));
    payments.settransobject(sqlca);
    ASSERT_EQ(payments.retrieve(qint64(1)), 3);
    // Sorted, the numbers are 2, 3, 5; checking the first and last of three rows is enough to show
    // the order.
    EXPECT_EQ(payments.getitemnumber(1, D::payment_no), rt::Decimal(2));
    EXPECT_EQ(payments.getitemnumber(3, D::payment_no), rt::Decimal(5));
    // The refund is stored as -50.00, so a plain sum gives 300.00 - 50.00 + 100.00 = 350.00.
    EXPECT_EQ(payments.evaluateField(QStringLiteral("payment_total"), 1).toDecimal(),
              dec("350.00"));
}

// Unpaid balances show red on light yellow once the departure has come.
TEST_F(DataObjects, ListColoursDueUnpaidBalances) {
    struct Case {
        const char* guest;
        QDate departure;
        const char* balance;
        qint64 text, background;
    };
    // Colours are packed with red in the lowest byte, then green, then blue: 255 alone is pure
    // red, and the yellow is red 254, green 255, blue 223.
    const qint64 red = 255, black = 0, white = 0xFFFFFF, yellow = 254 | 255 << 8 | 223 << 16;
    // The cases sit on both edges of the rule, with 14 December 2026 as today: a departure today
    // already counts but tomorrow's doesn't, and one cent is owing while zero or a negative
    // balance isn't.
    const Case cases[] = {{"A today owing", QDate(2026, 12, 14), "0.01", red, yellow},
                          {"B past owing", QDate(2026, 12, 1), "5.00", red, yellow},
                          {"C today paid", QDate(2026, 12, 14), "0", black, white},
                          {"D today overpaid", QDate(2026, 12, 14), "-1.00", black, white},
                          {"E tomorrow owing", QDate(2026, 12, 15), "0.01", black, white}};
    qint64 n = 0;
    // The names begin with A to E because the list is ordered by guest name; that keeps row
    // numbers in step with the cases in the checking loop.
    for (const Case& c : cases)
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, "
                           "departure_date, balance_due) VALUES (?, ?, ?, ?)"),
            {++n, QString::fromLatin1(c.guest), c.departure, dec(c.balance)});
    rt::DataStore ds(QStringLiteral("d_payments_list"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 5);
    const rt::ColumnDef* balance = ds.definition().findColumn(QStringLiteral("balance_due"));
    // The property holds a tab, and the expression is what follows it. section with a start of 1
    // and no end keeps everything after the first tab; parsing the whole property would include
    // the part in front.
    const rt::Expression text =
        rt::Expression::parse(balance->prop(QStringLiteral("color")).section('\t', 1));
    const rt::Expression back =
        rt::Expression::parse(balance->prop(QStringLiteral("background.color")).section('\t', 1));
    // An expression that didn't parse stops the test here, so the colours compared below come from
    // real evaluations.
    ASSERT_TRUE(text.isValid() && back.isValid());
    long row = 0;
    for (const Case& c : cases) {
        ++row;
        // Confirms that the row is the guest of this case before its colours are judged, so a
        // change of sort order shows up as such.
        EXPECT_EQ(ds.getitemstring(row, L::guest_name), QString::fromLatin1(c.guest));
        EXPECT_EQ(text.evaluate(ds, row).toLong(), c.text) << c.guest;
        EXPECT_EQ(back.evaluate(ds, row).toLong(), c.background) << c.guest;
    }
}

// The list of reservations reads by guest name as a person reads it, on either database: an
// accented name with its letter, a missing name first.
TEST_F(DataObjects, TheListOrdersNamesAsTheyAreRead) {
    // Sorting by character code would put "moss, eve" and the accented names after "Young, Susan".
    // The nullptr stands for a guest name that is null in the database.
    const char* names[] = {"Young, Susan", "Ørsted, Hans", "Müller, Jan", nullptr,
                           "Åberg, Lars",  "moss, eve",    "Olsen, Per"};
    qint64 n = 0;
    // The names hold letters outside ASCII, so they are converted with fromUtf8; fromLatin1, used
    // elsewhere here, would garble them.
    for (const char* name : names)
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name) "
                           "VALUES (?, ?)"),
            {++n, name ? rt::Value(QString::fromUtf8(name)) : rt::Value()});
    rt::DataStore ds(QStringLiteral("d_payments_list"));
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 7);
    QStringList order;
    for (long row = 1; row <= ds.rowcount(); ++row)
        order << ds.getitemstring(row, L::guest_name);
    // Case and accents don't separate letters: "moss" precedes "Müller" because o comes before u,
    // and "Ørsted" follows "Olsen" because r comes after l.
    EXPECT_EQ(order, QStringList({"", "Åberg, Lars", "moss, eve", "Müller, Jan", "Olsen, Per",
                                  "Ørsted, Hans", "Young, Susan"}));
    // A null QString equals an empty one, so the list comparison above can't tell them apart; this
    // checks that the missing name stays null.
    EXPECT_TRUE(ds.getitemstring(1, L::guest_name).isNull());
}

// A null button means the window is closed without pressing one; a null answer means no text is
// expected back.
struct DialogCase {
    const char* name;
    const char* button;
    QKeySequence accelerator;
    rt::Parm::Kind kind;
    const char* answer;
};

class Dialog : public PaymentsTest, public ::testing::WithParamInterface<DialogCase> {};

// Each button answers by its letter with Alt as well as by the mouse; closing the
// window answers nothing, as Cancel does.
TEST_P(Dialog, AnswersPaymentRefundOrNothing) {
    const DialogCase& c = GetParam();
    QStringList seen;
    // The hook must be set before openWithParm, which returns only when the dialog has been
    // answered. It captures locals by reference, so it relies on running within this test.
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        seen << dialog->windowTitle() << rt::text(dialog->control(QStringLiteral("st_title")));
        EXPECT_EQ(dialog->focusWidget(), dialog->control(QStringLiteral("cb_cancel")));
        if (!c.button) {
            // The qualified name calls Qt's own close, as the title bar does, and the return is
            // needed because there is no button name to look up.
            dialog->QWidget::close();
            return;
        }
        auto* button = dialog->control<QPushButton>(QString::fromLatin1(c.button));
        // The shortcut is compared, not pressed; the answer in this test comes from the mouse
        // click.
        EXPECT_EQ(button->shortcut(), c.accelerator);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    const rt::Parm answer = rt::openWithParm(QStringLiteral("w_payment_refund"));
    // Exactly two entries also proves that the hook ran once. The window title and the heading
    // differ in the capital of "Or".
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Payment or Refund"),
                                 QStringLiteral("Payment Or Refund")}));
    EXPECT_EQ(answer.kind, c.kind);
    if (c.answer) {
        EXPECT_EQ(answer.string, QString::fromLatin1(c.answer));
    }
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payment_refund")));
}

// The last argument turns each case's name into the test's name, so names must be unique and
// contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Payments, Dialog,
    ::testing::Values(DialogCase{"Payment", "cb_payment", QKeySequence(Qt::ALT | Qt::Key_P),
                                 rt::Parm::String, "Payment"},
                      DialogCase{"Refund", "cb_refund", QKeySequence(Qt::ALT | Qt::Key_R),
                                 rt::Parm::String, "Refund"},
                      DialogCase{"Cancel", "cb_cancel", QKeySequence(Qt::ALT | Qt::Key_C),
                                 rt::Parm::None, nullptr},
                      DialogCase{"TitleBarClose", nullptr, QKeySequence(), rt::Parm::None,
                                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct DialogKeyCase {
    const char* name;
    int tabs; // from Cancel, which has the keyboard as the dialog opens
    int key;
    const char* answer; // nullptr: none
};

class DialogKeys : public PaymentsTest, public ::testing::WithParamInterface<DialogKeyCase> {};

// Esc answers nothing, as the close box does; while a button has the keyboard, the plain
// letter a caption marks presses that button.
TEST_P(DialogKeys, AnswerAsTheButtonsAndTheCloseBox) {
    const DialogKeyCase& c = GetParam();
    input::Attended attended;
    input::whenOpen(QStringLiteral("w_payment_refund"), [&](rt::Window* dialog) {
        input::tab(c.tabs);
        // The cast gives null when the keyboard is on anything but a push button, and the plain
        // letters below count on a button having it.
        EXPECT_TRUE(qobject_cast<QPushButton*>(input::focused()));
        // A letter no caption marks does nothing.
        EXPECT_TRUE(input::key(Qt::Key_Z));
        EXPECT_TRUE(dialog->isOpen());
        EXPECT_TRUE(input::key(c.key));
    });
    const rt::Parm answer = rt::openWithParm(QStringLiteral("w_payment_refund"));
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payment_refund")));
    // The expected kind follows from the answer: no text means rt::Parm::None, so Esc and C are
    // checked alike.
    EXPECT_EQ(answer.kind, c.answer ? rt::Parm::String : rt::Parm::None);
    if (c.answer) {
        EXPECT_EQ(answer.string, QString::fromLatin1(c.answer));
    }
}

// The letters are tried from Cancel and from another button, to show that they press the button
// they mark and not the one that has the keyboard.
INSTANTIATE_TEST_SUITE_P(Payments, DialogKeys,
                         ::testing::Values(DialogKeyCase{"Esc", 0, Qt::Key_Escape, nullptr},
                                           DialogKeyCase{"C", 0, Qt::Key_C, nullptr},
                                           DialogKeyCase{"P", 0, Qt::Key_P, "Payment"},
                                           DialogKeyCase{"R", 0, Qt::Key_R, "Refund"},
                                           DialogKeyCase{"RFromPayment", 1, Qt::Key_R, "Refund"},
                                           DialogKeyCase{"EscFromRefund", 2, Qt::Key_Escape,
                                                         nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
