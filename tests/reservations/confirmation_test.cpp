/*
 * Checks the confirmation letter from opening to mailing, printing and closing. The fixture writes
 * reservation 7 and one company row through sqlca, and the window tests then open w_confirmation
 * with a gstr_email_parms that carries the reservation number. Company or reservation data has to
 * be changed before the letter is opened, since the window has already chosen its layout and read
 * its row when the tests look at it. Results are read from the drawn text, the message log, the
 * globals and the printed PDF. The e-mail window is replaced in the registry by one that records
 * its parameters in static fields, which SetUp clears.
 */
#include "globals/globals.h"
#include "reservations/confirmation/d_confirmation.h"
#include "reservations/confirmation/w_confirmation.h"
#include "reservations/confirmation/w_send_email.h"
#include "runtime/datafolder.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/message.h"
#include "runtime/ui/windowregistry.h"
#include "tests/functions/standin_reservation_window.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <map>

namespace {

// The e-mail window as the confirmation opens it: records what it was given.
class w_test_send_email : public rt::Window {
public:
    // Counts the opening even when the message holds no gstr_email_parms; in that case received
    // keeps its earlier value, so a test should check both fields.
    void open() override {
        if (auto* p = rt::message.object<gstr_email_parms>())
            received = *p;
        ++opened;
    }
    // Static because the registry's factory creates the window and the tests never hold a pointer
    // to it. The values outlive a window and a test.
    static inline gstr_email_parms received;
    static inline int opened = 0;
};

// Reservation 7 (10 to 12 May, 100.00 a night at 10 %, a discount of minus 25) and the
// company row; the confirmation opened over a stand-in reservation window.
class Confirmation : public LodvaneTest {
protected:
    // The base SetUp runs first because the inserts below need what it prepares. The reservation
    // window's dates repeat those of the stored row, 10 and 12 May, so the two sources agree
    // unless a test changes one of them.
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
        // Takes the place of the real e-mail window under the same name, so the letter's own code
        // opens the recorder without knowing it. TearDown registers the real one again.
        rt::WindowRegistry::add(QStringLiteral("w_send_email"),
                                [] { return new w_test_send_email; });
        w_test_send_email::opened = 0;
        w_test_send_email::received = {};
        reservations.idt_arrival_date = QDate(2026, 5, 10);
        reservations.idt_departure_date = QDate(2026, 5, 12);
        gw_reservations = &reservations;
        // Zero header lines selects the plain layout, and "Yes" adds the tax to the amounts shown.
        // Tests that need other settings call company() again before opening the letter.
        company(0, QStringLiteral("Yes"));
        run("INSERT INTO reservations_tb (reservation_number, reservation_date, guest_name, "
            "inverted_guest_name, street_address, city, state_province, postal_code, country, "
            "email_address, confirmed, arrival_date, departure_date, room_rate, room_rent, "
            "tax_rate, tax_amount, discount, deposit_received, number_in_party, rate_type, "
            "season, occupancy) VALUES (7, '2026-04-02', 'Smith, Ann', 'Ann Smith', "
            "'4 Elm Street', 'Leeds', 'West Yorkshire', 'LS1 4AB', 'England', 'ann@example.test', "
            "'Yes', '2026-05-10', '2026-05-12', 100, 200, 10, 20, -25, 50, 2, 'Rack', 'Summer', "
            "'Double')");
    }
    void TearDown() override {
        // The Enter cases press the key without releasing it, so it would otherwise still count as
        // held in the next test.
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        rt::WindowRegistry::setResponseHook(nullptr);
        // Closed windows may be waiting for a deferred delete, which processEvents() alone need
        // not carry out, so those events are sent explicitly. Several rounds are made because
        // handling one event can post another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        gw_reservations = nullptr;
        // The real e-mail window again for the suites after this one.
        rt::WindowRegistry::add(QStringLiteral("w_send_email"), [] { return new w_send_email; });
        LodvaneTest::TearDown();
    }
    // Runs one statement and commits it. ASSERT_EQ returns from this helper alone: a failure marks
    // the test as failed, but the caller carries on with its next line.
    static void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Replaces the company row instead of adding one, so a second call leaves a single row. The
    // two settings are bound as values, which lets a case pass a null number of lines.
    static void company(const rt::Value& lines, const rt::Value& includeTax) {
        run("DELETE FROM company_tb");
        run("INSERT INTO company_tb (company_name, street_address, city, country, postal_code, "
            "phone, fax, email, currency_sign, stat_hdr_lines, include_tax) VALUES "
            "('Lakeside Inn', '12 Shore Road', 'Keswick', 'England', 'CA12 5DJ', '01768772020', "
            "'01768772021', 'stay@lakeside.test', '$', ?, ?)",
            {lines, includeTax});
    }
    // Opens the letter for reservation 7. The result is null if no window was opened or it has
    // another type, so callers assert on it before use.
    w_confirmation* openLetter() {
        gstr_email_parms parms{"Lakeside Inn", "Smith, Ann", "ann@example.test", "", 7};
        return dynamic_cast<w_confirmation*>(
            rt::open(QStringLiteral("w_confirmation"), rt::Parm::of(parms)));
    }
    // Every drawn object's text by name.
    static std::map<QString, QString> shown(rt::DataWindow& dw) {
        // Enlarged before the page is asked for, so that the drawn items are not limited by a
        // small control.
        dw.resize(3000, 3000);
        std::map<QString, QString> items;
        // emplace() keeps the first text when two items share a name. An object that is not drawn
        // has no entry, and looking it up with [] gives an empty text and adds the key; use
        // count() to test for absence.
        for (const rt::DrawItem& i : dw.shownPage().items)
            items.emplace(i.name, i.text);
        return items;
    }
    // Must outlive each opened letter, since gw_reservations points at it; TearDown closes the
    // windows before this member is destroyed.
    StandinReservationWindow reservations;
};

// Both layouts are checked against the same constants, because code that reads a column by number
// must work whichever of the two is loaded.
TEST_F(Confirmation, ColumnNumbersFollowTheLettersColumnOrder) {
    const std::pair<const char*, int> named[] = {
        {"company_tb_company_name", ConfirmationLetter::company_tb_company_name},
        {"company_tb_phone", ConfirmationLetter::company_tb_phone},
        {"street_address", ConfirmationLetter::street_address},
        {"confirmed", ConfirmationLetter::confirmed},
        {"reservation_number", ConfirmationLetter::reservation_number},
        {"arrival_date", ConfirmationLetter::arrival_date},
        {"deposit_received", ConfirmationLetter::deposit_received},
        {"reservations_tb_email_address", ConfirmationLetter::reservations_tb_email_address},
        {"reservations_tb_inverted_guest_name",
         ConfirmationLetter::reservations_tb_inverted_guest_name},
        {"company_tb_include_tax", ConfirmationLetter::company_tb_include_tax}};
    for (const char* letter : {"d_confirmation", "d_confirmation_letterhead"}) {
        const auto def = rt::DataObjects::find(QString::fromLatin1(letter));
        ASSERT_TRUE(def) << letter;
        EXPECT_EQ(def->columns.size(), 32u);
        for (const auto& [name, number] : named)
            EXPECT_EQ(def->columnNumber(QString::fromLatin1(name)), number) << letter << name;
    }
}

// One company setting and the layout it should give. lines is an rt::Value so that it can be null,
// and it is ignored when companyRow is false.
struct LayoutCase {
    const char* name;
    rt::Value lines;
    bool companyRow;
    const char* dataobject;
};

class ConfirmationLayout : public Confirmation, public ::testing::WithParamInterface<LayoutCase> {};

// A positive number of header lines selects the letterhead layout; zero, a negative number, null
// or no company row at all selects the plain one.
TEST_P(ConfirmationLayout, ChosenByLetterheadLines) {
    const LayoutCase& c = GetParam();
    if (c.companyRow)
        company(c.lines, QStringLiteral("Yes"));
    else
        run("DELETE FROM company_tb");
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_datawindow()->dataobject(), c.dataobject);
    // Reservation 7 exists in every case, yet without a company row the letter is empty: its
    // result needs both.
    EXPECT_EQ(w->dw_datawindow()->rowcount(), c.companyRow ? 1 : 0);
    EXPECT_FALSE(reservations.enabled);
    EXPECT_EQ(gs_current_window, "w_confirmation");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConfirmationLayout,
    ::testing::Values(LayoutCase{"zero", 0, true, "d_confirmation"},
                      LayoutCase{"null", rt::Value(), true, "d_confirmation"},
                      LayoutCase{"negative", -1, true, "d_confirmation"},
                      LayoutCase{"no_company_row", rt::Value(), false, "d_confirmation"},
                      LayoutCase{"three", 3, true, "d_confirmation_letterhead"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stay dates for the reservation window and the word expected beside the number of days.
struct DaysCase {
    const char* name;
    QDate arrival, departure;
    const char* word;
};

class ConfirmationDays : public Confirmation, public ::testing::WithParamInterface<DaysCase> {};

// The stored reservation keeps its two nights throughout while the window's dates vary. A case
// such as 10 to 11 May, expecting "Day", therefore fails if the word is taken from the row.
TEST_P(ConfirmationDays, DayOrDaysFromTheReservationWindow) {
    const DaysCase& c = GetParam();
    reservations.idt_arrival_date = c.arrival;
    reservations.idt_departure_date = c.departure;
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown(*w->dw_datawindow())["days_t"], c.word);
}

// The plural needs a difference above one: 10 to 12 May is 2 and gives "Days", while 1, 0, -2 and
// a missing departure give "Day".
INSTANTIATE_TEST_SUITE_P(
    Stays, ConfirmationDays,
    ::testing::Values(DaysCase{"one_night", QDate(2026, 5, 10), QDate(2026, 5, 11), "Day"},
                      DaysCase{"two_nights", QDate(2026, 5, 10), QDate(2026, 5, 12), "Days"},
                      DaysCase{"same_day", QDate(2026, 5, 10), QDate(2026, 5, 10), "Day"},
                      DaysCase{"earlier", QDate(2026, 5, 10), QDate(2026, 5, 8), "Day"},
                      DaysCase{"missing", QDate(2026, 5, 10), QDate(), "Day"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected amounts are texts as drawn, so their two decimals are checked as well.
struct TaxCase {
    const char* name;
    int lines;
    const char* includeTax;
    const char* dailyRate;
    const char* totalRent;
    bool taxesIncluded;
};

class ConfirmationTax : public Confirmation, public ::testing::WithParamInterface<TaxCase> {};

// With tax, the daily rate is 100 plus 10 %, or 110.00, and the rent is 200 plus 20, or 220.00.
// Without it the stored 100.00 and 200.00 appear and the note about taxes is not drawn. The
// lowercase "yes" case shows that the setting is compared exactly.
TEST_P(ConfirmationTax, IncludeTaxInBothLayouts) {
    const TaxCase& c = GetParam();
    company(c.lines, QString::fromLatin1(c.includeTax));
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    auto items = shown(*w->dw_datawindow());
    EXPECT_EQ(items["daily_rate_c"], c.dailyRate);
    EXPECT_EQ(items["total_rent_c"], c.totalRent);
    EXPECT_EQ(items.count("taxes_included_t"), c.taxesIncluded ? 1u : 0u);
    // The stored discount is -25; negative amounts are drawn in parentheses.
    EXPECT_EQ(items["reservations_tb_discount"], "(25.00)");
    EXPECT_EQ(items["nights_c"], "2");
    // A fixed date, so this line holds only while the program's current day is 14 December 2026;
    // nothing in this test sets it.
    EXPECT_EQ(items["today_c"], "Dec/14/2026");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConfirmationTax,
    ::testing::Values(TaxCase{"plain_yes", 0, "Yes", "110.00", "220.00", true},
                      TaxCase{"plain_no", 0, "No", "100.00", "200.00", false},
                      TaxCase{"letterhead_yes", 2, "Yes", "110.00", "220.00", true},
                      TaxCase{"letterhead_lowercase", 2, "yes", "100.00", "200.00", false}),
    [](const auto& info) { return std::string(info.param.name); });

// byEnter chooses the Enter key instead of a click on the e-mail button; both ways must end in the
// same result.
struct EmailCase {
    const char* name;
    rt::Value confirmed;
    bool byEnter;
    bool warned;
};

class ConfirmationEmail : public Confirmation, public ::testing::WithParamInterface<EmailCase> {};

// The warning appears for exactly "No"; "no" and null pass silently. It does not stop the mail:
// the e-mail window opens once in every case.
TEST_P(ConfirmationEmail, WarnsOnlyForNoThenOpensTheEmailWindow) {
    const EmailCase& c = GetParam();
    run("UPDATE reservations_tb SET confirmed = ?", {c.confirmed});
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    // The expected message is announced before the action that raises it.
    if (c.warned)
        messages.expect(QStringLiteral("CONFIRMATION"));
    if (c.byEnter) {
        // The key is first recorded as held and then delivered to the window, so code that asks
        // for the key state and code that handles the event see the same thing.
        rt::KeyTracker::install()->press(rt::KeyEnter);
        w->key(rt::KeyEnter, 0);
    } else {
        w->triggerevent(QStringLiteral("pb_email"), rt::Event::Clicked);
    }
    EXPECT_EQ(messages.log(), c.warned ? QStringList{"CONFIRMATION: Reservation has NOT been "
                                                     "Confirmed."}
                                       : QStringList{});
    EXPECT_EQ(w_test_send_email::opened, 1);
    EXPECT_EQ(w_test_send_email::received.reservation_number, 7);
    EXPECT_EQ(w_test_send_email::received.guest_email, "ann@example.test");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ConfirmationEmail,
    ::testing::Values(EmailCase{"not_confirmed", QStringLiteral("No"), false, true},
                      EmailCase{"not_confirmed_enter", QStringLiteral("No"), true, true},
                      EmailCase{"confirmed", QStringLiteral("Yes"), false, false},
                      EmailCase{"lowercase_no", QStringLiteral("no"), false, false},
                      EmailCase{"null", rt::Value(), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Number 99 is not stored, so the letter has no row and no confirmation flag to read. Mailing must
// cope with that: no warning, and the e-mail window still opens.
TEST_F(Confirmation, AMissingReservationShowsAnEmptyLetterAndStillMails) {
    gstr_email_parms parms{"Lakeside Inn", "Nobody", "", "", 99};
    auto* w = dynamic_cast<w_confirmation*>(
        rt::open(QStringLiteral("w_confirmation"), rt::Parm::of(parms)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 0);
    w->triggerevent(QStringLiteral("pb_email"), rt::Event::Clicked);
    EXPECT_EQ(w_test_send_email::opened, 1);
    EXPECT_TRUE(messages.shown().empty());
}

// Closing undoes what opening did: the reservation window is enabled again and gs_current_window
// names it once more.
TEST_F(Confirmation, ClosingGivesTheReservationWindowBackWithItsColourName) {
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_EQ(w->windowTitle(), "Reservation Confirmation");
    w->triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    // Asked by name, because w must not be used after the click has closed the window.
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_confirmation")));
    EXPECT_TRUE(reservations.enabled);
    EXPECT_EQ(gs_current_window, "w_reservations");
}

// printed lists texts the PDF must contain and absent those it must not; dataobject also gives the
// PDF its file name.
struct PrintCase {
    const char* name;
    int lines;
    const char* includeTax;
    const char* dataobject;
    std::vector<const char*> printed;
    std::vector<const char*> absent;
};

class ConfirmationPrint : public Confirmation, public ::testing::WithParamInterface<PrintCase> {};

// Follows the whole path from the print button through the dialog to the file, then reads the text
// back from the PDF.
TEST_P(ConfirmationPrint, PrintedThroughThePrintDialog) {
    const PrintCase& c = GetParam();
    company(c.lines, QString::fromLatin1(c.includeTax));
    w_confirmation* w = openLetter();
    ASSERT_NE(w, nullptr);
    // The dialog opens inside the click on pb_print, so the hook that presses its print button has
    // to be in place beforehand. It is removed right after, or it would act on later response
    // windows too.
    rt::WindowRegistry::setResponseHook(
        [](rt::Window* d) { d->triggerevent(QStringLiteral("cb_print"), rt::Event::Clicked); });
    w->triggerevent(QStringLiteral("pb_print"), rt::Event::Clicked);
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(w->istr_print_parms.reservation_number, 7);
    const QString text = pdfText(rt::dataFile(QString::fromLatin1(c.dataobject) + ".pdf"));
    for (const char* t : c.printed)
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    for (const char* t : c.absent)
        EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(gs_current_window, "w_confirmation");
}

// The letterhead case leaves out the address, phone and guest label that the plain layout prints,
// and its "No" setting removes the tax note. The discount and the word "Days" are expected in
// both.
INSTANTIATE_TEST_SUITE_P(
    Letters, ConfirmationPrint,
    ::testing::Values(PrintCase{"plain_taxes_included",
                                0,
                                "Yes",
                                "d_confirmation",
                                {"Reservation Confirmation", "12 Shore Road", "Phone",
                                 "01768772020", "Guest:", "Ann Smith", "110.00", "Taxes Included",
                                 "Days", "(25.00)", "May/10/2026"},
                                {}},
                      PrintCase{
                          "letterhead_without_tax",
                          3,
                          "No",
                          "d_confirmation_letterhead",
                          {"Reservation Confirmation", "Lakeside Inn", "100.00", "Days", "(25.00)"},
                          {"12 Shore Road", "Phone", "Guest:", "Taxes Included"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
